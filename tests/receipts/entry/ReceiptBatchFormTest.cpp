// The receipt batch form: what a new batch starts with, batch IDs that
// change, and another owner's secure batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "invoices/batches/SystemPassword.h"

namespace kv {
namespace {

// Runs the receipt batch form by script, either straight through UpdateARBatchR or from the
// receipts list, and then reads the batch file back to see what was saved. A script that ends with
// status 0 had its steps and expectations met. Where the form must refuse an entry, the script
// stops at that entry and the test wants a status other than 0. In the scripts, a form closed with
// OK reports 1 and a cancelled one reports 2.
class ReceiptBatchFormTest : public ReceiptBatchTest {
protected:
  std::vector<std::string> values(const char* label, const char* name) { return DumpColumn(dump(label), name); }
  // Counting exact matches lets one check show that an id is gone (0), kept (1) or doubled (2).
  static long count(const std::vector<std::string>& values, const std::string& value) {
    return std::count(values.begin(), values.end(), value);
  }
};

TEST_F(ReceiptBatchFormTest, ANewBatchStartsWithTheUserRepetitiveInsertOpenToAllAndNoDistribution) {
  // The first two expectations read the form's defaults before anything is typed; the fields
  // checked after the save but never touched here must come from those defaults too.
  Run r = openList("press ?INSERTBATCH\nwindow \"Adding an AR Receipt Batch\"\n"
                   "expect field ?ARBR:UserID \"JD\"\nexpect field ?LOC:SECURE \"Allow access to other users\"\n"
                   "type ?ARBR:BATCHID \"40\"\ntype ?ARBR:Description \"Lockbox\"\n"
                   "type ?ARBR:DefaultAccount \"\"\npress ?OK\nwindow \"Receipts Entry\"\n",
                   "global GLO:LOGUSERACTIVITY \"2\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "40", "UserID"), "JD");
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "40", "REINSERT"), "1");
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "40", "SECURE"), "0");
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "40", "AUTODISTRIBUTE"), "0");
  // Comparing the whole column also proves that the save logged one action and nothing else was
  // logged.
  EXPECT_EQ(values("USERLOG", "Action"), std::vector<std::string>{"Added receipt batch (40) Lockbox"});
}

TEST_F(ReceiptBatchFormTest, TheSettingsChosenAreSavedWithAllTwelveCharactersOfTheCashAccount) {
  // The stored number is one less than the position chosen: the third choice of ?LOC:SECURE and of
  // ?ARBR:AUTODISTRIBUTE is saved as 2.
  Run r = run("UpdateARBatchR", 2, R"S(
fetch ARBATCHR KEYBATCHID "30"
window "Changing an AR Receipt Batch"
expect visible ?ARBR:DEFAULTTOPROGRESSBILLING
select ?LOC:SECURE 3
select ?ARBR:AUTODISTRIBUTE 3
check ?ARBR:DEFAULTTOPROGRESSBILLING
uncheck ?ARBR:REINSERT
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "30", "SECURE"), "2");
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "30", "AUTODISTRIBUTE"), "2");
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "30", "DEFAULTTOPROGRESSBILLING"), "1");
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "30", "REINSERT"), "0");
}

struct IdChangeCase {
  const char* name;
  const char* newID;
  bool saved;
};

// The base class is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReceiptBatchIdChange : public ReceiptBatchFormTest, public ::testing::WithParamInterface<IdChangeCase> {};

// Batch 32 is empty, 31 is another batch; batch 30's receipts stay where
// they are whatever happens.
TEST_P(ReceiptBatchIdChange, AnEmptyBatchTakesAFreeIdOnly) {
  const IdChangeCase& c = GetParam();
  addBatch(31, "ADM", 0);
  addBatch(32, "ADM", 0);
  std::string script = "fetch ARBATCHR KEYBATCHID \"32\"\nwindow \"Changing an AR Receipt Batch\"\ntype ?ARBR:BATCHID \"" +
                       std::string(c.newID) + "\"\npress ?OK\n";
  // A taken id brings a message and leaves the form open, so the script has to answer and cancel
  // before the form can close.
  script += c.saved ? "expect closed 1\n"
                    : "expect message \"already exists\"\nanswer 1\npress ?CANCEL\nexpect closed 2\n";
  Run r = run("UpdateARBatchR", 2, script);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> batches = values("ARBATCHR", "BATCHID");
  // Changing 32 to 33 must leave 30, 31 and 33, a renamed row and not a copy. A refused change to
  // 31 must leave 30, 31 and 32, with 31 still there once.
  EXPECT_EQ(count(batches, "32"), c.saved ? 0 : 1);
  EXPECT_EQ(count(batches, "31"), 1);
  EXPECT_EQ(count(batches, c.newID), 1);
  for (const char* receipt : {"70001", "70002", "70003"}) {
    EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", receipt, "BATCHID"), "30") << receipt;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReceiptBatchIdChange,
                         ::testing::Values(IdChangeCase{"ToAFreeId", "33", true},
                                           IdChangeCase{"ToAnotherBatchsId", "31", false},
                                           IdChangeCase{"ToTheBatchWithReceipts", "30", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptBatchFormTest, ABatchWithReceiptsKeepsItsId) {
  // Typing the id is the last step, so the failure wanted below comes from the field refusing
  // input, not from a later save.
  Run r = run("UpdateARBatchR", 2, "fetch ARBATCHR KEYBATCHID \"30\"\ntype ?ARBR:BATCHID \"35\"\n");
  EXPECT_NE(r.result.status, 0);
  EXPECT_EQ(count(values("ARBATCHR", "BATCHID"), "30"), 1);
}

TEST_F(ReceiptBatchFormTest, AnotherOwnersSecureBatchOpensOnlyWithTheSystemPassword) {
  // The batch belongs to KL and is secure, while the form is run by another user, so its fields
  // stay closed until the override succeeds.
  addBatch(5, "KL", 1);
  ASSERT_TRUE(SetSystemPassword("Sesame"));
  CloseIdleConnections();
  Run r = run("UpdateARBatchR", 2, R"S(
fetch ARBATCHR KEYBATCHID "5"
expect visible ?OVERRIDEBUTTON
press ?OVERRIDEBUTTON
type ?ENTEREDPASSWORD "wrong"
expect message "Please enter the correct System Password."
answer 1
expect visible ?OVERRIDEBUTTON
type ?ENTEREDPASSWORD "Sesame"
expect hidden ?OVERRIDEBUTTON
type ?ARBR:Description "Opened"
type ?ARBR:UserID "ADM"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // The script has already matched a message, so the list is not empty when front() is read; the
  // same message must also hold this second text.
  EXPECT_NE(r.of("message").front().find("Incorrect Password"), std::string::npos);
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "5", "Description"), "Opened");
  // The password opens the owner field as well, which stays closed to other users in a batch that
  // is merely open to all.
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "5", "UserID"), "ADM");
}

// Without the password the fields take nothing; an open batch of another
// owner takes every change but a new owner.
TEST_F(ReceiptBatchFormTest, OnlyTheOwnerChangesTheOwner) {
  addBatch(5, "KL", 1);
  addBatch(6, "KL", 0);
  // Each refused entry gets a run of its own, because a script ends at its first failing step and
  // would never reach the ones after it.
  Run secured = run("UpdateARBatchR", 2, "fetch ARBATCHR KEYBATCHID \"5\"\ntype ?ARBR:Description \"Taken\"\n");
  EXPECT_NE(secured.result.status, 0);
  Run open = run("UpdateARBatchR", 2,
                 "fetch ARBATCHR KEYBATCHID \"6\"\nexpect hidden ?OVERRIDEBUTTON\ntype ?ARBR:Description \"Shared\"\n"
                 "press ?OK\nexpect closed 1\n");
  ASSERT_EQ(open.result.status, 0) << open.result.failure;
  Run owner = run("UpdateARBatchR", 2, "fetch ARBATCHR KEYBATCHID \"6\"\ntype ?ARBR:UserID \"ADM\"\n");
  EXPECT_NE(owner.result.status, 0);
  // Still the text addBatch wrote, so the refused typing left no trace in the file.
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "5", "Description"), "Receipts 5");
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "6", "Description"), "Shared");
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "6", "UserID"), "KL");
}

}  // namespace
}  // namespace kv
