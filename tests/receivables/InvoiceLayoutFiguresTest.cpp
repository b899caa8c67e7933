// The figures the invoice and billing layouts print: the amounts due of
// billings and trade invoices, the captions that carry numbers, the
// pictures that fit an invoice's lines and the days-overdue text.
#include <gtest/gtest.h>

#include "platform/runtime/DateTime.h"
#include "receivables/InvoiceLayoutFigures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

TEST(BillingFigures, AProgressBillingAsksForGrossLessRetentionPlusTax) {
  // Contract 100,000.00 (95,000.00 original), 55 % complete, 40,000.00
  // billed before, 10 % retention, no tax.
  EXPECT_EQ(ChangeOrderAmount(money("95000.00"), money("100000.00")), money("5000.00"));
  EXPECT_EQ(BillingAmountDue(false, money("15000.00"), money("15000.00"), money("1500.00"), money("0")),
            money("13500.00"));
  // A non-zero tax sits in the last slot behind two zeros, so a sum that stopped at the first
  // empty slot would give 12.50 instead of 12.75.
  Decimal taxes[5] = {money("10.00"), money("2.50"), money("0"), money("0"), money("0.25")};
  EXPECT_EQ(TotalOfTaxes(taxes), money("12.75"));
  EXPECT_EQ(BillingAmountDue(false, money("15000.00"), money("15000.00"), money("1500.00"), TotalOfTaxes(taxes)),
            money("13512.75"));
}

TEST(BillingFigures, ARetentionBillingAsksForItsAmount) {
  EXPECT_TRUE(IsRetentionBillingType(3));
  EXPECT_FALSE(IsRetentionBillingType(2));
  EXPECT_FALSE(IsRetentionBillingType(5));
  // With the retention flag set, the first amount comes back unchanged: the 12.00 of tax passed
  // here is not added.
  EXPECT_EQ(BillingAmountDue(true, money("5000.00"), money("0"), money("0"), money("12.00")), money("5000.00"));
}

// One row of the text tables. The name becomes part of the test's name, so it must be unique
// within its table and hold only letters, digits or underscores. The text in shown is computed
// while the table is built, before any test body runs.
struct TextCase {
  const char* name;
  std::string shown;
  const char* expected;
};
// GoogleTest finds this overload through the namespace of TextCase, so it must stay beside the
// struct; without it a failure would print the row as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class FigureTexts : public ::testing::TestWithParam<TextCase> {};
// Comparing a std::string with a char pointer compares the characters, so expected must not be
// null in these rows.
TEST_P(FigureTexts, ReadAsPrinted) { EXPECT_EQ(GetParam().shown, GetParam().expected); }

// The percent complete keeps one width: 55 gets one more blank than 100. A contract of zero gives
// empty text instead of a division, and trailing blanks of job number and name are dropped before
// they are joined.
INSTANTIATE_TEST_SUITE_P(
    Billings, FigureTexts,
    ::testing::Values(
        TextCase{"PercentComplete", CurrentPercentCompleteText(55), "x   55.00%"},
        TextCase{"PercentCompleteWhole", CurrentPercentCompleteText(100), "x  100.00%"},
        TextCase{"SubRetention", SubRetentionText(10), "Less: 10.00% Retention:"},
        TextCase{"SubRetentionFraction", SubRetentionText(7.5), "Less: 7.50% Retention:"},
        TextCase{"PriorBillingsOfContract", PercentOfWholeText(money("25000.00"), money("100000.00")), " 25.00%"},
        TextCase{"PriorRetentionOfBillings", PercentOfWholeText(money("2500.00"), money("25000.00")), " 10.00%"},
        TextCase{"NoContractLeavesThePercentBlank", PercentOfWholeText(money("25000.00"), money("0")), ""},
        TextCase{"ProgressTitle", BillingJobTitle(false, "J-100   ", "Harbour Mill  "),
                 "Progress Billing for Job: J-100 - Harbour Mill"},
        TextCase{"RetentionTitle", BillingJobTitle(true, "J-100", "Harbour Mill"),
                 "Retention Billing for Job: J-100 - Harbour Mill"}),
    [](const auto& info) { return info.param.name; });

// The profit percent is taken on the total without the profit: 100.00 of 1,100.00 is 100.00 /
// 1,000.00, or 10.0%. When profit is the whole total that base is zero, and the caption keeps only
// its leading blank and the word. Unit prices show at least two places, while whole quantities
// show none.
INSTANTIATE_TEST_SUITE_P(
    Invoices, FigureTexts,
    ::testing::Values(
        TextCase{"TaxCaptionWithRate", TaxCaption("(8.0000%)"), "TAX (8.0000%):"},
        TextCase{"TaxCaptionWithoutRate", TaxCaption(""), "SALES TAX:"},
        TextCase{"RetentionText", TradeRetentionText(money("50.00"), 10), "10% RETENTION:"},
        TextCase{"NoRetentionNoText", TradeRetentionText(money("0"), 10), ""},
        TextCase{"OtherWithoutProfit", OtherChargeCaption(money("0"), money("1000.00")), "OTHER:"},
        TextCase{"ProfitPercent", OtherChargeCaption(money("100.00"), money("1100.00")), "10.0% PROFIT:"},
        TextCase{"ProfitOfNothingLeavesThePercentBlank", OtherChargeCaption(money("100.00"), money("100.00")),
                 " PROFIT:"},
        TextCase{"UnitPriceTwoPlaces", UnitPricePicture(1), "@n-20.2b"},
        TextCase{"UnitPriceThreePlaces", UnitPricePicture(3), "@n-20.3b"},
        TextCase{"QuantityWhole", QuantityPicture(0), "@n-20b"},
        TextCase{"QuantityTwoPlaces", QuantityPicture(2), "@n-20.2b"}),
    [](const auto& info) { return info.param.name; });

TEST(TradeFigures, TheAmountDueHoldsEveryChargeAndTheProfit) {
  // 120.00 of lines, 8.00 tax, 10.00 freight.
  Decimal taxes[5] = {money("6.25"), money("1.00"), money("0.75"), money("0"), money("0")};
  Decimal tax = SalesTaxOf(taxes, money("0"));
  EXPECT_EQ(tax, money("8.00"));
  EXPECT_EQ(TradeAmountDue(money("120.00"), tax, money("0"), money("10.00"), money("0"), money("0")),
            money("138.00"));
  // The second argument is added on top of the five taxes: 8.00 + 1.50.
  EXPECT_EQ(SalesTaxOf(taxes, money("1.50")), money("9.50"));
  // Profit and misc charge both reach the total and the other-charge line.
  Decimal due = TradeAmountDue(money("900.00"), money("0"), money("25.00"), money("0"), money("45.00"),
                               money("100.00"));
  // The fifth argument is subtracted, the others are added: 900.00 + 25.00 - 45.00 + 100.00.
  EXPECT_EQ(due, money("980.00"));
  EXPECT_EQ(OtherChargeAmount(money("25.00"), money("100.00")), money("125.00"));
  EXPECT_EQ(OtherChargeAmount(money("25.00"), money("0")), money("25.00"));
  // An assertion that ends the test is needed here, since the next line dereferences the optional.
  ASSERT_TRUE(ProfitPercent(money("100.00"), money("1100.00")).has_value());
  EXPECT_EQ(ProfitPercent(money("100.00"), money("1100.00"))->rounded(2), money("10.00"));
  EXPECT_FALSE(ProfitPercent(money("100.00"), money("100.00")).has_value());
}

// Trailing blanks are ignored as well as case, but the whole code must match: a longer code that
// merely begins with the word is not exempt.
TEST(TradeFigures, ExemptIsReadInAnyCase) {
  EXPECT_TRUE(IsExemptTaxCode("Exempt"));
  EXPECT_TRUE(IsExemptTaxCode("EXEMPT    "));
  EXPECT_FALSE(IsExemptTaxCode("EXEMPT2"));
  EXPECT_FALSE(IsExemptTaxCode(""));
}

// Trailing zeros don't count and the longest value decides: 20.10 needs one place, 3.125 needs
// three. An empty list needs none.
TEST(TradeFigures, DecimalsAreCountedOnTheShortestForm) {
  EXPECT_EQ(DecimalsNeeded({money("12.5"), money("3.125")}), 3);
  EXPECT_EQ(DecimalsNeeded({money("1.00"), money("2")}), 0);
  EXPECT_EQ(DecimalsNeeded({money("50.00"), money("20.10")}), 1);
  EXPECT_EQ(DecimalsNeeded({}), 0);
}

struct OverdueCase {
  const char* name;
  // Negative when the due date is still ahead.
  LONG daysLate;
  const char* expected;  // nullptr: no box
};
void PrintTo(const OverdueCase& c, std::ostream* os) { *os << c.name; }

class DaysOverdue : public ::testing::TestWithParam<OverdueCase> {};
TEST_P(DaysOverdue, CountsFromTheDueDate) {
  // A fixed day keeps the result independent of the clock; ten days late means due on June 5.
  LONG today = DATE(6, 15, 2025);
  std::optional<std::string> text = DaysOverdueText(today - GetParam().daysLate, today);
  if (GetParam().expected == nullptr) {
    EXPECT_FALSE(text.has_value());
  } else {
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, GetParam().expected);
  }
}
// The rows sit around the boundary: one day late takes the singular, and zero or less yields no
// text at all.
INSTANTIATE_TEST_SUITE_P(Box, DaysOverdue,
                         ::testing::Values(OverdueCase{"TenDays", 10, "10 DAYS"}, OverdueCase{"OneDay", 1, "1 DAY"},
                                           OverdueCase{"DueToday", 0, nullptr},
                                           OverdueCase{"DueTomorrow", -1, nullptr}),
                         [](const auto& info) { return info.param.name; });

// Covers a leap February, a December whose following month lies in the next year, and a date that
// is already the last day and must stay put.
TEST(BillingFigures, WorkIsCompletedByTheMonthsLastDay) {
  EXPECT_EQ(LastDayOfMonth(DATE(2, 15, 2024)), DATE(2, 29, 2024).serial());
  EXPECT_EQ(LastDayOfMonth(DATE(12, 1, 2025)), DATE(12, 31, 2025).serial());
  EXPECT_EQ(LastDayOfMonth(DATE(4, 30, 2025)), DATE(4, 30, 2025).serial());
}

}  // namespace
}  // namespace kv::testing
