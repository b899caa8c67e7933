// The figures of the job status report: an invoice line's billed amount and
// outstanding discount and retention, the taxes a receipt takes in, a
// refunded receipt, and a job's totals with its contract summary.
#include <gtest/gtest.h>

#include <string>

#include "receivables/JobStatusFigures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// The members default to zero so that a case names just the figures it is about. Designated
// initializers must follow the declaration order, so moving a member here breaks cases that set it
// out of the new order.
struct InvoiceFigures {
  BYTE type = 0;
  const char* amount = "0";
  const char* tax1 = "0";
  const char* tax2 = "0";
  const char* discount = "0";
  const char* discountReconciled = "0";
  const char* retention = "0";
  const char* retentionReconciled = "0";
  const char* retentionBilled = "0";
};

// Turns the text figures into an invoice record. Fields not copied here stay zero, so a figure
// that a tested function starts to read must be added both here and in InvoiceFigures.
ARINVRecord invoiceOf(const InvoiceFigures& f) {
  ARINVRecord i{};
  i.Type = f.type;
  i.Amount = money(f.amount);
  i.Tax1 = money(f.tax1);
  i.Tax2 = money(f.tax2);
  i.Discount = money(f.discount);
  i.DiscountReconciled = money(f.discountReconciled);
  i.Retention = money(f.retention);
  i.RetentionReconciled = money(f.retentionReconciled);
  i.RetentionBillingsApplied = money(f.retentionBilled);
  return i;
}

// discountAndRetention is one expected figure for both parts together, what is left of the
// discount plus what is left of the retention.
struct LineCase {
  const char* name;
  InvoiceFigures invoice;
  const char* billed;
  const char* discountAndRetention;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class JobStatusInvoiceLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(JobStatusInvoiceLineTest, ShowsTheBilledAmountAndWhatIsOutstanding) {
  const LineCase& c = GetParam();
  ARINVRecord invoice = invoiceOf(c.invoice);
  EXPECT_EQ(JobStatusBilledAmount(invoice), money(c.billed));
  EXPECT_EQ(JobStatusDiscountAndRetention(invoice), money(c.discountAndRetention));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobStatusInvoiceLineTest,
    ::testing::Values(
        LineCase{"trade_amount_as_is", {.type = 0, .amount = "535.00", .tax1 = "35.00"}, "535.00", "0"},
        LineCase{"progress_billing_adds_its_taxes",
                 {.type = 2, .amount = "2000.00", .tax1 = "60.00", .tax2 = "40.00", .retention = "200.00"},
                 "2100.00", "200.00"},
        LineCase{"retention_billing_bills_nothing",
                 {.type = 3, .amount = "500.00", .retention = "500.00", .retentionReconciled = "100.00"},
                 "0", "400.00"},
        LineCase{"retention_less_reconciled_and_billed_since",
                 {.type = 2, .amount = "1000.00", .retention = "100.00", .retentionReconciled = "30.00",
                  .retentionBilled = "50.00"},
                 "1000.00", "20.00"},
        LineCase{"discount_and_retention_together",
                 {.type = 1, .amount = "800.00", .discount = "16.00", .discountReconciled = "6.00",
                  .retention = "80.00"},
                 "800.00", "90.00"},
        LineCase{"reconciled_without_a_retention_counts_nothing",
                 {.type = 0, .amount = "100.00", .retentionReconciled = "10.00"}, "100.00", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TaxesCase {
  const char* name;
  InvoiceFigures invoice;
  const char* received;
  const char* taxes;
};

void PrintTo(const TaxesCase& c, std::ostream* os) { *os << c.name; }

class JobStatusTaxesReceivedTest : public ::testing::TestWithParam<TaxesCase> {};

TEST_P(JobStatusTaxesReceivedTest, CountOnlyATaxedBillingPaidExactlyInFull) {
  const TaxesCase& c = GetParam();
  // The received amount is compared with the billing plus its taxes, so the result is either the
  // full tax or zero; a part payment is not split between work and tax.
  EXPECT_EQ(JobStatusTaxesReceived(invoiceOf(c.invoice), money(c.received)), money(c.taxes));
}

// 2,100.00 matches 2,000.00 + 100.00 and gives 100.00, and 1,050.00 matches 1,000.00 + 30.00 +
// 20.00 and gives 50.00. Both 1,000.00 and 2,200.00 miss the match and give zero. The trade case
// receives exactly 1,070.00 + 70.00 = 1,140.00, so its zero is due to the invoice type and not to
// the amount.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobStatusTaxesReceivedTest,
    ::testing::Values(
        TaxesCase{"paid_in_full", {.type = 2, .amount = "2000.00", .tax1 = "100.00"}, "2100.00", "100.00"},
        TaxesCase{"two_taxes_paid_in_full", {.type = 2, .amount = "1000.00", .tax1 = "30.00", .tax2 = "20.00"},
                  "1050.00", "50.00"},
        TaxesCase{"paid_in_part", {.type = 2, .amount = "2000.00", .tax1 = "100.00"}, "1000.00", "0"},
        TaxesCase{"overpaid", {.type = 2, .amount = "2000.00", .tax1 = "100.00"}, "2200.00", "0"},
        TaxesCase{"untaxed_billing", {.type = 2, .amount = "2000.00"}, "2000.00", "0"},
        TaxesCase{"trade_invoice", {.type = 1, .amount = "1070.00", .tax1 = "70.00"}, "1140.00", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JobStatusReceiptAmountTest, AddsTheRefundLessItsRetentionOnlyOnceTheRefundWasMade) {
  ARRCPTRecord receipt{};
  receipt.REFUNDAMOUNT = money("150.00");
  receipt.REFUNDRETENTION = money("50.00");
  // REFUNDDONE is still zero here, so the refund figures on the record are ignored and the receipt
  // stays at 900.00.
  EXPECT_EQ(JobStatusReceiptAmount(money("900.00"), receipt), money("900.00"));
  // A non-zero REFUNDDONE makes the refund count: 900.00 + (150.00 - 50.00) = 1,000.00. The
  // particular number plays no part in the sum.
  receipt.REFUNDDONE = 4711;
  EXPECT_EQ(JobStatusReceiptAmount(money("900.00"), receipt), money("1000.00"));
}

TEST(JobStatusTotalsTest, ChangeOrdersCountByTheirStatusAndOthersNowhere) {
  JobStatusTotals t;
  t.addChangeOrder("Approved", money("500.00"));
  // The trailing blank is deliberate test input: the status must still be taken as pending with
  // padding on it.
  t.addChangeOrder("Pending ", money("200.00"));
  t.addChangeOrder("Rejected", money("100.00"));
  // An unlisted status and an empty one are dropped silently, so the 900.00 and the 50.00 appear
  // in none of the three sums.
  t.addChangeOrder("Void", money("900.00"));
  t.addChangeOrder("", money("50.00"));
  EXPECT_EQ(t.approvedChangeOrders, money("500.00"));
  EXPECT_EQ(t.pendingChangeOrders, money("200.00"));
  EXPECT_EQ(t.rejectedChangeOrders, money("100.00"));
}

// The job of the worked example: a 10,000.00 contract, one progress billing
// of 2,000.00 with 100.00 of tax and 200.00 retained, paid by 2,100.00.
TEST(JobStatusTotalsTest, TheContractSummaryAddsBackTheTaxesBilledAndReceived) {
  JobStatusTotals t;
  t.currentContract = money("10000.00");
  ARINVRecord billing = invoiceOf({.type = 2, .amount = "2000.00", .tax1 = "100.00", .retention = "200.00"});
  // addInvoice returns whether the line has something to show and adds its figures to the totals
  // in the same call, so it must be called once per invoice.
  EXPECT_TRUE(t.addInvoice(billing));
  t.addReceipt(money("2100.00"));
  // Taxes received are a separate step after addReceipt, which is given an amount and knows no
  // invoice. Without this call the remaining to be paid would come to 7,900.00.
  t.addTaxesReceived(JobStatusTaxesReceived(billing, money("2100.00")));
  EXPECT_EQ(t.billed, money("2100.00"));
  EXPECT_EQ(t.retained, money("200.00"));
  EXPECT_EQ(t.received, money("2100.00"));
  EXPECT_EQ(t.outstandingRetention, money("200.00"));
  // 10,000.00 - 2,100.00 + 100.00 = 8,000.00. Billed includes the tax but the contract does not,
  // so the tax has to be added back; the payment below works out the same way.
  EXPECT_EQ(t.remainingToBeBilled(), money("8000.00"));
  EXPECT_EQ(t.remainingToBePaid(), money("8000.00"));
}

TEST(JobStatusTotalsTest, TwoTaxedBillingsAddBackBothTaxes) {
  JobStatusTotals t;
  t.currentContract = money("5000.00");
  t.addInvoice(invoiceOf({.type = 2, .amount = "1000.00", .tax1 = "50.00"}));
  t.addInvoice(invoiceOf({.type = 2, .amount = "500.00", .tax1 = "25.00"}));
  EXPECT_EQ(t.billed, money("1575.00"));
  EXPECT_EQ(t.taxesBilled, money("75.00"));
  // 5,000.00 - 1,575.00 + 75.00 = 3,500.00. Adding back the tax of just the last billing would
  // give 3,450.00.
  EXPECT_EQ(t.remainingToBeBilled(), money("3500.00"));
}

// A retention billing counts only into the outstanding retention; a line
// with nothing to show counts nowhere and does not print.
TEST(JobStatusTotalsTest, ARetentionBillingCountsOnlyItsOutstandingRetention) {
  JobStatusTotals t;
  // Returns true although nothing was billed, because the 300.00 of outstanding retention is
  // enough to show the line.
  EXPECT_TRUE(t.addInvoice(invoiceOf({.type = 3, .amount = "300.00", .retention = "300.00"})));
  EXPECT_FALSE(t.addInvoice(invoiceOf({.type = 0})));
  EXPECT_EQ(t.billed, money("0"));
  // The retention of a type 3 invoice stays out of retained, unlike that of the progress billing
  // above, which went into both retained and outstandingRetention.
  EXPECT_EQ(t.retained, money("0"));
  EXPECT_EQ(t.outstandingRetention, money("300.00"));
}

}  // namespace
}  // namespace kv::testing
