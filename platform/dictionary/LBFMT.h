// LBFMT (prefix LBF): a user's column format of one list, kept so that the
// list opens as the user last arranged it.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct LBFMTRecord {
  STRING<3> UserID;
  STRING<30> ListName;                   // the window or list, "UpdateARInv"
  STRING<800> Format;                    // the list's column format

  static const Key KEYUSERLIST;  // primary: user, then list; any letter case
};

KV_DECLARE_FILE(LBFMT, LBF, LBFMTRecord)

}  // namespace kv
