// The void runs of the voiding window: the checks before anything is
// written, the company's posting task taken and given back, the options,
// the closed-period mark and what is handed to the posting engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VoidingFixture.h"
#include "invoices/voiding/VoidRun.h"
#include "invoices/voiding/VoidingOptions.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"

namespace kv {
namespace {

// Keeps each message in order instead of waiting for a user, and gives the message's default
// answer, so a run that asks or refuses goes on by itself and the test can read afterwards what
// was shown.
struct MessageRecorder : MessagePresenter {
  std::vector<MessageRequest> shown;
  int present(const MessageRequest& request) override {
    shown.push_back(request);
    return DefaultAnswer(request);
  }
};

class VoidRunTest : public VoidingTest {
protected:
  void SetUp() override {
    VoidingTest::SetUp();
    COMPANYID = "RBS";
    CONTROLPATH = folder;
    ARREADONLY = 0;
    setUser("JD", "Jamie", "Doe", 1, 1);
    setTask("JD", "RBS", "");
    SetThreadMessagePresenter(&messages);
    // The options are globals and would carry over from an earlier test, so they start as no copy
    // and no batch.
    PLACECOPYINBATCH = 0;
    ARBATCHID = 0;
  }
  void TearDown() override {
    // The presenter is held by pointer and points into this test object, so it must be taken away
    // before the object goes.
    SetThreadMessagePresenter(nullptr);
    COMPANYID = "";
    CONTROLPATH = "";
    BADTYPE = "";
    VoidingTest::TearDown();
  }

  // Writes the task whether or not the user has a row for the company: the GET decides between PUT
  // and ADD. The result is kept in found at once, because later file calls set ERRORCODE() anew,
  // and the key fields are filled again so that ADD has them whatever the failed GET left in the
  // record.
  static void setTask(const char* user, const char* company, const char* task) {
    OPEN(NETUSER);
    CLEAR(NETUSER);
    NET.USERID = user;
    NET.COMPANYID = company;
    GET(NETUSER, NET.KEYUSERCOMPANY);
    bool found = ERRORCODE() == 0;
    NET.USERID = user;
    NET.COMPANYID = company;
    NET.TASK = task;
    if (found) PUT(NETUSER);
    else ADD(NETUSER);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(NETUSER);
  }

  static std::string task(const char* user, const char* company = "RBS") {
    OPEN(NETUSER);
    CLEAR(NETUSER);
    NET.USERID = user;
    NET.COMPANYID = company;
    GET(NETUSER, NET.KEYUSERCOMPANY);
    std::string found = ERRORCODE() == 0 ? NET.TASK.str() : "<none>";
    CLOSE(NETUSER);
    return found;
  }

  // The options window's answers, and what it saw of the task.
  struct Options {
    // The defaults are a user who proceeds with the reason "dup" and asks for no copy; a test
    // names only what differs.
    bool proceed = true;
    std::string reason = "dup";
    USHORT batch = 0;
    BYTE copy = 0;
  };
  // Builds the steps RunVoid calls. The options are captured by value, since the caller passes a
  // temporary that is gone before the run asks for them; the counters are reached through this, so
  // the test object must outlive the run.
  VoidRunWindows windows(const Options& options) {
    VoidRunWindows w;
    w.askOptions = [this, options] {
      ++optionsOpened;
      // Read from the file while the options are open, the one moment a test can see the task as
      // taken; after the run it is empty again.
      taskDuringOptions = task("JD");
      VoidProceed = options.proceed ? 1 : 0;
      GLTRANSDESC = options.reason;
      ARBATCHID = options.batch;
      PLACECOPYINBATCH = options.copy;
    };
    w.openBatchList = [this] { ++batchListsOpened; };
    // The step gets no argument: the invoice is the one in the ARI record when the run calls it.
    w.voidTaxDocument = [this] { taxVoids.push_back(ARI.InvoiceID); };
    return w;
  }

  // Answers "" when nothing was shown, as back() on an empty vector is undefined.
  std::string lastMessage() const { return messages.shown.empty() ? "" : messages.shown.back().text; }
  std::string lastCaption() const { return messages.shown.empty() ? "" : messages.shown.back().caption; }

  MessageRecorder messages;
  int optionsOpened = 0;
  int batchListsOpened = 0;
  std::string taskDuringOptions;
  std::vector<ULONG> taxVoids;
};

TEST_F(VoidRunTest, TheTaggedInvoiceIsHandedToTheEngineWithTheOptionsAndTheTaskGivenBack) {
  addPostedInvoice(97711, "100.00", "0.00");
  addPostedInvoice(97712, "100.00", "0.00");
  // Two invoices are listed and one is tagged, so the checks below can tell the two apart: 97711
  // is voided and 97712 is not.
  ASSERT_TRUE(RunVoid(VoidKind::Invoices, 2, {97711}, windows({.reason = "dup", .batch = InvoiceBatch, .copy = 1})));
  EXPECT_EQ(taskDuringOptions, "voiding A/R Invoices");
  EXPECT_EQ(task("JD"), "");
  EXPECT_EQ(POSTTYPE, 99);
  ASSERT_EQ(TAGQUE.Records(), 1);
  TAGQUE.Get(1);
  EXPECT_EQ(TAGQUE.ID, 97711);
  // The batch for the copies travels to the engine in DECIMALVARIABLE; without a copy it is zero,
  // as the closed-period test shows.
  EXPECT_EQ(Decimal(DECIMALVARIABLE), Decimal(InvoiceBatch));
  EXPECT_EQ(GLTRANSDESC.str(), "dup");
  EXPECT_EQ(BADTYPE.str(), "");
  EXPECT_EQ(CONFIRMATIONNO.str(), "LBC");
  EXPECT_NE(invoice(97711).Voided, 0u);
  EXPECT_EQ(invoice(97712).Voided, 0u);
  EXPECT_EQ(batchInvoices(InvoiceBatch).size(), 1u);
  EXPECT_EQ(batchListsOpened, 1);
  std::ifstream ini(std::filesystem::path(folder) / "NetNotify.ini");
  std::stringstream text;
  text << ini.rdbuf();
  EXPECT_NE(text.str().find("[RBS]"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Posting Alert=0"), std::string::npos) << text.str();
}

TEST_F(VoidRunTest, AnInvoiceOfAClosedPeriodMarksThePostingAndIsStillVoidedIntoTheOpenOne) {
  addPostedInvoice(97713, "100.00", "0.00", 2601);
  ASSERT_TRUE(RunVoid(VoidKind::Invoices, 1, {97713}, windows({})));
  // The mark does not stop the run: the invoice is of period 2601, and its reversal is posted into
  // 2603.
  EXPECT_EQ(BADTYPE.str(), "!");
  EXPECT_EQ(invoice(invoice(97713).Voided).FPPosted, 2603);
  EXPECT_EQ(Decimal(DECIMALVARIABLE), Decimal());
  EXPECT_EQ(batchListsOpened, 0);
}

// A period is open when its status says so ("O") or says nothing; any
// other status marks the posting, and a period the ledger does not keep
// marks nothing.
TEST_F(VoidRunTest, TheClosedPeriodMarkTakesEveryPeriodNotMarkedOpen) {
  struct Case {
    USHORT period;
    const char* status;
    const char* mark;
  };
  const Case cases[] = {{2701, "O", ""}, {2702, "", ""}, {2703, "L", "!"}, {2704, "C", "!"}, {2705, "X", "!"}};
  OPEN(GLFISCAL);
  for (const Case& c : cases) {
    CLEAR(GLFISCAL);
    GLF.FiscalPeriod = c.period;
    GLF.Status = c.status;
    ADD(GLFISCAL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(GLFISCAL);
  // Raised before each use, so the five cases void-check invoices 97731 to 97735, each in its own
  // period; 97733, for instance, is in 2703 with status "L" and gives "!".
  ULONG id = 97730;
  for (const Case& c : cases) {
    addPostedInvoice(++id, "1.00", "0.00", c.period);
    EXPECT_EQ(ClosedPeriodMark(VoidKind::Invoices, {id}), c.mark) << "status \"" << c.status << "\"";
  }
  addPostedInvoice(97714, "1.00", "0.00", 2602);
  addPostedInvoice(97715, "1.00", "0.00", 2603);
  addPostedInvoice(97716, "1.00", "0.00", 4711);
  // The invoice in the open period comes first, so one closed period anywhere among the tagged
  // documents is enough for the mark.
  EXPECT_EQ(ClosedPeriodMark(VoidKind::Invoices, {97715, 97714}), "!");
  EXPECT_EQ(ClosedPeriodMark(VoidKind::Invoices, {97715, 97716}), "");
  testsupport::addReceipt({.number = 975101, .customer = Acme, .amount = "5.00", .period = 2601});
  EXPECT_EQ(ClosedPeriodMark(VoidKind::Receipts, {975101}), "!");
}

TEST_F(VoidRunTest, AnotherUserOfTheCompanyPostingRefusesTheRunBeforeAnythingIsWritten) {
  addPostedInvoice(97717, "100.00", "0.00");
  setUser("KL", "Kim", "Lee", 1, 1);
  setTask("KL", "RBS", "posting A/R Invoices");
  EXPECT_FALSE(RunVoid(VoidKind::Invoices, 1, {97717}, windows({})));
  // The other user is named by first name and initial, followed by the task text as stored; the
  // bar is a line break in the message.
  EXPECT_EQ(lastMessage(), "Right now Kim L. is posting A/R Invoices.|You may post when they are finished.");
  EXPECT_EQ(lastCaption(), "Please Wait ...");
  EXPECT_EQ(optionsOpened, 0);
  EXPECT_EQ(task("JD"), "");
  EXPECT_EQ(invoice(97717).Voided, 0u);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "NetNotify.ini"));
}

TEST_F(VoidRunTest, ATaskOfAnotherCompanyOrOfThisUserDoesNotRefuse) {
  addPostedInvoice(97718, "100.00", "0.00");
  setUser("KL", "Kim", "Lee", 1, 1);
  setTask("KL", "OTHER", "posting A/R Invoices");
  // This user's own leftover task must not lock them out, and the same run shows that another
  // company's task does not count.
  setTask("JD", "RBS", "posting A/R Receipts");
  EXPECT_TRUE(RunVoid(VoidKind::Invoices, 1, {97718}, windows({})));
  EXPECT_EQ(task("KL", "OTHER"), "posting A/R Invoices");
}

TEST_F(VoidRunTest, CancellingTheOptionsGivesTheTaskBackAndPostsNothing) {
  addPostedInvoice(97719, "100.00", "0.00");
  EXPECT_FALSE(RunVoid(VoidKind::Invoices, 1, {97719}, windows({.proceed = false})));
  EXPECT_EQ(optionsOpened, 1);
  EXPECT_EQ(task("JD"), "");
  EXPECT_EQ(invoice(97719).Voided, 0u);
}

TEST_F(VoidRunTest, AReceiptRunBacksUpBeforeTheOptionsWhenTheUserWantsIt) {
  // The right to post invoices is off here, and the last argument asks for the backup; a receipt
  // run needs only the right to post receipts.
  setUser("JD", "Jamie", "Doe", 0, 1, 1);
  testsupport::addReceipt({.number = 975102, .customer = Acme, .amount = "75.00", .period = 2603});
  EXPECT_FALSE(RunVoid(VoidKind::Receipts, 1, {975102}, windows({.proceed = false})));
  // The options were cancelled, yet the backup is there, so it does not depend on going ahead. The
  // second run then voids the same receipt, which the cancelled one left untouched.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "PrePost.db"));
  EXPECT_EQ(task("JD"), "");
  EXPECT_EQ(receipt(975102).VoidID, 0u);

  ASSERT_TRUE(RunVoid(VoidKind::Receipts, 1, {975102}, windows({.batch = ReceiptBatch, .copy = 1})));
  EXPECT_EQ(POSTTYPE, 99);
  EXPECT_NE(receipt(975102).VoidID, 0u);
  EXPECT_EQ(batchReceipts(ReceiptBatch).size(), 1u);
  EXPECT_EQ(batchListsOpened, 1);
  EXPECT_TRUE(taxVoids.empty());
}

// The refusals before the task is taken: the message, and nothing else.
struct Refusal {
  const char* name;
  VoidKind kind;
  BYTE readOnly;
  BYTE mayPostInvoices;
  BYTE mayPostReceipts;
  // How many documents the window lists, apart from how many are tagged: 0 listed and 3 listed
  // with none tagged give different messages.
  std::size_t listed;
  std::vector<ULONG> tagged;
  const char* text;
  const char* caption;
};

class VoidRunRefusalTest : public VoidRunTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(VoidRunRefusalTest, TellsAndLeavesEverythingAsItWas) {
  const Refusal& r = GetParam();
  setUser("JD", "Jamie", "Doe", r.mayPostInvoices, r.mayPostReceipts);
  ARREADONLY = r.readOnly;
  EXPECT_FALSE(RunVoid(r.kind, r.listed, r.tagged, windows({})));
  // Set back before the checks, since the flag is a global.
  ARREADONLY = 0;
  EXPECT_EQ(lastMessage(), r.text);
  EXPECT_EQ(lastCaption(), r.caption);
  EXPECT_EQ(optionsOpened, 0);
  EXPECT_EQ(task("JD"), "");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "NetNotify.ini"));
}

// Each case breaks one condition and leaves the others met, so the message can come from that
// check alone; the read-only user, for example, holds both posting rights.
INSTANTIATE_TEST_SUITE_P(
    Runs, VoidRunRefusalTest,
    ::testing::Values(
        Refusal{"ReadOnly", VoidKind::Invoices, 1, 1, 1, 1, {1},
                "User JD has read only privileges|in the Accounts Receivable module.", "Insufficient Access"},
        Refusal{"NoRightToPostInvoices", VoidKind::Invoices, 0, 0, 1, 1, {1},
                "This user is not allowed to post Accounts Receivable Invoices.", "Access Denied"},
        Refusal{"NoRightToPostReceipts", VoidKind::Receipts, 0, 1, 0, 1, {1},
                "This user is not allowed to post Accounts Receivable Receipts.", "Access Denied"},
        Refusal{"NoInvoicesListed", VoidKind::Invoices, 0, 1, 1, 0, {}, "No invoices are available for voiding.",
                "No Available Invoices"},
        Refusal{"NoReceiptsListed", VoidKind::Receipts, 0, 1, 1, 0, {}, "No Receipts are available for voiding.",
                "No Available Receipts"},
        Refusal{"NoInvoiceTagged", VoidKind::Invoices, 0, 1, 1, 3, {}, "Please select at least one Invoice for voiding.",
                "No Invoices Tagged"},
        Refusal{"NoReceiptTagged", VoidKind::Receipts, 0, 1, 1, 3, {}, "Please tag at least one Receipt for voiding.",
                "No Receipts Tagged"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(VoidRunTest, AFailedPostingKeepsTheDocumentsAndGivesTheTaskBack) {
  addPostedInvoice(97720, "100.00", "0.00");
  // A batch that does not exist: the engine refuses the whole run.
  EXPECT_FALSE(RunVoid(VoidKind::Invoices, 1, {97720}, windows({.batch = 4242, .copy = 1})));
  // A refused posting leaves POSTTYPE at the kind asked for, 12 for invoices, where a posted one
  // turns it to 99.
  EXPECT_EQ(POSTTYPE, 12);
  EXPECT_EQ(task("JD"), "");
  EXPECT_EQ(CONFIRMATIONNO.str(), "LBC");
  EXPECT_EQ(invoice(97720).Voided, 0u);
  EXPECT_EQ(batchListsOpened, 0);
}

TEST_F(VoidRunTest, TheTaxServiceVoidsEachVoidedInvoiceThatCarriesATransaction) {
  addPostedInvoice(97721, "100.00", "0.00");
  addPostedInvoice(97722, "100.00", "0.00");
  CLEAR(ARINV);
  ARI.InvoiceID = 97722;
  GET(ARINV, ARI.KEYINVOICEID);
  // 97721 keeps its transaction code and 97722 loses it, so both are voided but just 97721 may
  // reach the tax step.
  ARI.TaxTransactionCode = "";
  PUT(ARINV);
  ASSERT_EQ(ERRORCODE(), 0);
  std::string savedIniPath = INIPATH.str();
  INIPATH = folder;
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "TaxServiceEnabled", "1", folder + "\\QXSetup.ini"));
  bool posted = RunVoid(VoidKind::Invoices, 2, {97721, 97722}, windows({}));
  // Restored before the result is asserted, because a failing ASSERT leaves the test at once and
  // would skip it.
  INIPATH = savedIniPath;
  ASSERT_TRUE(posted);
  EXPECT_EQ(taxVoids, std::vector<ULONG>{97721});
}

}  // namespace
}  // namespace kv
