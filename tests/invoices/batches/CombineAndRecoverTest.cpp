// Combining a batch's trade invoices into one, and giving orphaned invoice
// lines their headers again, run from the batch list by script on the demo
// company and checked in the files afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {
namespace CombineAndRecoverTestInternal {

// Reads the invoice into the shared ARIB record by its ID, lets the callback edit that record in
// place, then writes it back. The callback therefore takes no argument and sets ARIB fields
// directly. A failed ASSERT returns from this helper only, leaving the file open and the calling
// test running.
void changeInvoice(ULONG invoice, const std::function<void()>& change) {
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

// Works as changeInvoice does, but on the shared ARDB record and by detail ID. Setting
// ARDB.INVOICEID in the callback moves the line to another invoice.
void changeLine(ULONG detail, const std::function<void()>& change) {
  OPEN(ARDETB);
  CLEAR(ARDETB);
  ARDB.DETAILID = detail;
  GET(ARDETB, ARDB.KEYDETAILID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  change();
  PUT(ARDETB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARDETB);
}

// Deletes the header alone. The invoice's lines stay in ARDETB with their old INVOICEID, which is
// what gives the recovery tests lines without an invoice.
void deleteInvoice(ULONG invoice) {
  OPEN(ARINVB);
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoice;
  GET(ARINVB, ARIB.KEYINVOICEID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  DELETE(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARINVB);
}

class CombineAndRecoverTest : public BatchScriptTest {
protected:
  // The base set-up comes first because the ini file is written into the demo company's folder.
  // INIPATH is a global that outlives the test, so its old value is kept for TearDown. CLIP takes
  // trailing blanks off the path before the file name is joined to it.
  void SetUp() override {
    BatchScriptTest::SetUp();
    savedIniPath = INIPATH.str();
    INIPATH = folder;
    ASSERT_TRUE(PUTINI("Blenmar Korvane", "CombineInvoicesEnabled", "1", CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }
  void TearDown() override {
    INIPATH = savedIniPath;
    BatchScriptTest::TearDown();
  }

  // The three demo invoices of customer 4 with 2, 1 and 3 lines (invoice
  // 2's second line goes to invoice 3), and a note on invoice 2.
  void threeInvoicesOfOneCustomer() {
    // Invoice 3 already belongs to customer 4, so only the other two have to change. With one
    // customer throughout, the combine is not refused for mixed customers.
    for (ULONG invoice : {1u, 2u}) changeInvoice(invoice, [] { ARIB.CustomerID = 4; });
    // Detail 4 leaves invoice 2 for invoice 3, which then holds details 4, 5 and 6.
    changeLine(4, [] { ARDB.INVOICEID = 3; });
    OPEN(NOTES);
    CLEAR(NOTES);
    NOTE.RECORDID = 900;
    // The note is tied to its invoice by value: EntityID holds the invoice's ID as text and
    // Filename names the invoice file. Combining has to rewrite EntityID for the note to follow.
    NOTE.EntityID = "2";
    NOTE.Filename = "ARInvB";
    NOTE.NOTE = "Deliver to the side gate";
    ADD(NOTES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(NOTES);
  }

  // Runs a script that starts in the batch list. The test's idle connections are closed before the
  // run begins.
  Run list(const std::string& script) {
    CloseIdleConnections();
    return run("BrowseARBatch", 0, script);
  }

  std::string savedIniPath;
};

// Stops with the combined invoice's form still open, so that each test appends its own way out, OK
// or Cancel. The expected values need threeInvoicesOfOneCustomer first: IDs 1 to 3 are taken, so
// the new invoice is 4, and it keeps the common customer 4.
constexpr const char* combineAndConfirm = R"S(
press ?COMBINE
expect message "create one invoice containing"
answer 1
window "Changing a Trade Invoice"
expect value ARIB:InvoiceID "4"
expect value ARIB:CustomerID "4"
)S";

TEST_F(CombineAndRecoverTest, SavingTheCombinedInvoiceLeavesItAloneWithEveryLine) {
  threeInvoicesOfOneCustomer();
  Run r = list(std::string(combineAndConfirm) + "press ?OK\nwindow \"Accounts Receivable Invoices\"\n" +
               "expect rows ?INVOICELIST 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string invoices = dump("ARINVB");
  // The whole column is compared, so this also proves that invoices 1, 2 and 3 are gone.
  EXPECT_EQ(column(invoices, "InvoiceID"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(column(invoices, "BatchNo"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(column(invoices, "CustomerID"), (std::vector<std::string>{"4"}));
  std::string lines = dump("ARDETB");
  // Two lines from invoice 1, four from invoice 2 and three from invoice 3 make nine. A line left
  // behind under an old ID, or copied without its original being removed, would break the match.
  EXPECT_EQ(column(lines, "INVOICEID"), (std::vector<std::string>(9, "4")));
  // The lines are copies in the originals' order: 1 and 2 of invoice 1, 3,
  // 7, 8 and 9 of invoice 2, then 4, 5 and 6 of invoice 3.
  EXPECT_EQ(column(lines, "Description"),
            (std::vector<std::string>{"Rebar #4 Grade 60 x 20 ft", "Concrete placing and finishing (hours)",
                                      "Copper Tube Type L 3/4 in x 20 ft", "Concrete Mix 80 lb Bag",
                                      "Heat Pump 3 Ton 16 SEER Condensing Unit", "",
                                      "Line Set 3/8 x 3/4 in x 50 ft Insulated", "Service call, pump controls", ""}));
  EXPECT_EQ(column(dump("NOTES"), "EntityID").back(), "4") << "the note of invoice 2 follows it";
}

// The form already shows invoice 4 when Cancel is pressed, so whatever the combine has written by
// then must be undone. Comparing full dumps catches a change in any dumped column, not just a
// missing invoice.
TEST_F(CombineAndRecoverTest, CancellingTheFormLeavesTheInvoicesAsTheyWere) {
  threeInvoicesOfOneCustomer();
  std::string invoicesBefore = dump("ARINVB");
  std::string linesBefore = dump("ARDETB");
  Run r = list(std::string(combineAndConfirm) + "press ?CANCEL\nwindow \"Accounts Receivable Invoices\"\n" +
               "expect rows ?INVOICELIST 3\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ARINVB"), invoicesBefore);
  EXPECT_EQ(dump("ARDETB"), linesBefore);
}

// A company set-up that cannot be read among the combine's writes leaves
// the invoices as they were: the combined one would miss the company's
// default accounts. The failure is told as a failed write.
TEST_F(CombineAndRecoverTest, ASetUpThatCannotBeReadCombinesNothing) {
  threeInvoicesOfOneCustomer();
  std::string invoicesBefore = dump("ARINVB");
  std::string linesBefore = dump("ARDETB");
  // Armed after the arrangement and the dumps, so that the fault is left for the combine's own
  // read of SYSTEMS.
  FailNextInTransaction(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  Run r = list(R"S(
press ?COMBINE
expect message "create one invoice containing"
answer 1
expect message "Getting Systems|Nothing was changed."
answer 1
close
)S");
  // Faults are cleared before the files are dumped again, so one that was never reached cannot
  // disturb the comparison.
  ClearFaults();
  // Answering the message does not make the run a success: it still ends with a nonzero status.
  // Looking for "Getting Systems" in the failure tells the injected error from a script step that
  // went wrong.
  EXPECT_NE(r.result.status, 0);
  EXPECT_NE(r.result.failure.find("Getting Systems"), std::string::npos) << r.result.failure;
  EXPECT_EQ(dump("ARINVB"), invoicesBefore);
  EXPECT_EQ(dump("ARDETB"), linesBefore);
  // The one window is the batch list itself; a second would be the invoice form.
  EXPECT_EQ(r.of("window").size(), 1u) << "a form opened";
}

// Batch 1 belongs to ADM, who secured it: JD combines nothing in it.
TEST_F(CombineAndRecoverTest, AnotherOwnersSecureBatchIsNotCombined) {
  threeInvoicesOfOneCustomer();
  OPEN(ARBATCH);
  CLEAR(ARBATCH);
  ARB.BatchID = 1;
  GET(ARBATCH, ARB.KEYBATCHID);
  ARB.SECURE = 1;
  PUT(ARBATCH);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARBATCH);
  std::string invoicesBefore = dump("ARINVB");
  CloseIdleConnections();
  // CombineInvoices is run directly here, without the list that would supply the highlighted
  // batch, so the script fetches batch 1 first.
  Run r = run("CombineInvoices", 0, R"S(
fetch ARBATCH KEYBATCHID "1"
expect message "can only be combined by user ADM"
answer 1
expect closed 2
)S");
  // A refusal is an ordinary outcome with status 0, unlike the failed read of the set-up above.
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ARINVB"), invoicesBefore);
}

// One reason for Combine to be refused. The arrangement may be null when the demo data already
// gives that reason.
struct CombineRefusal {
  const char* name;
  std::function<void()> arrange;
  const char* steps;    // after pressing Combine
  const char* message;  // the refusal shown
};

class CombineRefusals : public CombineAndRecoverTest, public ::testing::WithParamInterface<CombineRefusal> {};

TEST_P(CombineRefusals, ChangeNothing) {
  const CombineRefusal& c = GetParam();
  // SeveralCustomers has no arrangement, since the demo's invoices belong to customers 9, 1 and 4.
  // Calling an empty std::function would throw, hence the test. The dumps follow the arrangement
  // so that its own changes are not counted.
  if (c.arrange) c.arrange();
  std::string invoicesBefore = dump("ARINVB");
  std::string linesBefore = dump("ARDETB");
  // The case's steps go between the button and the refusal. Refusals that come after the question
  // pass `confirm` here; those that come before it add nothing.
  Run r = list(std::string("press ?COMBINE\n") + c.steps + "expect message \"" + c.message + "\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ARINVB"), invoicesBefore);
  EXPECT_EQ(dump("ARDETB"), linesBefore);
  EXPECT_EQ(r.of("window").size(), 1u) << "a form opened";
}

constexpr const char* confirm = "expect message \"Do you wish to proceed?\"\nanswer 1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CombineRefusals,
    ::testing::Values(
        CombineRefusal{"SeveralCustomers", nullptr, confirm, "to a common Customer"},
        CombineRefusal{"AProgressBilling",
                       [] {
                         // All three invoices get customer 4 first, so that the type of invoice 2
                         // is the only thing left to refuse.
                         for (ULONG invoice : {1u, 2u}) changeInvoice(invoice, [] { ARIB.CustomerID = 4; });
                         changeInvoice(2, [] { ARIB.TYPE = 2; });
                       },
                       confirm, "at least one invoice of another type"},
        CombineRefusal{"OneInvoice",
                       [] {
                         // Moving invoices 2 and 3 to batch 7 leaves invoice 1 alone in batch 1,
                         // one short of what Combine needs.
                         for (ULONG invoice : {2u, 3u}) changeInvoice(invoice, [] { ARIB.BatchNo = "7"; });
                       },
                       "", "only work on a batch with more|than one trade invoice"},
        CombineRefusal{"ReadOnlyUser", [] { ARREADONLY = 1; }, "", "has read only privileges"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RecoverCase {
  const char* name;
  std::function<void()> arrange;
  const char* added;                        // the count the message reports
  std::vector<std::string> invoiceIDs;      // ARINVB afterwards, in key order
  // Matches invoiceIDs row by row; "0" stands for a header recovered without a customer.
  std::vector<std::string> customers;
};

class Recoveries : public CombineAndRecoverTest, public ::testing::WithParamInterface<RecoverCase> {};

// Recovery mends headers only: the lines must come out exactly as they were after the arrangement,
// and each invoice in the file must be in batch 1.
TEST_P(Recoveries, GiveTheLinesTheirHeaders) {
  const RecoverCase& c = GetParam();
  c.arrange();
  std::string linesBefore = dump("ARDETB");
  Run r = list(std::string("press ?RECOVER\nexpect message \"not connected to an unposted\"\nanswer \"Proceed\"\n") +
               "expect message \"added " + c.added + " new invoice records\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string invoices = dump("ARINVB");
  EXPECT_EQ(column(invoices, "InvoiceID"), c.invoiceIDs);
  EXPECT_EQ(column(invoices, "CustomerID"), c.customers);
  EXPECT_EQ(column(invoices, "BatchNo"), std::vector<std::string>(c.invoiceIDs.size(), "1"));
  EXPECT_EQ(dump("ARDETB"), linesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Recoveries,
    ::testing::Values(
        // Invoice 3 lost its number: it takes it back, customer and all.
        RecoverCase{"OneLostNumberAndOneHeaderWithout",
                    [] { changeInvoice(3, [] { ARIB.InvoiceID = 0; }); },
                    "1",
                    {"1", "2", "3"},
                    {"9", "1", "4"}},
        // Invoices 2 and 3 are gone: empty headers take their lines.
        RecoverCase{"TwoLostHeaders",
                    [] {
                      // With the headers deleted, their customers are lost too. The lines still
                      // carry IDs 2 and 3, so two headers are added under those numbers with
                      // customer 0, while invoice 1 keeps customer 9.
                      deleteInvoice(2);
                      deleteInvoice(3);
                    },
                    "2",
                    {"1", "2", "3"},
                    {"9", "0", "0"}},
        // A header without a number and no lost lines: the header goes.
        RecoverCase{"AHeaderWithoutLines",
                    [] {
                      OPEN(ARINVB);
                      CLEAR(ARINVB);
                      // No line is without an invoice, so there is no number for this header to
                      // take. It is removed, and the message counts 0 added.
                      ARIB.InvoiceID = 0;
                      ARIB.BatchNo = "1";
                      ADD(ARINVB);
                      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
                      CLOSE(ARINVB);
                    },
                    "0",
                    {"1", "2", "3"},
                    {"9", "1", "4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombineAndRecoverTest, RecoveryRefusedOrCancelledChangesNothing) {
  // Leaves the lines of invoice 3 without a header, so that recovery has real work to refuse or
  // cancel.
  deleteInvoice(3);
  std::string invoicesBefore = dump("ARINVB");
  // Both passes use the same files and the same earlier dump, so the second also starts from the
  // orphaned lines the first left alone.
  for (const char* steps : {"answer \"Cancel\"\n", ""}) {
    bool readOnly = *steps == '\0';
    // The read-only flag is set inside the script, and its refusal is expected in place of the
    // "not connected" question.
    std::string script = readOnly ? "global ARREADONLY \"1\"\npress ?RECOVER\nexpect message \"read only\"\nanswer 1\n"
                                  : std::string("press ?RECOVER\nexpect message \"not connected\"\n") + steps;
    Run r = list(script + "close\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(dump("ARINVB"), invoicesBefore) << (readOnly ? "read only" : "cancelled");
  }
}

}  // namespace CombineAndRecoverTestInternal
}  // namespace kv
