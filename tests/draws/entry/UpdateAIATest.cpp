// The draw request form on demo job 102400: its cover sheet and continuation
// sheet show the application's figures, the line form changes a line from
// the sheet, and a view, a read-only user or Cancel leave the job and its
// lines as they were.
#include <stdlib.h>

#include <cstring>
#include <utility>

#include "DrawWindowsFixture.h"
#include "platform/dictionary/JCBILLDET.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "tests/support/Money.h"
#include "tests/support/OtherStation.h"

namespace kv::testing {
namespace {

using testsupport::money;
using UpdateAIATest = DrawWindowsTest;

const char* const Fetch102400 = "fetch JCHEADER KEYJOBID \"102400\"\n";

bool sameBytes(const JCPHASERecord& a, const JCPHASERecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(UpdateAIATest, ShowsTheCoverAndContinuationSheetsOfTheApplication) {
  testsupport::RecordedRun r = run("UpdateAIA", 2, std::string(Fetch102400) + R"S(
window "Contractor Draw Request  (Willowbrook Clinic)"
expect field ?MOD:CONTRACTSUMTODATE "$135,000.00"
expect field ?MOD:CURRENTPAYMENT "$22,950.00"
expect field ?MOD:INVOICENO "Draw-004"
select ?CURRENTTAB 2
expect field ?CHANGEORDERS "&Add Change Orders (0)"
expect heading ?BROWSE:1 7 "Work Completed|Prev. App."
expect heading ?BROWSE:1 8 "Work Completed|This App."
expect heading ?BROWSE:1 10 "Completed|Amount"
expect heading ?BROWSE:1 13 "Retainage|Amount"
expect heading ?BROWSE:1 14 "Retainage|%"
expect rows ?BROWSE:1 6
expect row ?BROWSE:1 1 "~partialg.ico	01	Site work and foundations"
expect row ?BROWSE:1 3 "~checkoff.ico	03"
expect row ?BROWSE:1 4 "~fullg.ico	04"
expect field ?TOTALCONTRACTAMOUNT "135,000.00"
expect field ?TOTALBILLEDTODATE "72,500.00"
expect field ?TOTALBALANCE "62,500.00"
expect field ?TOTALRETAINAGE "7,250.00"
expect hidden ?TOTALORIGINALCONTRACT
select ?BROWSE:1 6
expect visible ?DELETE
select ?BROWSE:1 5
expect hidden ?DELETE
press ?CANCEL
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// With the change orders carried inside the lines, each row shows its
// original contract, its change orders and their sum, and the totals under
// the sheet are the sums of the rows: CO-01 changes line 01 by 8,000.00,
// CO-02 is spread, 1,500.00 on line 02 and 500.00 on line 03 (the
// change-order lines list as they stand, with no change orders inside).
TEST_F(UpdateAIATest, ChangeOrdersInsideTheLinesShowInTheirRowsAndTotals) {
  changeJob("102400", [] { JCH.AIAChangeOrdersInPhases = 1; });
  OPEN(JCCOH);
  for (auto [coid, phase] : {std::pair<ULONG, ULONG>{1, 0}, {2, JCCOHRecord::SeveralPhases}}) {
    CLEAR(JCCOH);
    JCCO.COID = coid;
    GET(JCCOH, JCCOHRecord::KEYCOID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    JCCO.PHASEID = phase != 0 ? phase : line("102400", "01").RECORDID;
    PUT(JCCOH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(JCCOH);
  OPEN(JCCOD);
  for (auto [phase, amount] : {std::pair<const char*, const char*>{"02", "1500.00"}, {"03", "500.00"}}) {
    CLEAR(JCCOD);
    JCCD.COID = 2;
    JCCD.PHASEID = line("102400", phase).RECORDID;
    JCCD.JobID = "102400";
    JCCD.AMOUNT = money(amount);
    ACCESS::JCCOD.PrimeAutoInc();
    ADD(JCCOD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(JCCOD);
  testsupport::RecordedRun r = run("UpdateAIA", 2, std::string(Fetch102400) + R"S(
window "Contractor Draw Request"
select ?CURRENTTAB 2
expect row ?BROWSE:1 1 "~partialg.ico	01	Site work and foundations	40,000.00	8,000.00	48,000.00	30,000.00	6,000.00	0.00	36,000.00	90	12,000.00	3,600.00	10	300.00	60.00	27,000.00	5,400.00"
expect row ?BROWSE:1 2 "~partialg.ico	02	Structure and envelope	60,000.00	1,500.00	61,500.00	15,000.00	9,000.00	4,000.00	28,000.00	47	33,500.00	2,800.00	10	0.00	0.00	13,500.00	11,700.00"
expect row ?BROWSE:1 3 "~checkoff.ico	03	Mechanical and electrical	25,000.00	500.00	25,500.00	0.00	0.00	2,500.00	2,500.00	10	23,000.00	250.00	10	0.00	0.00	0.00	2,250.00"
expect row ?BROWSE:1 4 "~fullg.ico	04	Allowances are billed as used,	0.00	0.00	0.00	0.00	0.00	0.00	0.00	0	0.00	0.00	0	0.00	0.00	0.00	0.00"
expect row ?BROWSE:1 5 "~fullg.ico	CO-02	Added exam room casework	2,000.00	0.00	2,000.00	2,000.00	0.00	0.00	2,000.00	100	0.00	200.00	10	0.00	0.00	1,800.00	0.00"
expect row ?BROWSE:1 6 "~partialg.ico	CO-01	Emergency generator pad	8,000.00	0.00	8,000.00	0.00	4,000.00	0.00	4,000.00	50	4,000.00	400.00	10	0.00	0.00	0.00	3,600.00"
expect field ?TOTALORIGINALCONTRACT "135,000.00"
expect field ?TOTALCHANGEORDERS "10,000.00"
expect field ?TOTALCONTRACTAMOUNT "145,000.00"
expect field ?TOTALBILLEDTODATE "72,500.00"
expect field ?TOTALBALANCE "72,500.00"
press ?CANCEL
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(UpdateAIATest, LineThreeAtTwentyPercentIsSavedWithItsRetainageAndTheWalkGoesOn) {
  testsupport::RecordedRun r = run("UpdateAIA", 2, std::string(Fetch102400) + R"S(
window "Contractor Draw Request"
select ?CURRENTTAB 2
select ?BROWSE:1 3
press ?CHANGEPHASE
window "Changing a Billing Phase  (03 - Mechanical and electrical)"
type ?COMPLETEDPERCENT "20"
expect field ?BILLEDTODATE "5,000.00"
expect field ?RETAINAGE "750.00"
press ?OK
window "Changing a Billing Phase  (CO-02 - Added exam room casework)"
press ?CANCEL
window "Contractor Draw Request"
key F10
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  JCPHASERecord saved = line("102400", "03");
  EXPECT_EQ(Decimal(saved.CURRENTBILLED), money("5000.00"));
  EXPECT_EQ(Decimal(saved.CURRENTRETAINAGE), money("750.0000"));
  EXPECT_EQ(Decimal(saved.CURRENTAMOUNTDUE), money("6750.00"));
  EXPECT_EQ(Decimal(line("102400", "CO-02").CURRENTBILLED), money("0"));
  JCHEADERRecord kept = job("102400");
  EXPECT_EQ(CLIP(kept.AIAInvoiceNo.view()), "Draw-004");
  EXPECT_EQ(CLIP(kept.Longitude.view()), "0.50 0.50");
}

TEST_F(UpdateAIATest, OpeningBringsRetainageWithinADollarBackToItsRate) {
  changeLine("102400", "01", [] { JCP.PRIORRETAINAGE = money("2999.40"); });
  testsupport::RecordedRun r = run("UpdateAIA", 2, std::string(Fetch102400) + R"S(
window "Contractor Draw Request"
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(Decimal(line("102400", "01").PRIORRETAINAGE), money("3000.0000"));
}

// Under another station's lock the line is left as it was and the user is
// told; with every line at its rate opening takes no lock at all.
TEST_F(UpdateAIATest, UnderAnotherStationsLockALineOffItsRateIsLeftAndItIsTold) {
  CREATE(JCBILLHD);
  CREATE(JCBILLDET);
  const char* const script = R"S(
window "Contractor Draw Request"
press ?CANCEL
)S";
  ::setenv("KORVANE_LOCK_WAIT", "0.2", 1);
  testsupport::RecordedRun atRate, offRate;
  {
    OtherStation other(folder);
    other.lock();
    atRate = run("UpdateAIA", 2, std::string(Fetch102400) + script);
    other.release();
  }
  changeLine("102400", "01", [] { JCP.PRIORRETAINAGE = money("2999.40"); });
  {
    OtherStation other(folder);
    other.lock();
    offRate = run("UpdateAIA", 2, std::string(Fetch102400) + "expect message \"their retainage was not brought up to "
                                                            "date.\"\nanswer 1" + script);
    other.release();
  }
  ::unsetenv("KORVANE_LOCK_WAIT");
  EXPECT_EQ(atRate.result.status, 0) << atRate.result.failure << "\n" << atRate.trace();
  // The write that could not begin is told, and the script ran to its end.
  EXPECT_NE(offRate.result.failure.find("their retainage was not brought up to date"), std::string::npos);
  EXPECT_EQ(offRate.result.failure.find("script line"), std::string::npos) << offRate.result.failure;
  EXPECT_EQ(Decimal(line("102400", "01").PRIORRETAINAGE), money("2999.4000"));
}

// What a view, a read-only user and Cancel must leave: the job and every
// line as they were, a line whose retainage could be brought back included.
struct UntouchedCase {
  const char* name;
  int request;
  BYTE readOnly;
  const char* script;
};

void PrintTo(const UntouchedCase& c, std::ostream* os) { *os << c.name; }

class UpdateAIAUntouched : public DrawWindowsTest, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(UpdateAIAUntouched, LeaveTheJobAndItsLinesAsTheyWere) {
  const UntouchedCase& c = GetParam();
  // A change opens by correcting such a line; a view or a read-only user do not.
  if (c.request == 6 || c.readOnly == 1) changeLine("102400", "01", [] { JCP.PRIORRETAINAGE = money("2999.40"); });
  const JCHEADERRecord jobBefore = job("102400");
  const std::vector<JCPHASERecord> before = lines("102400");
  ARREADONLY = c.readOnly;
  testsupport::RecordedRun r = run("UpdateAIA", c.request, std::string(Fetch102400) + c.script);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<JCPHASERecord> after = lines("102400");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(sameBytes(after[i], before[i])) << "line " << i + 1;
  const JCHEADERRecord jobAfter = job("102400");
  EXPECT_EQ(std::memcmp(&jobAfter, &jobBefore, sizeof jobAfter), 0);
  EXPECT_TRUE(applications().empty());
}

INSTANTIATE_TEST_SUITE_P(
    DrawForm, UpdateAIAUntouched,
    ::testing::Values(
        UntouchedCase{"view", 6, 0, R"S(
window "View Record"
expect field ?MOD:CURRENTPAYMENT "$22,950.00"
select ?CURRENTTAB 3
select ?CURRENTTAB 1
key F10
expect closed 2
)S"},
        UntouchedCase{"readOnly", 2, 1, R"S(
window "Contractor Draw Request"
select ?CURRENTTAB 2
select ?BROWSE:1 3
press ?CHANGEPHASE
expect message "User JD has read only privileges|in the Accounts Receivable module."
answer 1
key F10
expect message "User JD has read only privileges"
answer 1
press ?CANCEL
expect closed 2
)S"},
        UntouchedCase{"cancelAfterChanges", 2, 0, R"S(
window "Contractor Draw Request"
select ?CURRENTTAB 3
type ?JCH:ArchitectCity "Nashville"
select ?JCH:AIAPrintArchitect 2
select ?CURRENTTAB 1
expect field ?LOC:CERTIFICATIONTITLE "Construction Manager and Architect Certification"
press ?CANCEL
expect closed 2
)S"}),
    [](const ::testing::TestParamInfo<UntouchedCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateAIATest, TheCustomizableCoverKeepsItsSectionTextsInTheJobsNotes) {
  testsupport::RecordedRun typed = run("UpdateAIA", 2, std::string(Fetch102400) + R"S(
window "Contractor Draw Request"
expect hidden ?LOC:CONTRACTORSECTIONTITLE
select ?CURRENTTAB 3
select ?JCH:AIAPrintArchitect 5
select ?CURRENTTAB 1
expect hidden ?LOC:CERTIFICATIONTITLE
type ?LOC:CONTRACTORSECTIONTITLE "Contractor's Statement"
type ?LOC:ARCHITECTSECTIONTEXT "Reviewed on site 28 March."
key F10
expect closed 1
)S");
  ASSERT_EQ(typed.result.status, 0) << typed.result.failure;
  EXPECT_EQ(job("102400").AIAPrintArchitect, 4);
  testsupport::RecordedRun reopened = run("UpdateAIA", 6, std::string(Fetch102400) + R"S(
window "View Record"
expect field ?LOC:CONTRACTORSECTIONTITLE "Contractor's Statement"
expect field ?LOC:ARCHITECTSECTIONTEXT "Reviewed on site 28 March."
expect field ?LOC:ARCHITECTSECTIONTITLE ""
key F10
)S");
  EXPECT_EQ(reopened.result.status, 0) << reopened.result.failure;
}

TEST_F(UpdateAIATest, InsertAndDeleteRequestsAreRefused) {
  for (int request : {1, 3}) {
    testsupport::RecordedRun r = run("UpdateAIA", request, std::string(Fetch102400) + R"S(
expect message "This procedure was called to"
answer 1
expect closed 2
)S");
    EXPECT_EQ(r.result.status, 0) << request << ": " << r.result.failure;
  }
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

// A current retainage follows its work, stored material and rate when they
// change, not the opening of the form or a print: 0.50 held on 5.00 of
// stored material and a partial release of 0.75 stay as entered, both
// within a dollar of this period's work at the rate (none).
TEST_F(UpdateAIATest, ACurrentRetainageStaysAsEnteredWhenTheFormOpensAndPrints) {
  changeLine("102500", "01", [] {
    JCP.CURRENTSTOREDMATERIAL = testsupport::money("5.00");
    JCP.CURRENTRETAINAGE = testsupport::money("0.5000");
  });
  changeLine("102600", "02", [] { JCP.CURRENTRETAINAGE = testsupport::money("-0.7500"); });
  auto kept = ProcedureRegistry::instance().replace("PrintAIADraw", [] {});
  for (const char* job : {"102500", "102600"}) {
    testsupport::RecordedRun r = run("UpdateAIA", 2, "fetch JCHEADER KEYJOBID \"" + std::string(job) + R"S("
window "Contractor Draw Request"
select ?CURRENTTAB 2
press ?PRINTAPP
press ?CANCEL
)S");
    EXPECT_EQ(r.result.status, 0) << job << " " << r.result.failure << "\n" << r.trace();
  }
  ProcedureRegistry::instance().replace("PrintAIADraw", kept);
  EXPECT_EQ(Decimal(line("102500", "01").CURRENTRETAINAGE).toString(4), "0.5000");
  EXPECT_EQ(Decimal(line("102600", "02").CURRENTRETAINAGE).toString(4), "-0.7500");
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

// A line of a large contract retains more than ten million: the form shows
// the line with its retainage to date, and its line form opens on it.
TEST_F(UpdateAIATest, ALineRetainingMoreThanTenMillionOpens) {
  changeLine("102500", "02", [] {
    JCP.CONTRACTAMOUNT = JCP.ORIGINALCONTRACTAMOUNT = testsupport::money("150000000.00");
    JCP.PRIORBILLED = testsupport::money("120000000.00");
    JCP.PRIORRETAINAGE = testsupport::money("12000000.0000");
    JCP.PRIORAMOUNTDUE = testsupport::money("108000000.00");
  });
  testsupport::RecordedRun r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102500"
window "Contractor Draw Request"
select ?CURRENTTAB 2
expect row ?BROWSE:1 2 "12,000,000.00"
select ?BROWSE:1 2
press ?CHANGEPHASE
window "Changing a Billing Phase"
expect field ?RETAINAGE "12,000,000.00"
press ?CANCEL
window "Contractor Draw Request"
press ?CANCEL
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
}

}  // namespace
}  // namespace kv::testing
