// The job selection every report family reads from a saved format: the
// range compares kept 10-character job IDs, the list ignores letter case
// and trailing blanks. The aging, history, statement and receipt proof
// reports once each compared in their own way; the cases where they
// parted stand in the table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "reports/formats/FormatJobSelection.h"

namespace kv {
namespace {

struct JobCase {
  const char* name;
  BYTE selection;  // 0 all, 1 range, 2 list
  const char* from;
  const char* to;
  std::string job;
  bool selected;
};

class FormatJobSelection : public testing::TestWithParam<JobCase> {};

TEST_P(FormatJobSelection, TakesTheJobsTheFormatNames) {
  const JobCase& c = GetParam();
  ARLIMITSRecord format{};
  format.SELECTEDJOBS = c.selection;
  format.JobFrom = c.from;
  format.JobTo = c.to;
  std::set<std::string> list = {FormatJobListKey("ab-100"), FormatJobListKey("C7  ")};
  EXPECT_EQ(FormatJobSelected(format, list, c.job), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatJobSelection,
    testing::Values(JobCase{"AllTakesAnyJob", 0, "", "", "ANYTHING", true},
                    JobCase{"RangeTakesItsFirstJob", 1, "100", "199", "100", true},
                    JobCase{"RangeTakesItsLastJob", 1, "100", "199", "199", true},
                    JobCase{"RangeLeavesAJobPastItsEnd", 1, "100", "199", "2", false},
                    JobCase{"RangeComparesTheKeptTenCharacters", 1, "1234567890", "1234567890", "1234567890X", true},
                    JobCase{"RangeTakesABlankJobFromABlankStart", 1, "", "ZZZZZZZZZZ", "", true},
                    // A leading blank is part of the job ID: the history
                    // report once moved it to the end and took the job.
                    JobCase{"RangeCountsALeadingBlank", 1, "100", "199", " 150", false},
                    // Trailing blanks count for nothing, so a character
                    // below the blank sorts after the shorter ID: the aging
                    // and receipt proof reports once compared blank-padded
                    // bytes, sorted it before "A" and left the job out.
                    JobCase{"RangeSortsATabAfterTheShorterJob", 1, "A", "B", "A\t", true},
                    JobCase{"RangeHeedsLetterCase", 1, "AB-100", "AB-199", "ab-150", false},
                    JobCase{"ListIgnoresLetterCase", 2, "", "", "AB-100", true},
                    JobCase{"ListIgnoresTrailingBlanks", 2, "", "", "c7", true},
                    JobCase{"ListCountsALeadingBlank", 2, "", "", " C7", false},
                    JobCase{"ListLeavesAJobItDoesNotHold", 2, "", "", "C8", false}),
    [](const testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
