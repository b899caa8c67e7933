// ExportPostedReceipts: the window "Export Posted Receipt Information". It
// lists the posted receipts, newest first, optionally within a date range,
// and writes the tagged ones to a text file the user names, one fixed-width
// line for each invoice a receipt paid, for the bank's program; the file
// then opens with the program the desktop has for it. Receipts whose lines
// cannot carry their customer or amount are refused by number and nothing
// is written.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/expression/Bindings.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/posted/ListTags.h"
#include "receipts/posted/PostedReceiptExport.h"

namespace kv {

namespace ExportPostedReceiptsInternal {

constexpr const char* caption = "Export Posted Receipt Information";

// One row of the list. kvFields gives the fields in column order, column n being element n - 1;
// headingClicked and ordered count on that, so a field moved here changes what a heading sorts by.
struct ReceiptRow {
  // Stays blank in Receipts; show sets it to "*" on the rows it puts into Shown.
  STRING<1> TagStr;
  LONG ReceiptDate = 0;
  ULONG CustomerID = 0;
  STRING<40> CustomerName;
  DECIMAL<15, 2> Amount;
  ULONG ReceiptNumber = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(TagStr), fieldRef(ReceiptDate), fieldRef(CustomerID),
            fieldRef(CustomerName), fieldRef(Amount), fieldRef(ReceiptNumber)};
  }
};

// Receipts is read once, in Init, and stays in newest-first order. Whatever changes the dates,
// tags, show mode or sorting ends in show, which builds Shown afresh from Receipts. Tags are kept
// by receipt number, so they survive each rebuild.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ExportPostedReceipts"), Form(window) {
    Names.bindVariable("SELECTEDDATES", SelectedDates);
    Names.bindVariable("DATEFROM", DateFrom);
    Names.bindVariable("DATETO", DateTo);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // The list itself reads ARRCPT and ARCUST; the two invoice files are opened here for
    // WritePostedReceiptExport, which reads them while the window is still up.
    files_.emplace({&ACCESS::ARRCPT, &ACCESS::ARCUST, &ACCESS::ARINVREC, &ACCESS::ARINV});
    if (!files_->opened()) return Level::Notify;
    RemembersPosition = true;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CLOSE"), RequestCancelled);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    Control& list = Form[Form.number("?RECEIPTLIST")];
    list.queue = &Shown;
    list.alerts.insert(KeyCode::Space);
    list.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    for (const char* use : {"?DATEFROM", "?DATETO"}) Form[Form.number(use)].alerts.insert(KeyCode::F2);
    // Taken before a sort mark is ever added, so that headingClicked can start from clean headings
    // each time.
    DesignedHeadings = list.headings;
    // The receipts must be in memory before show can list them. SelectedDates starts at 0, so the
    // date controls open disabled and every posted receipt is listed.
    readReceipts();
    enableDates();
    show(1);
    return Level::Benign;
  }

  // The window's own work is done first and the event then still goes to the base class, the Close
  // button included, which is handled there through AddItem.
  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    // Kept for the tag buttons, so that the highlight stays on its row number; a change of the
    // dates goes back to row 1.
    int at = Form[Form.number("?RECEIPTLIST")].selected;
    if (field == Form.number("?SELECTEDDATES")) {
      enableDates();
      show(1);
    } else if (field == Form.number("?DATEFROM") || field == Form.number("?DATETO")) {
      // No rebuild while the form is accepting all its controls, as each one would send the
      // highlight back to row 1.
      if (!Form.acceptingAll()) show(1);
    } else if (field == Form.number("?CALENDAR")) {
      pickDate(DateFrom);
    } else if (field == Form.number("?CALENDAR:2")) {
      pickDate(DateTo);
    } else if (field == Form.number("?TAG")) {
      toggle();
    } else if (field == Form.number("?TAGALL")) {
      Tags.tagAll(listedKeys());
      show(at);
    } else if (field == Form.number("?UNTAGALL")) {
      Tags.clear();
      show(at);
    } else if (field == Form.number("?REVTAGS")) {
      Tags.reverse(listedKeys());
      show(at);
    } else if (field == Form.number("?SHOWTAGS")) {
      Tags.nextShowMode();
      show(at);
    } else if (field == Form.number("?EXPORT")) {
      exportTagged();
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  // A heading click, Space on the list and F2 are finished here and return Notify without reaching
  // the base class; all other field events pass on to it.
  int TAKEFIELDEVENT() override {
    if (FIELD() == Form.number("?RECEIPTLIST") && EVENT() == Event::HeaderPressed) {
      headingClicked(Form.headerColumn());
      return Level::Notify;
    }
    if (FIELD() == Form.number("?RECEIPTLIST") && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::Space) {
      toggle();
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      if (FIELD() == Form.number("?DATEFROM")) pickDate(DateFrom);
      if (FIELD() == Form.number("?DATETO")) pickDate(DateTo);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKENEWSELECTION() override {
    // Column 1 holds the tag mark, so a click there tags or untags the row, while a click
    // elsewhere just selects it.
    if (FIELD() == Form.number("?RECEIPTLIST") && Form.clickedColumn() == 1) toggle();
    return FrameWindowManager::TAKENEWSELECTION();
  }

  int Kill() override {
    // The base class closes down first; the files are let go after it, and its level is what the
    // caller gets.
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

private:
  // ---- the list ----

  void readReceipts() {
    // Two passes: the posted receipts are gathered first, then their customers' names are looked
    // up, and the sort comes last.
    Receipts.clear();
    std::map<ULONG, std::string> names;
    CLEAR(ARRCPT);
    SET(ARRCPT);
    for (NEXT(ARRCPT); ERRORCODE() == 0; NEXT(ARRCPT)) {
      if (ARR.Posted == 0) continue;
      ReceiptRow row;
      row.ReceiptDate = ARR.ReceiptDate;
      row.CustomerID = ARR.CustomerID;
      row.Amount = ARR.Amount;
      row.ReceiptNumber = ARR.ReceiptNumber;
      Receipts.push_back(row);
    }
    for (ReceiptRow& row : Receipts) {
      // Each customer is read once, however many receipts it has. A customer that cannot be read
      // is remembered with a blank name, so it is not tried again.
      auto known = names.find(row.CustomerID);
      if (known == names.end()) {
        CLEAR(ARCUST);
        ARC.CustomerID = row.CustomerID;
        GET(ARCUST, ARC.KEYCUSTOMERID);
        known = names.emplace(row.CustomerID, ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : "").first;
      }
      row.CustomerName = known->second;
    }
    // Later dates come first, and within one day the lower receipt number: receipts 12 and 15 of
    // the same day list as 12, 15. This is also the order that breaks ties in ordered.
    std::stable_sort(Receipts.begin(), Receipts.end(), [](const ReceiptRow& a, const ReceiptRow& b) {
      return a.ReceiptDate != b.ReceiptDate ? a.ReceiptDate > b.ReceiptDate : a.ReceiptNumber < b.ReceiptNumber;
    });
  }

  // Both ends count as inside. With the date choice on and DateTo still 0, no receipt with a date
  // above 0 passes.
  bool inDates(const ReceiptRow& row) const {
    return SelectedDates == 0 || (row.ReceiptDate >= DateFrom && row.ReceiptDate <= DateTo);
  }

  // Goes by the dates alone and ignores the show mode, so "tag all" and "reverse" also reach rows
  // that the mode hides at the moment. Both replace the whole tag set, so tags on receipts outside
  // the dates are dropped.
  std::vector<ULONG> listedKeys() const {
    std::vector<ULONG> keys;
    for (const ReceiptRow& row : Receipts) {
      if (inDates(row)) keys.push_back(row.ReceiptNumber);
    }
    return keys;
  }

  // A heading click sorts by its column ascending, a second click
  // descending, a third gives the newest-first order back; the sorted
  // heading carries "[+]" or "[-]". The tag column does not sort.
  void headingClicked(int column) {
    // Columns 2 to 5 are date, customer number, customer name and amount; the tag and any column
    // past the amount are ignored.
    if (column < 2 || column > 5) return;
    if (SortColumn != column) {
      SortColumn = column;
      SortDown = false;
    } else if (!SortDown) {
      SortDown = true;
    } else {
      SortColumn = 0;
    }
    Control& list = Form[Form.number("?RECEIPTLIST")];
    // Starting from the designed headings removes the mark of the column sorted before. Clicking
    // column 5 twice, for example, leaves "[-]" on the amount and no mark elsewhere.
    list.headings = DesignedHeadings;
    if (SortColumn && static_cast<std::size_t>(SortColumn) <= list.headings.size())
      list.headings[SortColumn - 1] += SortDown ? "[-]" : "[+]";
    show(1);
  }

  // The receipts in the order the headings ask; rows the sort column finds
  // equal keep the newest-first order.
  std::vector<ReceiptRow> ordered() const {
    // Sorts a copy, so Receipts keeps the newest-first order that equal rows and the third click
    // fall back on.
    std::vector<ReceiptRow> rows = Receipts;
    if (SortColumn == 0) return rows;
    // The rows are taken by value because kvFields is not const. Descending order tests c > 0
    // instead of turning the result round, which keeps equal rows newest first in both directions.
    std::stable_sort(rows.begin(), rows.end(), [this](ReceiptRow a, ReceiptRow b) {
      Value left = a.kvFields()[SortColumn - 1].get(), right = b.kvFields()[SortColumn - 1].get();
      int c = Value::compare(left, right);
      return SortDown ? c > 0 : c < 0;
    });
    return rows;
  }

  // Rebuilds the list and puts the highlight on the row asked for, held within the rows there are:
  // 9 asked of 4 rows gives 4, and an empty list gives 0. Untagging a row while only tagged ones
  // show removes it, and the highlight lands on the row that moves up.
  void show(int highlight) {
    Shown.Free();
    for (const ReceiptRow& row : ordered()) {
      if (!inDates(row) || !Tags.shows(row.ReceiptNumber)) continue;
      // The queue is its own row buffer: the row is copied into it, given its mark, and then
      // added.
      static_cast<ReceiptRow&>(Shown) = row;
      Shown.TagStr = Tags.tagged(row.ReceiptNumber) ? "*" : "";
      Shown.Add();
    }
    long rows = Shown.Records();
    Form[Form.number("?RECEIPTLIST")].selected = rows == 0 ? 0 : static_cast<int>(std::clamp<long>(highlight, 1, rows));
    Form[Form.number("?SHOWTAGS")].text = Tags.showText();
    DISPLAY();
  }

  void toggle() {
    Control& list = Form[Form.number("?RECEIPTLIST")];
    // An empty list has row 0 selected, so there is nothing to tag.
    if (list.selected < 1 || list.selected > Shown.Records()) return;
    Tags.toggle(Shown.row(static_cast<std::size_t>(list.selected)).ReceiptNumber);
    show(list.selected);
  }

  void enableDates() {
    for (const char* use : {"?DATEFROM", "?DATEFROM:PROMPT", "?DATETO", "?DATETO:PROMPT", "?CALENDAR", "?CALENDAR:2"}) {
      Form[Form.number(use)].disabled = SelectedDates == 0;
    }
  }

  // `date` is DateFrom or DateTo itself. Leaving the calendar without a choice changes neither the
  // date nor the list.
  void pickDate(LONG& date) {
    CALENDARCLASS calendar;
    calendar.Ask("Select a Date", date);
    if (calendar.Response != RequestCompleted) return;
    date = static_cast<LONG>(calendar.SelectedDate);
    show(1);
  }

  // ---- the export ----

  void exportTagged() {
    FileDialogRequest dialog;
    dialog.title = "Save As";
    dialog.mask = "Text Files|*.txt|All Files|*.*";
    dialog.save = true;
    std::vector<std::string> chosen = FILEDIALOG(dialog);
    // A cancelled dialog or a blank name ends the export without a message.
    if (chosen.empty() || CLIP(chosen.front()).empty()) return;
    std::string path = CLIP(chosen.front());
    // The whole tag set goes out, not the rows on show: a tagged receipt hidden by the dates or
    // the show mode is exported too.
    std::vector<ULONG> receipts(Tags.keys().begin(), Tags.keys().end());
    std::string refused;
    if (!WritePostedReceiptExport(receipts, path, refused)) {
      // An empty `refused` means the file could not be written, which WritePostedReceiptExport has
      // already told the user.
      if (!refused.empty()) {
        MESSAGE("Receipts " + refused +
                    " cannot be exported: a customer number of more than 6 digits, or an amount below zero or of "
                    "10,000,000 or more, does not fit its columns.|Nothing was written.",
                "Receipts Not Exported", Icon::Exclamation);
      }
      return;
    }
    TellFileWritten(path);
    // The export is complete by now; when no program opens it, the file stays and the user learns
    // where it is.
    if (OpenDocument(path) != OpenResult::Opened) {
      MESSAGE("The export was written to " + path + ", but no program could open it.", caption, Icon::Exclamation);
    }
  }

  Window& Form;
  Bindings Names;
  std::optional<OpenedFor> files_;
  std::vector<ReceiptRow> Receipts;
  Queue<ReceiptRow> Shown;
  std::vector<std::string> DesignedHeadings;
  int SortColumn = 0;  // the column sorted by, 0 the newest-first order
  bool SortDown = false;
  ListTags Tags;
  BYTE SelectedDates = 0;
  LONG DateFrom = 0;
  LONG DateTo = 0;
};

}  // namespace ExportPostedReceiptsInternal

void ExportPostedReceipts() {
  using namespace ExportPostedReceiptsInternal;
  // Declared before the manager, which holds a reference to it, so the window outlives the
  // manager.
  Window Form("zunar$zunarrcp", "P410$WINDOW");
  ThisWindow manager(Form);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(ExportPostedReceipts);

}  // namespace kv
