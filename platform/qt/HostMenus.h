// The host window's menus: one menu for each part of the system, holding the
// windows a person opens from it, each named by its window's title.
#pragma once

#include <string>
#include <vector>

namespace kv::desktop {

struct MenuEntry {
  std::string procedure;  // as registered: "BrowseARCust"
  std::string caption;    // the window's title: "Customer Entry"
};

struct MenuGroup {
  std::string caption;    // "Customers", "Batches" ...
  std::vector<MenuEntry> entries;
};

// The menus in the system's order, each with its windows in the order a
// person meets them. Only the windows that start a task of their own stand
// on them: the lists of each part and the windows of its utilities. The
// forms, pick lists and questions those windows open, the print drivers,
// their print-row builders and invoice layouts, and the routines without a
// window are reached through them and stand on no menu. An entry whose
// procedure this library does not register, or that has no window of its
// own (the layout file named after it), is left off, and a menu left empty
// goes with it.
std::vector<MenuGroup> HostMenus();

}  // namespace kv::desktop
