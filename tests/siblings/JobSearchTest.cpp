// The job search that the forms taking a job ID rely on: the list of every
// job in its two orders, and the choice among the lines that matched.
#include <gtest/gtest.h>

#include "platform/data/DataFolder.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "siblings/JobSearch.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace JobSearchTestInternal {

// What a form does with a typed "100" or "school": the matching lines
// go to RXQUEUE (as "ID - name") and the user chooses one. The chosen
// line comes back in REPORTFILTER for the script to check.
void ChooseAmongDemoJobs() {
  FILLJOBSEARCHQ();
  SortJobSearchByID();
  RXQUEUE.Free();
  for (long row = 1; row <= JOBSEARCHQ.Records(); ++row) {
    JOBSEARCHQ.Get(row);
    if (JOBSEARCHQ.JobID.clip().starts_with("1001") || JOBSEARCHQ.JobID.clip().starts_with("1002")) {
      RXQUEUE.Line = JOBSEARCHQ.JobID.str() + " - " + JOBSEARCHQ.JobName.str();
      RXQUEUE.Add();
    }
  }
  GLO.INCREMENT = 120.245;
  SELECTJOBBYNAME();
  REPORTFILTER = RXQUEUE.Line.str();
}

const ProcedureRegistration chooser("ChooseAmongDemoJobs", ProcedureKind::Internal, ChooseAmongDemoJobs);

class JobSearch : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    SetDataFolder(folder.string());
  }

  std::vector<std::string> listed() {
    std::vector<std::string> ids;
    for (long row = 1; row <= JOBSEARCHQ.Records(); ++row) {
      JOBSEARCHQ.Get(row);
      ids.push_back(JOBSEARCHQ.JobID.str() + " " + JOBSEARCHQ.JobName.str());
    }
    return ids;
  }
};

TEST_F(JobSearch, EveryJobIsListedByIDAndCanBeOrderedByName) {
  JOBSEARCHQ.Free();
  JOBSEARCHQ.JobID = "STALE";
  JOBSEARCHQ.Add();
  FILLJOBSEARCHQ();
  std::vector<std::string> byID = listed();
  // The demo's eleven jobs, the five its posted history bills, its three
  // draw jobs, the job of the job status report and the unit-price job.
  ASSERT_EQ(byID.size(), 21u);
  EXPECT_EQ(byID.front(), "100100 Westover Hills Retail Center");
  EXPECT_EQ(byID.back(), "300100 County Road 12 Resurfacing");
  SortJobSearchByName();
  std::vector<std::string> byName = listed();
  EXPECT_EQ(byName.front(), "100400 Akron Branch Remodel");
  EXPECT_EQ(byName.back(), "100600 Yard Shop Overhead");
  SortJobSearchByID();
  EXPECT_EQ(listed(), byID);
}

// A job the caller holds in the buffer is still there after the search.
TEST_F(JobSearch, TheCallersJobBufferIsKept) {
  CLEAR(JCHEADER);
  JCH.JobID = "TYPED";
  JCH.CustomerID = 9;
  FILLJOBSEARCHQ();
  EXPECT_EQ(JCH.JobID.clip(), "TYPED");
  EXPECT_EQ(JCH.CustomerID, 9u);
}

TEST_F(JobSearch, TheChosenLineIsLeftAndNoneLeavesItBlank) {
  for (const char* script : {R"(window "Select a Job"
expect rows ?JOBLIST 2
expect row ?JOBLIST 1 "100100 - Westover Hills Retail Center"
select ?JOBLIST 2
press ?SELECT
expect value REPORTFILTER "100200 - Stone Oak Medical Office"
)",
                             R"(window "Select a Job"
press ?CANCEL
expect value REPORTFILTER ""
)"}) {
    Run r = run("ChooseAmongDemoJobs", 0, script);
    EXPECT_EQ(r.result.status, 0) << r.result.failure << "\n" << script;
  }
}

}  // namespace JobSearchTestInternal
}  // namespace kv::testing
