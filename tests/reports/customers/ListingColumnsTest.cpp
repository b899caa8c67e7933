// Where the entries of a multi-column listing stand: full pages while more
// than a page remains, then balanced columns that run down before across.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/customers/ListingColumns.h"

namespace kv::testing {
namespace ListingColumnsTestInternal {

// Each page's rows as "1 3 4 / 2" (entries numbered from 1), pages by "|".
std::string layoutOf(std::size_t entries, int columns, int rows) {
  std::string out;
  std::vector<std::vector<ListingCell>> pages = ListingPages(entries, columns, rows);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p) out += " | ";
    int row = 0;
    bool first = true;
    for (const ListingCell& cell : pages[p]) {
      if (cell.row != row) out += " /";
      row = cell.row;
      out += (first ? "" : " ") + std::to_string(cell.entry + 1);
      first = false;
    }
  }
  return out;
}

struct Case {
  std::size_t entries;
  int columns;
  int rows;
  const char* layout;
};

TEST(ListingColumnsTest, SmallListsBalanceTheirColumns) {
  const Case cases[] = {
      {1, 3, 56, "1"},
      {2, 3, 56, "1 2"},
      {4, 3, 56, "1 3 4 / 2"},
      {5, 3, 56, "1 3 5 / 2 4"},
      {6, 3, 7, "1 3 5 / 2 4 6"},
      {7, 3, 56, "1 4 6 / 2 5 7 / 3"},
      {1, 2, 61, "1"},
      {2, 2, 61, "1 2"},
      {5, 2, 61, "1 4 / 2 5 / 3"},
      {0, 2, 61, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layoutOf(c.entries, c.columns, c.rows), c.layout) << c.entries << " on " << c.columns;
  }
}

// The phone list: 122 fill a page; 123 leave entry 123 alone on page 2;
// 250 leave 245 to 247 on the left and 248 to 250 on the right of page 3.
TEST(ListingColumnsTest, PhoneListPagesHoldSixtyOneRowsOfTwo) {
  auto pages = ListingPages(122, 2, 61);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].size(), 122u);
  EXPECT_EQ(pages[0][1].entry, 61u) << "row 1 holds 1 and 62";

  pages = ListingPages(123, 2, 61);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0][120].entry, 60u);
  EXPECT_EQ(pages[0][121].entry, 121u);
  ASSERT_EQ(pages[1].size(), 1u);
  EXPECT_EQ(pages[1][0].entry, 122u);
  EXPECT_EQ(pages[1][0].column, 0);

  EXPECT_EQ(layoutOf(250, 2, 61).substr(layoutOf(250, 2, 61).rfind('|') + 2), "245 248 / 246 249 / 247 250");
}

// The name listing: 168 fill a page of 56 lines; 169 leave customer 169
// alone on page 2; 336 fill two full pages.
TEST(ListingColumnsTest, NameListingPagesHoldFiftySixLinesOfThree) {
  auto pages = ListingPages(169, 3, 56);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size(), 168u);
  EXPECT_EQ(pages[0][0].entry, 0u);
  EXPECT_EQ(pages[0][1].entry, 56u);
  EXPECT_EQ(pages[0][2].entry, 112u);
  EXPECT_EQ(pages[0].back().row, 55);
  ASSERT_EQ(pages[1].size(), 1u);
  EXPECT_EQ(pages[1][0].entry, 168u);

  pages = ListingPages(336, 3, 56);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].size(), 168u);
  EXPECT_EQ(pages[1][1].entry, 224u);
}

}  // namespace ListingColumnsTestInternal
}  // namespace kv::testing
