// The lines of the job search that the forms taking a job ID offer: a typed
// text is first the start of job IDs, then part of job names in any letter
// case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "siblings/JobSearch.h"

namespace kv {
namespace {

const std::vector<JobSearchJob> jobs = {
    {"2405", "Stone Oak Retail Center"}, {"2401", "Westover Hills Clinic"},     {"2410", "Oak Ridge Lab Annex"},
    {"3100", "Harbor Point Pier"},       {"2002", "Harbor Warehouse Addition"}, {"1001", "Oak Street Clinic"},
    {"1010", "Riverside Warehouse"},     {"3003", "City Hall Roof"}};

struct SearchCase {
  const char* typed;
  std::vector<std::string> lines;
};

class JobSearchLinesOf : public ::testing::TestWithParam<SearchCase> {};

TEST_P(JobSearchLinesOf, IdStartFirstThenNameInAnyCase) {
  EXPECT_EQ(JobSearchLines(jobs, GetParam().typed), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JobSearchLinesOf,
    ::testing::Values(
        SearchCase{"24", {"2401 - Westover Hills Clinic", "2405 - Stone Oak Retail Center", "2410 - Oak Ridge Lab Annex"}},
        SearchCase{"3100", {"3100 - Harbor Point Pier"}},
        // A typed ID keeps the field's blanks: they are not part of it.
        SearchCase{"10  ", {"1001 - Oak Street Clinic", "1010 - Riverside Warehouse"}},
        SearchCase{"oak", {"2410 - Oak Ridge Lab Annex", "1001 - Oak Street Clinic", "2405 - Stone Oak Retail Center"}},
        SearchCase{"warehouse", {"2002 - Harbor Warehouse Addition", "1010 - Riverside Warehouse"}},
        // "3" starts two IDs, so the names are not searched for it.
        SearchCase{"3", {"3003 - City Hall Roof", "3100 - Harbor Point Pier"}},
        SearchCase{"Marina", {}}));

}  // namespace
}  // namespace kv
