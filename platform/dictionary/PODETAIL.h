// PODETAIL (prefix POD): a line of a purchase order, kept by the
// purchase-order module. Only the fields a line made from a sales order's
// line is given are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PODETAILRecord {
  ULONG POID;                    // POM:RECORDID
  ULONG RECORDID;
  STRING<25> ITEMID;
  STRING<500> DESCRIPTION;
  DECIMAL<15, 4> QUANTITY;
  REAL UNITCOST;
  DECIMAL<15, 2> AMOUNT;
  DECIMAL<15, 2> BALANCE;
  STRING<8> UNITNAME;
  STRING<11> LINETYPE;
  BYTE LINEFLAG;
  STRING<20> VENDORITEMID;
  STRING<10> LOCATIONID;
  STRING<10> BINID;
  ULONG LINENO;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYPOID;      // a purchase order's lines in line order
};

KV_DECLARE_FILE(PODETAIL, POD, PODETAILRecord)

}  // namespace kv
