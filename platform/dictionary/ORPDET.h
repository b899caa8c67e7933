// ORPDET (prefix ORPD): one printable line of an ORPHEAD row, of the same
// user and order: a plain line, a text line, a bundle (DetailID 0) or an
// itemised component of a bundle. Each user's lines are a copy of their own,
// so two users printing one order never share or delete each other's lines.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORPDETRecord {
  ULONG RecordID;
  ULONG DetailID;              // the order line; 0 on a bundle row
  ULONG OrderID;
  STRING<20> Type;
  STRING<25> ItemID;
  DATE Date;
  STRING<60> Description;      // a component's indented by three blanks
  REAL Quantity;
  REAL UnitPrice;
  STRING<8> UnitName;
  DECIMAL<15, 2> Amount;
  DECIMAL<15, 2> Discount;     // the line's cost of goods sold
  BYTE Taxable;
  STRING<10> LocationID;
  STRING<10> BinID;
  BYTE Status;
  BYTE Backorder;
  ULONG SerialID;
  BYTE RelieveInventory;
  ULONG SequenceNo;
  BYTE TextFlag;               // 1: prints Text in place of the item columns
  BYTE Subtotal;
  BYTE SuppressPrint;
  RESERVED<13> Reserved23;
  STRING<3> UserID;            // the user the row belongs to
  STRING<14> CostCode;
  RESERVED<40> Reserved26;
  STRING<1000> Text;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  // A user's lines of an order in print order: by sequence number, rows of
  // one number in the order they were written.
  static const Key KEYORDERID;
};

KV_DECLARE_FILE(ORPDET, ORPD, ORPDETRecord)

}  // namespace kv
