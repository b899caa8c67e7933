// The host window's menus: the library's exported procedures grouped by the
// part of the system they belong to, each named by its window's title.
#pragma once

#include <string>
#include <vector>

namespace kv::desktop {

struct MenuEntry {
  std::string procedure;  // as registered: "BrowseARShipTo"
  std::string caption;    // the window's title, or the name spelt out
};

struct MenuGroup {
  std::string caption;    // "Customers", "Invoices" ...
  std::vector<MenuEntry> entries;
};

// From the procedure registry and the layouts (the library's entry points,
// "ZUNAR:INIT" and "ZUNAR:KILL", are left out): a procedure's window is the
// layout whose help keyword is the procedure's name, and its module tells
// the group, save for a few procedures placed by name. Groups in the
// system's order, entries by caption.
std::vector<MenuGroup> HostMenus();

// "BrowseARShipTo" -> "Browse AR Ship To".
std::string SpelledOut(const std::string& name);

}  // namespace kv::desktop
