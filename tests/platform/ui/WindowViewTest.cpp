// What a window shows as the drivers draw it: a control on a tab shows only
// while its sheet shows that tab, and a sheet with no tab chosen shows its
// first, as the desktop does.
#include <gtest/gtest.h>

#include "platform/ui/WindowView.h"

namespace kv {
namespace {

WindowView tabbedWindow(int selected) {
  WindowView w;
  auto add = [&](int number, ControlType type, const char* use, int parent) {
    ControlView c;
    c.number = number;
    c.type = type;
    c.use = use;
    c.parent = parent;
    w.controls.push_back(c);
  };
  add(1, ControlType::Sheet, "?SHEET1", 0);
  w.controls.back().selected = selected;
  add(2, ControlType::Tab, "?TAB1", 1);
  add(3, ControlType::Button, "?ADD", 2);
  add(4, ControlType::Tab, "?TAB2", 1);
  add(5, ControlType::Entry, "?TERMS", 4);
  return w;
}

struct TabCase {
  int selected;
  bool firstShows;
  bool secondShows;
};

class ShownTab : public ::testing::TestWithParam<TabCase> {};

TEST_P(ShownTab, DecidesWhichTabsControlsShow) {
  const TabCase& c = GetParam();
  WindowView w = tabbedWindow(c.selected);
  EXPECT_EQ(w.visible(*w.find("?ADD")), c.firstShows);
  EXPECT_EQ(w.visible(*w.find("?TERMS")), c.secondShows);
  EXPECT_EQ(w.visible(*w.find("?SHEET1")), true);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownTab,
                         ::testing::Values(TabCase{0, true, false}, TabCase{1, true, false},
                                           TabCase{2, false, true}));

}  // namespace
}  // namespace kv
