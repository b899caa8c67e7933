// The time-and-material job list: which jobs its boxes and its project
// manager list, the whole percent billed, the sort by a heading click, and
// the batch it remembers for the next opening. The demo's time-and-material
// jobs are 101000 (contract 1,200.00, billed 500.00) and 101100 (2,500.00,
// nothing billed), both managed by Dana Whitfield.
#include "invoices/entry/TimeAndMaterialJobs.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

struct ListedCase {
  const char* name;
  TimeAndMaterialFilter filter;
  TimeAndMaterialJob job;
  bool listed;
};

TEST(TimeAndMaterialRules, TheBoxesAndTheManagerDecideWhichJobsAreListed) {
  const TimeAndMaterialFilter defaults;
  const ListedCase cases[] = {
      {"unbilled job", defaults, {money("0.00"), 1, 0, false}, true},
      {"billed a cent", defaults, {money("0.01"), 1, 0, false}, false},
      {"billed below zero", defaults, {money("-5.00"), 1, 0, false}, true},
      {"billed, all shown", {false, false, false, false}, {money("500.00"), 1, 0, false}, true},
      {"inactive hidden", defaults, {money("0.00"), 0, 0, false}, false},
      {"inactive shown", {false, true, true, false}, {money("0.00"), 0, 0, false}, true},
      {"closed hidden", defaults, {money("0.00"), 1, 1, false}, false},
      {"closed shown", {true, false, true, false}, {money("0.00"), 1, 1, false}, true},
      {"another manager's job", {false, false, true, true}, {money("0.00"), 1, 0, false}, false},
      {"the manager's job", {false, false, true, true}, {money("0.00"), 1, 0, true}, true},
  };
  for (const ListedCase& c : cases) EXPECT_EQ(TimeAndMaterialJobListed(c.filter, c.job), c.listed) << c.name;
}

TEST(TimeAndMaterialRules, HeadingClicksTurnTheOrderAndMarkTheHeadings) {
  TimeAndMaterialSort sort;  // as the list opens: by job ID, ascending, no heading marked
  ClickTimeAndMaterialHeading(sort, 1);
  EXPECT_EQ(sort.idHeading, "Job ID[+]");
  EXPECT_FALSE(sort.descending);
  ClickTimeAndMaterialHeading(sort, 1);
  EXPECT_EQ(sort.idHeading, "Job ID[-]");
  EXPECT_TRUE(sort.descending);
  ClickTimeAndMaterialHeading(sort, 2);
  EXPECT_EQ(sort.nameHeading, "Job Name[+]");
  EXPECT_EQ(sort.idHeading, "Job ID");
  EXPECT_EQ(sort.column, 2);
  EXPECT_FALSE(sort.descending);
  ClickTimeAndMaterialHeading(sort, 2);
  EXPECT_EQ(sort.nameHeading, "Job Name[-]");
  EXPECT_TRUE(sort.descending);
}

class TimeAndMaterialList : public InvoiceFormTest {
protected:
  FormRun runList(const std::string& script) {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << "window \"Time & Material Job Billings\"\n" << script;
    std::filesystem::path trace = root / "trace.jsonl";
    FormRun r = korvane({"run", "BrowseTMBilling", "--data", data.string(), "--user", "ADM", "--today", "2026-01-15",
                         "--script", file.string(), "--trace", trace.string()});
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }
};

TEST_F(TimeAndMaterialList, TheBoxesListTheJobsWithTheirWholePercentBilled) {
  FormRun r = runList("expect rows ?JOBLIST 1\nexpect row ?JOBLIST 1 \"101100\"\n"
                      "uncheck ?UNBILLED\nexpect rows ?JOBLIST 2\n"
                      "expect row ?JOBLIST 1 \"101000\tOak Park Service Calls\"\n"
                      "expect row ?JOBLIST 1 \"1,200.00\t500.00\t41%\"\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;

  // A job billed a cent is billed: the default boxes leave it out.
  sql("UPDATE JCHEADER SET Billed = 1 WHERE JobID = '101100'");
  r = runList("expect rows ?JOBLIST 0\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

TEST_F(TimeAndMaterialList, TwoClicksOnJobIDSortTheListDescending) {
  FormRun r = runList("uncheck ?UNBILLED\nexpect row ?JOBLIST 1 \"101000\"\n"
                      "header ?JOBLIST 1\nexpect row ?JOBLIST 1 \"101000\"\n"
                      "header ?JOBLIST 1\nexpect row ?JOBLIST 1 \"101100\"\nexpect row ?JOBLIST 2 \"101000\"\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

TEST_F(TimeAndMaterialList, TheChosenBatchIsRememberedOnceAndAnUnchangedOneWritesNothing) {
  FormRun r = runList("close\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dump("SYSTEMS").front()["TMBillingBatch"], "1");
  std::string remembered = dumpText("SYSTEMS");
  r = runList("close\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("SYSTEMS"), remembered);
}

// Adding a billing for the highlighted job opens the trade form on the job
// with a line for the contract still unbilled; a job billed beyond its
// contract asks for nothing, and without a batch no form opens.
TEST_F(TimeAndMaterialList, AddingABillingOpensTheTradeFormOnTheJobsUnbilledContract) {
  sql("UPDATE JCHEADER SET Billed = 300000 WHERE JobID = '101100'");
  struct Case {
    int row;
    const char* job;
    const char* lines;  // the form's check of its lines
  };
  // The job asking for nothing first: a cancelled new invoice leaves the
  // trade form's primed line behind under its number.
  const Case cases[] = {{2, "101100", "expect rows ?LINEITEMLIST 0\n"},
                        {1, "101000", "expect row ?LINEITEMLIST 1 \"700.00\"\n"}};
  for (const Case& c : cases) {
    FormRun r = runList("uncheck ?UNBILLED\nselect ?JOBLIST " + std::to_string(c.row) + "\npress ?INSERT\n" +
                        "window \"Adding a Trade Invoice in Batch (1) Trade invoices\"\n" +
                        "expect field ?ARIB:JobID \"" + c.job + "\"\n" + c.lines +
                        "press ?CANCEL\nwindow \"Time & Material Job Billings\"\nclose\n");
    ASSERT_EQ(r.status, 0) << c.job << r.err << r.trace;
  }
  sql("DELETE FROM ARBATCH");
  FormRun r = runList("press ?INSERT\nexpect message \"Please first select an accounts receivable invoice batch.\"\n"
                      "answer 1\nclose\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(r.trace.find("Adding a Trade Invoice"), std::string::npos);
}

}  // namespace
}  // namespace kv::testing
