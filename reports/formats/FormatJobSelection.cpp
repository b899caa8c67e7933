/*
 * Decides whether a saved format takes a job: by range, by list, or without limit for any other
 * option value.
 */
#include "reports/formats/FormatJobSelection.h"

#include "platform/runtime/Strings.h"

namespace kv {

namespace FormatJobSelectionInternal {

constexpr BYTE RangeOfJobs = 1;
constexpr BYTE ListOfJobs = 2;

}  // namespace FormatJobSelectionInternal

std::string FormatJobListKey(std::string_view job) { return UPPER(CLIP(job)); }

bool FormatJobSelected(const ARLIMITSRecord& format, const std::set<std::string>& jobList, std::string_view job) {
  using namespace FormatJobSelectionInternal;
  if (format.SELECTEDJOBS == RangeOfJobs) {
    // Brought to the same 10-character type as the ends before comparing: "B5" falls between "A1"
    // and "C9".
    STRING<10> kept(job);
    return kept >= format.JobFrom && kept <= format.JobTo;
  }
  if (format.SELECTEDJOBS == ListOfJobs) return jobList.count(FormatJobListKey(job)) != 0;
  return true;
}

}  // namespace kv
