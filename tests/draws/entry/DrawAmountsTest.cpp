// "Calculate Percent / Amount Complete" on demo job 102400's draw form: the
// work completed of its lines worked out from the job's costs by cost to
// date, marked-up cost or percent complete, for every line or the
// highlighted one; a line whose figure does not go further is left alone;
// the user's choices are kept only when they proceed.
#include <string>
#include <vector>

#include "DrawWindowsFixture.h"
#include "draws/entry/DrawAmountsCalculation.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/WriteFailures.h"
#include "receivables/DrawFigures.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

struct Cost {
  const char* code;
  const char* type;
  const char* toDate;
  const char* units;
  const char* budget;
  const char* atCompletion;
};

class DrawAmountsTest : public DrawWindowsTest {
protected:
  // Line 01 (40,000.00, 36,000.00 done) bills codes 100 labor and 110
  // material; line 03 (25,000.00, nothing done, 2,500.00 stored) code 300
  // subcontract; line 02 none.
  void SetUp() override {
    DrawWindowsTest::SetUp();
    forgetDemoBillingCodes();
    billUnder("01", {{"100", "L", "20000.00", "400.0000", "20000.00", "20000.00"},
                     {"110", "M", "18000.00", "100.0000", "20000.00", "24000.00"}});
    billUnder("03", {{"300", "S", "5000.00", "0", "10000.00", "8000.00"}});
  }

  // The demo company bills costs of its own under the job's lines; the
  // costs here stand alone.
  static void forgetDemoBillingCodes() {
    OPEN(JCBILLCODE);
    std::vector<ULONG> demoCodes;
    SET(JCBILLCODE);
    for (NEXT(JCBILLCODE); ERRORCODE() == 0; NEXT(JCBILLCODE)) {
      if (CLIP(JCB.JobID.view()) == "102400") demoCodes.push_back(JCB.RecordID);
    }
    for (ULONG id : demoCodes) {
      CLEAR(JCBILLCODE);
      JCB.RecordID = id;
      GET(JCBILLCODE, JCBILLCODERecord::KEYRECORDID);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      DELETE(JCBILLCODE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(JCBILLCODE);
  }

  static void billUnder(const std::string& phase, std::initializer_list<Cost> costs) {
    const ULONG record = line("102400", phase).RECORDID;
    OPEN(JCBILLCODE);
    OPEN(JCCOST);
    for (const Cost& c : costs) {
      std::string code = c.code;
      code.resize(10, ' ');
      code += c.type;
      CLEAR(JCBILLCODE);
      JCB.RecordID = static_cast<ULONG>(900 + record * 10 + RECORDS(JCBILLCODE));
      JCB.JobID = "102400";
      JCB.PhaseNumber = phase;
      JCB.CostCode = code;
      JCB.JCPRecord = record;
      ADD(JCBILLCODE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      CLEAR(JCCOST);
      JCC.RecordID = "102400    " + code;
      JCC.JobID = "102400";
      JCC.CostCode = c.code;
      JCC.CostType = c.type;
      JCC.CostToDate = money(c.toDate);
      JCC.UnitsToDate = money(c.units);
      JCC.Budget = money(c.budget);
      JCC.BaseBudget = money(c.budget);
      JCC.EstimatedAtCompletion = money(c.atCompletion);
      ADD(JCCOST);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(JCCOST);
    CLOSE(JCBILLCODE);
  }

  static testsupport::RecordedRun calculate(const std::string& row, const std::string& choices,
                                            const char* close = "press ?PROCEED") {
    return run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
select ?CURRENTTAB 2
select ?BROWSE:1 )S" + row + R"S(
press ?UPDATEAMOUNTS
window "Automatic Calculation of Draw Amounts"
)S" + choices + close + R"S(
window "Contractor Draw Request"
press ?CANCEL
)S");
  }

  static ARLIMITSRecord remembered() {
    OPEN(ARLIMITS);
    CLEAR(ARLIMITS);
    ARL.REPORT = "DrawRetrieveCostDefaults";
    ARL.ReportTitle = "JD";
    GET(ARLIMITS, ARLIMITSRecord::KEYREPORT);
    EXPECT_EQ(ERRORCODE(), 0) << "no remembered choices";
    const ARLIMITSRecord found = ARL;
    CLOSE(ARLIMITS);
    return found;
  }
};

TEST_F(DrawAmountsTest, CostToDateForEveryLineMovesOnlyTheLinesItTakesFurther) {
  const JCPHASERecord before02 = line("102400", "02");
  testsupport::RecordedRun r = calculate("1", "select ?PERCENTORAMOUNT 2\nselect ?MOD:CALCULATEALL 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  const JCPHASERecord l01 = line("102400", "01");
  ASSERT_EQ(l01.AIARETAINAGE, 10.0);
  EXPECT_EQ(Decimal(l01.CURRENTBILLED), money("8000.00"));  // 38,000.00 cost less 30,000.00 prior
  EXPECT_EQ(Decimal(l01.CURRENTRETAINAGE), money("800.0000"));
  const JCPHASERecord l03 = line("102400", "03");
  EXPECT_EQ(Decimal(l03.CURRENTBILLED), money("5000.00"));
  EXPECT_EQ(Decimal(l03.CURRENTRETAINAGE), DrawRetainageAtRate(money("7500.00"), l03.AIARETAINAGE));
  // No billing codes: a figure of 0, which does not go past the work done.
  EXPECT_EQ(Decimal(line("102400", "02").CURRENTBILLED), Decimal(before02.CURRENTBILLED));
  const ARLIMITSRecord kept = remembered();
  EXPECT_EQ(CLIP(kept.JobFrom.view()), "Actual");
  EXPECT_EQ(kept.NONJOB, 0);
  EXPECT_EQ(kept.TMBILLINGS, 1);
}

// A company set-up that cannot be read works out no line (whether change
// orders keep their costs apart is the company's), and the failure is told
// as a failed write.
TEST_F(DrawAmountsTest, ASetUpThatCannotBeReadCalculatesNoLine) {
  const std::vector<JCPHASERecord> before = lines("102400");
  RecordingPresenter presenter;
  SetThreadMessagePresenter(&presenter);
  const std::size_t failures = WriteFailureCount();
  DrawAmountsChoice choice;
  choice.PERCENTORAMOUNT = "Actual";
  choice.CALCULATEALL = 1;
  PhaseMarkupQueue markups;
  OPEN(SYSTEMS);
  FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  CalculateDrawAmounts(choice, "102400", 0, 1, markups);
  ClearFaults();
  CLOSE(SYSTEMS);
  SetThreadMessagePresenter(nullptr);
  ASSERT_EQ(WriteFailureCount(), failures + 1);
  EXPECT_NE(WriteFailures().back().find("No line was calculated."), std::string::npos) << WriteFailures().back();
  EXPECT_EQ(presenter.shown.size(), 1u);
  const std::vector<JCPHASERecord> after = lines("102400");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(Decimal(after[i].CURRENTBILLED), Decimal(before[i].CURRENTBILLED)) << CLIP(after[i].PHASENUMBER.view());
  }
}

TEST_F(DrawAmountsTest, MarkedUpCostOfTheHighlightedLineByItsMarkups) {
  changeLine("102400", "01", [] {
    JCP.LaborFlag = 1;  // cost x (1 + rate / 100)
    JCP.LaborMarkup = money("10.0000");
    JCP.MaterialFlag = 2;  // units x rate
    JCP.MaterialMarkup = money("150.0000");
  });
  const Decimal before03 = line("102400", "03").CURRENTBILLED;
  testsupport::RecordedRun r = calculate("1", "select ?PERCENTORAMOUNT 3\nselect ?MOD:CALCULATEALL 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  // 22,000.00 + 15,000.00 completed, 30,000.00 of it before.
  EXPECT_EQ(Decimal(line("102400", "01").CURRENTBILLED), money("7000.00"));
  EXPECT_EQ(Decimal(line("102400", "03").CURRENTBILLED), before03);
}

TEST_F(DrawAmountsTest, PercentCompleteFromTheEstimatesWithTheOverride) {
  OPEN(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0);
  SYS.EstimatedCompletionMethod = 2;  // cost over the estimate at completion
  PUT(SYSTEMS);
  CLOSE(SYSTEMS);
  testsupport::RecordedRun r =
      calculate("1", "select ?PERCENTORAMOUNT 1\ncheck ?MOD:OVERWRITECOST\nselect ?MOD:CALCULATEALL 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  // 01: (20,000 x 100% + 20,000 x 75%) / 40,000 = 87.5% of 40,000.00, lower
  // than done but overridden; 03: 62.5% of 25,000.00.
  EXPECT_EQ(Decimal(line("102400", "01").CURRENTBILLED), money("5000.00"));
  EXPECT_EQ(Decimal(line("102400", "03").CURRENTBILLED), money("15625.00"));
  // No billing codes, overridden: the work comes back to 0 to date.
  const JCPHASERecord l02 = line("102400", "02");
  EXPECT_EQ(Decimal(l02.CURRENTBILLED), -Decimal(l02.PRIORBILLED));
  EXPECT_EQ(remembered().NONJOB, 1);
}

TEST_F(DrawAmountsTest, CancelChangesNoLineButTheFirstUseKeepsTheDefaults) {
  const std::vector<JCPHASERecord> before = lines("102400");
  testsupport::RecordedRun r = calculate("1", "select ?PERCENTORAMOUNT 2\nselect ?MOD:CALCULATEALL 2\n", "press ?CANCEL");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  const std::vector<JCPHASERecord> after = lines("102400");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(Decimal(after[i].CURRENTBILLED), Decimal(before[i].CURRENTBILLED)) << CLIP(after[i].PHASENUMBER.view());
  }
  const ARLIMITSRecord kept = remembered();
  EXPECT_EQ(CLIP(kept.JobFrom.view()), "Percent");
  EXPECT_EQ(kept.NONJOB, 0);
  EXPECT_EQ(kept.TMBILLINGS, 0);
}

}  // namespace
}  // namespace kv::testing
