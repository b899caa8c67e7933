// ListARAgingHistory: "AR Aging & History Report View", the rows of the
// last history, aging or open-as-of run in view mode, on screen: sortable by their
// headings, with their totals and count, the report's limits on a tab of
// their own, a row's posted invoice or receipt opened read-only, the
// listed invoices reprinted or exported for the outside bookkeeping program ("QBARInvoices.csv").
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "frame/OpenFileWithProgram.h"
#include "frame/TagPtrQueue.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/SendToWindow.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/AgingRule.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/AgingViewRows.h"
#include "reports/aging/OpenAsOfTitle.h"
#include "reports/aging/AgingViewSort.h"
#include "reports/aging/AgingViewTotals.h"
#include "reports/aging/BookkeepingExport.h"
#include "reports/aging/FiscalPeriods.h"
#include "reports/aging/HistoryViewRows.h"
#include "reports/aging/HistoryViewSort.h"
#include "reports/aging/ShownRowsPage.h"
#include "reports/formats/ViewMode.h"

namespace kv {

namespace ListARAgingHistoryInternal {

// One line of the limits tab. kvFields names the single field that the list shows, so a second
// column would need its field added there too.
struct LimitRow {
  STRING<150> LimitString;
  std::vector<FieldRef> kvFields() { return {fieldRef(LimitString)}; }
};

// A zero amount comes out blank, so that an aging row shows figures only in the columns where it
// has money. The history list formats its amounts directly and does show zeros.
std::string amountShown(const Decimal& amount) { return amount.isZero() ? "" : FORMAT(amount, "@n-15.2"); }
std::string dateShown(LONG date) { return date == 0 ? "" : FORMAT(Value(date), "@d1"); }

// The order here fixes the column numbers, counted from 1, that the sorts, captions and send-to
// totals go by: 9 is discRet, 11 current, 12 to 15 the overdue amounts. Moving a text means
// changing those numbers as well.
ShownRowsPage::ColumnTexts columnsOf(const AgingViewRow& r) {
  return {std::to_string(r.customerId), r.customerName, r.invRcptNo, r.rep, r.fpLabel, dateShown(r.date),
          dateShown(r.dueDate), r.job, amountShown(r.discRet), r.drFlag, amountShown(r.current),
          amountShown(r.aging1), amountShown(r.aging2), amountShown(r.aging3), amountShown(r.agingLast),
          std::to_string(r.ref)};
}

// The numbering differs from the aging list: the dates come before fpLabel, and the amounts stand
// in columns 9, 10, 12 and 13.
ShownRowsPage::ColumnTexts columnsOf(const HistoryViewRow& r) {
  return {std::to_string(r.customerId), r.customerName, r.invRcptNo, r.rep, dateShown(r.date), dateShown(r.dueDate),
          r.fpLabel, r.job, FORMAT(r.amount, "@n-15.2"), FORMAT(r.discRet, "@n-15.2"), r.drFlag,
          FORMAT(r.received, "@n-15.2"), FORMAT(r.remaining, "@n-15.2"), r.checkNo, r.type, std::to_string(r.ref)};
}

// The two detail lists differ in their rows' columns and sorts only.
bool columnSorts(const AgingViewRecords&, int column) { return AgingColumnSorts(column); }
bool columnSorts(const std::vector<HistoryViewRow>&, int column) { return HistoryColumnSorts(column); }
// Overloading on the queue's type lets takeHeader's one generic lambda sort either list.
void sortRows(AgingViewRecords& rows, int column, bool ascending) { SortAgingRows(rows, column, ascending); }
void sortRows(std::vector<HistoryViewRow>& rows, int column, bool ascending) {
  SortHistoryRows(rows, column, ascending);
}
void sortByCustomer(AgingViewRecords& rows) { SortAgingRowsByCustomer(rows); }
void sortByCustomer(std::vector<HistoryViewRow>& rows) { SortHistoryRowsByCustomer(rows); }

// The values that ?CURRENTTAB's `selected` is set to and compared with.
constexpr int HistoryTab = 1, AgingTab = 2, LimitsTab = 3;

// A page of the list is as many rows as the list shows, as for a list
// that pages by key.
constexpr int ListRowHeight = 8;

// Works on rows that an earlier run left in HistoryDetailQueue or AgingDetailQueue, sorting them
// in place. `history_`, settled in Init, picks the queue, the list control and the totals
// everywhere else, so nothing that depends on it may run before that.
class ThisWindow : public FrameWindowManager {
public:
  // Both arguments are kept by reference and must outlive this object.
  ThisWindow(Window& window, Queue<LimitRow>& limits)
      : FrameWindowManager("ListARAgingHistory"), QuickWindow(window), Limits(limits) {
    UsesStartPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    // The files must be open before nameAfterThePeriod and readCaptions, which read from them.
    if (!openFiles()) return Level::Notify;
    // The names are bound first because the window is opened with them.
    bindNames();
    OpenFrameWindow(QuickWindow, &Names);
    AddItem(QuickWindow.number("?Close"), RequestCompleted);
    showLimits();
    history_ = AgingHistoryViewMode == ViewMode::History;
    if (history_) sendToFileName_ = listingFolder() + "AR History Listing";
    else if (AgingHistoryViewMode == ViewMode::OpenAsOf) nameAfterThePeriod();
    else sendToFileName_ = listingFolder() + "AR Aging Listing";
    if (history_) {
      // The history list keeps the captions of its layout, while the aging list has four of its
      // captions replaced by readCaptions.
      captions_ = plainCaptions("?HISTORYLIST");
      hide("?AGINGTAB");
    } else {
      readCaptions();
      hide("?HISTORYTAB");
    }
    QuickWindow["?CURRENTTAB"].selected = history_ ? HistoryTab : AgingTab;
    // This comes before showRows, which needs the page object made here.
    pageTheList();
    showRows(0);
    if (AgingHistoryViewMode == ViewMode::OpenAsOf) QuickWindow.title = OpenAsOfViewTitle();
    // The mode is put back once it has been read, so that it does not stay set for the reports
    // printAgain calls. From here on only `history_` and the window's title tell which view this
    // is.
    AgingHistoryViewMode = ViewMode::Print;
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Aging_and_History_Reports.htm#View");
    return Level::Benign;
  }

  int Kill() override {
    // Lets go of the files opened in Init before the base class shuts down.
    files_.reset();
    return FrameWindowManager::Kill();
  }

  int TAKEACCEPTED() override {
    // The base class goes first, and any answer other than Benign ends the handling here.
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level != Level::Benign) return level;
    int field = FIELD();
    // A list and its view button do the same, and the aging and history controls share their
    // handlers, which tell the two apart by `history_`.
    if (field == control("?VIEWAGING") || field == control("?AGINGLIST") || field == control("?VIEWHISTORY") ||
        field == control("?HISTORYLIST")) {
      viewRecord();
    } else if (field == control("?SENDTOAGING") || field == control("?SENDTOHISTORY")) {
      sendTo();
    } else if (field == control("?PRINTAGING") || field == control("?PRINTHISTORY")) {
      printAgain();
    }
    else if (field == control("?PRINTINVOICES")) reprintInvoices();
    else if (field == control("?EXPORT")) exportInvoices();
    else if (field == control("?Help")) QuickWindow.pressKey(KeyCode::F1);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == control(listControl()) && EVENT() == Event::HeaderPressed) {
      // With Shift held, a press on any heading asks for the customer order instead of that
      // column's.
      takeHeader(QuickWindow.headerColumn(), (QuickWindow.keyCode() & KeyCode::Shift) != 0);
      return Level::Notify;
    }
    // Only a key that takeListKey has used is kept from the base class; any other goes on to it.
    if (FIELD() == control(listControl()) && EVENT() == Event::AlertKey && takeListKey(QuickWindow.keyCode())) {
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  int control(std::string_view use) { return QuickWindow.number(use); }
  void hide(std::string_view use) { QuickWindow[use].hidden = true; }
  const char* listControl() const { return history_ ? "?HISTORYLIST" : "?AGINGLIST"; }

  // Runs `act` on the queue of the list the view shows.
  template <class Act>
  decltype(auto) onShownRows(Act act) {
    // `act` is compiled for both queue types and must return the same type for each, since the
    // return type is deduced from both lines.
    if (history_) return act(HistoryDetailQueue);
    return act(AgingDetailQueue);
  }

  // Where the send-to window offers to write a listing by default.
  static std::string listingFolder() { return CLIP(DataFolder()) + "/Blenmar/"; }

  // An open-as-of view is titled and named after the period of the format
  // that was run.
  void nameAfterThePeriod() {
    CLEAR(ARLIMITS);
    // REPORTFILTER holds the format's number as text. Text without leading digits gives 0.
    ARL.LimitID = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
    GET(ARLIMITS, ARL.KEYLIMITID);
    // A format that cannot be read counts as period 0. For period 12 the default file name ends in
    // "AR Open As Of FP 12".
    ULONG period = ERRORCODE() == 0 ? ARL.HISTORICALFP : 0;
    std::optional<FiscalPeriod> found = ReadFiscalPeriod(period);
    // At most the first five characters of the description; the label stays empty when the period
    // is not found.
    std::string label = found ? found->description.substr(0, 5) : std::string();
    QuickWindow.title = "Receivables Open As Of Fiscal Period " + std::to_string(period) + ", " + label;
    sendToFileName_ = listingFolder() + "AR Open As Of FP " + std::to_string(period);
  }

  // The shown list to the send-to window, with its amount columns totalled.
  void sendTo() {
    SendToParameters p;
    p.listControl = listControl();
    p.heading = history_ ? "AR History Listing" : "AR Aging Listing";
    p.module = "ListARAgingHistory";
    p.defaultFileName = sendToFileName_;
    p.totals = true;
    // Column numbers as columnsOf lays them out, from 1. History totals amount, discRet, received
    // and remaining; aging totals discRet, current and the four overdue columns. The numbers left
    // out between them, 11 and 10, are the drFlag text.
    p.totalledColumns = history_ ? std::vector<int>{9, 10, 12, 13} : std::vector<int>{9, 11, 12, 13, 14, 15};
    // The parameters travel through this global, so it must be filled before the call.
    SendToWindowParameters = p;
    CallProcedure("SENDTO_WINDOW");
  }

  bool openFiles() {
    // `files_` holds the files open until Kill resets it.
    files_.emplace({&ARCUST.relate(), &ARINV.relate(), &ARDETAIL.relate(), &ARRCPT.relate(), &SYSTEMS.relate(),
                    &ARLIMITS.relate(), &GLFISCAL.relate()});
    return files_->opened();
  }

  // Ties the window's field names to members of this object, so showRows only has to assign the
  // members and redisplay. The names of both lists are bound, though only the shown list's totals
  // are filled.
  void bindNames() {
    Names.bindVariable("TOTALDISCRET2", Totals.discRet);
    Names.bindVariable("TOTALCURRENT", Totals.current);
    Names.bindVariable("TOTALAGING1", Totals.aging1);
    Names.bindVariable("TOTALAGING2", Totals.aging2);
    Names.bindVariable("TOTALAGING3", Totals.aging3);
    Names.bindVariable("TOTALAGING4", Totals.agingLast);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY2", CountText);
    Names.bindVariable("TOTALAMOUNT", HistoryTotals.amount);
    Names.bindVariable("TOTALDISCRET", HistoryTotals.discRet);
    Names.bindVariable("TOTALRECEIVED", HistoryTotals.received);
    Names.bindVariable("TOTALREMAINING", HistoryTotals.remaining);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", HistoryCountText);
  }

  // One caption for each layout column, in order, so that entry 0 belongs to column 1.
  std::vector<std::string> plainCaptions(std::string_view list) {
    std::vector<std::string> captions;
    for (const LayoutColumn& column : QuickWindow[list].layout().columns) captions.push_back(column.heading);
    return captions;
  }

  // The company's day limits name the four overdue columns.
  void readCaptions() {
    // The day limits are taken from SYS, so the company record has to be read first.
    ReadCompanySetUp();
    AgingCaptions c = AgingCaptionsOf({SYS.AgingDays1, SYS.AgingDays2, SYS.AgingDays3});
    Control& list = QuickWindow["?AGINGLIST"];
    captions_ = plainCaptions("?AGINGLIST");
    // Entries 11 to 14 are columns 12 to 15, the overdue amounts, because the entries count from
    // 0.
    captions_[11] = c.first;
    captions_[12] = c.second;
    captions_[13] = c.third;
    captions_[14] = c.last;
    // `captions_` stays as the unmarked set that takeHeader restores; the list gets its own copy
    // to mark.
    list.headings = captions_;
  }

  void showLimits() {
    // Emptied first because printAgain calls this again; without it the lines would be listed
    // twice.
    Limits.Free();
    for (const std::string& line : LimitStringQueue) {
      Limits.LimitString = line;
      Limits.Add();
    }
    Control& list = QuickWindow["?LIMITLIST"];
    list.queue = &Limits;
    // With no lines there is no row to highlight, hence 0.
    list.selected = Limits.Records() > 0 ? 1 : 0;
    list.cellColors = greenBar();
  }

  static std::function<CellColors(int, int)> greenBar() {
    return [](int row, int) {
      // Even rows get the bar. The colour is looked up at each call, so a changed setting is
      // picked up at the next drawing.
      return row % 2 == 0 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
  }

  // The list shows a page of the queue at a time, made as it is read;
  // the list's keys move the page.
  void pageTheList() {
    Control& list = QuickWindow[listControl()];
    // A height of 200 gives 25 rows. A list lower than one row would give 0, which is raised to 1.
    Rows = std::make_unique<ShownRowsPage>(static_cast<std::size_t>(std::max(1, list.height / ListRowHeight)));
    onShownRows([&](const auto& queue) {
      // Both functions refer to the queue itself and not to a copy, so after a sort the page reads
      // the new order without being set up again.
      Rows->show([&queue] { return queue.size(); }, [&queue](std::size_t place) { return columnsOf(queue[place]); });
    });
    // These keys reach takeListKey as AlertKey events. A key added here needs a case there, and
    // the other way round.
    for (int key : {KeyCode::Up, KeyCode::Down, KeyCode::PgUp, KeyCode::PgDn, KeyCode::Home, KeyCode::End}) {
      list.alerts.insert(key);
    }
    // The list keeps a plain pointer to the page, so replacing `Rows` means setting this again.
    list.queue = Rows.get();
    list.cellColors = greenBar();
  }

  // `selected` is a row of the page, not of the queue. `Rows` shifts the page as needed and
  // returns the row to highlight, and false means the key was not one of these.
  bool takeListKey(int key) {
    Control& list = QuickWindow[listControl()];
    long page = static_cast<long>(Rows->pageRows());
    switch (key) {
      case KeyCode::Up: list.selected = Rows->move(list.selected, -1); break;
      case KeyCode::Down: list.selected = Rows->move(list.selected, 1); break;
      case KeyCode::PgUp: list.selected = Rows->move(list.selected, -page); break;
      case KeyCode::PgDn: list.selected = Rows->move(list.selected, page); break;
      case KeyCode::Home: list.selected = Rows->first(); break;
      case KeyCode::End: list.selected = Rows->last(); break;
      default: return false;
    }
    QuickWindow.display();
    return true;
  }

  // Shows the queue in its order, with its totals and count, and
  // highlights the row of `recordId` (the first row when 0 or gone).
  void showRows(ULONG recordId) {
    std::size_t place = 0;
    onShownRows([&](const auto& queue) {
      if (recordId == 0) return;
      // A sort moves the rows, so the row is searched for by its record and not by its former
      // place.
      for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].recordId == recordId) {
          place = i;
          break;
        }
      }
    });
    Control& list = QuickWindow[listControl()];
    // Turns the page to that place in the queue and gives the matching row within the page.
    list.selected = Rows->pageAround(place);
    // The totals and count cover the whole queue, not just the page on screen, and are assigned
    // before the display that shows them.
    if (history_) {
      HistoryTotals = HistoryViewTotalsOf(HistoryDetailQueue);
      HistoryCountText = RecordCountText(HistoryDetailQueue.size());
    } else {
      Totals = AgingViewTotalsOf(AgingDetailQueue);
      CountText = RecordCountText(AgingDetailQueue.size());
    }
    QuickWindow.display();
  }

  // The highlighted row's identity, table and key value.
  struct Highlighted {
    ULONG recordId = 0, ref = 0;
    std::string table;
  };
  std::optional<Highlighted> highlighted() {
    std::size_t place = 0;
    // Translates the page row into a place in the queue; nothing is returned when no row is
    // highlighted.
    if (!Rows->placeOf(QuickWindow[listControl()].selected, place)) return std::nullopt;
    return onShownRows([&](const auto& queue) -> std::optional<Highlighted> {
      if (place >= queue.size()) return std::nullopt;
      const auto& r = queue[place];
      return Highlighted{r.recordId, r.ref, r.table};
    });
  }

  void takeHeader(int column, bool shift) {
    // Taken before the sort, since afterwards the same place may hold another record. With no row
    // highlighted, 0 sends showRows to the first row.
    std::optional<Highlighted> current = highlighted();
    ULONG remembered = current ? current->recordId : 0;
    Control& list = QuickWindow[listControl()];
    onShownRows([&](auto& queue) {
      if (shift) {
        // The customer order belongs to no single heading, so every mark is removed.
        list.headings = captions_;
        sortByCustomer(queue);
      } else if (column >= 1 && column <= static_cast<int>(captions_.size()) && columnSorts(queue, column)) {
        std::size_t i = static_cast<std::size_t>(column - 1);
        // The direction follows from comparing the heading as shown with its plain caption, so
        // this has to come before the headings are reset below. Column 3, for example, uses entry
        // 2 of both.
        HeadingClick click = ClickOnHeading(list.headings[i], captions_[i]);
        sortRows(queue, column, click.ascending);
        // Clears the mark of the column sorted before, so that only the pressed one carries a
        // mark.
        list.headings = captions_;
        list.headings[i] = click.heading;
      }
    });
    showRows(remembered);
  }

  void viewRecord() {
    // The row's table decides which file `ref` is a key of: an invoice ID for "ARInv", a receipt
    // number for "ARRcpt". A row of another table opens nothing.
    std::optional<Highlighted> row = highlighted();
    if (!row) return;
    if (row->table == "ARInv") {
      CLEAR(ARINV);
      ARI.InvoiceID = row->ref;
      GET(ARINV, ARI.KEYINVOICEID);
      // The record is in its buffer and the request is set before the view procedure is called, as
      // neither is passed as an argument.
      GLOBALREQUEST = 2;
      OVVIEWARINV();
    } else if (row->table == "ARRcpt") {
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = row->ref;
      GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
      GLOBALREQUEST = 2;
      OVVIEWARRCPT();
    }
  }

  void printAgain() {
    // The 22 characters compared are the length of "Receivables Open As Of"; the title is used
    // because Init has already reset the view mode.
    if (history_) CallProcedure("PrintARHistory");
    else if (TRIM(QuickWindow.title).substr(0, 22) == "Receivables Open As Of") CallProcedure("PrintAROpenAsOf");
    else CallProcedure("PrintARAging");
    // The limit lines are read again after the report has run.
    showLimits();
  }

  // True means that the user has been told and the caller must stop.
  bool onLimitsTab(std::string_view text) {
    if (QuickWindow["?CURRENTTAB"].selected != LimitsTab) return false;
    MESSAGE(text, "Wrong Tab");
    return true;
  }

  // Walks the whole queue in its present order, so the IDs follow the user's sort. Receipts are
  // left out, and an invoice with several rows is listed as often.
  std::vector<ULONG> listedInvoices() {
    std::vector<ULONG> ids;
    onShownRows([&](const auto& queue) {
      for (const auto& row : queue) {
        if (row.table == "ARInv") ids.push_back(row.ref);
      }
    });
    return ids;
  }

  bool shownRowsEmpty() {
    return onShownRows([](const auto& queue) { return queue.empty(); });
  }

  void reprintInvoices() {
    // Emptied before any check, so that tags from earlier work are not reprinted along with these.
    TagPtrQueue.clear();
    if (onLimitsTab("Please select the other tab before clicking|the Reprint Invoices button.")) return;
    for (ULONG id : listedInvoices()) TagPtrQueue.push_back(static_cast<LONG>(id));
    if (TagPtrQueue.empty()) {
      MESSAGE("There are no invoices to reprint.", "No Invoices Listed");
      return;
    }
    // No is the default button, so a careless Enter reprints nothing.
    int answer = MESSAGE("This process will reprint every one of the |invoices displayed in the list. Are you sure?",
                         "Confirm Reprinting All Invoices", Icon::Question, Button::YES + Button::NO, Button::NO);
    if (answer != Button::YES) return;
    // Set only after the user agrees, for the procedure called next. 9999 scaled by two decimals
    // is 99.99.
    GLOBALREPORTLIMIT = 0;
    DECIMALVARIABLE = Decimal::fromScaled(9999, 2);
    CallProcedure("ARINVOICESERVER");
  }

  void exportInvoices() {
    // The limits tab is left out here so that its user gets the wrong-tab message below and not
    // this one. A list holding only receipts passes, and the count of written lines then decides
    // the message.
    if (QuickWindow["?CURRENTTAB"].selected != LimitsTab && shownRowsEmpty()) {
      MESSAGE("There are no invoices to export.", "No Invoices Listed");
      return;
    }
    if (onLimitsTab("Please select the other tab before clicking the Export button.")) return;
    // The name is fixed, so each export goes to the same path.
    std::filesystem::path file = std::filesystem::path(DataFolder()) / "QBARInvoices.csv";
    BookkeepingExportResult result = WriteBookkeepingFile(file, listedInvoices());
    if (result.lines > 0) OpenFileWithProgram("Notepad.exe", file.string());
    else MESSAGE("No invoices were found for export.", "Nothing Exported");
  }

  Window& QuickWindow;
  std::unique_ptr<ShownRowsPage> Rows;
  Queue<LimitRow>& Limits;
  Bindings Names;
  AgingViewTotals Totals;
  STRING<20> CountText;
  HistoryViewTotals HistoryTotals;
  STRING<20> HistoryCountText;
  // False for an aging view and an open-as-of view alike.
  bool history_ = false;
  std::vector<std::string> captions_;
  std::optional<OpenedFor> files_;
  std::string sendToFileName_;
};

}  // namespace ListARAgingHistoryInternal

void ListARAgingHistory() {
  using namespace ListARAgingHistoryInternal;
  // The queue and the window are declared before the manager, which refers to both, so they are
  // destroyed after it.
  Queue<LimitRow> limits;
  Window window("zunar$zunarrpt", "P10$QUICKWINDOW");
  ThisWindow manager(window, limits);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ListARAgingHistory);

}  // namespace kv
