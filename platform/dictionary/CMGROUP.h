// CMGROUP (prefix CMG): one contact group, the recipients of form letters,
// labels and broadcast e-mail. Its members are picked by hand (CMGRPMEM) or
// described by a filter over one source file.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CMGROUPRecord {
  ULONG GROUPID;
  STRING<40> GroupName;
  STRING<1> TYPE;           // "L" members picked by hand, "F" members described by FILTER
  STRING<10> SOURCEFILE;    // "CMMaster", "PREmp", "ARCust", "APVendor"
  STRING<500> FILTER;       // in the group filter language; blank for "L"
  STRING<255> DESCRIPTION;  // kept as it is by the group form

  static const Key KEYGROUPID;    // primary, numbered one above the highest
  static const Key KEYGROUPNAME;  // the order of the groups window
};

KV_DECLARE_FILE(CMGROUP, CMG, CMGROUPRecord)

}  // namespace kv
