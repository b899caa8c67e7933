// ORQASHD (prefix ORQA): a bundle of a price quote (ORQHEAD), the twin of
// the order bundle (ORASHD) without its fill and billing fields.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORQASHDRecord {
  ULONG ASSEMBLYID;
  ULONG QUOTEID;
  STRING<25> ITEMID;
  STRING<60> Description;
  STRING<10> LOCATIONID;
  STRING<10> BINID;
  DECIMAL<15, 4> QUANTITY;
  STRING<8> UnitName;
  DECIMAL<15, 4> UNITPRICE;
  DECIMAL<15, 2> AMOUNT;
  RESERVED<4> QuoteBundleField;    // copied to the order bundle
  BYTE EXPANDED;
  BYTE PRINTDETAIL;
  ULONG FIRSTSEQUENCENO;
  ULONG LASTSEQUENCENO;
  BYTE TAXABLE;
  RESERVED<40> Reserved17;

  static const Key KEYASSEMBLYID;  // primary, numbered one above the highest
  static const Key KEYQUOTEID;     // a quote's bundles
};

KV_DECLARE_FILE(ORQASHD, ORQA, ORQASHDRecord)

}  // namespace kv
