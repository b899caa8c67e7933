// The library's lists on 100,000 rows each, against plain SQL doing the same
// in the same run: a LIMIT query on the same index, its preparation timed as
// the making of our list is.
//
//   reconcile       the posted receipts to reconcile (a tenth of 100,000
//                   posted receipts partly applied, a fortieth with a check
//                   waiting in the ledger): first page, last page (End)
//   vendor pick     a pick list (the vendors by name): first page, and a
//                   locator keystroke (the page from the first name at or
//                   after the typed text)
//   invoice viewer  the posted invoice viewer's lines of one invoice
//   receipt viewer  the posted receipt viewer's invoices of one receipt
//   invoice batch   the invoice batch list's invoices of one batch, as its
//                   window lists them (with each customer's name): first
//                   page, last page (End), an invoice ID typed (the page
//                   from the first ID at or after it)
//   receipt batch   the receipt batch list's receipts of one batch, as its
//                   window lists them (the payer's name, the invoices
//                   paid): the same three, and for both batch lists the
//                   count and total shown under the rows (tally), and
//                   for the invoice batch a refill of the window's list
//                   (its page again with the count and total, the batch
//                   unchanged: ours answers the tally it knows)
//   history         the customer form's history lists of one customer, as
//                   the form sets them up (newest first, the documents of
//                   one day in the order added, voids hidden): the open
//                   invoices and the receipts, each its first page, its
//                   last page (End), a page down from the top again and
//                   again (PgDn), and the totals under it over every row
//                   (for the receipts what each has not applied, by its
//                   own applications); the register sales (newest first by
//                   date and time), the sales orders and the price quotes
//                   (newest first by date), their pages; and on the
//                   receipts the search box (a check number found near the
//                   end of the list, from its first row, and a text no row
//                   holds, which reads every row and wraps around) and
//                   Send To (every receipt to a file, as the send-to window
//                   reads the form's receipt list and writes it)
//
// Each list is set up as its window sets it up, a page being 25 rows; the
// lists that page by key read a page, the others read every row. Each line
// ends with the ratio of the SQL time to ours (1.00 is as fast as plain
// SQL). KV_BENCH_RECORDS sets another number of rows.
//
// With --engine postgresql the company is kept on a PostgreSQL server
// (KORVANE_BENCH_SERVER; `./korvane bench lists --engine postgresql` starts
// one for the run), in a schema of its own, and the lists that page by key
// run there: the vendor pick list and the invoice batch list, their first
// page, last page and locate, each against its goal of 50 ms. The plain
// SQL side is SQLite's and is not run there.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/BenchPasses.h"
#include "customers/UpdateARCust.h"
#include "platform/data/DataFolder.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/FileStatements.h"
#include "platform/data/TallyMatching.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/GLTRANSB.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "platform/expression/Expression.h"
#include "platform/kits/SendToWindow.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "platform/ui/Window.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "receipts/entry/BrowseARRecptWindow.h"
#include "receipts/posted/ReconcileListBrowse.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/ReceiptAmounts.h"
#include "siblings/SentList.h"

namespace kv {
namespace {


constexpr int PageRows = 25;
constexpr int Keystrokes = 200;
constexpr int Refills = 20;
constexpr ULONG ViewedInvoice = 1;      // the invoice whose lines the viewer lists
constexpr ULONG ViewedReceipt = 900000; // the receipt whose invoices the viewer lists
constexpr USHORT Batch = 1;

std::size_t recordCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 100000;
}

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("kv-bench-lists-" + std::to_string(::getpid()));
}

std::vector<File*> files() {
  return {&ARCUST,   &ARRCPT,   &ARINV,  &ARINVREC, &GLTRANSGROUP, &GLTRANSB,
          &APVENDOR, &ARDETAIL, &ARINVB, &ARRCPTB,  &ARINVREB, &ARINVALIAS, &CSHEADER, &ORHEADER, &ORQHEAD};
}

// Milliseconds per operation of each pass, by name ("vendor pick open ours").
std::map<std::string, std::vector<double>> milliseconds;

const char* const words[] = {"Abbott", "Bayside", "Cascade", "Delgado", "Eastside", "Frontier", "Granite", "Harbor",
                             "Ironwood", "Keystone", "Lakeview", "Magnolia", "Northern", "Oakridge", "Pacific",
                             "Riverside", "Summit", "Tri-County", "Valley", "Westgate"};

// Invoice and receipt numbers of the batches, typed on their lists.
std::vector<std::string> typedNumbers(std::size_t records) {
  std::mt19937 random(11);
  std::vector<std::string> numbers;
  for (int i = 0; i < Keystrokes; ++i) numbers.push_back(std::to_string(1 + random() % records));
  return numbers;
}

std::vector<std::string> typedTexts() {
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (int i = 0; i < Keystrokes; ++i) texts.push_back(std::string(words[random() % 20]).substr(0, 1 + random() % 4));
  return texts;
}

// ---- the company ----

void makeReceipts(std::size_t records) {
  LOGOUT(5, {&ARCUST, &ARRCPT, &ARINV, &ARINVREC, &GLTRANSGROUP});
  CLEAR(ARCUST);
  ARC.CustomerID = 1;
  ARC.CustomerName = "Abbott Mechanical";
  ADD(ARCUST);
  for (std::size_t i = 1; i <= records; ++i) {
    ULONG id = static_cast<ULONG>(i);
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = id;
    ARR.CustomerID = 1;
    ARR.Posted = 1;
    ARR.Amount = Decimal(100);
    ARR.ReceiptDate = static_cast<LONG>(80000 + i % 365);
    ARR.CheckNumber = "C" + std::to_string(i);
    ADD(ARRCPT);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = 1;
    ARI.Posted = 1;
    ARI.Amount = Decimal(100);
    ARI.InvoiceDate = static_cast<LONG>(80000 + i % 365);
    ADD(ARINV);
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = id;
    ARIR.InvoiceID = id;
    ARIR.CustomerID = 1;
    ARIR.AmountReceived = i % 10 == 0 ? Decimal(50) : Decimal(100);
    ADD(ARINVREC);
    if (i % 40 == 0) {
      CLEAR(GLTRANSGROUP);
      GLTG.GroupID = static_cast<USHORT>(i / 40);
      GLTG.ReceiptNumber = id;
      GLTG.CheckAmount = Decimal(20);
      ADD(GLTRANSGROUP);
    }
  }
  COMMIT();
}

void makeOthers(std::size_t records) {
  std::mt19937 random(42);
  LOGOUT(5, {&APVENDOR, &ARDETAIL, &ARINVREC, &ARINVB, &ARRCPTB, &CSHEADER, &ORHEADER, &ORQHEAD});
  for (std::size_t i = 1; i <= records; ++i) {
    ULONG id = static_cast<ULONG>(i);
    CLEAR(APVENDOR);
    APV.VendorID = id;
    APV.VendorName = std::string(words[random() % 20]) + " " + std::to_string(random() % 100000) + " Supply";
    APV.City = "Dayton";
    ADD(APVENDOR);
    CLEAR(ARDETAIL);
    ARD.DETAILID = id;
    ARD.INVOICEID = ViewedInvoice;
    ARD.SEQUENCENO = id;
    ARD.Description = "Line " + std::to_string(i);
    ARD.AMOUNT = Decimal(10);
    ADD(ARDETAIL);
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = ViewedReceipt;
    ARIR.InvoiceID = id;
    ARIR.AmountReceived = Decimal(1);
    ADD(ARINVREC);
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    ARIB.BatchNo = std::to_string(Batch);
    ARIB.CustomerID = 1;
    ARIB.InvoiceNo = std::to_string(100000 + i);
    ARIB.Description = "Service call " + std::to_string(i);
    ARIB.AMOUNT = Decimal(100);
    ADD(ARINVB);
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = id;
    ARRB.BATCHID = Batch;
    ARRB.CUSTOMERID = 1;
    ARRB.AMOUNT = Decimal(100);
    ADD(ARRCPTB);
    CLEAR(CSHEADER);
    CSH.RECORDID = id;
    CSH.CUSTOMERID = 1;
    CSH.Date = static_cast<LONG>(80000 + i % 365);
    CSH.Time = static_cast<LONG>(100 * (i % 7));
    CSH.TOTAL = Decimal(100);
    ADD(CSHEADER);
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    ORH.CUSTOMERID = 1;
    ORH.OrderNumber = "SO-" + std::to_string(i);
    ORH.OrderDate = static_cast<LONG>(80000 + i % 365);
    ORH.AMOUNT = Decimal(100);
    ADD(ORHEADER);
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = id;
    ORQH.CUSTOMERID = 1;
    ORQH.QuoteNumber = "Q-" + std::to_string(i);
    ORQH.QuoteDate = static_cast<LONG>(80000 + i % 365);
    ORQH.AMOUNT = Decimal(100);
    ADD(ORQHEAD);
  }
  COMMIT();
}

// ---- the lists as their windows set them up ----

struct TwoColumns {
  ULONG Number = 0;
  STRING<50> Text;
  std::vector<FieldRef> kvFields() { return {fieldRef(Number), fieldRef(Text)}; }
};

// A list of two columns on a key of `file`, limited to `limit` in `range`
// when one is named; a page at a time when `paged`.
struct List {
  WINDOWMANAGER manager;
  Queue<TwoColumns> queue;
  VIEWMANAGER view;
  BROWSECLASS browse;
  ULONG limit = 0;
  List(const Key& key, const FieldRef& number, const FieldRef& text, bool paged) : view(*key.file) {
    browse.Init(1, queue, view, manager);
    browse.AddSortOrder(key);
    browse.AddField(number, fieldRef(queue.Number));
    browse.AddField(text, fieldRef(queue.Text));
    if (paged) browse.SetPageRows(PageRows);
  }
};

struct ReconcileList {
  WINDOWMANAGER manager;
  Queue<ReconcileQRow> queue;
  VIEWMANAGER view{ARRCPT};
  ReconcileListBrowse browse;
  ReconcileList() {
    browse.Init(1, queue, view, manager);
    browse.SetPageRows(PageRows);
  }
};

std::unique_ptr<List> vendorPick() {
  return std::make_unique<List>(APVENDORRecord::KEYVENDORNAME, fieldRef(APV.VendorID), fieldRef(APV.VendorName), true);
}

// The batch lists as their windows set them up, paging by key.
struct InvoiceBatchList {
  WINDOWMANAGER manager;
  Queue<BatchInvoiceRow> rows;
  std::set<ULONG> selected;
  VIEWMANAGER view{ARINVB};
  STRING<10> batchNo;
  BatchInvoiceBrowse browse{rows, selected};
  InvoiceBatchList() {
    batchNo = std::to_string(Batch);
    browse.SetUp(1, view, manager, batchNo);
    browse.SetPageRows(PageRows);
  }
};

struct ReceiptBatchList {
  WINDOWMANAGER manager;
  Queue<ReceiptRow> rows;
  std::set<ULONG> selected;
  VIEWMANAGER view{ARRCPTB};
  USHORT batch = Batch;
  ReceiptBrowse browse{rows, selected};
  ReceiptBatchList() {
    browse.SetUp(1, view, manager, batch);
    browse.SetPageRows(PageRows);
  }
};

// The viewers page by key; the history's receipts hold every row.
std::unique_ptr<List> invoiceViewer() {
  auto list = std::make_unique<List>(ARDETAILRecord::KEYINVOICEID, fieldRef(ARD.DETAILID), fieldRef(ARD.Description), true);
  list->limit = ViewedInvoice;
  list->browse.AddRange("ARD:INVOICEID", fieldRef(list->limit));
  return list;
}

std::unique_ptr<List> receiptViewer() {
  auto list = std::make_unique<List>(ARINVRECRecord::KEYRECEIPTNUMBER, fieldRef(ARIR.InvoiceID), fieldRef(ARIR.AmountReceived), true);
  list->limit = ViewedReceipt;
  list->browse.AddRange("ARIR:ReceiptNumber", fieldRef(list->limit));
  return list;
}

// A customer history list as the customer form sets it up: the customer's
// documents newest first, those of one day in the order they were added,
// voided ones hidden, a page at a time.
struct HistoryList {
  WINDOWMANAGER manager;
  Queue<TwoColumns> queue;
  VIEWMANAGER view;
  BROWSECLASS browse;
  ULONG customer = 1;
  BYTE hideVoids = 1;
  HistoryList(const Key& key, const char* range, const char* newestFirst, const std::string& filter,
              const FieldRef& number, const FieldRef& text)
      : view(*key.file) {
    PUSHBIND();
    BIND("LOC:HideVoids", hideVoids);
    browse.Init(1, queue, view, manager);
    browse.AddSortOrder(key);
    browse.AddRange(range, fieldRef(customer));
    view.AppendOrder(newestFirst);
    browse.SetFilter(filter);
    browse.AddField(number, fieldRef(queue.Number));
    browse.AddField(text, fieldRef(queue.Text));
    browse.SetPageRows(PageRows);
  }
  ~HistoryList() { POPBIND(); }
  HistoryList(const HistoryList&) = delete;
  HistoryList& operator=(const HistoryList&) = delete;
};

std::unique_ptr<HistoryList> receiptHistory() {
  return std::make_unique<HistoryList>(ARRCPTRecord::KEYCUSTOMERID, "ARR:CustomerID", "-ARR:ReceiptDate",
                                       "(LOC:HideVoids=0 OR ARR:VoidID=0)", fieldRef(ARR.ReceiptNumber),
                                       fieldRef(ARR.CheckNumber));
}

std::unique_ptr<HistoryList> invoiceHistory() {
  return std::make_unique<HistoryList>(
      ARINVALIASRecord::KEYCUSTOMERID, "ARI1:CustomerID", "-ARI1:InvoiceDate",
      "(" + InvoiceListedAsOpenCondition("ARI1") + " AND (LOC:HideVoids=0 OR ARI1:Voided=0))", fieldRef(ARI1.InvoiceID),
      fieldRef(ARI1.Description));
}

std::unique_ptr<HistoryList> saleHistory() {
  return std::make_unique<HistoryList>(CSHEADERRecord::KEYCUSTOMERID, "CSH:CUSTOMERID", "-CSH:Date,-CSH:Time", "",
                                       fieldRef(CSH.RECORDID), fieldRef(CSH.INVOICENO));
}

std::unique_ptr<HistoryList> orderHistory() {
  return std::make_unique<HistoryList>(ORHEADERRecord::KEYCUSTOMERID, "ORH:CUSTOMERID", "-ORH:OrderDate", "",
                                       fieldRef(ORH.ORDERID), fieldRef(ORH.OrderNumber));
}

std::unique_ptr<HistoryList> quoteHistory() {
  return std::make_unique<HistoryList>(ORQHEADRecord::KEYCUSTOMERID, "ORQH:CUSTOMERID", "-ORQH:QuoteDate", "",
                                       fieldRef(ORQH.QUOTEID), fieldRef(ORQH.QuoteNumber));
}

// The receipt searched for near the end of the history list (newest
// first: the receipts of the oldest day, every 365th, come last), a few
// rows before it.
std::string searchedCheck(std::size_t records) {
  std::size_t oldestDay = records / 365;
  return "C" + std::to_string(oldestDay > 3 ? (oldestDay - 3) * 365 : records);
}

// The customer form's receipt list with the columns it shows (the amount
// with its card fee, what each receipt has not applied by its own
// applications), set up and filled as the form sets it up and fills it, on
// the form's own list control, for the send-to window.
struct FormReceiptBrowse : BROWSECLASS {
  explicit FormReceiptBrowse(Queue<CustomerReceiptRow>& rows) : rows_(rows) {}
  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    FillReceiptHistoryRow(rows_);
  }
  Queue<CustomerReceiptRow>& rows_;
};

struct FormReceiptList {
  Window form{"zunar$zunardb", "P113$QUICKWINDOW"};
  WINDOWMANAGER manager;
  Queue<CustomerReceiptRow> rows;
  VIEWMANAGER view{ARRCPT};
  FormReceiptBrowse browse{rows};
  ULONG customer = 1;
  BYTE hideVoids = 1;
  FormReceiptList() {
    PUSHBIND();
    BIND("LOC:HideVoids", hideVoids);
    manager.window = &form;
    browse.Init(form.number("?RECEIPTLIST"), rows, view, manager);
    SetUpReceiptHistoryList(browse, view, rows, fieldRef(customer));
    browse.SetPageRows(PageRows);
  }
  ~FormReceiptList() { POPBIND(); }
  FormReceiptList(const FormReceiptList&) = delete;
  FormReceiptList& operator=(const FormReceiptList&) = delete;
};

std::filesystem::path sentFile(const char* side) { return folder() / (std::string("sent-") + side + ".csv"); }

// The totals under the lists, as the form asks for them.
const std::vector<ViewSum> receiptSums = {ViewSum::OfField("ARR:Amount"),
                                          ViewSum::OfSql(ReceiptUnappliedAmountSql("p."), ReceiptUnappliedAmountSqlPlaces)};
const std::vector<ViewSum> invoiceSums = {
    ViewSum::OfField("ARI1:Amount"),    ViewSum::OfField("ARI1:AmountReconciled"),
    ViewSum::OfField("ARI1:RetentionReconciled"), ViewSum::OfField("ARI1:RetentionBillingsApplied"),
    ViewSum::OfField("ARI1:Retention"), ViewSum::OfField("ARI1:DiscountReconciled")};

// ---- plain SQL ----

struct Sql {
  sqlite3* db = nullptr;
  Sql() { sqlite3_open_v2(DatabasePath(folder().string()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr); }
  ~Sql() { sqlite3_close(db); }
  // Prepares, binds `text` to ?1 when given, steps to the end touching
  // what the rows hold, and finalises: the rows.
  std::size_t rows(const char* sql, const std::string* text = nullptr) const {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (text) sqlite3_bind_text(s, 1, text->c_str(), -1, SQLITE_TRANSIENT);
    std::size_t n = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      ++n;
      for (int c = 0; c < sqlite3_column_count(s); ++c) bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c));
    }
    benchmark::DoNotOptimize(bytes);
    sqlite3_finalize(s);
    return n;
  }
};

#define RECONCILE_QUERY(ORDER)                                                                                      \
  "SELECT r.ReceiptNumber, r.CustomerID, c.CustomerName, r.JobID, r.ReceiptDate, c.CurrentBalance, "               \
  "r.Amount - (SELECT IFNULL(SUM(l.AmountReceived), 0) FROM ARINVREC l WHERE l.ReceiptNumber = r.ReceiptNumber) "   \
  "+ (SELECT IFNULL(SUM(i.ReceivedThisReceipt), 0) FROM ARINVREC l JOIN ARINV i ON i.InvoiceID = l.InvoiceID "      \
  "   WHERE l.ReceiptNumber = r.ReceiptNumber AND i.CurrentReceipt = r.ReceiptNumber) "                             \
  "- (SELECT IFNULL(SUM(g.CheckAmount), 0) FROM GLTRANSGROUP g WHERE g.ReceiptNumber = r.ReceiptNumber) AS leftAmount, " \
  "r.RetentionPaid - (SELECT IFNULL(SUM(l.RetentionReceived), 0) FROM ARINVREC l "                                  \
  "   WHERE l.ReceiptNumber = r.ReceiptNumber) AS leftRetention, "                                                  \
  "EXISTS (SELECT 1 FROM ARINV i WHERE i.CurrentReceipt = r.ReceiptNumber) AS held "                                \
  "FROM ARRCPT r LEFT JOIN ARCUST c ON c.CustomerID = r.CustomerID "                                                \
  "WHERE r.Posted <> 0 AND r.MiscReceipt <> 1 AND r.VoidID = 0 AND r.REFUNDAMOUNT <> r.Amount "                     \
  "AND (leftAmount <> 0 OR leftRetention <> 0 OR held) ORDER BY r.ReceiptNumber " ORDER " LIMIT 25"

// The batch lists' columns: the invoice with its customer's name; the
// receipt with its payer's name and the numbers of the invoices it pays.
#define INVOICE_BATCH_QUERY(WHERE, ORDER)                                                                        \
  "SELECT b.rowid, b.InvoiceID, b.CustomerID, c.CustomerName, b.InvoiceNo, b.Description, b.TYPE, "             \
  "b.INVOICEDATE, b.PREPAID, b.JobID, b.AMOUNT, b.ATTACHMENTS FROM ARINVB b "                                   \
  "LEFT JOIN ARCUST c ON c.CustomerID = b.CustomerID WHERE b.BatchNo = '1' " WHERE                             \
  " ORDER BY b.BatchNo " ORDER ", b.InvoiceID " ORDER " LIMIT 25"

#define RECEIPT_BATCH_QUERY(WHERE, ORDER)                                                                        \
  "SELECT r.rowid, r.ReceiptNumber, r.CUSTOMERID, c.CustomerName, r.MiscSource, "                               \
  "(SELECT group_concat(i.InvoiceNo) FROM ARINVREB l LEFT JOIN ARINV i ON i.InvoiceID = l.InvoiceID "           \
  " WHERE l.ReceiptNumber = r.ReceiptNumber), "                                                                 \
  "r.RECEIPTDATE, r.CHECKNUMBER, r.DepositRef, r.GLACCOUNT, r.AMOUNT FROM ARRCPTB r "                           \
  "LEFT JOIN ARCUST c ON c.CustomerID = r.CUSTOMERID WHERE r.BATCHID = 1 " WHERE                               \
  " ORDER BY r.BATCHID " ORDER ", r.ReceiptNumber " ORDER " LIMIT 25"

// The history lists' queries: the receipts, and the open invoices (the
// open-invoice test as the list's filter puts it into SQL).
#define RECEIPT_HISTORY(WHERE, ORDER)                                                                            \
  "SELECT rowid, ReceiptNumber, CheckNumber, ReceiptDate FROM ARRCPT WHERE CustomerID = 1 AND VoidID = 0 " WHERE \
  " ORDER BY ReceiptDate " ORDER " LIMIT 25"
// The next receipt after a row (?1 its date, ?2 its position) whose check
// number is ?3, in the list's order, and the first from the top up to it.
#define RECEIPT_SEARCH(AFTER)                                                                                    \
  "SELECT rowid, ReceiptDate FROM ARRCPT WHERE CustomerID = 1 AND VoidID = 0 AND " AFTER                        \
  " AND CheckNumber LIKE ?3 ORDER BY ReceiptDate DESC, rowid LIMIT 1"
#define SALE_HISTORY(WHERE, ORDER)                                                                              \
  "SELECT rowid, RECORDID, INVOICENO, Date, Time FROM CSHEADER WHERE CUSTOMERID = 1 " WHERE " ORDER BY " ORDER " LIMIT 25"
#define ORDER_HISTORY(WHERE, ORDER)                                                                             \
  "SELECT rowid, ORDERID, OrderNumber, OrderDate FROM ORHEADER WHERE CUSTOMERID = 1 " WHERE                     \
  " ORDER BY OrderDate " ORDER " LIMIT 25"
#define QUOTE_HISTORY(WHERE, ORDER)                                                                             \
  "SELECT rowid, QUOTEID, QuoteNumber, QuoteDate FROM ORQHEAD WHERE CUSTOMERID = 1 " WHERE                      \
  " ORDER BY QuoteDate " ORDER " LIMIT 25"
#define OPEN_INVOICE                                                                                            \
  "((Type = 2 AND Amount + Tax1 + Tax2 + Tax3 + Tax4 + Tax5 - AmountReconciled <> 0) OR "                       \
  "(Type <> 2 AND Amount - AmountReconciled <> 0) OR Retention - (RetentionBillingsApplied + RetentionReconciled) <> 0)"
#define INVOICE_HISTORY(WHERE, ORDER)                                                                           \
  "SELECT rowid, InvoiceID, Description, InvoiceDate FROM ARINV WHERE CustomerID = 1 AND Voided = 0 AND " OPEN_INVOICE \
  " " WHERE " ORDER BY InvoiceDate " ORDER " LIMIT 25"

// ---- the races ----

template <class Body>
void timed(benchmark::State& state, const std::string& name, int operations, Body body,
           const std::function<void()>& untimed = {}) {
  for (auto _ : state) {
    if (untimed) untimed();
    auto start = std::chrono::steady_clock::now();
    body();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    milliseconds[name].push_back(s * 1000 / operations);
  }
}

void check(bool held, const char* what) {
  if (held) return;
  std::fprintf(stderr, "bench_lists: %s\n", what);
  std::abort();
}

// `before`, untimed, runs before each pass of ours.
void race(const std::string& name, std::function<void()> ours, std::function<void(const Sql&)> sql,
          int operations = 1, std::function<void()> before = {}) {
  benchmark::RegisterBenchmark((name + " ours").c_str(), [name, ours, operations, before](benchmark::State& state) {
    timed(state, name + " ours", operations, ours, before);
  })->Iterations(benchpasses::passCount())->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + " sql").c_str(), [name, sql, operations](benchmark::State& state) {
    Sql db;
    timed(state, name + " sql", operations, [&] { sql(db); });
  })->Iterations(benchpasses::passCount())->UseManualTime()->Unit(benchmark::kMillisecond);
}

// A list made and its first page read; `rows` rows when it holds all.
void raceOpen(const std::string& name, std::function<std::unique_ptr<List>()> make, const char* query, long rows) {
  race(
      name + " open",
      [make, rows] {
        auto list = make();
        list->browse.ReadFirstPage();
        check(list->browse.Records() == rows, "a list holds other rows than it should");
      },
      [query](const Sql& db) { check(db.rows(query) == PageRows, "the query gave other rows"); });
}

// A batch list's first page, its last page (End), and a number typed on it
// (the page from the first row at or after it), each list made inside the
// timed part as the SQL side prepares its query there.
template <class BatchList>
void raceBatchList(const std::string& name, const char* first, const char* last, const char* located,
                   std::size_t records) {
  race(
      name + " open",
      [] {
        BatchList list;
        list.browse.ReadFirstPage();
        check(list.browse.Records() == PageRows, "a batch list's first page is short");
      },
      [first](const Sql& db) { check(db.rows(first) == PageRows, "the batch query's page is short"); });
  race(
      name + " end",
      [] {
        BatchList list;
        list.browse.ReadLastPage();
        check(list.browse.Records() == PageRows, "a batch list's last page is short");
      },
      [last](const Sql& db) { check(db.rows(last) == PageRows, "the batch query's last page is short"); });
  static const std::vector<std::string> numbers = typedNumbers(records);
  race(
      name + " locate",
      [] {
        BatchList list;
        for (const std::string& typed : numbers) check(list.browse.Locate(typed), "a typed number was not found");
      },
      [located](const Sql& db) {
        for (const std::string& typed : numbers) check(db.rows(located, &typed) > 0, "the typed number's query found nothing");
      },
      Keystrokes);
}

// A history list's first page, its last page (End), and pages down from the
// top (PgDn from the page's last row, again and again: a page read each
// time), each list made inside the timed part; the SQL side reads its
// first page and then on from the last row of the page before, as a page
// down seeks on from the page's last row.
void raceHistory(const std::string& name, std::unique_ptr<HistoryList> (*make)(), const char* first,
                 const char* last, const char* after) {
  race(
      name + " open",
      [make] {
        auto list = make();
        list->browse.ReadFirstPage();
        check(list->browse.Records() == PageRows, "a history list's first page is short");
      },
      [first](const Sql& db) { check(db.rows(first) == PageRows, "the history query's page is short"); });
  race(
      name + " end",
      [make] {
        auto list = make();
        list->browse.ReadLastPage();
        check(list->browse.Records() == PageRows, "a history list's last page is short");
      },
      [last](const Sql& db) { check(db.rows(last) == PageRows, "the history query's last page is short"); });
  race(
      name + " page down",
      [make] {
        auto list = make();
        list->browse.ReadFirstPage();
        list->browse.Move(PageRows - 1);  // the page's last row: each page down reads a page
        for (int key = 0; key < Keystrokes; ++key) {
          list->browse.Move(PageRows);
          check(list->browse.Records() == PageRows, "a page down is short");
        }
      },
      [after](const Sql& db) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db.db, after, -1, &s, nullptr);
        // The last row's date, position and (the register sales') time.
        long long day = 1LL << 40;
        long long row = 0;
        long long time = 0;
        bool timed = sqlite3_bind_parameter_count(s) >= 3;
        for (int key = 0; key <= Keystrokes; ++key) {
          sqlite3_bind_int64(s, 1, day);
          sqlite3_bind_int64(s, 2, row);
          if (timed) sqlite3_bind_int64(s, 3, time);
          int rows = 0;
          while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            row = sqlite3_column_int64(s, 0);
            day = sqlite3_column_int64(s, 3);
            if (timed) time = sqlite3_column_int64(s, 4);
          }
          sqlite3_reset(s);
          check(rows == PageRows, "the history query's next page is short");
        }
        sqlite3_finalize(s);
      },
      Keystrokes);
}

// A statement's rows, each row's position (its first column) and date (the
// column `date`) to `take`; the rows.
int stepRows(sqlite3_stmt* s, int date, const std::function<void(long long, long long)>& take = {}) {
  int rows = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    ++rows;
    if (take) take(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, date));
  }
  sqlite3_reset(s);
  return rows;
}

// The search box on the receipts: the list's first page, the search from
// its first row, the page at the row found. The SQL side reads the same
// first page, asks for the first row after the first one whose check
// number is LIKE the text (and, finding none, for the first from the top
// up to that row), then reads the page from the row found (completed
// upward near the end, as ours is).
void raceSearch(const std::string& name, const std::string& text, bool found) {
  race(
      name,
      [text, found] {
        auto list = receiptHistory();
        list->browse.ReadFirstPage();
        // The search box's "Check Number": the row's test, and its test in SQL.
        HistorySearch search{"Check Number", text, 0, Decimal()};
        bool hit = list->browse.FindNext([&] { return CLIP(list->queue.Text.view()) == CLIP(search.text); },
                                         ReceiptSearchNarrowing(search));
        check(hit == found && list->browse.Records() == PageRows, "the history search went wrong");
        check(!found || CLIP(list->browse.RowValues(list->browse.Choice())[1].toString()) == text,
              "the history search highlighted another row");
      },
      [text, found](const Sql& db) {
        sqlite3_stmt* first = nullptr;
        sqlite3_stmt* after = nullptr;
        sqlite3_stmt* upTo = nullptr;
        sqlite3_stmt* below = nullptr;
        sqlite3_stmt* above = nullptr;
        sqlite3_prepare_v2(db.db, RECEIPT_HISTORY("", "DESC, rowid"), -1, &first, nullptr);
        sqlite3_prepare_v2(db.db, RECEIPT_SEARCH("(ReceiptDate < ?1 OR (ReceiptDate = ?1 AND rowid > ?2))"), -1, &after,
                           nullptr);
        sqlite3_prepare_v2(db.db, RECEIPT_SEARCH("(ReceiptDate > ?1 OR (ReceiptDate = ?1 AND rowid <= ?2))"), -1, &upTo,
                           nullptr);
        sqlite3_prepare_v2(db.db, RECEIPT_HISTORY("AND (ReceiptDate < ?1 OR (ReceiptDate = ?1 AND rowid >= ?2))", "DESC, rowid"),
                           -1, &below, nullptr);
        sqlite3_prepare_v2(db.db, RECEIPT_HISTORY("AND (ReceiptDate > ?1 OR (ReceiptDate = ?1 AND rowid < ?2))", "ASC, rowid DESC"),
                           -1, &above, nullptr);
        // The page's columns: position, number, check number, date.
        long long row = 0;
        long long startDay = 0;
        stepRows(first, 3, [&](long long r, long long d) {
          if (row) return;
          row = r;
          startDay = d;
        });
        long long foundRow = 0;
        long long day = 0;
        for (sqlite3_stmt* search : {after, upTo}) {
          if (foundRow) break;
          sqlite3_bind_int64(search, 1, startDay);
          sqlite3_bind_int64(search, 2, row);
          sqlite3_bind_text(search, 3, text.c_str(), -1, SQLITE_TRANSIENT);
          stepRows(search, 1, [&](long long r, long long d) {
            foundRow = r;
            day = d;
          });
        }
        check((foundRow != 0) == found, "the search query went wrong");
        if (!foundRow) {
          foundRow = row;
          day = startDay;
        }
        sqlite3_bind_int64(below, 1, day);
        sqlite3_bind_int64(below, 2, foundRow);
        int rows = stepRows(below, 3);
        if (rows < PageRows) {
          sqlite3_bind_int64(above, 1, day);
          sqlite3_bind_int64(above, 2, foundRow);
          rows += std::min(stepRows(above, 3), PageRows - rows);
        }
        check(rows == PageRows, "the search query's page is short");
        for (sqlite3_stmt* s : {first, after, upTo, below, above}) sqlite3_finalize(s);
      });
}

// Send To on the receipts: every receipt of the customer's list to a file,
// as the send-to window reads the form's list (a page at a time) and
// writes it (the headings, the rows as shown, the total of what is not
// applied). The SQL side reads the same rows in the same order in one
// query, with what each has not applied by the same rule in SQL, and
// writes the same lines through the same pictures; main compares the files.
void raceSendTo(std::size_t records) {
  race(
      "history receipts send to",
      [records] {
        FormReceiptList list;
        list.browse.ReadFirstPage();
        SendToParameters parameters;
        parameters.listControl = "?RECEIPTLIST";
        parameters.totals = true;
        parameters.totalledColumns = {10};
        std::optional<SentList> sent = SentListOf(list.form, parameters);
        check(sent && !sent->unreadable && sent->rows == records, "the send-to list is wrong");
        std::ofstream out(sentFile("ours"), std::ios::binary | std::ios::trunc);
        bool read = PutDelimitedLines(*sent, ',', [&](const std::string& line) { out << toUtf8(line) << "\r\n"; });
        out.close();
        check(read && out.good(), "the sent file could not be written");
      },
      [](const Sql& db) {
        std::string query = "SELECT ReceiptNumber, ReceiptDate, CheckNumber, GLAccount, DepositRef, "
                            "Amount + CreditCardFee, CreditCardFee, " +
                            ReceiptUnappliedAmountSql("p.") +
                            " FROM ARRCPT AS p WHERE CustomerID = 1 AND VoidID = 0 ORDER BY ReceiptDate DESC, rowid";
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db.db, query.c_str(), -1, &s, nullptr);
        std::ofstream out(sentFile("sql"), std::ios::binary | std::ios::trunc);
        auto write = [&](const std::vector<std::string>& cells) {
          std::string line;
          for (std::size_t c = 0; c < cells.size(); ++c) line += (c ? "," : "") + DelimitedCell(TRIM(cells[c]), ',');
          out << toUtf8(line) << "\r\n";
        };
        write({"Receipt #", "Date", "Check Number", "Cash Account", "Deposit Ref.", "Amount", "Credit Card Fee",
               "Unreconciled Amt."});
        auto text = [s](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); };
        auto money = [s](int c) { return Decimal::fromScaled(sqlite3_column_int64(s, c), 2); };
        Decimal unapplied;
        while (sqlite3_step(s) == SQLITE_ROW) {
          Decimal left = money(7);
          unapplied += left;
          write({FORMAT(Value(sqlite3_column_int64(s, 0)), "@n_10"), FORMAT(Value(sqlite3_column_int64(s, 1)), "@d01b"),
                 FORMAT(Value(text(2)), "@s15"), FORMAT(Value(text(3)), "@s12"), FORMAT(Value(text(4)), "@s8"),
                 FORMAT(money(5), "@n-15.2"), FORMAT(money(6), "@n-15.2b"), FORMAT(left, "@n-15.2")});
        }
        sqlite3_finalize(s);
        write({"Total", "", "", "", "", "", "", FORMAT(unapplied, "@n-31.2")});
        out.close();
        check(out.good(), "the SQL side's file could not be written");
      });
}

// A record of another file saved: the connection has written, so the
// tally races below count their batch rather than answer what they knew.
void writeElsewhere() {
  CLEAR(APVENDOR);
  APV.VendorID = 1;
  GET(APVENDOR, APV.KEYVENDORID);
  PUT(APVENDOR);
  check(ERRORCODE() == 0, "a vendor could not be saved");
}

void registerRaces(std::size_t records) {
  long all = static_cast<long>(records);
  race(
      "reconcile open",
      [] {
        ReconcileList list;
        list.browse.ReadFirstPage();
        check(list.browse.Records() == PageRows, "the reconcile list's page is short");
      },
      [](const Sql& db) { check(db.rows(RECONCILE_QUERY("")) == PageRows, "the reconcile query's page is short"); });
  race(
      "reconcile end",
      [] {
        ReconcileList list;
        list.browse.ReadLastPage();
        check(list.browse.Records() == PageRows, "the reconcile list's last page is short");
      },
      [](const Sql& db) { check(db.rows(RECONCILE_QUERY("DESC")) == PageRows, "the reconcile query's page is short"); });
  raceOpen("vendor pick", vendorPick,
           "SELECT rowid, VendorID, VendorName FROM APVENDOR ORDER BY VendorName COLLATE NOCASE, VendorID LIMIT 25",
           PageRows);
  static const std::vector<std::string> texts = typedTexts();
  race(
      "vendor pick locate",
      [] {
        auto list = vendorPick();
        list->browse.ReadFirstPage();
        for (const std::string& typed : texts) list->browse.Locate(typed);
      },
      [](const Sql& db) {
        for (const std::string& typed : texts) {
          db.rows("SELECT rowid, VendorID, VendorName FROM APVENDOR WHERE VendorName >= ?1 COLLATE NOCASE "
                  "ORDER BY VendorName COLLATE NOCASE, VendorID LIMIT 25",
                  &typed);
        }
      },
      Keystrokes);
  raceOpen("invoice viewer", invoiceViewer,
           "SELECT rowid, DETAILID, Description FROM ARDETAIL WHERE INVOICEID = 1 ORDER BY SEQUENCENO, rowid LIMIT 25",
           PageRows);
  raceOpen("receipt viewer", receiptViewer,
           "SELECT rowid, InvoiceID, AmountReceived FROM ARINVREC WHERE ReceiptNumber = 900000 ORDER BY rowid LIMIT 25",
           PageRows);
  raceBatchList<InvoiceBatchList>("invoice batch", INVOICE_BATCH_QUERY("", ""), INVOICE_BATCH_QUERY("", "DESC"),
                                  INVOICE_BATCH_QUERY("AND b.InvoiceID >= ?1", ""), records);
  raceBatchList<ReceiptBatchList>("receipt batch", RECEIPT_BATCH_QUERY("", ""), RECEIPT_BATCH_QUERY("", "DESC"),
                                  RECEIPT_BATCH_QUERY("AND r.ReceiptNumber >= ?1", ""), records);
  // The count and total the batch lists show under their rows.
  race(
      "invoice batch tally",
      [all] {
        CLEAR(ARINVB);
        ARIB.BatchNo = std::to_string(Batch);
        std::optional<MatchingTally> tally = TallyMatching(ARIB.KEYBATCHNO, 1, &ARIB.AMOUNT);
        check(tally && tally->count == static_cast<std::size_t>(all), "the invoice batch's count is wrong");
      },
      [](const Sql& db) { check(db.rows("SELECT count(*), sum(AMOUNT) FROM ARINVB WHERE BatchNo = '1'") == 1, "no tally"); },
      1, writeElsewhere);
  race(
      "receipt batch tally",
      [all] {
        CLEAR(ARRCPTB);
        ARRB.BATCHID = Batch;
        std::optional<MatchingTally> tally = TallyMatching(ARRB.KEYBATCHID, 1, &ARRB.AMOUNT);
        check(tally && tally->count == static_cast<std::size_t>(all), "the receipt batch's count is wrong");
      },
      [](const Sql& db) { check(db.rows("SELECT count(*), sum(AMOUNT) FROM ARRCPTB WHERE BATCHID = 1") == 1, "no tally"); },
      1, writeElsewhere);
  // A refill of the batch window's list: its page read again, with the
  // count and total under it, the batch unchanged since the last.
  race(
      "invoice batch refill",
      [all] {
        InvoiceBatchList list;
        list.browse.ReadFirstPage();
        for (int refill = 0; refill < Refills; ++refill) {
          list.browse.FETCH();
          CLEAR(ARINVB);
          ARIB.BatchNo = std::to_string(Batch);
          std::optional<MatchingTally> tally = TallyMatching(ARIB.KEYBATCHNO, 1, &ARIB.AMOUNT);
          check(list.browse.Records() == PageRows && tally && tally->count == static_cast<std::size_t>(all),
                "a refill of the invoice batch list is wrong");
        }
      },
      [](const Sql& db) {
        for (int refill = 0; refill < Refills; ++refill) {
          check(db.rows(INVOICE_BATCH_QUERY("", "")) == PageRows, "the batch query's page is short");
          check(db.rows("SELECT count(*), sum(AMOUNT) FROM ARINVB WHERE BatchNo = '1'") == 1, "no tally");
        }
      },
      Refills);
  raceHistory("history receipts", receiptHistory, RECEIPT_HISTORY("", "DESC, rowid"),
              RECEIPT_HISTORY("", "ASC, rowid DESC"),
              RECEIPT_HISTORY("AND (ReceiptDate < ?1 OR (ReceiptDate = ?1 AND rowid > ?2))", "DESC, rowid"));
  raceHistory("history invoices", invoiceHistory, INVOICE_HISTORY("", "DESC, rowid"),
              INVOICE_HISTORY("", "ASC, rowid DESC"),
              INVOICE_HISTORY("AND (InvoiceDate < ?1 OR (InvoiceDate = ?1 AND rowid > ?2))", "DESC, rowid"));
  raceHistory("history sales", saleHistory, SALE_HISTORY("", "Date DESC, Time DESC, rowid"),
              SALE_HISTORY("", "Date, Time, rowid DESC"),
              SALE_HISTORY("AND (Date < ?1 OR (Date = ?1 AND (Time < ?3 OR (Time = ?3 AND rowid > ?2))))",
                           "Date DESC, Time DESC, rowid"));
  raceHistory("history orders", orderHistory, ORDER_HISTORY("", "DESC, rowid"), ORDER_HISTORY("", "ASC, rowid DESC"),
              ORDER_HISTORY("AND (OrderDate < ?1 OR (OrderDate = ?1 AND rowid > ?2))", "DESC, rowid"));
  raceHistory("history quotes", quoteHistory, QUOTE_HISTORY("", "DESC, rowid"), QUOTE_HISTORY("", "ASC, rowid DESC"),
              QUOTE_HISTORY("AND (QuoteDate < ?1 OR (QuoteDate = ?1 AND rowid > ?2))", "DESC, rowid"));
  raceSearch("history receipts search", searchedCheck(records), true);
  raceSearch("history receipts search none", "no such check", false);
  raceSendTo(records);
  race(
      "history receipts totals",
      [all] {
        auto list = receiptHistory();
        std::optional<ViewTotals> totals = list->browse.Totals(receiptSums);
        check(totals && totals->count == static_cast<std::size_t>(all), "the receipts' totals are wrong");
      },
      [](const Sql& db) {
        check(db.rows("SELECT count(*), sum(Amount), sum(CASE WHEN p.MiscReceipt = 0 THEN p.Amount - "
                      "(SELECT coalesce(sum(a.AmountReceived), 0) FROM ARINVREC AS a WHERE a.ReceiptNumber = "
                      "p.ReceiptNumber) - p.REFUNDAMOUNT ELSE 0 END) FROM ARRCPT AS p WHERE CustomerID = 1 AND "
                      "VoidID = 0") == 1,
              "no receipt totals");
      },
      1, writeElsewhere);
  race(
      "history invoices totals",
      [all] {
        auto list = invoiceHistory();
        std::optional<ViewTotals> totals = list->browse.Totals(invoiceSums);
        check(totals && totals->count == static_cast<std::size_t>(all), "the invoices' totals are wrong");
      },
      [](const Sql& db) {
        check(db.rows("SELECT count(*), sum(Amount), sum(AmountReconciled), sum(RetentionReconciled), "
                      "sum(RetentionBillingsApplied), sum(Retention), sum(DiscountReconciled) FROM ARINV "
                      "WHERE CustomerID = 1 AND Voided = 0 AND " OPEN_INVOICE) == 1,
              "no invoice totals");
      },
      1, writeElsewhere);
}

// ---- on the server ----

constexpr const char* ServerSchema = "kv_bench_lists";

std::string serverConnection() {
  const char* named = std::getenv("KORVANE_BENCH_SERVER");
  if (!named || !*named) {
    std::fprintf(stderr, "bench_lists: --engine postgresql needs a server: run it as ./korvane bench lists --engine "
                         "postgresql, which starts one, or name one in KORVANE_BENCH_SERVER\n");
    std::exit(1);
  }
  return named;
}

// The bench's schema made empty (and, after the run, dropped).
void resetServerSchema(bool make) {
  PGconn* c = PQconnectdb(serverConnection().c_str());
  check(PQstatus(c) == CONNECTION_OK, "the server cannot be reached");
  PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
  std::string sql = std::string("DROP SCHEMA IF EXISTS ") + ServerSchema + " CASCADE";
  if (make) sql += std::string("; CREATE SCHEMA ") + ServerSchema;
  PGresult* r = PQexec(c, sql.c_str());
  check(PQresultStatus(r) == PGRES_COMMAND_OK, "the bench's schema could not be made");
  PQclear(r);
  PQfinish(c);
}

void prepare(std::size_t records, bool onServer) {
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  if (onServer) {
    resetServerSchema(true);
    std::string error;
    check(NameServer(folder().string(), {serverConnection() + "?options=-csearch_path%3D" + ServerSchema, ""}, error),
          "the server could not be named");
  }
  SetDataFolder(folder().string());
  for (File* f : files()) {
    CREATE(*f);
    OPEN(*f);
  }
  makeReceipts(records);
  makeOthers(records);
}

void printRatio(const std::string& name) {
  const std::vector<double>& ours = milliseconds[name + " ours"];
  double o = benchpasses::median(ours);
  double s = benchpasses::median(milliseconds[name + " sql"]);
  std::printf("%-22s ours=%9.3f ms sql=%7.3f ms ratio=%.2f median of %zu passes\n", name.c_str(), o, s,
              o > 0 ? s / o : 0.0, ours.size());
}

// The lists on the server: our side of the lists that page by key, each
// line with its median against the goal.
int runOnServer(int argc, char** argv, std::size_t records) {
  std::vector<char*> args(argv, argv + argc);
  std::string filter = "--benchmark_filter=^(vendor pick|invoice batch) (open|end|locate) ours/";
  args.push_back(filter.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("engine postgresql, %zu rows a list, %d rows a page\n", records, PageRows);
  for (const char* name : {"vendor pick open", "vendor pick locate", "invoice batch open", "invoice batch end",
                           "invoice batch locate"}) {
    const std::vector<double>& ours = milliseconds[std::string(name) + " ours"];
    check(!ours.empty(), "a list on the server was not run");
    double o = benchpasses::median(ours);
    std::printf("%-22s ours=%9.3f ms (goal 50 ms: %s) median of %zu passes\n", name, o, o < 50 ? "met" : "not met",
                ours.size());
  }
  for (File* f : files()) CLOSE(*f);
  CloseIdleConnections();
  std::filesystem::remove_all(folder());
  resetServerSchema(false);
  return 0;
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  using namespace kv;
  bool onServer = argc >= 3 && std::string(argv[1]) == "--engine" && std::string(argv[2]) == "postgresql";
  if (argc >= 3 && std::string(argv[1]) == "--engine" && !onServer && std::string(argv[2]) != "sqlite") {
    std::fprintf(stderr, "usage: bench_lists [--engine sqlite|postgresql]\n");
    return 1;
  }
  if (argc >= 3 && std::string(argv[1]) == "--engine") {
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  std::size_t records = recordCount();
  prepare(records, onServer);
  registerRaces(records);
  if (onServer) return runOnServer(argc, argv, records);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("%zu rows a list, %d rows a page\n", records, PageRows);
  for (const char* name : {"reconcile open", "reconcile end", "vendor pick open", "vendor pick locate",
                           "invoice viewer open", "receipt viewer open", "invoice batch open", "invoice batch end",
                           "invoice batch locate", "receipt batch open", "receipt batch end", "receipt batch locate",
                           "invoice batch tally", "receipt batch tally", "invoice batch refill",
                           "history receipts open", "history receipts end", "history receipts page down",
                           "history receipts totals", "history invoices open", "history invoices end",
                           "history invoices page down", "history invoices totals", "history sales open",
                           "history sales end", "history sales page down", "history orders open",
                           "history orders end", "history orders page down", "history quotes open",
                           "history quotes end", "history quotes page down", "history receipts search",
                           "history receipts search none", "history receipts send to"}) {
    printRatio(name);
  }
  // Both sides of Send To wrote the same lines.
  auto contents = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  if (std::filesystem::exists(sentFile("ours")) && std::filesystem::exists(sentFile("sql"))) {
    check(contents(sentFile("ours")) == contents(sentFile("sql")), "the two sides of Send To wrote different files");
  }
  for (File* f : files()) CLOSE(*f);
  CloseIdleConnections();
  std::filesystem::remove_all(folder());
  return 0;
}
