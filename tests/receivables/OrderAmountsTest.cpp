// The money of an order or quote being entered: the subtotals of its rows,
// the rate of a tax code as the order forms add it up, the tax, the total,
// and the credit-limit check, with the order desk's worked example.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "receivables/OrderAmounts.h"
#include "tests/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

TEST(OrderSubtotals, CountEveryRowAndTaxTheTaxableOnes) {
  const std::vector<OrderRowAmount> rows{
      {money("100.00"), true}, {money("50.00"), false}, {money("-20.00"), true}, {money("0.00"), true}};
  OrderSubtotals sums = SumOrderRows(rows);
  EXPECT_EQ(sums.subtotal, money("130.00"));
  EXPECT_EQ(sums.taxable, money("80.00"));
  EXPECT_EQ(SumOrderRows({}).subtotal, money("0.00"));
}

TEST(OrderTotal, AddsSubtotalTaxFreightAndCharges) {
  // Taxable 2 x 50.00 and non-taxable 1 x 50.00 at 8.25 %, freight 10, misc 5.
  const Decimal tax = OrderTax(money("100.00"), 8.25);
  EXPECT_EQ(tax, money("8.25"));
  EXPECT_EQ(OrderTotal(money("150.00"), tax, money("10.00"), money("5.00")), money("173.25"));
}

TEST(OrderTaxPercent, FollowsATypedTaxAndLeavesThePercentWithoutATaxableBase) {
  EXPECT_DOUBLE_EQ(*OrderTaxPercent(money("8.25"), money("100.00")), 8.25);
  EXPECT_DOUBLE_EQ(*OrderTaxPercent(money("1.00"), money("3.00")), 33.333333333333336);
  EXPECT_FALSE(OrderTaxPercent(money("5.00"), money("0.00")).has_value());
}

struct CreditCase {
  const char* name;
  const char* balance;
  const char* limit;
  const char* order;
  OrderCreditState state;
};

void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.name; }

class OrderCredit : public ::testing::TestWithParam<CreditCase> {};

TEST_P(OrderCredit, AsksOnlyAboveTheLimit) {
  const CreditCase& c = GetParam();
  EXPECT_EQ(OrderCreditCheck(money(c.balance), money(c.limit), money(c.order)), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderCredit,
    ::testing::Values(CreditCase{"OrderTakesItOver", "9900.00", "10000.00", "173.25", OrderCreditState::OrderOverLimit},
                      CreditCase{"OrderReachesItExactly", "9826.75", "10000.00", "173.25", OrderCreditState::Within},
                      CreditCase{"BalanceEqualsTheLimit", "10000.00", "10000.00", "0.00", OrderCreditState::Within},
                      CreditCase{"BalanceAlreadyOver", "10000.01", "10000.00", "1.00",
                                 OrderCreditState::BalanceOverLimit},
                      CreditCase{"NoLimit", "99999.00", "0.00", "500.00", OrderCreditState::Within},
                      CreditCase{"CreditOrderBringsItBack", "10100.00", "10000.00", "-200.00",
                                 OrderCreditState::BalanceOverLimit}),
    [](const auto& info) { return std::string(info.param.name); });

// The tax tables a code's rate is read from.
class OrderTaxTables : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARTCODE, ARTITEM, PRSTATE, SYSTEMS);
    CLEAR(PRSTATE);
    PRS.STATEID = "TX";
    PRS.SALESTAXRATE = 6.25;
    ADD(PRSTATE);
    for (const auto& [id, rate] : std::vector<std::pair<const char*, double>>{{"CITY", 1.5}, {"TRANSIT", 0.5}}) {
      CLEAR(ARTITEM);
      ARTI.LOCALID = id;
      ARTI.RATE = rate;
      ADD(ARTITEM);
    }
    struct Code {
      const char* code;
      const char* state;
      const char* local1;
      const char* local2;
      BYTE company;
    };
    for (const Code& c : std::vector<Code>{{"TX-CITY", "TX", "CITY", "TRANSIT", 0},
                                           {"NOWHERE", "ZZ", "NOSUCH", "", 0},
                                           {"TX-VAT", "TX", "", "", 1}}) {
      CLEAR(ARTCODE);
      ART.TAXCODE = c.code;
      ART.TOTALRATE = 99.0;  // the stored total is not what the order forms take
      ART.STATEID = c.state;
      ART.LOCAL1 = c.local1;
      ART.LOCAL2 = c.local2;
      ART.CompanyTaxFlag = c.company;
      ADD(ARTCODE);
    }
    CLEAR(SYSTEMS);
    SYS.VATRate = 5.0;
    ADD(SYSTEMS);
    for (File* f : {&ARTCODE, &ARTITEM, &PRSTATE, &SYSTEMS}) CLOSE(*f);
  }
};

TEST_F(OrderTaxTables, ACodesRateIsItsStateAndLocalItemsAddedUp) {
  EXPECT_DOUBLE_EQ(*OrderTaxCodeRate("TX-CITY"), 8.25);
}

TEST_F(OrderTaxTables, PartsNotOnFileAddNothing) { EXPECT_DOUBLE_EQ(*OrderTaxCodeRate("NOWHERE"), 0.0); }

TEST_F(OrderTaxTables, TheCompanyRateIsAddedWhenTheCodeAsks) {
  EXPECT_DOUBLE_EQ(*OrderTaxCodeRate("TX-VAT"), 11.25);
}

TEST_F(OrderTaxTables, AnUnknownCodeHasNoRate) { EXPECT_FALSE(OrderTaxCodeRate("NOSUCH").has_value()); }

}  // namespace
}  // namespace kv::testing
