// Worksheet names a spreadsheet program takes, and A1 cell names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kits/Workbook.h"

namespace kv {
namespace WorkbookTestInternal {

// Runs ValidSheetName over a table of wanted and taken names, and parses A1-style cell names into
// zero-based places.
struct NameCase {
  const char* wanted;
  // Compared without regard to case: "INV. 1001" blocks "Inv. 1001".
  std::vector<std::string> taken;
  const char* expected;
  char replacement = '-';
};

class SheetNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SheetNameTest, IsValidAndUnique) {
  EXPECT_EQ(ValidSheetName(GetParam().wanted, GetParam().taken, GetParam().replacement), GetParam().expected);
}

// The limit of 31 characters includes the suffix, so the 31-character alphabet name loses its last
// four letters to " (2)". Replacement comes before the duplicate check: "A/B Supply" collides with
// a taken "A_B Supply".
INSTANTIATE_TEST_SUITE_P(
    Names, SheetNameTest,
    ::testing::Values(NameCase{"Inv. 1001", {}, "Inv. 1001"},
                      NameCase{"Inv. 1/2\\3?4*5[6]7:8", {}, "Inv. 1-2-3-4-5-6-7-8"},
                      NameCase{"Inv. 1001", {"Inv. 1001"}, "Inv. 1001 (2)"},
                      NameCase{"Inv. 1001", {"INV. 1001", "inv. 1001 (2)"}, "Inv. 1001 (3)"},
                      NameCase{"Inv. ABCDEFGHIJKLMNOPQRSTUVWXYZ", {}, "Inv. ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                      NameCase{"Inv. ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"Inv. ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                               "Inv. ABCDEFGHIJKLMNOPQRSTUV (2)"},
                      NameCase{"'quoted'", {}, "quoted"},
                      NameCase{"   ", {}, "Sheet"},
                      NameCase{"A/B Supply", {}, "A_B Supply", '_'},
                      NameCase{"Q:1 [a\\b] *?", {}, "Q_1 _a_b_ __", '_'},
                      NameCase{"A/B Supply", {"A_B Supply"}, "A_B Supply (2)", '_'}));

TEST(CellNameTest, ColumnsAndRowsCountFromZero) {
  CellPlace place;
  ASSERT_TRUE(ParseCellName("A1", place));
  EXPECT_EQ(place, CellPlace(0, 0));
  ASSERT_TRUE(ParseCellName("I50", place));
  EXPECT_EQ(place, CellPlace(49, 8));
  ASSERT_TRUE(ParseCellName("AA3", place));
  // AA follows Z (25): 1 × 26 + 1 - 1 = 26.
  EXPECT_EQ(place, CellPlace(2, 26));
  // Both parts are required, rows start at 1, and nothing may follow the row number.
  for (const char* bad : {"", "A", "12", "A0", "A1B"}) EXPECT_FALSE(ParseCellName(bad, place)) << bad;
}

}  // namespace WorkbookTestInternal
}  // namespace kv
