// The money of a draw's invoice: retainage withheld or released by the sign
// of the line, the invoice's sums, a line-item line's percents, the job's
// percent billed and a line-item billing's amount with its taxes.
#include <gtest/gtest.h>

#include "receivables/DrawBillingFigures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

TEST(DrawBilling, RetainageWithTheSignOfTheLineIsWithheldAndAgainstItReleased) {
  DrawBillingSums sums;
  // Line 01 and 02 of the demo's fourth application, 03 with stored material only.
  AddDrawLineToBilling(sums, money("40000.00"), money("6000.00"), money("0"), money("600.0000"));
  AddDrawLineToBilling(sums, money("60000.00"), money("9000.00"), money("4000.00"), money("1300.0000"));
  AddDrawLineToBilling(sums, money("25000.00"), money("0"), money("2500.00"), money("250.0000"));
  // A released line, and a deduction whose negative retainage is withheld.
  AddDrawLineToBilling(sums, money("20000.00"), money("0"), money("0"), money("-2000.0000"));
  AddDrawLineToBilling(sums, money("-1000.00"), money("-1000.00"), money("0"), money("-100.0000"));
  EXPECT_EQ(sums.billed, money("20500.00"));
  EXPECT_EQ(sums.withheld, money("2050.0000"));
  EXPECT_EQ(sums.released, money("2000.00"));
  EXPECT_EQ(DrawBillingRetention(sums), money("2050.00"));
  EXPECT_TRUE(DrawRetainageWithheld(money("0"), money("0"), money("0")));
  EXPECT_FALSE(DrawRetainageWithheld(money("-500.00"), money("0"), money("50.0000")));
}

// A line corrected downward holds back less: its negative retainage goes
// with its negative work, and the invoice's retention is what its lines
// withhold, so that the invoice is the application's payment due plus it.
TEST(DrawBilling, ALineCorrectedDownwardWithholdsLessAndReleasesNothing) {
  struct Case {
    const char* contract;
    const char* work;
    const char* retainage;
    bool withheld, released;
  };
  const Case cases[] = {
      {"40000.00", "-1000.00", "-100.0000", true, false},  // corrected downward
      {"40000.00", "0", "-400.0000", false, true},         // a release
      {"40000.00", "1000.00", "-50.0000", false, true},    // a release beside new work
      {"-2000.00", "500.00", "50.0000", true, false},      // a deduction corrected upward
      {"-2000.00", "0", "50.0000", false, true},
      {"40000.00", "0", "0", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawRetainageWithheld(money(c.contract), money(c.work), money(c.retainage)), c.withheld)
        << c.contract << " " << c.work << " " << c.retainage;
    EXPECT_EQ(DrawRetainageReleased(money(c.contract), money(c.work), money(c.retainage)), c.released)
        << c.contract << " " << c.work << " " << c.retainage;
  }
  DrawBillingSums sums;
  AddDrawLineToBilling(sums, money("40000.00"), money("-1000.00"), money("0"), money("-100.0000"));
  AddDrawLineToBilling(sums, money("60000.00"), money("12000.00"), money("0"), money("1200.0000"));
  EXPECT_EQ(sums.billed, money("11000.00"));
  EXPECT_EQ(DrawBillingRetention(sums), money("1100.00"));
  EXPECT_EQ(sums.released, Decimal());
}

TEST(DrawBilling, ALineItemLineCountsItsStoredMaterialInItsAmountNotItsPercents) {
  EXPECT_EQ(DrawLineBilled(money("9000.00"), money("4000.00")), money("13000.00"));
  DrawLinePercents p = DrawInvoiceLinePercents(money("60000.00"), money("9000.00"), money("15000.00"));
  EXPECT_EQ(p.current, money("15.00"));
  EXPECT_EQ(p.prior, money("25.00"));
  EXPECT_EQ(p.complete, money("40.00"));
  p = DrawInvoiceLinePercents(money("10000.00"), money("1000.00"), money("2000.00"));
  EXPECT_EQ(p.complete, money("30.00"));
  p = DrawInvoiceLinePercents(money("0"), money("1000.00"), money("2000.00"));
  EXPECT_EQ(p.current, Decimal());
  EXPECT_EQ(p.complete, Decimal());
}

TEST(DrawBilling, PercentBilledAndTheLineItemAmount) {
  EXPECT_EQ(DrawPercentBilled(money("25500.00"), money("47000.00"), money("135000.00")), money("53.70"));
  EXPECT_EQ(DrawPercentBilled(money("25500.00"), money("47000.00"), money("0")), Decimal());
  const Decimal taxes[5] = {money("100.00"), money("10.00"), money("0"), money("0"), money("1.50")};
  EXPECT_EQ(DrawLineItemInvoiceAmount(money("2000.00"), taxes), money("2111.50"));
}

}  // namespace
}  // namespace kv::testing
