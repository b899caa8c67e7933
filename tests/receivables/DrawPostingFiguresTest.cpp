// The money of posting a draw: the figures a posted line keeps, the bound on
// the stored material moved, "Mark 100%", the release of retainage and what
// a draw holds to post.
#include <gtest/gtest.h>

#include "receivables/DrawPostingFigures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

DrawLinePostingFigures figures(const char* prior, const char* current, const char* priorStored, const char* stored,
                               const char* priorRet, const char* currentRet, const char* priorDue,
                               const char* currentDue) {
  DrawLinePostingFigures f;
  f.priorBilled = money(prior);
  f.currentBilled = money(current);
  f.priorStored = money(priorStored);
  f.currentStored = money(stored);
  f.priorRetainage = money(priorRet);
  f.currentRetainage = money(currentRet);
  f.priorAmountDue = money(priorDue);
  f.currentAmountDue = money(currentDue);
  f.priorQuantity = money("10");
  f.currentQuantity = money("5");
  // What an earlier posting left, which this one replaces.
  f.lastBilled = money("777.00");
  f.lastStored = money("55.00");
  f.lastRetainage = money("77.7000");
  f.lastAmountDue = money("700.00");
  f.lastQuantity = money("3");
  return f;
}

struct PostCase {
  const char* name;
  DrawLinePostingFigures line;
  const char* moved;
  const char* prior, *priorStored, *stored, *lastBilled, *lastStored, *priorRet, *lastRet, *priorDue, *lastDue;
};

void PrintTo(const PostCase& c, std::ostream* os) { *os << c.name; }

class DrawLinePosting : public ::testing::TestWithParam<PostCase> {};

TEST_P(DrawLinePosting, MovesTheCurrentFiguresIntoThePriorAndKeepsThemAsTheLast) {
  const PostCase& c = GetParam();
  DrawLinePostingFigures p = PostDrawLine(c.line, money(c.moved));
  EXPECT_EQ(p.priorBilled, money(c.prior));
  EXPECT_EQ(p.priorStored, money(c.priorStored));
  EXPECT_EQ(p.currentStored, money(c.stored));
  EXPECT_EQ(p.lastBilled, money(c.lastBilled));
  EXPECT_EQ(p.lastStored, money(c.lastStored));
  EXPECT_EQ(p.priorRetainage, money(c.priorRet));
  EXPECT_EQ(p.lastRetainage, money(c.lastRet));
  EXPECT_EQ(p.priorAmountDue, money(c.priorDue));
  EXPECT_EQ(p.lastAmountDue, money(c.lastDue));
  EXPECT_EQ(p.priorQuantity, money("15"));
  EXPECT_EQ(p.lastQuantity, money("5"));
  for (const Decimal& current : {p.currentBilled, p.currentQuantity, p.currentRetainage, p.currentAmountDue})
    EXPECT_EQ(current, Decimal());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DrawLinePosting,
    ::testing::Values(
        // Line 02 of the demo's fourth application, 1,000.00 of its stored material billed.
        PostCase{"StoredPartlyMoved",
                 figures("15000.00", "9000.00", "0", "4000.00", "1500.0000", "1300.0000", "13500.00", "11700.00"),
                 "1000.00", "25000.00", "1000.00", "3000.00", "10000.00", "1000.00", "2800.0000", "1300.0000",
                 "25200.00", "11700.00"},
        // A line without stored material keeps no stale last figures.
        PostCase{"NothingStored",
                 figures("30000.00", "6000.00", "0", "0", "3000.0000", "600.0000", "27000.00", "5400.00"), "0",
                 "36000.00", "0", "0", "6000.00", "0", "3600.0000", "600.0000", "32400.00", "5400.00"},
        // A release: the negative current retainage empties the prior.
        PostCase{"RetainageReleased",
                 figures("20000.00", "0", "0", "0", "2000.0000", "-2000.0000", "18000.00", "2000.00"), "0",
                 "20000.00", "0", "0", "0", "0", "0", "-2000.0000", "20000.00", "2000.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// A release that a billing of work leaves current stays on the line, and
// the line says the billing moved no retainage.
TEST(DrawLinePostingKeepingTheRetainage, LeavesAReleaseCurrentAndMovesNoneOfIt) {
  DrawLinePostingFigures p =
      PostDrawLine(figures("4000.00", "0", "0", "0", "400.0000", "-400.0000", "3600.00", "400.00"), money("0"), false);
  EXPECT_EQ(p.priorRetainage, money("400.0000"));
  EXPECT_EQ(p.currentRetainage, money("-400.0000"));
  EXPECT_EQ(p.lastRetainage, Decimal());
  EXPECT_EQ(p.priorAmountDue, money("4000.00"));
  EXPECT_EQ(p.lastAmountDue, money("400.00"));
}

// Deleting the billing's invoice gives each line back what the billing moved:
// posted and then unposted, a line is as it was but for its last figures,
// which nothing is left to undo.
struct UnpostCase {
  const char* name;
  DrawLinePostingFigures line;
  const char* contract;
  const char* stored;  // moved into the work by the billing
  bool retainageMoves;
};
void PrintTo(const UnpostCase& c, std::ostream* os) { *os << c.name; }

class DrawLineUnposting : public ::testing::TestWithParam<UnpostCase> {};

TEST_P(DrawLineUnposting, GivesBackWhatTheBillingMoved) {
  const UnpostCase& c = GetParam();
  const DrawLinePostingFigures posted = PostDrawLine(c.line, money(c.stored), c.retainageMoves);
  const DrawLinePostingFigures back = UnpostDrawLine(posted, money(c.contract), true);
  const Decimal DrawLinePostingFigures::*figures[] = {
      &DrawLinePostingFigures::priorBilled,      &DrawLinePostingFigures::currentBilled,
      &DrawLinePostingFigures::priorStored,      &DrawLinePostingFigures::currentStored,
      &DrawLinePostingFigures::priorQuantity,    &DrawLinePostingFigures::currentQuantity,
      &DrawLinePostingFigures::priorRetainage,   &DrawLinePostingFigures::currentRetainage,
      &DrawLinePostingFigures::priorAmountDue,   &DrawLinePostingFigures::currentAmountDue};
  for (std::size_t i = 0; i < std::size(figures); ++i)
    EXPECT_EQ(back.*figures[i], c.line.*figures[i]) << "figure " << i;
  for (const Decimal& last : {back.lastBilled, back.lastStored, back.lastQuantity, back.lastRetainage, back.lastAmountDue})
    EXPECT_EQ(last, Decimal());
  // Kept (another draw started since): the prior figures go back, the
  // current ones stay as they are.
  const DrawLinePostingFigures kept = UnpostDrawLine(posted, money(c.contract), false);
  EXPECT_EQ(kept.priorBilled, c.line.priorBilled);
  EXPECT_EQ(kept.priorRetainage, c.line.priorRetainage);
  EXPECT_EQ(kept.currentBilled, posted.currentBilled);
  EXPECT_EQ(kept.currentRetainage, posted.currentRetainage);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DrawLineUnposting,
    ::testing::Values(
        UnpostCase{"StoredMaterialBilled",
                   figures("15000.00", "9000.00", "0", "4000.00", "1500.0000", "1300.0000", "13500.00", "11700.00"),
                   "60000.00", "4000.00", true},
        UnpostCase{"CorrectedDownward",
                   figures("36000.00", "-1000.00", "0", "0", "3600.0000", "-100.0000", "32400.00", "-900.00"),
                   "40000.00", "0", true},
        UnpostCase{"AReleaseLeftCurrent",
                   figures("4000.00", "0", "0", "0", "400.0000", "-400.0000", "3600.00", "400.00"), "8000.00", "0",
                   false},
        UnpostCase{"ARetentionBillingsRelease",
                   figures("50000.00", "0", "0", "0", "5000.0000", "-5000.0000", "45000.00", "5000.00"), "50000.00",
                   "0", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawStoredTransfer, StaysBetweenNothingAndWhatIsStored) {
  struct Case {
    const char* chosen;
    const char* stored;
    const char* moved;
  };
  const Case cases[] = {
      {"1000.00", "4000.00", "1000.00"}, {"4000.00", "4000.00", "4000.00"}, {"5000.00", "4000.00", "4000.00"},
      {"-10.00", "4000.00", "0"},        {"100.00", "0", "0"},              {"100.00", "-50.00", "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DrawStoredTransfer(money(c.chosen), money(c.stored)), money(c.moved)) << c.chosen << " of " << c.stored;
}

TEST(ClassifyStoredChoice, AllOnlyWhenEqualNothingOnlyAtZero) {
  struct Case {
    const char* chosen;
    const char* stored;
    StoredMaterialChoice choice;
  };
  const Case cases[] = {
      {"1000.00", "1000.00", StoredMaterialChoice::All},  {"0", "1000.00", StoredMaterialChoice::Nothing},
      {"250.00", "1000.00", StoredMaterialChoice::Part},  {"999.99", "1000.00", StoredMaterialChoice::Part},
      {"0", "0", StoredMaterialChoice::All},              {"-5.00", "-5.00", StoredMaterialChoice::All},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyStoredChoice(money(c.chosen), money(c.stored)), c.choice) << c.chosen << " of " << c.stored;
}

TEST(DrawCompletion, BillsWhatCompletesTheScheduledValueWithRetainageAtTheRate) {
  DrawCompletion c = CompleteDrawLine(money("25000.00"), money("0"), money("0"), money("0"), 15);
  EXPECT_EQ(c.currentBilled, money("25000.00"));
  EXPECT_EQ(c.currentRetainage, money("3750.0000"));
  // Without a rate the retainage stays as it was.
  c = CompleteDrawLine(money("40000.00"), money("30000.00"), money("0"), money("12.3400"), 0);
  EXPECT_EQ(c.currentBilled, money("10000.00"));
  EXPECT_EQ(c.currentRetainage, money("12.3400"));
  // Billed beyond the scheduled value: the work this period comes back below 0.
  c = CompleteDrawLine(money("1000.00"), money("1200.00"), money("0"), money("0"), 10);
  EXPECT_EQ(c.currentBilled, money("-200.00"));
  EXPECT_EQ(c.currentRetainage, money("-20.0000"));
  EXPECT_TRUE(DrawLineComplete(money("1000.00"), money("600.00"), money("400.00"), money("0")));
  EXPECT_FALSE(DrawLineComplete(money("1000.00"), money("600.00"), money("300.00"), money("0")));
}

// The material presently stored counts: line 02 of the demo's fourth
// application (60,000.00 scheduled, 15,000.00 before, 4,000.00 stored)
// completes with 41,000.00 of work, and its retainage at 10 % is held on
// the work and the material, so that completed and stored to date is the
// scheduled value and the retainage to date 10 % of it.
TEST(DrawCompletion, CountsTheMaterialPresentlyStored) {
  DrawCompletion c = CompleteDrawLine(money("60000.00"), money("15000.00"), money("4000.00"), money("1300.0000"), 10);
  EXPECT_EQ(c.currentBilled, money("41000.00"));
  EXPECT_EQ(c.currentRetainage, money("4500.0000"));
  EXPECT_TRUE(DrawLineComplete(money("60000.00"), money("15000.00"), money("41000.00"), money("4000.00")));
  EXPECT_FALSE(DrawLineComplete(money("60000.00"), money("15000.00"), money("45000.00"), money("4000.00")));
}

TEST(DrawOverBilling, IsWorkAndStoredMaterialBeyondTheScheduledValue) {
  EXPECT_FALSE(DrawOverBilled(money("65000.00"), money("15000.00"), money("0"), money("135000.00")));
  EXPECT_FALSE(DrawOverBilled(money("100000.00"), money("35000.00"), money("0"), money("135000.00")));
  EXPECT_TRUE(DrawOverBilled(money("100000.00"), money("35000.01"), money("0"), money("135000.00")));
  EXPECT_TRUE(DrawOverBilled(money("100000.00"), money("30000.00"), money("5000.01"), money("135000.00")));
}

TEST(DrawRetainageRelease, TakesThePriorRetainageBack) {
  EXPECT_EQ(DrawRetainageRelease(money("2000.0000")), money("-2000.0000"));
  EXPECT_EQ(DrawRetainageRelease(money("0")), money("0"));
}

TEST(DrawPostingKinds, TellWorkBilledFromARelease) {
  struct Case {
    const char* contract;
    const char* current;
    const char* currentRet;
    bool billing, release;
  };
  // A line corrected downward (-50.00 of work, -5.0000 of retainage) bills
  // work and releases nothing.
  const Case cases[] = {
      {"1000.00", "100.00", "10.0000", true, false}, {"1000.00", "0", "-500.0000", false, true},
      {"0", "0", "-500.0000", false, false},          {"1000.00", "-50.00", "-5.0000", true, false},
      {"1000.00", "0", "0", false, false},            {"1000.00", "100.00", "-50.0000", true, true},
  };
  for (const Case& c : cases) {
    DrawPostingKinds k;
    AddDrawPostingKind(k, money(c.contract), money(c.current), money("0"), money(c.currentRet));
    EXPECT_EQ(k.currentBilling, c.billing) << c.contract << " " << c.current << " " << c.currentRet;
    EXPECT_EQ(k.retentionRelease, c.release) << c.contract << " " << c.current << " " << c.currentRet;
  }
}

}  // namespace
}  // namespace kv::testing
