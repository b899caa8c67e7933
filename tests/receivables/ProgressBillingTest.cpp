// The money of a progress billing: the three ways in (percent complete,
// total billed to date, this invoice), the retention rate and retention
// typed alone, the net, and the contract figures shown beside a billing.
#include <gtest/gtest.h>

#include "receivables/ProgressBilling.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

struct WayInCase {
  const char* name;
  char wayIn;          // 'P' percent complete, 'T' total billings, 'A' this invoice
  const char* typed;   // the value typed, as text
  const char* contract;
  const char* prior;
  double rate;
  const char* total;
  double percent;
  const char* amount;
  const char* retention;
};

void PrintTo(const WayInCase& c, std::ostream* os) { *os << c.name; }

class ProgressBillingWayIn : public ::testing::TestWithParam<WayInCase> {};

TEST_P(ProgressBillingWayIn, GivesTheOtherFiguresAndWithholdsAtTheRate) {
  const WayInCase& c = GetParam();
  JobContractFigures job{money(c.contract), money(c.prior)};
  ProgressBillingFigures f;
  if (c.wayIn == 'P') f = BillByPercentComplete(job, money(c.typed).toDouble(), c.rate);
  if (c.wayIn == 'T') f = BillByTotalBilling(job, money(c.typed), c.rate);
  if (c.wayIn == 'A') f = BillByThisInvoice(job, money(c.typed), c.rate);
  EXPECT_EQ(f.totalBilling, money(c.total));
  EXPECT_DOUBLE_EQ(f.percentBilled, c.percent);
  EXPECT_EQ(f.amount, money(c.amount));
  EXPECT_EQ(f.retention, money(c.retention));
  EXPECT_DOUBLE_EQ(f.retentionRate, c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressBillingWayIn,
    ::testing::Values(
        WayInCase{"percent_55_of_100000_after_40000", 'P', "55", "100000.00", "40000.00", 10, "55000.00", 55,
                  "15000.00", "1500.00"},
        WayInCase{"this_invoice_20000_gives_60_percent", 'A', "20000.00", "100000.00", "40000.00", 10, "60000.00", 60,
                  "20000.00", "2000.00"},
        WayInCase{"total_72500_gives_72_5_percent", 'T', "72500.00", "100000.00", "40000.00", 10, "72500.00", 72.5,
                  "32500.00", "3250.00"},
        // A percent below what was billed before bills a credit, and withholds on it.
        WayInCase{"percent_below_prior_is_a_credit", 'P', "30", "100000.00", "40000.00", 10, "30000.00", 30,
                  "-10000.00", "-1000.00"},
        // The percentage of the contract is stored to 2 places, half away from zero.
        WayInCase{"odd_percent_rounds_the_total", 'P', "33.335", "1000.00", "0.00", 5, "333.35", 33.335, "333.35",
                  "16.67"},
        // A contract of 0 gives a percent of 0, not a division fault.
        WayInCase{"contract_zero_gives_percent_zero", 'T', "5000.00", "0.00", "0.00", 10, "5000.00", 0, "5000.00",
                  "500.00"}));

TEST(ProgressBillingTotal, BilledToDateAddsThisInvoiceToTheJobsBillingsBefore) {
  EXPECT_EQ(TotalBilledToDate(money("40000.00"), money("15000.00")), money("55000.00"));
  EXPECT_EQ(TotalBilledToDate(money("40000.00"), money("-500.00")), money("39500.00"));
}

TEST(ProgressBillingRetention, ARateTypedWhileThisInvoiceIsZeroOrBelowChangesNothing) {
  EXPECT_EQ(RetentionAtRate(money("15000.00"), 5, money("1500.00")), money("750.00"));
  EXPECT_EQ(RetentionAtRate(money("0.00"), 5, money("12.34")), money("12.34"));
  EXPECT_EQ(RetentionAtRate(money("-100.00"), 5, money("12.34")), money("12.34"));
}

TEST(ProgressBillingRetention, ATypedRetentionGivesTheRateAndTheNetAddsTheTax) {
  EXPECT_DOUBLE_EQ(RateOfRetention(money("1200.00"), money("15000.00")), 8.0);
  EXPECT_DOUBLE_EQ(RateOfRetention(money("1200.00"), money("0.00")), 0.0);
  EXPECT_EQ(NetBillingAmount(money("15000.00"), money("1500.00"), money("0.00")), money("13500.00"));
  EXPECT_EQ(NetBillingAmount(money("15000.00"), money("1500.00"), money("937.50")), money("14437.50"));
}

TEST(ProgressBillingSummary, TheContractFiguresBesideABilling) {
  JobBillingSummary s = SummariseJobBilling(money("90000.00"), money("100000.00"), money("40000.00"),
                                            money("4000.00"), money("1000.00"));
  EXPECT_EQ(s.changeOrders, money("10000.00"));
  EXPECT_DOUBLE_EQ(s.percentBilled, 40.0);
  EXPECT_EQ(s.retentionRemaining, money("3000.00"));
  EXPECT_DOUBLE_EQ(s.percentRetained, 7.5);
  EXPECT_EQ(s.remainingToBill, money("60000.00"));
  EXPECT_DOUBLE_EQ(s.percentRemaining, 60.0);

  JobBillingSummary empty = SummariseJobBilling(money("0"), money("0"), money("0"), money("0"), money("0"));
  EXPECT_DOUBLE_EQ(empty.percentBilled, 0.0);
  EXPECT_DOUBLE_EQ(empty.percentRetained, 0.0);
  EXPECT_DOUBLE_EQ(empty.percentRemaining, 100.0);
}

}  // namespace
}  // namespace kv::testing
