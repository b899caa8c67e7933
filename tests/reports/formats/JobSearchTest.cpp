// The job search of the format forms: a typed text is first the start of
// job IDs, then part of job names in any letter case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/formats/FormatLookups.h"

namespace kv {
namespace {

const std::vector<JobSearchJob> jobs = {
    {"2405", "Stone Oak Retail Center"}, {"2401", "Westover Hills Clinic"}, {"2410", "Oak Ridge Lab Annex"},
    {"3100", "Harbor Point Pier"}};

struct SearchCase {
  const char* typed;
  std::vector<std::string> lines;
};

class JobSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(JobSearch, IdStartFirstThenNameInAnyCase) {
  EXPECT_EQ(JobSearchLines(jobs, GetParam().typed), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JobSearch,
    ::testing::Values(
        SearchCase{"24", {"2401 - Westover Hills Clinic", "2405 - Stone Oak Retail Center", "2410 - Oak Ridge Lab Annex"}},
        SearchCase{"3100", {"3100 - Harbor Point Pier"}},
        SearchCase{"oak", {"2410 - Oak Ridge Lab Annex", "2405 - Stone Oak Retail Center"}},
        SearchCase{"Marina", {}}));

}  // namespace
}  // namespace kv
