// The money of a job made from an order or quote and of the purchase
// orders made from an order's lines.
#include <gtest/gtest.h>

#include <vector>

#include "receivables/OrderJobAmounts.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

struct BudgetCostCase {
  const char* quantity;
  const char* unitCost;
  const char* amount;
  const char* cost;
};

// A known unit cost prices the quantity; an unknown one (0) leaves the
// line's sales amount as its cost.
TEST(JobBudgetLineCost, CostsTheQuantityOrTakesTheAmount) {
  const BudgetCostCase cases[] = {
      {"3.0000", "2.50", "45.00", "7.50"},
      {"2.5000", "1.333", "10.00", "3.33"},
      {"4.0000", "0", "120.00", "120.00"},
      {"0.0000", "2.50", "9.00", "0.00"},
      {"-2.0000", "3.10", "-20.00", "-6.20"},
  };
  for (const BudgetCostCase& c : cases) {
    EXPECT_EQ(JobBudgetLineCost(money(c.quantity), money(c.unitCost), money(c.amount)), money(c.cost))
        << c.quantity << " x " << c.unitCost;
  }
}

TEST(JobContractAmount, SumsTheSalesAmounts) {
  const std::vector<Decimal> amounts{money("100.00"), money("45.50"), money("-5.25")};
  EXPECT_EQ(JobContractAmount(amounts), money("140.25"));
  EXPECT_EQ(JobContractAmount({}), money("0.00"));
}

// The worked purchase orders: 10 x 4.25 and 5 x 3.10 make 58.00; 6 x 7.00
// makes 42.00; a fraction of a cent rounds half away from zero.
TEST(PurchaseOrderLineTotal, PricesTheQuantityToTheCent) {
  EXPECT_EQ(PurchaseOrderLineTotal(money("10.0000"), money("4.2500")) +
                PurchaseOrderLineTotal(money("5.0000"), money("3.1000")),
            money("58.00"));
  EXPECT_EQ(PurchaseOrderLineTotal(money("6.0000"), money("7.0000")), money("42.00"));
  EXPECT_EQ(PurchaseOrderLineTotal(money("3.0000"), money("0.3350")), money("1.01"));
}

}  // namespace
}  // namespace kv::testing
