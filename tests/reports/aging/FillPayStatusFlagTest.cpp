// The invoice pay-status fill run by script on a small invoice file: the
// question, the flags it writes, quitting part way, and failures that undo
// the whole run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/FILLPAYSTATUSFLAG.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"
#include "tests/support/OtherStation.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

using testsupport::money;

// One invoice as it stands before a run. The amounts are text that SetUp turns into decimals, and
// an empty flag means the invoice was never flagged.
struct Stored {
  ULONG id;
  const char* amount;
  const char* retention;
  const char* received;
  const char* flag;
};

// Retention still held, settled, over-paid (all three never flagged), and
// settled but flagged open and paid-but-now-owing by an earlier run.
const std::vector<Stored> invoices{
    {1, "110.00", "10.00", "100.00", ""},
    {2, "500.00", "0", "500.00", ""},
    {3, "500.00", "0", "520.00", ""},
    {4, "300.00", "0", "300.00", "O"},
    {5, "210.00", "10.00", "200.00", "P"},
};

class FillPayStatusFlagTest : public DataTest {
protected:
  // The turn limit is set outside the fixture object, so it is put back to 0 here and in TearDown;
  // otherwise a limit of 1 from one test would carry into the next.
  void SetUp() override {
    DataTest::SetUp();
    SetPayStatusFillTurnLimit(0);
    openNew(ARINV);
    for (const Stored& s : invoices) {
      // Clears the record buffer so that no field of the previous invoice carries over into this
      // one.
      CLEAR(ARINV);
      ARI.InvoiceID = s.id;
      ARI.Amount = money(s.amount);
      ARI.Retention = money(s.retention);
      ARI.AmountReconciled = money(s.received);
      ARI.PayStatusFlag = s.flag;
      ADD(ARINV);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARINV);
  }
  void TearDown() override {
    SetPayStatusFillTurnLimit(0);
    DataTest::TearDown();
  }

  // The flags in invoice order, "-" for a blank one.
  std::string flags() {
    OPEN(ARINV);
    std::string all;
    SET(ARINVRecord::KEYINVOICEID);
    for (NEXT(ARINV); ERRORCODE() == 0; NEXT(ARINV)) {
      std::string flag = CLIP(ARI.PayStatusFlag);
      all += flag.empty() ? "-" : flag;
    }
    CLOSE(ARINV);
    return all;
  }

  static std::vector<std::string> messageTexts(const testsupport::RecordedRun& run) {
    std::vector<std::string> texts;
    for (const auto& r : run.of("message")) texts.push_back(r);
    return texts;
  }
};

TEST_F(FillPayStatusFlagTest, ProceedFlagsEveryInvoiceByWhatIsOpen) {
  auto run = testsupport::RunRecorded("FILLPAYSTATUSFLAG", 0, R"(
expect message "has determined that your Accounts Receivable Invoice file needs to be sorted."
answer "&Proceed"
)");
  EXPECT_EQ(run.result.status, 0) << run.result.failure;
  // P needs amount and received to be equal, as for invoices 2 and 4. Invoice 1 has 110 - 100 = 10
  // left, which is its retention, and stays O; invoice 3 is over-paid by 20 and is O too. The old
  // flags of 4 and 5 are both turned round.
  EXPECT_EQ(flags(), "OPOPO");
  ASSERT_EQ(run.of("window").size(), 1u);
  EXPECT_NE(run.of("window")[0].find("Sorting Files"), std::string::npos);
}

// With no format in the buffer the sentence keeps its two blanks.
TEST_F(FillPayStatusFlagTest, TheQuestionNamesTheProductAndCancelChangesNothing) {
  auto run = testsupport::RunRecorded("FILLPAYSTATUSFLAG", 0, R"(
expect message "Korvane has determined that your Accounts Receivable Invoice file needs to be sorted.  Choose 'Proceed' if you want your file to sort at this time.  The  cannot print until this process is complete."
answer "Cancel"
)");
  EXPECT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(flags(), "---OP") << "Cancel changes nothing";
  EXPECT_TRUE(run.of("window").empty());
}

// Invoices 2 and 4 are settled, so O is wrong for them, yet no question comes: blank flags bring
// it up, not wrong ones.
TEST_F(FillPayStatusFlagTest, NoQuestionWhenEveryInvoiceHasItsFlag) {
  OPEN(ARINV);
  SET(ARINV);
  for (NEXT(ARINV); ERRORCODE() == 0; NEXT(ARINV)) {
    ARI.PayStatusFlag = "O";
    PUT(ARINV);
  }
  CLOSE(ARINV);
  auto run = testsupport::RunRecorded("FILLPAYSTATUSFLAG", 0, "");
  EXPECT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_TRUE(run.of("message").empty());
  EXPECT_EQ(flags(), "OOOOO") << "nothing is written";
}

// One invoice a timer event: the quit comes after the second, so the first
// two invoices in record order keep their new flags and the rest stay.
TEST_F(FillPayStatusFlagTest, QuittingWithYesKeepsTheFlagsWrittenAndTheNextCallAsksAgain) {
  // A limit of 1 makes the progress predictable: two of five invoices done reads 40%.
  SetPayStatusFillTurnLimit(1);
  auto run = testsupport::RunRecorded("FILLPAYSTATUSFLAG", 0, R"(
answer "&Proceed"
window "Sorting Files"
expect field ?LOC:PctText "40% Completed"
press ?Progress:Cancel
expect message "Sorting process not complete.  Quit Anyway?"
answer 2
)");
  EXPECT_EQ(run.result.status, 0) << run.result.failure;
  // Invoices 1 and 2 have new flags, 3 is still blank, and 4 and 5 keep the ones they were stored
  // with.
  EXPECT_EQ(flags(), "OP-OP");
  // Invoice 3 is still blank, so the question comes again, and this run also corrects 4 and 5.
  auto again = testsupport::RunRecorded("FILLPAYSTATUSFLAG", 0, R"(
expect message "has determined"
answer "&Proceed"
)");
  EXPECT_EQ(again.result.status, 0) << again.result.failure;
  EXPECT_EQ(flags(), "OPOPO");
}

// The quit is tried after one invoice of five, at 20%. Answer 4 is No, where 2 in the test above
// is Yes, and the run must then flag the remaining four.
TEST_F(FillPayStatusFlagTest, QuittingAnsweredNoGoesOnToTheEnd) {
  SetPayStatusFillTurnLimit(1);
  auto run = testsupport::RunRecorded("FILLPAYSTATUSFLAG", 0, R"(
answer "&Proceed"
window "Sorting Files"
expect field ?LOC:PctText "20% Completed"
press ?Progress:Cancel
expect message "Quit Anyway?"
answer 4
)");
  EXPECT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(flags(), "OPOPO");
}

// A failure part way undoes every flag of the run, and says why.
struct FailureCase {
  const char* name;
  bool commit;  // else the first write
};
// GoogleTest finds this by argument type, so it must stay in the namespace of FailureCase;
// failures then show the case name instead of raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FillPayStatusFlagFailures : public FillPayStatusFlagTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FillPayStatusFlagFailures, UndoEveryFlagAndTellTheReason) {
  // The fault is set up before the run starts. The write case fails on the invoice file itself,
  // the commit case only when the flags are to be made final; both must leave the flags as stored.
  if (GetParam().commit)
    FailNextCommit(ErrorCode::DriverError);
  else
    FailNext(ARINV, FileOperation::Write, ErrorCode::RecordHeld);
  auto run = testsupport::RunRecorded("FILLPAYSTATUSFLAG", 0, R"(
answer "&Proceed"
expect message "Sorting Process could not be completed (Reason:  "
answer 1
)");
  EXPECT_EQ(flags(), "---OP");
  bool told = false;
  // The script checks how the message begins and this loop how it ends, so the wording of the
  // reason between them is left open.
  for (const std::string& m : run.of("message"))
    told = told || m.find(")  Please try again.") != std::string::npos;
  EXPECT_TRUE(told);
}

// The case name becomes the end of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fill, FillPayStatusFlagFailures,
                         ::testing::Values(FailureCase{"write", false}, FailureCase{"commit", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FillPayStatusFlagTest, ATransactionThatCannotBeginChangesNothing) {
  OtherStation other(folder);
  // The lock is held for the whole run and released before flags() opens the file again.
  other.lock();
  auto run = testsupport::RunRecorded("FILLPAYSTATUSFLAG", 0, R"(
answer "&Proceed"
expect message "Sorting Process could not be completed (Reason:  "
answer 1
)");
  other.release();
  EXPECT_EQ(flags(), "---OP");
}

}  // namespace
}  // namespace kv::testing
