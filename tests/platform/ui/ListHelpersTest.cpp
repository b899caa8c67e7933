// The list helpers any procedure may use: record counts and the wrap-around
// scan of a list's rows.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"

namespace kv {
namespace {

struct CountCase {
  long records;
  const char* text;
};

class RecordCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(RecordCounts, AreWrittenWithThousandsAndTheRightWord) {
  EXPECT_EQ(RecordCountText(GetParam().records), GetParam().text);
}

// Only 1 takes the singular. The minus sign stays outside the grouping: -1204 becomes "-1,204".
INSTANTIATE_TEST_SUITE_P(Counts, RecordCounts,
                         ::testing::Values(CountCase{0, "0 Records"}, CountCase{1, "1 Record"},
                                           CountCase{999, "999 Records"}, CountCase{1000, "1,000 Records"},
                                           CountCase{1204, "1,204 Records"}, CountCase{1234567, "1,234,567 Records"},
                                           CountCase{-1204, "-1,204 Records"}));

// Rows count from 1; a highlighted row of 0 means none, and a found row of 0 means no match.
struct ScanCase {
  const char* name;
  int rows;
  int highlighted;
  std::set<int> matching;
  int found;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class WrapAround : public ::testing::TestWithParam<ScanCase> {};

// With 5 rows and row 4 highlighted, the scan asks about 5, 1 and 2 and stops at 2. The
// highlighted row is asked about last, so it is found again when no other row matches.
TEST_P(WrapAround, GoesOnAfterTheHighlightedRowThenFromTheTop) {
  const ScanCase& c = GetParam();
  int visits = 0;
  int found = WrapAroundScan(c.rows, c.highlighted, [&](int row) {
    ++visits;
    EXPECT_GE(row, 1);
    EXPECT_LE(row, c.rows);
    return c.matching.count(row) > 0;
  });
  EXPECT_EQ(found, c.found);
  // For an empty list this also means that the callback is not called at all.
  EXPECT_LE(visits, c.rows) << "no row is visited twice";
}

// A highlight past the last row, as 9 of 5, starts the scan at the top.
INSTANTIATE_TEST_SUITE_P(
    Scans, WrapAround,
    ::testing::Values(ScanCase{"NextMatchBelow", 5, 3, {2, 4}, 4}, ScanCase{"WrapsToTheTop", 5, 4, {2, 4}, 2},
                      ScanCase{"NothingHighlightedStartsAtTheTop", 5, 0, {2, 4}, 2},
                      ScanCase{"HighlightedRowComesLast", 5, 2, {2}, 2}, ScanCase{"NoMatch", 5, 3, {}, 0},
                      ScanCase{"EmptyList", 0, 0, {1}, 0}, ScanCase{"HighlightBeyondTheEnd", 5, 9, {1}, 1}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// Only the first count columns are scaled, by newWidth / oldWidth; a count beyond the last column
// is allowed.
struct ScaleCase {
  const char* name;
  std::vector<int> before;
  int oldWidth, newWidth;
  size_t count;
  std::vector<int> after;
};

class ColumnScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ColumnScaling, ScalesTheLeadingColumnsToTheNearestUnit) {
  const ScaleCase& c = GetParam();
  std::vector<int> widths = c.before;
  ScaleColumnWidths(widths, c.oldWidth, c.newWidth, c.count);
  EXPECT_EQ(widths, c.after);
}

// From 100 to 50, widths 5 and 3 become 2.5 and 1.5 and round to 3 and 2. From 454 to 354, 80
// gives 62.4 and 46 gives 35.9, so 62 and 36. An old width of 0 gives no ratio, and the widths
// stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Widths, ColumnScaling,
    ::testing::Values(ScaleCase{"WiderListWiderColumns", {12, 28, 40}, 100, 150, 2, {18, 42, 40}},
                      ScaleCase{"HalvesRoundUp", {5, 3}, 100, 50, 2, {3, 2}},
                      ScaleCase{"NarrowerList", {80, 46}, 454, 354, 2, {62, 36}},
                      ScaleCase{"FewerColumnsThanCounted", {10}, 100, 200, 9, {20}},
                      ScaleCase{"NoWidthBeforeChangesNothing", {10, 20}, 0, 200, 9, {10, 20}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST(DateKeys, AreEachAlertedOnce) {
  // A key listed twice would make the set smaller than the list.
  const std::vector<int>& keys = DateKeys();
  std::set<int> distinct(keys.begin(), keys.end());
  EXPECT_EQ(distinct.size(), keys.size());
  // The letters that move a date work with and without Shift.
  for (int letter : {'T', 'D', 'M', 'H', 'W', 'K', 'Y'}) {
    EXPECT_TRUE(distinct.count(letter)) << static_cast<char>(letter);
    EXPECT_TRUE(distinct.count(letter + KeyCode::Shift)) << static_cast<char>(letter);
  }
}

}  // namespace
}  // namespace kv
