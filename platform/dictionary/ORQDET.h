// ORQDET (prefix ORQD): a line of a price quote (ORQHEAD), the twin of the
// order line (ORDETAIL): a plain item line, a text line or a component of
// one of the quote's bundles (ORQASHD), numbered in one sequence over the
// whole file as order lines are.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORQDETRecord {
  ULONG DETAILID;
  ULONG QUOTEID;                   // 0 on a bundle's component
  ULONG ASSEMBLYID;                // the bundle (ORQA:ASSEMBLYID) of a component, else 0
  STRING<20> Type;
  STRING<25> ITEMID;
  DATE Date;
  STRING<60> Description;
  REAL QUOTEQUANTITY;              // on a component, the quantity per bundle
  REAL EXTQUANTITY;
  DECIMAL<31, 15> QUOTEUNITPRICE;
  DECIMAL<15, 2> QUOTEAMOUNT;
  STRING<8> UnitName;
  DECIMAL<15, 2> DISCOUNT;         // cost of goods sold per unit
  BYTE TAXABLE;
  STRING<10> LOCATIONID;
  STRING<10> BINID;
  BYTE Status;
  ULONG SEQUENCENO;
  RESERVED<1> Reserved19;
  BYTE TEXTFLAG;                   // 1: a text line
  BYTE OrderComponentByte;         // copied to the order component
  STRING<14> CostCode;
  STRING<1000> TEXT;

  static const Key KEYDETAILID;    // primary, numbered one above the highest
  static const Key KEYQUOTEID;     // a quote's plain and text lines, in sequence
  static const Key KEYASSEMBLYID;  // a bundle's components, in sequence
  static const Key KEYSEQUENCENO;  // unique over the file
};

KV_DECLARE_FILE(ORQDET, ORQD, ORQDETRecord)

}  // namespace kv
