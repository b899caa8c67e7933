// CSHEADB (prefix CSHB): a register sale not yet posted, kept by the
// register library, in the field order of the shared database's layout
// (461 bytes). Register 100 holds the card voids still to be sent and
// register 100 + n a sale of register n whose voice authorisations wait.
// The alias CSHEADBALIAS (prefix CSHA) is a second buffer.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSHEADBRecord {
  ULONG RECORDID;
  ULONG BATCHID;                         // the register
  STRING<3> SoldBy;                      // the cashier's user ID
  ULONG CUSTOMERID;                      // 0 for a cash sale
  STRING<40> BillToLine1;                // "Cash Sale", the customer's name or a drawer row's description
  STRING<40> BillToLine2;
  STRING<40> BillToLine3;
  STRING<40> BillToLine4;
  STRING<40> BillToLine5;
  STRING<30> InvoiceNo;                  // the record ID as digits; blank on drawer rows
  DECIMAL<15, 2> SUBTOTAL;
  DECIMAL<15, 2> TAXABLETOTAL;
  DECIMAL<15, 2> TAX;
  DECIMAL<15, 2> StateTax;
  DECIMAL<15, 2> LocalTax1;
  DECIMAL<15, 2> LocalTax2;
  DECIMAL<15, 2> LocalTax3;
  DECIMAL<15, 2> LocalTax4;
  STRING<10> TaxCode;
  DECIMAL<15, 2> TOTAL;                  // subtotal and tax; the signed amount on a drawer row
  DECIMAL<15, 2> DueAdjustment;
  DECIMAL<15, 2> DrawerAmount;
  DATE Date;
  TIME Time;
  DECIMAL<15, 2> DISCOUNTAMT;
  BYTE Suspended;
  DECIMAL<15, 2> CASHTENDERED;
  DECIMAL<15, 2> CHECKAMOUNT;
  DECIMAL<15, 2> CreditCardAmount;
  DECIMAL<15, 2> DEBITCARDAMOUNT;
  DECIMAL<15, 2> PrepaidAmount;
  DECIMAL<15, 2> OtherTender;
  DECIMAL<15, 2> CHANGE;
  STRING<3> TRANSITUSERID;               // drawer rows: who confirmed the movement of cash
  STRING<15> TransitDestination;
  STRING<12> TransitAccount;             // non-blank on a drawer row
  STRING<15> PurchaseOrder;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYBATCHID;   // a register's sales
};

struct CSHEADBALIASRecord : CSHEADBRecord {
  static const Key KEYRECORDID;
  static const Key KEYBATCHID;
};

KV_DECLARE_FILE(CSHEADB, CSHB, CSHEADBRecord)
KV_DECLARE_FILE(CSHEADBALIAS, CSHA, CSHEADBALIASRecord)

}  // namespace kv
