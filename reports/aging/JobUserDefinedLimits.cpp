/*
 * Tests a job against the format's user-defined limits and remembers the answer for the object's
 * lifetime.
 */
#include "reports/aging/JobUserDefinedLimits.h"

#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Strings.h"
#include "platform/dictionary/LIMLIST.h"
#include "siblings/USERDEFTEST.h"

namespace kv {

JobUserDefinedLimits::JobUserDefinedLimits(ULONG limitId)
    : on_(HasUserDefinedLimits("JCHeaderUD", ARLimitsSource, limitId)), limitId_(limitId) {}

bool JobUserDefinedLimits::passes(const std::string& job) {
  if (!on_ || TRIM(job).empty()) return true;
  // Case and trailing blanks are removed from the key, so "ab1" and "AB1 " share one test.
  std::string key = UPPER(CLIP(job));
  if (auto it = tested_.find(key); it != tested_.end()) return it->second;
  CLEAR(JCHEADER);
  JCH.JobID = job;
  GET(JCHEADER, JCH.KEYJOBID);
  if (ERRORCODE() != 0) {
    // Clears the buffer again so that USERDEFTEST sees no leftover fields, only the job ID.
    CLEAR(JCHEADER);
    JCH.JobID = job;
  }
  return tested_[key] = USERDEFTEST("JCHeaderUD", ARLimitsSource, limitId_);
}

}  // namespace kv
