// The money of job billing: each billing method's amount of a cost (credits
// included), the markup of a separate markup line, the unit price of a
// line, the totals of an automatic billing (tax by code or by the
// customer's rate, then the profit on the amount with tax), and what a
// timesheet line of a time billing is billed at.
#include <gtest/gtest.h>

#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "receivables/JobBillingAmounts.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// The method is held as a plain int and cast to BillingMethod in the test, which lets the table
// list methods by number, including those that give no amount here.
struct MethodCase {
  const char* name;
  int method;
  const char* cost;
  const char* quantity;
  const char* markup;
  const char* billed;  // nullptr: the method is priced elsewhere
};

// Method 1 adds the markup as a per cent of the cost: 10.05 x 1.05 = 10.5525, billed as 10.55.
// Method 2 ignores the cost and takes quantity times markup: 3.5 x 45.50 = 159.25. Method 3 adds
// the markup per unit to the cost: 100.00 + 4 x 2.5 = 110.00. Credits go through the same sums
// with negative cost and quantity. Methods 0, 4, 5 and 6 must return no value, which is different
// from an amount of zero.
const MethodCase methodCases[] = {
    {"CostPlusTenPercent", 1, "100.00", "1", "10", "110.00"},
    {"CreditCostPlusTenPercent", 1, "-100.00", "-2", "10", "-110.00"},
    {"CostPlusPercentRoundsHalfAway", 1, "10.05", "1", "5", "10.55"},  // 10.5525
    {"CostPlusNothing", 1, "1000.00", "0", "0", "1000.00"},
    {"QuantityAtARatePerUnit", 2, "80.00", "3.5", "45.50", "159.25"},
    {"CreditQuantityAtRate", 2, "-80.00", "-3", "45", "-135.00"},
    {"CostPlusPerUnit", 3, "100.00", "4", "2.5", "110.00"},
    {"NotBilled", 0, "100.00", "1", "10", nullptr},
    {"ItemPriceIsLookedUp", 4, "100.00", "1", "10", nullptr},
    {"ChargeRateIsLookedUp", 5, "100.00", "1", "10", nullptr},
    {"CraftRateIsLookedUp", 6, "100.00", "1", "10", nullptr},
};

TEST(JobBillingAmounts, EachMarkupMethodPricesTheCostFromItsMarkup) {
  for (const MethodCase& c : methodCases) {
    std::optional<Decimal> billed = BillingAmountByMarkup(static_cast<BillingMethod>(c.method),
                                                          {money(c.cost), money(c.quantity)}, money(c.markup));
    if (c.billed == nullptr) {
      EXPECT_FALSE(billed.has_value()) << c.name;
    } else {
      // ASSERT rather than EXPECT, because reading an empty optional on the next line would be
      // undefined behaviour. A missing amount therefore ends the whole loop, not just this case.
      ASSERT_TRUE(billed.has_value()) << c.name;
      EXPECT_EQ(*billed, money(c.billed)) << c.name;
    }
  }
}

TEST(JobBillingAmounts, SetRatesMarkupsAndUnitPrices) {
  EXPECT_EQ(QuantityAtRate(money("10"), money("25.00")), money("250.00"));
  // 1.333 x 10.00 = 13.33 exactly, so the quantity must keep its third decimal; cut to 1.33 it
  // would give 13.30.
  EXPECT_EQ(QuantityAtRate(money("1.333"), money("10.00")), money("13.33"));
  // The billed amount comes first and the cost second; the markup is their difference. For a
  // credit it is negative as well: -110.00 less -100.00 is -10.00.
  EXPECT_EQ(MarkupOfCost(money("110.00"), money("100.00")), money("10.00"));
  EXPECT_EQ(MarkupOfCost(money("-110.00"), money("-100.00")), money("-10.00"));
  EXPECT_EQ(UnitPriceOfLine(money("250.00"), money("10")), money("25"));
  // A line without a quantity gets a unit price of zero instead of a division by zero, even though
  // it has an amount.
  EXPECT_EQ(UnitPriceOfLine(money("180.00"), money("0")), money("0"));
}

// Hours, the line's own amounts and the charge rate are set independently, so that a case can make
// them disagree and show which of them wins.
struct TimesheetCase {
  const char* name;
  const char* regular, *overtime, *premium;
  const char* regularAmount, *overtimeAmount, *premiumAmount, *total;
  const char* chargeRate;
  const char* billed;
};

// With a rate, the hours count alike and the line's amounts are ignored: (8 + 2) x 25.00 = 250.00,
// not 275. With a zero rate the three amounts are added, 100.00 + 50.00 = 150.00, and the
// differing total of 999.00 is passed over. The total is used when the three amounts are zero, as
// in the 180.00 case.
const TimesheetCase timesheetCases[] = {
    {"AllHoursAtTheOneChargeRate", "8", "2", "0", "200", "75", "0", "275", "25.00", "250.00"},
    {"NoRateTakesTheThreeAmounts", "8", "2", "0", "100.00", "50.00", "0", "999.00", "0", "150.00"},
    {"NoRateNoAmountsTakesTheTotal", "0", "0", "0", "0", "0", "0", "180.00", "0", "180.00"},
    {"NothingAtAll", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
};

TEST(JobBillingAmounts, ATimesheetLineIsBilledAtTheChargeRateOrElseItsOwnAmounts) {
  for (const TimesheetCase& c : timesheetCases) {
    PRDETAILRecord line{};
    line.RegularHours = money(c.regular);
    line.OvertimeHours = money(c.overtime);
    line.PremiumHours = money(c.premium);
    line.RegularAmount = money(c.regularAmount);
    line.OvertimeAmount = money(c.overtimeAmount);
    line.PremiumAmount = money(c.premiumAmount);
    line.TotalAmount = money(c.total);
    EXPECT_EQ(TimesheetLineAmount(line, money(c.chargeRate)), money(c.billed)) << c.name;
  }
  PRDETAILRecord line{};
  line.RegularHours = money("8");
  line.OvertimeHours = money("2");
  line.PremiumHours = money("0.5");
  // The three kinds of hours are added without any weighting: 8 + 2 + 0.5 = 10.5.
  EXPECT_EQ(TimesheetHours(line), money("10.5"));
}

// Puts two tax codes on file, each pointing at its own state row, and one company rate in SYSTEMS.
// Both codes name no local items, so a case's tax comes from the state rate, the company rate or
// the customer's rate.
class BillingTotals : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARTCODE, ARTITEM, PRSTATE, SYSTEMS);
    // The record buffer is shared by successive adds, so it is cleared before each row; otherwise
    // a field not set again would keep the previous row's value.
    CLEAR(PRSTATE);
    PRS.STATEID = "ST";
    PRS.SALESTAXRATE = 5.0;
    ADD(PRSTATE);
    CLEAR(PRSTATE);
    PRS.STATEID = "QC";
    PRS.SALESTAXRATE = 10.0;
    ADD(PRSTATE);
    CLEAR(ARTCODE);
    ART.TAXCODE = "STATE";
    ART.STATEID = "ST";
    ADD(ARTCODE);
    CLEAR(ARTCODE);
    ART.TAXCODE = "QC-GST";
    ART.STATEID = "QC";
    // Marks this code as one that also charges the company tax. STATE leaves the flag at zero, so
    // the 5.0 in SYSTEMS must not show up in its cases.
    ART.CompanyTaxFlag = 1;
    ADD(ARTCODE);
    CLEAR(SYSTEMS);
    SYS.VATRate = 5.0;
    ADD(SYSTEMS);
    // The tables are closed again, so the calculation starts from closed files and cannot lean on
    // the fixture having them open.
    for (File* f : {&ARTCODE, &ARTITEM, &PRSTATE, &SYSTEMS}) CLOSE(*f);
  }
};

struct TotalsCase {
  const char* name;
  const char* code;
  double customerRate;
  const char* lines, *taxable, *profitRate;
  const char* tax1, *gst, *pretax, *profit, *amount;
};

// First case: 5 % of 1,000.00 is 50.00, profit is 10 % of 1,050.00 = 105.00, and the total is
// 1,155.00. A code that is not on file acts like an empty one and falls to the customer's rate: 4
// % of 100.00 is 4.00. For QC-GST the company tax comes first, 5 % of 100.00 = 5.00 into GST, and
// the state's 10 % is taken on 105.00, giving 10.50 and a total of 115.50.
const TotalsCase totalsCases[] = {
    {"StateRateThenProfitOnTheAmountWithTax", "STATE", 0, "1000.00", "1000.00", "10.0", "50.00", "0", "1000.00",
     "105.00", "1155.00"},
    {"OnlyTheTaxableLinesAreTaxed", "STATE", 0, "1000.00", "400.00", "0", "20.00", "0", "1000.00", "0", "1020.00"},
    {"WithoutACodeTheCustomersRate", "", 8.0, "500.00", "500.00", "0", "40.00", "0", "500.00", "0", "540.00"},
    {"AnUnknownCodeFallsToTheCustomersRate", "NOSUCH", 4.0, "100.00", "100.00", "0", "4.00", "0", "100.00", "0",
     "104.00"},
    {"NoCodeNoRateNoTax", "", 0, "100.00", "100.00", "0", "0", "0", "100.00", "0", "100.00"},
    {"QuebecTaxesTheCompanyTaxToo", "QC-GST", 0, "100.00", "100.00", "0", "10.50", "5.00", "100.00", "0",
     "115.50"},
};

TEST_F(BillingTotals, TaxByCodeOrRateThenTheJobsProfitOnTheAmountWithTax) {
  for (const TotalsCase& c : totalsCases) {
    ARINVBRecord inv{};
    inv.TaxCode = c.code;
    // AMOUNT goes in as the sum of the lines and comes out as the invoice total. The sum it held
    // on entry ends up in PRETAXAMOUNT, so calling the function twice on one invoice would start
    // from the wrong base.
    inv.AMOUNT = money(c.lines);
    AutomaticBillingTotals(inv, money(c.taxable), c.customerRate, money(c.profitRate));
    EXPECT_EQ(Decimal(inv.TAX1), money(c.tax1)) << c.name;
    EXPECT_EQ(Decimal(inv.GST), money(c.gst)) << c.name;
    EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money(c.pretax)) << c.name;
    EXPECT_EQ(Decimal(inv.PROFIT), money(c.profit)) << c.name;
    EXPECT_EQ(Decimal(inv.AMOUNT), money(c.amount)) << c.name;
  }
}

}  // namespace
}  // namespace kv::testing
