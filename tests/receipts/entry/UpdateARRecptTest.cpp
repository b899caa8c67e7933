// The invoice receipt form on the demo company: customer 37 owes MV-4101
// (300.00), MV-4102 (400.00), MV-4103 (250.00 on the second A/R account),
// the progress billing MV-4104 with retention, and MV-4105, held by the
// unposted receipt 4110 (deposit D-0410 to 1000-00). Receipt batches 41, 42
// and 43 distribute fully, by exact amount only, and not at all.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReceiptBatchFixture.h"
#include "customers/ActiveCustomerList.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/SYSTEMS.h"
#include "tests/support/OtherStation.h"
#include "tests/support/RecordBuilders.h"

namespace kv {
namespace {

class UpdateARRecptTest : public ReceiptBatchTest {
protected:
  static void addOpenInvoice(ULONG id, ULONG customer, const char* number, const char* amount) {
    openMade(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = customer;
    ARI.InvoiceNo = number;
    ARI.PayStatusFlag = "O";
    ARI.Amount = money(amount);
    ARI.ARAccount = "1200-00";
    ADD(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  // The invoice offers a discount until long after the run's day.
  static void offerDiscount(ULONG id, const char* discount) {
    openMade(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARI.Discount = money(discount);
    ARI.DiscountExpires = DATE(12, 31, 2099);
    PUT(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  Run receipt(const char* batch, const std::string& steps, int request = 1) {
    CloseIdleConnections();
    return run("UpdateARRecpt", request, std::string("fetch ARBATCHR KEYBATCHID \"") + batch + "\"\n" + steps);
  }

  // The receipts of the customer other than the demo's own receipt 4110.
  std::vector<std::string> newReceiptsOf(const std::string& customer) {
    std::string rows = dump("ARRCPTB");
    std::vector<std::string> numbers = DumpColumn(rows, "ReceiptNumber"), customers = DumpColumn(rows, "CUSTOMERID");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (customers[i] == customer && numbers[i] != "4110") found.push_back(numbers[i]);
    }
    return found;
  }

  // "invoice:amount received:discount:retention" of each link of the receipt.
  std::vector<std::string> linksOf(const std::string& receipt) {
    std::string rows = dump("ARINVREB");
    std::vector<std::string> receipts = DumpColumn(rows, "ReceiptNumber"), invoices = DumpColumn(rows, "InvoiceID"),
                             amounts = DumpColumn(rows, "AmountReceived"), discounts = DumpColumn(rows, "DiscountTaken"),
                             retention = DumpColumn(rows, "RetentionReceived");
    std::vector<std::string> links;
    for (std::size_t i = 0; i < receipts.size(); ++i) {
      if (receipts[i] == receipt) links.push_back(invoices[i] + ":" + amounts[i] + ":" + discounts[i] + ":" + retention[i]);
    }
    std::sort(links.begin(), links.end());
    return links;
  }

  std::string invoice(const char* id, const char* column) { return field("ARINV", "InvoiceID", id, column); }

  // The links of customer 17's one new receipt; none when it has none or more.
  std::vector<std::string> linksOfOnlyNewReceipt() {
    std::vector<std::string> saved = newReceiptsOf("17");
    EXPECT_EQ(saved.size(), 1u);
    return saved.size() == 1 ? linksOf(saved[0]) : std::vector<std::string>{};
  }

  // Customer 17 pays `amount`, taking `discount`, with its one invoice
  // highlighted and Reconcile pressed: nothing is left to apply, and OK saves.
  static std::string reconcilingTheOnlyInvoice(const std::string& amount, const std::string& discount) {
    return "type ?ENTEREDCUSTOMER \"17\"\ntype ?ARRB:AMOUNT \"" + amount + "\"\ntype ?ARRB:DISCOUNTTAKEN \"" + discount +
           "\"\nselect ?INVOICELIST 1\npress ?RECONCILE\n"
           "expect field ?AMOUNTNOTYETRECONCILED \"0.00\"\nexpect field ?DISCOUNTNOTYETRECONCILED \"0.00\"\n"
           "press ?OK\nexpect closed 1\n";
  }

  static void addPostedReceipt(ULONG number) {
    openMade(ARRCPT);
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    ARR.CustomerID = 1;
    ARR.Amount = money("10.00");
    ARR.Posted = 1;
    ADD(ARRCPT);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARRCPT);
  }
};

TEST_F(UpdateARRecptTest, FullDistributionPaysTheListedInvoicesInOrderAndSaves) {
  Run r = receipt("41",
                  "window \"Adding a Receipt in Batch (41) Mesa Verde - full\"\n"
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "expect rows ?INVOICELIST 3\n"
                  "expect field ?LOC:FILTERDESCRIPTION \"List box includes only non-job invoices charged to AR "
                  "Account (1200-00) Accounts Receivable.\"\n"
                  "type ?ARRB:AMOUNT \"500.00\"\n"
                  "expect field ?AMOUNTNOTYETRECONCILED \"0.00\"\n"
                  "expect row ?INVOICELIST 1 \"~Full.ico\"\n"
                  "expect row ?INVOICELIST 2 \"~Partial.ico\"\n"
                  "expect row ?INVOICELIST 3 \"~Checkoff.ico\"\n"
                  "press ?OK\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> saved = newReceiptsOf("37");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(linksOf(saved[0]), (std::vector<std::string>{"4101:300.00:0.00:0.00", "4102:200.00:0.00:0.00"}));
  EXPECT_EQ(invoice("4101", "PendingPayments"), "300.00");
  EXPECT_EQ(invoice("4102", "PendingPayments"), "200.00");
  EXPECT_EQ(invoice("4101", "CurrentReceipt"), saved[0]);
  EXPECT_EQ(invoice("4102", "CurrentReceipt"), saved[0]);
  // The invoice of the other A/R account is never given anything.
  EXPECT_EQ(invoice("4103", "CurrentReceipt"), "0");
}

TEST_F(UpdateARRecptTest, ExactDistributionGivesTheAmountOnlyToTheInvoiceOpenForIt) {
  addOpenInvoice(9501, 25, "NL-1", "300.00");
  addOpenInvoice(9502, 25, "NL-2", "500.00");
  Run r = receipt("42",
                  "type ?ENTEREDCUSTOMER \"25\"\n"
                  "type ?ARRB:AMOUNT \"500.00\"\n"
                  "press ?OK\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> saved = newReceiptsOf("25");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(linksOf(saved[0]), (std::vector<std::string>{"9502:500.00:0.00:0.00"}));
  EXPECT_EQ(invoice("9501", "CurrentReceipt"), "0");
}

TEST_F(UpdateARRecptTest, CancelAsksFirstThenLeavesTheInvoicesAsTheyWere) {
  std::string before = dump("ARINV");
  std::string linksBefore = dump("ARINVREB");
  Run r = receipt("41",
                  "global GLO:CONFIRMCANCEL \"1\"\n"
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "type ?ARRB:AMOUNT \"500.00\"\n"
                  "press ?CANCEL\n"
                  "expect message \"Are you sure you want to cancel?\"\n"
                  "answer 4\n"
                  // Not cancelled: the list and the invoices still carry the applications.
                  "expect row ?INVOICELIST 1 \"300.00\"\n"
                  "expect field ?AMOUNTNOTYETRECONCILED \"0.00\"\n"
                  "press ?CANCEL\n"
                  "expect message \"Are you sure you want to cancel?\"\n"
                  "answer 2\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ARINV"), before);
  EXPECT_EQ(dump("ARINVREB"), linksBefore);
  EXPECT_EQ(invoice("4105", "CurrentReceipt"), "4110");
  EXPECT_EQ(invoice("4105", "PendingPayments"), "176.40");
  EXPECT_TRUE(newReceiptsOf("37").empty());
}

TEST_F(UpdateARRecptTest, AnotherCustomerLetsTheFirstCustomersInvoicesGo) {
  addOpenInvoice(9503, 25, "NL-3", "120.00");
  // Every invoice of customer 25 is open: NL-3 and the demo's.
  std::vector<std::string> customers = DumpColumn(dump("ARINV"), "CustomerID");
  const auto open = std::count(customers.begin(), customers.end(), std::string("25"));
  Run r = receipt("41",
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "type ?ARRB:AMOUNT \"500.00\"\n"
                  "type ?ENTEREDCUSTOMER \"25\"\n"
                  "expect rows ?INVOICELIST " + std::to_string(open) + "\n"
                  "expect row ?INVOICELIST 1 \"NL-3\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  for (const char* id : {"4101", "4102"}) {
    EXPECT_EQ(invoice(id, "CurrentReceipt"), "0") << id;
    EXPECT_EQ(invoice(id, "PendingPayments"), "0.00") << id;
  }
}

TEST_F(UpdateARRecptTest, AnsweringNoToCancelKeepsTheApplicationsOnTheInvoices) {
  Run r = receipt("41",
                  "global GLO:CONFIRMCANCEL \"1\"\n"
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "type ?ARRB:AMOUNT \"500.00\"\n"
                  "press ?CANCEL\n"
                  "expect message \"Are you sure you want to cancel?\"\n"
                  "answer 4\n"
                  "press ?OK\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> saved = newReceiptsOf("37");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(linksOf(saved[0]).size(), 2u);
  EXPECT_EQ(invoice("4101", "PendingPayments"), "300.00");
}

TEST_F(UpdateARRecptTest, TheWriteOffIsWhatStaysOpenAfterTheDiscount) {
  addOpenInvoice(9701, 17, "HD-1", "250.00");
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"17\"\n"
                  "type ?ARRB:AMOUNT \"200.00\"\n"
                  "type ?ARRB:DISCOUNTTAKEN \"20.00\"\n"
                  "select ?INVOICELIST 1\n"
                  "press ?CHANGEPAYMENT\n"
                  "window \"Reconcile Invoice\"\n"
                  "expect field ?TQRECEIVEDAMT \"200.00\"\n"
                  "expect visible ?WRITEOFFREMAINDER\n"
                  "type ?TQRECEIVEDAMT \"200.00\"\n"
                  "type ?TQDISCRETRECEIVED \"20.00\"\n"
                  "check ?WRITEOFFREMAINDER\n"
                  "press ?FINISHED\n"
                  "expect field ?AMOUNTNOTYETRECONCILED \"0.00\"\n"
                  "expect field ?DISCOUNTNOTYETRECONCILED \"0.00\"\n"
                  "press ?OK\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoice("9701", "WriteOffThisReceipt"), "30.00");
  EXPECT_EQ(invoice("9701", "PendingPayments"), "200.00");
  EXPECT_EQ(invoice("9701", "PendingDiscounts"), "20.00");
}

// A part payment: a check of 1,000.00 with the invoice of 2,960.36
// highlighted and Reconcile pressed pays 1,000.00 of it, and no discount,
// which only an invoice paid in full within its terms takes.
TEST_F(UpdateARRecptTest, ReconcileWithACheckSmallerThanTheInvoicePaysPartOfItWithoutTheDiscount) {
  addOpenInvoice(9711, 17, "PP-1", "2960.36");
  offerDiscount(9711, "56.28");
  Run r = receipt("43", reconcilingTheOnlyInvoice("1000.00", "0.00"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoice("9711", "PendingPayments"), "1000.00");
  EXPECT_EQ(invoice("9711", "PendingDiscounts"), "0.00");
  EXPECT_EQ(linksOfOnlyNewReceipt(), (std::vector<std::string>{"9711:1000.00:0.00:0.00"}));
}

// The check that pays the invoice less its discount within terms takes the
// discount with it, as the Discount Taken entered says.
TEST_F(UpdateARRecptTest, ReconcileWithACheckPayingInFullWithinTermsTakesTheDiscount) {
  addOpenInvoice(9712, 17, "PP-2", "2960.36");
  offerDiscount(9712, "56.28");
  Run r = receipt("43", reconcilingTheOnlyInvoice("2904.08", "56.28"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(linksOfOnlyNewReceipt(), (std::vector<std::string>{"9712:2904.08:56.28:0.00"}));
}

// A receipt applied in full asks before Reconcile applies a whole invoice
// more; No leaves the invoice as it was.
TEST_F(UpdateARRecptTest, ReconcileOnAReceiptAppliedInFullAsksFirst) {
  addOpenInvoice(9713, 17, "PP-3", "300.00");
  addOpenInvoice(9714, 17, "PP-4", "400.00");
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"17\"\n"
                  "type ?ARRB:AMOUNT \"300.00\"\n"
                  "select ?INVOICELIST 1\n"
                  "press ?RECONCILE\n"
                  "select ?INVOICELIST 2\n"
                  "press ?RECONCILE\n"
                  "expect message \"is applied in full\"\n"
                  "answer \"No\"\n"
                  "expect field ?AMOUNTNOTYETRECONCILED \"0.00\"\n"
                  "press ?OK\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> links = linksOfOnlyNewReceipt();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_NE(links[0].find(":300.00:0.00:0.00"), std::string::npos) << links[0];
}

// The list's totals and what is not yet reconciled hold 13 whole digits:
// an invoice applied that would take one past it, by Reconcile or by its
// payment changed, is refused by the total's name and limit, the invoice
// keeps what it had and the form stays open; at the limit it is applied.
TEST_F(UpdateARRecptTest, AnApplicationThatTakesAListTotalPastItsLimitIsRefused) {
  const std::string refused = "expect message \"Total Received would be 10,000,000,000,000.00, more than it can hold "
                              "(at most 9,999,999,999,999.99).|The invoice's payment was not changed.\"\nanswer 1\n";
  const std::string reconcile = "select ?INVOICELIST 2\npress ?RECONCILE\n";
  const std::string changePayment = "select ?INVOICELIST 2\npress ?CHANGEPAYMENT\nwindow \"Reconcile Invoice\"\n"
                                    "type ?TQRECEIVEDAMT \"0.01\"\npress ?FINISHED\n";
  struct Case {
    const char* first;        // the first invoice's amount
    const char* second;       // the second's
    std::string applySecond;  // the steps that apply it once the first is reconciled
    bool applied;             // whether the second invoice takes it
  };
  const Case cases[] = {
      {"9000000000000.00", "999999999999.99", reconcile, true},
      {"9000000000000.00", "1000000000000.00", reconcile + refused, false},
      {"9999999999999.99", "1.00", changePayment + refused, false},
  };
  ULONG id = 9780;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.applySecond);
    const ULONG first = id++, second = id++;
    addOpenInvoice(first, 17, ("LM-" + std::to_string(first)).c_str(), c.first);
    addOpenInvoice(second, 17, ("LM-" + std::to_string(second)).c_str(), c.second);
    // A receipt of nothing yet applies each invoice whole.
    Run r = receipt("43", "type ?ENTEREDCUSTOMER \"17\"\nselect ?INVOICELIST 1\npress ?RECONCILE\n" + c.applySecond +
                              "expect row ?INVOICELIST 1 \"~Full.ico\"\nexpect row ?INVOICELIST 2 \"" +
                              (c.applied ? "~Full.ico" : "~Checkoff.ico") + "\"\npress ?CANCEL\nexpect closed 2\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_EQ(r.messages().size(), c.applied ? 0u : 1u);
    EXPECT_EQ(invoice(std::to_string(second).c_str(), "PendingPayments"), "0.00");
    EXPECT_EQ(invoice(std::to_string(second).c_str(), "CurrentReceipt"), "0");
    // The next case's customer has only its own invoices.
    CloseIdleConnections();
    kv::testing::OtherStation(folder).exec("DELETE FROM ARINV WHERE CustomerID = 17");
  }
}

// An amount typed that would take what is not yet reconciled past its
// field is told by its name and limit, and the receipt is not saved while
// it stands; once the figures fit the save goes on to its usual checks.
TEST_F(UpdateARRecptTest, AnAmountThatTakesNotYetReconciledPastItsLimitRefusesTheSaveUntilItFits) {
  addOpenInvoice(9795, 17, "LM-9795", "9999999999999.99");
  Run r = receipt("43", R"(type ?ENTEREDCUSTOMER "17"
select ?INVOICELIST 1
press ?RECONCILE
type ?ARRB:AMOUNT "-0.01"
expect message "Not Yet Reconciled would be -10,000,000,000,000.00, more than it can hold (at most 9,999,999,999,999.99).|Take back or change an amount: the receipt cannot be saved as it is."
answer 1
press ?OK
expect message "Not Yet Reconciled would be -10,000,000,000,000.00, more than it can hold (at most 9,999,999,999,999.99).|The receipt was not saved."
answer 1
type ?ARRB:AMOUNT "0.00"
press ?OK
expect message "neglected to enter an amount in the Amount Received"
answer "No"
press ?CANCEL
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(newReceiptsOf("17").empty());
  EXPECT_EQ(invoice("9795", "CurrentReceipt"), "0");
}

// What an invoice has received holds 13 whole digits: the reconcile
// invoice window refuses an amount that would take it past, by its name
// and limit, and keeps the amount before it; at the limit it is applied.
TEST_F(UpdateARRecptTest, TheReconcileInvoiceWindowRefusesAnAmountPastWhatTheInvoiceCanHaveReceived) {
  addOpenInvoice(9790, 17, "LM-9790", "9999999999999.99");
  openMade(ARINV);
  CLEAR(ARINV);
  ARI.InvoiceID = 9790;
  GET(ARINV, ARI.KEYINVOICEID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARI.AmountReconciled = money("9999999999000.00");  // paid by posted receipts
  PUT(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARINV);
  Run r = receipt("43", R"(type ?ENTEREDCUSTOMER "17"
type ?ARRB:AMOUNT "999.99"
select ?INVOICELIST 1
press ?CHANGEPAYMENT
window "Reconcile Invoice"
expect field ?TQRECEIVEDAMT "999.99"
type ?TQRECEIVEDAMT "1000.00"
expect message "Received would be 10,000,000,000,000.00, more than it can hold (at most 9,999,999,999,999.99).|The amount to reconcile was not changed."
answer 1
expect field ?TQRECEIVEDAMT "999.99"
press ?FINISHED
window "Adding a Receipt in Batch (43) Mesa Verde - by hand"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(linksOfOnlyNewReceipt(), (std::vector<std::string>{"9790:999.99:0.00:0.00"}));
}

TEST_F(UpdateARRecptTest, MovingTheDiscountIntoThePaymentMovesThePendingTotals) {
  addOpenInvoice(9702, 17, "HD-2", "250.00");
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"17\"\n"
                  "type ?ARRB:AMOUNT \"100.00\"\n"
                  "select ?INVOICELIST 1\n"
                  "press ?CHANGEPAYMENT\n"
                  "window \"Reconcile Invoice\"\n"
                  "type ?TQRECEIVEDAMT \"80.00\"\n"
                  "type ?TQDISCRETRECEIVED \"20.00\"\n"
                  "press ?FINISHED\n"
                  "press ?CHANGEPAYMENT\n"
                  "window \"Reconcile Invoice\"\n"
                  "type ?TQRECEIVEDAMT \"100.00\"\n"
                  "type ?TQDISCRETRECEIVED \"0.00\"\n"
                  "press ?FINISHED\n"
                  "press ?OK\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoice("9702", "PendingPayments"), "100.00");
  EXPECT_EQ(invoice("9702", "PendingDiscounts"), "0.00");
  std::vector<std::string> saved = newReceiptsOf("17");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(linksOf(saved[0]), (std::vector<std::string>{"9702:100.00:0.00:0.00"}));
}

TEST_F(UpdateARRecptTest, ADepositReferenceKeepsToOneCheckingAccount) {
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "type ?ARRB:DepositRef \"D-0410\"\n"
                  "type ?ARRB:GLACCOUNT \"1300-00\"\n"
                  "press ?OK\n"
                  "expect message \"Deposit Reference 'D-0410' has already been used for a|deposit to checking account "
                  "1000-00.\"\n"
                  "answer 1\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(newReceiptsOf("37").empty());
}

TEST_F(UpdateARRecptTest, ChangingOnlyTheCheckingAccountOfASavedReceiptIsAllowed) {
  Run r = receipt("41",
                  "fetch ARRCPTB KEYRECEIPTNUMBER \"4110\"\n"
                  "window \"Changing a Receipt\"\n"
                  "expect row ?INVOICELIST 4 \"176.40\"\n"
                  "type ?ARRB:GLACCOUNT \"1300-00\"\n"
                  "press ?OK\n"
                  "expect closed 1\n",
                  2);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "4110", "GLACCOUNT"), "1300-00");
  EXPECT_EQ(linksOf("4110"), (std::vector<std::string>{"4105:176.40:3.60:0.00"}));
  EXPECT_EQ(invoice("4105", "PendingPayments"), "176.40");
  EXPECT_EQ(invoice("4105", "PendingDiscounts"), "3.60");
}

TEST_F(UpdateARRecptTest, RetentionBeyondTheAmountWithNothingAppliedIsImproperlyReconciled) {
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "check ?ARRB:PROGRESSBILLINGRECEIPT\n"
                  "expect rows ?INVOICELIST 1\n"
                  "type ?ARRB:AMOUNT \"100.00\"\n"
                  "type ?ARRB:RETENTIONPAID \"500.00\"\n"
                  "press ?OK\n"
                  "expect message \"The receipt amount must be greater than or equal to\"\n"
                  "answer 1\n"
                  "expect field ?AMOUNTNOTYETRECONCILED \"-400.00\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(newReceiptsOf("37").empty());
}

TEST_F(UpdateARRecptTest, TheFirstRetentionPaymentTakesTheEarlierApplicationsLinksToo) {
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "check ?ARRB:PROGRESSBILLINGRECEIPT\n"
                  "type ?ARRB:AMOUNT \"4500.00\"\n"
                  "select ?INVOICELIST 1\n"
                  "press ?RECONCILE\n"
                  "expect row ?INVOICELIST 1 \"4,500.00\"\n"
                  "type ?ARRB:AMOUNT \"100.00\"\n"
                  "type ?ARRB:RETENTIONPAID \"100.00\"\n"
                  "expect field ?AMOUNTNOTYETRECONCILED \"0.00\"\n"
                  "press ?OK\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> saved = newReceiptsOf("37");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(linksOf(saved[0]).empty());
  EXPECT_EQ(invoice("4104", "CurrentReceipt"), "0");
  EXPECT_EQ(invoice("4104", "PendingPayments"), "0.00");
}

TEST_F(UpdateARRecptTest, AnInvoiceDateHeadingSortsAscendingDescendingAscending) {
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "header ?INVOICELIST 4\n"
                  "expect row ?INVOICELIST 1 \"MV-4101\"\n"
                  "header ?INVOICELIST 4\n"
                  "expect row ?INVOICELIST 1 \"MV-4103\"\n"
                  "header ?INVOICELIST 4\n"
                  "expect row ?INVOICELIST 1 \"MV-4101\"\n"
                  "header ?INVOICELIST 3 shift\n"
                  "expect row ?INVOICELIST 3 \"MV-4103\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The demo's invoice 1005 of customer 1 has two lines; the reconcile
// invoice window lists them, whatever files its caller has open.
TEST_F(UpdateARRecptTest, TheReconcileInvoiceWindowListsTheInvoicesLines) {
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"1\"\n"
                  "type ?ARRB:AMOUNT \"100.00\"\n"
                  "select ?INVOICELIST 1\n"
                  "expect row ?INVOICELIST 1 \"1005\"\n"
                  "press ?CHANGEPAYMENT\n"
                  "window \"Reconcile Invoice\"\n"
                  "expect field ?ARI:InvoiceNo \"1005\"\n"
                  "expect visible ?LINELIST\n"
                  "expect rows ?LINELIST 2\n"
                  "expect row ?LINELIST 1 \"type L copper tube, 20 ft\t40.00\t1,558.00\"\n"
                  "expect row ?LINELIST 2 \"Line set, 3 ton, 25 ft\t5.00\t1,989.85\"\n"
                  "press ?CANCEL\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(UpdateARRecptTest, ReconcileOfAnInvoiceOnAnotherAccountIsRefused) {
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "select ?INVOICELIST 3\n"
                  "press ?RECONCILE\n"
                  "expect message \"It can only be reconciled|with a receipt posted to account 1210-00.\"\n"
                  "answer 1\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoice("4103", "CurrentReceipt"), "0");
}

// The customer's important note shows when the customer is taken; the
// deposit reference takes the letter case chosen for it; the date keys move
// the receipt date; the right mouse button on the list reconciles the
// highlighted invoice.
TEST_F(UpdateARRecptTest, NotesLetterCaseDateKeysAndTheListsMenu) {
  openMade(NOTES);
  CLEAR(NOTES);
  NOTE.Filename = "ARCust";
  NOTE.EntityID = "37";
  NOTE.OPTIONS = "B";
  NOTE.HEADING = "Pays late";
  NOTE.NOTE = "Call the office first";
  ASSERT_EQ(ACCESS::NOTES.TryPrimeAutoInc(), Level::Benign);
  ASSERT_EQ(ACCESS::NOTES.TryInsert(), Level::Benign) << ERROR();
  CLOSE(NOTES);
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "expect message \"Pays late|Call the office first\"\n"
                  "answer 1\n"
                  "focus ?ARRB:DepositRef\n"
                  "key Ctrl+MouseLeft\n"
                  "popup \"ALL CAPS\"\n"
                  "type ?ARRB:DepositRef \"d9-a\"\n"
                  "expect field ?ARRB:DepositRef \"D9-A\"\n"
                  "type ?ARRB:RECEIPTDATE \"03/10/2024\"\n"
                  "focus ?ARRB:RECEIPTDATE\n"
                  "key M\n"
                  "expect field ?ARRB:RECEIPTDATE \"03/01/24\"\n"
                  "select ?INVOICELIST 2\n"
                  "rightclick ?INVOICELIST\n"
                  "popup \"Reconcile Highlighted Invoice\"\n"
                  "expect row ?INVOICELIST 2 \"~Full.ico\"\n"
                  "expect row ?INVOICELIST 1 \"~Checkoff.ico\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoice("4102", "CurrentReceipt"), "0");
}

// ---- repeated inserts and the customer fields ----

class RepeatedReceiptTest : public UpdateARRecptTest {
protected:
  void SetUp() override {
    UpdateARRecptTest::SetUp();
    OPEN(ARBATCHR);
    CLEAR(ARBATCHR);
    ARBR.BATCHID = 41;
    GET(ARBATCHR, ARBR.KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARBR.REINSERT = 1;
    PUT(ARBATCHR);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARBATCHR);
    addOpenInvoice(9501, 17, "HD-1", "300.00");
  }
  static constexpr const char* formWindow = "window \"Adding a Receipt in Batch (41) Mesa Verde - full\"\n";
};

// Saving a receipt of a batch that repeats inserts opens the next new one in
// the same window; cancelling that one keeps the first and leaves nothing of
// the second, and the form answers as saved.
TEST_F(RepeatedReceiptTest, SavingOpensTheNextReceiptAndCancelKeepsOnlyWhatWasSaved) {
  Run r = receipt("41", std::string(formWindow) +
                            "type ?ENTEREDCUSTOMER \"37\"\n"
                            "type ?ARRB:AMOUNT \"500.00\"\n"
                            "press ?OK\n" + formWindow +
                            "expect field ?ENTEREDCUSTOMER \"\"\n"
                            "expect field ?ARRB:AMOUNT \"0.00\"\n"
                            "expect rows ?INVOICELIST 0\n"
                            "type ?ENTEREDCUSTOMER \"17\"\n"
                            "expect rows ?INVOICELIST 1\n"
                            "type ?ARRB:AMOUNT \"300.00\"\n"
                            "expect row ?INVOICELIST 1 \"~Full.ico\"\n"
                            "press ?CANCEL\n"
                            "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> saved = newReceiptsOf("37");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(linksOf(saved[0]), (std::vector<std::string>{"4101:300.00:0.00:0.00", "4102:200.00:0.00:0.00"}));
  EXPECT_EQ(invoice("4102", "CurrentReceipt"), saved[0]);
  EXPECT_TRUE(newReceiptsOf("17").empty());
  EXPECT_EQ(invoice("9501", "CurrentReceipt"), "0");
  EXPECT_EQ(invoice("9501", "PendingPayments"), "0.00");
}

// Two receipts saved one after the other in the one window are both stored,
// each with its own applications.
TEST_F(RepeatedReceiptTest, EachReceiptSavedInTheWindowKeepsItsOwnApplications) {
  Run r = receipt("41", std::string(formWindow) +
                            "type ?ENTEREDCUSTOMER \"37\"\n"
                            "type ?ARRB:AMOUNT \"300.00\"\n"
                            "press ?OK\n"
                            "type ?ENTEREDCUSTOMER \"17\"\n"
                            "type ?ARRB:AMOUNT \"300.00\"\n"
                            "press ?OK\n"
                            "close\n"
                            "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> first = newReceiptsOf("37"), second = newReceiptsOf("17");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(first[0], second[0]);
  EXPECT_EQ(linksOf(first[0]), (std::vector<std::string>{"4101:300.00:0.00:0.00"}));
  EXPECT_EQ(linksOf(second[0]), (std::vector<std::string>{"9501:300.00:0.00:0.00"}));
  EXPECT_EQ(invoice("9501", "CurrentReceipt"), second[0]);
}

// The history key on the customer number brings back the customer of the
// receipt saved last and takes it: its open invoices are listed.
TEST_F(RepeatedReceiptTest, TheHistoryKeyBringsBackTheLastReceiptsCustomer) {
  addOpenInvoice(9502, 17, "HD-2", "500.00");
  Run r = receipt("41", std::string(formWindow) +
                            "type ?ENTEREDCUSTOMER \"17\"\n"
                            "type ?ARRB:AMOUNT \"100.00\"\n"
                            "press ?OK\n"
                            "expect field ?ENTEREDCUSTOMER \"\"\n"
                            "focus ?ENTEREDCUSTOMER\n"
                            "key Ctrl+'\n"
                            "expect field ?ENTEREDCUSTOMER \"17\"\n"
                            "expect rows ?INVOICELIST 1\n"
                            "expect row ?INVOICELIST 1 \"HD-2\"\n"
                            "press ?CANCEL\n"
                            "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(newReceiptsOf("17").size(), 1u);
}

class CustomerNamesTest : public UpdateARRecptTest {
protected:
  static void addCustomer(ULONG id, const char* name) {
    openMade(ARCUST);
    testsupport::addCustomer({.id = id, .name = name, .active = 1});
    CLOSE(ARCUST);
  }
};

// Several customers whose names start as typed: the first is shown and the
// name list offers the others; a name chosen there is the receipt's customer.
TEST_F(CustomerNamesTest, SeveralNameMatchesAreChosenFromTheNameList) {
  addCustomer(9801, "Quarry Stone Works");
  addCustomer(9802, "Quarry Supply");
  addOpenInvoice(9511, 9802, "QS-1", "120.00");
  OPEN(ARCUST);
  ActiveCustomers().Free();
  FillActiveCustomers();
  long row = ActiveCustomerRowOf(9802);
  CLOSE(ARCUST);
  ASSERT_GT(row, 0);
  Run r = receipt("43",
                  "type ?ENTEREDCUSTOMER \"quarry\"\n"
                  "expect field ?ENTEREDCUSTOMER \"9801\"\n"
                  "expect field ?LOCALCUSTOMER \"Quarry Stone Works\"\n"
                  "expect rows ?INVOICELIST 0\n"
                  "select ?LOCALCUSTOMER " + std::to_string(row) + "\n"
                  "expect field ?ENTEREDCUSTOMER \"9802\"\n"
                  "expect rows ?INVOICELIST 1\n"
                  "expect row ?INVOICELIST 1 \"QS-1\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// A name no customer has opens the pick list; it never takes the customer
// that happens to have the number the search once stood in for.
TEST_F(CustomerNamesTest, ANameMatchingNoCustomerOpensThePickList) {
  addCustomer(65532, "Aardvark Paving");
  Run r = receipt("43",
                  "global UserID \"ADM\"\n"
                  "type ?ENTEREDCUSTOMER \"qqq\"\n"
                  "window \"Select a Customer\"\n"
                  "close\n"
                  "expect field ?ENTEREDCUSTOMER \"qqq\"\n"
                  "expect value ARRB:CUSTOMERID \"0\"\n"
                  "press ?CANCEL\n"
                  "expect closed 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// ---- the card button ----

struct CardProcessorCase {
  BYTE setting;
  const char* procedure;  // the card procedure the button hands over to
  // What the user sees of it: the card form or window of the processor.
  std::string steps() const {
    if (std::string(procedure) == "UpdateCSAuthB") return "window \"Adding a Payment\"\npress ?CANCEL\n";
    // The gateway's window offers to add a card first to a customer who
    // keeps none; its list of cards is then cancelled.
    if (std::string(procedure) == "ProcessCardTransaction5") {
      return "expect message \"No saved cards\"\nanswer \"&Add Card\"\nwindow \"Process Credit Card\"\n"
             "expect visible ?SavedCards\npress ?SavedCancel\n";
    }
    // The OAuth 2 service's window signs in (here to no host) and is closed.
    if (std::string(procedure) == "ProcessCardTransaction7") return "window \"Process Credit Card\"\nclose\n";
    // The card client of the second processor is not installed here: its
    // start fails and is told.
    if (std::string(procedure) == "CIPCARDAPPROVE")
      return "expect message \"The card client /cipcmd.exe could not be started\"\nanswer 1\n";
    return std::string("expect message \"") + procedure + "\"\nanswer 1\n";
  }
};

class CardButtonTest : public UpdateARRecptTest, public ::testing::WithParamInterface<CardProcessorCase> {
protected:
  static void setCardProcessor(BYTE setting) {
    OPEN(SYSTEMS);
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.CREDITCARDSYSTEM = setting;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
  }
};

// With a card processor the button hands the sale to that processor's
// procedure (the card form of the device client; a notice for processors
// not there yet) and, cancelled, the receipt is as it was.
TEST_P(CardButtonTest, TheButtonRunsTheProcessorsCardProcedure) {
  setCardProcessor(GetParam().setting);
  Run r = receipt("43", std::string("type ?ENTEREDCUSTOMER \"37\"\n"
                                    "type ?ARRB:AMOUNT \"100.00\"\n"
                                    "press ?CARDBUTTON\n") +
                            GetParam().steps() +
                            "expect field ?ARRB:AMOUNT \"100.00\"\n"
                            "press ?CANCEL\n"
                            "expect closed 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(Processors, CardButtonTest,
                         ::testing::Values(CardProcessorCase{1, "UpdateCSAuthB"}, CardProcessorCase{2, "CIPCARDAPPROVE"},
                                           CardProcessorCase{5, "ProcessCardTransaction5"},
                                           CardProcessorCase{7, "ProcessCardTransaction7"}));

// Without a card processor the button cannot be pressed.
TEST_F(UpdateARRecptTest, WithoutACardProcessorTheCardButtonIsDisabled) {
  Run r = receipt("43", "type ?ENTEREDCUSTOMER \"37\"\npress ?CARDBUTTON\n");
  EXPECT_NE(r.result.status, 0);
  EXPECT_NE(r.result.failure.find("?CARDBUTTON is disabled"), std::string::npos) << r.result.failure;
}

// ---- the open invoice search ----

class OpenInvoiceSearchTest : public UpdateARRecptTest {
protected:
  Run search(const std::string& steps) {
    CloseIdleConnections();
    return run("OpenInvoiceSearch", 4,
               "global DECIMALVARIABLE \"777.77\"\nwindow \"Search for Open Invoice\"\n" + steps);
  }
};

TEST_F(OpenInvoiceSearchTest, TwoInvoicesOfTheSameOpenAmountAlternateOnF3) {
  addOpenInvoice(9801, 10, "EG-1", "777.77");
  addOpenInvoice(9802, 17, "HD-7", "777.77");
  for (const auto& [steps, number, customer] :
       {std::tuple<std::string, const char*, const char*>{"", "EG-1", "10"},
        {"key F3\n", "HD-7", "17"},
        {"key F3\nkey F3\n", "EG-1", "10"}}) {
    Run r = search(steps + "press ?SELECT\nexpect closed 1\nexpect value ARI:InvoiceNo \"" + number +
                   "\"\nexpect value ARC:CustomerID \"" + customer + "\"\n");
    EXPECT_EQ(r.result.status, 0) << steps << r.result.failure;
  }
}

// The net columns sort by the invoice amount and the open retention by the
// retention, not by the figures shown; the third click brings back the
// key's order, and the highlighted invoice stays highlighted throughout.
TEST_F(OpenInvoiceSearchTest, HeadingsSortByTheInvoiceFieldsBehindTheColumns) {
  struct Invoice {
    ULONG id;
    const char* number;
    const char* amount;
    const char* reconciled;
    const char* job;
    const char* retention;
  };
  for (const Invoice& i : {Invoice{9811, "SX-1", "-500000.00", "0.00", "", "0.00"},
                           Invoice{9812, "SY-2", "-400000.00", "200000.00", "", "0.00"},
                           Invoice{9813, "SZ-3", "900000.00", "0.00", "", "0.00"},
                           Invoice{9814, "SW-4", "800000.00", "0.00", "J-1", "800000.00"}}) {
    addOpenInvoice(i.id, 10, i.number, i.amount);
    openMade(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = i.id;
    GET(ARINV, ARI.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARI.AmountReconciled = money(i.reconciled);
    ARI.JobID = i.job;
    ARI.Retention = money(i.retention);
    ARI.RetentionReconciled = money(i.retention);
    PUT(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }
  std::vector<std::string> flags = DumpColumn(dump("ARINV"), "PayStatusFlag");
  const long open = std::count(flags.begin(), flags.end(), std::string("O"));
  auto row = [](long n, const char* number) {
    return "expect row ?BROWSE:1 " + std::to_string(n) + " \"" + number + "\"\n";
  };
  Run r = search("expect rows ?BROWSE:1 " + std::to_string(open) + "\n" + "select ?BROWSE:1 " +
                 std::to_string(open - 1) + "\n" +
                 "header ?BROWSE:1 9\n" + row(1, "SX-1") + row(2, "SY-2") + row(open, "SZ-3") +
                 "header ?BROWSE:1 9\n" + row(1, "SZ-3") + row(open - 1, "SY-2") + row(open, "SX-1") +
                 "header ?BROWSE:1 9\n" + row(open - 3, "SX-1") + row(open - 2, "SY-2") + row(open - 1, "SZ-3") +
                 "header ?BROWSE:1 11\nheader ?BROWSE:1 11\n" + row(1, "SW-4") +
                 "press ?SELECT\nexpect closed 1\nexpect value ARI:InvoiceNo \"SZ-3\"\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(OpenInvoiceSearchTest, ClosingAnswersCancelled) {
  Run r = search("press ?CLOSE\nexpect closed 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

struct NumberingCase {
  const char* name;
  std::vector<ULONG> posted;
  ULONG leftoverLink;  // 0: none
  const char* expected;
};

class ReceiptNumberingTest : public UpdateARRecptTest, public ::testing::WithParamInterface<NumberingCase> {};

// A new receipt takes a number above every receipt number still in use:
// a posted receipt's (posting the new one would repeat it) and one that a
// link left behind names (the new receipt would take the link over).
TEST_P(ReceiptNumberingTest, ANewReceiptIsNumberedAboveEveryReceiptNumberInUse) {
  for (ULONG number : GetParam().posted) addPostedReceipt(number);
  if (GetParam().leftoverLink) addLink(GetParam().leftoverLink, 9003, 1, "600.00");
  Run r = receipt("41",
                  "type ?ENTEREDCUSTOMER \"37\"\n"
                  "type ?ARRB:AMOUNT \"500.00\"\n"
                  "press ?OK\n"
                  "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(newReceiptsOf("37"), std::vector<std::string>{GetParam().expected});
  EXPECT_EQ(linksOf(GetParam().expected),
            (std::vector<std::string>{"4101:300.00:0.00:0.00", "4102:200.00:0.00:0.00"}));
}

INSTANTIATE_TEST_SUITE_P(
    NumbersInUse, ReceiptNumberingTest,
    ::testing::Values(NumberingCase{"PostedAboveTheUnposted", {70004, 70005}, 0, "70006"},
                      NumberingCase{"LinkOfNoReceipt", {}, 70010, "70011"},
                      NumberingCase{"NothingElse", {}, 0, "70004"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
