// The keys, tabs and window events of the billing form: F2 on the fields
// with a lookup, the date keys, the print popup, Insert on the list of the
// tab shown, files dropped on the Attachments tab, the picture of the
// highlighted attachment (fitted again when the window is sized), and
// sorting the lists by their headings.
#include "customers/UpdateARCustAttachments.h"
#include "frame/PrintDestinationPopup.h"
#include "invoices/entry/UpdateARBill.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARBillEventsInternal {

constexpr int attachmentsTab = 4;
// The notes list's first column holds the tags.
constexpr int tagColumn = 1;

struct FieldButton {
  const char* field;
  const char* button;
};
// The lookup button beside a field that F2 presses.
constexpr FieldButton fieldLookups[] = {
    {"?ENTEREDCUSTOMER", "?CALLLOOKUP"},
    {"?ARIB:JOBID", "?CALLLOOKUP:2"},
    {"?ARIB:CHECKINGACCOUNT", "?CALLLOOKUP:3"},
};
// The calendar button of each date field.
constexpr FieldButton dateCalendars[] = {
    {"?ARIB:INVOICEDATE", "?POPCALENDAR"},
    {"?ARIB:DUEDATE", "?POPCALENDAR:2"},
    {"?ARIB:PAIDDATE", "?POPCALENDAR:3"},
};
// The Add button of each tab's list that Insert presses.
struct TabButton {
  int tab;
  const char* button;
};
constexpr TabButton insertButtons[] = {
    {3, "?INSERTCOMMISSION"},
    {5, "?INSERTNOTE"},
};

}  // namespace UpdateARBillEventsInternal

// ---- keys ----

int UpdateARBillWindow::TAKEFIELDEVENT() {
  using namespace UpdateARBillEventsInternal;
  int field = FIELD();
  if (EVENT() == Event::AlertKey) {
    int key = KEYCODE();
    if (takeDateKey(field)) return Level::Notify;
    if (key == KeyCode::F2) {
      for (const FieldButton& l : fieldLookups) {
        if (field != control(l.field)) continue;
        POST(Event::Accepted, control(l.button));
        return Level::Notify;
      }
    }
    if (key == KeyCode::MouseRight && field == control("?PRINT")) {
      if (PrintDestinationPopup()) POST(Event::Accepted, control("?PRINT"));
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

// F2 presses a date field's calendar button; the date editor's keys move
// the date.
bool UpdateARBillWindow::takeDateKey(int field) {
  using namespace UpdateARBillEventsInternal;
  for (const FieldButton& d : dateCalendars) {
    if (field != control(d.field)) continue;
    DATE& date = field == control("?ARIB:INVOICEDATE") ? ARIB.INVOICEDATE
                 : field == control("?ARIB:DUEDATE")   ? ARIB.DUEDATE
                                                       : ARIB.PAIDDATE;
    LONG moved = date;
    bool taken = !viewOnly() && TakeDateKey(QuickWindow, field, control(d.button), moved);
    date = moved;
    return taken;
  }
  return false;
}

int UpdateARBillWindow::TAKEWINDOWEVENT() {
  if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::Insert) {
    pressInsertOfCurrentTab();
    return Level::Notify;
  }
  return FrameWindowManager::TAKEWINDOWEVENT();
}

// Insert adds to the list of the tab shown: a commission on the Commission
// tab, a note on the Notes tab.
void UpdateARBillWindow::pressInsertOfCurrentTab() {
  using namespace UpdateARBillEventsInternal;
  int shown = QuickWindow["?SHEET1"].selected;
  for (const TabButton& b : insertButtons) {
    Control& button = QuickWindow[b.button];
    if (shown == b.tab && !button.hidden && !button.disabled) POST(Event::Accepted, control(b.button));
  }
}

// ---- files dropped, tabs and lists ----

int UpdateARBillWindow::TAKEEVENT() {
  // Files are taken only while the Attachments tab shows.
  if (EVENT() == Event::Drop) {
    if (AcceptsFileDrops && !DROPID().empty()) attachDroppedFiles(DROPID());
    return Level::Notify;
  }
  if (EVENT() == Event::HeaderPressed) {
    sortByHeading(FIELD(), QuickWindow.headerColumn());
    return Level::Notify;
  }
  if (EVENT() == Event::Accepted && !inAcceptAllPass()) {
    if (int level = takeAttachmentButton(FIELD()); level >= 0) return level;
  }
  int level = FrameWindowManager::TAKEEVENT();
  // The picture area grows with the window: once the window's controls
  // have taken their new places, the picture is fitted again.
  if (EVENT() == Event::Sized && QuickWindow.isOpen() && QuickWindow["?IMAGELIST"].selected > 0) {
    showAttachmentPicture();
  }
  return level;
}

int UpdateARBillWindow::TAKENEWSELECTION() {
  using namespace UpdateARBillEventsInternal;
  int field = FIELD();
  if (field == control("?SHEET1")) {
    AcceptsFileDrops = QuickWindow[field].selected == attachmentsTab;
  } else if (field == control("?IMAGELIST")) {
    showAttachmentPicture();
  } else if (field == control("?LIST:3") && QuickWindow.clickedColumn() == tagColumn) {
    tagNotes(0);
  }
  return FrameWindowManager::TAKENEWSELECTION();
}

// A heading of the retention, commission or attachment list sorts that
// list; the notes keep their order.
void UpdateARBillWindow::sortByHeading(int list, int column) {
  HeadingSort* sort = list == control("?LIST")        ? &RetentionSort
                      : list == control("?LIST:2")    ? &CommissionSort
                      : list == control("?IMAGELIST") ? &AttachmentSort
                                                      : nullptr;
  if (!sort) return;
  ClickHeading(*sort, column);
  // The retention list is the form's own, not read again: unsorted, it goes
  // back to the order its invoices were read in.
  if (sort == &RetentionSort && sort->column == 0) RetentionRows.Sort({ascending(&RetentionRow::ReadOrder)});
  Reset(true);
}

// The lists in their heading's order, each time they are filled.
void UpdateARBillWindow::sortLists() {
  SortRows(RetentionRows, RetentionSort);
  SortRows(CommissionRows, CommissionSort);
  SortRows(AttachmentRows, AttachmentSort);
  QuickWindow["?LIST"].headings = SortedHeadings(QuickWindow["?LIST"], RetentionSort);
  QuickWindow["?LIST:2"].headings = SortedHeadings(QuickWindow["?LIST:2"], CommissionSort);
  QuickWindow["?IMAGELIST"].headings = SortedHeadings(QuickWindow["?IMAGELIST"], AttachmentSort);
}

}  // namespace kv
