// The money of an order or quote being entered: the subtotals of its rows,
// the rate of a tax code as the order forms add it up, the tax, the total,
// and the credit-limit check, with the order desk's worked example.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "receivables/OrderAmounts.h"
#include "tests/platform/data/DataFixture.h"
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

// A row changed or added: its old amount leaves the sums it was in, its
// new one goes into the sums it is in now. Sums of 130.00 (80.00 taxable).
struct RowChangeCase {
  const char* what;
  std::optional<OrderRowAmount> before;
  OrderRowAmount after;
  const char* subtotal;
  const char* taxable;
};

TEST(OrderSumsWithRow, TakeTheRowOutAsItWasAndInAsItIs) {
  const OrderSubtotals sums{money("130.00"), money("80.00")};
  for (const RowChangeCase& c : {
           RowChangeCase{"a new taxable row", std::nullopt, {money("25.00"), true}, "155.00", "105.00"},
           RowChangeCase{"a new untaxed row", std::nullopt, {money("25.00"), false}, "155.00", "80.00"},
           RowChangeCase{"a taxable row raised", OrderRowAmount{money("100.00"), true}, {money("120.00"), true},
                         "150.00", "100.00"},
           RowChangeCase{"a row no longer taxed", OrderRowAmount{money("100.00"), true}, {money("100.00"), false},
                         "130.00", "-20.00"},
           RowChangeCase{"an untaxed row taxed", OrderRowAmount{money("50.00"), false}, {money("50.00"), true},
                         "130.00", "130.00"},
           RowChangeCase{"a row of 9,000,000,000,000.00 more", std::nullopt,
                         {money("9000000000000.00"), false}, "9000000000130.00", "80.00"},
       }) {
    const OrderSubtotals changed = OrderSumsWithRow(sums, c.before, c.after);
    EXPECT_EQ(changed.subtotal, money(c.subtotal)) << c.what;
    EXPECT_EQ(changed.taxable, money(c.taxable)) << c.what;
  }
}

TEST(OrderTotal, AddsSubtotalTaxFreightAndCharges) {
  // Taxable 2 x 50.00 and non-taxable 1 x 50.00 at 8.25 %, freight 10, misc 5.
  const Decimal tax = OrderTax(money("100.00"), 8.25);
  EXPECT_EQ(tax, money("8.25"));
  EXPECT_EQ(OrderTotal(money("150.00"), tax, money("10.00"), money("5.00")), money("173.25"));
}

// The bundle "KIT-A" without a price of its own: 2 x C1 at 5.00, 1 x C2 at
// 10.00 and 4 x C3 at 2.50 per bundle, taken once and then three times.
struct BundleComponentCase {
  const char* perBundle;
  const char* bundles;
  const char* unitPrice;
  const char* amount;
};

class BundleComponents : public ::testing::TestWithParam<BundleComponentCase> {};

TEST_P(BundleComponents, AreExtendedByTheNumberOfBundles) {
  const BundleComponentCase& c = GetParam();
  EXPECT_EQ(BundleComponentAmount(money(c.perBundle), money(c.bundles), money(c.unitPrice)), money(c.amount));
}

INSTANTIATE_TEST_SUITE_P(KitA, BundleComponents,
                         ::testing::Values(BundleComponentCase{"2", "1", "5.00", "10.00"},
                                           BundleComponentCase{"4", "1", "2.50", "10.00"},
                                           BundleComponentCase{"2", "3", "5.00", "30.00"},
                                           BundleComponentCase{"1", "3", "10.00", "30.00"},
                                           BundleComponentCase{"4", "3", "2.50", "30.00"},
                                           BundleComponentCase{"0.3333", "1", "1.00", "0.33"},
                                           BundleComponentCase{"1.5", "2", "0.005", "0.02"}));

TEST(BundleAmounts, AnUnpricedBundleTakesItsComponentsSumPerBundle) {
  EXPECT_EQ(*BundleUnitPrice(money("30.00"), money("1")), money("30.0000"));
  EXPECT_EQ(*BundleUnitPrice(money("100.00"), money("3")), money("33.3333"));
  EXPECT_EQ(BundleAmount(money("3"), money("30.0000")), money("90.00"));
  EXPECT_EQ(BundleAmount(money("3"), money("33.3333")), money("100.00"));
  EXPECT_FALSE(BundleUnitPrice(money("30.00"), money("0")).has_value());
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

// A code that adds the company's rate has no rate when the set-up cannot be
// read, and says so; a code not on file says nothing of the set-up.
TEST_F(OrderTaxTables, ACompanyRateThatCannotBeReadLeavesTheCodeWithoutARate) {
  for (FileOperation failing : {FileOperation::Open, FileOperation::Read}) {
    SCOPED_TRACE(failing == FileOperation::Open ? "open" : "read");
    FailNext(SYSTEMS, failing, ErrorCode::DriverError, "10", "disk I/O error");
    bool unread = false;
    EXPECT_FALSE(OrderTaxCodeRate("TX-VAT", &unread).has_value());
    EXPECT_TRUE(unread);
    ClearFaults();
  }
  bool unread = false;
  EXPECT_FALSE(OrderTaxCodeRate("NOSUCH", &unread).has_value());
  EXPECT_FALSE(unread);
  EXPECT_DOUBLE_EQ(*OrderTaxCodeRate("TX-VAT", &unread), 11.25);
  EXPECT_FALSE(unread);
  EXPECT_TRUE(messages.shown.empty());
}

// An invoice made from an order: 75.00 billed of a taxable line and 25.00
// of a non-taxable one, freight 10.00 and charges 5.00 from the order.
struct ConvertedCase {
  const char* name;
  const char* code;
  bool exempt;
  double orderPercent;
  const char* tax1;
  const char* tax2;
  const char* amount;
};

void PrintTo(const ConvertedCase& c, std::ostream* os) { *os << c.name; }

class ConvertedOrderTaxes : public OrderTaxTables, public ::testing::WithParamInterface<ConvertedCase> {};

TEST_P(ConvertedOrderTaxes, TaxOnlyTheBilledPart) {
  const ConvertedCase& c = GetParam();
  ARINVBRecord inv{};
  inv.TaxCode = c.code;
  inv.TAX1 = money("99.99");  // what the whole order's tax was
  inv.FREIGHT = money("10.00");
  inv.MISCCHARGE = money("5.00");
  InvoiceLineSums sums{money("100.00"), money("75.00")};
  ConvertedOrderInvoiceAmounts(inv, sums, c.exempt, c.orderPercent);
  EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money("100.00"));
  EXPECT_EQ(Decimal(inv.TAX1), money(c.tax1));
  EXPECT_EQ(Decimal(inv.Tax2), money(c.tax2));
  EXPECT_EQ(Decimal(inv.AMOUNT), money(c.amount));
  EXPECT_EQ(inv.TAXABLE, c.exempt ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertedOrderTaxes,
    ::testing::Values(
        // 75.00 x 6.25 % = 4.6875 gives 4.69; 75.00 x 1.5 % = 1.125 gives 1.13.
        ConvertedCase{"ByTheCode", "TX-CITY", false, 8.25, "4.69", "1.13", "121.20"},
        // No code on file: the order's percent on the billed part, all in TAX1.
        ConvertedCase{"ByTheOrdersPercent", "", false, 8.25, "6.19", "0.00", "121.19"},
        ConvertedCase{"UnknownCode", "NOSUCH", false, 8.0, "6.00", "0.00", "121.00"},
        // The code's state is not on file: the percent's tax stays in TAX1.
        ConvertedCase{"StateNotOnFile", "NOWHERE", false, 8.0, "6.00", "0.00", "121.00"},
        ConvertedCase{"ExemptCustomer", "TX-CITY", true, 8.25, "0.00", "0.00", "115.00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
