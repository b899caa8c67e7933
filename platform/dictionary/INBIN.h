// INBIN (prefix INBN): an area (bin) at an inventory location, kept by the
// inventory library. Only the fields the invoice procedures read.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct INBINRecord {
  STRING<10> LOCATIONID;
  STRING<10> BINID;
  STRING<30> Description;

  static const Key KEYLOCBIN;  // primary: location, then area; any letter case
  static const Key KEYBINID;   // by area alone, duplicates
};

KV_DECLARE_FILE(INBIN, INBN, INBINRecord)

}  // namespace kv
