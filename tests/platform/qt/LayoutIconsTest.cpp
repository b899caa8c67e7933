// Every icon a window's layout names is drawn as an icon, not as a badge of
// its first letters ("UP", "FAV", "RAR"), and every button that shows only
// an icon says in its tooltip what it does.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/Icons.h"
#include "platform/ui/Layout.h"

namespace kv::desktop {
namespace {

// "~Checkon.ico" of an entry "*=~Checkon.ico".
std::string fileOfEntry(const std::string& entry) {
  std::size_t is = entry.find('=');
  return is == std::string::npos ? entry : entry.substr(is + 1);
}

// Regions name the mouse pointer they show, not an icon.
bool namesAnIcon(const LayoutControl& control) {
  return !control.icon.empty() && control.type != ControlType::Region;
}

TEST(LayoutIcons, EveryIconALayoutNamesIsARealIcon) {
  LayoutLibrary::instance().loadAll();
  int icons = 0;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    for (const LayoutDefinition& definition : module.definitions) {
      EXPECT_TRUE(hasOwnIcon(definition.icon)) << module.file << ": the window's icon " << definition.icon;
      for (const LayoutControl& control : definition.controls) {
        if (namesAnIcon(control)) {
          ++icons;
          EXPECT_TRUE(hasOwnIcon(control.icon)) << module.file << ":" << control.line << " " << control.icon;
        }
        for (const LayoutColumn& column : control.columns) {
          for (const std::string& entry : column.icons) {
            ++icons;
            EXPECT_TRUE(hasOwnIcon(fileOfEntry(entry))) << module.file << ":" << control.line << " " << entry;
          }
        }
      }
    }
  }
  EXPECT_GT(icons, 300) << "the layouts were read";
}

TEST(LayoutIcons, EveryButtonShowingOnlyAnIconSaysWhatItDoes) {
  LayoutLibrary::instance().loadAll();
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    for (const LayoutDefinition& definition : module.definitions) {
      for (const LayoutControl& control : definition.controls) {
        if (control.type != ControlType::Button || !control.text.empty() || control.icon.empty()) continue;
        EXPECT_TRUE(!control.tip.empty() || !iconTip(control.icon).isEmpty())
            << module.file << ":" << control.line << " " << control.use << " (" << control.icon << ") has no tooltip";
      }
    }
  }
}

}  // namespace
}  // namespace kv::desktop
