// The search box under the customer's history lists and the sorting of the
// items purchased list by its headings.
//
// A search looks through the rows the list shows: from the row after the
// highlighted one to the end, then from the top. The lists that page read
// on through their view, which tests the search in SQL where it can (the
// row's own test decides), never holding more than a page. What the user
// typed is bound to the query as a value and compared with the rows'
// values, never part of a filter's text, so any text, quotes included, is
// searched for as it stands.
#include <algorithm>

#include "customers/UpdateARCust.h"
#include "platform/data/ViewTotals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/ReceiptAmounts.h"

namespace kv {

namespace UpdateARCustSearchInternal {

// Values of the selected tab of ?SHEET2. searchHistory and historyListOfTab both switch on them
// and must agree; a tab number not named here falls to the invoices in both.
constexpr int ReceiptsTab = 3;
constexpr int OrdersTab = 4;
constexpr int QuotesTab = 5;
constexpr int LiensTab = 6;
constexpr int RegisterSalesTab = 7;
constexpr int ItemsTab = 8;
constexpr int RefundsTab = 9;

// Trailing blanks do not count but leading ones do, and the whole text must be equal: "ab1 " finds
// "AB1", not "AB10".
bool sameIgnoringCase(std::string_view a, std::string_view b) { return UPPER(CLIP(a)) == UPPER(CLIP(b)); }

// Amounts are searched for by their size: a typed -25.00 finds 25.00.
bool sameAmount(const Decimal& value, const Decimal& typed) {
  // A typed zero, which is also what an empty entry gives, matches nothing, not even a row whose
  // amount is zero.
  return !typed.isZero() && value == (typed < Decimal() ? -typed : typed);
}

// Zero stands for no date typed, so an empty entry does not find the rows that have no date.
bool sameDate(LONG value, LONG typed) { return typed != 0 && value == typed; }

// Needed before the tests for equal text: once clipped, an empty entry would equal every row whose
// field is blank.
bool hasText(const HistorySearch& search) { return !CLIP(search.text).empty(); }

// ---- the same tests in SQL ----
// Each condition is passed by every row its row test takes (and maybe by
// others, which the row test then leaves): the list's view finds the
// candidates, the row test decides.

using Narrowing = BROWSECLASS::Narrowing;

// No row matches: the search asks only the highlighted row.
Narrowing none() { return {"0", {}}; }

// The address of a member in the file's record buffer stands for its column, so the member passed
// must belong to the same file. The prefix "p." names the table in the list's query.
std::string column(const File& file, const void* member) { return SqlColumnOf(file, member, "p."); }

// Text SQLite's upper() and NOCASE fold as UPPER does: plain letters only.
bool plainText(std::string_view text) {
  // The cast matters where char is signed: a byte such as 0xC9 would be negative there and pass as
  // a plain letter.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// sameAmount: the size of what was typed, in whole cents as a two-place
// column holds it; an amount of more places matches nothing.
Narrowing sameAmountIn(const std::string& column, const Decimal& typed) {
  Decimal size = typed < Decimal() ? -typed : typed;
  // A third decimal rules the amount out: 12.345 rounds to another value, so no row is asked for.
  // 12.50, or -12.50, goes on and is bound as 1250.
  if (size.isZero() || size.rounded(2) != size) return none();
  return {column + " = ?", {Value(static_cast<long long>(size.rounded(2).mantissa()))}};
}

// The same for a whole number the row shows as an amount (a document's number).
Narrowing sameNumberIn(const std::string& column, const Decimal& typed) {
  Decimal size = typed < Decimal() ? -typed : typed;
  // 17 and -17 both look for document 17, while 17.5 can be no document's number and matches
  // nothing. The value is bound as the number itself, not in cents.
  if (size.isZero() || size.rounded(0) != size) return none();
  return {column + " = ?", {Value(static_cast<long long>(size.rounded(0).mantissa()))}};
}

Narrowing sameDateIn(const std::string& column, LONG typed) {
  if (typed == 0) return none();
  return {column + " = ?", {Value(static_cast<long long>(typed))}};
}

// The stored text as the row's field of `size` characters holds it, its
// trailing blanks off: what CLIP of the row's field gives.
std::string rowText(const std::string& column, std::size_t size) {
  // The cut comes before the trim. Stored text longer than the field may have blanks just before
  // the cut, and CLIP of the row's field would drop those too.
  return "rtrim(substr(" + column + ", 1, " + std::to_string(size) + "), ' ')";
}

// CLIP(row field) == CLIP(typed), for a row field of `size` characters:
// the stored text begins with what was typed (a range of the column, which
// costs SQLite no function call a row), and its row test decides.
Narrowing sameClippedIn(const std::string& column, std::size_t size, std::string_view typed) {
  // Text longer than the field can equal no row, so it is settled without a query. For "AB1" the
  // range runs from "AB1" up to "AB1" followed by the highest Unicode character, which also lets
  // "AB10" through; the row test then leaves that one out. Both placeholders take the same text.
  std::string text = CLIP(typed);
  if (text.empty() || text.size() > size) return none();
  return {column + " >= ? AND " + column + " < ? || char(1114111)", {Value(text), Value(text)}};
}

// UPPER(CLIP(row field)) == UPPER(CLIP(typed)), where SQL folds alike.
std::optional<Narrowing> sameIgnoringCaseIn(const std::string& column, std::size_t size, std::string_view typed) {
  // The two ways out differ. Nothing typed gives none(), a condition no row passes. Text with
  // other than plain letters gives no condition at all, since SQL's upper() could fold it
  // differently from UPPER and drop a row that the row test would take.
  std::string text = UPPER(CLIP(typed));
  if (text.empty()) return none();
  if (!plainText(text)) return std::nullopt;
  return Narrowing{"upper(" + rowText(column, size) + ") = ?", {Value(text)}};
}

}  // namespace UpdateARCustSearchInternal

// ---- rules ----

std::string_view SearchEntryOf(std::string_view searchType) {
  // The types in neither list use the amount entry, "Receipt Number" and "Sale Number" among them,
  // and so does a blank type. These lists must agree with the row tests: a type whose test reads
  // search.text has to stand in textTypes, and one that reads search.date in dateTypes, or the
  // user is shown an entry that the test ignores.
  static const char* const textTypes[] = {"Invoice #",         "Job ID",       "Description",  "Check Number",
                                          "Deposit Reference", "Order Number", "Quote Number", "Item ID"};
  static const char* const dateTypes[] = {"Invoice Date", "Due Date", "Date", "Order Date", "Quote Date"};
  // The comparison is with whole names, so the blanks that fill up a fixed-length type have to go
  // first.
  std::string type = CLIP(searchType);
  for (const char* t : textTypes) {
    if (type == t) return "?SEARCHTEXT";
  }
  for (const char* t : dateTypes) {
    if (type == t) return "?SEARCHDATE";
  }
  return "?SEARCHAMOUNT";
}

// Decides whether one invoice row answers the search. InvoiceSearchNarrowing is its counterpart in
// SQL and may pass more rows than this test but never fewer, so a change to a rule here must be
// carried over there. An unknown type matches nothing.
bool InvoiceRowMatches(const CustomerInvoiceRow& row, const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  const std::string& type = search.type;
  if (type == "Invoice #") {
    // An invoice number is found by its beginning, whatever the case: "inv10" finds both "INV10"
    // and "INV1002". The empty text is refused, because it is the beginning of every number.
    std::string text = UPPER(CLIP(search.text));
    return !text.empty() && UPPER(row.InvoiceNo.view().substr(0, text.size())) == text;
  }
  if (type == "Invoice Date") return sameDate(row.InvoiceDate, search.date);
  if (type == "Due Date") return sameDate(row.DueDate, search.date);
  if (type == "Job ID") return hasText(search) && sameIgnoringCase(row.JobID.view(), search.text);
  if (type == "Original Amount") return sameAmount(row.OriginalAmount, search.amount);
  if (type == "Original Retention") return sameAmount(row.Retention, search.amount);
  if (type == "Amount Paid") return sameAmount(row.AmountReconciled, search.amount);
  if (type == "Open Amount") return sameAmount(row.OpenAmount, search.amount);
  if (type == "Description") {
    // A description is found by any part of it: "pump" finds "Replace PUMP seal". Blanks on both
    // sides of the typed text are dropped, so they cannot prevent a match.
    std::string text = UPPER(TRIM(search.text));
    return !text.empty() && UPPER(TRIM(row.Description.view())).find(text) != std::string::npos;
  }
  return false;
}

// Gives the SQL condition for the same types as InvoiceRowMatches. No value means that SQL cannot
// express the test and the row test has to do all the work; none() means that no row can match.
// Mixing the two up would either hide rows or read the list for nothing.
std::optional<BROWSECLASS::Narrowing> InvoiceSearchNarrowing(const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  using Row = CustomerInvoiceRow;
  const std::string& type = search.type;
  if (type == "Invoice #") {
    std::string text = UPPER(CLIP(search.text));
    if (text.empty()) return none();
    if (!plainText(text) || text.size() > decltype(Row::InvoiceNo)::size) return std::nullopt;
    // Cuts the column to the length typed, as the row test does: "inv10" becomes a comparison of
    // the first 5 characters, in capitals, with "INV10".
    return Narrowing{"upper(substr(" + column(ARINVALIAS, &ARI1.InvoiceNo) + ", 1, " + std::to_string(text.size()) +
                         ")) = ?",
                     {Value(text)}};
  }
  if (type == "Invoice Date") return sameDateIn(column(ARINVALIAS, &ARI1.InvoiceDate), search.date);
  if (type == "Due Date") return sameDateIn(column(ARINVALIAS, &ARI1.DueDate), search.date);
  if (type == "Job ID") return sameIgnoringCaseIn(column(ARINVALIAS, &ARI1.JobID), decltype(Row::JobID)::size, search.text);
  if (type == "Original Retention") return sameAmountIn(column(ARINVALIAS, &ARI1.Retention), search.amount);
  if (type == "Amount Paid") return sameAmountIn(column(ARINVALIAS, &ARI1.AmountReconciled), search.amount);
  if (type == "Description") {
    std::string text = UPPER(TRIM(search.text));
    if (text.empty()) return none();
    if (!plainText(text)) return std::nullopt;
    // The column is cut to the length of the row's field, so text beyond what the list holds does
    // not count. It need not be trimmed: what is found in the trimmed description is also found in
    // the untrimmed one.
    return Narrowing{"instr(upper(substr(" + column(ARINVALIAS, &ARI1.Description) + ", 1, " +
                         std::to_string(decltype(Row::Description)::size) + ")), ?) > 0",
                     {Value(text)}};
  }
  // The original and open amounts are worked out for each row.
  if (type == "Original Amount" || type == "Open Amount") return std::nullopt;
  // Agrees with the row test, which refuses an unknown type as well.
  return none();
}

// The receipt number is typed into the amount entry, the entry its search
// type shows.
bool ReceiptRowMatches(const CustomerReceiptRow& row, const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  const std::string& type = search.type;
  // The row's whole number is made a Decimal so that it can be compared with the amount typed;
  // 1042 finds receipt 1042.
  if (type == "Receipt Number") return sameAmount(Decimal(static_cast<long long>(row.ReceiptNumber)), search.amount);
  if (type == "Date") return sameDate(row.ReceiptDate, search.date);
  if (type == "Amount") return sameAmount(row.Amount, search.amount);
  // Check numbers and deposit references must be equal in full and in case, unlike an invoice's
  // job.
  if (type == "Check Number") return hasText(search) && CLIP(row.CheckNumber.view()) == CLIP(search.text);
  if (type == "Deposit Reference") return hasText(search) && CLIP(row.DepositRef.view()) == CLIP(search.text);
  if (type == "Unreconciled Amount") return sameAmount(row.UnreconciledAmount, search.amount);
  return false;
}

// SQL counterpart of ReceiptRowMatches. Each type here can be put as a condition, so unlike the
// invoices' function it returns one in every case, none() included.
std::optional<BROWSECLASS::Narrowing> ReceiptSearchNarrowing(const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  using Row = CustomerReceiptRow;
  const std::string& type = search.type;
  // The number is compared as it stands. sameAmountIn would bind 1042 as 104200 and miss the
  // receipt.
  if (type == "Receipt Number") return sameNumberIn(column(ARRCPT, &ARR.ReceiptNumber), search.amount);
  if (type == "Date") return sameDateIn(column(ARRCPT, &ARR.ReceiptDate), search.date);
  // The condition tests the sum of the amount and the credit card fee. Both are in cents, so the
  // sum compares directly with the cents bound.
  if (type == "Amount")
    return sameAmountIn("(" + column(ARRCPT, &ARR.Amount) + " + " + column(ARRCPT, &ARR.CreditCardFee) + ")",
                        search.amount);
  if (type == "Check Number")
    return sameClippedIn(column(ARRCPT, &ARR.CheckNumber), decltype(Row::CheckNumber)::size, search.text);
  if (type == "Deposit Reference")
    return sameClippedIn(column(ARRCPT, &ARR.DepositRef), decltype(Row::DepositRef)::size, search.text);
  // The parentheses keep the expression together as one side of the comparison, whatever operators
  // it is built from.
  if (type == "Unreconciled Amount") return sameAmountIn("(" + ReceiptUnappliedAmountSql("p.") + ")", search.amount);
  return none();
}

// Lien releases have no condition in SQL: their queue holds every row, and searchHistory runs this
// test on the rows directly. "Date" here means the cutoff date.
bool LienRowMatches(const CustomerLienRow& row, const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  const std::string& type = search.type;
  if (type == "Job ID") return hasText(search) && sameIgnoringCase(row.JobID.view(), search.text);
  if (type == "Date") return sameDate(row.CutoffDate, search.date);
  if (type == "Amount") return sameAmount(row.Amount, search.amount);
  return false;
}

// One test serves both orders and quotes, as both lists have the same row type; only the names of
// the number and date types differ between them.
bool OrderRowMatches(const CustomerOrderRow& row, const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  const std::string& type = search.type;
  if (type == "Order Number" || type == "Quote Number") {
    return hasText(search) && CLIP(row.Number.view()) == CLIP(search.text);
  }
  if (type == "Order Date" || type == "Quote Date") return sameDate(row.Date, search.date);
  // The whole description must be equal here, case included, whereas the invoice search takes any
  // part of it.
  if (type == "Description") return hasText(search) && CLIP(row.Description.view()) == CLIP(search.text);
  if (type == "Amount") return sameAmount(row.Amount, search.amount);
  return false;
}

namespace UpdateARCustSearchInternal {

// OrderRowMatches in SQL, for the orders' or the quotes' file.
template <class Record>
std::optional<BROWSECLASS::Narrowing> orderNarrowing(const HistorySearch& search, File& file, const Record& buffer,
                                                     const void* number, const void* date) {
  using Row = CustomerOrderRow;
  // The number and the date come in as addresses because the two files name these members
  // differently. Description and AMOUNT have the same name in both records, so they are taken from
  // the buffer. The buffer and both addresses must belong to the file passed.
  const std::string& type = search.type;
  if (type == "Order Number" || type == "Quote Number")
    return sameClippedIn(column(file, number), decltype(Row::Number)::size, search.text);
  if (type == "Order Date" || type == "Quote Date") return sameDateIn(column(file, date), search.date);
  if (type == "Description")
    return sameClippedIn(column(file, &buffer.Description), decltype(Row::Description)::size, search.text);
  if (type == "Amount") return sameAmountIn(column(file, &buffer.AMOUNT), search.amount);
  return none();
}

}  // namespace UpdateARCustSearchInternal

std::optional<BROWSECLASS::Narrowing> OrderSearchNarrowing(const HistorySearch& search) {
  // The buffer is passed for the addresses of its members, which lead to the columns; the values
  // it holds at the time play no part in the search.
  return UpdateARCustSearchInternal::orderNarrowing(search, ORHEADER, ORH, &ORH.OrderNumber, &ORH.OrderDate);
}

std::optional<BROWSECLASS::Narrowing> QuoteSearchNarrowing(const HistorySearch& search) {
  return UpdateARCustSearchInternal::orderNarrowing(search, ORQHEAD, ORQH, &ORQH.QuoteNumber, &ORQH.QuoteDate);
}

// SQL counterpart of RegisterSaleRowMatches; the sale number is the header's RECORDID and the
// amount its TOTAL, and the two functions must keep to the same fields.
std::optional<BROWSECLASS::Narrowing> RegisterSaleSearchNarrowing(const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  const std::string& type = search.type;
  if (type == "Sale Number") return sameNumberIn(column(CSHEADER, &CSH.RECORDID), search.amount);
  if (type == "Date") return sameDateIn(column(CSHEADER, &CSH.Date), search.date);
  if (type == "Amount") return sameAmountIn(column(CSHEADER, &CSH.TOTAL), search.amount);
  return none();
}

bool RegisterSaleRowMatches(const CustomerRegisterSaleRow& row, const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  const std::string& type = search.type;
  // The sale number is typed into the amount entry too, so its sign is ignored and zero finds
  // nothing.
  if (type == "Sale Number") return sameAmount(Decimal(static_cast<long long>(row.RecordID)), search.amount);
  if (type == "Date") return sameDate(row.Date, search.date);
  if (type == "Amount") return sameAmount(row.Total, search.amount);
  return false;
}

bool RefundRowMatches(const CustomerRefundRow& row, const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  // Refunds can be searched by receipt number only; under another type the search reports that
  // nothing was found.
  return search.type == "Receipt Number" && sameAmount(Decimal(static_cast<long long>(row.ReceiptNo)), search.amount);
}

bool ItemRowMatches(const ItemPurchasedRow& row, const HistorySearch& search) {
  using namespace UpdateARCustSearchInternal;
  // The item must be typed in full, though in either case. hasText keeps an empty entry from
  // finding rows without an item.
  return search.type == "Item ID" && hasText(search) && sameIgnoringCase(row.ITEMID.view(), search.text);
}

std::vector<FieldRef> ItemPurchasedRow::kvFields() {
  // The first nine fields stand in the order of ItemHeadings, which is also the numbering itemKey
  // uses. The two record numbers come last and have no heading; QUEUERECORDID is what sortItemList
  // knows a row by.
  return {fieldRef(ITEMID),   fieldRef(DESCRIPTION), fieldRef(TYPE),      fieldRef(Date),
          fieldRef(INVOICENO), fieldRef(QUANTITY),   fieldRef(UNITNAME),  fieldRef(UNITPRICE),
          fieldRef(TOTAL),    fieldRef(RECORDID),    fieldRef(QUEUERECORDID)};
}

const std::array<const char*, 9>& ItemHeadings() {
  // The headings without a sort mark. SortItemsByHeading copies them back before it marks a
  // column, so that only one column carries a mark.
  static const std::array<const char*, 9> headings{"Item ID", "Description", "Type",      "Date",  "Invoice No",
                                                   "Quantity", "Unit",       "Unit Price", "Total"};
  return headings;
}

void ShadeItemRows(Queue<ItemPurchasedRow>& items) {
  // The shade goes by position, not by the row's content, so it has to be set again after each
  // sort. Get brings the row into the queue's buffer and Put writes it back, which leaves the last
  // row in the buffer at the end.
  for (long row = 1; row <= items.Records(); ++row) {
    items.Get(row);
    items.Background = row % 2 == 0 ? GLO.LISTBOXGREENBAR : -1;
    items.Put();
  }
}

namespace UpdateARCustSearchInternal {

// The kv:: prefix is needed, as the parameter named descending hides the function of that name.
// Column 4, the date, has no case of its own and is served by the default.
QueueKey<ItemPurchasedRow> itemKey(int column, bool descending) {
  using R = ItemPurchasedRow;
  switch (column) {
    case 1: return descending ? kv::descending(&R::ITEMID) : kv::ascending(&R::ITEMID);
    case 2: return descending ? kv::descending(&R::DESCRIPTION) : kv::ascending(&R::DESCRIPTION);
    case 3: return descending ? kv::descending(&R::TYPE) : kv::ascending(&R::TYPE);
    case 5: return descending ? kv::descending(&R::INVOICENO) : kv::ascending(&R::INVOICENO);
    case 6: return descending ? kv::descending(&R::QUANTITY) : kv::ascending(&R::QUANTITY);
    case 7: return descending ? kv::descending(&R::UNITNAME) : kv::ascending(&R::UNITNAME);
    case 8: return descending ? kv::descending(&R::UNITPRICE) : kv::ascending(&R::UNITPRICE);
    case 9: return descending ? kv::descending(&R::TOTAL) : kv::ascending(&R::TOTAL);
    default: return descending ? kv::descending(&R::Date) : kv::ascending(&R::Date);
  }
}

bool endsWith(std::string_view text, std::string_view end) {
  // The length is tested first: for a text shorter than the ending the subtraction would wrap
  // round and substr would throw.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace UpdateARCustSearchInternal

void SortItemsByHeading(Queue<ItemPurchasedRow>& items, std::vector<std::string>& headings, bool shiftClick,
                        int column) {
  using namespace UpdateARCustSearchInternal;
  const auto& plain = ItemHeadings();
  // Shift-click goes back to the list's plain order, by date with the latest first, and leaves no
  // heading marked.
  if (shiftClick) {
    headings.assign(plain.begin(), plain.end());
    items.Sort({itemKey(4, true)});
  } else if (column >= 1 && column <= static_cast<int>(plain.size())) {
    std::size_t at = static_cast<std::size_t>(column - 1);
    // Read before the headings are put back, since the mark is the only record of the present
    // order. A first click on "Total" gives "Total[+]" and ascending order, the next "Total[-]"
    // and descending, a third "[+]" again. Clicking another column starts that one ascending. The
    // size test covers a list whose headings are not yet filled.
    bool ascendingNow = at < headings.size() && endsWith(headings[at], "[+]");
    headings.assign(plain.begin(), plain.end());
    headings[at] += ascendingNow ? "[-]" : "[+]";
    items.Sort({itemKey(column, ascendingNow)});
  }
  // Runs even when the column was out of range and nothing was sorted.
  ShadeItemRows(items);
}

// ---- the search box ----

HistorySearch UpdateARCustWindow::currentSearch() const {
  // Takes the four search fields as one copy. The type is clipped because the tests compare it
  // with whole names; the text keeps its blanks, and each test trims it in its own way.
  return {CLIP(SEARCHTYPE.view()), std::string(SEARCHTEXT.view()), SEARCHDATE, SEARCHAMOUNT};
}

// Finds the next row of the shown history list that matches and
// highlights it; says so when none does.
void UpdateARCustWindow::searchHistory() {
  using namespace UpdateARCustSearchInternal;
  // The copy has to outlive the tests below, which hold it by reference and run only after the
  // switch.
  HistorySearch search = currentSearch();
  int tab = QuickWindow["?SHEET2"].selected;
  std::string listUse;
  // The lists that page are searched by their browse, the row's values in
  // the queue's buffer; the others in their queue, which holds every row.
  std::function<bool()> bufferMatches;
  // Left without a value, it tells the browse that there is no condition in SQL and that
  // bufferMatches alone decides.
  std::optional<BROWSECLASS::Narrowing> narrowing;
  // Matches nothing until a tab with its rows in a queue sets it. Such a tab must set rows as
  // well, or the scan sees an empty list.
  std::function<bool(int)> rowMatches = [](int) { return false; };
  std::size_t rows = 0;
  std::string notFound;
  switch (tab) {
    case ReceiptsTab:
      listUse = "?RECEIPTLIST";
      bufferMatches = [&] { return ReceiptRowMatches(ReceiptRows, search); };
      narrowing = ReceiptSearchNarrowing(search);
      notFound = "No receipts found within selected search criteria.";
      break;
    case OrdersTab:
    case QuotesTab: {
      // Orders and quotes differ only in the queue, the list, the condition and the message, so
      // one case picks each of them by the tab.
      const CustomerOrderRow& orders = tab == OrdersTab ? OrderRows : QuoteRows;
      listUse = tab == OrdersTab ? "?SALESORDERLIST" : "?PRICEQUOTELIST";
      bufferMatches = [&] { return OrderRowMatches(orders, search); };
      narrowing = tab == OrdersTab ? OrderSearchNarrowing(search) : QuoteSearchNarrowing(search);
      notFound = tab == OrdersTab ? "No sales orders found within selected search criteria."
                                  : "No price quotes found within selected search criteria.";
      break;
    }
    case LiensTab:
      listUse = "?LIST:LIEN";
      rows = LienRows.records();
      // The scan counts rows as int from 1, the queue by size_t, hence the cast.
      rowMatches = [&](int row) { return LienRowMatches(LienRows.row(static_cast<std::size_t>(row)), search); };
      notFound = "No Lien Releases found within selected search criteria.";
      break;
    case RegisterSalesTab:
      listUse = "?LIST:4";
      bufferMatches = [&] { return RegisterSaleRowMatches(SaleRows, search); };
      narrowing = RegisterSaleSearchNarrowing(search);
      notFound = "No register sales found within selected search criteria.";
      break;
    case RefundsTab:
      listUse = "?REFUNDLIST";
      rows = RefundRows.records();
      rowMatches = [&](int row) { return RefundRowMatches(RefundRows.row(static_cast<std::size_t>(row)), search); };
      notFound = "No refunds found within selected search criteria.";
      break;
    case ItemsTab:
      listUse = "?ITEMLIST";
      rows = ItemRows.records();
      rowMatches = [&](int row) { return ItemRowMatches(ItemRows.row(static_cast<std::size_t>(row)), search); };
      notFound = "Item \"" + TRIM(search.text) + "\" not found within selected |search criteria.";
      break;
    default:
      listUse = "?BROWSE:2";
      bufferMatches = [&] { return InvoiceRowMatches(InvoiceRows, search); };
      narrowing = InvoiceSearchNarrowing(search);
      notFound = "No invoices found within selected search criteria.";
      break;
  }
  Control& list = QuickWindow[listUse];
  // Chooses the way to search. A browse needs bufferMatches set by the switch above; nullptr means
  // the rows and rowMatches are used instead. A tab added to one switch must be added to the other
  // in the same sense.
  CustomerHistoryBrowse* paged = historyListOfTab(tab);
  bool found = false;
  if (paged) {
    // The scan gives the row found, or 0 for none, so the test of row doubles as the test of
    // success. With row 3 of 5 highlighted it looks at 4 and 5, then starts again at 1.
    found = paged->FindNext(bufferMatches, narrowing);
  } else if (int row = WrapAroundScan(static_cast<int>(rows), list.selected, rowMatches)) {
    list.selected = row;
    found = true;
  }
  // The highlight was moved by code, so the list is sent the event that a selection by the user
  // would bring.
  if (found) POST(Event::NewSelection, list.number());
  else MESSAGE(notFound, "Search Unsuccessful", Icon::Asterisk);
  // Done whether or not a row was found, so that the user can search again or correct the entry at
  // once.
  focusSearchEntry();
}

CustomerHistoryBrowse* UpdateARCustWindow::historyListOfTab(int tab) {
  using namespace UpdateARCustSearchInternal;
  // nullptr marks the lists whose queue holds all their rows; searchHistory scans those itself.
  // The others give the browse that reads them page by page.
  switch (tab) {
    case ReceiptsTab: return &ReceiptBrowse;
    case OrdersTab: return &OrderBrowse;
    case QuotesTab: return &QuoteBrowse;
    case RegisterSalesTab: return &SaleBrowse;
    case LiensTab:
    case ItemsTab:
    case RefundsTab: return nullptr;
    default: return &InvoiceBrowse;
  }
}

// Asks SearchEntryOf, as chooseSearchType does, so the focus goes to the entry that shows.
void UpdateARCustWindow::focusSearchEntry() { SELECT(control(SearchEntryOf(SEARCHTYPE.view()))); }

// Only the entry that fits the type shows.
void UpdateARCustWindow::chooseSearchType() {
  std::string_view entry = SearchEntryOf(SEARCHTYPE.view());
  QuickWindow["?SEARCHTEXT"].hidden = entry != "?SEARCHTEXT";
  QuickWindow["?SEARCHDATE"].hidden = entry != "?SEARCHDATE";
  // The calendar button belongs to the date entry and must come and go with it.
  QuickWindow["?POPCALENDAR:SEARCHDATE"].hidden = entry != "?SEARCHDATE";
  QuickWindow["?SEARCHAMOUNT"].hidden = entry != "?SEARCHAMOUNT";
}

void UpdateARCustWindow::pickSearchDate() {
  Update();
  CALENDARCLASS calendar;
  // The date changes only when the user completes the choice; a calendar that is cancelled leaves
  // the earlier date. Reset follows in both cases.
  if (calendar.Ask("Select a Date", SEARCHDATE) == RequestCompleted) {
    SEARCHDATE = calendar.SelectedDate;
    DISPLAY(control("?SEARCHDATE"));
  }
  Reset();
}

// ---- sorting the items by their headings ----

void UpdateARCustWindow::sortItemList(bool shiftClick, int column) {
  Control& list = QuickWindow["?ITEMLIST"];
  // Sorting moves the rows, so the highlighted one is remembered by its QUEUERECORDID rather than
  // by its position. Zero means that there is nothing to restore.
  ULONG remembered = 0;
  // The selection counts from 1, may be 0 when nothing is highlighted, and is checked against the
  // queue before a row is read with it.
  if (list.selected >= 1 && static_cast<std::size_t>(list.selected) <= ItemRows.records()) {
    remembered = ItemRows.row(static_cast<std::size_t>(list.selected)).QUEUERECORDID;
  }
  SortItemsByHeading(ItemRows, list.headings, shiftClick, column);
  // The first row is the fallback when nothing was remembered, and an empty list gets 0. The loop
  // then moves the highlight to wherever the remembered row now stands: a row sorted from place 2
  // to place 7 leaves 7 selected.
  list.selected = ItemRows.records() > 0 ? 1 : 0;
  for (std::size_t row = 1; row <= ItemRows.records(); ++row) {
    if (remembered && ItemRows.row(row).QUEUERECORDID == remembered) list.selected = static_cast<int>(row);
  }
  RecordCountItems = RecordCountText(static_cast<long>(ItemRows.records()));
}

}  // namespace kv
