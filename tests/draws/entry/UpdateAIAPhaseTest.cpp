// The draw line form on a line of demo job 102500 set up as the cases need:
// each entry keeps the line's other figures in step, OK saves the line with
// its amount due, Cancel and an insert request change nothing.
#include <cstring>

#include "DrawWindowsFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Each case starts from one line with known figures, plays typed entries through the line form as
// a script, then reads the line back from the file. The script's expectations check how the form
// recalculates while open, and the final reads check what was saved. SetUp must run before a case
// adds its own figures, because those build on the contract, prior work and rate set here.
class UpdateAIAPhaseTest : public DrawWindowsTest {
protected:
  // Line 01: contract 10,000.00, 2,000.00 billed before with 200.0000
  // retainage, at 10 %.
  void SetUp() override {
    DrawWindowsTest::SetUp();
    changeLine("102500", "01", [] {
      JCP.CONTRACTAMOUNT = money("10000.00");
      JCP.PRIORBILLED = money("2000.00");
      JCP.PRIORRETAINAGE = money("200.0000");
      JCP.PRIORAMOUNTDUE = money("1800.00");
      JCP.AIARETAINAGE = 10;
    });
  }
  // Looks the line up by job and phase for its record number, then opens the form on it with
  // request 2. The steps run after the window title has matched, so they can start directly with
  // entries.
  static testsupport::RecordedRun change(const std::string& steps) {
    const std::string id = std::to_string(line("102500", "01").RECORDID);
    return run("UpdateAIAPhase", 2,
               "fetch JCPHASE KEYRECORDID \"" + id +
                   "\"\nwindow \"Changing a Billing Phase  (01 - Site utilities)\"\n" + steps);
  }
};

TEST_F(UpdateAIAPhaseTest, APercentCompleteGivesTheWorkAndItsRetainage) {
  testsupport::RecordedRun r = change(R"S(
type ?COMPLETEDPERCENT "40"
expect field ?BILLEDTODATE "4,000.00"
expect field ?JCP:CURRENTBILLED "2,000.00"
expect field ?RETAINAGE "400.00"
expect field ?JCP:CURRENTRETAINAGE "200.00"
type ?JCP:CURRENTSTOREDMATERIAL "500"
expect field ?RETAINAGE "450.00"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  JCPHASERecord saved = line("102500", "01");
  EXPECT_EQ(Decimal(saved.CURRENTBILLED), money("2000.00"));
  // Retainage to date is 10 % of 4,500.00, or 450.00; taking off the 200.00 held before leaves
  // 250.00 for this period.
  EXPECT_EQ(Decimal(saved.CURRENTRETAINAGE), money("250.0000"));
  // 2,000 + 2,000 + 500 stored - 450 retainage - 1,800 certified before.
  EXPECT_EQ(Decimal(saved.CURRENTAMOUNTDUE), money("2250.00"));
}

// The typed 250.00 makes 450.00 held on 4,000.00 of work, a rate of 11.25 %. Raising the work to
// 5,000.00 to date then holds 562.50, of which 362.50 is this period's.
TEST_F(UpdateAIAPhaseTest, ATypedRetainageSetsTheRateTheWorkThenKeeps) {
  testsupport::RecordedRun r = change(R"S(
type ?JCP:CURRENTBILLED "2000"
type ?JCP:CURRENTRETAINAGE "250"
expect field ?RETAINAGE "450.00"
expect field ?RETAINAGEPERCENT "11.25"
type ?JCP:CURRENTBILLED "3000"
expect field ?RETAINAGE "562.50"
expect field ?JCP:CURRENTRETAINAGE "362.50"
press ?OK
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(Decimal(line("102500", "01").CURRENTRETAINAGE), money("362.5000"));
}

TEST_F(UpdateAIAPhaseTest, AQuantityAtAUnitPriceGivesTheWork) {
  changeLine("102500", "01", [] {
    JCP.ESTIMATEDQUANTITY = money("100.00");
    JCP.UNITPRICE = money("25.0000");
  });
  // Ten units at 25.00 give 250.00 of work; with the prior 2,000.00 that is 2,250.00 to date, and
  // 10 % of it is 225.00.
  testsupport::RecordedRun r = change(R"S(
type ?JCP:CURRENTQUANTITY "10"
expect field ?JCP:CURRENTBILLED "250.00"
expect field ?BILLEDTODATE "2,250.00"
expect field ?RETAINAGE "225.00"
press ?OK
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(Decimal(line("102500", "01").CURRENTQUANTITY), money("10.00"));
}

TEST_F(UpdateAIAPhaseTest, RaisingThePriorWorkTakesItOffThisPeriod) {
  // Work to date starts at 3,000.00. Adding 100.00 to the prior part must leave that sum alone, so
  // this period drops to 900.00.
  changeLine("102500", "01", [] { JCP.CURRENTBILLED = money("1000.00"); });
  testsupport::RecordedRun r = change(R"S(
check ?EDITPREVIOUS
type ?JCP:PRIORBILLED "2100"
press ?OK
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  JCPHASERecord saved = line("102500", "01");
  EXPECT_EQ(Decimal(saved.PRIORBILLED), money("2100.00"));
  EXPECT_EQ(Decimal(saved.CURRENTBILLED), money("900.00"));
}

TEST_F(UpdateAIAPhaseTest, CancelAndAnInsertRequestChangeNothing) {
  const JCPHASERecord before = line("102500", "01");
  testsupport::RecordedRun cancelled = change(R"S(
type ?COMPLETEDPERCENT "60"
press ?CANCEL
expect closed 2
)S");
  EXPECT_EQ(cancelled.result.status, 0) << cancelled.result.failure;
  // Called directly because the helper always asks for a change and expects its window; here a
  // message comes instead.
  testsupport::RecordedRun inserted = run("UpdateAIAPhase", 1, R"S(
expect message "inserts are not allowed"
answer 1
expect closed 2
)S");
  EXPECT_EQ(inserted.result.status, 0) << inserted.result.failure;
  const JCPHASERecord after = line("102500", "01");
  // Comparing whole records also catches a change in a field no case names.
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

}  // namespace
}  // namespace kv::testing
