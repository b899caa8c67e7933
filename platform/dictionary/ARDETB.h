// ARDETB (prefix ARDB): an unposted invoice line; its header is in ARINVB.
// Posting copies it, field by field, into ARDETAIL.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARDETBRecord {
  ULONG DETAILID;                          // the line's identity
  ULONG INVOICEID;                         // the header the line belongs to
  STRING<25> ItemID;                       // an inventory item, or "BILL" on a time-and-material billing line
  STRING<150> Description;
  DECIMAL<17, 4> QUANTITY;
  STRING<8> UnitName;
  DECIMAL<31, 15> UNITPRICE;
  DECIMAL<15, 2> AMOUNT;
  BYTE TAXABLE;                            // 0 not taxable; 1 and 3 count as taxable in the invoice sums
  BYTE EQUIPMENTRENTAL;
  STRING<10> EquipmentID;
  STRING<12> GLAccount;                    // the inventory account
  DECIMAL<15, 2> TaxAmount;
  DECIMAL<15, 2> TOTALAMOUNT;
  BYTE TEXTFLAG;                           // 1: a text line, only TEXT is shown and printed
  BYTE RELIEVEINVENTORY;                   // 1: takes its quantity out of inventory at its location and bin
  STRING<10> LocationID;
  STRING<10> BinID;
  STRING<10> InventoryType;
  ULONG SerialID;                          // the serial-number record reserved for the line; 0 none
  BYTE COSTCODEBILLING;
  DECIMAL<15, 2> COSTOFGOODSSOLD;          // per unit
  ULONG SEQUENCENO;                        // the line's place, counted across the whole file
  BYTE FinanceChargeLine;
  STRING<14> CostCode;
  ULONG ORDID;                             // the sales-order line it was made from
  BYTE Subtotal;
  BYTE SUPPRESSPRINT;
  STRING<12> IncomeAccount;
  STRING<40> SerialNo;
  ::kv::DATE DATE;                         // the day of the work or delivery
  STRING<10> TicketNumber;
  STRING<20> JobLocation;
  DECIMAL<15, 2> CONTRACTAMOUNT;           // draw lines: the contract amount and the percents complete
  DECIMAL<5, 2> CURRENTPERCENT;
  DECIMAL<5, 2> PRIORPERCENT;
  DECIMAL<5, 2> PERCENTCOMPLETE;
  STRING<1000> TEXT;                       // the text of a text line

  static const Key KEYDETAILID;    // unique, numbered one above the highest
  static const Key KEYINVOICEID;   // an invoice's lines in their order
  static const Key KEYSEQUENCENO;  // every line of the file in order, duplicates
};

KV_DECLARE_FILE(ARDETB, ARDB, ARDETBRecord)

}  // namespace kv
