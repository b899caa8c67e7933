// The job status format restated as parameter lines: the exclusions, the
// customer range or list as the report names them, a long job list cut at a
// blank, the user-defined limits and a manager's restriction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"
#include "reports/proof/JobStatusSelection.h"

namespace kv::testing {
namespace {

// Builds limit records by hand and checks two things made from them: the parameter lines of the
// job status report, and the choice of jobs it covers. JobStatusFormat works on the record it is
// given, so a flag set through it changes the record that the test then passes on. formatAsOf
// turns every flag it sets to 1, which yields no exclusion line, and each test changes only what
// it is about. The customer and caption lookups come from sources as lambdas, so no data file is
// opened here.
ARLIMITSRecord formatAsOf(LONG date) {
  ARLIMITSRecord f{};
  JobStatusFormat format(f);
  format.Title() = "Month End";
  format.AsOfDate() = date;
  format.TimeAndMaterialBillings() = 1;
  format.ProgressBillings() = 1;
  format.TimeAndMaterialReceipts() = 1;
  format.ProgressBillingReceipts() = 1;
  format.ChangeOrders() = 1;
  format.InactiveJobs() = 1;
  format.ClosedJobs() = 1;
  return f;
}

JobStatusParameterSources sources(std::string manager = "") {
  JobStatusParameterSources s;
  // Customer 5 is Acme and any other number is Birch, so a range from 5 to 9 shows both names.
  s.customerName = [](ULONG id) { return id == 5 ? std::string("Acme") : std::string("Birch"); };
  s.userDefinedCaption = [](bool job, ULONG n) { return std::string(job ? "Region" : "Tier") + std::to_string(n); };
  s.restrictedManager = manager;
  return s;
}

TEST(JobStatusParameterLinesTest, NameEachExclusionAndTheCustomerRange) {
  ARLIMITSRecord f = formatAsOf(DATE(6, 30, 2025));
  JobStatusFormat format(f);
  // The expected lines name closed jobs first although that flag is cleared last: their order is
  // fixed, not the order of setting. Flags left at 1 add no line.
  format.TimeAndMaterialReceipts() = 0;
  format.ChangeOrders() = 0;
  format.ClosedJobs() = 0;
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 5;
  f.CUSTOMERTO = 9;
  EXPECT_EQ(JobStatusParameterLines(f, {}, sources("Dana Ruiz")),
            (std::vector<std::string>{"Accounts Receivable > Reports > Job Status Reports", "Report Title: Month End",
                                      "Job Status as of 06/30/25", "Closed Jobs are excluded",
                                      "T&M Receipts are excluded", "Change Orders are excluded",
                                      "Customers: (5) Acme to (9) Birch", "Jobs managed by Dana Ruiz only"}));
}

TEST(JobStatusParameterLinesTest, OneCustomerIsNamedAndAListIsNumbered) {
  ARLIMITSRecord f = formatAsOf(DATE(6, 30, 2025));
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 5;
  // Equal ends turn the range into the singular "Customer:" line instead of "(5) Acme to (5)
  // Acme".
  f.CUSTOMERTO = 5;
  EXPECT_EQ(JobStatusParameterLines(f, {}, sources()).back(), "Customer: (5) Acme");
  // The range 5 to 5 is still in the record, so the two-customer case below shows that 2 takes the
  // list instead. A list of one is named like a single customer; a longer one gives bare numbers.
  f.SELECTEDCUSTOMERS = 2;
  FormatListRows one;
  one.customersInOrder = {5};
  EXPECT_EQ(JobStatusParameterLines(f, one, sources()).back(), "Customer: (5) Acme");
  FormatListRows two;
  two.customersInOrder = {5, 12};
  EXPECT_EQ(JobStatusParameterLines(f, two, sources()).back(), "Customers: 5 12");
}

TEST(JobStatusParameterLinesTest, ALongJobListIsCutAtABlankAndTheUserDefinedLimitsFollow) {
  ARLIMITSRecord f = formatAsOf(DATE(6, 30, 2025));
  f.SELECTEDJOBS = 2;
  FormatListRows lists;
  // Thirty numbers of five characters with 29 blanks make 179 characters, well over the 103
  // allowed below, so the cut must happen.
  for (int i = 1000; i < 1030; ++i) lists.jobsInOrder.push_back("J" + std::to_string(i));
  lists.userDefined = {{.job = false, .field = 2, .value = "Gold"}, {.job = true, .field = 4, .value = "North"}};
  std::vector<std::string> lines = JobStatusParameterLines(f, lists, sources());
  // Heading, title, date, jobs and two user-defined limits make six, which puts the job list at
  // index 3.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_LE(lines[3].size(), 103u);
  EXPECT_TRUE(lines[3].starts_with("Jobs: J1000 J1001")) << lines[3];
  EXPECT_TRUE(lines[3].ends_with("...")) << lines[3];
  EXPECT_EQ(lines[4], "Customer User Defined: Tier2 = Gold");
  EXPECT_EQ(lines[5], "Job User Defined: Region4 = North");
}

TEST(JobStatusClosedRangesTest, OpenEndsRunToTheLastCustomerAndJob) {
  ARLIMITSRecord f = formatAsOf(0);
  f.SELECTEDCUSTOMERS = 1;
  // Only the lower ends are given; the upper ones stay zero and blank, which is what closing the
  // ranges fills in.
  f.CUSTOMERFROM = 7;
  f.SELECTEDJOBS = 1;
  f.JobFrom = "B1";
  ARLIMITSRecord closed = JobStatusClosedRanges(f);
  EXPECT_EQ(closed.CUSTOMERTO, 99999999u);
  EXPECT_EQ(closed.JobTo.str(), "ZZZZZZZZZZ");
  JCHEADERRecord job{};
  job.JobID = "B2";
  job.Active = 1;
  // Customer 3 lies below the range that starts at 7, so only the second customer, 700, can bring
  // the job in. With that set to 0 neither number fits.
  job.CustomerID = 3;
  job.CustomerID2 = 700;
  EXPECT_TRUE(JobStatusJobSelected(closed, {}, job)) << "the second customer is in the range";
  job.CustomerID2 = 0;
  EXPECT_FALSE(JobStatusJobSelected(closed, {}, job));
}

// A job list holds a job whatever the letter case of its number.
TEST(JobStatusJobSelectedTest, AJobListHoldsItsJobsInAnyLetterCase) {
  ARLIMITSRecord f = formatAsOf(0);
  f.SELECTEDJOBS = 2;
  FormatListRows lists;
  // Selection looks in jobs, while the parameter lines above are made from jobsInOrder.
  lists.jobs = {"J-100"};
  JCHEADERRecord job{};
  job.Active = 1;
  struct Case {
    const char* job;
    bool selected;
  };
  for (const Case& c : {Case{"J-100", true}, Case{"j-100", true}, Case{"J-101", false}, Case{"", false}}) {
    // Only the job number changes between cases, so the list alone decides each result, and a
    // blank number matches nothing.
    job.JobID = c.job;
    EXPECT_EQ(JobStatusJobSelected(f, lists, job), c.selected) << c.job;
  }
}

}  // namespace
}  // namespace kv::testing
