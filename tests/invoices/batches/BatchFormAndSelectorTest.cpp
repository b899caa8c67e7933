// The batch form and the batch selector, run by script on the demo company
// as a user runs them. The demo's batch 1 "Trade invoices" of ADM holds
// three unposted invoices; the tests add batches of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "invoices/batches/SystemPassword.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Globals.h"

namespace kv {
namespace {

using BatchFormTest = BatchScriptTest;

// Only the ID and description are typed, so the other values have to come from the form itself.
// The expect value lines stand after the form has closed and therefore read the record it left
// behind, not the fields of the window.
TEST_F(BatchFormTest, ANewBatchStartsWithTheUserAndTheUsualDefaults) {
  Run r = run("UpdateARBatch", 1, R"S(
window "Adding an AR Invoice Batch"
expect field ?SELECTFORMAT "Select Invoice Format (Default)"
expect hidden ?QUILLETGROUP
type ?ARB:BatchID "7"
type ?ARB:Description "Monthly service"
press ?OK
expect closed 1
expect value ARB:UserID "JD"
expect value ARB:DEFAULTINVOICETYPE "T"
expect value ARB:WARNPREPAID "1"
expect value ARB:REINSERT "1"
expect value ARB:BILLCOSTCODE "1"
expect value ARB:SECURE "0"
expect value ARB:SortID "2"
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  // The values checked by the script could be right in memory without a save, so the description
  // is also looked for in the table.
  std::string batches = dump("ARBATCH");
  EXPECT_NE(batches.find("Monthly service"), std::string::npos) << batches;
}

// One attempt to change a batch's ID. Whether typed is blank decides both the script that is built
// and the result that is checked.
struct IdChangeCase {
  const char* name;
  const char* fetched;  // the batch the form changes
  const char* typed;    // "" when the ID field must be disabled
  // 1 when OK saves the new ID, 2 when the form is left by Cancel. It is not looked at when the ID
  // field must be disabled.
  int response;
};

class BatchIdChanges : public BatchFormTest, public ::testing::WithParamInterface<IdChangeCase> {};

// Batch 1 holds invoices; batch 2 is empty; batch 5 exists.
TEST_P(BatchIdChanges, AreRefusedWhereTheyWouldMixBatches) {
  addBatch(2, "JD", 0, 2);
  addBatch(5, "JD", 0, 3);
  const IdChangeCase& c = GetParam();
  std::string script = std::string("fetch ARBATCH KEYBATCHID \"") + c.fetched + "\"\n";
  // For a disabled field the script tries to type anyway and is meant to fail on that line, so
  // this case checks the failure text below instead of the status.
  if (!*c.typed) {
    script += "type ?ARB:BatchID \"9\"\n";
  } else {
    script += std::string("type ?ARB:BatchID \"") + c.typed + "\"\npress ?OK\n";
    // After the refusal the form is still open, so the script has to cancel it, and that gives
    // response 2.
    if (c.response == 2) script += "expect message \"already exists\"\nanswer 1\npress ?CANCEL\n";
  }
  Run r = run("UpdateARBatch", 2, script);
  if (!*c.typed) {
    EXPECT_NE(r.result.failure.find("disabled"), std::string::npos) << r.result.failure;
  } else {
    EXPECT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(r.result.response, c.response);
  }
  // The demo's invoices stay in batch 1 whatever happened.
  EXPECT_EQ(column(dump("ARINVB"), "BatchNo"), (std::vector<std::string>{"1", "1", "1"}));
  // Batch 5 must be there exactly once. Changing 2 to 8 leaves 1, 5 and 8; if changing 2 to 5 were
  // let through, the count would be 2, and if it replaced the other batch, the message check would
  // already have failed.
  std::vector<std::string> batches = column(dump("ARBATCH"), "BatchID");
  EXPECT_EQ(std::count(batches.begin(), batches.end(), "5"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchIdChanges,
                         ::testing::Values(IdChangeCase{"BatchWithInvoices", "1", "", 0},
                                           IdChangeCase{"EmptyBatchToAFreeId", "2", "8", 1},
                                           IdChangeCase{"EmptyBatchToAnotherBatchsId", "2", "5", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two passwords differ only in the case of the first letter, so the comparison must be
// case-sensitive. The override button shows the state: it stays visible after the wrong password
// and disappears after the right one, and only then is the description typed and saved.
TEST_F(BatchFormTest, AnotherOwnersSecureBatchOpensOnlyWithTheExactSystemPassword) {
  addBatch(3, "ADM", 1, 2);
  ASSERT_TRUE(SetSystemPassword("Sesame"));
  CloseIdleConnections();
  Run r = run("UpdateARBatch", 2, R"S(
fetch ARBATCH KEYBATCHID "3"
expect visible ?OVERRIDE
press ?OVERRIDE
type ?LOC:PASSWORD "sesame"
expect message "Please enter the correct System Password."
answer 1
expect visible ?OVERRIDE
type ?LOC:PASSWORD "Sesame"
expect hidden ?OVERRIDE
type ?ARB:Description "Opened"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  // The script has matched the sentence of the message; this looks for its other part in the same,
  // first message.
  EXPECT_NE(r.of("message").front().find("Incorrect Password"), std::string::npos);
}

// No system password is set here, unlike in the test above, and the batch has secure level 2
// instead of 1. The attempt must end in the same message with the override still offered, so
// Cancel, response 2, is the way out.
TEST_F(BatchFormTest, WithoutASystemPasswordNothingOverridesASecureBatch) {
  addBatch(3, "ADM", 2, 2);
  Run r = run("UpdateARBatch", 2, R"S(
fetch ARBATCH KEYBATCHID "3"
press ?OVERRIDE
type ?LOC:PASSWORD ""
expect message "correct System Password"
answer 1
expect visible ?OVERRIDE
press ?CANCEL
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The form opens and takes an ID even for a read-only user; the refusal comes at OK. The form
// stays open after it and has to be cancelled, and batch 1 must still be the only one in the
// table.
TEST_F(BatchFormTest, AReadOnlyUserSavesNothing) {
  Run r = run("UpdateARBatch", 1, R"S(
global ARREADONLY "1"
type ?ARB:BatchID "7"
press ?OK
expect message "has read only privileges"
answer 1
press ?CANCEL
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARBATCH"), "BatchID"), std::vector<std::string>{"1"});
}

// A row's text is the ID, the description and the invoice count, separated by tabs. Batch 2 has
// just been added without invoices, so it shows 0 in regular type, while batch 1 shows 3 in bold.
// Choosing row 2 must leave that batch in the record for the caller.
TEST_F(BatchFormTest, TheSelectorCountsInvoicesAndDrawsABatchWithSomeInBold) {
  addBatch(2, "JD", 0, 2);
  Run r = run("SelectUPBBatch", 4, R"S(
window "Select an Invoice Batch"
expect row ?BROWSE:1 1 "1	Trade invoices	3"
expect bold ?BROWSE:1 1
expect row ?BROWSE:1 2 "2	Batch 2	0"
expect regular ?BROWSE:1 2
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
expect value ARB:BatchID "2"
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The draws pick their batch on the same window under their own name. A
// batch counts only its own invoices: batch 12's one is not counted for
// batch 1 or batch 120, whose numbers sort next to it as text.
TEST_F(BatchFormTest, TheDrawsBatchSelectorIsTheSameWindowAndCloseLeavesTheCallersBatch) {
  // The last argument sets the place in the list, which gives the rows 1, 12, 23 and 120.
  addBatch(12, "JD", 0, 2);
  addBatch(23, "ADM", 0, 3);
  addBatch(120, "JD", 0, 4);
  OPEN(ARINVB);
  CLEAR(ARINVB);
  ARIB.InvoiceID = 3;
  // Reading invoice 3 first fills the whole record, so the ADD below writes a full copy of it that
  // differs only in its ID, 4, and its batch, 12. Batch 1 keeps its three invoices.
  GET(ARINVB, ARINVBRecord::KEYINVOICEID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARIB.InvoiceID = 4;
  ARIB.BatchNo = "12";
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARINVB);
  Run r = run("SelectAIABatch", 4, R"S(
window "Select an Invoice Batch"
expect rows ?BROWSE:1 4
expect row ?BROWSE:1 1 "1	Trade invoices	3"
expect bold ?BROWSE:1 1
expect row ?BROWSE:1 2 "12	Batch 12	1"
expect bold ?BROWSE:1 2
expect row ?BROWSE:1 3 "23	Batch 23	0"
expect regular ?BROWSE:1 3
expect row ?BROWSE:1 4 "120	Batch 120	0"
expect regular ?BROWSE:1 4
press ?CLOSE
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// One refused deletion. The setup text goes in front of the script, so it must be blank or end
// with a newline.
struct DeleteCase {
  const char* name;
  const char* setup;   // globals
  int row;
  // A part of the message is enough, as the script looks for this text within it.
  const char* refusal;
};

class SelectorDeletes : public BatchFormTest, public ::testing::WithParamInterface<DeleteCase> {};

// Row 1 is batch 1 with invoices, row 2 an empty batch of ADM secured, row 3 an empty open batch.
TEST_P(SelectorDeletes, RefuseWhatMustStay) {
  addBatch(2, "ADM", 1, 2);
  addBatch(3, "ADM", 0, 3);
  const DeleteCase& c = GetParam();
  // The list must still show three rows after the message is answered, and the table is then
  // checked too, since a row could stay on the window after its record was gone.
  Run r = run("SelectUPBBatch", 4, std::string(c.setup) + "select ?BROWSE:1 " + std::to_string(c.row) +
                                       "\npress ?DELETE:3\nexpect message \"" + c.refusal +
                                       "\"\nanswer 1\nexpect rows ?BROWSE:1 3\nclose\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARBATCH"), "BatchID"), (std::vector<std::string>{"1", "2", "3"}));
}

// Each row gives one reason to refuse. Row 3 is empty and not secured, so neither of the other two
// refusals fits it and only the read-only setting can stop that deletion.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectorDeletes,
    ::testing::Values(DeleteCase{"BatchWithInvoices", "", 1, "still holds 3 unposted invoice"},
                      DeleteCase{"AnotherOwnersSecureBatch", "", 2, "can only be deleted by user ADM"},
                      DeleteCase{"ReadOnlyUser", "global ARREADONLY \"1\"\n", 3, "has read only privileges"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
