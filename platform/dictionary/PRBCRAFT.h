// PRBCRAFT (prefix PRBC): a billing craft of the payroll library, with the
// rate an hour of it is billed at.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PRBCRAFTRecord {
  STRING<5> Craft;
  STRING<40> Description;
  DECIMAL<15, 2> ChargeRate;

  static const Key KEYCRAFT;  // primary
};

KV_DECLARE_FILE(PRBCRAFT, PRBC, PRBCRAFTRecord)

}  // namespace kv
