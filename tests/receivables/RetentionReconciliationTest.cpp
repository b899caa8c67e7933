// The money of a retention billing: what an earlier invoice has left to
// bill, how a typed amount is read, the spread over the invoices (whose
// shares add up to the amount exactly), the percent fields and the cap on a
// share typed into the list.
#include <gtest/gtest.h>

#include <vector>

#include "receivables/RetentionReconciliation.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

std::vector<Decimal> amounts(std::initializer_list<const char*> texts) {
  std::vector<Decimal> out;
  for (const char* t : texts) out.push_back(money(t));
  return out;
}

struct CaseOfAmount {
  const char* amount;
  const char* remaining;
  RetentionAmountCase expected;
};

TEST(RetentionReconciliation, ATypedAmountIsAnAmountWhateverItsSize) {
  const CaseOfAmount cases[] = {
      {"10000.01", "10000.00", RetentionAmountCase::OverBilled},
      {"10000.00", "10000.00", RetentionAmountCase::Whole},
      {"0.00", "10000.00", RetentionAmountCase::Nothing},
      {"5000.00", "10000.00", RetentionAmountCase::Part},
      // A small amount is not read as a fraction of the remaining retention.
      {"0.25", "10000.00", RetentionAmountCase::Part},
      {"0.50", "10000.00", RetentionAmountCase::Part},
      // With nothing left, an amount of 0 is the whole of it.
      {"0.00", "0.00", RetentionAmountCase::Whole},
  };
  for (const CaseOfAmount& c : cases)
    EXPECT_EQ(ClassifyRetentionAmount(money(c.amount), money(c.remaining)), c.expected) << c.amount;
}

struct SpreadCase {
  const char* name;
  std::vector<Decimal> unbilled;
  const char* amount;
  std::vector<Decimal> shares;
};

TEST(RetentionReconciliation, TheSharesOfASpreadAddUpToTheAmount) {
  const SpreadCase cases[] = {
      {"half of 6000 and 4000", amounts({"6000.00", "4000.00"}), "5000.00", amounts({"3000.00", "2000.00"})},
      {"last takes the rest", amounts({"333.33", "333.33", "333.34"}), "100.00", amounts({"33.33", "33.33", "33.34"})},
      {"small amount is an amount", amounts({"6000.00", "4000.00"}), "0.25", amounts({"0.15", "0.10"})},
      {"rounding half away from zero", amounts({"0.05", "0.05"}), "0.05", amounts({"0.03", "0.02"})},
      {"one invoice takes all", amounts({"750.00"}), "125.00", amounts({"125.00"})},
      {"nothing to spread over", amounts({}), "10.00", amounts({})},
      {"remaining zero", amounts({"100.00", "-100.00"}), "10.00", amounts({})},
  };
  for (const SpreadCase& c : cases) {
    std::vector<Decimal> shares = SpreadRetention(c.unbilled, money(c.amount));
    EXPECT_EQ(shares, c.shares) << c.name;
    Decimal sum;
    for (const Decimal& s : shares) sum += s;
    if (!shares.empty()) EXPECT_EQ(sum, money(c.amount)) << c.name;
  }
}

TEST(RetentionReconciliation, ThePartAskedAboutAndThePercentFields) {
  EXPECT_EQ(RetentionPartText(money("5000.00"), money("10000.00")), "50.00%");
  EXPECT_EQ(RetentionPartText(money("100.00"), money("300.00")), "33.33%");
  EXPECT_EQ(RetentionPercent(money("2500.00"), money("10000.00")), money("25.00"));
  EXPECT_EQ(RetentionPercent(money("2500.00"), money("0.00")), money("0.00"));
  EXPECT_EQ(RetentionFromPercent(money("10000.00"), money("12.5")), money("1250.00"));
  EXPECT_EQ(RetentionFromPercent(money("333.33"), money("50")), money("166.67"));
}

TEST(RetentionReconciliation, AShareLargerThanTheUnbilledRetentionIsCutBackToIt) {
  struct Cap {
    const char* entered;
    const char* unbilled;
    const char* kept;
  };
  const Cap caps[] = {
      {"1500.00", "1000.00", "1000.00"},
      {"-1500.00", "1000.00", "1000.00"},  // the unbilled value, not its negative
      {"999.99", "1000.00", "999.99"},
      {"-500.00", "1000.00", "-500.00"},
      {"1000.00", "1000.00", "1000.00"},
  };
  for (const Cap& c : caps)
    EXPECT_EQ(CappedRetentionShare(money(c.entered), money(c.unbilled)), money(c.kept)) << c.entered;
}

// Posting a retention billing spends each invoice's share: billed again
// once, never left waiting to be counted a second time.
TEST(RetentionReconciliation, APostedShareIsAddedToTheInvoicesBillingsApplied) {
  EXPECT_EQ(RetentionBillingsAfterPosting(money("0.00"), money("1500.00")), money("1500.00"));
  EXPECT_EQ(RetentionBillingsAfterPosting(money("300.00"), money("1000.00")), money("1300.00"));
  EXPECT_EQ(RetentionBillingsAfterPosting(money("300.00"), money("-300.00")), money("0.00"));
}

TEST(RetentionReconciliation, AReleaseTakesEachInvoicesOpenRetentionInTurnUntilItIsSpent) {
  struct Release {
    std::vector<Decimal> open;
    const char* release;
    std::vector<Decimal> shares;
    const char* available;
    const char* left;
  };
  const Release cases[] = {
      {amounts({"300.00", "400.00"}), "500.00", amounts({"300.00", "200.00"}), "700.00", "0.00"},
      {amounts({"300.00", "400.00"}), "800.00", amounts({"300.00", "400.00"}), "700.00", "100.00"},
      {amounts({"1500.00", "1000.00"}), "2500.00", amounts({"1500.00", "1000.00"}), "2500.00", "0.00"},
      // The first invoice suffices: the second is not looked at.
      {amounts({"1500.00", "1000.00"}), "1000.00", amounts({"1000.00", "0.00"}), "1500.00", "0.00"},
      // An invoice with nothing open gives nothing.
      {amounts({"0.00", "400.00"}), "400.00", amounts({"0.00", "400.00"}), "400.00", "0.00"},
      {amounts({}), "10.00", amounts({}), "0.00", "10.00"},
  };
  for (const Release& c : cases) {
    RetentionRelease r = ReleaseRetention(c.open, money(c.release));
    EXPECT_EQ(r.shares, c.shares) << c.release;
    EXPECT_EQ(r.available, money(c.available)) << c.release;
    EXPECT_EQ(r.left, money(c.left)) << c.release;
  }
}

}  // namespace
}  // namespace kv::testing
