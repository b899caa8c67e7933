#include "platform/qt/HostMenus.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Layout.h"

namespace kv::desktop {

namespace {

// The layout modules and the group their procedures belong to, in the
// order the menus stand.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> moduleGroups{{
    {"ZUNAR$ZUNARDB", "Customers"},
    {"ZUNAR$ZUNARINV", "Invoices"},
    {"ZUNAR$ZUNARREC", "Receipts"},
    {"ZUNAR$ZUNARORD", "Orders"},
    {"ZUNAR$ZUNARORR", "Orders"},
    {"ZUNAR$ZUNARPOS", "Point of Sale"},
    {"ZUNAR$ZUNARAIA", "Draws"},
    {"ZUNAR$ZUNARAJB", "Job Billing"},
    {"ZUNAR$ZUNARUPB", "Job Billing"},
    {"ZUNAR$ZUNARCMA", "Contacts"},
    {"ZUNAR$ZUNARCMR", "Contacts"},
    {"ZUNAR$ZUNARRPT", "Reports"},
    {"ZUNAR$ZUNARTAX", "Reports"},
    {"ZUNAR$ZUNARIMP", "Utilities"},
    {"ZUNAR$ZUNARVD", "Utilities"},
}};
constexpr std::string_view otherGroup = "Other";

// Procedures whose window another subsystem keeps in its module (the ship-to
// picker stands with the invoice windows that use it), and routines without
// a window, by the subsystem they belong to.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> procedureGroups{{
    {"BROWSEARSHIPTO", "Customers"},
    {"CALCARVALUES", "Customers"},
    {"PICKBILLING", "Customers"},
    {"TOGGLEEASYAUTOENTRYAR", "Customers"},
}};

struct Placed {
  std::string group;
  std::string title;
};

// How well a help keyword names a procedure: 2 the same name, 1 one name
// spelt out further ("UpdateARCustomer" for "UpdateARCust"), 0 not at all.
int helpMatch(const std::string& help, const std::string& procedure) {
  std::string a = UPPER(TRIM(help)), b = UPPER(procedure);
  if (a.empty()) return 0;
  if (a == b) return 2;
  return a.starts_with(b) || b.starts_with(a) ? 1 : 0;
}

// A window without a help keyword may still bear the procedure's name as
// its title ("Deactivate Customers" for DeactivateCustomers).
bool titleNames(const std::string& title, const std::string& procedure) {
  std::string joined;
  for (char c : title) {
    if (c != ' ') joined += c;
  }
  return !joined.empty() && UPPER(joined) == UPPER(procedure);
}

// Where a procedure's window stands: the layout whose help keyword (or else
// title) is its name, a window or list before a report or progress window.
Placed placeOf(const std::string& procedure) {
  Placed placed{std::string(otherGroup), ""};
  int best = 0;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    for (const LayoutDefinition& definition : module.definitions) {
      int match = helpMatch(definition.help, procedure);
      if (match == 0 && titleNames(TRIM(definition.title), procedure)) match = 1;
      if (match == 0) continue;
      int rank = match * 2 + (definition.kind == "WINDOW" || definition.kind == "QUICKWINDOW" ? 1 : 0);
      if (rank <= best) continue;
      best = rank;
      placed.title = TRIM(definition.title);
      placed.group = std::string(otherGroup);
      for (const auto& [header, group] : moduleGroups) {
        if (UPPER(module.header) == header) placed.group = std::string(group);
      }
    }
  }
  for (const auto& [name, group] : procedureGroups) {
    if (UPPER(procedure) == name) placed.group = std::string(group);
  }
  return placed;
}

int groupOrder(const std::string& group) {
  for (std::size_t i = 0; i < moduleGroups.size(); ++i) {
    if (moduleGroups[i].second == group) return static_cast<int>(i);
  }
  return static_cast<int>(moduleGroups.size());
}

}  // namespace

std::string SpelledOut(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool upper = c >= 'A' && c <= 'Z';
    bool previousLower = i > 0 && name[i - 1] >= 'a' && name[i - 1] <= 'z';
    bool nextLower = i + 1 < name.size() && name[i + 1] >= 'a' && name[i + 1] <= 'z';
    bool previousUpper = i > 0 && name[i - 1] >= 'A' && name[i - 1] <= 'Z';
    // A word starts at a capital after a small letter, or at the last
    // capital of a run that a small letter follows ("ARShip" -> "AR Ship").
    if (upper && i > 0 && (previousLower || (previousUpper && nextLower))) out += ' ';
    out += c;
  }
  return out;
}

std::vector<MenuGroup> HostMenus() {
  LayoutLibrary::instance().loadAll();
  std::map<std::string, MenuGroup> groups;
  for (const std::string& exported : ProcedureRegistry::instance().exportedNames()) {
    const ProcedureInfo* procedure = ProcedureRegistry::instance().find(exported);
    // The library's own entry points ("ZUNAR:INIT") are the host's to call.
    if (!procedure || exported.find(':') != std::string::npos) continue;
    Placed placed = placeOf(procedure->name);
    MenuGroup& group = groups[placed.group];
    group.caption = placed.group;
    group.entries.push_back({procedure->name, placed.title.empty() ? SpelledOut(procedure->name) : placed.title});
  }
  std::vector<MenuGroup> menus;
  for (auto& [caption, group] : groups) {
    std::sort(group.entries.begin(), group.entries.end(),
              [](const MenuEntry& a, const MenuEntry& b) { return a.caption < b.caption; });
    menus.push_back(std::move(group));
  }
  std::stable_sort(menus.begin(), menus.end(),
                   [](const MenuGroup& a, const MenuGroup& b) { return groupOrder(a.caption) < groupOrder(b.caption); });
  return menus;
}

}  // namespace kv::desktop
