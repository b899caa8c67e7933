// The miscellaneous receipt form on the demo company: a receipt credited to
// a ledger account, a job's income or a job cost code, from a customer or
// anyone else, added to receipt batch 30 of the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ReceiptBatchFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/SYSTEMS.h"
#include "receipts/entry/ControlAccounts.h"
#include "receipts/entry/OpenInvoiceWarning.h"
#include "receipts/entry/UpdateARMiscRecpt.h"

namespace kv {
namespace {

// The type is not stored but worked out from two fields. The job decides first: a cost code
// without a job still gives a ledger-account receipt, and a job counts as a cost-code receipt only
// when a code is there too.
TEST(MiscReceiptRules, TheCreditTypeOfAStoredReceiptFollowsItsJobAndCostCode) {
  EXPECT_EQ(MiscReceiptCreditType("", ""), CreditToAccount);
  EXPECT_EQ(MiscReceiptCreditType("", "03-300"), CreditToAccount);
  EXPECT_EQ(MiscReceiptCreditType("100100", ""), CreditToJobIncome);
  EXPECT_EQ(MiscReceiptCreditType("100100", "03-300    M"), CreditToCostCode);
}

TEST(MiscReceiptRules, TheJobCostKeyPutsTheCodeAndTypeInTheirPlaces) {
  // The key is 24 characters: the job padded to 10, the code padded to 10, then the type and three
  // blanks. The last argument is where the type begins in the given code, so "03-300M" with 6 and
  // the padded form with 10 make the same key.
  EXPECT_EQ(JobCostKey("100100", "03-300    M", 10), "100100    03-300    M   ");
  EXPECT_EQ(JobCostKey("100100", "03-300M", 6), "100100    03-300    M   ");
  // Blank parts are padded as well, so a short job and no code still give the full 24 characters.
  EXPECT_EQ(JobCostKey("12", "", 10).size(), 24u);
}

TEST(ControlAccountRule, TheFirstControlAccountInOrderNamesCategoryAndLedger) {
  SYSTEMSRecord company{};
  // Two accounts are each given to two uses, so the test shows which use wins: 1200-00 is named as
  // receivables rather than retention, and 1450-00 as labor rather than job income.
  company.DefaultARAccount = "1200-00";
  company.RetentionControlAccount = "1200-00";
  company.LaborWIPAccount = "1450-00";
  company.JobIncomeWIPAccount = "1450-00";
  std::optional<ControlAccountUse> receivable = ControlAccountOf(company, "1200-00");
  ASSERT_TRUE(receivable);
  // The category carries its leading blanks with it, because the question shows it on a line of
  // its own; a shorter name gets more blanks, 19 here against 17 for the longer labor name.
  EXPECT_EQ(receivable->category, std::string(19, ' ') + "Accounts Receivable");
  EXPECT_EQ(receivable->ledger, "Accounts Receivable Ledger");
  std::optional<ControlAccountUse> labour = ControlAccountOf(company, "1450-00");
  ASSERT_TRUE(labour);
  EXPECT_EQ(labour->category, std::string(17, ' ') + "Labor Costs on Open Jobs");
  EXPECT_EQ(labour->ledger, "Job Cost Ledger");
  EXPECT_FALSE(ControlAccountOf(company, "4000-00"));
  // Control accounts the company has not set up are never matched by a blank.
  EXPECT_FALSE(ControlAccountOf(company, ""));
  // The name is passed with trailing blanks, as a fixed-width field would hold it, and they must
  // be gone before the bar that follows the name. The category line comes to 60 characters: 19
  // blanks, 19 of text and 22 blanks.
  std::string question = ControlAccountQuestion("Zunar  ", *receivable);
  EXPECT_NE(question.find("Control Account for the Zunar| module & category shown below:||" +
                          std::string(19, ' ') + "Accounts Receivable" + std::string(22, ' ') + "||"),
            std::string::npos)
      << question;
  EXPECT_NE(question.find("by-passing the |Accounts Receivable Ledger, you run"), std::string::npos);
}

// Retention still open is the retention less what was reconciled and billed of it, and the trade
// part is the amount less what was reconciled and less that open retention. In the third case 100
// - 40 - 10 leaves 50 retained, and 1000 - 300 - 50 leaves 650.
TEST(OpenInvoiceWarningRule, RetentionIsOpenApartFromTheAmount) {
  struct Case {
    const char *amount, *reconciled, *retention, *retentionReconciled, *retentionBilled;
    const char *openAmount, *openRetention;
    bool open;
  };
  // The second case has nothing open in trade yet counts as open for its 100.00 of retention. The
  // last is reconciled beyond its amount, and the -20.00 counts as open too: the test is for not
  // zero, not for above zero.
  for (const Case& c : {Case{"1000.00", "1000.00", "0.00", "0.00", "0.00", "0.00", "0.00", false},
                        Case{"1000.00", "900.00", "100.00", "0.00", "0.00", "0.00", "100.00", true},
                        Case{"1000.00", "300.00", "100.00", "40.00", "10.00", "650.00", "50.00", true},
                        Case{"500.00", "520.00", "0.00", "0.00", "0.00", "-20.00", "0.00", true}}) {
    InvoiceOpenParts parts = OpenPartsOfStoredAmount(money(c.amount), money(c.reconciled), money(c.retention),
                                                     money(c.retentionReconciled), money(c.retentionBilled));
    EXPECT_EQ(parts.trade, money(c.openAmount)) << c.amount << " " << c.reconciled;
    EXPECT_EQ(parts.retention, money(c.openRetention)) << c.amount << " " << c.reconciled;
    EXPECT_EQ(parts.open(), c.open) << c.amount << " " << c.reconciled;
  }
}

class MiscReceiptTest : public ReceiptBatchTest {
protected:
  // The batch is fetched before the caller's steps, so the form finds batch 30 in its record.
  // Request 1 adds a receipt; callers that pass 2 change one and must fetch it themselves as their
  // first step. Idle connections are closed first, as in the other fixtures that run a procedure.
  Run receipt(const std::string& steps, int request = 1) {
    CloseIdleConnections();
    return run("UpdateARMiscRecpt", request, "fetch ARBATCHR KEYBATCHID \"30\"\n" + steps);
  }

  // The receipts of batch 30 other than the fixture's three.
  std::vector<std::string> newReceipts() {
    std::string rows = dump("ARRCPTB");
    // Both columns come from the same dump, so index i is the same receipt in each. Two separate
    // dumps would not promise that if the table changed between them.
    std::vector<std::string> numbers = DumpColumn(rows, "ReceiptNumber"), batches = DumpColumn(rows, "BATCHID");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (batches[i] == "30" && numbers[i] != "70001" && numbers[i] != "70002" && numbers[i] != "70003") {
        found.push_back(numbers[i]);
      }
    }
    return found;
  }

  std::string saved(const char* column) {
    std::vector<std::string> numbers = newReceipts();
    // With no receipt or several there is no single value to give, so the answer is a text such as
    // "<0 receipts>". It equals no expected value, and the failed comparison then shows the count.
    if (numbers.size() != 1) return "<" + std::to_string(numbers.size()) + " receipts>";
    return field("ARRCPTB", "ReceiptNumber", numbers[0], column);
  }

  // Puts an invoice straight into the posted table, without a form. The ID must be one not yet in
  // use, or the ADD fails the expectation below. The number is text, which matters to the tests of
  // the list's order.
  static void addPostedInvoice(ULONG id, ULONG customer, const char* number, const char* amount,
                               const char* reconciled, const char* retention) {
    openMade(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = customer;
    ARI.InvoiceNo = number;
    ARI.PayStatusFlag = "O";
    ARI.Amount = money(amount);
    ARI.AmountReconciled = money(reconciled);
    ARI.Retention = money(retention);
    ARI.Description = std::string("Invoice ") + number;
    ADD(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  // A saved new receipt leaves the form open on the next one, which the
  // clerk cancels; the form answers completed, as it saved a receipt.
  inline static const std::string nextReceiptThenCancel =
      "window \"Adding a Receipt\"\npress ?CANCEL\nexpect closed 1\n";

  // This is a plain character pointer, so a script that starts with it wraps it in std::string
  // first; a literal cannot be joined to it with a plus sign.
  static constexpr const char* nonCustomer = "select ?RECEIPTSOURCE 2\n"
                                             "type ?ARRB:MiscSource \"Scrap metal buyer\"\n";
};

TEST_F(MiscReceiptTest, CreditingTheReceivableControlAccountIsAskedAboutFirst) {
  const std::string question = "Control Account for the";
  // The job is typed under credit type 2 and the type then set back to 1, to show that the job
  // does not survive the change. Answer 2 returns to the form with nothing saved, and the second
  // OK must ask again; answer 1 saves.
  Run r = receipt(std::string("window \"Adding a Receipt in Batch (30)\"\n") + nonCustomer +
                  "type ?ARRB:AMOUNT \"80.00\"\n"
                  "select ?CREDITTYPE 2\n"
                  "type ?ARRB:JOBID \"100100\"\n"
                  "select ?CREDITTYPE 1\n"
                  "type ?ARRB:CREDITACCOUNT \"1200-00\"\n"
                  "press ?OK\n"
                  "expect message \"|" + std::string(19, ' ') + "Accounts Receivable" + std::string(22, ' ') +
                  "||If you post directly to this account, by-passing the |Accounts Receivable Ledger\"\n"
                  "answer 2\n"
                  "window \"Adding a Receipt\"\n"
                  "press ?OK\n"
                  "expect message \"" + question + "\"\n"
                  "answer 1\n" +
                  nextReceiptThenCancel);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // saved() needs exactly one new receipt, so these checks also prove that the first OK, answered
  // with 2, stored nothing.
  EXPECT_EQ(saved("MISCRECEIPT"), "1");
  EXPECT_EQ(saved("CREDITACCOUNT"), "1200-00");
  // The job typed before the credit type went back to 1 must be gone, or the reopened receipt
  // would be taken for a job receipt.
  EXPECT_EQ(saved("JOBID"), "");
  EXPECT_EQ(saved("COSTCODE"), "");
  // Customer 0 together with a MiscSource is how a receipt from someone who is not a customer is
  // stored.
  EXPECT_EQ(saved("CUSTOMERID"), "0");
  EXPECT_EQ(saved("MiscSource"), "Scrap metal buyer");
}

// A company set-up that cannot be read when the receipt is saved refuses
// the save rather than skip the question about a control account, and the
// run ends in failure.
TEST_F(MiscReceiptTest, ASetUpThatCannotBeReadRefusesTheSave) {
  // Every read of the set-up fails, the form's own as well.
  for (int i = 0; i < 10; ++i) FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  // 1200-00 is the account that raises the control account question in the test above. Here the
  // read error must come in its place, and OK must leave the form open with nothing saved, so that
  // Cancel answers 2.
  Run r = receipt(std::string("window \"Adding a Receipt in Batch (30)\"\n") + nonCustomer +
                  "type ?ARRB:AMOUNT \"80.00\"\n"
                  "select ?CREDITTYPE 1\n"
                  "type ?ARRB:CREDITACCOUNT \"1200-00\"\n"
                  "press ?OK\n"
                  "expect message \"disk I/O error (10) Reading Systems\"\n"
                  "answer 1\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  // Ten failures were queued and the run may use fewer; the rest would otherwise strike later
  // reads of the set-up.
  ClearFaults();
  // The script answers the message and closes the form in good order, yet the run must still
  // report failure and name the read that caused it.
  EXPECT_NE(r.result.status, 0) << r.trace();
  EXPECT_NE(r.result.failure.find("Reading Systems"), std::string::npos) << r.result.failure;
  EXPECT_TRUE(newReceipts().empty());
}

// Receipts come in runs: after each save the form stays open on a fresh
// receipt, whether or not the batch repeats inserts.
class MiscReceiptRun : public MiscReceiptTest, public ::testing::WithParamInterface<BYTE> {};

// The batch's REINSERT flag is set to the parameter before the form runs, and the same outcome is
// expected for both values.
TEST_P(MiscReceiptRun, TheFormStaysOpenForTheNextReceiptAfterEachSave) {
  OPEN(ARBATCHR);
  CLEAR(ARBATCHR);
  ARBR.BATCHID = 30;
  GET(ARBATCHR, ARBR.KEYBATCHID);
  // The test stops here on a failed read, since the PUT below would otherwise write from a record
  // that was never fetched.
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARBR.REINSERT = GetParam();
  PUT(ARBATCHR);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARBATCHR);
  // Makes the steps for one whole receipt. The payer is chosen again each time because the form
  // does not carry it over, and the closing window step proves that the form is back on a new
  // receipt.
  auto oneReceipt = [](const char* amount) {
    return std::string(nonCustomer) + "type ?ARRB:AMOUNT \"" + amount +
           "\"\ntype ?ARRB:CREDITACCOUNT \"4900-00\"\npress ?OK\nwindow \"Adding a Receipt\"\n";
  };
  // The blank MiscSource between the two shows that the second receipt starts empty instead of as
  // a copy of the first. Cancel then drops only the unsaved third one, and the form answers 1
  // because receipts were saved.
  Run r = receipt(oneReceipt("10.00") + "expect field ?ARRB:MiscSource \"\"\n" + oneReceipt("20.00") +
                  "press ?CANCEL\nexpect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> amounts;
  for (const std::string& number : newReceipts()) amounts.push_back(field("ARRCPTB", "ReceiptNumber", number, "AMOUNT"));
  // The amounts are sorted as text so that the check does not rest on the order in which the dump
  // lists the receipts.
  std::sort(amounts.begin(), amounts.end());
  EXPECT_EQ(amounts, (std::vector<std::string>{"10.00", "20.00"}));
}

// 0 and 1 are the batch's two settings for repeating inserts, so the tests cover it both off and
// on.
INSTANTIATE_TEST_SUITE_P(BatchRepeats, MiscReceiptRun, ::testing::Values(BYTE{0}, BYTE{1}));

// A negative amount is money given back; no amount at all is no receipt.
TEST_F(MiscReceiptTest, AnyAmountButZeroSaves) {
  struct Case {
    const char* amount;
    bool saves;
  };
  // The refused amount stands between two that save, so the last case also shows that a refusal
  // leaves nothing behind to disturb the next run.
  for (const Case& c : {Case{"-25.00", true}, Case{"0.00", false}, Case{"12.50", true}}) {
    std::string steps = std::string(nonCustomer) + "type ?ARRB:AMOUNT \"" + c.amount +
                        "\"\ntype ?ARRB:CREDITACCOUNT \"4900-00\"\npress ?OK\n";
    // After a save the form has moved on to a new receipt and Cancel answers 1. After a refusal
    // the same receipt is still open, nothing was saved and Cancel answers 2.
    steps += c.saves ? nextReceiptThenCancel : "window \"Adding a Receipt\"\npress ?CANCEL\nexpect closed 2\n";
    Run r = receipt(steps);
    ASSERT_EQ(r.result.status, 0) << c.amount << ": " << r.result.failure;
    if (c.saves) {
      EXPECT_EQ(saved("AMOUNT"), c.amount);
      EXPECT_EQ(saved("CREDITACCOUNT"), "4900-00");
      // The next case must start without this receipt: saved() would find two and answer "<2
      // receipts>", and the zero case expects none. The table is emptied and the fixture set up
      // anew.
      EMPTY(ARRCPTB);
      ReceiptBatchTest::SetUp();
    } else {
      EXPECT_TRUE(newReceipts().empty()) << c.amount;
    }
  }
}

TEST_F(MiscReceiptTest, WhatMustBeFilledStopsOkUntilItIs) {
  // Each OK that lacks something must leave the form open, or the steps after it would find no
  // control to work on. The steps supply one missing thing at a time: payer, job, then cost code.
  // The last gap is closed by going back to job income, which needs no code.
  Run r = receipt("type ?ARRB:AMOUNT \"40.00\"\n"
                  "press ?OK\n"  // no customer
                  "select ?RECEIPTSOURCE 2\n"
                  "press ?OK\n"  // no payer's name
                  "type ?ARRB:MiscSource \"Vendor refund\"\n"
                  "select ?CREDITTYPE 2\n"
                  "expect visible ?ARRB:JOBID\n"
                  "expect hidden ?ARRB:CREDITACCOUNT\n"
                  "press ?OK\n"  // no job
                  "select ?CREDITTYPE 3\n"
                  "expect visible ?ARRB:COSTCODE\n"
                  "type ?ARRB:JOBID \"100100\"\n"
                  "expect field ?LOC:CREDITDESC \"Westover Hills Retail Center\"\n"
                  "press ?OK\n"  // no cost code
                  "window \"Adding a Receipt\"\n"
                  "select ?CREDITTYPE 2\n"
                  "press ?OK\n" +
                  nextReceiptThenCancel);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // The job was typed under the cost code type and must still be there after the change to job
  // income.
  EXPECT_EQ(saved("JOBID"), "100100");
  EXPECT_EQ(saved("COSTCODE"), "");
  // The job's income account is the one credited.
  EXPECT_EQ(saved("CREDITACCOUNT"), "4000-00");
}

TEST_F(MiscReceiptTest, ANameOrJobThatMatchesNothingOpensItsPickList) {
  // A name or job that matches nothing opens its list at once, before OK is pressed. Closing the
  // list without a choice must leave the typed text as it was, so the clerk can correct it instead
  // of typing it again.
  Run r = receipt("global UserID \"ADM\"\n"
                  "type ?ENTEREDCUSTOMER \"QQZZ\"\n"
                  "window \"Select a Customer\"\n"
                  "close\n"
                  "window \"Adding a Receipt\"\n"
                  "expect field ?ENTEREDCUSTOMER \"QQZZ\"\n"
                  "select ?RECEIPTSOURCE 2\n"
                  "select ?CREDITTYPE 2\n"
                  "type ?ARRB:JOBID \"QQ9\"\n"
                  "window \"Select a Job\"\n"
                  "close\n"
                  "window \"Adding a Receipt\"\n"
                  "expect field ?ARRB:JOBID \"QQ9\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(newReceipts().empty());
}

TEST_F(MiscReceiptTest, WhatIsNotOnFileIsRefusedAtOkNamingTheField) {
  // Closing the pick list leaves the unknown account in the field, so leaving the field is not
  // what stops it. OK has to check again, and its message names both the field and the value.
  Run r = receipt(std::string(nonCustomer) +
                  "type ?ARRB:AMOUNT \"10.00\"\n"
                  "type ?ARRB:CREDITACCOUNT \"9999-99\"\n"
                  "window \"Select\"\n"
                  "close\n"
                  "window \"Adding a Receipt\"\n"
                  "press ?OK\n"
                  "expect message \"The Credit Account 9999-99 is not on file.\"\n"
                  "answer 1\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(newReceipts().empty());
}

// The job's income account stays on a job receipt; on a ledger-account
// receipt the customer's own income account is proposed.
TEST_F(MiscReceiptTest, TheCustomersIncomeAccountIsProposedOnlyForALedgerAccount) {
  // The job is typed before the customer, so a proposal made when the customer is entered would
  // come last and replace the job's account. Finding 4100-00 in the saved receipt shows that it
  // did not.
  Run r = receipt("select ?CREDITTYPE 2\n"
                  "type ?ARRB:JOBID \"100200\"\n"
                  "type ?ENTEREDCUSTOMER \"1\"\n"
                  "window \"Warning: Open Invoices Found\"\n"
                  "press ?OK\n"
                  "type ?ARRB:AMOUNT \"60.00\"\n"
                  "press ?OK\n" +
                  nextReceiptThenCancel);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(saved("CREDITACCOUNT"), "4100-00");
  EXPECT_EQ(saved("CUSTOMERID"), "1");
}

TEST_F(MiscReceiptTest, ACustomersOpenInvoicesAreListedInNumberOrderAsText) {
  // The four invoices cover the cases: 9 is wholly open, 10 has 150.00 left of 200.00, 11 is fully
  // reconciled and must not be listed, and 12 has only its 40.00 of retention open, as 400 - 360 -
  // 40 leaves no trade amount.
  addPostedInvoice(9901, 17, "9", "100.00", "0.00", "0.00");
  addPostedInvoice(9902, 17, "10", "200.00", "50.00", "0.00");
  addPostedInvoice(9903, 17, "11", "300.00", "300.00", "0.00");
  addPostedInvoice(9904, 17, "12", "400.00", "360.00", "40.00");
  // Tabs part the columns, the last two being the open amount and the open retention; a part that
  // is zero shows as blank. The numbers sort as text, so 10 and 12 come before 9.
  Run r = receipt("type ?ENTEREDCUSTOMER \"17\"\n"
                  "window \"Warning: Open Invoices Found\"\n"
                  "expect rows ?INVOICELIST 3\n"
                  "expect row ?INVOICELIST 1 \"10\t\t\tInvoice 10\t150.00\t\"\n"
                  "expect row ?INVOICELIST 2 \"12\t\t\tInvoice 12\t\t40.00\"\n"
                  "expect row ?INVOICELIST 3 \"9\t\t\tInvoice 9\t100.00\t\"\n"
                  "press ?OK\n"
                  "window \"Adding a Receipt\"\n"
                  "expect field ?LOCALCUSTOMER \"High Desert Drywall\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// "View Invoice Details" opens the posted invoice of the highlighted row,
// whatever place the text order gives it, and the warning stays open after.
TEST_F(MiscReceiptTest, ViewInvoiceDetailsShowsTheHighlightedInvoice) {
  // 9 is added first and has the lower ID, yet it is listed second. Taking the invoice by its
  // place in the table instead of by its row would therefore open the wrong one.
  addPostedInvoice(9901, 17, "9", "100.00", "0.00", "0.00");
  addPostedInvoice(9902, 17, "10", "200.00", "50.00", "0.00");
  struct Case {
    int row;
    const char* number;
    const char* amount;
  };
  // Row 1 expects 200.00, the full amount of invoice 10, and not the 150.00 that is still open,
  // since the details come from the posted invoice itself.
  for (const Case& c : {Case{1, "10", "200.00"}, Case{2, "9", "100.00"}}) {
    // The run starts the form afresh for each case and ends in Cancel, which saves no receipt, so
    // the two invoices added above serve both cases.
    Run r = receipt("type ?ENTEREDCUSTOMER \"17\"\n"
                    "window \"Warning: Open Invoices Found\"\n"
                    "select ?INVOICELIST " + std::to_string(c.row) + "\n"
                    "press ?VIEWDETAILS\n"
                    "window \"View a Posted Invoice\"\n"
                    "expect field ?ARI:InvoiceNo \"" + c.number + "\"\n"
                    "expect field ?ARI:Amount \"" + c.amount + "\"\n"
                    "press ?CLOSE\n"
                    "window \"Warning: Open Invoices Found\"\n"
                    "expect rows ?INVOICELIST 2\n"
                    "press ?OK\n"
                    "window \"Adding a Receipt\"\n"
                    "press ?CANCEL\n"
                    "expect closed 2\n");
    EXPECT_EQ(r.result.status, 0) << c.number << '\n' << r.result.failure;
  }
}

TEST_F(MiscReceiptTest, ADepositReferenceKeepsToOneCheckingAccount) {
  addPostedInvoice(9905, 1, "R-1", "0.00", "0.00", "0.00");
  // Reference D-0410 is already in use with account 1000-00, so 1300-00 is refused. Only the
  // account is then changed, not the reference, and the save goes through: a reference may be used
  // again as long as the account is the same.
  Run r = receipt(std::string(nonCustomer) +
                  "type ?ARRB:AMOUNT \"10.00\"\n"
                  "type ?ARRB:CREDITACCOUNT \"4900-00\"\n"
                  "type ?ARRB:DepositRef \"D-0410\"\n"
                  "type ?ARRB:GLACCOUNT \"1300-00\"\n"
                  "press ?OK\n"
                  "expect message \"Deposit Reference 'D-0410' has already |been used for a deposit to checking "
                  "account 1000-00.|\"\n"
                  "answer 1\n"
                  "type ?ARRB:GLACCOUNT \"1000-00\"\n"
                  "press ?OK\n" +
                  nextReceiptThenCancel,
                  1);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(MiscReceiptTest, AReopenedReceiptShowsWhatItCredits) {
  // The second fetch loads the receipt to be changed, and request 2 opens it under the "Changing"
  // title. Saving a change closes the form at once, unlike a new receipt, which is followed by the
  // next.
  Run r = receipt("fetch ARRCPTB KEYRECEIPTNUMBER \"70003\"\n"
                  "window \"Changing a Receipt in Batch (30)\"\n"
                  "expect field ?ARRB:MiscSource \"Parking lot rent\"\n"
                  "type ?ARRB:AMOUNT \"175.00\"\n"
                  "type ?ARRB:CREDITACCOUNT \"4900-00\"\n"
                  "press ?OK\n"
                  "expect closed 1\n",
                  2);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "70003", "AMOUNT"), "175.00");
  // Only the amount and the credit account were typed, so the receipt must still be a
  // miscellaneous one without a customer after the save.
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "70003", "CUSTOMERID"), "0");
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "70003", "MISCRECEIPT"), "1");
}

// Whatever was attached or noted on a new receipt goes with it when it is
// cancelled; a saved receipt keeps its own.
TEST_F(MiscReceiptTest, CancellingANewReceiptTakesItsAttachmentsAndNotes) {
  // 70004 is the number the new receipt takes: one above the highest.
  addNoteAndAttachment(70004, "Scan of the check");
  // 70003 is a stored receipt in the same batch. Its note and attachment are there to show that
  // the clean-up goes by receipt number and does not sweep the whole batch.
  addNoteAndAttachment(70003, "Lease");
  // The number is checked first because the note and attachment were filed under 70004 beforehand;
  // had the form taken another number, the counts below would fail for a reason that is hard to
  // see.
  Run r = receipt("expect value ARRB:ReceiptNumber \"70004\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> images = DumpColumn(dump("IMAGES"), "NUMERICID");
  std::vector<std::string> notes = DumpColumn(dump("NOTES"), "EntityID");
  EXPECT_EQ(std::count(images.begin(), images.end(), "70004"), 0);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "70004"), 0);
  EXPECT_EQ(std::count(images.begin(), images.end(), "70003"), 1);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "70003"), 1);
}

// Files dropped on the Attachments tab are asked about, captioned by their
// names and typed by their last extension; a note added on the Notes tab
// goes with them when the new receipt is cancelled, stored copies included.
TEST_F(MiscReceiptTest, DroppedFilesAndANoteGoWithACancelledNewReceipt) {
  // The files to drop are made in a folder of their own, apart from the Attachments folder that is
  // searched for stored copies at the end.
  std::filesystem::path in = std::filesystem::path(folder) / "scans";
  std::filesystem::create_directories(in);
  for (const char* name : {"scan.v2.pdf", "photo.jpeg", "README"}) std::ofstream(in / name) << name << "\n";
  std::string steps = "select ?SHEET1 2\n";
  // The question comes once for each file, so every drop is followed by its own message and
  // answer.
  for (const char* name : {"scan.v2.pdf", "photo.jpeg", "README"}) {
    steps += "drop ?IMAGELIST \"" + (in / name).string() +
             "\"\nexpect message \"Would you like to attach this file|to this receipt?\"\nanswer \"Yes\"\n";
  }
  // Each row is checked twice, once for the caption and once for the type. "scan.v2.pdf" must be
  // typed by "pdf" and not by "v2", and README, which has no extension, becomes "Other". Cancel
  // comes after the note is saved, so there is a stored note to remove.
  steps += "expect rows ?IMAGELIST 3\n"
           "expect row ?IMAGELIST 1 \"scan.v2.pdf\"\n"
           "expect row ?IMAGELIST 1 \"PDF\"\n"
           "expect row ?IMAGELIST 2 \"photo.jpeg\"\n"
           "expect row ?IMAGELIST 2 \"Bitmap\"\n"
           "expect row ?IMAGELIST 3 \"README\"\n"
           "expect row ?IMAGELIST 3 \"Other\"\n"
           "select ?SHEET1 3\n"
           "press ?INSERT:3\n"
           "window \"Adding a Note\"\n"
           "type ?NOTE:HEADING \"Check\"\n"
           "type ?NOTE:NOTE \"Scanned at the counter\"\n"
           "press ?OK\n"
           "window \"Adding a Receipt\"\n"
           "expect rows ?NOTELIST 1\n"
           "press ?CANCEL\n"
           "expect closed 2\n";
  Run r = receipt(steps);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> images = DumpColumn(dump("IMAGES"), "NUMERICID");
  std::vector<std::string> notes = DumpColumn(dump("NOTES"), "EntityID");
  // The records are checked under 70004, the number that the new receipt takes; the stored files
  // are checked apart from them below.
  EXPECT_EQ(std::count(images.begin(), images.end(), "70004"), 0);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "70004"), 0);
  std::filesystem::path stored = std::filesystem::path(folder) / "Attachments";
  std::vector<std::string> copies;
  // The folder need not exist, and listing a missing one would throw, so no folder counts as no
  // copies.
  if (std::filesystem::exists(stored)) {
    for (const auto& entry : std::filesystem::directory_iterator(stored)) copies.push_back(entry.path().filename());
  }
  // Only the demo's own attachments keep their stored copies.
  std::vector<std::string> kept = DumpColumn(dump("IMAGES"), "RECORDID");
  // A stored copy bears the RECORDID of its attachment as its file name. A copy without such a
  // record was left behind by the cancelled receipt. The check runs one way: it does not ask that
  // each record has a copy.
  for (const std::string& copy : copies) EXPECT_NE(std::count(kept.begin(), kept.end(), copy), 0) << copy;
}

// Only the ledger-account type clears what the job types entered: a cost
// code kept under "Job Income" makes the saved receipt a cost-code one.
TEST_F(MiscReceiptTest, ACostCodeKeptUnderJobIncomeReopensAsACostCodeReceipt) {
  // The code is entered under type 3 and only hidden by the change to type 2, so OK saves it along
  // with the job.
  Run r = receipt(std::string(nonCustomer) +
                  "type ?ARRB:AMOUNT \"86.25\"\n"
                  "select ?CREDITTYPE 3\n"
                  "type ?ARRB:JOBID \"100100\"\n"
                  "type ?ARRB:COSTCODE \"03-300    M\"\n"
                  "expect field ?LOC:CODEDESC \"Cast-in-Place Concrete\"\n"
                  "select ?CREDITTYPE 2\n"
                  "expect hidden ?ARRB:COSTCODE\n"
                  "press ?OK\n" +
                  nextReceiptThenCancel);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // This stops the test unless exactly one new receipt was saved, which the front() below relies
  // on: it must not be called on an empty list.
  ASSERT_EQ(saved("COSTCODE"), "03-300    M");
  // The credit type is worked out again from the stored job and code, so the receipt saved under
  // "Job Income" opens as "Job/Cost Code" with both descriptions filled in. Going to type 1 then
  // clears the job and the code, as the saved values confirm.
  Run again = receipt("fetch ARRCPTB KEYRECEIPTNUMBER \"" + newReceipts().front() +
                          "\"\n"
                          "expect field ?CREDITTYPE \"Job/Cost Code\"\n"
                          "expect visible ?ARRB:COSTCODE\n"
                          "expect field ?LOC:CODEDESC \"Cast-in-Place Concrete\"\n"
                          "expect field ?LOC:CREDITDESC \"Westover Hills Retail Center\"\n"
                          "select ?CREDITTYPE 1\n"
                          "expect hidden ?ARRB:JOBID\n"
                          "type ?ARRB:CREDITACCOUNT \"4900-00\"\n"
                          "press ?OK\n"
                          "expect closed 1\n",
                      2);
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  EXPECT_EQ(saved("JOBID"), "");
  EXPECT_EQ(saved("COSTCODE"), "");
  EXPECT_EQ(saved("CREDITACCOUNT"), "4900-00");
}

// An opened non-customer receipt is not switched by the focus first passing
// over "Existing Customer"; choosing it afterwards switches it.
TEST_F(MiscReceiptTest, ANonCustomerReceiptStaysOneUntilTheClerkChoosesACustomer) {
  // Focus is put on the first radio button without choosing it. If that alone switched the receipt
  // to a customer, the payer's name would be cleared and the check below would not find "Parking
  // lot rent".
  Run kept = receipt("fetch ARRCPTB KEYRECEIPTNUMBER \"70003\"\n"
                     "focus ?RECEIPTSOURCE:RADIO1\n"
                     "type ?ARRB:CREDITACCOUNT \"4900-00\"\n"
                     "press ?OK\n"
                     "expect closed 1\n",
                     2);
  ASSERT_EQ(kept.result.status, 0) << kept.result.failure;
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "70003", "MiscSource"), "Parking lot rent");
  // The same receipt is opened again, unchanged as to its payer. This time the button is chosen
  // after the focus, which must clear the name at once, before any customer is typed.
  Run switched = receipt("fetch ARRCPTB KEYRECEIPTNUMBER \"70003\"\n"
                         "focus ?RECEIPTSOURCE:RADIO1\n"
                         "select ?RECEIPTSOURCE 1\n"
                         "expect field ?ARRB:MiscSource \"\"\n"
                         "type ?ENTEREDCUSTOMER \"17\"\n"
                         "press ?OK\n"
                         "expect closed 1\n",
                         2);
  ASSERT_EQ(switched.result.status, 0) << switched.result.failure;
  // Both sides of the switch are checked, since a receipt that kept its old payer's name beside
  // customer 17 would name two payers.
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "70003", "CUSTOMERID"), "17");
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "70003", "MiscSource"), "");
}

}  // namespace
}  // namespace kv
