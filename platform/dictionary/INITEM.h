// INITEM (prefix INI): the quantities of an inventory item at one location
// and area (bin), kept by the inventory library. Only the fields the
// invoice procedures read or write are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct INITEMRecord {
  STRING<25> ItemID;
  STRING<10> LocationID;
  STRING<10> BinID;                       // the area at the location
  DECIMAL<15, 4> QuantityOnHand;
  DECIMAL<15, 4> QuantityCommitted;       // held there by unposted invoice lines

  static const Key KEYITEMLOCBIN;  // primary: item, location, area; any letter case
};

KV_DECLARE_FILE(INITEM, INI, INITEMRecord)

}  // namespace kv
