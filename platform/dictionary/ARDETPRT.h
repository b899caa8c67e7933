// ARDETPRT (prefix ARDP): one printed line of one ARINVPRT row (same UserID
// and InvoiceID), written and deleted with it.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARDETPRTRecord {
  ULONG RecordID;
  ULONG DetailID;                        // the source line; 0 on change-order and sample lines
  ULONG InvoiceID;                       // the header row's InvoiceID
  STRING<25> ItemID;                     // the equipment on a rental line, the change order on its line
  STRING<150> Description;
  DECIMAL<15, 4> Quantity;               // on a change-order line, the amount billed on it
  STRING<8> UnitName;
  DECIMAL<15, 4> UnitPrice;
  DECIMAL<15, 2> Amount;
  BYTE Taxable;
  BYTE EquipmentRental;
  STRING<10> EquipmentID;
  STRING<12> GLAccount;
  DECIMAL<15, 2> TaxAmount;
  DECIMAL<15, 2> TotalAmount;
  BYTE TextFlag;                         // 1: prints Text only
  BYTE RelieveInventory;
  STRING<10> LocationID;
  STRING<10> BinID;
  STRING<10> InventoryType;
  ULONG SerialID;
  BYTE CostCodeBilling;
  DECIMAL<15, 2> CostOfGoodsSold;
  ULONG SequenceNo;
  BYTE FinanceCharge;
  STRING<14> CostCode;
  ULONG ORDID;
  STRING<3> UserID;
  BYTE Subtotal;
  BYTE SuppressPrint;
  STRING<40> SerialNo;
  ::kv::DATE Date;
  STRING<10> TicketNumber;
  STRING<20> JobLocation;
  DECIMAL<15, 2> ContractAmount;
  DECIMAL<5, 2> CurrentPercent;
  DECIMAL<5, 2> PriorPercent;
  DECIMAL<5, 2> PercentComplete;
  STRING<1000> Text;

  static const Key KEYRECORDID;   // primary, numbered one above the highest
  static const Key KEYINVOICEID;
  static const Key KEYUSERINV;    // a header's lines in the order they were written
};

KV_DECLARE_FILE(ARDETPRT, ARDP, ARDETPRTRecord)

}  // namespace kv
