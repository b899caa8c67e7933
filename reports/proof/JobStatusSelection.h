// What a saved job status format selects and how it restates itself: the
// parameter lines of the report's page footer and export, and the tests a
// job passes before it prints. Nothing here reads a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Types.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

// What the lines need besides the format: a customer's name, a
// user-defined field's caption and the manager the run is restricted to.
struct JobStatusParameterSources {
  std::function<std::string(ULONG)> customerName;
  std::function<std::string(bool job, ULONG number)> userDefinedCaption;
  std::string restrictedManager;  // "" no restriction
};

// The lines in order, with the ranges as the format holds them.
std::vector<std::string> JobStatusParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists,
                                                 const JobStatusParameterSources& sources);

// The format with its open range ends closed: a last customer of 0 covers
// every customer from the first on, a blank last job every job from the
// first on. Only the copy changes.
ARLIMITSRecord JobStatusClosedRanges(const ARLIMITSRecord& format);

// Whether the job passes the format's job list, customer range or list
// (either of its two customers) and the inactive and closed tests. The
// format's ranges must be closed; a jobs range is kept by the reading.
bool JobStatusJobSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const JCHEADERRecord& job);

// "1001 - Harbor Mall": the job's number and name.
std::string JobStatusJobNameNumber(const JCHEADERRecord& job);

}  // namespace kv
