// A receipt that brings in more than it applies: the question at OK and
// what each answer leaves on the receipt and the invoices. Customer 17 of
// the demo owes nothing; each case gives it the invoices it needs.
// Receipt batch 41 distributes fully; GL batches 1 and 5 are on file.
#include <gtest/gtest.h>

#include "ReceiptBatchFixture.h"
#include "receipts/entry/ConfirmOverpayment.h"

namespace kv {
namespace {

// The wording of the question and the choice it starts on are checked as plain function calls; the
// other tests play scripted steps through the receipt form and its Overpayment Handling window.
// Each script runs against files that keep their contents from one run to the next within a test,
// so a later run sees the invoices and receipt an earlier one left. The outcome is then read back
// from two places: the refund fields of the receipt and WriteOffThisReceipt of the invoice. A
// saved receipt is reopened by fetching it by number and running with request 2.
TEST(OverpaymentQuestion, TheQuestionNamesTheCustomerAndTheAmountWithoutBlanks) {
  // The blanks after the name are dropped and the amount gets a thousands comma: 1300.00 becomes
  // $1,300.00.
  EXPECT_EQ(OverpaymentQuestionText(25, "Norland Lumber   ", money("1300.00")),
            "This receipt from customer (25) Norland Lumber has not been fully reconciled. How do you wish to treat "
            "the unreconciled amount of $1,300.00?");
  // An empty name still leaves its separating blanks, hence two before "has", and the minus sign
  // follows the dollar sign.
  EXPECT_EQ(OverpaymentQuestionText(7, "", money("-0.50")),
            "This receipt from customer (7)  has not been fully reconciled. How do you wish to treat the unreconciled "
            "amount of $-0.50?");
}

TEST(OverpaymentQuestion, TheStartingChoiceFollowsWhatTheReceiptChoseBefore) {
  struct Case {
    bool tagged;
    ULONG batch;
    OverpaymentChoice expected;
  };
  // The tag is looked at first: with a tag, batch 5 and batch 0 both give RaiseInvoice. Without
  // one, a batch other than 0 means RefundCheck, and 0 means Credit.
  for (const Case& c : {Case{true, 5, OverpaymentChoice::RaiseInvoice}, Case{true, 0, OverpaymentChoice::RaiseInvoice},
                        Case{false, 5, OverpaymentChoice::RefundCheck}, Case{false, 0, OverpaymentChoice::Credit}}) {
    EXPECT_EQ(StartingOverpaymentChoice(c.tagged, c.batch), c.expected) << c.tagged << " " << c.batch;
  }
}

class OverpaymentTest : public ReceiptBatchTest {
protected:
  // Opens and closes ARINV around the one record. CLEAR comes first so that no field is carried
  // over from a record used before, and the result is checked with EXPECT so that CLOSE is still
  // reached when ADD fails.
  static void addOpenInvoice(ULONG id, const char* number, const char* amount) {
    openMade(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = 17;
    ARI.InvoiceNo = number;
    ARI.PayStatusFlag = "O";
    ARI.Amount = money(amount);
    ARI.ARAccount = "1200-00";
    ADD(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  // Puts the fetch of batch 41 ahead of the given steps, so scripts start with the batch already
  // read. Request 1 enters a new receipt and 2 reopens one, in which case the steps must begin by
  // fetching it.
  Run receipt(const std::string& steps, int request = 1) {
    CloseIdleConnections();
    return run("UpdateARRecpt", request, "fetch ARBATCHR KEYBATCHID \"41\"\n" + steps);
  }

  // The one receipt customer 17 has.
  std::string savedReceipt() {
    std::string rows = dump("ARRCPTB");
    std::vector<std::string> numbers = DumpColumn(rows, "ReceiptNumber"), customers = DumpColumn(rows, "CUSTOMERID");
    std::string found = "<none>";
    // Both columns come from the same dump, so index i is the same receipt in each. If the
    // customer had several, the last one would be returned, so a test should save only one for
    // customer 17.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (customers[i] == "17") found = numbers[i];
    }
    return found;
  }

  // Looks the receipt number up again on each call, so it can be used right after a run without
  // keeping the number.
  std::string receiptField(const char* column) { return field("ARRCPTB", "ReceiptNumber", savedReceipt(), column); }
  std::string invoice(const char* id, const char* column) { return field("ARINV", "InvoiceID", id, column); }

  // A receipt of 1,000.00 over one invoice of 700.00, up to the question.
  static constexpr const char* overpaid = "type ?ENTEREDCUSTOMER \"17\"\n"
                                          "type ?ARRB:AMOUNT \"1000.00\"\n"
                                          "expect field ?AMOUNTNOTYETRECONCILED \"300.00\"\n"
                                          "press ?OK\n"
                                          "window \"Overpayment Handling\"\n";
};

TEST_F(OverpaymentTest, ARefundCheckKeepsItsBatchWhenTheReceiptIsSavedAgain) {
  addOpenInvoice(9801, "OP-1", "700.00");
  // 1,000.00 less the invoice's 700.00 leaves the 300.00 in question. The only invoice comes in
  // already tagged, and choosing 2 swaps the invoice list for the batch field.
  Run r = receipt(std::string(overpaid) +
                  "expect field ?QUESTIONTEXT \"This receipt from customer (17) High Desert Drywall has not been "
                  "fully reconciled. How do you wish to treat the unreconciled amount of $300.00?\"\n"
                  "expect rows ?INVOICELIST 1\n"
                  "expect row ?INVOICELIST 1 \"~Checkon.ico\tOP-1\"\n"
                  "expect row ?INVOICELIST 1 \"300.00\"\n"
                  "select ?OVERPAYTYPE 2\n"
                  "expect visible ?GLBATCHID\n"
                  "expect hidden ?INVOICELIST\n"
                  "type ?GLBATCHID \"5\"\n"
                  "press ?PROCEED\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // The refund is recorded on the receipt alone; the tagged invoice must keep a write-off of zero
  // because the answer was not to raise it.
  EXPECT_EQ(receiptField("REFUNDAMOUNT"), "300.00");
  EXPECT_EQ(receiptField("REFUNDGLBATCH"), "5");
  EXPECT_EQ(invoice("9801", "WriteOffThisReceipt"), "0.00");

  // No choice is selected in this run: the stored batch 5 alone must bring the window up on the
  // refund check with its batch filled in.
  Run again = receipt("fetch ARRCPTB KEYRECEIPTNUMBER \"" + savedReceipt() +
                          "\"\n"
                          "press ?OK\n"
                          "window \"Overpayment Handling\"\n"
                          "expect visible ?GLBATCHID\n"
                          "expect field ?GLBATCHID \"5\"\n"
                          "press ?PROCEED\n"
                          "expect closed 1\n",
                      2);
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  EXPECT_EQ(receiptField("REFUNDGLBATCH"), "5");
  EXPECT_EQ(receiptField("REFUNDAMOUNT"), "300.00");
}

TEST_F(OverpaymentTest, ARefundCheckNeedsABatch) {
  addOpenInvoice(9801, "OP-1", "700.00");
  // Batch 0 is refused by keeping the question open. The first cancel only returns to the receipt,
  // and the second closes it with 2, leaving nothing saved.
  Run r = receipt(std::string(overpaid) +
                  "select ?OVERPAYTYPE 2\n"
                  // A receipt without a refund batch is offered the first one on file.
                  "expect field ?GLBATCHID \"1\"\n"
                  "type ?GLBATCHID \"0\"\n"
                  "press ?PROCEED\n"
                  "window \"Overpayment Handling\"\n"
                  "press ?CANCEL\n"
                  "window \"Adding a Receipt\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(savedReceipt(), "<none>");
}

TEST_F(OverpaymentTest, RaisingTheInvoiceIsWrittenOnlyWhenTheReceiptIsSaved) {
  addOpenInvoice(9801, "OP-1", "700.00");
  // Refused by the deposit-reference rule after the answer, then cancelled.
  Run refused = receipt("type ?ARRB:DepositRef \"D-0410\"\n"
                        "type ?ARRB:GLACCOUNT \"1300-00\"\n" +
                        std::string(overpaid) +
                        "select ?OVERPAYTYPE 3\n"
                        "expect visible ?INVOICELIST\n"
                        "press ?PROCEED\n"
                        "expect message \"has already been used for a|deposit to checking account 1000-00.\"\n"
                        "answer 1\n"
                        "press ?CANCEL\n"
                        "expect closed 2\n");
  ASSERT_EQ(refused.result.status, 0) << refused.result.failure;
  EXPECT_EQ(invoice("9801", "WriteOffThisReceipt"), "0.00");
  EXPECT_EQ(savedReceipt(), "<none>");

  // The same invoice is used again without being reset, so this run also depends on the refused
  // one having left it untouched.
  Run saved = receipt(std::string(overpaid) +
                      "select ?OVERPAYTYPE 3\n"
                      "press ?PROCEED\n"
                      "expect closed 1\n");
  ASSERT_EQ(saved.result.status, 0) << saved.result.failure;
  // The raise is kept as a negative write-off: 700.00 less -300.00 takes up the whole 1,000.00, so
  // nothing is left to refund.
  EXPECT_EQ(invoice("9801", "WriteOffThisReceipt"), "-300.00");
  EXPECT_EQ(receiptField("REFUNDAMOUNT"), "0.00");
  EXPECT_EQ(receiptField("REFUNDGLBATCH"), "0");
}

TEST_F(OverpaymentTest, OneInvoiceIsTaggedAtATimeAndNoneIsRefused) {
  addOpenInvoice(9801, "OP-1", "300.00");
  addOpenInvoice(9802, "OP-2", "400.00");
  // 300.00 and 400.00 are covered, leaving 300.00. With two invoices neither is tagged beforehand,
  // so the first Proceed is refused. Tagging row 2 clears row 1, a further press clears row 2 as
  // well, and the last press tags it again so that Proceed can go through.
  Run r = receipt("type ?ENTEREDCUSTOMER \"17\"\n"
                  "type ?ARRB:AMOUNT \"1000.00\"\n"
                  "press ?OK\n"
                  "window \"Overpayment Handling\"\n"
                  "expect rows ?INVOICELIST 2\n"
                  "select ?OVERPAYTYPE 3\n"
                  "press ?PROCEED\n"
                  "expect message \"Please tag the invoice whose amount should be increased.\"\n"
                  "answer 1\n"
                  "select ?INVOICELIST 1\n"
                  "press ?TAGBUTTON\n"
                  "select ?INVOICELIST 2\n"
                  "press ?TAGBUTTON\n"
                  "expect row ?INVOICELIST 1 \"~Checkoff.ico\"\n"
                  "expect row ?INVOICELIST 2 \"~Checkon.ico\"\n"
                  "press ?TAGBUTTON\n"
                  "expect row ?INVOICELIST 2 \"~Checkoff.ico\"\n"
                  "press ?TAGBUTTON\n"
                  "press ?PROCEED\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoice("9801", "WriteOffThisReceipt"), "0.00");
  EXPECT_EQ(invoice("9802", "WriteOffThisReceipt"), "-300.00");
}

TEST_F(OverpaymentTest, CreditingTheCustomerSavesNoRefundAndLowersNoEarlierIncrease) {
  addOpenInvoice(9801, "OP-1", "700.00");
  Run raised = receipt(std::string(overpaid) + "select ?OVERPAYTYPE 3\npress ?PROCEED\nexpect closed 1\n");
  ASSERT_EQ(raised.result.status, 0) << raised.result.failure;
  // The starting point for the second run; without a stored raise the later zero would prove
  // nothing.
  ASSERT_EQ(invoice("9801", "WriteOffThisReceipt"), "-300.00");
  // Reopened: the raised invoice comes in tagged and the question starts on it.
  Run credited = receipt("fetch ARRCPTB KEYRECEIPTNUMBER \"" + savedReceipt() +
                             "\"\n"
                             "press ?OK\n"
                             "window \"Overpayment Handling\"\n"
                             "expect visible ?INVOICELIST\n"
                             "expect row ?INVOICELIST 1 \"~Checkon.ico\"\n"
                             "select ?OVERPAYTYPE 1\n"
                             "expect hidden ?INVOICELIST\n"
                             "expect hidden ?GLBATCHID\n"
                             "press ?PROCEED\n"
                             "expect closed 1\n",
                         2);
  ASSERT_EQ(credited.result.status, 0) << credited.result.failure;
  // Choosing the credit on reopening takes the write-off from -300.00 back to zero, and neither
  // refund field is filled in its place.
  EXPECT_EQ(invoice("9801", "WriteOffThisReceipt"), "0.00");
  EXPECT_EQ(receiptField("REFUNDAMOUNT"), "0.00");
  EXPECT_EQ(receiptField("REFUNDGLBATCH"), "0");
}

}  // namespace
}  // namespace kv
