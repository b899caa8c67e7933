// INASMBLY (prefix INA): one component of a bundle item, kept by the
// inventory library. Only the fields the invoice and order procedures read.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct INASMBLYRecord {
  STRING<25> ItemID;                     // the bundle
  STRING<25> ComponentID;                // the component item
  DECIMAL<15, 4> Quantity;               // of the component per bundle
  STRING<8> UnitName;                    // of the component as the bundle counts it

  static const Key KEYITEMID;  // primary: bundle, then component
};

KV_DECLARE_FILE(INASMBLY, INA, INASMBLYRecord)

}  // namespace kv
