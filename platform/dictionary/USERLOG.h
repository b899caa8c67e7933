// USERLOG (prefix USL): the user activity log, one row per action a user
// took while activity logging is on.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct USERLOGRecord {
  STRING<3> UserID;
  DATE Date;
  TIME Time;
  STRING<40> Title;            // the module ("AR Customers")
  STRING<100> Action;          // what was done ("Added customer (12) Acme")

  static const Key KEYDATETIME;  // in the order the actions were taken, duplicates
};

KV_DECLARE_FILE(USERLOG, USL, USERLOGRecord)

}  // namespace kv
