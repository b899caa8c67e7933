// The SQL forms of the draw-line rules, counted by the database over a
// job's lines, against the rules worked on each line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data/ViewManager.h"
#include "platform/dictionary/JCPHASE.h"
#include "receivables/DrawBillingFigures.h"
#include "receivables/DrawFigures.h"
#include "receivables/DrawLineSql.h"
#include "receivables/DrawPostingFigures.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

struct Line {
  const char* name;
  const char* contract;
  const char* priorBilled;
  const char* currentBilled;
  const char* stored;
  const char* priorRetainage;
  const char* currentRetainage;
  const char* priorDue;
  const char* currentDue;
  REAL rate;
};

// Each line's amount due follows its figures unless its name says not.
const Line Lines[] = {
    {"at its rate", "40000.00", "30000.00", "6000.00", "0", "3000", "600", "27000.00", "5400.00", 10},
    {"forty cents under its rate", "40000.00", "30000.00", "0", "0", "2999.60", "0", "27000.00", "0.40", 10},
    {"a cent under its rate", "40000.00", "30000.00", "0", "0", "2999.99", "0", "27000.00", "0.01", 10},
    // Counted all the same, and left as it is.
    {"a dollar under its rate", "40000.00", "30000.00", "0", "0", "2999.00", "0", "27000.00", "1.00", 10},
    {"a dollar ten over its rate", "40000.00", "30000.00", "0", "0", "3001.10", "0", "27000.00", "-1.10", 10},
    // Its amount due is 8.3336 to the cent.
    {"at a rate that does not divide", "9999.99", "3333.33", "0", "0", "241.6664", "0", "3083.33", "8.33", 7.25},
    {"an hundredth of a cent off a rate that does not divide", "9999.99", "3333.33", "0", "0", "241.6663", "0",
     "3083.33", "8.33", 7.25},
    {"its amount due a cent short", "40000.00", "30000.00", "6000.00", "0", "3000", "600", "27000.00", "5399.99", 10},
    {"releasing", "40000.00", "40000.00", "0", "0", "4000", "-4000", "36000.00", "4000.00", 10},
    {"corrected downward", "40000.00", "30000.00", "-2000.00", "0", "3000", "-200", "27000.00", "-1800.00", 10},
    {"a credit line giving back", "-5000.00", "-5000.00", "0", "0", "-500", "500", "-4500.00", "-500.00", 10},
    {"releasing with stored material", "40000.00", "36000.00", "0", "500.00", "3600", "-3600", "32400.00",
     "4100.00", 10},
    {"releasing against work taken back", "40000.00", "36000.00", "-600.00", "0", "3600", "-3600", "32400.00",
     "3000.00", 10},
};

DrawLineAmounts amountsOf(const Line& l) {
  return {money(l.contract),       money(l.priorBilled),      money(l.currentBilled), money(l.stored),
          money(l.priorRetainage), money(l.currentRetainage), money(l.priorDue),      l.rate};
}

class DrawLineSqlForms : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(JCPHASE);
    ULONG id = 0;
    for (const Line& l : Lines) {
      CLEAR(JCPHASE);
      JCP.RECORDID = ++id;
      JCP.JOBID = "900000";
      JCP.SORTID = static_cast<USHORT>(id);
      JCP.CONTRACTAMOUNT = money(l.contract);
      JCP.PRIORBILLED = money(l.priorBilled);
      JCP.CURRENTBILLED = money(l.currentBilled);
      JCP.CURRENTSTOREDMATERIAL = money(l.stored);
      JCP.PRIORRETAINAGE = money(l.priorRetainage);
      JCP.CURRENTRETAINAGE = money(l.currentRetainage);
      JCP.PRIORAMOUNTDUE = money(l.priorDue);
      JCP.CURRENTAMOUNTDUE = money(l.currentDue);
      JCP.AIARETAINAGE = l.rate;
      ADD(JCPHASE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // The two forms' sums over the line with `id`, or over every line (0).
  std::vector<Decimal> counted(ULONG id) {
    VIEWMANAGER view(JCPHASE);
    if (id != 0) view.AddRange("JCP:RECORDID", Value(static_cast<long long>(id)));
    EXPECT_EQ(view.Open(), Level::Benign);
    std::optional<ViewTotals> totals =
        view.Totals({ViewSum::OfSql(DrawLineToBringUpToDateSql("p."), DrawLineSqlPlaces),
                     ViewSum::OfSql(DrawLineReleasingSql("p."), DrawLineSqlPlaces)});
    EXPECT_TRUE(totals) << ERROR();
    return totals ? totals->sums : std::vector<Decimal>{Decimal(-1), Decimal(-1)};
  }
};

// A line the opening changes is counted, and only the lines near their
// rate or off their amount due are; a releasing line is counted exactly
// when the rule calls its retainage released.
TEST_F(DrawLineSqlForms, CountTheLinesTheRulesTake) {
  ULONG id = 0;
  Decimal toBringUpToDate, releasing;
  for (const Line& l : Lines) {
    const DrawLineAmounts a = amountsOf(l);
    const bool retainageMoves = RederivedRetainage(a.priorRetainage, a.priorBilled, l.rate) != a.priorRetainage;
    const bool dueOff = DrawLineAmountDue(a).rounded(2) != money(l.currentDue);
    const bool released = a.currentRetainage.sign() < 0 &&
                          DrawRetainageReleased(a.contractAmount, a.currentBilled + a.currentStored,
                                                a.currentRetainage);
    const std::vector<Decimal> sums = counted(++id);
    ASSERT_EQ(sums.size(), 2u);
    const std::string name = l.name;
    // Only the lines that are near their rate without standing at it, or
    // whose amount due is off, are counted at all.
    const bool nearRate = name.find("under") != std::string::npos || name.find("off a rate") != std::string::npos;
    const bool expected = nearRate || dueOff;
    EXPECT_EQ(sums[0], Decimal(expected ? 1 : 0)) << name;
    if (retainageMoves || dueOff) EXPECT_EQ(sums[0], Decimal(1)) << name;
    EXPECT_EQ(sums[1], Decimal(released ? 1 : 0)) << name;
    toBringUpToDate += sums[0];
    releasing += sums[1];
  }
  EXPECT_EQ(toBringUpToDate, Decimal(5));
  EXPECT_EQ(releasing, Decimal(2));
  const std::vector<Decimal> all = counted(0);
  EXPECT_EQ(all[0], toBringUpToDate);
  EXPECT_EQ(all[1], releasing);
}

// What a posting finds to bill: the lines billing work this period, and
// those whose release of retainage it bills, as the rule finds them line
// by line.
TEST_F(DrawLineSqlForms, CountTheLinesAPostingBills) {
  ULONG id = 0;
  std::size_t billingWork = 0, releasing = 0;
  for (const Line& l : Lines) {
    DrawPostingKinds kinds;
    AddDrawPostingKind(kinds, money(l.contract), money(l.currentBilled), money(l.stored), money(l.currentRetainage));
    VIEWMANAGER view(JCPHASE);
    view.AddRange("JCP:RECORDID", Value(static_cast<long long>(++id)));
    ASSERT_EQ(view.Open(), Level::Benign);
    std::optional<ViewTotals> totals = view.Totals({ViewSum::OfSql(DrawLineBillingWorkSql("p."), DrawLineSqlPlaces),
                                                    ViewSum::OfSql(DrawLineReleaseToBillSql("p."), DrawLineSqlPlaces)});
    ASSERT_TRUE(totals) << ERROR();
    EXPECT_EQ(totals->sums[0], Decimal(kinds.currentBilling ? 1 : 0)) << l.name;
    EXPECT_EQ(totals->sums[1], Decimal(kinds.retentionRelease ? 1 : 0)) << l.name;
    billingWork += kinds.currentBilling ? 1 : 0;
    releasing += kinds.retentionRelease ? 1 : 0;
  }
  // Four lines bill work, two of them back; two release retainage.
  EXPECT_EQ(billingWork, 4u);
  EXPECT_EQ(releasing, 2u);
}

// A line with an income account of its own: set, and not the job's.
TEST_F(DrawLineSqlForms, CountTheLinesWithIncomeAccountsOfTheirOwn) {
  const char* const accounts[] = {"", "0", "4000", "4100", " 4000", "4000-01"};
  ULONG id = 0;
  for (const char* account : accounts) {
    CLEAR(JCPHASE);
    JCP.RECORDID = ++id;
    GET(JCPHASE, JCPHASERecord::KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    JCP.INCOMEACCOUNT = account;
    PUT(JCPHASE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  const auto counted = [](const char* jobAccount) {
    VIEWMANAGER view(JCPHASE);
    view.AddRange("JCP:JOBID", Value("900000"));
    view.AddCondition(DrawLineOwnIncomeAccountCondition("p."), {Value(jobAccount)});
    EXPECT_EQ(view.Open(), Level::Benign);
    std::optional<ViewTotals> totals = view.Totals({});
    EXPECT_TRUE(totals) << ERROR();
    return totals ? totals->count : std::size_t{99};
  };
  // Of the six accounts set, "" and "0" are none; the job's own is not the
  // line's; " 4000" is another account.
  EXPECT_EQ(counted("4000"), 3u);
  EXPECT_EQ(counted("4100"), 3u);
  EXPECT_EQ(counted(""), 4u);
}

}  // namespace
}  // namespace kv::testing
