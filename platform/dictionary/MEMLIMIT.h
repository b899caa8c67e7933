// MEMLIMIT (prefix ML): the users' Favorite Report lists, one row per saved
// format a user marked. The list that shows them lies outside this library;
// the format lists add rows.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct MEMLIMITRecord {
  ULONG RecordID;              // numbered one above the highest
  ULONG LimitID;               // the format's ARL:LimitID
  STRING<10> UserID;           // the user whose favourite it is
  STRING<12> Source;           // "ARLimits"
  STRING<30> ReportName;       // the report family: "A/R Aging/History Report"
  STRING<40> Title;            // the format's title when it was added

  static const Key KEYRECORDID;  // primary, numbered one above the highest
};

KV_DECLARE_FILE(MEMLIMIT, ML, MEMLIMITRecord)

}  // namespace kv
