// INVENDOR (prefix INV): a vendor an item is bought from, kept by the
// inventory library: the vendor's number and unit for the item, its cost,
// and how much the vendor is preferred (lower is preferred).
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct INVENDORRecord {
  ULONG RECORDID;
  STRING<25> ITEMID;
  ULONG VENDORID;
  BYTE PREFERENCE;
  STRING<20> VENDORITEMID;
  STRING<8> UNITNAME;
  DECIMAL<31, 15> UNITCOST;

  static const Key KEYRECORDID;        // primary, numbered one above the highest
  static const Key KEYITEMID;          // an item's vendors
  static const Key KEYITEMVENDOR;      // by item and vendor
};

KV_DECLARE_FILE(INVENDOR, INV, INVENDORRecord)

}  // namespace kv
