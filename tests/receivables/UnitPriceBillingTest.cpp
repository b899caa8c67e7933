// The money of unit-price billing: a line's current amount, its figures to
// date and the column totals, the invoice's retention and percent billed,
// what a subcontract voucher bills and holds back, the voucher's figures
// from one billing to the next, and the due date of a payables voucher.
#include <gtest/gtest.h>

#include "platform/runtime/DateTime.h"
#include "receivables/TermsDates.h"
#include "receivables/UnitPriceBilling.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Checks unit-price billing from a single line up to the invoice, then the subcontract voucher
// that goes with it and the date the voucher is due. Line amounts are rounded to cents before they
// are added to totals. Voucher figures are gathered line by line in one structure and completed by
// a finishing call, so that call has to follow the last line.
struct LineAmountCase {
  const char* quantity;
  const char* unitPrice;
  const char* amount;
};

TEST(UnitPriceBilling, ALinesAmountIsQuantityTimesPriceRoundedHalfAwayFromZero) {
  const LineAmountCase cases[] = {
      {"3", "12.3456", "37.04"},       // 37.0368
      {"40", "25.0000", "1000.00"},
      {"0.5", "0.0100", "0.01"},       // 0.005 rounds up
      {"-0.5", "0.0100", "-0.01"},     // a credit rounds away from zero too
      {"-2", "12.3456", "-24.69"},     // -24.6912
      {"7", "0", "0.00"},
      {"0", "12.3456", "0.00"},
  };
  for (const LineAmountCase& c : cases) {
    // The product is rounded, not the four-place price: 3 x 12.3456 is 37.0368 and gives 37.04,
    // while a price first cut to 12.35 would give 37.05.
    EXPECT_EQ(UnitPriceLineAmount(money(c.quantity), money(c.unitPrice)), money(c.amount))
        << c.quantity << " x " << c.unitPrice;
  }
}

TEST(UnitPriceBilling, FiguresToDateAndRemainingGoBelowZeroPastTheEstimate) {
  // The arguments are the estimated quantity, then quantity and amount billed before, then
  // quantity and amount billed now. That gives 40 + 20 = 60 units, 1500.00 in money and 100 - 60 =
  // 40 units remaining.
  UnitPriceLineToDate d =
      UnitPriceLineFiguresToDate(money("100.00"), money("40.00"), money("1000.00"), money("20.00"), money("500.00"));
  EXPECT_EQ(d.quantity, money("60.00"));
  EXPECT_EQ(d.amount, money("1500.00"));
  EXPECT_EQ(d.remainingQuantity, money("40.00"));
  // The same 60 units against an estimate of 50 leave -10; the remainder is not held at zero, so
  // overbilling stays visible.
  d = UnitPriceLineFiguresToDate(money("50.00"), money("40.00"), money("1000.00"), money("20.00"), money("500.00"));
  EXPECT_EQ(d.remainingQuantity, money("-10.00"));
}

TEST(UnitPriceBilling, TotalsAddEachColumnAndBilledToDateIsPriorPlusCurrent) {
  UnitPriceTotals t;
  // Each call passes estimated, prior and current. The negative current amount of the third line
  // lowers its column: 37.04 + 500.00 - 10.00 = 527.04, and with 1050.00 prior that makes 1577.04.
  AddUnitPriceLine(t, money("1234.56"), money("0"), money("37.04"));
  AddUnitPriceLine(t, money("2500.00"), money("1000.00"), money("500.00"));
  AddUnitPriceLine(t, money("100.00"), money("50.00"), money("-10.00"));
  EXPECT_EQ(t.estimated, money("3834.56"));
  EXPECT_EQ(t.prior, money("1050.00"));
  EXPECT_EQ(t.current, money("527.04"));
  EXPECT_EQ(t.billedToDate, money("1577.04"));
}

TEST(UnitPriceBilling, TheInvoiceHoldsTheJobsRetentionAndKnowsItsPercentBilled) {
  // 10 percent of 1037.04 is 103.704, rounded down to 103.70.
  EXPECT_EQ(UnitPriceBillingRetention(money("1037.04"), 10.0), money("103.70"));
  EXPECT_EQ(UnitPriceBillingRetention(money("1037.05"), 5.0), money("51.85"));  // 51.8525
  EXPECT_EQ(UnitPriceBillingRetention(money("1037.04"), 0.0), money("0.00"));
  // The percentage counts earlier billings too: (1037.04 + 2000.00) / 10000.00 is 30.3704 percent.
  // It is a floating-point value, hence the tolerance.
  EXPECT_NEAR(UnitPriceBillingPercentBilled(money("1037.04"), money("2000.00"), money("10000.00")), 30.3704, 1e-9);
  // A contract of zero must give 0 percent, not a division by zero.
  EXPECT_EQ(UnitPriceBillingPercentBilled(money("1037.04"), money("0"), money("0")), 0.0);
}

struct VoucherAmountCase {
  const char* name;
  const char* unitPrice;
  const char* unitCost;
  const char* quantity;
  const char* billed;
  const char* amount;
};

TEST(UnitPriceBilling, AVoucherBillsAtTheUnitPriceElseTheUnitCostElseTheCustomersAmount) {
  // A zero price or cost means not set and passes the choice on. With both set, 40 x 25.00 =
  // 1000.00 wins over the cost; without a price it is 40 x 18.50 = 740.00; without either, the
  // billed amount is taken as it stands, so 40 units with nothing billed give 0.
  const VoucherAmountCase cases[] = {
      {"unit price", "25.0000", "18.5000", "40", "1000.00", "1000.00"},
      {"unit cost", "0", "18.5000", "40", "1000.00", "740.00"},
      {"billed amount", "0", "0", "40", "1000.00", "1000.00"},
      {"a quantity without an amount", "0", "0", "40", "0", "0"},
      {"unit cost rounded", "0", "12.3456", "3", "0", "37.04"},
  };
  for (const VoucherAmountCase& c : cases) {
    EXPECT_EQ(SubcontractVoucherAmount(money(c.unitPrice), money(c.unitCost), money(c.quantity), money(c.billed)),
              money(c.amount))
        << c.name;
  }
}

TEST(UnitPriceBilling, TheCostLinesRetainagePercentWinsOverTheVendors) {
  EXPECT_EQ(SubcontractRetainagePercent(money("10.00"), money("5.00")), money("10.00"));
  // A percentage of zero on the cost line counts as not set, so the vendor's 5.00 applies. A line
  // therefore cannot ask for no retainage by holding 0 while the vendor has a percentage.
  EXPECT_EQ(SubcontractRetainagePercent(money("0"), money("5.00")), money("5.00"));
  EXPECT_EQ(SubcontractRetainagePercent(money("0"), money("0")), money("0"));
  EXPECT_EQ(SubcontractRetainage(money("1000.00"), money("10.00")), money("100.00"));
  EXPECT_EQ(SubcontractRetainage(money("37.04"), money("7.50")), money("2.78"));  // 2.778
}

// The second billing of a line: 40 units billed before, 20 now, at 25.00
// and 10 %: the voucher pays for the 20 units less their retainage.
TEST(UnitPriceBilling, AVouchersFiguresRunFromWorkToDateAndNeverGoBelowWhatIsDue) {
  SubcontractVoucherFigures f;
  // The quantity is the one to date, 40 + 20 = 60, not the 20 units of this billing.
  const Decimal amount = SubcontractVoucherLineAmount(money("60.00"), money("25.0000"));
  EXPECT_EQ(amount, money("1500.00"));
  // The line brings its amount to date, the amount billed before and its retainage percent.
  AddSubcontractVoucherLine(f, amount, money("1000.00"), money("10.00"));
  FinishSubcontractVoucher(f);
  EXPECT_EQ(f.workToDate, money("1500.00"));
  EXPECT_EQ(f.retainage, money("150.00"));
  EXPECT_EQ(f.net, money("1350.00"));
  // Earlier payments are taken net of their own retainage, 1000.00 - 100.00 = 900.00. Due is then
  // 1350.00 - 900.00 = 450.00, the same as 500.00 for the 20 new units less 50.00.
  EXPECT_EQ(f.previousPayments, money("900.00"));
  EXPECT_EQ(f.due, money("450.00"));

  // Two lines, one without current work, and no retainage.
  SubcontractVoucherFigures g;
  // Amount to date and amount billed before are both 37.04, so this line adds to both totals but
  // nothing to what is due.
  AddSubcontractVoucherLine(g, SubcontractVoucherLineAmount(money("3.00"), money("12.3456")), money("37.04"),
                            money("0"));
  AddSubcontractVoucherLine(g, SubcontractVoucherLineAmount(money("10.00"), money("5.0000")), money("20.00"),
                            money("0"));
  FinishSubcontractVoucher(g);
  EXPECT_EQ(g.workToDate, money("87.04"));
  EXPECT_EQ(g.retainage, money("0"));
  EXPECT_EQ(g.net, money("87.04"));
  EXPECT_EQ(g.previousPayments, money("57.04"));
  // The whole amount due comes from the second line: 50.00 to date less 20.00 before.
  EXPECT_EQ(g.due, money("30.00"));
}

// due is a plain day number here, not an optional, for each payables row expects a date. cutoff is
// a day of the month, and the rows without one hold 0.
struct PayablesTermsCase {
  const char* name;
  LONG invoiceDate;
  char type;
  int days;
  int cutoff;
  LONG due;
};

void PrintTo(const PayablesTermsCase& c, std::ostream* os) { *os << c.name; }

class PayablesDueDates : public ::testing::TestWithParam<PayablesTermsCase> {};

TEST_P(PayablesDueDates, FollowTheVendorsTerms) {
  const PayablesTermsCase& c = GetParam();
  EXPECT_EQ(PayablesDueDateFromTerms(c.invoiceDate, c.type, c.days, c.cutoff), c.due);
}

// An invoice dated after the cutoff day moves one month further: 25 January with cutoff 20 and day
// 10 gives 10 March, while 20 January still gives 10 February. Type N ignores the cutoff, and type
// X is treated like D. Day 30 in February is cut back to the 28th, but after a cutoff the missing
// days run on: day 31 of February 2025 becomes 3 March. Day 0 gives the end of the invoice's own
// month.
INSTANTIATE_TEST_SUITE_P(
    Cases, PayablesDueDates,
    ::testing::Values(
        PayablesTermsCase{"NetDays", DATE(1, 15, 2025), 'N', 30, 0, DATE(2, 14, 2025)},
        PayablesTermsCase{"NetDaysIgnoreTheCutoff", DATE(1, 25, 2025), 'N', 30, 20, DATE(2, 24, 2025)},
        PayablesTermsCase{"DayOfNextMonth", DATE(1, 15, 2025), 'D', 10, 0, DATE(2, 10, 2025)},
        PayablesTermsCase{"AnyOtherTypeIsADayOfTheMonth", DATE(1, 15, 2025), 'X', 10, 0, DATE(2, 10, 2025)},
        PayablesTermsCase{"DayZeroIsTheLastDayOfTheInvoiceMonth", DATE(2, 10, 2025), 'D', 0, 0,
                          DATE(2, 28, 2025)},
        PayablesTermsCase{"Day30InFebruaryIsItsLastDay", DATE(1, 15, 2025), 'D', 30, 0, DATE(2, 28, 2025)},
        PayablesTermsCase{"Day31OfALongMonth", DATE(2, 15, 2025), 'D', 31, 0, DATE(3, 31, 2025)},
        PayablesTermsCase{"PastTheCutoffAMonthLater", DATE(1, 25, 2025), 'D', 10, 20, DATE(3, 10, 2025)},
        PayablesTermsCase{"OnTheCutoffDayNoLater", DATE(1, 20, 2025), 'D', 10, 20, DATE(2, 10, 2025)},
        PayablesTermsCase{"PastTheCutoffIntoTheNextYear", DATE(11, 25, 2025), 'D', 15, 20, DATE(1, 15, 2026)},
        PayablesTermsCase{"PastTheCutoffADayTheMonthLacksCarriesOn", DATE(12, 25, 2024), 'D', 31, 20,
                          DATE(3, 3, 2025)}));

}  // namespace
}  // namespace kv::testing
