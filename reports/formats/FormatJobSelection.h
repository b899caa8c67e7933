// The job selection of a saved report format, as every report family reads
// it: ARL:SELECTEDJOBS 0 takes every job, 1 the range ARL:JobFrom to
// ARL:JobTo, 2 the jobs of the format's "JobID" list rows.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/dictionary/ARLIMITS.h"

namespace kv {

// How a job stands in a format's job list, and how a job is looked up in
// it: upper case, trailing blanks cut.
std::string FormatJobListKey(std::string_view job);

// Whether the format takes the job. A range compares the job with its ends
// as the 10-character texts job IDs are kept as (trailing blanks count for
// nothing, leading ones do, letter case does), both ends included; a blank
// last job must already read as ten "Z". A list holds the job when it holds
// its FormatJobListKey. A blank job is judged like any other.
bool FormatJobSelected(const ARLIMITSRecord& format, const std::set<std::string>& jobList, std::string_view job);

}  // namespace kv
