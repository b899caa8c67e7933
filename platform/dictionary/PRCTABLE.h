// PRCTABLE (prefix PRCT): a labour charge table of the payroll library: a
// job's own rates per billing craft.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PRCTABLERecord {
  STRING<5> TableID;
  STRING<40> Description;

  static const Key KEYTABLEID;  // primary
};

KV_DECLARE_FILE(PRCTABLE, PRCT, PRCTABLERecord)

}  // namespace kv
