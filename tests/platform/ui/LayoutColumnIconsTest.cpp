// Columns whose values stand for icons: the layout's icons= option and the
// icon a cell's displayed value picks from it.
#include <gtest/gtest.h>

#include "platform/ui/Layout.h"

namespace kv {
namespace {

// Sets the option text at the end of a column line in a one-list window and returns the parsed
// column. The text goes in as it stands, so a caller writes the quotes itself; an empty text gives
// a column without the option. The at() calls throw when the parser leaves out a part.
LayoutColumn columnOf(const std::string& options) {
  LayoutModule m = ParseLayout("module \"test$icons\"\nwindow \"P1$WINDOW\"\n  control 1 LIST use=?LIST1\n"
                               "  column \"\" width=12 field=LOC:Mark " + options + "\nend\n",
                               "icons.txt");
  return m.definitions.at(0).controls.at(0).columns.at(0);
}

// The blanks around "|" are not part of an entry.
TEST(ColumnIcons, TheOptionKeepsItsEntriesInOrder) {
  LayoutColumn column = columnOf("icons=\"~attach.ico | ~checkoff.ico\" colored");
  EXPECT_EQ(column.icons, (std::vector<std::string>{"~attach.ico", "~checkoff.ico"}));
  EXPECT_TRUE(column.colored);
  EXPECT_TRUE(columnOf("").icons.empty());
}

// An empty entry between two bars, a text key with nothing after its "=" and an empty option are
// each refused, while leaving out icons= altogether is accepted.
TEST(ColumnIcons, AnEntryWithoutAnIconFileIsRefused) {
  for (const char* options : {"icons=\"a.ico||b.ico\"", "icons=\"a.ico|*=\"", "icons=\"\""}) {
    EXPECT_THROW(columnOf(options), LayoutError) << options;
  }
}

struct CellIcon {
  const char* icons;
  const char* cell;
  const char* expected;
};

class CellIcons : public ::testing::TestWithParam<CellIcon> {};

TEST_P(CellIcons, TheDisplayedValuePicksItsIcon) {
  LayoutColumn column = columnOf(std::string("icons=\"") + GetParam().icons + "\"");
  EXPECT_EQ(column.iconOf(GetParam().cell), GetParam().expected) << GetParam().icons << " / '" << GetParam().cell << "'";
}

// Plain entries count from 1, and blanks before a number do not matter: "  2" picks ~checkoff.ico.
// A number outside the entries, or a text such as "1x", picks the empty string. A blank cell
// matches the empty key in "=~Checkoff.ico".
INSTANTIATE_TEST_SUITE_P(
    Values, CellIcons,
    ::testing::Values(CellIcon{"~attach.ico|~checkoff.ico", "1", "~attach.ico"},
                      CellIcon{"~attach.ico|~checkoff.ico", "  2", "~checkoff.ico"},
                      CellIcon{"~attach.ico|~checkoff.ico", "0", ""},
                      CellIcon{"~attach.ico|~checkoff.ico", "3", ""},
                      CellIcon{"~attach.ico|~checkoff.ico", "-1", ""},
                      CellIcon{"~attach.ico|~checkoff.ico", "", ""},
                      CellIcon{"~attach.ico|~checkoff.ico", "1x", ""},
                      // Entries keyed by text match first; numbers count the plain entries only.
                      CellIcon{"*=~Checkon.ico|=~Checkoff.ico", "*", "~Checkon.ico"},
                      CellIcon{"*=~Checkon.ico|=~Checkoff.ico", " ", "~Checkoff.ico"},
                      CellIcon{"~bell.ico|0=~checkoff.ico", "  0", "~checkoff.ico"},
                      CellIcon{"~bell.ico|0=~checkoff.ico", "  1", "~bell.ico"},
                      CellIcon{"0=~checkoff.ico|~bell.ico", "1", "~bell.ico"}));

}  // namespace
}  // namespace kv
