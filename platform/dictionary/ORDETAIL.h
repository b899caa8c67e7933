// ORDETAIL (prefix ORD): a line of a sales order (ORHEADER). An invoice
// made from the order bills its lines; only the fields of that billing
// are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORDETAILRecord {
  ULONG DETAILID;
  ULONG ORDERID;
  STRING<25> ItemID;
  STRING<200> Description;
  REAL QUANTITYORDERED;
  BYTE STATUS;                     // 1 open, 2 shipped and not invoiced, 3 fully invoiced
  BYTE TEXTFLAG;                   // 1: a text line
  REAL QUANTITYSHIPPED;
  REAL QUANTITYINVOICED;

  static const Key KEYDETAILID;  // primary, numbered one above the highest
  static const Key KEYORDERID;   // an order's lines
};

KV_DECLARE_FILE(ORDETAIL, ORD, ORDETAILRecord)

}  // namespace kv
