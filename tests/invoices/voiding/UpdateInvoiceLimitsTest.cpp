// The limits form of the voiding window by script: its prompts for each
// list, the ranges its check boxes switch, and the history key that puts
// back a field of the limits saved last.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "VoidingFixture.h"
#include "invoices/voiding/VoidingOptions.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowView.h"
#include "tests/support/RecordedRun.h"

namespace kv {
namespace {

// The list whose limits the runs below edit, and how many times the form
// opens on them; set by each test before its run.
std::string limitKindForTest;
int openingsForTest = 1;

// As the voiding window opens the form: the list's limits record in the
// buffer and the list named in VoidLimitKind, once per opening.
void EditVoidLimitsForTest() {
  for (int i = 0; i < openingsForTest; ++i) {
    OPEN(ARLIMITS);
    CLEAR(ARLIMITS);
    ARL.REPORT = limitKindForTest == "Receipts" ? "VoidReceiptLimits" : "VoidInvoiceLimits";
    GET(ARLIMITS, ARL.KEYREPORT);
    VoidLimitKind = limitKindForTest;
    GLOBALREQUEST = 2;
    CallProcedure("UpdateInvoiceLimits");
    CLOSE(ARLIMITS);
  }
}
const ProcedureRegistration editLimits{"EditVoidLimitsForTest", ProcedureKind::Internal, &EditVoidLimitsForTest};

class UpdateInvoiceLimitsTest : public VoidingTest {
protected:
  void SetUp() override {
    VoidingTest::SetUp();
    OPEN(ARLIMITS);
    addLimits("VoidInvoiceLimits");
    addLimits("VoidReceiptLimits");
    CLOSE(ARLIMITS);
    for (File* file : files()) CLOSE(*file);
    CloseIdleConnections();
  }
  void TearDown() override {
    openingsForTest = 1;
    VoidingTest::TearDown();
  }

  // Reference numbers 100 to 200 and jobs J1 to J9 in force; dates not.
  static void addLimits(const char* name) {
    CLEAR(ARLIMITS);
    ASSERT_TRUE(ReserveAutoNumber(ARLIMITS)) << ERROR();
    ARL.REPORT = name;
    ARL.SELECTEDREF = 1;
    ARL.REFFROM = testsupport::money("100.00");
    ARL.REFTO = testsupport::money("200.00");
    ARL.SELECTEDJOBS = 1;
    ARL.JobFrom = "J1";
    ARL.JobTo = "J9";
    ADD(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static ARLIMITSRecord savedLimits(const char* name) {
    OPEN(ARLIMITS);
    CLEAR(ARLIMITS);
    ARL.REPORT = name;
    GET(ARLIMITS, ARL.KEYREPORT);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    ARLIMITSRecord saved = ARL;
    CLOSE(ARLIMITS);
    return saved;
  }
};

const ControlView& control(const WindowView& view, const char* use) {
  const ControlView* found = view.find(use);
  if (!found) throw std::runtime_error(std::string("no control ") + use);
  return *found;
}

TEST_F(UpdateInvoiceLimitsTest, EachListHasItsPromptsAndOnlyTheRangesInForceAreOpen) {
  struct Case {
    const char* kind;
    const char* numbers;
    const char* numbersGroup;
    const char* datesGroup;
  };
  for (const Case& c : {Case{"Invoices", "Selected Invoice Numbers", "Invoice Numbers", "Invoice Dates"},
                        Case{"Receipts", "Selected Deposit References", "Deposit Reference Numbers", "Receipt Dates"}}) {
    SCOPED_TRACE(c.kind);
    limitKindForTest = c.kind;
    testsupport::WatchedRun r = testsupport::RunWatched("EditVoidLimitsForTest", 0,
                                                        "window \"Setting Limits for Voids\"\n"
                                                        "close\n"
                                                        "expect closed 2\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    ASSERT_FALSE(r.seen.empty());
    const WindowView& first = r.seen.front();
    EXPECT_EQ(control(first, "?ARL:SELECTEDINVOICES").text, c.numbers);
    EXPECT_EQ(control(first, "?INVOICEGROUP").text, c.numbersGroup);
    EXPECT_EQ(control(first, "?DATEGROUP").text, c.datesGroup);
    EXPECT_FALSE(control(first, "?ARL:REFFROM").disabled);
    EXPECT_FALSE(control(first, "?LOOKUPJOBTO").disabled);
    EXPECT_TRUE(control(first, "?ARL:DATEFROM").disabled);
    EXPECT_TRUE(control(first, "?CALENDARTO").disabled);
  }
}

TEST_F(UpdateInvoiceLimitsTest, AClearedRangeIsClosedButKeepsItsValuesWhenSaved) {
  limitKindForTest = "Receipts";
  testsupport::WatchedRun r = testsupport::RunWatched("EditVoidLimitsForTest", 0,
                                                      "window \"Setting Limits for Voids\"\n"
                                                      "uncheck ?ARL:SELECTEDJOBS\n"
                                                      "type ?ARL:REFTO \"300\"\n"
                                                      "press ?OK\n"
                                                      "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_FALSE(r.seen.empty());
  EXPECT_TRUE(control(r.seen.back(), "?ARL:JobFrom").disabled);
  ARLIMITSRecord saved = savedLimits("VoidReceiptLimits");
  EXPECT_EQ(saved.SELECTEDJOBS, 0);
  EXPECT_EQ(saved.JobFrom.str(), "J1");
  EXPECT_EQ(saved.JobTo.str(), "J9");
  EXPECT_EQ(Decimal(saved.REFTO), testsupport::money("300.00"));
  EXPECT_EQ(savedLimits("VoidInvoiceLimits").SELECTEDJOBS, 1);
}

// Ctrl+H gives the focused field what it held in the limits saved last on
// this thread, even in a later opening of the form; other fields stay.
TEST_F(UpdateInvoiceLimitsTest, TheHistoryKeyPutsBackAFieldOfTheLimitsSavedLast) {
  limitKindForTest = "Invoices";
  openingsForTest = 2;
  Run r = run("EditVoidLimitsForTest", 0,
              "window \"Setting Limits for Voids\"\n"
              "type ?ARL:REFTO \"300\"\n"
              "check ?ARL:SELECTEDINVOICES\n"
              "type ?ARL:NameFrom \"INV-1\"\n"
              "press ?OK\n"
              "window \"Setting Limits for Voids\"\n"
              "type ?ARL:REFTO \"400\"\n"
              "type ?ARL:NameFrom \"INV-2\"\n"
              "focus ?ARL:REFTO\n"
              "key Ctrl+H\n"
              "expect field ?ARL:REFTO \"300\"\n"
              "expect field ?ARL:NameFrom \"INV-2\"\n"
              "press ?OK\n"
              "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ARLIMITSRecord saved = savedLimits("VoidInvoiceLimits");
  EXPECT_EQ(Decimal(saved.REFTO), testsupport::money("300.00"));
  EXPECT_EQ(saved.NameFrom.str(), "INV-2");
}

}  // namespace
}  // namespace kv
