// OpenInvoiceSearch: "Search for Open Invoice", every open invoice of every
// customer with its net and retention amounts, and a search (F3) for the
// next one that carries an amount.
//
// GLOBALREQUEST 4 (select) and DECIMALVARIABLE the amount to look for at
// once (0: none). GLOBALRESPONSE 1 with the chosen invoice in the ARINV
// buffer and its customer in ARCUST; 2 when closed (1 when opened with
// another request). DECIMALVARIABLE is left as it came.
#include "frame/FrameWindowManager.h"
#include "frame/HeadingSort.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

namespace OpenInvoiceSearchInternal {

struct SearchRow {
  ULONG CustomerID = 0;
  STRING<50> CustomerName;
  STRING<15> InvoiceNo;
  DATE InvoiceDate;
  DATE DueDate;
  STRING<200> Description;
  STRING<10> JobID;
  DECIMAL<15, 2> OriginalAmount;
  DECIMAL<15, 2> OpenAmount;
  DECIMAL<15, 2> Retention;
  DECIMAL<15, 2> OpenRetention;
  // Not shown.
  ULONG InvoiceID = 0;
  DECIMAL<15, 2> Amount;  // the invoice's amount: the order of the net columns
  LONG KeyOrder = 0;      // the row's place in the pay-status key's order
  std::vector<FieldRef> kvFields() {
    return {fieldRef(CustomerID), fieldRef(CustomerName), fieldRef(InvoiceNo),     fieldRef(InvoiceDate),
            fieldRef(DueDate),    fieldRef(Description),  fieldRef(JobID),         fieldRef(OriginalAmount),
            fieldRef(OpenAmount), fieldRef(Retention),    fieldRef(OpenRetention), fieldRef(InvoiceID),
            fieldRef(Amount),     fieldRef(KeyOrder)};
  }
};

// Places (1-based) in SearchRow's fields: the shown columns come first.
constexpr int netOriginalColumn = 8;
constexpr int netRemainingColumn = 9;
constexpr int retentionColumn = 10;
constexpr int openRetentionColumn = 11;
constexpr int amountField = 13;
constexpr int keyOrderField = 14;

// The field a shown column sorts by.
int SortFieldOf(int column) {
  if (column == netOriginalColumn || column == netRemainingColumn) return amountField;
  if (column == openRetentionColumn) return retentionColumn;
  return column;
}

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("OpenInvoiceSearch"), Form(window), Navigation(navigation) {
    RemembersPosition = true;
    Names.bindVariable("LOC:SEARCHAMOUNT", SEARCHAMOUNT);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    fillRows();
    OpenFrameWindow(Form, &Names);
    Control& list = Form["?BROWSE:1"];
    list.queue = &Rows;
    list.selected = Rows.Records() > 0 ? 1 : 0;
    list.cellColors = [](int row, int) {
      CellColors colors;
      if (row % 2 == 1 && GLO.LISTBOXGREENBAR) colors.background = GLO.LISTBOXGREENBAR;
      return colors;
    };
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    Form.alert(KeyCode::F3);
    SetUpHelp("html/AR_Receipt_Entry.htm#search_for_open_invoice");
    SetUpNavigation(Navigation, {});
    if (!Decimal(DECIMALVARIABLE).isZero()) {
      SEARCHAMOUNT = Decimal(DECIMALVARIABLE);
      searchForAmount();
    }
    return Level::Benign;
  }

  // F3 searches again wherever the focus is.
  int TAKEEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F3) {
      searchForAmount();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEEVENT();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == Form.number("?BROWSE:1") && EVENT() == Event::HeaderPressed) {
      ClickHeading(Sort, Form.headerColumn());
      sortRows();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?LOC:SEARCHAMOUNT") || field == Form.number("?SEARCHBUTTON")) {
      searchForAmount();
    } else if (field == Form.number("?SELECT") || field == Form.number("?BROWSE:1")) {
      selectHighlighted();
    } else if (field == Form.number("?CLOSE")) {
      SETRESPONSE(Request == SelectRecord ? RequestCancelled : RequestCompleted);
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  // The open invoices in the order of the pay-status key, each with its customer.
  void fillRows() {
    Rows.Free();
    Amounts.clear();
    ARINVRecord keptInvoice = ARI;
    ARCUSTRecord keptCustomer = ARC;
    CLEAR(ARINV);
    ARI.PayStatusFlag = "O";
    SET(ARI.KEYPAYSTATUSFLAG, ARI.KEYPAYSTATUSFLAG);
    for (NEXT(ARINV); ERRORCODE() == 0 && ARI.PayStatusFlag.view() == std::string_view("O"); NEXT(ARINV)) {
      SearchRow& row = Rows;
      row = SearchRow{};
      row.CustomerID = ARI.CustomerID;
      row.InvoiceNo = ARI.InvoiceNo.view();
      row.InvoiceDate = ARI.InvoiceDate;
      row.DueDate = ARI.DueDate;
      row.Description = ARI.Description.view();
      row.JobID = ARI.JobID.view();
      SearchRowAmounts amounts = SearchRowAmountsOf(ARI);
      row.OriginalAmount = amounts.netOriginal;
      row.OpenAmount = amounts.netRemaining;
      row.Retention = ARI.Retention;
      row.OpenRetention = amounts.retentionRemaining;
      row.InvoiceID = ARI.InvoiceID;
      row.Amount = ARI.Amount;
      row.KeyOrder = static_cast<LONG>(Rows.Records() + 1);
      Rows.Add();
      Amounts.push_back(amounts);
    }
    if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) MESSAGE(ERROR() + " Getting ARInv");
    for (long i = 1; i <= Rows.Records(); ++i) {
      Rows.Get(i);
      CLEAR(ARCUST);
      ARC.CustomerID = Rows.CustomerID;
      GET(ARCUST, ARC.KEYCUSTOMERID);
      if (ERRORCODE() == 0) {
        Rows.CustomerName = ARC.CustomerName.view();
        Rows.Put();
      }
    }
    ARI = keptInvoice;
    ARC = keptCustomer;
  }

  // The rows in the order of the heading clicked (the key's order when
  // none), the highlighted invoice still highlighted; the search follows the
  // order shown.
  void sortRows() {
    Control& list = Form["?BROWSE:1"];
    ULONG highlighted = 0;
    if (list.selected >= 1 && list.selected <= Rows.Records()) {
      Rows.Get(list.selected);
      highlighted = Rows.InvoiceID;
    }
    HeadingSort byField{Sort.column ? SortFieldOf(Sort.column) : keyOrderField, Sort.column && Sort.descending};
    SortRows(Rows, byField);
    Amounts.clear();
    for (long i = 1; i <= Rows.Records(); ++i) {
      Rows.Get(i);
      Amounts.push_back({Decimal(Rows.Retention), Decimal(Rows.OpenAmount), Decimal(Rows.OpenRetention),
                         Decimal(Rows.OriginalAmount)});
      if (Rows.InvoiceID == highlighted) list.selected = static_cast<int>(i);
    }
    list.headings = SortedHeadings(list, Sort);
    Form.display();
  }

  // The next row below the highlighted one that carries the amount, going
  // round to the top; the highlight stays when none does.
  void searchForAmount() {
    Control& list = Form["?BROWSE:1"];
    long found = NextRowWithAmount(Amounts, list.selected, SEARCHAMOUNT);
    if (found > 0) list.selected = static_cast<int>(found);
    Form.display();
  }

  void selectHighlighted() {
    Control& list = Form["?BROWSE:1"];
    if (list.selected < 1 || list.selected > Rows.Records()) return;
    Rows.Get(list.selected);
    CLEAR(ARINV);
    ARI.InvoiceID = Rows.InvoiceID;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Getting ARInv");
      return;
    }
    CLEAR(ARCUST);
    ARC.CustomerID = ARI.CustomerID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  NextTabStopClass& Navigation;
  Bindings Names;
  Queue<SearchRow> Rows;
  std::vector<SearchRowAmounts> Amounts;  // the search's amounts of the rows, in the order shown
  HeadingSort Sort;
  DECIMAL<15, 2> SEARCHAMOUNT;
};

}  // namespace OpenInvoiceSearchInternal

void OpenInvoiceSearch() {
  using namespace OpenInvoiceSearchInternal;
  bool opened = RELATE::ARINV.Open() == Level::Benign;
  bool customersOpened = RELATE::ARCUST.Open() == Level::Benign;
  NextTabStopClass navigation;
  Window Form("zunar$zunarrcp", "P162$QUICKWINDOW");
  ThisWindow manager(Form, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
  if (customersOpened) RELATE::ARCUST.Close();
  if (opened) RELATE::ARINV.Close();
}

KV_EXPORTED_PROCEDURE(OpenInvoiceSearch);

}  // namespace kv
