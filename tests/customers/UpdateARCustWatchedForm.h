// The customer form run with a watcher that notes, as the form closes,
// what it showed: for tests that look at more than a script can see.
#pragma once

#include <string>
#include <vector>

#include "customers/UpdateARCust.h"
#include "frame/NextTabStopClass.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"

namespace kv::testing {

// What the form showed when it closed: whether the pages showed as a
// wizard, the tagged notes, which history
// captions were bold, the highlighted invoice, the item list's headings
// and first item, the widths of the invoice list's columns, where its
// totals stood and whether the lien releases were offered.
struct Shown {
  bool wizardSheet = false;
  std::vector<LONG> taggedNotes;
  std::vector<std::string> boldCaptions;
  std::string invoice;
  std::vector<std::string> itemHeadings;
  std::string firstItem;
  std::vector<int> invoiceColumnWidths;
  int totalAmountX = 0;
  int totalOpenAmountX = 0;
  bool lienTabHidden = false;
};
inline Shown shown;

class WatchedForm : public UpdateARCustWindow {
public:
  WatchedForm(Window& window, NextTabStopClass& navigation) : UpdateARCustWindow(window, navigation), w(window) {}
  int Kill() override {
    Control& invoices = w["?BROWSE:2"];
    if (invoices.selected > 0 && invoices.queue) {
      shown.invoice = CLIP(invoices.queue->rowFields(static_cast<std::size_t>(invoices.selected))[2].get().toString());
    }
    shown.wizardSheet = w["?CURRENTTAB"].wizard;
    Control& items = w["?ITEMLIST"];
    shown.itemHeadings = items.headings;
    shown.invoiceColumnWidths = invoices.columnWidths;
    shown.totalAmountX = w["?TOTALAMOUNT"].x;
    shown.totalOpenAmountX = w["?TOTALOPENAMOUNT"].x;
    shown.lienTabHidden = w["?TAB:LIEN"].hidden;
    for (long t = 1; t <= TAGQUE2.Records(); ++t) {
      shown.taggedNotes.push_back(TAGQUE2.row(static_cast<std::size_t>(t)).ID);
    }
    for (const char* tab : {"?TAB:5", "?TAB:8", "?TAB:9", "?TAB:10", "?TAB:LIEN", "?TAB:ITEMSPURCHASED"}) {
      if (w[tab].font.style == 700) shown.boldCaptions.push_back(tab);
    }
    if (items.queue && items.queue->records() > 0) {
      shown.firstItem = CLIP(items.queue->rowFields(1)[0].get().toString());
    }
    return UpdateARCustWindow::Kill();
  }

private:
  Window& w;
};

inline void WatchedCustomerForm() {
  shown = {};
  NextTabStopClass navigation;
  Window window("zunar$zunardb", "P113$QUICKWINDOW");
  WatchedForm form(window, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(form.Run());
}

}  // namespace kv::testing
