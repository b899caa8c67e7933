// The grand totals of an order or quote listing's summary: each column of
// stored amounts added up, credits and zero amounts included.
#include <gtest/gtest.h>

#include "receivables/ListingTotals.h"
#include "tests/support/Money.h"

namespace kv {
namespace ListingTotalsTestInternal {

using testsupport::money;

TEST(ListingTotals, EachColumnAddsTheListedAmounts) {
  struct Row {
    const char *subtotal, *tax, *shipping, *other, *total;
  };
  struct Case {
    std::vector<Row> rows;
    Row totals;
  };
  const Case cases[] = {
      {{}, {"0", "0", "0", "0", "0"}},
      {{{"150.00", "12.25", "0.00", "0.00", "162.25"}, {"100.00", "0.00", "0.00", "0.00", "100.00"}},
       {"250.00", "12.25", "0.00", "0.00", "262.25"}},
      {{{"100.00", "5.00", "10.00", "2.50", "117.50"}, {"-20.00", "-1.00", "0.00", "0.00", "-21.00"}},
       {"80.00", "4.00", "10.00", "2.50", "96.50"}},
  };
  for (const Case& c : cases) {
    ListingGrandTotals totals;
    for (const Row& r : c.rows) {
      totals.add(money(r.subtotal), money(r.tax), money(r.shipping), money(r.other), money(r.total));
    }
    EXPECT_EQ(totals.subtotal, money(c.totals.subtotal));
    EXPECT_EQ(totals.tax, money(c.totals.tax));
    EXPECT_EQ(totals.shipping, money(c.totals.shipping));
    EXPECT_EQ(totals.other, money(c.totals.other));
    EXPECT_EQ(totals.total, money(c.totals.total));
  }
}

}  // namespace ListingTotalsTestInternal
}  // namespace kv
