// PRCTDET (prefix PRCTD): a line of a labour charge table: the rate of one
// billing craft.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PRCTDETRecord {
  ULONG RecordID;
  STRING<5> TableID;
  STRING<5> Craft;
  DECIMAL<15, 2> ChargeRate;

  static const Key KEYRECORDID;  // primary
  static const Key KEYTABLEID;  // a table's lines
};

KV_DECLARE_FILE(PRCTDET, PRCTD, PRCTDETRecord)

}  // namespace kv
