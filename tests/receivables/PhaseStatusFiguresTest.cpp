// The figures of the draw phase status report: billed, percent, remaining,
// the fully-billed test and the sign of a ledger line taken out at the cutoff.
#include <gtest/gtest.h>

#include "receivables/PhaseStatusFigures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// One phase: three amounts going in, four results expected. The percent is on a scale of 100 with
// one decimal and may pass 100; the remaining amount then turns negative.
struct PhaseCase {
  const char* name;
  const char* scheduled;
  const char* prior;
  const char* current;
  const char* billed;
  const char* percent;
  const char* remaining;
  bool fullyBilled;
};

void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class PhaseStatusFigures : public ::testing::TestWithParam<PhaseCase> {};

// The computed total, not the expected one, goes on into the percent and the remaining amount, so
// a wrong sum shows in those checks too. The fully-billed test is given prior and current
// separately, with the scheduled amount last.
TEST_P(PhaseStatusFigures, FollowFromThePhaseAmounts) {
  const PhaseCase& c = GetParam();
  const Decimal billed = PhaseTotalBilled(money(c.prior), money(c.current));
  EXPECT_EQ(billed, money(c.billed));
  EXPECT_EQ(PhaseStatusPercent(billed, money(c.scheduled)), money(c.percent));
  EXPECT_EQ(PhaseRemaining(money(c.scheduled), billed), money(c.remaining));
  EXPECT_EQ(PhaseFullyBilled(money(c.prior), money(c.current), money(c.scheduled)), c.fullyBilled);
}

// 2.00 of 3.00 is 66.66... and rounds to 66.7; 1200.00 of 1000.00 gives 120.0 and leaves -200.00.
// A scheduled amount of 0 gives 0.0 percent, not a division by zero, and still counts as fully
// billed because nothing remains.
INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseStatusFigures,
    ::testing::Values(PhaseCase{"PartBilled", "40000.00", "30000.00", "6000.00", "36000.00", "90.0", "4000.00", false},
                      PhaseCase{"RoundsToOneDecimal", "60000.00", "15000.00", "9000.00", "24000.00", "40.0",
                                "36000.00", false},
                      PhaseCase{"ThirdRoundsUp", "3.00", "2.00", "0", "2.00", "66.7", "1.00", false},
                      PhaseCase{"OverBilled", "1000.00", "1000.00", "200.00", "1200.00", "120.0", "-200.00", true},
                      PhaseCase{"NothingScheduledNothingBilled", "0", "0", "0", "0.00", "0.0", "0.00", true},
                      PhaseCase{"BilledExactly", "2000.00", "2000.00", "0", "2000.00", "100.0", "0.00", true}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

// Of these sides only "C" turns the sign. An empty side is treated like a debit, so such a line
// keeps its 1500.00.
TEST(LedgerCostAmount, CreditsComeBackNegated) {
  const std::pair<const char*, const char*> cases[] = {{"D", "1500.00"}, {"C", "-1500.00"}, {"", "1500.00"}};
  for (const auto& [side, expected] : cases) EXPECT_EQ(LedgerCostAmount(money("1500.00"), side), money(expected)) << side;
}

}  // namespace
}  // namespace kv::testing
