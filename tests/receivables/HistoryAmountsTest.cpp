// The figures of history lines, and that a customer's remaining total is the
// sum of its printed lines.
#include <gtest/gtest.h>

#include <vector>

#include "receivables/HistoryAmounts.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// Rows fill this by position: the record's money first, then the applications posted to it, then
// the expected figures. The money stays text until money() reads it, so no cent passes through a
// binary fraction.
struct HistoryInvoiceCase {
  const char* name;
  BYTE type;
  const char* amount, *discount, *retention, *tax, *retentionBilled, *discountReconciled;
  // Handed to the calculation beside the record, so a row can set what was posted apart from what
  // the record says was reconciled.
  Applications posted;
  // In the rows below the mark is D for a discount, R for retention, B for both and blank for
  // neither.
  const char* gross, *discRetn, *mark, *received, *remaining;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case with it; it has to
// stay in the namespace of the type it prints.
void PrintTo(const HistoryInvoiceCase& c, std::ostream* os) { *os << c.name; }

ARINVRecord historyInvoiceOf(const HistoryInvoiceCase& c) {
  ARINVRecord invoice{};
  invoice.Type = c.type;
  invoice.Amount = money(c.amount);
  invoice.Discount = money(c.discount);
  invoice.Retention = money(c.retention);
  invoice.Tax1 = money(c.tax);
  invoice.RetentionBillingsApplied = money(c.retentionBilled);
  invoice.DiscountReconciled = money(c.discountReconciled);
  return invoice;
}

class InvoiceHistoryCases : public ::testing::TestWithParam<HistoryInvoiceCase> {};

// What remains is the billed amount less the received money, the posted discount and the retention
// billed again. Retention merely held does not come off: discount_and_retention still shows
// 1000.00 remaining beside a held 100.00.
TEST_P(InvoiceHistoryCases, ShowGrossDiscountRetentionReceivedAndRemaining) {
  const HistoryInvoiceCase& c = GetParam();
  HistoryFigures f = InvoiceHistoryFigures(historyInvoiceOf(c), c.posted);
  EXPECT_EQ(f.gross, money(c.gross));
  EXPECT_EQ(f.discountRetention, money(c.discRetn));
  EXPECT_EQ(f.mark, c.mark);
  EXPECT_EQ(f.received, money(c.received));
  EXPECT_EQ(f.remaining, money(c.remaining));
}

Applications historyApps(const char* amount, const char* discount = "0", const char* retention = "0") {
  return {money(amount), money(discount), money(retention)};
}

// The retention invoice (type 3) shows no gross; its 500.00 stands negated in the retention
// column, and 500.00 - 200.00 leaves 300.00. The progress billing adds its tax to the gross,
// 1000.00 + 60.00 = 1060.00, and 1060.00 - 900.00 - 100.00 billed again leaves 60.00.
INSTANTIATE_TEST_SUITE_P(
    Invoices, InvoiceHistoryCases,
    ::testing::Values(
        HistoryInvoiceCase{"retention_invoice", 3, "500.00", "0", "0", "0", "0", "0", historyApps("200.00"), "0", "-500.00", "R",
                    "200.00", "300.00"},
        HistoryInvoiceCase{"trade_part_paid", 0, "1000.00", "0", "0", "0", "0", "0", historyApps("400.00"), "1000.00", "0", "",
                    "400.00", "600.00"},
        // The discount of the posted applications, not the invoice's
        // reconciled one (here out of step with them), comes off.
        HistoryInvoiceCase{"discount_taken", 0, "1000.00", "20.00", "0", "0", "0", "50.00", historyApps("480.00", "20.00"),
                    "1000.00", "20.00", "D", "480.00", "500.00"},
        HistoryInvoiceCase{"discount_and_retention", 1, "1000.00", "20.00", "100.00", "0", "0", "0", historyApps("0"), "1000.00",
                    "120.00", "B", "0", "1000.00"},
        HistoryInvoiceCase{"progress_billing_with_tax_and_billed_retention", 2, "1000.00", "0", "100.00", "60.00", "100.00",
                    "0", historyApps("900.00", "0", "0"), "1060.00", "100.00", "R", "900.00", "60.00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HistoryReceiptCase {
  const char* name;
  const char* amount, *fee, *discount, *retentionPaid;
  BYTE misc;
  LONG refundDone;
  const char* refund, *refundRetention;
  Applications applied;
  const char* gross, *discRetn, *mark, *received, *remaining;
};
void PrintTo(const HistoryReceiptCase& c, std::ostream* os) { *os << c.name; }

class ReceiptHistoryCases : public ::testing::TestWithParam<HistoryReceiptCase> {};

TEST_P(ReceiptHistoryCases, ShowTheReceiptNegatedWithItsCardFee) {
  const HistoryReceiptCase& c = GetParam();
  ARRCPTRecord receipt{};
  receipt.Amount = money(c.amount);
  receipt.CreditCardFee = money(c.fee);
  receipt.DiscountTaken = money(c.discount);
  receipt.RetentionPaid = money(c.retentionPaid);
  receipt.MiscReceipt = c.misc;
  receipt.REFUNDDONE = c.refundDone;
  receipt.REFUNDAMOUNT = money(c.refund);
  receipt.REFUNDRETENTION = money(c.refundRetention);
  HistoryFigures f = ReceiptHistoryFigures(receipt, c.applied);
  EXPECT_EQ(f.gross, money(c.gross));
  EXPECT_EQ(f.discountRetention, money(c.discRetn));
  EXPECT_EQ(f.mark, c.mark);
  EXPECT_EQ(f.received, money(c.received));
  EXPECT_EQ(f.remaining, money(c.remaining));
}

// A discount taken raises the gross, 500.00 + 10.00 = 510.00. A miscellaneous receipt counts as
// fully received with nothing applied, and a finished refund uses up the rest: 300.00 - 200.00 -
// 100.00 = 0. The lambda's names become test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Receipts, ReceiptHistoryCases,
    ::testing::Values(
        HistoryReceiptCase{"card_fee_part_applied", "1000.00", "30.00", "0", "0", 0, 0, "0", "0", historyApps("600.00"),
                    "-1030.00", "0", "", "-630.00", "-400.00"},
        HistoryReceiptCase{"discount_and_retention", "500.00", "0", "10.00", "50.00", 0, 0, "0", "0",
                    historyApps("500.00", "10.00", "50.00"), "-510.00", "-60.00", "B", "-500.00", "0"},
        HistoryReceiptCase{"miscellaneous", "75.00", "0", "0", "0", 1, 0, "0", "0", historyApps("0"), "-75.00", "0", "",
                    "-75.00", "0"},
        HistoryReceiptCase{"refunded_over_payment", "300.00", "0", "0", "0", 0, 1, "100.00", "0", historyApps("200.00"), "-300.00",
                    "0", "", "-300.00", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A customer's invoices and receipts: the remaining total is the sum of the
// lines that print, whatever the invoice's reconciled discount says.
TEST(HistoryTotals, RemainingTotalIsTheSumOfThePrintedLines) {
  std::vector<HistoryFigures> lines;
  ARINVRecord discounted{};
  discounted.Amount = money("1000.00");
  discounted.Discount = money("20.00");
  discounted.DiscountReconciled = money("35.00");
  lines.push_back(InvoiceHistoryFigures(discounted, historyApps("480.00", "20.00")));
  // An invoice of zero with 25.00 posted to it still leaves -25.00 and has to print; were it
  // skipped, the printed sum would be 100.00 against a total of 75.00.
  ARINVRecord zero{};
  lines.push_back(InvoiceHistoryFigures(zero, historyApps("25.00")));
  ARRCPTRecord receipt{};
  receipt.Amount = money("1000.00");
  receipt.CreditCardFee = money("30.00");
  lines.push_back(ReceiptHistoryFigures(receipt, historyApps("600.00")));
  Decimal total, printed;
  for (const HistoryFigures& f : lines) {
    total = total + f.remaining;
    // The total takes in every line and the printed sum just those that pass the filter, so a
    // hidden line with something remaining makes the two differ.
    if (HistoryLinePrints(f)) printed = printed + f.remaining;
  }
  EXPECT_EQ(total, printed);
  // 1000.00 - 480.00 - 20.00 = 500.00 for the invoice, -25.00 for the zero one and -400.00 for the
  // receipt. The reconciled 35.00 plays no part; with it the first line would be 485.00.
  EXPECT_EQ(total, money("75.00"));
}

TEST(HistoryTypes, NameEveryInvoiceType) {
  EXPECT_EQ(InvoiceHistoryType(0), "TI");
  EXPECT_EQ(InvoiceHistoryType(1), "TM");
  EXPECT_EQ(InvoiceHistoryType(2), "PB");
  EXPECT_EQ(InvoiceHistoryType(3), "RI");
  // A type byte outside the four known kinds gives a placeholder text.
  EXPECT_EQ(InvoiceHistoryType(7), "--");
}

}  // namespace
}  // namespace kv
