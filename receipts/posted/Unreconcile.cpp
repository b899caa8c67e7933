// Unreconcile: the window "Unreconcile Posted Receipts from Posted
// Invoices". It lists the posted invoices (tab "Invoices") and the posted
// receipts (tab "Receipts"), of every customer or of a range of customers,
// and takes the posted reconciliations of the tagged ones back off: a
// tagged invoice loses all its links and reopens; a tagged receipt loses
// all its links, each taken off its invoice. Each invoice or receipt is
// one transaction. A user who may only read the module is refused before
// the window opens.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/SendToWindow.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/posted/ListTags.h"
#include "receipts/posted/PostedUnreconcile.h"

namespace kv {

namespace UnreconcileInternal {

// Blue is the high byte and red the low one: 0xC0FFFF is full red and green with a little less
// blue, hence the light yellow.
constexpr long navy = 0x800000;
constexpr long lightGrey = 0xF0F0F0;
constexpr long lightYellow = 0xC0FFFF;

// One row of either list; the shown columns in their order.
struct TagRow {
  // Filled only in the shown copy, by show(); the rows as read leave it blank because the tags
  // themselves live in ListTags.
  STRING<1> TagStr;
  ULONG CustomerID = 0;
  STRING<40> CustomerName;
  STRING<15> Document;  // the invoice number, or the receipt's deposit reference
  LONG Date = 0;
  DECIMAL<15, 2> Amount;
  STRING<10> JobID;
  // Tags, toggling and the reversal itself go by this number; Document is only what the user
  // reads.
  ULONG Reference = 0;  // the invoice ID, or the receipt number
  std::vector<FieldRef> kvFields() {
    return {fieldRef(TagStr), fieldRef(CustomerID), fieldRef(CustomerName), fieldRef(Document),
            fieldRef(Date),   fieldRef(Amount),     fieldRef(JobID),        fieldRef(Reference)};
  }
};

// What one tab's list holds: its rows as read, its tags and what it shows.
struct TagList {
  // These nine texts are filled by position where Invoices and Receipts are declared below, so
  // their order here must match those initializers.
  const char* list;
  const char* tag;
  const char* tagAll;
  const char* untagAll;
  const char* reverse;
  const char* show;
  const char* sendTo;
  const char* heading;
  const char* fileName;
  // Every row read for the current range, whether shown or not. A change of tags or show mode
  // rebuilds the queue from here without reading the invoices or receipts again.
  std::vector<TagRow> rows;
  ListTags tags;
  Queue<TagRow> shown;
  // Takes all rows read, not just the queue, so tagging all and reversing also reach rows the show
  // mode hides at the moment.
  std::vector<ULONG> keys() const {
    std::vector<ULONG> all;
    for (const TagRow& row : rows) all.push_back(row.Reference);
    return all;
  }
};

// Both tabs run through the same code, each with its own TagList. The read methods fill rows from
// the file, show() filters them into the queue the list control displays, and the tagged keys are
// what the two processes work through.
class ThisWindow : public FrameWindowManager {
public:
  // The names are bound here because Init hands them to OpenFrameWindow.
  explicit ThisWindow(Window& window) : FrameWindowManager("Unreconcile"), Form(window) {
    Names.bindVariable("CUSTFILTER", CustFilter);
    Names.bindVariable("FIRSTCUST", FirstCust);
    Names.bindVariable("LASTCUST", LastCust);
    Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
    Names.bindVariable("PROGRESSTEXT", ProgressText);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // The files stay open from here until Kill resets the optional. If one does not open, Init
    // ends before the window is opened.
    files_.emplace({&ACCESS::ARCUST, &ACCESS::ARINV, &ACCESS::ARRCPT, &ACCESS::ARINVREC, &ACCESS::JCHEADER});
    if (!files_->opened()) return Level::Notify;
    RemembersPosition = true;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CLOSE"), RequestCancelled);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Receipt_Entry.htm#ar_receipts_unreconcile_receipts");
    Form[Form.number("?SHEET1")].selected = 1;
    for (TagList* list : {&Invoices, &Receipts}) {
      Control& control = Form[Form.number(list->list)];
      control.queue = &list->shown;
      control.alerts.insert(KeyCode::Space);
      control.cellColors = [](int row, int) {
        return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
      };
      // JobID is the seventh field of TagRow, index 6 of the headings; it is blanked where the
      // product has no jobs.
      if (Generic && control.headings.size() >= 7) control.headings[6] = "";
    }
    for (const char* use : {"?FIRSTCUST", "?LASTCUST"}) Form[Form.number(use)].alerts.insert(KeyCode::F2);
    // CustFilter starts at 0, so the range fields open disabled and refill lists every customer.
    enableRange();
    refill();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?CUSTFILTER")) {
      enableRange();
      rangeChanged();
    } else if (field == Form.number("?FIRSTCUST") && !Form.acceptingAll()) {
      // Not done while the form accepts all its fields at once, where an unknown number would
      // otherwise open the customer list.
      customerAccepted(FirstCust, "?FIRSTCUST");
    } else if (field == Form.number("?LASTCUST") && !Form.acceptingAll()) {
      customerAccepted(LastCust, "?LASTCUST");
    } else if (field == Form.number("?CALLLOOKUP")) {
      if (pickCustomer(FirstCust)) rangeChanged();
    } else if (field == Form.number("?CALLLOOKUP:2")) {
      if (pickCustomer(LastCust)) rangeChanged();
    } else if (field == Form.number("?UNRECONCILEINVOICES")) {
      unreconcileInvoices();
    } else if (field == Form.number("?UNRECONCILERECEIPTS")) {
      unreconcileReceipts();
    } else if (field == Form.number("?HELP")) {
      PRESSKEY(KeyCode::F1);
    } else {
      // Any other control is offered to both tabs; listButton does nothing with one that is not
      // its own.
      for (TagList* list : {&Invoices, &Receipts}) listButton(*list, field);
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    for (TagList* list : {&Invoices, &Receipts}) {
      if (FIELD() == Form.number(list->list) && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::Space) {
        toggle(*list);
        return Level::Notify;
      }
    }
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      // F2 goes the way of the lookup button: the posted event comes back through TAKEACCEPTED,
      // which calls pickCustomer and refills the lists.
      if (FIELD() == Form.number("?FIRSTCUST")) POST(Event::Accepted, Form.number("?CALLLOOKUP"));
      if (FIELD() == Form.number("?LASTCUST")) POST(Event::Accepted, Form.number("?CALLLOOKUP:2"));
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKENEWSELECTION() override {
    for (TagList* list : {&Invoices, &Receipts}) {
      // The tag mark stands in the first column, so a click there toggles the row; a click in
      // another column toggles nothing.
      if (FIELD() == Form.number(list->list) && Form.clickedColumn() == 1) toggle(*list);
    }
    return FrameWindowManager::TAKENEWSELECTION();
  }

  int Kill() override {
    // The base class shuts down first, while the files are still open; only then are they
    // released.
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

private:
  // ---- the customer range ----

  void enableRange() {
    for (const char* use : {"?FIRSTCUST", "?FIRSTCUST:PROMPT", "?LASTCUST", "?LASTCUST:PROMPT", "?CALLLOOKUP",
                            "?CALLLOOKUP:2"}) {
      Form[Form.number(use)].disabled = CustFilter == 0;
    }
  }

  bool inRange(ULONG customer) const {
    // Both ends belong to the range: 100 to 200 takes customers 100 and 200. A first number above
    // the last, such as 100 to 0, matches nobody.
    return CustFilter == 0 || (customer >= static_cast<ULONG>(FirstCust) && customer <= static_cast<ULONG>(LastCust));
  }

  void rangeChanged() {
    // The tags must go before the lists are read again. The processes work through tagged keys,
    // not through the rows listed, so a tag kept from the former range would still be
    // unreconciled.
    Invoices.tags.clear();
    Receipts.tags.clear();
    refill();
  }

  // A customer number no customer has opens the customer list; cancelled,
  // the focus goes back to the field.
  void customerAccepted(LONG& customer, const char* use) {
    // 0 counts as an empty field: it is not looked up, and the lists are simply read again.
    if (customer != 0) {
      CLEAR(ARCUST);
      ARC.CustomerID = static_cast<ULONG>(customer);
      GET(ARCUST, ARC.KEYCUSTOMERID);
      // The customer list opens only when the lookup failed. A customer picked there replaces the
      // typed number through the reference, and the new range then takes effect.
      if (ERRORCODE() != 0 && !pickCustomer(customer)) {
        SELECT(Form.number(use));
        return;
      }
    }
    rangeChanged();
  }

  bool pickCustomer(LONG& customer) {
    GLOBALREQUEST = SelectRecord;
    // Preset to cancelled, so a browse that ends without setting an answer counts as no choice and
    // leaves the field's number alone.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BrowseARCust");
    if (GLOBALRESPONSE != RequestCompleted) return false;
    customer = static_cast<LONG>(ARC.CustomerID);
    DISPLAY();
    return true;
  }

  // ---- the lists ----

  std::string nameOf(ULONG customer) {
    // show() asks for a name on every row each time a tag changes, so each customer is looked up
    // once and then answered from the map.
    auto known = Names_.find(customer);
    if (known != Names_.end()) return known->second;
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    std::string name = ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
    // A customer not found is kept too, as an empty name, which spares repeated failing lookups.
    // The entries last as long as the window.
    Names_[customer] = name;
    return name;
  }

  void readInvoices() {
    Invoices.rows.clear();
    // With the record cleared, SET starts from the lowest key value and the loop walks the whole
    // file in customer order until NEXT reports an error, normally the end of the file. The range
    // is tested row by row and does not shorten the walk.
    CLEAR(ARINV);
    SET(ARI.KEYCUSTOMERID, ARI.KEYCUSTOMERID);
    for (NEXT(ARINV); ERRORCODE() == 0; NEXT(ARINV)) {
      if (ARI.Posted == 0 || !inRange(ARI.CustomerID)) continue;
      TagRow row;
      row.CustomerID = ARI.CustomerID;
      row.Document = ARI.InvoiceNo.view();
      row.Date = ARI.InvoiceDate;
      row.Amount = ARI.Amount;
      row.JobID = ARI.JobID.view();
      row.Reference = ARI.InvoiceID;
      Invoices.rows.push_back(row);
    }
  }

  void readReceipts() {
    Receipts.rows.clear();
    // The same walk as in readInvoices, over the receipts; here the key kept in Reference is the
    // receipt number.
    CLEAR(ARRCPT);
    SET(ARR.KEYCUSTOMERID, ARR.KEYCUSTOMERID);
    for (NEXT(ARRCPT); ERRORCODE() == 0; NEXT(ARRCPT)) {
      if (ARR.Posted == 0 || !inRange(ARR.CustomerID)) continue;
      TagRow row;
      row.CustomerID = ARR.CustomerID;
      row.Document = ARR.DepositRef.view();
      row.Date = ARR.ReceiptDate;
      row.Amount = ARR.Amount;
      row.JobID = ARR.JobID.view();
      row.Reference = ARR.ReceiptNumber;
      Receipts.rows.push_back(row);
    }
  }

  void refill() {
    // Both files are read again whichever tab brought the change, and both highlights return to
    // the first row.
    readInvoices();
    readReceipts();
    show(Invoices, 1);
    show(Receipts, 1);
  }

  void show(TagList& list, int highlight) {
    list.shown.Free();
    for (const TagRow& row : list.rows) {
      if (!list.tags.shows(row.Reference)) continue;
      // The queue's record buffer is a TagRow. Assigning the whole row first leaves nothing of the
      // previous one behind; the mark and the name are then set over it before Add appends it.
      static_cast<TagRow&>(list.shown) = row;
      list.shown.TagStr = list.tags.tagged(row.Reference) ? "*" : "";
      list.shown.CustomerName = nameOf(row.CustomerID);
      list.shown.Add();
    }
    Control& control = Form[Form.number(list.list)];
    long rows = list.shown.Records();
    // A show mode can hide rows, so the old highlight may lie past the end: 4 with 3 rows left
    // becomes 3. An empty list gets 0, which highlighted() treats as no row.
    control.selected = rows == 0 ? 0 : static_cast<int>(std::clamp<long>(highlight, 1, rows));
    Form[Form.number(list.sendTo)].disabled = rows == 0;
    Form[Form.number(list.show)].text = list.tags.showText();
    Form[Form.number(list.show)].tip = list.tags.showText();
    DISPLAY();
  }

  ULONG highlighted(TagList& list) {
    int row = Form[Form.number(list.list)].selected;
    // 0 stands for no highlighted row, and toggle then does nothing.
    if (row < 1 || row > list.shown.Records()) return 0;
    return list.shown.row(static_cast<std::size_t>(row)).Reference;
  }

  void toggle(TagList& list) {
    ULONG key = highlighted(list);
    if (key == 0) return;
    // Tagged by key and not by row position, since show() rebuilds the queue and rows may move or
    // drop out.
    list.tags.toggle(key);
    show(list, Form[Form.number(list.list)].selected);
  }

  void listButton(TagList& list, int field) {
    // Taken before the tags change, so that show() can put the highlight back where it was.
    int at = Form[Form.number(list.list)].selected;
    if (field == Form.number(list.tag)) {
      toggle(list);
    } else if (field == Form.number(list.tagAll)) {
      list.tags.tagAll(list.keys());
      show(list, at);
    } else if (field == Form.number(list.untagAll)) {
      list.tags.clear();
      show(list, at);
    } else if (field == Form.number(list.reverse)) {
      list.tags.reverse(list.keys());
      show(list, at);
    } else if (field == Form.number(list.show)) {
      list.tags.nextShowMode();
      show(list, at);
    } else if (field == Form.number(list.sendTo)) {
      sendTo(list);
    }
  }

  void sendTo(const TagList& list) {
    SendToParameters p;
    p.listControl = list.list;
    p.heading = list.heading;
    p.module = "Unreconcile";
    // CLIP drops the trailing blanks of the folder, so the rest of the path joins directly.
    p.defaultFileName = CLIP(DataFolder()) + "/Blenmar/" + list.fileName;
    p.totalLine = SendToLineStyle{400, 10, navy, lightGrey, 1};
    p.subtotalLine = SendToLineStyle{400, 10, navy, lightYellow, 1};
    // The called procedure gets no arguments; its settings have to be in this global before the
    // call.
    SendToWindowParameters = p;
    CallProcedure("SENDTO_WINDOW");
  }

  // ---- the two processes ----

  static bool confirmed(const char* what) {
    std::string text = std::string("This will PERMANENTLY unreconcile the tagged ") + what +
                       ".  |If you continue with this process, you will be need to |use the 'Reconcile Posted "
                       "Receipts' button to apply |posted receipts to posted invoices for the " +
                       what + " |in question.||Are you certain you wish to continue?";
    // The 2 makes "&No" the default button; only button 1, "&Yes", goes ahead.
    return MESSAGE(text, "Confirm Unreconcile Process", Icon::Exclamation, "&Yes|&No", 2) == 1;
  }

  // The progress shows while the tagged entries are taken off: the
  // percentage rises by its share before each is handled, and hides after.
  template <typename Keys, typename Handle>
  void withProgress(const Keys& keys, Handle handle) {
    std::size_t count = keys.size(), done = 0;
    showProgress(0, true);
    for (ULONG key : keys) {
      // Multiplying before dividing keeps the share in whole numbers: three keys show 33, 66 and
      // 100. An empty set never enters the loop, so count is not 0 here.
      showProgress(static_cast<LONG>(++done * 100 / count), true);
      handle(key);
    }
    // Passes the percentage already reached, so only the visibility changes.
    showProgress(PercentComplete, false);
  }

  void showProgress(LONG percent, bool shown) {
    PercentComplete = percent;
    ProgressText = std::to_string(percent) + "%";
    for (const char* use : {"?PERCENTCOMPLETE", "?PROGRESSTEXT"}) Form[Form.number(use)].hidden = !shown;
    DISPLAY(Form.number("?PERCENTCOMPLETE"));
    DISPLAY(Form.number("?PROGRESSTEXT"));
  }

  void unreconcileInvoices() {
    if (Invoices.tags.empty()) {
      MESSAGE("No invoices have been tagged for processing.", "No Invoices Tagged");
      return;
    }
    if (!confirmed("invoices")) return;
    // The keys come from the tags and not from the queue, so tagged rows that the show mode hides
    // are processed as well.
    withProgress(Invoices.tags.keys(), UnreconcileInvoice);
    // Cleared before refill, so the invoices come back unmarked and a second press of the button
    // finds nothing tagged. Tags on the receipts tab stay as they are.
    Invoices.tags.clear();
    refill();
    MESSAGE("Tagged invoices have been disconnected from|posted receipts.", "Process Complete");
  }

  void unreconcileReceipts() {
    if (Receipts.tags.empty()) {
      MESSAGE("No receipts have been tagged for processing.", "No Receipts Tagged");
      return;
    }
    if (!confirmed("receipts")) return;
    // Works as unreconcileInvoices does, with the receipts' tags and handler; here the invoice
    // tags are the ones left standing.
    withProgress(Receipts.tags.keys(), UnreconcileReceipt);
    Receipts.tags.clear();
    refill();
    MESSAGE("Tagged receipts have been disconnected from|posted invoices.", "Process Complete");
  }

  Window& Form;
  Bindings Names;
  LONG PercentComplete = 0;
  // Four characters just hold the longest text, "100%".
  STRING<4> ProgressText;
  std::optional<OpenedFor> files_;
  std::map<ULONG, std::string> Names_;
  TagList Invoices{"?INVOICELIST", "?TAG",     "?TAGALL",  "?UNTAGALL", "?REVTAGS", "?SHOWTAGS", "?SENDTO",
                   "Unreconcile Posted Receipts from Posted Invoices", "Unreconcile AR Invoices"};
  TagList Receipts{"?RECEIPTLIST", "?TAG:2",   "?TAGALL:2", "?UNTAGALL:2", "?REVTAGS:2", "?SHOWTAGS:2", "?SENDTO:2",
                   "Unreconcile Posted Receipts from Posted Invoices", "Unreconcile AR Receipts"};
  // 0 lists every customer; any other value limits both lists to FirstCust through LastCust.
  BYTE CustFilter = 0;
  LONG FirstCust = 0;
  LONG LastCust = 0;
};

}  // namespace UnreconcileInternal

void Unreconcile() {
  using namespace UnreconcileInternal;
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
  Window Form("zunar$zunarrcp", "UNRECONCILE$QUICKWINDOW");
  // The manager keeps a reference to Form, so Form is declared first and outlives it.
  ThisWindow manager(Form);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(Unreconcile);

}  // namespace kv
