// The host window's menus: one menu for each kind of work in the office,
// holding the jobs done there in the office's words, each opening the window
// where that job is done.
#pragma once

#include <string>
#include <vector>

namespace kv::desktop {

struct MenuEntry {
  std::string procedure;  // as registered: "BrowseARCust"
  std::string caption;    // the job, with its accelerator: "&Customers"
  std::string window;     // the title of the window it opens: "Customer Entry"
  std::string tip;        // what to do there, shown on the status line
  bool separated = false; // a line above it sets it apart from the entries before
};

struct MenuGroup {
  std::string caption;    // "&Invoices", "&Receipts" ...
  std::vector<MenuEntry> entries;
};

// The menus in the order of the office's day, each with its jobs in the
// order a person meets them. Only the windows that start a task of their own
// stand on them: the lists of each part and the windows of its utilities; a
// window may stand under two jobs (the invoice batches, where invoices are
// entered and imported). The forms, pick lists and questions those windows
// open, the print drivers, their print-row builders and invoice layouts, and
// the routines without a window are reached through them and stand on no
// menu (docs/desktop.md lists them with the window that opens each). An
// entry whose procedure this library does not register, or that has no
// window of its own (the layout file named after it), is left off, and a
// menu left empty goes with it. The host adds the File and Help menus.
std::vector<MenuGroup> HostMenus();

}  // namespace kv::desktop
