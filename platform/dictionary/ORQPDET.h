// ORQPDET (prefix ORQPD): one printable line of an ORQPHEAD row, of the same
// user and quote: a plain line, a text line, a bundle (DetailID 0) or an
// itemised component of a bundle. Each user's lines are a copy of their own.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORQPDETRecord {
  ULONG RecordID;
  ULONG DetailID;              // the quote line; 0 on a bundle row
  ULONG QuoteID;
  STRING<20> Type;
  STRING<25> ItemID;
  DATE Date;
  STRING<60> Description;      // a component's indented by three blanks
  REAL QuoteQuantity;
  REAL QuoteUnitPrice;
  DECIMAL<15, 2> QuoteAmount;
  STRING<8> UnitName;
  DECIMAL<15, 2> Discount;
  BYTE Taxable;
  STRING<10> LocationID;
  STRING<10> BinID;
  BYTE Status;
  ULONG SequenceNo;
  BYTE TextFlag;               // 1: prints Text in place of the item columns
  RESERVED<2> Reserved19;
  STRING<14> CostCode;
  STRING<1000> Text;
  STRING<3> UserID;            // the user the row belongs to

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  // A user's lines of a quote in print order: by sequence number, rows of
  // one number in the order they were written.
  static const Key KEYQUOTEID;
};

KV_DECLARE_FILE(ORQPDET, ORQPD, ORQPDETRecord)

}  // namespace kv
