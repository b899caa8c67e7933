// A saved format's user-defined limits on jobs ("JCHeaderUD" rows), as the
// aging, history and open-as-of reports apply them: each job is tested once
// per run; a document without a job is not limited.
#pragma once

#include <map>
#include <string>

#include "platform/runtime/Types.h"

namespace kv {

class JobUserDefinedLimits {
public:
  JobUserDefinedLimits() = default;
  // Reads whether format `limitId` has job user-defined limits (LIMLIST must be open).
  explicit JobUserDefinedLimits(ULONG limitId);

  bool any() const { return on_; }
  // Whether the job passes; a job that cannot be read is tested blank.
  // Reads JCHEADER (open) into its buffer.
  bool passes(const std::string& job);

private:
  bool on_ = false;
  ULONG limitId_ = 0;
  std::map<std::string, bool> tested_;
};

}  // namespace kv
