// INLOC (prefix INL): an inventory location (a warehouse or yard), kept by
// the inventory library. Only the fields the invoice procedures read.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct INLOCRecord {
  STRING<10> LocationID;
  STRING<30> Description;

  static const Key KEYLOCATIONID;  // primary, any letter case
};

KV_DECLARE_FILE(INLOC, INL, INLOCRecord)

}  // namespace kv
