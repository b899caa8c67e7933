// LIMLIST (prefix LL): the list rows of a saved report format, one row per
// value chosen (a customer, a job, a value of a user-defined field). The
// list editors of ZUNMISC keep them; the format lists and forms copy and
// delete whole rows.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct LIMLISTRecord {
  ULONG RecordID;              // numbered one above the highest
  STRING<10> Source;           // the file of the format: "ARLimits" for every ARLIMITS format
  ULONG LimitID;               // the format's ARL:LimitID
  STRING<20> ListName;         // "CustomerID", "JobID", "ARCustUD", "JCHeaderUD"
  ULONG NumericValue;          // the customer of a customer row
  STRING<10> FieldName;        // the user-defined field of a user-defined row ("UD1")
  STRING<60> TextValue;        // the job of a job row, the value of a user-defined row

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYLIMIT;     // source, format, list name, then row
};

// The source of the rows of every ARLIMITS format.
inline constexpr const char* ARLimitsSource = "ARLimits";

KV_DECLARE_FILE(LIMLIST, LL, LIMLISTRecord)

}  // namespace kv
