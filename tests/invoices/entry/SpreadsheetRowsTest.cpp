// Rows and cells of text copied from a spreadsheet.
#include <gtest/gtest.h>

#include "invoices/entry/SpreadsheetRows.h"

namespace kv::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(SpreadsheetRows, RowsEndAtLineBreaksAndCellsAtTabs) {
  struct Case {
    const char* text;
    Rows rows;
  };
  const Case cases[] = {
      {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a\tb\nc", {{"a", "b"}, {"c"}}},
      {"a\rb", {{"a"}, {"b"}}},
      // An empty row keeps its place, so that the rows after it keep their numbers.
      {"a\r\n\r\nb\r\n", {{"a"}, {}, {"b"}}},
      {"\ta\t\r\n", {{"", "a", ""}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SpreadsheetRows(c.text), c.rows) << c.text;
}

TEST(SpreadsheetRows, AQuotedPartKeepsItsLineBreaksAndTabsWithoutTheQuotes) {
  EXPECT_EQ(SpreadsheetRows("\"two\r\nlines\"\tx\r\ny"), (Rows{{"two\r\nlines", "x"}, {"y"}}));
  EXPECT_EQ(SpreadsheetRows("\"a\tb\"\tc"), (Rows{{"a\tb", "c"}}));
  EXPECT_EQ(SpreadsheetRows("\"6\"\" pipe\"\t2"), (Rows{{"6\" pipe", "2"}}));
  // A quoted empty cell is a row all the same.
  EXPECT_EQ(SpreadsheetRows("\"\"\r\nb"), (Rows{{""}, {"b"}}));
}

}  // namespace
}  // namespace kv::testing
