// The money of the draw form's automatic amounts: marked-up cost by markup
// type, the ledger's signs, the employee rate a description picks, the
// percent complete of cost lines, and what a completed figure or a percent
// makes of a draw line.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "receivables/DrawAutomaticAmounts.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Checks the calculations behind a draw line's automatic amounts, each with a table of inputs and
// expected results. They run from pricing a cost, through signs, rates and percents complete, to
// the amount and retainage set on the line. Several of the functions return an optional, where an
// empty result means that there is no figure or that the line is left alone, which is different
// from zero. The tests therefore compare whether there is a value before they read it.
TEST(DrawMarkedUpCost, ByMarkupType) {
  struct Case {
    int type;
    const char* rate;
    const char* expected;
  } cases[] = {
      {1, "10.0000", "1100.00"},  // cost x (1 + rate / 100)
      {2, "45.0000", "900.00"},   // units x rate
      {3, "45.0000", "1900.00"},  // cost + units x rate
      {4, "45.0000", "0"},        // priced from the ledger lines instead
      {0, "45.0000", "0"},
  };
  for (const Case& c : cases) {
    // Each type gets the same cost of 1000.00 and 20 units: type 1 gives 1000.00 x 1.10 = 1100.00,
    // type 2 gives 20 x 45 = 900.00, and type 3 adds the two to 1900.00.
    EXPECT_EQ(DrawMarkedUpCost(c.type, money(c.rate), money("1000.00"), money("20.0000")), money(c.expected))
        << "type " << c.type;
  }
}

// An unknown or empty type gives no index rather than 0, since 0 is the index of "L".
TEST(DrawMarkupIndex, SixCostTypesAndNoOther) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"L", 0}, {"M", 1}, {"S", 2}, {"E", 3}, {"G", 4}, {"B", 5}, {"X", std::nullopt}, {"", std::nullopt}};
  for (const auto& [type, index] : cases) EXPECT_EQ(DrawMarkupIndex(type), index) << type;
}

// Only "D" keeps its sign; an empty type is negated just like a credit.
TEST(DrawLedgerSigned, DebitsAsStoredOthersNegated) {
  EXPECT_EQ(DrawLedgerSigned("D", money("12.50")), money("12.50"));
  EXPECT_EQ(DrawLedgerSigned("C", money("12.50")), money("-12.50"));
  EXPECT_EQ(DrawLedgerSigned("", money("12.50")), money("-12.50"));
}

// The two marks fall back differently. OT without an overtime rate goes straight to the regular
// rate, even when a premium is given, while PT tries the premium, then the second rate, and only
// then the regular one.
TEST(DrawEmployeeChargeRate, TheDescriptionPicksTheRate) {
  struct Case {
    const char* description;
    const char* overtime;
    const char* premium;
    const char* second;
    const char* expected;
  } cases[] = {
      {"Labor OT week 12", "90.00", "70.00", "65.00", "90.00"},
      {"Labor OT week 12", "0", "70.00", "65.00", "60.00"},  // no overtime rate: regular
      {"PT shift", "90.00", "70.00", "65.00", "70.00"},
      {"PT shift", "90.00", "0", "65.00", "65.00"},  // no premium rate: the second
      {"PT shift", "90.00", "0", "0", "60.00"},
      {"Regular hours", "90.00", "70.00", "65.00", "60.00"},
  };
  for (const Case& c : cases) {
    // The regular rate is 60.00 in each case and differs from the other rates, so an expected
    // 60.00 shows that the fallback was taken.
    EXPECT_EQ(DrawEmployeeChargeRate(c.description, money("60.00"), money(c.overtime), money(c.premium),
                                     money(c.second)),
              money(c.expected))
        << c.description << " " << c.overtime << " " << c.premium;
  }
}

// Methods 2 and 3 reach 25 by different routes: 250.00 / 1000.00, and 250.00 / (250.00 + 750.00).
// Without a cost, or without an estimate for method 2, there is no percent at all, not 0.
TEST(DrawCostLinePercent, ByCompletionMethod) {
  struct Case {
    int method;
    const char* cost;
    const char* atCompletion;
    const char* toComplete;
    std::optional<double> expected;
  } cases[] = {
      {1, "0", "0", "0", 35.0},               // the field reports' percent, whatever the cost
      {2, "250.00", "1000.00", "0", 25.0},    // cost / estimate at completion
      {2, "0", "1000.00", "0", std::nullopt},
      {2, "250.00", "0", "0", std::nullopt},
      {3, "250.00", "0", "750.00", 25.0},     // cost / (cost + to complete)
      {3, "0", "0", "750.00", std::nullopt},
      {4, "250.00", "1000.00", "750.00", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> got =
        DrawCostLinePercent(c.method, 35.0, money(c.cost), money(c.atCompletion), money(c.toComplete));
    // Must stop the test on a mismatch, because the next line reads both optionals and reading an
    // empty one is undefined.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << "method " << c.method << " cost " << c.cost;
    if (got) EXPECT_DOUBLE_EQ(*got, *c.expected);
  }
}

TEST(DrawWeightedPercent, OverTheBudgetsAndNothingWithoutThem) {
  // The first argument is divided by the budgets and scaled to a percent: 300 / 1000.00 x 100 =
  // 30.
  EXPECT_DOUBLE_EQ(*DrawWeightedPercent(300.0, money("1000.00")), 30.0);
  // Budgets of zero give no value, so there is no division by zero.
  EXPECT_FALSE(DrawWeightedPercent(300.0, money("0")).has_value());
}

TEST(DrawLineFromCompleted, ChangesTheLineOnlyWhenTheFigureGoesFurther) {
  struct Case {
    const char* name;
    const char* completed;
    const char* prior;
    const char* current;
    bool override;
    const char* billed;  // nullptr: left alone
    const char* retainage;
  } cases[] = {
      {"above done", "6000.00", "4000.00", "1000.00", false, "2000.00", "250.0000"},
      {"at done", "5000.00", "4000.00", "1000.00", false, nullptr, nullptr},
      {"below done", "4500.00", "4000.00", "1000.00", false, nullptr, nullptr},
      {"below done, overridden", "4500.00", "4000.00", "1000.00", true, "500.00", "100.0000"},
      {"no cost, overridden", "0", "4000.00", "1000.00", true, "-4000.00", "-350.0000"},
      {"negative done, lower figure", "-300.00", "-100.00", "0", false, "-200.00", "30.0000"},
      {"negative done, higher figure", "-50.00", "-100.00", "0", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // 10 percent of this period's work and 500.00 stored material.
    const std::optional<DrawAutomaticLine> got =
        DrawLineFromCompleted(money(c.completed), money(c.prior), money(c.current), money("500.00"), 10.0, c.override);
    ASSERT_EQ(got.has_value(), c.billed != nullptr) << c.name;
    // Has to come before the amounts are compared, since the cases left alone hold null pointers
    // there.
    if (!got) continue;
    EXPECT_EQ(got->currentBilled, money(c.billed)) << c.name;
    // Retainage is taken on work and stored material together: 10 percent of 2000.00 + 500.00 is
    // 250.00. With work of -4000.00 it is 10 percent of -3500.00, so it turns negative.
    EXPECT_EQ(got->currentRetainage, money(c.retainage)) << c.name;
  }
}

TEST(DrawLineFromPercent, ThePercentOfTheContract) {
  struct Case {
    const char* name;
    double percent;
    const char* contract;
    const char* current;
    bool override;
    const char* billed;  // nullptr: left alone
  } cases[] = {
      {"further", 62.5, "10000.00", "1000.00", false, "2250.00"},
      {"already as far", 50.0, "10000.00", "1000.00", false, nullptr},
      {"overridden", 30.0, "10000.00", "1000.00", true, "-1000.00"},
      {"no contract", 62.5, "0", "1000.00", true, nullptr},
      {"to the cent", 33.333, "1000.00", "0", true, "-3666.67"},
  };
  for (const Case& c : cases) {
    // 4,000.00 billed before, 5 percent retained, nothing stored.
    const std::optional<DrawAutomaticLine> got =
        DrawLineFromPercent(c.percent, money(c.contract), money("4000.00"), money(c.current), money("0"), 5.0,
                            c.override);
    ASSERT_EQ(got.has_value(), c.billed != nullptr) << c.name;
    // The figure is rounded to cents: 33.333 percent of 1000.00 counts as 333.33, which less
    // 4000.00 gives -3666.67.
    if (got) EXPECT_EQ(got->currentBilled, money(c.billed)) << c.name;
  }
}

}  // namespace
}  // namespace kv::testing
