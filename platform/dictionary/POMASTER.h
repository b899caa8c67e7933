// POMASTER (prefix POM): a purchase order, kept by the purchase-order
// module. Only the fields a purchase order made from a sales order is
// given are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct POMASTERRecord {
  ULONG RECORDID;
  ULONG VENDORID;
  STRING<20> ORDEREDBY;
  DATE PODATE;
  STRING<15> PONUMBER;
  STRING<1> POSTATUS;
  DATE ENTRYDATE;
  DECIMAL<15, 2> AMOUNT;
  DECIMAL<15, 2> BALANCE;
  BYTE ACTIVE;
  ULONG SALESORDERID;            // the sales order it was made from
  BYTE FROMSALESORDER;

  static const Key KEYRECORDID;      // primary, numbered one above the highest
  static const Key KEYSALESORDERID;  // the purchase orders of a sales order
};

KV_DECLARE_FILE(POMASTER, POM, POMASTERRecord)

}  // namespace kv
