// The money of a contractor draw: a line's figures and its invariant, the
// retainage re-derivation, the share of retainage on completed work, the
// change-order summary and the cover sheet's lines.
#include <gtest/gtest.h>

#include "receivables/DrawFigures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// The arguments stand in the order of DrawLineAmounts' members. Seven of them are plain strings,
// so two that change places still compile and merely give other figures. No call in these tests
// passes a rate, so their lines carry 10 %.
DrawLineAmounts line(const char* scheduled, const char* prior, const char* current, const char* stored,
                     const char* priorRet, const char* currentRet, const char* priorDue, REAL rate = 10) {
  return {money(scheduled), money(prior),    money(current),  money(stored),
          money(priorRet),  money(currentRet), money(priorDue), rate};
}

// One line's stored amounts and the figures they must give. Money is written as text so that it
// reaches the decimal type exactly; the two percents are doubles and are compared as doubles.
struct LineCase {
  const char* name;
  DrawLineAmounts amounts;
  const char* billedToDate;
  double completedPercent;
  const char* balance;
  const char* retainageToDate;
  double retainagePercent;
  const char* amountDue;
  DrawBillingState state;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails.
// Without it the struct would be shown as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class DrawLineFigures : public ::testing::TestWithParam<LineCase> {};

// WorkAndStored traced: billed to date is 15,000 + 9,000 + 4,000 = 28,000, the balance 60,000 -
// 28,000 = 32,000 and the retainage 1,500 + 1,300 = 2,800. The amount due is what is billed, less
// retainage, less what was due before: 28,000 - 2,800 - 13,500 = 11,700.
TEST_P(DrawLineFigures, FollowFromTheStoredAmounts) {
  const LineCase& c = GetParam();
  EXPECT_EQ(DrawBilledToDate(c.amounts), money(c.billedToDate));
  EXPECT_DOUBLE_EQ(DrawCompletedPercent(c.amounts), c.completedPercent);
  // The balance is taken from the billed-to-date figure, which includes stored material, so
  // material on site lowers what is left to bill before it becomes work.
  EXPECT_EQ(DrawBalanceToFinish(c.amounts.contractAmount, DrawBilledToDate(c.amounts)), money(c.balance));
  EXPECT_EQ(DrawRetainageToDate(c.amounts), money(c.retainageToDate));
  // This percent is the retainage held over the amount billed, not the line's rate:
  // RetentionBilledBack has a rate of 10 and still expects 0, because its -100 this period cancels
  // the 100 held before.
  EXPECT_DOUBLE_EQ(DrawRetainagePercent(c.amounts), c.retainagePercent);
  EXPECT_EQ(DrawLineAmountDue(c.amounts), money(c.amountDue));
  // Stored material alone does not start a line: StoredOnly has 2,500.00 billed to date and is
  // still None. A line with nothing scheduled and nothing billed counts as Full.
  EXPECT_EQ(DrawLineBillingState(c.amounts), c.state);
}

// The percent of WorkAndStored is written as a calculation because 46.666... has no exact literal.
// In RetentionBilledBack the release itself is the amount due: 1,000 - 0 - 900 = 100.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawLineFigures,
    ::testing::Values(
        LineCase{"WorkOnly", line("40000.00", "30000.00", "6000.00", "0", "3000.0000", "600.0000", "27000.00"),
                 "36000.00", 90.0, "4000.00", "3600.0000", 10.0, "5400.00", DrawBillingState::Partial},
        LineCase{"WorkAndStored", line("60000.00", "15000.00", "9000.00", "4000.00", "1500", "1300", "13500.00"),
                 "28000.00", 28000.0 * 100 / 60000.0, "32000.00", "2800.0000", 10.0, "11700.00",
                 DrawBillingState::Partial},
        LineCase{"StoredOnly", line("25000.00", "0", "0", "2500.00", "0", "250", "0"), "2500.00", 10.0, "22500.00",
                 "250.0000", 10.0, "2250.00", DrawBillingState::None},
        LineCase{"NothingScheduledNothingBilled", line("0", "0", "0", "0", "0", "0", "0"), "0.00", 0.0, "0.00",
                 "0.0000", 0.0, "0.00", DrawBillingState::Full},
        LineCase{"BilledInFull", line("2000.00", "2000.00", "0", "0", "200", "0", "1800.00"), "2000.00", 100.0,
                 "0.00", "200.0000", 10.0, "0.00", DrawBillingState::Full},
        LineCase{"RetentionBilledBack", line("1000.00", "1000.00", "0", "0", "100", "-100", "900.00"), "1000.00",
                 100.0, "0.00", "0.0000", 0.0, "100.00", DrawBillingState::Full}));

// Here stored is the retainage already on the line, not stored material, and kept is the retainage
// that must come back, whether corrected or left alone.
struct RederiveCase {
  const char* name;
  const char* stored;
  const char* billed;
  double rate;
  const char* kept;
};

void PrintTo(const RederiveCase& c, std::ostream* os) { *os << c.name; }

class DrawRetainageRederivation : public ::testing::TestWithParam<RederiveCase> {};

TEST_P(DrawRetainageRederivation, TakesTheRateWithinOneDollar) {
  const RederiveCase& c = GetParam();
  EXPECT_EQ(RederivedRetainage(money(c.stored), money(c.billed), c.rate), money(c.kept));
}

// FourPlacesKept pins the rounding: 0.33 at 7.5 % is 0.02475, kept as 0.0248. The negative case is
// 100.00 away from the rate's figure of 0, so the dollar limit leaves it standing.
INSTANTIATE_TEST_SUITE_P(
    Retainage, DrawRetainageRederivation,
    ::testing::Values(RederiveCase{"SixtyCentsOffIsCorrected", "2999.40", "30000.00", 10, "3000.0000"},
                      RederiveCase{"NinetyNineCentsOffIsCorrected", "2999.01", "30000.00", 10, "3000.0000"},
                      RederiveCase{"OneDollarOffStays", "2999.00", "30000.00", 10, "2999.0000"},
                      RederiveCase{"AboveByMoreStays", "1300.00", "9000.00", 10, "1300.0000"},
                      RederiveCase{"FourPlacesKept", "0", "0.33", 7.5, "0.0248"},
                      RederiveCase{"NegativeRetentionBillingStays", "-100.00", "0", 10, "-100.0000"}));

struct ShareCase {
  const char* name;
  const char* work;
  const char* stored;
  const char* retainage;
  const char* onWork;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class DrawRetainageShare : public ::testing::TestWithParam<ShareCase> {};

// The retainage is shared in proportion to the amounts: 2,800 x 24,000 / 28,000 = 2,400 falls on
// the work. Thirds end at four places, 10 x 100 / 300 = 3.3333, and a line with no work gets 0.
TEST_P(DrawRetainageShare, SplitsByWorkAndStoredMaterial) {
  const ShareCase& c = GetParam();
  EXPECT_EQ(DrawRetainageOnWork(money(c.work), money(c.stored), money(c.retainage)), money(c.onWork));
}

INSTANTIATE_TEST_SUITE_P(Retainage, DrawRetainageShare,
                         ::testing::Values(ShareCase{"WorkOnly", "36000.00", "0", "3600.0000", "3600.0000"},
                                           ShareCase{"WorkAndStored", "24000.00", "4000.00", "2800.0000",
                                                     "2400.0000"},
                                           ShareCase{"StoredOnly", "0", "2500.00", "250.0000", "0"},
                                           ShareCase{"ThirdsToFourPlaces", "100.00", "200.00", "10.0000",
                                                     "3.3333"}));

// Each change order goes into one of four columns by its age at the period's end and by its sign.
// The 15 January order is 75 days old and so previous; the 10 March one is 21 days old and so
// current.
TEST(DrawChangeOrders, FallIntoPreviousAndCurrentColumnsBy30Days) {
  DATE periodTo(3, 31, 2025);
  DrawChangeOrderSummary s;
  AddDrawChangeOrder(s, money("2000.00"), DATE(1, 15, 2025), periodTo);
  AddDrawChangeOrder(s, money("8000.00"), DATE(3, 10, 2025), periodTo);
  // The edge days are worked from the period's serial number, so they stay 30 and 31 days away
  // whatever the lengths of the months: here 1 March and 28 February.
  AddDrawChangeOrder(s, money("100.00"), DATE(periodTo.serial() - 30), periodTo);  // exactly 30 days: current
  AddDrawChangeOrder(s, money("-500.00"), DATE(periodTo.serial() - 31), periodTo);  // 31 days: previous
  // A change order of zero must leave both current columns as they were, although its date falls
  // in the current period.
  AddDrawChangeOrder(s, money("0"), periodTo, periodTo);
  EXPECT_EQ(s.prevAdd, money("2000.00"));
  EXPECT_EQ(s.currentAdd, money("8100.00"));
  // Deductions are held as positive amounts, so the net change subtracts them: 10,100 - 500 =
  // 9,600.
  EXPECT_EQ(s.prevDed, money("500.00"));
  EXPECT_EQ(s.currentDed, money("0"));
  EXPECT_EQ(s.totalAdd(), money("10100.00"));
  EXPECT_EQ(s.totalDed(), money("500.00"));
  EXPECT_EQ(s.netChange, money("9600.00"));
}

// The totals of a draw and the cover lines they must give. The percents are text like the money
// because they are expected as decimals rounded to two places.
struct CoverCase {
  const char* name;
  DrawCoverTotals totals;
  const char* retainageOnStored;
  const char* percentOnWork;
  const char* percentOnStored;
  const char* earned;
  const char* payment;
  const char* balance;
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class DrawCover : public ::testing::TestWithParam<CoverCase> {};

// RetentionIncludedInLine9 traced: retainage on stored material is what the work leaves, 7,250 -
// 6,600 = 650. The percents are 6,600 / 66,000 and 650 / 6,500, both 10.00. Earned is 72,500 -
// 7,250 = 65,250, and the payment is that less the 42,300 certified before, 22,950.
TEST_P(DrawCover, LinesFollowFromTheTotals) {
  const CoverCase& c = GetParam();
  DrawCoverLines lines = WorkOutDrawCover(c.totals);
  EXPECT_EQ(lines.retainageOnStored, money(c.retainageOnStored));
  EXPECT_EQ(lines.percentOnWork, money(c.percentOnWork));
  EXPECT_EQ(lines.percentOnStored, money(c.percentOnStored));
  EXPECT_EQ(lines.earnedLessRetainage, money(c.earned));
  EXPECT_EQ(lines.currentPayment, money(c.payment));
  EXPECT_EQ(lines.balanceToFinish, money(c.balance));
}

// The completed amount is given, not worked out here, so a case must keep it equal to previous,
// current and stored together, as in 47,000 + 19,000 + 6,500 = 72,500. The last argument decides
// whether the balance to finish includes the retainage.
DrawCoverTotals totals(const char* contract, const char* completed, const char* retainage, const char* onWork,
                       const char* previous, const char* current, const char* stored, const char* certified,
                       bool include) {
  return {money(contract), money(completed), money(retainage), money(onWork),
          money(previous), money(current),   money(stored),    money(certified), include};
}

// The first two cases differ in the flag alone: 135,000 - 65,250 = 69,750 with retainage, 135,000
// - 72,500 = 62,500 without. The third fixes the order of rounding: 10.0050 becomes 10.01 before
// it is subtracted, giving 489.99, where rounding the difference of 489.995 would give 490.00. The
// last has zero divisors and expects zeros.
INSTANTIATE_TEST_SUITE_P(
    Cover, DrawCover,
    ::testing::Values(
        CoverCase{"RetentionIncludedInLine9",
                  totals("135000.00", "72500.00", "7250.0000", "6600.0000", "47000.00", "19000.00", "6500.00",
                         "42300.00", true),
                  "650.0000", "10.00", "10.00", "65250.00", "22950.00", "69750.00"},
        CoverCase{"RetentionExcludedFromLine9",
                  totals("135000.00", "72500.00", "7250.0000", "6600.0000", "47000.00", "19000.00", "6500.00",
                         "42300.00", false),
                  "650.0000", "10.00", "10.00", "65250.00", "22950.00", "62500.00"},
        CoverCase{"RetainageRoundedToCentsInLine6",
                  totals("1000.00", "500.00", "10.0050", "10.0050", "500.00", "0", "0", "0", true), "0.0000",
                  "2.00", "0.00", "489.99", "489.99", "510.01"},
        CoverCase{"NothingBilled", totals("0", "0", "0", "0", "0", "0", "0", "0", true), "0", "0", "0", "0", "0",
                  "0"}));

// The completed amount of 28,000 already holds the 4,000 of stored material. Adding that again to
// the divisor would give 1,300 / 32,000 = 4.06 instead of the 4.64 expected below.
TEST(DrawHistoryLines, CountStoredMaterialOnceInTheRetainagePercent) {
  DrawHistoryLine h =
      WorkOutDrawHistoryLine(line("60000.00", "15000.00", "9000.00", "4000.00", "1500", "1300", "13500.00"),
                             money("1000.00"));
  EXPECT_EQ(h.completedToDate, money("28000.00"));
  EXPECT_EQ(h.retainageToDate, money("2800.00"));
  // The 1,000.00 passed beside the line joins the 4,000.00 stored on it in this figure, and leaves
  // completed to date at 28,000.00.
  EXPECT_EQ(h.storedToDate, money("5000.00"));
  EXPECT_EQ(h.balanceToFinish, money("32000.00"));
  // Work alone counts here: 9,000 / 60,000 = 15.00. With the stored material it would be 21.67.
  EXPECT_EQ(h.percentThisPeriod, money("15.00"));
  EXPECT_EQ(h.retainagePercent, money("4.64"));  // 1300 / 28000
}

// Both percents divide by an amount that is zero on this line, so the expected zeros stand for a
// division that must not take place.
TEST(DrawHistoryLines, LeavePercentsAtZeroWithoutScheduledValueOrCompletedWork) {
  DrawHistoryLine h = WorkOutDrawHistoryLine(line("0", "0", "0", "0", "0", "0", "0"), money("0"));
  EXPECT_EQ(h.percentThisPeriod, money("0"));
  EXPECT_EQ(h.retainagePercent, money("0"));
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

// Rows are summed into a section first, and sections then into the sheet. The two steps differ on
// purpose: a row adds its quantities to its section, while adding a section to the sheet carries
// over money alone.
TEST(DrawSheetTotals, SumSectionsAndAddTheirMoneyIntoTheSheet) {
  using testsupport::money;
  DrawColumnTotals contract;
  AddDrawSheetRow(contract,
                  {line("40000.00", "30000.00", "6000.00", "0", "3000", "600", "27000.00"), money("2"), money("1"),
                   money("5400.00")},
                  true);
  AddDrawSheetRow(contract,
                  {line("60000.00", "15000.00", "9000.00", "4000.00", "1500", "1300", "13500.00"), money("0"),
                   money("0"), money("11700.00")},
                  true);
  DrawColumnTotals changes;
  // With the flag true this row would add 8,000 - 4,000 = 4,000 to the balance to finish; false
  // keeps it out while its other amounts still count.
  AddDrawSheetRow(changes,
                  {line("8000.00", "0", "4000.00", "0", "0", "400", "0"), money("5"), money("5"), money("3600.00")},
                  false);
  EXPECT_EQ(contract.completedStored, money("64000.00"));
  EXPECT_EQ(contract.balanceToFinish, money("36000.00"));
  EXPECT_EQ(contract.retainage, money("6400.0000"));
  EXPECT_EQ(contract.unitsToDate, money("3"));
  EXPECT_EQ(changes.balanceToFinish, money("0"));  // left out on request
  // The sheet starts as a copy of the contract section, which is how it comes by its 3 units. The
  // 10 units of the changes section must not join them.
  DrawColumnTotals sheet = contract;
  AddDrawSectionMoney(sheet, changes);
  EXPECT_EQ(sheet.previousApplications, money("45000.00"));
  EXPECT_EQ(sheet.thisApplication, money("19000.00"));
  EXPECT_EQ(sheet.storedMaterial, money("4000.00"));
  EXPECT_EQ(sheet.completedStored, money("68000.00"));
  EXPECT_EQ(sheet.retainage, money("6800.0000"));
  // This column is gross of retainage: the prior billings sum to 45,000.00, whereas the lines'
  // prior amounts due would sum to 40,500.00.
  EXPECT_EQ(sheet.previousBillings, money("45000.00"));
  EXPECT_EQ(sheet.amountDue, money("20700.00"));
  EXPECT_EQ(sheet.unitsToDate, money("3"));  // quantities stay the contract's
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

// The form works from the percent to the amounts in steps: the percent gives the work to date,
// work and stored material make the base, the rate gives the retainage to date, and the prior
// retainage comes off last. Here that is 4,000, 4,000, 400 and 200.
TEST(DrawLineForm, PercentCompleteGivesTheWorkAndItsRetainage) {
  using testsupport::money;
  // Contract 10,000.00, prior billed 2,000.00, prior retainage 200, line rate 10, 40 % typed.
  Decimal billed = DrawBilledAtPercent(money("10000.00"), 40);
  EXPECT_EQ(billed, money("4000.00"));
  Decimal retainage = DrawRetainageOnBase(DrawRetainageBase(billed, money("0")), 10);
  EXPECT_EQ(retainage, money("400.0000"));
  EXPECT_EQ(DrawCurrentRetainage(retainage, money("200.0000")), money("200.0000"));
  // With 500.00 stored this period the base is 4,500.00.
  EXPECT_EQ(DrawRetainageOnBase(DrawRetainageBase(billed, money("500.00")), 10), money("450.0000"));
  // The demo's line 03 at 20 %: 5,000.00 of work beside 2,500.00 stored.
  Decimal line03 = DrawBilledAtPercent(money("25000.00"), 20);
  // The base is 5,000 + 2,500 = 7,500, so material held on site bears retainage at the same rate
  // as the work.
  EXPECT_EQ(DrawRetainageOnBase(DrawRetainageBase(line03, money("2500.00")), 10), money("750.0000"));
}

// A typed current retainage is turned back into a rate through the to-date amounts: (200 + 250) /
// 4,000 = 11.25 %. When the work then rises to 5,000, that rate gives 562.50 to date and, less the
// 200 held before, 362.50 for this period.
TEST(DrawLineForm, ATypedRetainageSetsTheRateTheWorkThenKeeps) {
  using testsupport::money;
  Decimal retainage = money("200.0000") + money("250.0000");
  REAL rate = DrawRetainageRateOnBase(retainage, DrawRetainageBase(money("4000.00"), money("0")));
  EXPECT_DOUBLE_EQ(rate, 11.25);
  Decimal after = DrawRetainageOnBase(DrawRetainageBase(money("5000.00"), money("0")), rate);
  EXPECT_EQ(after, money("562.5000"));
  EXPECT_EQ(DrawCurrentRetainage(after, money("200.0000")), money("362.5000"));
  // The flag takes the rate as a whole percent: 10.4 counts as 10 and gives 100.00, where the next
  // line keeps the fraction.
  EXPECT_EQ(DrawRetainageOnBase(money("1000.00"), 10.4, true), money("100.0000"));
  EXPECT_EQ(DrawRetainageOnBase(money("1000.00"), 10.4), money("104.0000"));
  // With no base there is nothing to divide by, and the rate comes back as 0 even though some
  // retainage was typed.
  EXPECT_DOUBLE_EQ(DrawRetainageRateOnBase(money("5"), money("0")), 0.0);
  EXPECT_EQ(DrawBilledAtPercent(money("0"), 40), money("0"));
}

TEST(DrawLineForm, WorkAndStoredMaterialToDateAndTheWorkOfAQuantity) {
  using testsupport::money;
  EXPECT_EQ(DrawWorkToDate(money("2000.00"), money("2000.00")), money("4000.00"));
  // Raising the prior work under "Edit Previous" takes it off this period's work.
  EXPECT_EQ(DrawCurrentWork(money("4000.00"), money("2100.00")), money("1900.00"));
  // Setting the work to date back to zero gives negative work this period. The result is not held
  // at zero, because it has to take back the 2,000.00 billed before.
  EXPECT_EQ(DrawCurrentWork(money("0"), money("2000.00")), money("-2000.00"));
  EXPECT_EQ(DrawStoredToDate(money("300.00"), money("500.00")), money("800.00"));
  // Units to date on a quantity line: 300 before and 60 now; a correction below zero stays.
  EXPECT_EQ(DrawUnitsToDate(money("300.0000"), money("60.0000")), money("360.0000"));
  EXPECT_EQ(DrawUnitsToDate(money("12.5000"), money("-2.2500")), money("10.2500"));
  // 10 units at 25.0000; 3 units at 33.3333 to the cent.
  EXPECT_EQ(DrawWorkForQuantity(money("10.00"), money("25.0000")), money("250.00"));
  EXPECT_EQ(DrawWorkForQuantity(money("3.00"), money("33.3333")), money("100.00"));
  EXPECT_EQ(DrawWorkForQuantity(money("1.50"), money("0.0050")), money("0.01"));
  EXPECT_EQ(DrawBillingNetOfRetention(money("22950.00"), money("2550.00")), money("20400.00"));
}

TEST(DrawFormSheet, TotalsTheDemoApplicationAndItsPercents) {
  using testsupport::money;
  const DrawLineAmounts lines[] = {
      line("40000.00", "30000.00", "6000.00", "0", "3000", "600", "27000.00"),
      line("60000.00", "15000.00", "9000.00", "4000.00", "1500", "1300", "13500.00"),
      line("25000.00", "0", "0", "2500.00", "0", "250", "0"),
      line("0", "0", "0", "0", "0", "0", "0"),
      line("2000.00", "2000.00", "0", "0", "200", "0", "1800.00"),
      line("8000.00", "0", "4000.00", "0", "0", "400", "0"),
  };
  DrawFormTotals totals;
  // The last argument is the contract amount the row's balance is measured against. No change
  // orders are carried inside these lines, so it is the line's own contract amount.
  for (const DrawLineAmounts& l : lines) AddDrawFormRow(totals, l, Decimal(), Decimal(), l.contractAmount);
  // This follows the last row because the percents are of the summed columns, not an average of
  // the lines' percents: 72,500 / 135,000 = 53.70 and 7,250 / 72,500 = 10.00.
  FinishDrawFormTotals(totals);
  EXPECT_EQ(totals.contractAmount, money("135000.00"));
  EXPECT_EQ(totals.priorBilled, money("47000.00"));
  EXPECT_EQ(totals.currentBilled, money("19000.00"));
  EXPECT_EQ(totals.storedMaterial, money("6500.00"));
  EXPECT_EQ(totals.billedToDate, money("72500.00"));
  EXPECT_EQ(totals.balance, money("62500.00"));
  EXPECT_EQ(totals.retainage, money("7250.0000"));
  // Previous billed is net of retainage, the sum of the prior amounts due: 27,000 + 13,500 + 1,800
  // = 42,300, against 47,000 of prior work.
  EXPECT_EQ(totals.previousBilled, money("42300.00"));
  EXPECT_EQ(totals.percentBilled, money("53.70"));
  EXPECT_EQ(totals.percentRetained, money("10.00"));
}

// The totals of a long draw come from the sums of its lines' figures: they
// are the totals its rows add up to, on either kind of job.
TEST(DrawFormSheet, TheSumsOfTheLinesGiveTheTotalsTheirRowsAddUpTo) {
  using testsupport::money;
  struct Row {
    DrawLineAmounts line;
    const char* original;
    const char* changeOrders;  // carried inside the line
  };
  // The third row makes the two kinds of job differ: its line has a contract amount of 8,000 but
  // no original contract or change orders. In phases the current contract is 98,000 + 2,000 =
  // 100,000; otherwise it is the lines' 108,000. Its negative work and retainage check that signs
  // survive the summing.
  const Row rows[] = {
      {line("40000.00", "30000.00", "6000.00", "0", "3000", "600", "27000.00"), "38000.00", "2000.00"},
      {line("60000.00", "15000.00", "9000.00", "4000.00", "1500", "1300", "13500.00"), "60000.00", "0"},
      {line("8000.00", "0", "-400.00", "100.00", "0", "-30", "0"), "0", "0"},
  };
  for (bool inPhases : {false, true}) {
    DrawFormTotals byRow;
    DrawFormColumnSums sums;
    Decimal changeOrders;
    for (const Row& r : rows) {
      const Decimal original = money(r.original), changes = inPhases ? money(r.changeOrders) : Decimal();
      AddDrawFormRow(byRow, r.line, original, changes, inPhases ? original + changes : r.line.contractAmount);
      sums.originalContract += original;
      // The line's own contract amount is summed for both kinds of job, so the totals worked from
      // these sums need the flag to know which contract amount to use.
      sums.contractAmount += r.line.contractAmount;
      sums.priorBilled += r.line.priorBilled;
      sums.currentBilled += r.line.currentBilled;
      sums.currentStored += r.line.currentStored;
      sums.priorRetainage += r.line.priorRetainage;
      sums.currentRetainage += r.line.currentRetainage;
      sums.priorAmountDue += r.line.priorAmountDue;
      changeOrders += changes;
    }
    FinishDrawFormTotals(byRow);
    const DrawFormTotals bySums = DrawFormTotalsOfSums(sums, changeOrders, inPhases);
    // Pointers to members let one loop compare the two results total by total. A total added to
    // the struct is compared here once it is listed, and a failure names it by its place in this
    // list.
    const Decimal DrawFormTotals::*totals[] = {
        &DrawFormTotals::originalContract, &DrawFormTotals::changeOrders,  &DrawFormTotals::contractAmount,
        &DrawFormTotals::priorBilled,      &DrawFormTotals::currentBilled, &DrawFormTotals::storedMaterial,
        &DrawFormTotals::billedToDate,     &DrawFormTotals::balance,       &DrawFormTotals::retainage,
        &DrawFormTotals::previousBilled,   &DrawFormTotals::percentBilled, &DrawFormTotals::percentRetained};
    for (std::size_t i = 0; i < std::size(totals); ++i)
      EXPECT_EQ(bySums.*totals[i], byRow.*totals[i]) << "total " << i << (inPhases ? " in phases" : "");
  }
}

TEST(DrawFormSheet, ChangeOrdersInsideTheLinesAddToTheCurrentContract) {
  using testsupport::money;
  DrawFormTotals totals;
  // The change order is not in the line's 10,000.00, so the balance and percent are measured
  // against 11,000.00: 11,000 - 5,500 = 5,500 left and 50.00 % billed, where the original contract
  // would give 55.00 %.
  AddDrawFormRow(totals, line("10000.00", "0", "5500.00", "0", "0", "550", "0"), money("10000.00"), money("1000.00"),
                 money("11000.00"));
  FinishDrawFormTotals(totals);
  EXPECT_EQ(totals.originalContract, money("10000.00"));
  EXPECT_EQ(totals.changeOrders, money("1000.00"));
  EXPECT_EQ(totals.balance, money("5500.00"));
  EXPECT_EQ(totals.percentBilled, money("50.00"));
  // Finishing totals to which no row was added must give zero percents instead of dividing by
  // zero.
  DrawFormTotals empty;
  FinishDrawFormTotals(empty);
  EXPECT_EQ(empty.percentBilled, money("0"));
  EXPECT_EQ(empty.percentRetained, money("0"));
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

// A percent too large for its field is kept at the field's limit with its
// sign; one that fits is kept to the field's places.
TEST(DrawPercentInField, KeepsAPercentTheFieldCannotHoldAtItsLimit) {
  // The digits count the whole field including its decimal places, so 5 and 2 leave three whole
  // digits and a limit of 999.99, while 5 and 1 reach 9999.9.
  struct Case {
    const char* percent;
    int digits, places;
    const char* kept;
  };
  // Rounding comes before the test for fit: 999.994 rounds to 999.99 and fits, while 999.995 would
  // round to 1000.00 and is held at the limit.
  const Case cases[] = {
      {"1500.00", 5, 2, "999.99"},  {"-1500.00", 5, 2, "-999.99"}, {"999.994", 5, 2, "999.99"},
      {"999.995", 5, 2, "999.99"},  {"45.678", 5, 2, "45.68"},     {"0", 5, 2, "0.00"},
      {"150000.0", 5, 1, "9999.9"}, {"1500.0", 5, 1, "1500.0"},    {"123456.789", 7, 2, "99999.99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawPercentInField(testsupport::money(c.percent), c.digits, c.places).toString(c.places), c.kept)
        << c.percent << " in " << c.digits << "," << c.places;
  }
}

}  // namespace
}  // namespace kv::testing
