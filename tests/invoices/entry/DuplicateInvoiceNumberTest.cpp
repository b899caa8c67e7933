// The duplicate invoice number question on the demo company: a number of a
// posted invoice (demo invoice 1005 of customer 1), of another unposted
// invoice, of both, and a company that does not ask.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "invoices/entry/DuplicateInvoiceNumber.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {
namespace {

// The answers are button positions, counted from 1, in the "&Yes|&No" list that questions() checks
// for.
constexpr int Yes = 1;
constexpr int No = 2;

struct Unposted {
  ULONG id;
  const char* number;
  const char* batch;
  ULONG customer;
};

class DuplicateInvoiceNumberTest : public ::testing::Test {
protected:
  // Each test gets its own copy of the demo company, so the rows it adds and the switch it changes
  // reach no other test. The data folder has to be set before the managers are opened, since they
  // open the files in it.
  void SetUp() override {
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kv-duplicate-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    kv::testsupport::CopyDemoCompany(folder);
    SetDataFolder(folder);
    SetThreadMessagePresenter(&messages);
    ClearFaults();
    for (FILEMANAGER* m : {&ACCESS::SYSTEMS, &ACCESS::ARINVB, &ACCESS::ARCUST}) ASSERT_EQ(m->Open(), Level::Benign);
  }

  // The files and idle connections are closed before the folder under them is deleted. The
  // presenter is taken back because `messages` is a member and goes with the fixture.
  void TearDown() override {
    for (FILEMANAGER* m : {&ACCESS::SYSTEMS, &ACCESS::ARINVB, &ACCESS::ARCUST}) m->Close();
    CloseIdleConnections();
    ClearFaults();
    SetThreadMessagePresenter(nullptr);
    std::filesystem::remove_all(folder);
  }

  // SET and NEXT read the first set-up row, and PUT writes that same row back, so only the switch
  // changes. A failed ASSERT leaves just this helper; the calling test runs on.
  static void warnOfDuplicates(BYTE on) {
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.WarnDuplicateInvoiceNo = on;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The buffer is cleared first so that nothing of an earlier record is saved with this one. The
  // caller chooses the ID, and the fixed date is the "03/09/26" that the question's text is
  // compared with.
  static void addUnposted(const Unposted& invoice) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = invoice.id;
    ARIB.InvoiceNo = invoice.number;
    ARIB.BatchNo = invoice.batch;
    ARIB.CustomerID = invoice.customer;
    ARIB.INVOICEDATE = DATE(3, 9, 2026);
    ADD(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The form's invoice, not saved.
  static ARINVBRecord formInvoice(ULONG id, const char* number) {
    // A record of its own rather than the ARIB buffer, so that what addUnposted last put there
    // cannot slip into the form's invoice.
    ARINVBRecord invoice{};
    invoice.InvoiceID = id;
    invoice.InvoiceNo = number;
    invoice.BatchNo = "1";
    invoice.CustomerID = 2;
    return invoice;
  }

  // Every recorded message must carry the duplicate question's caption and buttons, so a message
  // of another kind fails the test even when the count is right. The test of unreadable invoices
  // therefore looks at `messages.shown` itself.
  std::vector<std::string> questions() const {
    std::vector<std::string> texts;
    for (const MessageRequest& m : messages.shown) {
      EXPECT_EQ(m.caption, "Duplicate Invoice Warning");
      EXPECT_EQ(m.customButtons, "&Yes|&No");
      texts.push_back(m.text);
    }
    return texts;
  }

  std::string folder;
  RecordingPresenter messages;
};

// `answers` are given in the order of the questions, the posted invoice's first and the unposted
// one's second. `kept` is true when no question is asked or each one is answered Yes.
struct DuplicateCase {
  const char* name;
  BYTE warning;
  const char* number;
  std::vector<Unposted> unposted;
  std::deque<int> answers;
  bool kept;
  std::size_t questions;
};

void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }

class DuplicateNumbers : public DuplicateInvoiceNumberTest, public ::testing::WithParamInterface<DuplicateCase> {};

// Differs from the 41 of the cases' other invoices, because the ID is what tells the form's own
// saved row from a duplicate.
constexpr ULONG FormInvoiceID = 40;

TEST_P(DuplicateNumbers, AreAskedAboutAndWriteNothing) {
  const DuplicateCase& c = GetParam();
  warnOfDuplicates(c.warning);
  // The form's own invoice, saved before with the number: no duplicate of itself.
  addUnposted({FormInvoiceID, c.number, "1", 2});
  for (const Unposted& u : c.unposted) addUnposted(u);
  // Counted after the set-up rows are in, so a difference later can only come from
  // KeepInvoiceNumber.
  std::int64_t invoices = RECORDS(ARINVB);
  messages.answers = c.answers;

  EXPECT_EQ(KeepInvoiceNumber(formInvoice(FormInvoiceID, c.number)), c.kept);

  EXPECT_EQ(questions().size(), c.questions);
  EXPECT_EQ(RECORDS(ARINVB), invoices);
}

// In BothPostedDeclined the answers are No, then Yes: two questions are still expected, so a No to
// the first does not skip the second, and one No is enough to drop the number. "a-77" does not
// match "A-77", and blank numbers raise no question although two rows share one.
INSTANTIATE_TEST_SUITE_P(
    DuplicateInvoiceNumber, DuplicateNumbers,
    ::testing::Values(DuplicateCase{"PostedDeclined", 1, "1005", {}, {No}, false, 1},
                      DuplicateCase{"PostedKept", 1, "1005", {}, {Yes}, true, 1},
                      DuplicateCase{"UnpostedInAnotherBatchDeclined", 1, "A-77", {{41, "A-77", "12", 3}}, {No}, false, 1},
                      DuplicateCase{"UnpostedKept", 1, "A-77", {{41, "A-77", "12", 3}}, {Yes}, true, 1},
                      DuplicateCase{"BothKept", 1, "1005", {{41, "1005", "12", 3}}, {Yes, Yes}, true, 2},
                      DuplicateCase{"BothPostedDeclined", 1, "1005", {{41, "1005", "12", 3}}, {No, Yes}, false, 2},
                      DuplicateCase{"BothUnpostedDeclined", 1, "1005", {{41, "1005", "12", 3}}, {Yes, No}, false, 2},
                      DuplicateCase{"OtherNumbersAreNoDuplicates", 1, "A-78", {{41, "A-77", "12", 3}}, {}, true, 0},
                      DuplicateCase{"LetterCaseCounts", 1, "a-77", {{41, "A-77", "12", 3}}, {}, true, 0},
                      DuplicateCase{"WarningOff", 0, "1005", {{41, "1005", "12", 3}}, {}, true, 0},
                      DuplicateCase{"BlankNumber", 1, "", {{41, "", "12", 3}}, {}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Another form's new invoice, not saved yet, holds the number proposed to
// it in its placeholder: no question while it is being entered; once saved
// it is a duplicate like any other.
TEST_F(DuplicateInvoiceNumberTest, AnInvoiceStillBeingEnteredIsNoDuplicate) {
  warnOfDuplicates(1);
  // The placeholder gets a number and a batch but no customer, and ReserveAutoNumber leaves its ID
  // in the buffer.
  CLEAR(ARINVB);
  ARIB.InvoiceNo = "A-90";
  ARIB.BatchNo = "12";
  ASSERT_TRUE(ReserveAutoNumber(ARINVB)) << ERROR();
  const ULONG entered = ARIB.InvoiceID;
  EXPECT_TRUE(KeepInvoiceNumber(formInvoice(FormInvoiceID, "A-90")));
  EXPECT_TRUE(questions().empty());

  // Saved under the reserved ID, this time with a customer. The fields are set again so that the
  // save does not depend on what the check in between left in the buffer.
  ARIB.InvoiceID = entered;
  ARIB.InvoiceNo = "A-90";
  ARIB.BatchNo = "12";
  ARIB.CustomerID = 3;
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  messages.answers = {No};
  EXPECT_FALSE(KeepInvoiceNumber(formInvoice(FormInvoiceID, "A-90")));
  EXPECT_EQ(questions().size(), 1u);
}

TEST_F(DuplicateInvoiceNumberTest, TheQuestionsNameTheOtherInvoice) {
  warnOfDuplicates(1);
  addUnposted({41, "1005", "12", 3});
  CLEAR(ARCUST);
  ARC.CustomerID = 2;
  GET(ARCUST, ARC.KEYCUSTOMERID);  // the form's customer
  ASSERT_EQ(ERRORCODE(), 0);
  // Customer 1's name is read through the same buffer, so customer 2 is put aside here and put
  // back before the call. Otherwise the last check would not find the form's customer.
  ARCUSTRecord formCustomer = ARC;
  CLEAR(ARCUST);
  ARC.CustomerID = 1;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  std::string firstCustomer = CLIP(ARC.CustomerName.view());
  ARC = formCustomer;

  // The result is ignored and no answers are queued, as only the wording matters here.
  KeepInvoiceNumber(formInvoice(FormInvoiceID, "1005"));

  // The demo's posted invoice is dated relative to the day of the run, twelve days back, so the
  // expected text is reckoned from today.
  std::string posted = FORMAT(Value(static_cast<long>(TODAY() - 12)), "d01");
  EXPECT_EQ(questions(), (std::vector<std::string>{
                             "Invoice Number 1005 has already been issued|to Customer (1) " + firstCustomer +
                                 ".|The invoice was dated " + posted +
                                 ".||Would you like to keep this invoice number?",
                             "Invoice Number 1005 has already been issued|to Customer 3 on an unposted invoice in "
                             "batch 12.|The invoice is dated 03/09/26.|Would you like to keep this invoice number?"}));
  EXPECT_EQ(ARC.CustomerID, 2u) << "the form's customer stays in its buffer";
}

TEST_F(DuplicateInvoiceNumberTest, UnreadableInvoicesAreToldAndTheNumberIsNotKept) {
  warnOfDuplicates(1);
  // The fault is set on the alias, not on ARINVB. A failed read counts like a No: the number is
  // refused, with one error message and no question.
  FailNext(ARINVBALIAS, FileOperation::Read, ErrorCode::DriverError, "11", "database disk image is malformed");

  EXPECT_FALSE(KeepInvoiceNumber(formInvoice(FormInvoiceID, "A-77")));

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Record Retrieval Error");
}

}  // namespace
}  // namespace kv::testing
