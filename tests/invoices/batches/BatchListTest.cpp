// The invoice batch list run by script on the demo company as a user runs
// it, checked in the files afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "invoices/batches/SystemPassword.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

class BatchListTest : public BatchScriptTest {
protected:
  // Signed on in the demo's company, as `korvane run` signs on.
  void SetUp() override {
    BatchScriptTest::SetUp();
    savedCompany = COMPANYID.str();
    COMPANYID = "RBS";
  }
  void TearDown() override {
    COMPANYID = savedCompany;
    BatchScriptTest::TearDown();
  }
  std::string savedCompany;

  // Gives the demo's line `detail` the number `sequence`.
  static void numberLine(ULONG detail, ULONG sequence) {
    CLEAR(ARDETB);
    ARDB.DETAILID = detail;
    GET(ARDETB, ARDB.KEYDETAILID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARDB.SEQUENCENO = sequence;
    PUT(ARDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void setInvoice(ULONG invoice, const std::function<void()>& change) {
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = invoice;
    GET(ARINVB, ARIB.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINVB);
  }

  Run list(const std::string& script) {
    CloseIdleConnections();
    return run("BrowseARBatch", 0, script);
  }

  static void markInUseBy(USHORT batch, const char* user) {
    OPEN(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = batch;
    GET(ARBATCH, ARB.KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARB.InUseBy = user;
    PUT(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARBATCH);
  }

  // The user's row of those signed on, in the demo's company unless named;
  // the demo may have signed the user on already.
  static void signOn(const char* user, const char* company = "RBS") {
    ACCESS::NETUSER.Open();
    CLEAR(NETUSER);
    NET.USERID = user;
    NET.COMPANYID = company;
    GET(NETUSER, NET.KEYUSERCOMPANY);
    if (ERRORCODE() != 0) {
      CLEAR(NETUSER);
      NET.USERID = user;
      NET.COMPANYID = company;
      ADD(NETUSER);
    }
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ACCESS::NETUSER.Close();
  }
};

// A batch that repeats inserts keeps the invoice form open for the next
// invoice once one is saved; the list behind it shows the saved one at once,
// not only when the form closes.
TEST_F(BatchListTest, AnInvoiceSavedShowsInTheListBehindTheFormAtOnce) {
  struct BehindDriver : ScriptedDriver {
    using ScriptedDriver::ScriptedDriver;
    void refreshed(const WindowView& window) override {
      if (const ControlView* list = window.find("?INVOICELIST")) {
        std::vector<std::string> descriptions;
        for (const ListRowView& row : list->rows) {
          for (const std::string& cell : row.cells) {
            if (cell.find("Behind the form") != std::string::npos) descriptions.push_back(TRIM(cell));
          }
        }
        shownBehind.push_back({list->rows.size(), descriptions});
      }
    }
    std::vector<std::pair<std::size_t, std::vector<std::string>>> shownBehind;
  };
  CloseIdleConnections();
  Script script = ParseScript(R"S(
window "Accounts Receivable Invoices"
expect rows ?INVOICELIST 3
press ?INSERTINVOICE
window "Invoice Type"
press ?TRADE
window "Adding a Trade Invoice"
type ?ENTEREDCUSTOMER "10"
type ?ARIB:Description "Behind the form"
press ?INSERT:ARDETB
window "Adding a Line Item"
type ?ARDB:DESCRIPTION "Glass panel"
type ?ARDB:QUANTITY "1"
type ?ARDB:UNITPRICE "100.00"
press ?OK
window "Adding a Line Item"
press ?CANCEL
window "Adding a Trade Invoice"
press ?OK
window "Adding a Trade Invoice"
press ?CANCEL
window "Accounts Receivable Invoices"
expect rows ?INVOICELIST 4
close
)S");
  BehindDriver driver(script, ReadNamedValue);
  UiSession session(driver);
  ProcedureRunResult result =
      RunProcedureOnThread(*ProcedureRegistry::instance().find("BrowseARBatch"), 0, session, &script, &driver);
  ASSERT_EQ(result.status, 0) << result.failure;
  ASSERT_EQ(driver.shownBehind.size(), 1u) << "the list was shown again while the form stayed open";
  EXPECT_EQ(driver.shownBehind[0].first, 4u);
  EXPECT_EQ(driver.shownBehind[0].second, std::vector<std::string>{"Behind the form"});
}

TEST_F(BatchListTest, AddingABatchGivesItTheUserAndTheUsualDefaultsAndListsItEmpty) {
  Run r = list(R"S(
window "Accounts Receivable Invoices"
expect rows ?BATCHLIST 1
expect bold ?BATCHLIST 1
expect rows ?INVOICELIST 3
press ?INSERTBATCH
window "Adding an AR Invoice Batch"
type ?ARB:BatchID "4"
type ?ARB:Description "Monthly service"
press ?OK
expect rows ?BATCHLIST 2
expect row ?BATCHLIST 2 "Monthly service"
expect regular ?BATCHLIST 2
expect rows ?INVOICELIST 0
select ?BATCHLIST 1
expect rows ?INVOICELIST 3
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string batches = dump("ARBATCH");
  EXPECT_EQ(column(batches, "BatchID"), (std::vector<std::string>{"1", "4"}));
  for (auto [field, value] : std::vector<std::pair<std::string, std::string>>{{"UserID", "JD"},
                                                                               {"DEFAULTINVOICETYPE", "T"},
                                                                               {"WARNPREPAID", "1"},
                                                                               {"REINSERT", "1"},
                                                                               {"BILLCOSTCODE", "1"},
                                                                               {"SECURE", "0"}}) {
    EXPECT_EQ(column(batches, field).at(1), value) << field;
  }
}

// Lines 3, 7 and 20 of invoice 1 and 5 of invoice 2 (its other line 30):
// the list closes the gaps and keeps the order across the file.
TEST_F(BatchListTest, OpeningRenumbersTheUnpostedLinesInTheirOrder) {
  OPEN(ARDETB);
  numberLine(1, 3);
  numberLine(2, 7);
  numberLine(6, 20);
  numberLine(3, 5);
  numberLine(4, 30);
  numberLine(5, 40);
  CLEAR(ARDETB);
  ARDB.DETAILID = 6;
  GET(ARDETB, ARDB.KEYDETAILID);
  ARDB.INVOICEID = 1;
  PUT(ARDETB);
  CLOSE(ARDETB);
  Run r = list("close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string lines = dump("ARDETB");
  // The demo's lines 7 to 9 (invoice 2, numbered 5 to 7) keep their places
  // among the others.
  EXPECT_EQ(column(lines, "DETAILID"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(column(lines, "SEQUENCENO"), (std::vector<std::string>{"1", "5", "2", "8", "9", "7", "3", "4", "6"}));
}

TEST_F(BatchListTest, OpeningMakesBackupCopiesOfTheUnpostedFiles) {
  std::filesystem::remove(folder + "/ARInvBBak.tps");
  std::filesystem::remove(folder + "/ARDetBBak.tps");
  Run r = list("close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(std::filesystem::exists(folder + "/ARInvBBak.tps"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/ARDetBBak.tps"));
}

// A company opened by a relative path (`--data ../acme`) is the company of
// that folder for the whole session: its backup copies are made beside its
// data, as with the folder's full name.
TEST_F(BatchListTest, ACompanyOpenedByARelativePathIsBackedUpBesideItsData) {
  std::filesystem::remove(folder + "/ARInvBBak.tps");
  std::filesystem::remove(folder + "/ARDetBBak.tps");
  std::filesystem::path base = folder + ".run";
  std::filesystem::create_directories(base / "settings");
  std::string relative = std::filesystem::relative(folder, std::filesystem::current_path()).string();
  ASSERT_EQ(relative.rfind("..", 0), 0u) << relative;
  std::ofstream(base / "close.txt") << "close\n";
  testsupport::ProgramRun r = testsupport::KorvaneInProcess(
      base, {"run", "BrowseARBatch", "--data", relative, "--user", "ADM", "--script", (base / "close.txt").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(folder + "/ARInvBBak.tps"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/ARDetBBak.tps"));
  std::filesystem::remove_all(base);
}

// A file of the list that cannot be opened ends the run before the list
// repairs or copies anything: the failed open is told and the run fails.
TEST_F(BatchListTest, AFileThatCannotBeOpenedEndsTheRunBeforeTheListWrites) {
  std::filesystem::remove(folder + "/ARInvBBak.tps");
  FailNext(ARINVC, FileOperation::Open, ErrorCode::AccessDenied);
  Run r = list("expect message \"could not be opened\"\nanswer 1\n");
  ClearFaults();
  EXPECT_NE(r.result.status, 0);
  EXPECT_NE(r.result.failure.find("the application ended"), std::string::npos) << r.result.failure;
  EXPECT_TRUE(r.windows().empty()) << r.trace();
  EXPECT_FALSE(std::filesystem::exists(folder + "/ARInvBBak.tps"));
}

struct MoveButtonCase {
  const char* name;
  int row;             // the highlighted batch's row in the list, in order
  const char* button;
  std::vector<std::string> positions;  // SortID of batches 1, 2, 5, 9 afterwards
};

class BatchListMoves : public BatchListTest, public ::testing::WithParamInterface<MoveButtonCase> {};

// Batches 1, 2, 5 and 9 stand at the positions 1, 2, 5 and 9.
TEST_P(BatchListMoves, RewriteThePositions) {
  addBatch(2, "JD", 0, 2);
  addBatch(5, "JD", 0, 5);
  addBatch(9, "JD", 0, 9);
  const MoveButtonCase& c = GetParam();
  Run r = list("select ?BATCHLIST " + std::to_string(c.row) + "\npress " + c.button + "\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARBATCH"), "SortID"), c.positions);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchListMoves,
                         ::testing::Values(MoveButtonCase{"LastToTheTop", 4, "?MOVETOP", {"2", "5", "9", "1"}},
                                           MoveButtonCase{"ThirdUpOne", 3, "?MOVEUP", {"1", "5", "2", "9"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchListTest, AnotherUsersHiddenBatchShowsItsOwnerAndNoInvoicesAndCannotBeTagged) {
  addBatch(3, "ADM", 2, 2);
  ASSERT_TRUE(SetSystemPassword("Sesame"));
  Run r = list(R"S(
select ?BATCHLIST 2
expect field ?INVOICEGROUP "Invoices in Highlighted Batch can only be viewed by user ADM"
expect hidden ?INVOICELIST
press ?DASTAG
expect message "This batch can only be tagged by user ADM"
answer 1
expect row ?BATCHLIST 2 "~checkoff.ico"
press ?CHANGEBATCH
press ?OVERRIDE
type ?LOC:PASSWORD "sesame"
expect message "Please enter the correct System Password."
answer 1
expect visible ?OVERRIDE
press ?CANCEL
select ?BATCHLIST 1
expect field ?INVOICEGROUP "Invoices in Highlighted Batch"
expect visible ?INVOICELIST
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_NE(r.of("message").back().find("Incorrect Password"), std::string::npos);
}

TEST_F(BatchListTest, TaggingMarksTheBatchInUseAndClosingTheListReleasesIt) {
  addBatch(2, "JD", 0, 2);
  Run r = list(R"S(
select ?BATCHLIST 2
press ?DASTAG
expect row ?BATCHLIST 2 "~checkon.ico"
expect value ARB:InUseBy "JD"
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARBATCH"), "InUseBy"), (std::vector<std::string>{"", ""}));
}

TEST_F(BatchListTest, AnotherUsersInUseMarkAsksBeforeTaggingAndCancelLeavesTheBatch) {
  addBatch(2, "JD", 0, 2);
  markInUseBy(2, "ADM");
  signOn("ADM");
  Run r = list(R"S(
select ?BATCHLIST 2
press ?DASTAG
expect message "flagged as being in use |by user ADM"
answer "Cancel"
expect row ?BATCHLIST 2 "~checkoff.ico"
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARBATCH"), "InUseBy"), (std::vector<std::string>{"", "ADM"}));
}

// A mark left by a user who is not signed on in the company (MB is signed
// on in another one) is stale: tagging takes the batch over without asking.
TEST_F(BatchListTest, AMarkOfAUserNotSignedOnIsTakenOverWithoutAQuestion) {
  addBatch(2, "JD", 0, 2);
  markInUseBy(2, "MB");
  signOn("MB", "OTHER");
  Run r = list(R"S(
select ?BATCHLIST 2
press ?DASTAG
expect row ?BATCHLIST 2 "~checkon.ico"
expect value ARB:InUseBy "JD"
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(r.of("message").empty()) << r.of("message").front();
}

struct TransferCase {
  const char* name;
  const char* owner;  // batch 1's owner and security
  BYTE secure;
  const char* refusal;  // "" when the move goes through
};

class InvoiceMoves : public BatchListTest, public ::testing::WithParamInterface<TransferCase> {};

// Invoices 2 and 3 of batch 1 are chosen and moved to batch 2.
TEST_P(InvoiceMoves, TakeTheInvoicesWithTheirLinesOrNothing) {
  const TransferCase& c = GetParam();
  OPEN(ARBATCH);
  CLEAR(ARBATCH);
  ARB.BatchID = 1;
  GET(ARBATCH, ARB.KEYBATCHID);
  ARB.UserID = c.owner;
  ARB.SECURE = c.secure;
  PUT(ARBATCH);
  CLOSE(ARBATCH);
  addBatch(2, "JD", 0, 2);
  std::string script = R"S(
select ?INVOICELIST 2
rightclick ?INVOICELIST
popup "Select"
select ?INVOICELIST 3
rightclick ?INVOICELIST
popup "Select"
rightclick ?INVOICELIST
popup "Move Selected"
)S";
  if (*c.refusal) {
    script += std::string("expect message \"") + c.refusal + "\"\nanswer 1\n";
  } else {
    script += "select ?BATCHLIST 2\nrightclick ?BATCHLIST\npopup \"Paste\"\nexpect rows ?INVOICELIST 2\n";
  }
  Run r = list(script + "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string invoices = dump("ARINVB");
  std::vector<std::string> expected =
      *c.refusal ? std::vector<std::string>{"1", "1", "1"} : std::vector<std::string>{"1", "2", "2"};
  EXPECT_EQ(column(invoices, "BatchNo"), expected);
  EXPECT_EQ(column(dump("ARDETB"), "INVOICEID"), (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "2", "2", "2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvoiceMoves,
    ::testing::Values(TransferCase{"OwnBatch", "JD", 1, ""},
                      TransferCase{"AnotherUsersSecureBatch", "ADM", 1, "can only be moved or copied by user ADM"}),
    [](const auto& info) { return std::string(info.param.name); });

// A batch of 1,000 invoices, more than the data layer lists, reads or holds
// at a time, moves whole to another batch with "Select All" and "Move
// Selected", lines and all, and its "Delete" then takes every invoice and
// line.
TEST_F(BatchListTest, ABatchLargerThanEveryTurnOfTheDataLayerMovesAndIsDeletedWhole) {
  constexpr std::size_t invoices = 1000;
  addCopiesOfInvoice1(invoices - 3);
  std::size_t lines = column(dump("ARDETB"), "DETAILID").size();
  addBatch(2, "JD", 0, 2);
  Run moved = list(R"S(
rightclick ?INVOICELIST
popup "Select All"
rightclick ?INVOICELIST
popup "Move Selected"
select ?BATCHLIST 2
rightclick ?BATCHLIST
popup "Paste"
expect field ?LOC:INVOICECOUNTDISPLAY "1,000 Records"
close
)S");
  ASSERT_EQ(moved.result.status, 0) << moved.result.failure;
  std::vector<std::string> batches = column(dump("ARINVB"), "BatchNo");
  EXPECT_EQ(batches, std::vector<std::string>(invoices, "2"));
  EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), lines);

  Run deleted = list(R"S(
select ?BATCHLIST 2
press ?DELETEBATCH
expect message "Do you wish to delete just the invoices"
answer "Invoices"
close
)S");
  ASSERT_EQ(deleted.result.status, 0) << deleted.result.failure;
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 0u);
  EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), 0u);
  EXPECT_EQ(column(dump("ARBATCH"), "BatchID"), (std::vector<std::string>{"1", "2"}));
}

// Invoices each within an invoice's limit can sum past it: the batch's
// total is kept whole and the list opens with it, where the total shows
// beyond what its column prints.
TEST_F(BatchListTest, ABatchWhoseTotalPassesAnInvoicesLimitOpensWithIt) {
  setInvoice(1, [] { ARIB.AMOUNT = testsupport::money("9000000000000.00"); });
  addCopiesOfInvoice1(1);
  Run r = list(R"S(
expect field ?LOC:INVOICECOUNTDISPLAY "4 Records"
expect field ?LOC:BATCHTOTAL "###############"
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// A batch of 1,200 invoices shows its count and total; "Invert" with one
// invoice chosen chooses the other 1,199 of the file, and "Move Selected"
// moves those and leaves the one.
TEST_F(BatchListTest, InvertChoosesEveryOtherInvoiceOfALargeBatchAndTheMoveLeavesTheChosenOne) {
  constexpr std::size_t invoices = 1200;
  addCopiesOfInvoice1(invoices - 3);
  addBatch(2, "JD", 0, 2);
  Run moved = list(R"S(
expect field ?LOC:INVOICECOUNTDISPLAY "1,200 Records"
expect field ?LOC:BATCHTOTAL "7,039,381.80"
select ?INVOICELIST 2
rightclick ?INVOICELIST
popup "Select"
rightclick ?INVOICELIST
popup "Invert"
rightclick ?INVOICELIST
popup "Move Selected"
select ?BATCHLIST 2
rightclick ?BATCHLIST
popup "Paste"
expect field ?LOC:INVOICECOUNTDISPLAY "1,199 Records"
select ?BATCHLIST 1
expect rows ?INVOICELIST 1
expect field ?LOC:INVOICECOUNTDISPLAY "1 Record"
close
)S");
  ASSERT_EQ(moved.result.status, 0) << moved.result.failure;
  std::vector<std::string> batches = column(dump("ARINVB"), "BatchNo");
  EXPECT_EQ(std::count(batches.begin(), batches.end(), "2"), 1199);
  EXPECT_EQ(std::count(batches.begin(), batches.end(), "1"), 1);
}

struct ReadOnlyCase {
  const char* name;
  const char* steps;  // what the user tries
};

class ReadOnlyRefusals : public BatchListTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

// Batch 2 follows batch 1; nothing of either changes.
TEST_P(ReadOnlyRefusals, ChangeNothing) {
  addBatch(2, "JD", 0, 2);
  Run r = list(std::string("global ARREADONLY \"1\"\n") + GetParam().steps +
               "expect message \"has read only privileges\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.of("window").size(), 1u) << "a form opened";
  EXPECT_EQ(column(dump("ARINVB"), "BatchNo"), (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_EQ(column(dump("ARBATCH"), "SortID"), (std::vector<std::string>{"1", "2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyRefusals,
    ::testing::Values(ReadOnlyCase{"MoveInvoices", "rightclick ?INVOICELIST\npopup \"Move Selected\"\n"},
                      ReadOnlyCase{"ChangeInvoice", "press ?CHANGEINVOICE\n"},
                      ReadOnlyCase{"MoveBatchToTheTop", "select ?BATCHLIST 2\npress ?MOVETOP\n"},
                      ReadOnlyCase{"AddBatch", "press ?INSERTBATCH\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Invoice 1 came from a sales order and a draw, and its lines hold serial
// numbers and order lines: the copy keeps its lines but none of the links.
TEST_F(BatchListTest, ACopyHasItsOwnLinesAndNoneOfTheOriginalsLinks) {
  addBatch(2, "JD", 0, 2);
  setInvoice(1, [] {
    ARIB.ORHID = 77;
    ARIB.AUTOBILLPOSITION = 5;
    ARIB.AIADRAW = 1;
    ARIB.TaxTransactionCode = "DOC-1";
  });
  OPEN(ARDETB);
  for (ULONG detail : {1u, 2u}) {
    CLEAR(ARDETB);
    ARDB.DETAILID = detail;
    GET(ARDETB, ARDB.KEYDETAILID);
    ARDB.SerialID = 40 + detail;
    ARDB.ORDID = 50 + detail;
    PUT(ARDETB);
  }
  CLOSE(ARDETB);
  Run r = list(R"S(
select ?INVOICELIST 1
rightclick ?INVOICELIST
popup "Copy Selected"
select ?BATCHLIST 2
rightclick ?BATCHLIST
popup "Paste"
expect rows ?INVOICELIST 1
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string invoices = dump("ARINVB");
  EXPECT_EQ(column(invoices, "InvoiceID"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(column(invoices, "BatchNo"), (std::vector<std::string>{"1", "1", "1", "2"}));
  EXPECT_EQ(column(invoices, "ORHID"), (std::vector<std::string>{"77", "0", "0", "0"}));
  EXPECT_EQ(column(invoices, "AIADRAW"), (std::vector<std::string>{"1", "0", "0", "0"}));
  EXPECT_EQ(column(invoices, "TaxTransactionCode"), (std::vector<std::string>{"DOC-1", "", "", ""}));
  std::string lines = dump("ARDETB");
  EXPECT_EQ(column(lines, "INVOICEID"),
            (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "2", "2", "2", "4", "4"}));
  // The demo's heat pump line (invoice 2) holds serial unit 5.
  EXPECT_EQ(column(lines, "SerialID"),
            (std::vector<std::string>{"41", "42", "0", "0", "0", "0", "0", "5", "0", "0", "0"}));
  EXPECT_EQ(column(lines, "ORDID"), (std::vector<std::string>{"51", "52", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
}

// Deleting the copy gives back only what the copy holds: the original keeps
// its order, draw and tax links and its lines their serial numbers and order
// lines.
TEST_F(BatchListTest, DeletingACopyLeavesTheOriginalsSourcesAlone) {
  addBatch(2, "JD", 0, 2);
  setInvoice(1, [] {
    ARIB.ORHID = 77;
    ARIB.AIADRAW = 1;
    ARIB.TaxTransactionCode = "DOC-1";
  });
  OPEN(ARDETB);
  for (ULONG detail : {1u, 2u}) {
    CLEAR(ARDETB);
    ARDB.DETAILID = detail;
    GET(ARDETB, ARDB.KEYDETAILID);
    ARDB.SerialID = 40 + detail;
    ARDB.ORDID = 50 + detail;
    PUT(ARDETB);
  }
  CLOSE(ARDETB);
  std::string invoicesBefore = dump("ARINVB"), linesBefore = dump("ARDETB");
  std::string stockBefore = dump("INLOC"), unitsBefore = dump("INPURCH");
  Run r = list(R"S(
select ?INVOICELIST 1
rightclick ?INVOICELIST
popup "Copy Selected"
select ?BATCHLIST 2
rightclick ?BATCHLIST
popup "Paste"
expect rows ?INVOICELIST 1
select ?INVOICELIST 1
press ?DELETEINVOICE
expect message "Are you sure you want to delete the highlighted record?"
answer 1
expect rows ?INVOICELIST 0
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ARINVB"), invoicesBefore);
  EXPECT_EQ(dump("ARDETB"), linesBefore);
  EXPECT_EQ(dump("INLOC"), stockBefore);
  EXPECT_EQ(dump("INPURCH"), unitsBefore);
}

using EditByRefTest = BatchListTest;

// Invoice 3 stands in batch 2: batch 1 lists 1 and 2 only, and typing 3
// finds no invoice of another batch.
TEST_F(EditByRefTest, ListsTheBatchsInvoicesByNumberAndOpensTheOneFound) {
  addBatch(2, "JD", 0, 2);
  setInvoice(3, [] { ARIB.BatchNo = "2"; });
  Run r = run("EditByRef", 0, R"S(
fetch ARBATCH KEYBATCHID "1"
window "Edit Invoices by Record Number"
expect rows ?BROWSE:1 2
focus ?BROWSE:1
key 2
press ?CHANGE
window "Changing a Trade Invoice"
expect value ARIB:InvoiceID "2"
press ?CANCEL
key 3
expect rows ?BROWSE:1 2
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
