// BrowseInvoiceVoid: "Automatic Invoice/Receipt Voiding". Two tabs list the
// posted invoices and the posted receipts that may still be voided; the
// clerk narrows a list by its saved limits, sorts it by a column heading,
// tags rows and posts their void (VoidRun.h), searches a list, sends it
// elsewhere, looks at one document, or takes posted reconciliations off
// first (Unreconcile).
//
// An invoice is listed while its pay status is "O", it takes part in no
// void and nothing was paid, discounted or is pending on it; a receipt
// while it takes part in no void. The receipt list is read the first time
// its tab is shown, narrowed by the key of its first customer, reference
// or job limit. Tags live in the list: a new fill drops them.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/voiding/VoidRun.h"
#include "invoices/voiding/VoidingOptions.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/SendToWindow.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseInvoiceVoidInternal {

// Fills one queue per tab from ARINV or ARRCPT, and then tags, sorts, searches and posts from that
// queue. Both tabs share the same template methods, which work on a VoidList of InvoiceRow or
// ReceiptRow. A fill reads the saved limits, filters the records, looks up names, sorts by name
// and ends in finishFill. Posting hands the tagged keys to RunVoid and, on success, drops those
// rows without reading the file again. Init has to open the files and the window before the first
// fill.
constexpr BYTE NoIcon = 0;
// A freshly filled row carries NoIcon in its tag column and gets this value only once it has been
// untagged, so code that asks for a tag must compare with TaggedIcon.
constexpr BYTE UntaggedIcon = 1;
constexpr BYTE TaggedIcon = 2;
constexpr BYTE AttachmentIcon = 3;
constexpr int NameColumn = 4;
// Columns count from 1. Columns 1 and 2 hold the tag and attachment icons, so sorting by a heading
// starts at 3 and ends at 9, the job.
constexpr int FirstSortColumn = 3;
constexpr int LastSortColumn = 9;
constexpr int ReceiptTab = 2;
// The send-to window's line styles: weight, size, text and background.
const SendToLineStyle sendToTotalLine{400, 10, 0x800000, 0xF0F0F0, 1};
const SendToLineStyle sendToSubtotalLine{400, 10, 0x800000, 0xC0FFFF, 1};

// A search type: the entry it is typed in, and its name on the other tab.
enum class SearchEntry { Text, Date, Amount };
// Ties a search type to the entry control it needs and to the label each tab shows for it.
struct SearchKind {
  const char* type;
  SearchEntry entry;
  const char* onInvoiceTab;
  const char* onReceiptTab;
};
const SearchKind searchKinds[] = {
    {"Invoice #", SearchEntry::Text, "Invoice #", "Receipt #"},
    {"Receipt #", SearchEntry::Text, "Invoice #", "Receipt #"},
    {"Invoice Date", SearchEntry::Date, "Invoice Date", "Receipt Date"},
    {"Receipt Date", SearchEntry::Date, "Invoice Date", "Receipt Date"},
    {"Invoice Amount", SearchEntry::Amount, "Invoice Amount", "Receipt Amount"},
    {"Receipt Amount", SearchEntry::Amount, "Invoice Amount", "Receipt Amount"},
    {"Customer ID", SearchEntry::Text, "Customer ID", "Customer ID"},
    {"Customer Name", SearchEntry::Text, "Customer Name", "Customer Name"},
    {"Record #", SearchEntry::Text, "Record #", "Receipt #"},
};

// Finds the table entry for a type, ignoring the trailing blanks of a fixed-length field. A blank
// or unknown type gives nullptr, which callers must test.
const SearchKind* searchKind(std::string_view type) {
  for (const SearchKind& kind : searchKinds) {
    if (CLIP(type) == kind.type) return &kind;
  }
  return nullptr;
}

// What the user is looking for, as the search entries hold it.
struct SearchFor {
  std::string type;
  std::string text;
  LONG date = 0;
  Decimal amount;

  // The search text as a number; text that is no number counts as 0.
  Decimal number() const {
    std::optional<Decimal> value = Decimal::parse(TRIM(text));
    return value ? *value : Decimal();
  }
  // Compares without regard to case, dropping the name's leading blanks and the search text's
  // trailing ones: "smi" finds "Smith". Empty text would match every name; findNext turns it away
  // beforehand.
  bool nameBegins(std::string_view name) const {
    std::string wanted = UPPER(CLIP(text));
    return UPPER(LTRIM(name)).starts_with(wanted);
  }
  // Compares as decimals rather than cutting the text down to a whole number, so "12.5" does not
  // find customer 12.
  bool customerIs(ULONG customer) const { return Decimal(customer) == number(); }
};

// One posted invoice in the list. The tag is part of the row, so copying a row, as sorting does,
// keeps it.
struct InvoiceRow {
  BYTE Tag = NoIcon;
  BYTE Attachments = UntaggedIcon;
  ULONG CustomerID = 0;
  STRING<60> Name;
  STRING<20> InvoiceNo;
  LONG InvoiceDate = 0;
  ULONG InvoiceID = 0;
  DECIMAL<15, 2> Amount;
  STRING<10> JobID;
  std::vector<FieldRef> kvFields() {
    // The order must be that of the list's columns, since sortByHeading takes the field at column
    // - 1: a press on column 5 sorts by index 4, InvoiceNo. A field added or moved here needs the
    // same change in the list and its headings.
    return {fieldRef(Tag),         fieldRef(Attachments), fieldRef(CustomerID), fieldRef(Name), fieldRef(InvoiceNo),
            fieldRef(InvoiceDate), fieldRef(InvoiceID),   fieldRef(Amount),     fieldRef(JobID)};
  }
  // Identifies the row for the void run, for breaking ties between equal names and for finding the
  // selected row again after a sort.
  ULONG key() const { return InvoiceID; }
  bool matches(const SearchFor& s) const {
    // The whole number has to match, apart from case and trailing blanks; only the customer name
    // is searched by its beginning.
    if (s.type == "Invoice #") return UPPER(CLIP(InvoiceNo.view())) == UPPER(CLIP(s.text));
    if (s.type == "Invoice Date") return InvoiceDate == s.date;
    if (s.type == "Invoice Amount") return Decimal(Amount) == s.amount;
    if (s.type == "Customer ID") return s.customerIs(CustomerID);
    if (s.type == "Customer Name") return s.nameBegins(Name.view());
    if (s.type == "Record #") return Decimal(InvoiceID) == s.number();
    return false;
  }
};

// One posted receipt in the list. It offers the same Tag, key, kvFields and matches as InvoiceRow,
// which the shared templates depend on.
struct ReceiptRow {
  BYTE Tag = NoIcon;
  BYTE Attachments = UntaggedIcon;
  ULONG CustomerID = 0;
  STRING<60> Name;
  LONG ReceiptDate = 0;
  ULONG ReceiptNumber = 0;
  DECIMAL<15, 2> Amount;
  STRING<20> DepositRef;
  STRING<10> JobID;
  std::vector<FieldRef> kvFields() {
    // In column order, as for invoices, but with the date at index 4 and the deposit reference at
    // index 7.
    return {fieldRef(Tag),           fieldRef(Attachments), fieldRef(CustomerID), fieldRef(Name),  fieldRef(ReceiptDate),
            fieldRef(ReceiptNumber), fieldRef(Amount),      fieldRef(DepositRef), fieldRef(JobID)};
  }
  ULONG key() const { return ReceiptNumber; }
  bool matches(const SearchFor& s) const {
    // Compares digits as text, so "0123" does not find receipt 123.
    if (s.type == "Receipt #") return std::to_string(ReceiptNumber) == TRIM(s.text);
    if (s.type == "Receipt Date") return ReceiptDate == s.date;
    if (s.type == "Receipt Amount") return Decimal(Amount) == s.amount;
    if (s.type == "Customer ID") return s.customerIs(CustomerID);
    if (s.type == "Customer Name") return s.nameBegins(Name.view());
    return false;
  }
};

// A list's limits record; in force while it exists and one of its five
// ranges is switched on. A record that cannot be read counts as none.
struct Limits {
  // A copy of the record, so it stays as read when the ARLIMITS buffer is cleared or used again.
  std::optional<ARLIMITSRecord> record;
  bool inEffect() const {
    return record && (record->SELECTEDCUSTOMERS == 1 || record->SELECTEDREF == 1 || record->SELECTEDDATES == 1 ||
                      record->SELECTEDINVOICES == 1 || record->SELECTEDJOBS == 1);
  }
};

// Looks the limits up by their report name and keeps the first record found, stopping the scan
// there. Overwrites the ARLIMITS buffer.
Limits readLimits(std::string_view name) {
  Limits limits;
  CLEAR(ARLIMITS);
  ARL.REPORT = name;
  ScanResult scan = ScanMatching(ARL.KEYREPORT, 1, [&] {
    limits.record = ARL;
    return ScanStep::Stop;
  });
  if (scan.failed()) limits.record.reset();
  return limits;
}

// A range that is off lets everything through; one that is on includes both ends. From 10 to 20
// keeps 10 and 20 and drops 21.
template <typename T>
bool within(bool on, const T& value, const T& from, const T& to) {
  return !on || (value >= from && value <= to);
}

// The same test for text, compared as if padded with blanks, so the unused end of a fixed-length
// field makes no difference.
bool textWithin(bool on, std::string_view value, std::string_view from, std::string_view to) {
  return !on || (compareBlankPadded(value, from) >= 0 && compareBlankPadded(value, to) <= 0);
}

// The limits in force keep a document whose values lie in every range that
// is switched on; values are compared, never written into a filter.
bool keptByLimits(const Limits& limits, ULONG customer, const Decimal& reference, LONG date, std::string_view number,
                  std::string_view job) {
  // inEffect is true only when there is a record, so the dereference below always has one. For
  // invoices `reference` is the invoice ID and `number` the invoice number; for receipts they are
  // the receipt number and the deposit reference.
  if (!limits.inEffect()) return true;
  const ARLIMITSRecord& l = *limits.record;
  // Every range that is on must hold: with customers 100 to 200 and a date range both on, an
  // invoice of customer 150 outside the dates is dropped.
  return within(l.SELECTEDCUSTOMERS == 1, customer, l.CUSTOMERFROM, l.CUSTOMERTO) &&
         within(l.SELECTEDREF == 1, reference, Decimal(l.REFFROM), Decimal(l.REFTO)) &&
         within(l.SELECTEDDATES == 1, date, static_cast<LONG>(l.DATEFROM), static_cast<LONG>(l.DATETO)) &&
         textWithin(l.SELECTEDINVOICES == 1, number, l.NameFrom.view(), l.NameTo.view()) &&
         textWithin(l.SELECTEDJOBS == 1, job, l.JobFrom.view(), l.JobTo.view());
}

// Reads ARRCPT by `key` from the value now in its buffer on, handing each
// receipt to `visit` until `past` says the range is over; false when the
// file could not be read (the error is kept).
bool readReceiptsUpTo(const Key& key, const std::function<bool()>& past, const std::function<void()>& visit) {
  // Starts at the first record at or after the buffer's value. `past` and `visit` look at the
  // record in the ARRCPT buffer, so `visit` must neither move the file nor change the buffer.
  SET(key, key);
  for (NEXT(ARRCPT); ERRORCODE() == 0; NEXT(ARRCPT)) {
    // Tested before the visit, so the first receipt beyond the range ends the reading and is not
    // handed on.
    if (past()) return true;
    visit();
  }
  // Running off the end of the file is the normal finish of a range with no later record; any
  // other error counts as a failed read.
  return ERRORCODE() == ErrorCode::RecordNotAvailable;
}

// The receipts the list may hold: with limits in effect only those of the
// first range set among customers, reference numbers and jobs, read by
// that range's key; every receipt otherwise. Each is still tested against
// every limit by the caller.
bool readReceiptsWithinLimits(const Limits& limits, const std::function<void()>& visit) {
  // Cleared before a range's lower value is set, so no other field of the buffer carries over from
  // an earlier record into the starting position.
  CLEAR(ARRCPT);
  if (limits.inEffect()) {
    const ARLIMITSRecord& l = *limits.record;
    // The first range that is on picks the key. With customers and jobs both on, the file is read
    // by customer and the job range is left to keptByLimits. Limits on dates or deposit references
    // alone pick no key and fall through to the full scan at the end.
    if (l.SELECTEDCUSTOMERS == 1) {
      ARR.CustomerID = l.CUSTOMERFROM;
      return readReceiptsUpTo(ARR.KEYCUSTOMERID, [&] { return ARR.CustomerID > l.CUSTOMERTO; }, visit);
    }
    if (l.SELECTEDREF == 1) {
      Decimal from(l.REFFROM), to(l.REFTO);
      // A negative lower limit starts at 0, because the receipt number is unsigned and the
      // converted value would wrap around to a huge one.
      ARR.ReceiptNumber = from.sign() < 0 ? 0 : static_cast<ULONG>(from.toInt64());
      // The upper limit stays a decimal for the comparison; with a limit of -1 the very first
      // receipt is already past it and none is listed.
      return readReceiptsUpTo(ARR.KEYRECEIPTNUMBER, [&] { return Decimal(ARR.ReceiptNumber) > to; }, visit);
    }
    if (l.SELECTEDJOBS == 1) {
      ARR.JobID = l.JobFrom.view();
      return readReceiptsUpTo(ARR.KEYJOBID, [&] { return compareBlankPadded(ARR.JobID.view(), l.JobTo.view()) > 0; },
                              visit);
    }
  }
  ScanResult scan = ScanMatching(ARR.KEYRECEIPTNUMBER, 0, visit);
  return !scan.failed();
}

// Tests what the key cannot: the pay status is not looked at here, as fillInvoices reads only
// status "O". The amounts must be exactly zero, so a negative one excludes the invoice too.
bool invoiceEligible(const ARINVRecord& invoice) {
  return invoice.Voided == 0 && Decimal(invoice.AmountReconciled).isZero() &&
         Decimal(invoice.RetentionReconciled).isZero() && Decimal(invoice.DiscountReconciled).isZero() &&
         Decimal(invoice.PendingPayments).isZero();
}

// The customers' names, read once per fill.
class CustomerNames {
public:
  // Remembers a customer that could not be read as an empty name, so each customer costs one read
  // at most. A lookup that is not yet remembered overwrites the ARCUST buffer.
  std::string of(ULONG customer) {
    auto known = names_.find(customer);
    if (known != names_.end()) return known->second;
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    std::string name = ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
    names_.emplace(customer, name);
    return name;
  }

private:
  std::map<ULONG, std::string> names_;
};

// One tab's list: its rows, headings and the buttons it enables.
template <typename Row>
struct VoidList {
  // Names the controls and texts in which the two tabs differ, so that one template method serves
  // both. Invoices and Receipts are initialised by position, so the order of these members must
  // match their braces.
  const char* list;
  const char* count;
  const char* clearLimits;
  const char* limitsName;
  const char* limitKind;
  const char* sendTo;
  const char* sendToTitle;
  // Headings without a sort mark, starting at column 3; sortByHeading puts them back before it
  // marks another column.
  std::vector<std::string> plainHeadings;
  Queue<Row> Rows{};
  bool filled = false;
};

// Holds both lists and the search state. The event handlers only work out which control was used
// and pass the matching list to a shared template method.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("BrowseInvoiceVoid"), Form(window) {
    RemembersPosition = true;
    Names.bindVariable("SEARCHTYPEINV", SearchTypeInvoices);
    Names.bindVariable("SEARCHTYPEREC", SearchTypeReceipts);
    Names.bindVariable("SEARCHSTRING", SearchString);
    Names.bindVariable("SEARCHDATE", SearchDate);
    Names.bindVariable("SEARCHAMOUNT", SearchAmount);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    files_.emplace({&ACCESS::ARINV, &ACCESS::ARRCPT, &ACCESS::ARCUST, &ACCESS::ARLIMITS});
    // If the files cannot be opened, Init returns before the window is opened and nothing is
    // filled.
    if (!files_->opened()) return Level::Notify;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CLOSE"), RequestCompleted);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Invoice_Voiding.htm");
    RememberEntries({"?SEARCHSTRING"});
    // Makes F2 in the date entry arrive as an alert key, which TAKEFIELDEVENT answers with the
    // calendar.
    Form[Form.number("?SEARCHDATE")].alerts.insert(KeyCode::F2);
    setUpList(Invoices);
    setUpList(Receipts);
    for (const char* count : {Invoices.count, Receipts.count}) Form[Form.number(count)].hidden = GLO.RECORDCOUNTS == 0;
    fillInvoices();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?POST")) postInvoices();
    else if (field == Form.number("?POSTRECEIPTS")) postReceipts();
    else if (field == Form.number("?LIMITINVOICES")) editLimits(Invoices, [this] { fillInvoices(); });
    else if (field == Form.number("?LIMITRECEIPTS")) editLimits(Receipts, [this] { fillReceipts(); });
    else if (field == Form.number("?LIMITINVOICESCLEAR")) clearLimits(Invoices, "invoices", [this] { fillInvoices(); });
    else if (field == Form.number("?LIMITRECEIPTSCLEAR")) clearLimits(Receipts, "receipts", [this] { fillReceipts(); });
    else if (field == Form.number("?VIEW:INVOICE")) viewInvoice();
    else if (field == Form.number("?VIEW:RECEIPT")) viewReceipt();
    else if (field == Form.number("?TAGINVOICE")) toggleTag(Invoices);
    else if (field == Form.number("?TAGRECEIPT")) toggleTag(Receipts);
    else if (field == Form.number("?UNTAGALLINVOICES")) untagAll(Invoices);
    else if (field == Form.number("?UNTAGALLRECEIPTS")) untagAll(Receipts);
    else if (field == Form.number("?UNRECONCILE")) unreconcile();
    else if (field == Form.number("?HELP")) PRESSKEY(KeyCode::F1);
    else if (field == Form.number("?SEARCHTYPEINV")) chooseSearchType(SearchTypeInvoices.view());
    else if (field == Form.number("?SEARCHTYPEREC")) chooseSearchType(SearchTypeReceipts.view());
    else if (field == Form.number("?FIND")) findNext();
    else if (field == Form.number("?CALENDAR")) pickSearchDate();
    else if (field == Form.number(Invoices.sendTo)) sendTo(Invoices);
    else if (field == Form.number(Receipts.sendTo)) sendTo(Receipts);
    // The base handler follows for every control, as it answers those registered with AddItem,
    // such as ?CLOSE.
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::HeaderPressed) {
      // The header column is passed on as it comes; sortByHeading ignores those that cannot be
      // sorted.
      if (FIELD() == Form.number(Invoices.list)) sortByHeading(Invoices, Form.headerColumn());
      if (FIELD() == Form.number(Receipts.list)) sortByHeading(Receipts, Form.headerColumn());
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2 && FIELD() == Form.number("?SEARCHDATE")) {
      pickSearchDate();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKENEWSELECTION() override {
    // A filled list is not read again when the user returns to the tab, which keeps its tags and
    // its order.
    if (FIELD() == Form.number("?SHEET") && Form[Form.number("?SHEET")].selected == ReceiptTab && !Receipts.filled)
      fillReceipts();
    return FrameWindowManager::TAKENEWSELECTION();
  }

  int TAKEEVENT() override {
    // A double click on a row tags or untags it.
    if (EVENT() == Event::Accepted && FIELD() == Form.number(Invoices.list)) toggleTag(Invoices);
    if (EVENT() == Event::Accepted && FIELD() == Form.number(Receipts.list)) toggleTag(Receipts);
    return FrameWindowManager::TAKEEVENT();
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    // Destroying the OpenedFor gives up the files, and only after the base class has shut the
    // frame down.
    files_.reset();
    return level;
  }

private:
  template <typename Row>
  void setUpList(VoidList<Row>& list) {
    Control& control = Form[Form.number(list.list)];
    // The control keeps a pointer to this queue, so fills and sorts empty it and add to it in
    // place.
    control.queue = &list.Rows;
    control.cellColors = [](int row, int) {
      return row % 2 == 0 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
  }

  // ---- filling ----

  void fillInvoices() {
    // Builds the list in a local vector and copies it to the queue at the end, so rows can be
    // named and sorted first.
    Invoices.Rows.Free();
    Limits limits = readLimits(Invoices.limitsName);
    CustomerNames names;
    std::vector<InvoiceRow> rows;
    CLEAR(ARINV);
    ARI.PayStatusFlag = "O";
    ScanResult scan = ScanMatching(ARI.KEYPAYSTATUSFLAG, 1, [&] {
      if (!invoiceEligible(ARI)) return;
      if (!keptByLimits(limits, ARI.CustomerID, Decimal(ARI.InvoiceID), ARI.InvoiceDate, ARI.InvoiceNo.view(),
                        ARI.JobID.view()))
        return;
      InvoiceRow row;
      row.Attachments = ARI.Attachments != 0 ? AttachmentIcon : UntaggedIcon;
      row.CustomerID = ARI.CustomerID;
      row.InvoiceNo = ARI.InvoiceNo.view();
      row.InvoiceDate = ARI.InvoiceDate;
      row.InvoiceID = ARI.InvoiceID;
      row.Amount = ARI.Amount;
      row.JobID = ARI.JobID.view();
      rows.push_back(row);
    });
    // Reported before the names are looked up, because those reads set the error state anew. The
    // rows read up to the failure are still listed.
    if (scan.failed()) MESSAGE(ERROR() + " Reading ARInv", "Automatic Invoice/Receipt Voiding", Icon::Hand);
    // Names are needed before sortByName, and only rows that passed the filters cost a customer
    // read.
    for (InvoiceRow& row : rows) row.Name = names.of(row.CustomerID);
    sortByName(rows);
    finishFill(Invoices, rows, limits);
  }

  void fillReceipts() {
    Receipts.Rows.Free();
    Limits limits = readLimits(Receipts.limitsName);
    CustomerNames names;
    std::vector<ReceiptRow> rows;
    bool read = readReceiptsWithinLimits(limits, [&] {
      if (ARR.VoidID != 0) return;
      if (!keptByLimits(limits, ARR.CustomerID, Decimal(ARR.ReceiptNumber), ARR.ReceiptDate, ARR.DepositRef.view(),
                        ARR.JobID.view()))
        return;
      ReceiptRow row;
      row.Attachments = ARR.ATTACHMENTS != 0 ? AttachmentIcon : UntaggedIcon;
      row.CustomerID = ARR.CustomerID;
      // A receipt without a customer is listed under its miscellaneous source; for all others the
      // loop after the scan replaces this with the customer's name.
      row.Name = ARR.MiscSource.view();
      row.ReceiptDate = ARR.ReceiptDate;
      row.ReceiptNumber = ARR.ReceiptNumber;
      row.Amount = ARR.Amount;
      row.DepositRef = ARR.DepositRef.view();
      row.JobID = ARR.JobID.view();
      rows.push_back(row);
    });
    if (!read) MESSAGE(ERROR() + " Reading ARRcpt", "Automatic Invoice/Receipt Voiding", Icon::Hand);
    for (ReceiptRow& row : rows) {
      if (row.CustomerID != 0) row.Name = names.of(row.CustomerID);
    }
    sortByName(rows);
    finishFill(Receipts, rows, limits);
  }

  template <typename Row>
  static void sortByName(std::vector<Row>& rows) {
    // Equal names are ordered by key, so a refill gives the same order each time: of two rows
    // named "Acme" with keys 12 and 7, 7 comes first.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
      int c = compareBlankPadded(a.Name.view(), b.Name.view());
      return c != 0 ? c < 0 : a.key() < b.key();
    });
  }

  // Copies the sorted rows into the queue and brings count, clear button and selection in line
  // with them. Both fills end here, and the queue must have been emptied before.
  template <typename Row>
  void finishFill(VoidList<Row>& list, const std::vector<Row>& rows, const Limits& limits) {
    for (const Row& row : rows) {
      static_cast<Row&>(list.Rows) = row;
      list.Rows.Add();
    }
    // Set even when the read failed or found nothing, so that merely changing tabs does not start
    // another fill.
    list.filled = true;
    showCount(list);
    Form[Form.number(list.clearLimits)].disabled = !limits.inEffect();
    select(list, 1);
  }

  template <typename Row>
  void showCount(VoidList<Row>& list) {
    long n = list.Rows.Records();
    // Gives "No Records", "1 Record" or, for two, "2 Records".
    Form[Form.number(list.count)].text =
        n == 0 ? std::string("No Records") : n == 1 ? std::string("1 Record") : std::to_string(n) + " Records";
  }

  template <typename Row>
  void select(VoidList<Row>& list, long row) {
    long rows = list.Rows.Records();
    // Pulls the wanted row into the list: row 9 of 5 selects 5. An empty list is handled apart,
    // because clamp needs a lower bound no greater than the upper.
    Form[Form.number(list.list)].selected = rows == 0 ? 0 : static_cast<int>(std::clamp<long>(row, 1, rows));
    DISPLAY();
  }

  // Gives nullptr when no row is selected. The pointer leads into the queue, so it must not be
  // used after rows are added, deleted or freed.
  template <typename Row>
  const Row* selectedRow(VoidList<Row>& list) {
    int at = Form[Form.number(list.list)].selected;
    if (at < 1 || at > list.Rows.Records()) return nullptr;
    return &list.Rows.row(static_cast<std::size_t>(at));
  }

  // ---- tags ----

  template <typename Row>
  void toggleTag(VoidList<Row>& list) {
    int at = Form[Form.number(list.list)].selected;
    if (at < 1 || at > list.Rows.Records()) return;
    list.Rows.Get(at);
    // Both NoIcon and UntaggedIcon count as untagged, so the first toggle of a fresh row tags it.
    list.Rows.Tag = list.Rows.Tag == TaggedIcon ? UntaggedIcon : TaggedIcon;
    list.Rows.Put();
    select(list, at);
  }

  // Writes back only rows that are tagged; the others keep the icon they have.
  template <typename Row>
  void untagAll(VoidList<Row>& list) {
    for (long i = 1; i <= list.Rows.Records(); ++i) {
      list.Rows.Get(i);
      if (list.Rows.Tag != TaggedIcon) continue;
      list.Rows.Tag = UntaggedIcon;
      list.Rows.Put();
    }
    DISPLAY();
  }

  // Collects the keys in the list's present order, so the sort in force decides the order in which
  // RunVoid gets them.
  template <typename Row>
  std::vector<ULONG> tagged(VoidList<Row>& list) {
    std::vector<ULONG> ids;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(list.Rows.Records()); ++i) {
      const Row& row = list.Rows.row(i);
      if (row.Tag == TaggedIcon) ids.push_back(row.key());
    }
    return ids;
  }

  // ---- the void runs ----

  template <typename Row>
  void post(VoidList<Row>& list, VoidKind kind) {
    std::vector<ULONG> ids = tagged(list);
    // When the run returns false, the rows and their tags stay as they are.
    if (!RunVoid(kind, static_cast<std::size_t>(list.Rows.Records()), ids, StandardVoidRunWindows(kind))) {
      DISPLAY();
      return;
    }
    // Goes from the last row to the first because a deletion moves the later rows up. Going
    // forward with rows 2 and 3 tagged, deleting 2 would turn 3 into the new 2 and the loop would
    // pass over it.
    for (long i = list.Rows.Records(); i >= 1; --i) {
      list.Rows.Get(i);
      if (list.Rows.Tag == TaggedIcon) list.Rows.Delete();
    }
    showCount(list);
    select(list, 1);
  }

  void postInvoices() { post(Invoices, VoidKind::Invoices); }
  void postReceipts() { post(Receipts, VoidKind::Receipts); }

  // ---- limits ----

  // The list's limits record, made when there is none yet; false when it
  // can be neither read nor made.
  bool limitsRecord(const char* name) {
    // Leaves the record in the ARLIMITS buffer on success, where editLimits needs it for the form
    // it calls with ChangeRecord.
    Limits limits = readLimits(name);
    if (limits.record) {
      // Read by its ID, so that the form saves over this very record.
      CLEAR(ARLIMITS);
      ARL.LimitID = limits.record->LimitID;
      GET(ARLIMITS, ARL.KEYLIMITID);
      return ERRORCODE() == 0;
    }
    // The new record starts from a cleared buffer with none of its five ranges switched on, so it
    // limits nothing until the form changes it.
    CLEAR(ARLIMITS);
    if (!ReserveAutoNumber(ARLIMITS)) return false;
    ARL.REPORT = name;
    ARL.USERID = UserID.view();
    ARL.MODIFYDATE = TODAY();
    ADD(ARLIMITS);
    return ERRORCODE() == 0;
  }

  template <typename Row, typename Refill>
  void editLimits(VoidList<Row>& list, Refill refill) {
    VoidLimitKind = list.limitKind;
    if (!limitsRecord(list.limitsName)) return;
    GLOBALREQUEST = ChangeRecord;
    // Set to cancelled beforehand, so a form that ends without an answer of its own causes no
    // refill.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateInvoiceLimits");
    if (GLOBALRESPONSE == RequestCompleted) refill();
  }

  template <typename Row, typename Refill>
  void clearLimits(VoidList<Row>& list, const std::string& what, Refill refill) {
    // MESSAGE answers with the number of the button: 1 is Yes, and anything else leaves the limits
    // alone.
    if (MESSAGE("This will clear any user-defined limits and|show all eligible " + what +
                    " in the list box.||Do you wish to proceed?",
                "Confirm Clear Limits", Icon::Question, "&Yes|&No") != 1)
      return;
    Limits limits = readLimits(list.limitsName);
    if (limits.record) {
      CLEAR(ARLIMITS);
      ARL.LimitID = limits.record->LimitID;
      GET(ARLIMITS, ARL.KEYLIMITID);
      if (ERRORCODE() == 0) {
        // Only the switches go off; the from and to values stay in the record, ready for the next
        // time a range is switched on.
        ARL.SELECTEDCUSTOMERS = 0;
        ARL.SELECTEDREF = 0;
        ARL.SELECTEDDATES = 0;
        ARL.SELECTEDINVOICES = 0;
        ARL.SELECTEDJOBS = 0;
        PUT(ARLIMITS);
      }
    }
    // Refills even when there was no record to clear, so the user always gets a fresh list after
    // Yes, without the earlier tags.
    refill();
  }

  // ---- viewing ----

  void viewInvoice() {
    const InvoiceRow* row = selectedRow(Invoices);
    if (!row) {
      MESSAGE("Please select the invoice to view.", "No Invoice Selected", Icon::Asterisk);
      return;
    }
    DECIMALVARIABLE = Decimal(row->InvoiceID);
    CLEAR(ARINV);
    ARI.InvoiceID = row->InvoiceID;
    // The record is fetched anew, since the list holds only a few of its fields. If it can no
    // longer be read, no view opens.
    if (ACCESS::ARINV.TryFetch(ARI.KEYINVOICEID) != Level::Benign) return;
    GLOBALREQUEST = ChangeRecord;
    OVVIEWARINV();
  }

  void viewReceipt() {
    const ReceiptRow* row = selectedRow(Receipts);
    if (!row) {
      MESSAGE("Please select the receipt to view.", "No Receipt Selected", Icon::Asterisk);
      return;
    }
    // The number goes out in a global as well as in the record buffer, and both are set before the
    // view procedure is called.
    DECIMALVARIABLE = Decimal(row->ReceiptNumber);
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = row->ReceiptNumber;
    if (ACCESS::ARRCPT.TryFetch(ARR.KEYRECEIPTNUMBER) != Level::Benign) return;
    GLOBALREQUEST = ChangeRecord;
    OVVIEWARRCPT();
  }

  void unreconcile() {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    CallProcedure("Unreconcile");
    // Both lists are filled again, as a reconciliation taken off can make documents eligible on
    // either tab. The tab in view comes last, and the receipts then count as filled even if their
    // tab was never opened.
    bool receiptsShown = Form[Form.number("?SHEET")].selected == ReceiptTab;
    if (receiptsShown) {
      fillInvoices();
      fillReceipts();
    } else {
      fillReceipts();
      fillInvoices();
    }
  }

  // ---- search ----

  // The type chosen on one tab is the search type; the other tab shows its
  // own name for it, and only the entry that fits the type shows.
  void chooseSearchType(std::string_view type) {
    // Records the chosen type and prepares the entries for it; findNext later reads SearchType and
    // not the two labels.
    SearchType = type;
    const SearchKind* kind = searchKind(type);
    if (kind) {
      SearchTypeInvoices = kind->onInvoiceTab;
      SearchTypeReceipts = kind->onReceiptTab;
    }
    // All three entries are emptied, so that a value typed for the earlier type cannot linger in
    // an entry that is now hidden.
    SearchString = "";
    SearchDate = 0;
    SearchAmount = Decimal();
    // An unknown type shows the text entry, though searchCriteriaGiven then refuses the search.
    SearchEntry entry = kind ? kind->entry : SearchEntry::Text;
    Form[Form.number("?SEARCHSTRING")].hidden = entry != SearchEntry::Text;
    Form[Form.number("?SEARCHDATE")].hidden = entry != SearchEntry::Date;
    Form[Form.number("?CALENDAR")].hidden = entry != SearchEntry::Date;
    Form[Form.number("?SEARCHAMOUNT")].hidden = entry != SearchEntry::Amount;
    DISPLAY();
  }

  // Without a type, or with the entry of its type empty, there is nothing
  // to look for.
  bool searchCriteriaGiven(const SearchFor& s) const {
    const SearchKind* kind = searchKind(s.type);
    if (!kind) return false;
    switch (kind->entry) {
      case SearchEntry::Text: return !CLIP(s.text).empty();
      case SearchEntry::Date: return s.date != 0;
      // Zero stands for an empty entry, so an amount of 0.00 cannot be searched for.
      case SearchEntry::Amount: return !s.amount.isZero();
    }
    return false;
  }

  void findNext() {
    // Takes a copy of the entries, so one search uses the same values for the first pass and for
    // the pass from the top.
    SearchFor s{CLIP(SearchType.view()), SearchString.str(), SearchDate, Decimal(SearchAmount)};
    if (!searchCriteriaGiven(s)) {
      MESSAGE("Please enter search critera first.", "No Search Criteria", Icon::Asterisk);
      return;
    }
    if (Form[Form.number("?SHEET")].selected == ReceiptTab) findIn(Receipts, s);
    else findIn(Invoices, s);
  }

  // Returns the row number, or 0 for no match, which is free for this because rows count from 1. A
  // start beyond the last row also gives 0.
  template <typename Row>
  long firstMatch(VoidList<Row>& list, const SearchFor& s, long from) {
    for (long i = from; i <= list.Rows.Records(); ++i) {
      if (list.Rows.row(static_cast<std::size_t>(i)).matches(s)) return i;
    }
    return 0;
  }

  // From the row after the selected one to the end; then, when the user
  // wants it, again from the first row.
  template <typename Row>
  void findIn(VoidList<Row>& list, const SearchFor& s) {
    // Starting one row further on makes repeated searches step through the matches. With row 4 of
    // 10 selected, rows 5 to 10 are tried first.
    long found = firstMatch(list, s, Form[Form.number(list.list)].selected + 1L);
    if (!found) {
      if (MESSAGE("No invoice matching the search criteria |was found. Do you want to search again |from the "
                  "beginning of the list?",
                  "Search From Begining?", Icon::Question, "&Yes|&No") != 1)
        return;
      // The second pass covers the whole list, so it may come back to the row that was already
      // selected.
      found = firstMatch(list, s, 1);
    }
    if (!found) {
      MESSAGE("No invoice matching the search criteria |was found.", "Not Found", Icon::Asterisk);
      return;
    }
    select(list, found);
  }

  void pickSearchDate() {
    CALENDARCLASS calendar;
    calendar.Ask("Select a Date", SearchDate);
    // A cancelled calendar leaves the date already entered.
    if (calendar.Response == RequestCompleted) SearchDate = static_cast<LONG>(calendar.SelectedDate);
    DISPLAY();
  }

  // ---- send to ----

  template <typename Row>
  void sendTo(VoidList<Row>& list) {
    // Hands the request over in the global SendToWindowParameters, which must be complete before
    // the window is called. The list itself is passed by its control name.
    SendToParameters p;
    p.listControl = list.list;
    p.heading = list.sendToTitle;
    p.module = "BrowseInvoiceVoid";
    p.totalLine = sendToTotalLine;
    p.subtotalLine = sendToSubtotalLine;
    SendToWindowParameters = p;
    CallProcedure("SENDTO_WINDOW");
  }

  // ---- sorting by a heading ----

  template <typename Row>
  void sortByHeading(VoidList<Row>& list, int column) {
    if (column < FirstSortColumn || column > LastSortColumn) return;
    Control& control = Form[Form.number(list.list)];
    // Turns the column, counted from 1, into an index that serves both the control's headings and
    // kvFields.
    std::size_t index = static_cast<std::size_t>(column - 1);
    if (index >= control.headings.size()) return;
    // The mark in the heading is the only record of the present order. A column marked "[+]" is
    // turned to descending; an unmarked one, or one marked "[-]", is sorted ascending.
    bool descending = control.headings[index].ends_with("[+]");
    const Row* before = selectedRow(list);
    // The key is copied because the pointer from selectedRow does not outlast the Free below.
    std::optional<ULONG> selectedKey = before ? std::optional<ULONG>(before->key()) : std::nullopt;
    std::vector<Row> rows;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(list.Rows.Records()); ++i) rows.push_back(list.Rows.row(i));
    // The rows are taken by value because kvFields is not const and refers to the row's own
    // fields.
    std::stable_sort(rows.begin(), rows.end(), [&](Row a, Row b) {
      int c = Value::compare(a.kvFields()[index].get(), b.kvFields()[index].get());
      // Equal names go by ascending key in both directions. In the other columns equal values keep
      // their earlier order through the stable sort, so sorting by name and then by date leaves
      // each day's rows in name order.
      if (column == NameColumn && c == 0) return a.key() < b.key();
      return descending ? c > 0 : c < 0;
    });
    list.Rows.Free();
    long selectAt = 1;
    for (const Row& row : rows) {
      static_cast<Row&>(list.Rows) = row;
      list.Rows.Add();
      // Finds where the selected document has moved to; without an earlier selection the first row
      // is selected.
      if (selectedKey && row.key() == *selectedKey) selectAt = list.Rows.Records();
    }
    // Restores every plain heading first, so only the column just sorted carries a mark:
    // plainHeadings[0] goes to index 2, the customer ID.
    for (std::size_t i = FirstSortColumn - 1; i < list.plainHeadings.size() + FirstSortColumn - 1; ++i) {
      control.headings[i] = list.plainHeadings[i - (FirstSortColumn - 1)];
    }
    control.headings[index] += descending ? "[-]" : "[+]";
    select(list, selectAt);
  }

  Window& Form;
  Bindings Names;
  // Optional because the files are opened in Init, not in the constructor, and given up in Kill.
  std::optional<OpenedFor> files_;
  // The search: its type, one shown per tab, and what is looked for.
  STRING<20> SearchType;
  STRING<20> SearchTypeInvoices;
  STRING<20> SearchTypeReceipts;
  STRING<20> SearchString;
  LONG SearchDate = 0;
  DECIMAL<15, 2> SearchAmount;
  // The headings at the end must follow kvFields from index 2 on, seven of them for columns 3 to
  // 9.
  VoidList<InvoiceRow> Invoices{"?INVOICELIST",
                                "?LOC:RECORDCOUNTDISPLAY",
                                "?LIMITINVOICESCLEAR",
                                "VoidInvoiceLimits",
                                "Invoices",
                                "?SENDTO:INVOICELIST",
                                "Invoices to Void",
                                {"Cust ID", "Name", "Invoice #", "Invoice Date", "Ref #", "Amount", "Job ID"}};
  VoidList<ReceiptRow> Receipts{"?RECEIPTLIST",
                                "?LOC:RECORDCOUNTDISPLAY2",
                                "?LIMITRECEIPTSCLEAR",
                                "VoidReceiptLimits",
                                "Receipts",
                                "?SENDTO:RECEIPTLIST",
                                "Receipts for Voiding",
                                {"Cust ID", "Name", "Date", "Ref #", "Amount", "Deposit Ref", "Job ID"}};
};

}  // namespace BrowseInvoiceVoidInternal

// Runs the window to its end and passes its response to the caller in GLOBALRESPONSE. The window
// is created first because the manager keeps a reference to it.
void BrowseInvoiceVoid() {
  using namespace BrowseInvoiceVoidInternal;
  Window form("zunar$zunarvd", "BROWSEINVOICEVOID$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseInvoiceVoid);

}  // namespace kv
