/*
 * Checks the menus built from the registered procedures. The first test compares the entries with
 * the registry in both number and name, the second looks up a procedure placed by its window
 * title, and the last tests the spelling used for names without a window. The first two walk the
 * groups that HostMenus returns and keep pointers into them.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/qt/HostMenus.h"
#include "platform/runtime/Procedures.h"

namespace kv::desktop {
namespace {

TEST(HostMenus, EveryExportedProcedureHasOneEntryNamedByItsWindow) {
  std::vector<MenuGroup> menus = HostMenus();
  // A multiset keeps duplicates, so a procedure listed twice counts 2 and fails; a set would hide
  // it.
  std::multiset<std::string> listed;
  const MenuEntry* shipToForm = nullptr;
  std::string shipToPickerGroup;
  for (const MenuGroup& group : menus) {
    EXPECT_FALSE(group.entries.empty()) << group.caption;
    for (const MenuEntry& entry : group.entries) {
      listed.insert(entry.procedure);
      if (entry.procedure == "UpdateARShipTo") shipToForm = &entry;
      if (entry.procedure == "BrowseARShipTo") shipToPickerGroup = group.caption;
    }
  }
  for (const std::string& name : ProcedureRegistry::instance().exportedNames()) {
    const ProcedureInfo* procedure = ProcedureRegistry::instance().find(name);
    // A name with a colon, such as ZUNAR:INIT, must have no entry.
    bool entryPoint = name.find(':') != std::string::npos;
    EXPECT_EQ(listed.count(procedure->name), entryPoint ? 0u : 1u) << procedure->name;
  }
  ASSERT_NE(shipToForm, nullptr);
  EXPECT_EQ(shipToForm->caption, "Update the ARShipTo File");
  EXPECT_EQ(shipToPickerGroup, "Customers") << "placed by its subsystem, not by the module of its window";
  EXPECT_EQ(menus.front().caption, "Customers");
}

TEST(HostMenus, AWindowWithoutAHelpKeywordIsFoundByItsTitle) {
  if (!ProcedureRegistry::instance().find("DeactivateCustomers")) GTEST_SKIP() << "no customer deactivation yet";
  std::string group;
  const MenuEntry* found = nullptr;
  // The groups stay in a variable of the test because found points into them.
  std::vector<MenuGroup> menus = HostMenus();
  for (const MenuGroup& g : menus) {
    for (const MenuEntry& entry : g.entries) {
      if (entry.procedure == "DeactivateCustomers") {
        found = &entry;
        group = g.caption;
      }
    }
  }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->caption, "Deactivate Customers");
  EXPECT_EQ(group, "Customers") << "the module of the window it was found by";
}

// Mixed case is split into words, while a name wholly in capitals or with a colon stays whole.
TEST(HostMenus, NamesWithoutAWindowAreSpelledOut) {
  const std::pair<const char*, const char*> names[] = {
      {"BrowseARShipTo", "Browse AR Ship To"},
      {"CALCARVALUES", "CALCARVALUES"},
      {"DeactivateCustomers", "Deactivate Customers"},
      {"ZUNAR:INIT", "ZUNAR:INIT"},
  };
  for (const auto& [name, spelled] : names) EXPECT_EQ(SpelledOut(name), spelled);
}

}  // namespace
}  // namespace kv::desktop
