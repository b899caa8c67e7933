// The customer form's events: keys, dropped files, moving between pages and
// between the history lists, the attachment preview, the number pick list,
// date keys, and the display of the total open amount of the listed invoices.
#include <algorithm>
#include <filesystem>

#include "customers/UpdateARCust.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARCustEventsInternal {

// Counted from 1, like the sheet's selected page; it is also the place of "?INSERTIMAGE" in
// pressInsertOfCurrentTab.
constexpr int AttachmentsPage = 7;

// The pictures that stand for the kinds of attachment that are no picture.
struct KindPicture {
  // Compared with IMG.IMAGETYPE as a whole, so it must be spelled as the attachment record has it.
  const char* kind;
  const char* picture;
};
// A kind that is not listed here counts as a picture, and showAttachmentPreview then looks for the
// attachment's own file.
constexpr KindPicture kindPictures[] = {
    {"PDF", "~pdf.png"}, {"DOC", "~worddoc.png"}, {"XL", "~xldoc.png"},    {"PPT", "~ppdoc.png"},
    {"TXT", "~textfile.png"}, {"WebPage", "~web.png"}, {"Other", "~OtherFile.png"},
};

// What each history list shows below the sheet.
struct HistoryArrangement {
  // The choices of the search list, separated by "|".
  const char* searchTypes;
  const char* viewText;  // "" no View button
  std::vector<const char*> shown;
  std::vector<const char*> hidden;
};

// Shown together on the invoice tabs and hidden together on tabs 4 to 9; the receipts tab shows
// some of them and names its own.
const std::vector<const char*> invoiceControls{"?VOIDICON", "?VOIDPROMPT", "?TOTALSPROMPT", "?SENDTO:2",
                                               "?TOTALAMOUNT", "?TOTALOPENAMOUNT", "?BROWSE:2"};

}  // namespace UpdateARCustEventsInternal

// ---- window events ----

int UpdateARCustWindow::TAKEWINDOWEVENT() {
  switch (EVENT()) {
    case Event::AlertKey:
      if (KEYCODE() == KeyCode::Insert || KEYCODE() == KeyCode::Alt + 'I') pressInsertOfCurrentTab();
      break;
    case Event::CloseWindow:
      storeWizardSwitch();
      break;
    case Event::Sized:
      // The preview is fitted to the space it has, so a new window size means fitting it again;
      // with no attachment highlighted there is nothing to fit.
      if (AttachmentBrowse.Choice()) showAttachmentPreview();
      break;
    default:
      break;
  }
  // The cases above only add to the event: the base class still gets each one.
  return FrameWindowManager::TAKEWINDOWEVENT();
}

void UpdateARCustWindow::pressInsertOfCurrentTab() {
  // One place per page, page 1 first; nullptr marks a page where the insert keys do nothing.
  static const char* const insertButtons[] = {"?INSERTPHONE", nullptr,         nullptr,       "?INSERTNOTE",
                                              nullptr,        "?INSERTSHIPTO", "?INSERTIMAGE"};
  int page = QuickWindow["?CURRENTTAB"].selected;
  // The range is tested before the table is read, because page - 1 would otherwise point outside
  // it.
  if (page < 1 || page > WizardPages || !insertButtons[page - 1]) return;
  // Posts the button's own event, so that the key takes the same path as a press of the button.
  POST(Event::Accepted, control(insertButtons[page - 1]));
}

// The switch keeps its last state from one use of the form to the next.
void UpdateARCustWindow::storeWizardSwitch() {
  PUTINI("Blenmar Korvane", "ARCustomerEntryWizard", EntryWizard ? "1" : "0", SetUpIniFile());
}

// ---- every event ----

int UpdateARCustWindow::TAKEEVENT() {
  using namespace UpdateARCustEventsInternal;
  // A drop ends here whether its files are taken or not; the base class does not see it.
  if (EVENT() == Event::Drop) {
    // Files are taken only while the Attachments page shows.
    if (AcceptsFileDrops && QuickWindow["?CURRENTTAB"].selected == AttachmentsPage && !DROPID().empty()) {
      attachDroppedFiles(DROPID());
    }
    return Level::Notify;
  }
  // Runs on each event except a drop, so that a Send To button follows its list soon after the
  // list fills or empties. A list without a queue counts as empty.
  for (auto [button, list] : {std::pair{"?SENDTO", "?LIST:2"}, {"?SENDTO:2", "?BROWSE:2"}, {"?SENDTO:3", "?LIST:3"},
                              {"?SENDTO:4", "?RECEIPTLIST"}}) {
    const Control& rows = QuickWindow[list];
    QuickWindow[button].disabled = !rows.queue || rows.queue->records() == 0;
  }
  return FrameWindowManager::TAKEEVENT();
}

// ---- a control gets the focus ----

int UpdateARCustWindow::TAKESELECTED() {
  // The account pick list then offers income accounts.
  if (SELECTED() == control("?ARC:IncomeAccount")) REPORTFILTER = "Income Accounts";
  return FrameWindowManager::TAKESELECTED();
}

// ---- new selections ----

int UpdateARCustWindow::TAKENEWSELECTION() {
  using namespace UpdateARCustEventsInternal;
  // The base class handles the selection first, and its level is returned whichever branch below
  // runs.
  int level = FrameWindowManager::TAKENEWSELECTION();
  int field = FIELD();
  if (field == control("?CURRENTTAB")) {
    AcceptsFileDrops = QuickWindow[field].selected == AttachmentsPage;
  } else if (field == control("?SHEET2")) {
    arrangeHistoryControls(QuickWindow[field].selected);
  } else if (field == control("?IMAGELIST")) {
    showAttachmentPreview();
  } else if (field == control("?CUSTOMERPICKLIST")) {
    takeNumberPick();
  }
  return level;
}

// Each case describes one history tab in `a`, and the code after the switch applies it. A control
// named in neither list keeps the state the previous tab left it in, so a control shown for one
// tab must be hidden by the others that do not want it.
void UpdateARCustWindow::arrangeHistoryControls(int subTab) {
  using namespace UpdateARCustEventsInternal;
  std::string orderName = CLIP(SYS.OrderFormTitle.view());
  static const std::vector<const char*> none;
  std::vector<const char*> listsAway{"?LOC:HIDEVOIDS", "?REFUNDLIST", "?LOC:RECORDCOUNTDISPLAYINVOICE"};
  HistoryArrangement a;
  switch (subTab) {
    case 3:
      a = {"Receipt Number|Date|Amount|Check Number|Deposit Reference|Unreconciled Amount",
           "&View Highlighted Receipt",
           {"?VOIDICON", "?VOIDPROMPT", "?TOTALSPROMPT", "?VIEWINVOICE", "?RECEIPTLIST", "?LOC:HIDEVOIDS"},
           {"?SENDTO:2", "?TOTALAMOUNT", "?TOTALOPENAMOUNT", "?BROWSE:2", "?REFUNDLIST",
            "?LOC:RECORDCOUNTDISPLAYINVOICE"}};
      break;
    case 4:
      a = {"Order Number|Order Date|Description|Amount", "", {"?VIEWINVOICE", "?SALESORDERLIST"}, listsAway};
      break;
    case 5:
      a = {"Quote Number|Quote Date|Description|Amount", "&View Highlighted Price Quote",
           {"?VIEWINVOICE", "?PRICEQUOTELIST"}, listsAway};
      break;
    case 6:
    case 7:
      a = {subTab == 6 ? "Job ID|Date|Amount" : "Sale Number|Date|Amount", "", none,
           {"?VIEWINVOICE", "?PRICEQUOTELIST", "?LOC:HIDEVOIDS", "?REFUNDLIST", "?LOC:RECORDCOUNTDISPLAYINVOICE"}};
      break;
    case 8:
      // Read when the tab is first chosen. fillItemList sets ItemsLoaded only once the inventory
      // is open, so after a failed open the next choice of the tab tries again.
      if (!ItemsLoaded) fillItemList();
      a = {"Item ID", "&View Highlighted Sale", {"?VIEWINVOICE"},
           {"?PRICEQUOTELIST", "?REFUNDLIST", "?LOC:RECORDCOUNTDISPLAYINVOICE"}};
      break;
    case 9:
      // RefundsLoaded is set as soon as the fill starts, so the refunds are read once for the life
      // of the form.
      if (!RefundsLoaded) fillRefundList();
      a = {"Receipt Number", "", {"?REFUNDLIST", "?LOC:RECORDCOUNTDISPLAYREFUNDS"},
           {"?VIEWINVOICE", "?PRICEQUOTELIST", "?LOC:HIDEVOIDS", "?LOC:RECORDCOUNTDISPLAYINVOICE"}};
      break;
    // Takes the open invoices and all invoices alike, and any other number; chooseInvoiceFilter
    // tells the two apart by the selected tab.
    default:
      a = {"Invoice #|Invoice Date|Due Date|Job ID|Original Amount|Original Retention|Amount Paid|Open Amount|"
           "Description",
           "&View Highlighted Invoice",
           {"?LOC:HIDEVOIDS", "?VIEWINVOICE", "?LOC:RECORDCOUNTDISPLAYINVOICE"},
           {"?RECEIPTLIST", "?REFUNDLIST"}};
      a.shown.insert(a.shown.end(), invoiceControls.begin(), invoiceControls.end());
      chooseInvoiceFilter();
      // The count is a reset field of the invoice list: changing it makes the list notice the new
      // filter even when the customer and the hide-voids switch are the same.
      ++InvoiceListResets;
      break;
  }
  // Tab 3 is left out because it keeps the void icon, its prompt and the totals prompt.
  if (subTab >= 4 && subTab <= 9) a.hidden.insert(a.hidden.end(), invoiceControls.begin(), invoiceControls.end());
  // Hiding comes before showing, so a control named in both lists would end up shown.
  for (const char* use : a.hidden) QuickWindow[use].hidden = true;
  for (const char* use : a.shown) QuickWindow[use].hidden = false;
  // An empty text leaves the caption alone: tabs 6, 7 and 9 hide the button, and tab 4 gets its
  // caption just below.
  if (*a.viewText) QuickWindow["?VIEWINVOICE"].text = a.viewText;
  // The orders' View button takes the company's own word for an order.
  if (subTab == 4) {
    // An order title of "Work Order" gives "&View Highlighted Work Order"; a blank one gives
    // "Sales Order" in its place.
    QuickWindow["?VIEWINVOICE"].text =
        "&View Highlighted " + (orderName.empty() ? std::string("Sales Order") : orderName);
  }
  Control& types = QuickWindow["?SEARCHTYPE"];
  // "Job ID|Date|Amount" becomes three choices. Done for each tab, so that the search offers
  // columns of the list being shown.
  SplitChoices(a.searchTypes, types.choices, types.choiceValues);
}

// The highlighted attachment's picture: a document's kind shows a picture
// of its own; a picture shows itself.
void UpdateARCustWindow::showAttachmentPreview() {
  using namespace UpdateARCustEventsInternal;
  Control& image = QuickWindow["?IMAGE"];
  // Hidden first, so that leaving early, with no rows or no record read, does not keep the
  // previous attachment's picture on view.
  image.hidden = true;
  QuickWindow["?ATTACHMENTCLICKREGION"].hidden = true;
  // UpdateViewRecord brings the highlighted row's record into IMG, which the rest of the method
  // reads.
  if (AttachmentRows.records() == 0 || !AttachmentBrowse.UpdateViewRecord()) return;
  std::string picture;
  for (const KindPicture& k : kindPictures) {
    if (IMG.IMAGETYPE == k.kind) picture = k.picture;
  }
  if (picture.empty()) {
    // With an error code the file test answers false for a path it cannot examine, where the other
    // form would throw; the attachment is then extracted instead.
    std::error_code error;
    std::string attached = CLIP(IMG.FILENAME.view());
    if (!attached.empty() && std::filesystem::is_regular_file(attached, error)) {
      picture = attached;
    } else {
      // The name of the extracted file is taken from PDFFILENAME; when that is empty the "no
      // photo" picture stands in.
      EXTRACTIMAGEFILE();
      picture = PDFFILENAME.empty() ? std::string("~nophoto.gif") : CLIP(PDFFILENAME.view());
    }
  }
  image.icon = picture;
  image.hidden = false;
  fitAttachmentPreview();
}

// A row of the number pick list gives the new customer its number; the
// row "Higher" lets the user type one.
void UpdateARCustWindow::takeNumberPick() {
  // While the window accepts all its controls in one go, the highlighted row must not replace the
  // number already in ARC.CustomerID.
  if (QuickWindow.acceptingAll()) return;
  Control& pick = QuickWindow["?CUSTOMERPICKLIST"];
  // Rows count from 1. Without a valid selection there is no row to read, and the number stays as
  // it is.
  if (pick.selected < 1 || static_cast<std::size_t>(pick.selected) > NumberPick.records()) return;
  const CustomerNumberRow& row = NumberPick.row(static_cast<std::size_t>(pick.selected));
  if (row.Number != 0) {
    ARC.CustomerID = row.Number;
    return;
  }
  // A row with number 0 is the "Higher" row: the list gives way to the entry, which gets the
  // focus.
  pick.hidden = true;
  QuickWindow["?ARC:CustomerID"].hidden = false;
  SELECT(control("?ARC:CustomerID"));
}

// ---- field events ----

int UpdateARCustWindow::TAKEFIELDEVENT() {
  int field = FIELD();
  if (EVENT() == Event::AlertKey) {
    int key = KEYCODE();
    // Enter acts as Tab here; returning Notify ends the handling, so the base class does not act
    // on the Enter as well.
    if (field == control("?COPYFROM") && key == KeyCode::Enter) {
      PRESSKEY(KeyCode::Tab);
      return Level::Notify;
    }
    // F2 in a field outside this table falls through, because in the two date fields below it
    // opens the calendar.
    if (key == KeyCode::F2) {
      for (auto [entry, button] : {std::pair{"?ARC:TaxCode", "?CALLLOOKUP"}, {"?ARC:IncomeAccount", "?CALLLOOKUP:2"},
                                   {"?ARC:ARAccount", "?CALLLOOKUP:3"}}) {
        if (field == control(entry)) {
          POST(Event::Accepted, control(button));
          return Level::Notify;
        }
      }
    }
    if (field == control("?ARC:NonTaxPermitExpires") && takeDateKey(field, ARC.NonTaxPermitExpires, control("?POPCALENDAR")))
      return Level::Notify;
    if (field == control("?SEARCHDATE") && takeDateKey(field, SEARCHDATE, control("?POPCALENDAR:SEARCHDATE")))
      return Level::Notify;
    // A double click on an invoice or an item does what the View button does.
    if ((field == control("?BROWSE:2") || field == control("?ITEMLIST")) && key == KeyCode::MouseLeft2) {
      POST(Event::Accepted, control("?VIEWINVOICE"));
      return Level::Notify;
    }
  }
  if (EVENT() == Event::HeaderPressed && field == control("?ITEMLIST")) {
    // The modifier is picked out of the key code with a mask, so Shift is recognised whatever
    // other bits are set.
    sortItemList((QuickWindow.keyCode() & KeyCode::Shift) != 0, QuickWindow.headerColumn());
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

// F2 opens the field's calendar; the other date keys move the date.
bool UpdateARCustWindow::takeDateKey(int field, DATE& date, int calendarButton) {
  // True means the key was used and goes no further; false hands it on to the base class, as for
  // ordinary digits typed into the date, unless DateKeys lists them.
  int key = KEYCODE();
  if (key == KeyCode::F2) {
    POST(Event::Accepted, calendarButton);
    return true;
  }
  const std::vector<int>& keys = DateKeys();
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) return false;
  date = EDITDATE(date, key);
  // The date was changed in the variable, not typed, so the field has to be drawn again to show
  // it.
  DISPLAY(field);
  return true;
}

// ---- the display ----

void UpdateARCustWindow::Update() {
  FrameWindowManager::Update();
  // Totals is filled by totalInvoices when the invoice list loads, so the open amount is worked
  // out again here without another read of the database.
  TOTALOPENAMOUNT = TotalOpenAmount(Totals);
}

}  // namespace kv
