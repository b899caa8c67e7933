// The overdue balance a finance charge is worked out on, and the charge's
// price: the invoice form's finance-charge line and the batch billing take
// both from one place. The invoice form once counted an invoice whose
// posting flag was not set and kept the price to every place of the
// quotient; the cases below are those where the two differed.
#include <gtest/gtest.h>

#include "receivables/FinanceChargeAmounts.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

constexpr LONG today = 90000;

struct OverdueCase {
  const char* name;
  BYTE posted;
  const char* payStatus;
  LONG dueDate;
  bool overdue;
};

const OverdueCase overdueCases[] = {
    {"PostedOpenAndPastDue", 1, "O", today - 1, true},
    {"WithoutPayStatusYet", 1, "", today - 30, true},
    {"NotPostedIsNeverOverdue", 0, "O", today - 30, false},
    {"MarkedPaid", 1, "P", today - 30, false},
    {"DueToday", 1, "O", today, false},
    {"NotYetDue", 1, "O", today + 5, false},
};

TEST(FinanceChargeAmounts, AnInvoiceIsOverdueWhenPostedUnpaidAndDueBeforeToday) {
  for (const OverdueCase& c : overdueCases) {
    ARINVRecord invoice{};
    invoice.Posted = c.posted;
    invoice.PayStatusFlag = c.payStatus;
    invoice.DueDate = c.dueDate;
    EXPECT_EQ(InvoiceOverdue(invoice, today), c.overdue) << c.name;
  }
}

TEST(FinanceChargeAmounts, TheOverdueAmountLeavesOutPaymentsDiscountsAndRetentionHeld) {
  ARINVRecord invoice{};
  invoice.Type = 2;  // a progress billing's taxes outside its amount are not charged on
  invoice.Tax1 = money("80.00");
  invoice.Amount = money("1000.00");
  invoice.AmountReconciled = money("300.00");
  invoice.DiscountReconciled = money("20.00");
  invoice.Retention = money("100.00");
  invoice.RetentionReconciled = money("30.00");
  invoice.RetentionBillingsApplied = money("10.00");
  EXPECT_EQ(OverdueOpenAmount(invoice), money("620.00"));
}

TEST(FinanceChargeAmounts, AnInvoicesFinanceChargesAreItsFinanceChargeLinesAmounts) {
  Decimal charges;
  for (auto [amount, finance] : {std::pair{"12.50", true}, {"100.00", false}, {"3.25", true}}) {
    ARDETBRecord line{};
    line.AMOUNT = money(amount);
    line.FinanceChargeLine = finance;
    AddFinanceChargeLine(charges, line);
  }
  EXPECT_EQ(charges, money("15.75"));
}

TEST(FinanceChargeAmounts, ThePriceIsATwelfthOfTheAnnualRateToFifteenPlacesAndAtLeastTheMinimum) {
  struct Case {
    const char* basis;
    const char* rate;
    const char* minimum;
    const char* price;
  };
  const Case cases[] = {
      {"1200.00", "18.00", "0", "18"},
      {"1200.00", "18.00", "25.00", "25"},
      {"1000.00", "18.00", "0", "15"},
      {"4000.00", "18.00", "25.00", "60"},
      {"1150.00", "12.00", "0", "11.5"},
      {"1234.56", "1.50", "0", "1.5432"},
      {"333.33", "10.00", "0", "2.777750000000000"},
      // Quotients without end: kept to 15 places, the last rounded.
      {"100.00", "1.00", "0", "0.083333333333333"},
      {"200.00", "1.00", "0", "0.166666666666667"},
      {"0.10", "1.00", "0", "0.000083333333333"},
  };
  for (const Case& c : cases) {
    Decimal price = FinanceChargePrice(money(c.basis), money(c.rate), money(c.minimum));
    EXPECT_EQ(price, money(c.price)) << c.basis << " at " << c.rate;
    EXPECT_LE(price.scale(), 15) << c.basis << " at " << c.rate;
  }
}

}  // namespace
}  // namespace kv
