// ReviewCreditCardTransactions: "Credit Card Transaction Review", every card
// authorisation of the company, unposted (CSAUTHB) and posted (CSAUTH), with
// the customer and the invoice or receipt it paid, newest first. Any column
// sorts by a click on its heading; "Query" (or a double click) asks the XML
// gateway for its record of a row of card processor 5. The window only
// reads; a card number stored whole by an older version shows masked.
#include <algorithm>
#include <string>
#include <vector>

#include "cards/ExpressCardTransaction.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ReviewCreditCardTransactionsInternal {

// A row of the list box. It holds what is shown and nothing more; the query's processor and
// transaction ID stay in Entry, so list row n has to stand for Entries[n - 1].
struct ShownRow {
  STRING<50> RCQCUSTOMER;
  STRING<30> RCQDOCUMENT;  // wider than the 20 of old, which cut "Unposted Receipt 7404"
  STRING<20> RCQCARDTYPE;
  STRING<16> RCQCARDNO;
  LONG RCQDATE = 0;
  LONG RCQTIME = 0;
  DECIMAL<15, 2> RCQAMOUNT;

  std::vector<FieldRef> kvFields() {
    // The field order is the column order that Headings and before() count from 1: customer is 1,
    // date 5, time 6, amount 7. Moving a field here means changing both of them.
    return {fieldRef(RCQCUSTOMER), fieldRef(RCQDOCUMENT), fieldRef(RCQCARDTYPE), fieldRef(RCQCARDNO),
            fieldRef(RCQDATE),     fieldRef(RCQTIME),     fieldRef(RCQAMOUNT)};
  }
};

// One authorisation as listed, with what the query needs.
struct Entry {
  std::string customer, document, cardType, cardNumber;
  LONG date = 0, time = 0;
  Decimal amount;
  bool posted = false;
  ULONG recordID = 0;
  BYTE processor = 0;
  std::string transactionID;
  // The entry's place in reading order, counted from 1 and unchanged by sorting, so a selection
  // can be found again after a sort; 0 stands for no selection.
  int rowNumber = 0;
};

constexpr int SortableColumns = 7;
// Indexed by column - 1. The sixth text is empty because the time has no heading of its own to
// restore; sortBy sends it to the date.
const char* const Headings[SortableColumns] = {"Customer", "Invoice / Receipt", "Card Type", "Card Number",
                                               "Date",     "",                  "Amount"};

// A number stored whole shows as "****" and its last four digits.
std::string shownCardNumber(std::string_view stored) {
  std::string number = CLIP(stored);
  // CLIP comes first, since trailing blanks would count as non-digits and let a whole number
  // through. "1234567890123456" becomes "****3456"; "1234" is too short, and text already holding
  // asterisks is not all digits, so both stay as stored.
  bool whole = number.size() > 4 && number.find_first_not_of("0123456789") == std::string::npos;
  return whole ? "****" + number.substr(number.size() - 4) : number;
}

// Makes a file readable and notes it in `opened` if this call opened it. A file that was open
// already is not noted, so the closing loop leaves it open for whoever opened it.
bool openForReading(File& file, std::vector<File*>& opened) {
  if (IsOpen(file)) return true;
  OPEN(file, AccessMode::ReadOnly | AccessMode::DenyNone);
  if (ERRORCODE() != 0) return false;
  opened.push_back(&file);
  return true;
}

std::string customerText(ULONG customerID) {
  CLEAR(ARCUST);
  ARC.CustomerID = customerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  // A customer that cannot be read still shows by number, such as "(42) ".
  if (ERRORCODE() != 0) return "(" + std::to_string(customerID) + ") ";
  return "(" + std::to_string(customerID) + ") " + CLIP(ARC.CustomerName.view());
}

void postedReceipt(ULONG id, Entry& e) {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = id;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  // The document text is set before the error check, so a row whose receipt cannot be read still
  // names it and merely has no customer.
  e.document = "Posted Receipt " + std::to_string(id);
  if (ERRORCODE() != 0) return;
  // A receipt with customer 0 belongs to no customer record; its miscellaneous source is shown
  // instead.
  e.customer = ARR.CustomerID != 0 ? customerText(ARR.CustomerID) : CLIP(ARR.MiscSource.view());
}

void unpostedReceipt(ULONG id, Entry& e) {
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = id;
  GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
  e.document = "Unposted Receipt " + std::to_string(id);
  if (ERRORCODE() != 0) return;
  e.customer = ARRB.CUSTOMERID != 0 ? customerText(ARRB.CUSTOMERID) : CLIP(ARRB.MiscSource.view());
}

void postedInvoice(ULONG id, Entry& e) {
  CLEAR(ARINV);
  ARI.InvoiceID = id;
  GET(ARINV, ARI.KEYINVOICEID);
  e.document = "Posted Invoice " + std::to_string(id);
  if (ERRORCODE() == 0 && ARI.CustomerID != 0) e.customer = customerText(ARI.CustomerID);
}

void unpostedInvoice(ULONG id, Entry& e) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = id;
  GET(ARINVB, ARIB.KEYINVOICEID);
  e.document = "Unposted Invoice " + std::to_string(id);
  if (ERRORCODE() == 0 && ARIB.CustomerID != 0) e.customer = customerText(ARIB.CustomerID);
}

// Serves both CSAUTHB and CSAUTH rows, which share these field names. Customer and document stay
// empty until the caller's lookup fills them.
template <class Record>
Entry entryOf(const Record& row, bool posted) {
  Entry e;
  e.cardType = CLIP(row.CARDTYPE.view());
  e.cardNumber = shownCardNumber(row.CARDNO.view());
  e.date = DATE(row.Date).serial();
  e.time = TIME(row.Time).value();
  e.amount = row.AMOUNT;
  e.posted = posted;
  e.recordID = row.RECORDID;
  e.processor = row.CREDITCARDSYSTEM;
  e.transactionID = GatewayTransactionIDOf(row.GATEWAYTRANSACTIONID.view(), row.TRANSACTIONID.view());
  return e;
}

// The authorisations, unposted first, each file in its own order.
std::vector<Entry> readAuthorisations() {
  std::vector<Entry> entries;
  std::vector<File*> opened;
  // The results are ignored on purpose of the list: a lookup file that does not open does not keep
  // the authorisations from being read.
  for (File* file : {&ARCUST, &ARRCPTB, &ARRCPT, &ARINVB, &ARINV}) openForReading(*file, opened);
  if (openForReading(CSAUTHB, opened)) {
    SET(CSAUTHB);
    // The lookups in the body set ERRORCODE too, but NEXT runs again before the test, so a receipt
    // or customer that is not found does not end the loop.
    for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) {
      CSAUTHBRecord row = CSAB;
      Entry e = entryOf(row, false);
      // The first ID that is not zero decides. Posted IDs are tried before unposted ones and
      // receipts before invoices, so a row with both RECEIPTID and INVOICEID is listed under its
      // receipt. With no ID at all the row is still listed, without a document.
      if (row.POSTEDRECEIPTID) postedReceipt(row.POSTEDRECEIPTID, e);
      else if (row.RECEIPTID) unpostedReceipt(row.RECEIPTID, e);
      else if (row.POSTEDINVOICEID) postedInvoice(row.POSTEDINVOICEID, e);
      else if (row.INVOICEID) unpostedInvoice(row.INVOICEID, e);
      entries.push_back(std::move(e));
      CSAB = row;
    }
  }
  if (openForReading(CSAUTH, opened)) {
    SET(CSAUTH);
    for (NEXT(CSAUTH); ERRORCODE() == 0; NEXT(CSAUTH)) {
      CSAUTHRecord row = CSA;
      Entry e = entryOf(row, true);
      // Here RECEIPTID and INVOICEID are looked up among the posted documents, whereas the same
      // names in a CSAUTHB row lead to the unposted ones.
      if (row.RECEIPTID) postedReceipt(row.RECEIPTID, e);
      else if (row.INVOICEID) postedInvoice(row.INVOICEID, e);
      entries.push_back(std::move(e));
      CSA = row;
    }
  }
  for (File* file : opened) CLOSE(*file);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].rowNumber = static_cast<int>(i + 1);
  return entries;
}

// Column 2 compares as text, so "Posted Invoice 10" comes before "Posted Invoice 9". Date and time
// share the default case, the time deciding within a day. Equal entries give false in both
// directions, which the sort requires.
bool before(const Entry& a, const Entry& b, int column) {
  switch (column) {
    case 1: return a.customer < b.customer;
    case 2: return a.document < b.document;
    case 3: return a.cardType < b.cardType;
    case 4: return a.cardNumber < b.cardNumber;
    case 7: return a.amount < b.amount;
    default: return a.date != b.date ? a.date < b.date : a.time < b.time;
  }
}

// Init reads the files once into Entries; from then on sorting reorders Entries and show()
// rebuilds Rows from it, without reading again. Authorisations added while the window is open
// therefore do not appear until it is opened anew.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ReviewCreditCardTransactions"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    List = Form.number("?LIST");
    Form[List].queue = &Rows;
    // Without this alert the double click would not reach TAKEFIELDEVENT as an AlertKey event.
    Form[List].alerts.insert(KeyCode::MouseLeft2);
    Form[List].cellColors = [](int row, int) {
      CellColors colors;
      if (row % 2 == 1 && GLO.LISTBOXGREENBAR) colors.background = GLO.LISTBOXGREENBAR;
      return colors;
    };
    SetUpResizer();
    Entries = readAuthorisations();
    // Newest first: the date's heading shows "[+]" until this first sort.
    setHeading(5, "Date[+]");
    // Finds the "[+]" just set, sorts descending and leaves "[-]", so the next click on the date
    // sorts oldest first.
    sortBy(5);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == List && EVENT() == Event::HeaderPressed) {
      sortBy(Form.headerColumn());
      return Level::Notify;
    }
    if (FIELD() == List && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      query();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == Form.number("?QUERY")) query();
    else if (ACCEPTED() == Form.number("?CLOSE")) POST(Event::CloseWindow);
    return Level::Benign;
  }

private:
  void setHeading(int column, const std::string& text) {
    // The column must be at least 1, which sortBy checks before calling; a column beyond the
    // list's headings is ignored.
    std::vector<std::string>& headings = Form[List].headings;
    if (static_cast<int>(headings.size()) >= column) headings[static_cast<std::size_t>(column - 1)] = text;
  }

  std::string heading(int column) {
    const std::vector<std::string>& headings = Form[List].headings;
    return static_cast<int>(headings.size()) >= column ? headings[static_cast<std::size_t>(column - 1)] : "";
  }

  // A heading showing "[+]" sorts descending; otherwise ascending. The
  // time column sorts with the date's heading.
  void sortBy(int column) {
    if (column < 1 || column > SortableColumns) return;
    if (column == 6) column = 5;
    bool descending = heading(column).ends_with("[+]");
    // Taken before the sort, because afterwards the selected position belongs to another entry.
    int selectedNumber = selectedEntry() ? selectedEntry()->rowNumber : 0;
    for (int c = 1; c <= SortableColumns; ++c) {
      // Resetting the headings drops the mark of the column sorted before. Column 6 is skipped so
      // that its empty text does not overwrite the list's own.
      if (c != 6) setHeading(c, Headings[c - 1]);
    }
    setHeading(column, std::string(Headings[column - 1]) + (descending ? "[-]" : "[+]"));
    // Being stable, the sort keeps equal entries in their previous order: a first click on the
    // customer after opening leaves a customer's rows newest first. Descending swaps the arguments
    // rather than negating the result, since negation would call equal entries smaller than each
    // other.
    std::stable_sort(Entries.begin(), Entries.end(), [&](const Entry& a, const Entry& b) {
      return descending ? before(b, a, column) : before(a, b, column);
    });
    show(selectedNumber);
  }

  void show(int selectedNumber) {
    Rows.Free();
    // The first row is selected unless the remembered entry is found below; an empty list selects
    // 0.
    int selected = Entries.empty() ? 0 : 1;
    for (std::size_t i = 0; i < Entries.size(); ++i) {
      const Entry& e = Entries[i];
      Rows.RCQCUSTOMER = e.customer;
      Rows.RCQDOCUMENT = e.document;
      Rows.RCQCARDTYPE = e.cardType;
      Rows.RCQCARDNO = e.cardNumber;
      Rows.RCQDATE = e.date;
      Rows.RCQTIME = e.time;
      Rows.RCQAMOUNT = e.amount;
      Rows.Add();
      if (selectedNumber && e.rowNumber == selectedNumber) selected = static_cast<int>(i + 1);
    }
    Form[List].selected = selected;
    DISPLAY();
  }

  const Entry* selectedEntry() {
    int row = Form[List].selected;
    // The count check covers the first sort, when Entries is filled but Rows is still empty; there
    // is then no selection to keep.
    if (row < 1 || static_cast<std::size_t>(row) > Entries.size() || Rows.records() != Entries.size()) return nullptr;
    return &Entries[static_cast<std::size_t>(row - 1)];
  }

  void query() {
    const Entry* e = selectedEntry();
    // Does nothing, without a message, for a row of another processor or one with no transaction
    // ID to ask for.
    if (!e || e->processor != 5 || e->transactionID.empty()) return;
    ExpressCardCall call;
    call.TransactionID = e->transactionID;
    call.TokenOrQuery = "TransactionQuery";
    ProcessCardTransaction5(call);
  }

  Window& Form;
  int List = 0;
  std::vector<Entry> Entries;
  ::kv::Queue<ShownRow> Rows;
};

}  // namespace ReviewCreditCardTransactionsInternal

void ReviewCreditCardTransactions() {
  using namespace ReviewCreditCardTransactionsInternal;
  Window form("zunar$zunarcc", "ReviewCreditCardTransactions$WINDOW");
  ThisWindow manager(form);
  manager.Run();
  // Whatever the window answers other than RequestCompleted reaches the caller as
  // RequestCancelled.
  GLOBALRESPONSE = manager.Response == RequestCompleted ? RequestCompleted : RequestCancelled;
}

KV_EXPORTED_PROCEDURE(ReviewCreditCardTransactions);

}  // namespace kv
