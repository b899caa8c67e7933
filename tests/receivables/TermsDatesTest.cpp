// Due dates and discount expiries from a customer's terms: net days, a day
// of the next month, the short months, the turn of the year, day 0, and
// terms of a type the routines do not know.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime/DateTime.h"
#include "receivables/TermsDates.h"

namespace kv {
namespace {

// Runs the due date and the discount expiry through one table of terms, so that both functions see
// the same invoice date, type and days in each row. Expected dates are optional: an empty one
// means that the function must return no date, which differs from returning day 0. Most of the
// table probes where a day of the next month does not exist or falls in another year.
struct TermsCase {
  const char* name;
  LONG invoiceDate;
  char type;
  int days;
  std::optional<LONG> due;
  std::optional<LONG> discountExpires;
};

void PrintTo(const TermsCase& c, std::ostream* os) { *os << c.name; }

// The class only carries the parameter. The plain test below uses the same suite name, but the
// table's tests run under the prefix Cases, which keeps the two groups apart.
class TermsDates : public ::testing::TestWithParam<TermsCase> {};

TEST_P(TermsDates, GiveTheDueDateAndTheDiscountExpiry) {
  const TermsCase& c = GetParam();
  // Both sides are optionals here, so an expected empty value matches only an empty result.
  EXPECT_EQ(DueDateFromTerms(c.invoiceDate, c.type, c.days), c.due);
  EXPECT_EQ(DiscountExpiryFromTerms(c.invoiceDate, c.type, c.days), c.discountExpires);
}

const LONG jan15 = DATE(1, 15, 2026);

// Type D takes the given day in the month after the invoice, cut back to that month's last day: 31
// January 2028 with day 30 gives 29 February, and January 2100 gives 28 February, as 2100 is no
// leap year. Type N adds days, so 15 January plus 30 is 14 February. Day 0 is the one case where
// the results part: no due date, but a discount that ends with the invoice's own month, 12 May
// giving 31 May. An unlisted type, a lower-case n or an invoice date of 0 yields neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, TermsDates,
    ::testing::Values(
        TermsCase{"DayOfNextMonth", jan15, 'D', 10, DATE(2, 10, 2026), DATE(2, 10, 2026)},
        TermsCase{"Day30InALeapFebruaryIsItsLastDay", DATE(1, 31, 2028), 'D', 30, DATE(2, 29, 2028),
                  DATE(2, 29, 2028)},
        TermsCase{"Day29InALeapFebruaryIsItsLastDay", DATE(1, 31, 2028), 'D', 29, DATE(2, 29, 2028),
                  DATE(2, 29, 2028)},
        TermsCase{"Day28InFebruary", DATE(1, 31, 2027), 'D', 28, DATE(2, 28, 2027), DATE(2, 28, 2027)},
        TermsCase{"Day31InFebruaryIsItsLastDay", DATE(1, 15, 2027), 'D', 31, DATE(2, 28, 2027), DATE(2, 28, 2027)},
        TermsCase{"Day29InFebruaryIsItsLastDay", DATE(1, 15, 2027), 'D', 29, DATE(2, 28, 2027), DATE(2, 28, 2027)},
        TermsCase{"Day31InALeapFebruaryIsItsLastDay", DATE(1, 15, 2028), 'D', 31, DATE(2, 29, 2028),
                  DATE(2, 29, 2028)},
        TermsCase{"Day30OfAThirtyDayMonth", DATE(3, 10, 2026), 'D', 30, DATE(4, 30, 2026), DATE(4, 30, 2026)},
        TermsCase{"Day31OfAThirtyDayMonthIsItsLastDay", DATE(3, 10, 2026), 'D', 31, DATE(4, 30, 2026),
                  DATE(4, 30, 2026)},
        TermsCase{"Day29OfAThirtyDayMonth", DATE(3, 10, 2026), 'D', 29, DATE(4, 29, 2026), DATE(4, 29, 2026)},
        TermsCase{"Day30OfALongMonth", DATE(2, 3, 2026), 'D', 30, DATE(3, 30, 2026), DATE(3, 30, 2026)},
        TermsCase{"Day31OfALongMonth", DATE(2, 3, 2026), 'D', 31, DATE(3, 31, 2026), DATE(3, 31, 2026)},
        TermsCase{"DecemberGoesIntoTheNextYear", DATE(12, 20, 2026), 'D', 15, DATE(1, 15, 2027),
                  DATE(1, 15, 2027)},
        TermsCase{"LateDayInNovemberGoesIntoTheNextYear", DATE(11, 30, 2026), 'D', 31, DATE(12, 31, 2026),
                  DATE(12, 31, 2026)},
        TermsCase{"LateDayInDecemberGoesIntoTheNextYear", DATE(12, 5, 2026), 'D', 30, DATE(1, 30, 2027),
                  DATE(1, 30, 2027)},
        TermsCase{"Day31InDecemberIsTheLastOfJanuary", DATE(12, 15, 2026), 'D', 31, DATE(1, 31, 2027),
                  DATE(1, 31, 2027)},
        TermsCase{"Day31InJanuaryOfALeapYearIsTheLastOfFebruary", DATE(1, 31, 2024), 'D', 31, DATE(2, 29, 2024),
                  DATE(2, 29, 2024)},
        TermsCase{"Day30InJanuaryOfACenturyYearIsTheLastOfFebruary", DATE(1, 10, 2100), 'D', 30, DATE(2, 28, 2100),
                  DATE(2, 28, 2100)},
        TermsCase{"NetDays", jan15, 'N', 30, DATE(2, 14, 2026), DATE(2, 14, 2026)},
        TermsCase{"NetZeroDaysIsTheInvoiceDate", jan15, 'N', 0, jan15, jan15},
        TermsCase{"DayZeroLeavesTheDueDateAndEndsTheDiscountWithTheMonth", DATE(5, 12, 2026), 'D', 0, std::nullopt,
                  DATE(5, 31, 2026)},
        TermsCase{"DayZeroInDecember", DATE(12, 12, 2026), 'D', 0, std::nullopt, DATE(12, 31, 2026)},
        TermsCase{"UnknownTypeLeavesBoth", jan15, 'X', 10, std::nullopt, std::nullopt},
        TermsCase{"LowerCaseTypeIsNotAType", jan15, 'n', 10, std::nullopt, std::nullopt},
        TermsCase{"NoInvoiceDateGivesNothing", 0, 'N', 30, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermsDates, TheDiscountExpiryIsADayNumber) {
  // 1 January 2026 is day 82184: the number the invoice keeps in its expiry.
  EXPECT_EQ(DiscountExpiryFromTerms(DATE(12, 2, 2025), 'N', 30), 82184);
}

}  // namespace
}  // namespace kv
