/*
 * Checks the window layouts in two ways: the ones held by the shared LayoutLibrary are loaded,
 * bound and looked up, and small texts written here go straight through ParseLayout. One text uses
 * many kinds of property and is compared value by value with the parsed result. The BadLayouts
 * cases each put one broken line inside a sound module and window, and expect a LayoutError whose
 * message holds a given piece of text.
 */
#include <gtest/gtest.h>

#include "platform/ui/Layout.h"
#include "platform/ui/LayoutCheck.h"

namespace kv {
namespace {

// The layouts built into the library: each file reads, and every control
// binds to what its USE name says.
TEST(Layouts, EveryLayoutLoadsAndEveryControlBinds) {
  // Fatal on failure, since checking the bindings of a half-loaded library would only bury the
  // real error.
  ASSERT_NO_THROW(LayoutLibrary::instance().loadAll());
  // Faults are gathered across all windows, so one run reports every control that fails to bind
  // instead of stopping at the first.
  std::vector<std::string> faults;
  std::size_t windows = 0;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    for (const LayoutDefinition& definition : module.definitions) {
      ++windows;
      for (std::string& fault : CheckLayoutBindings(module, definition)) faults.push_back(std::move(fault));
    }
  }
  // Without this count a library with no windows would pass, because an empty list of faults looks
  // like success.
  EXPECT_GT(windows, 0u);
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(Layouts, AWindowIsFoundByModuleAndLabelInAnyLetterCase) {
  const LayoutDefinition* form = LayoutLibrary::instance().find("ZUNAR$ZUNARDB", "p23$quickwindow");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->title, "Update the ARShipTo File");
  ASSERT_NE(form->find(22), nullptr);
  EXPECT_EQ(form->find(22)->use, "?OK");
  EXPECT_EQ(form->find("?ars:taxcode")->number, 17);
  // The label alone is not enough: the same label asked for under another module must give null.
  EXPECT_EQ(LayoutLibrary::instance().find("zunar$zunarinv", "P23$QUICKWINDOW"), nullptr);
}

TEST(Layouts, ReadsEveryPartOfAControl) {
  LayoutModule m = ParseLayout(R"(
module "test$read"
window "P7$WINDOW"
  title "Seven"
  font "Segoe UI" 9 charset=0 color=-1 style=700
  icon "ar.ico"
  help "Seven"
  at _,_,200,0x40
  timer 25
  control 1 ENTRY "@n$-15.2" use=?LOC:Amount var=DECIMAL(11,2) at=8,_,60,_ req readonly tip="Amount due" color=0x800000
  control 2 DROPLIST "" use=?LOC:Kind var=STRING(1) from="Yes|#Y|No|#N" parent=1
  item "&Print" use=?PrintItem key="Ctrl+P"
end
)", "read.txt");
  const LayoutDefinition& d = m.definitions.at(0);
  EXPECT_EQ(d.kind, "WINDOW");
  EXPECT_EQ(d.font.style, 700);
  // An underscore in "at" leaves that value unset, which differs from 0; the height 0x40 is read
  // as hexadecimal, giving 64.
  EXPECT_EQ(d.x, std::nullopt);
  EXPECT_EQ(d.height, 64);
  EXPECT_EQ(d.timer, 25);
  const LayoutControl& amount = d.controls.at(0);
  EXPECT_EQ(amount.varType, VarType::Decimal);
  EXPECT_EQ(amount.varDigits, 11);
  EXPECT_EQ(amount.varPlaces, 2);
  EXPECT_EQ(amount.x, 8);
  EXPECT_EQ(amount.y, std::nullopt);
  EXPECT_TRUE(amount.has("req") && amount.has("readonly"));
  EXPECT_EQ(amount.tip, "Amount due");
  EXPECT_EQ(amount.color, 0x800000);
  EXPECT_EQ(d.controls.at(1).from, "Yes|#Y|No|#N");
  // An item carries no number in the text, so it reads as -1, yet it still takes its place in the
  // list after controls 1 and 2.
  EXPECT_EQ(d.controls.at(2).number, -1);
  EXPECT_EQ(d.controls.at(2).type, ControlType::Item);
}

// One broken piece of layout text and a part of the message it must cause.
struct BadLayout {
  const char* text;
  const char* fault;
};

class BadLayouts : public ::testing::TestWithParam<BadLayout> {};

TEST_P(BadLayouts, AreRefusedNamingTheLine) {
  std::string text = std::string("module \"test$bad\"\nwindow \"P1$WINDOW\"\n") + GetParam().text + "\nend\n";
  try {
    ParseLayout(text, "bad.txt");
    FAIL() << "accepted: " << GetParam().text;
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().fault), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadLayouts,
    ::testing::Values(BadLayout{"  control 2 PROMPT \"A\"", "bad.txt:3: controls are numbered in order: this one is 1"},
                      BadLayout{"  control 1 WIDGET \"A\"", "unknown control type WIDGET"},
                      BadLayout{"  control 1 ENTRY \"@s4\" use=?A var=STRING", "STRING needs its size"},
                      BadLayout{"  control 1 ENTRY \"@s4\" use=?A var=TEXT(4)", "unknown variable type"},
                      BadLayout{"  control 1 ENTRY \"@s4\" use=?A reqd", "unknown flag 'reqd'"},
                      BadLayout{"  control 1 ENTRY \"@s4\" usse=?A", "unknown property usse="},
                      BadLayout{"  control 1 ENTRY \"@s4\" at=1,2,3", "x,y,width,height"},
                      BadLayout{"  control 1 PROMPT \"A\" parent=9", "no control 9 to hold this one"},
                      BadLayout{"  control 1 BUTTON \"A\"\n  column \"X\" field=LOC:X", "a column belongs to a list"},
                      BadLayout{"  tilte \"A\"", "unknown keyword 'tilte'"},
                      BadLayout{"  title \"A", "no closing quote"}));

TEST(Layouts, ALabelRepeatedInOneModuleIsRefused) {
  // The two labels differ only in letter case, which still counts as a repeat.
  EXPECT_THROW(ParseLayout("module \"m\"\nwindow \"P1$WINDOW\"\nend\nwindow \"p1$window\"\nend\n", "twice.txt"), LayoutError);
  // Here the text stops before the window's "end".
  EXPECT_THROW(ParseLayout("module \"m\"\nwindow \"P1$WINDOW\"\n", "open.txt"), LayoutError);
}

}  // namespace
}  // namespace kv
