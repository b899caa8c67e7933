// INPRICE (prefix INP): an item's selling price at one price level, kept by
// the inventory library. Only the fields the invoice procedures read.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct INPRICERecord {
  STRING<25> ItemID;
  USHORT PriceLevel;                      // 1 and up; a customer or job chooses its level
  DECIMAL<31, 15> Price;

  static const Key KEYITEMLEVEL;  // primary: item, then level
};

KV_DECLARE_FILE(INPRICE, INP, INPRICERecord)

}  // namespace kv
