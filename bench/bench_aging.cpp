// The aging report on a large company, against the same buckets computed
// straight in SQL in the same run:
//
//   ours  PrintARAging on a detail format of every customer and every kind
//         of document, through its whole data road (selection, open
//         amounts, buckets, sort, breaks, totals) as a run for the on-screen
//         view makes it: no page is drawn and nothing is exported. Timed
//         until the view would open.
//   sql   one plain aggregate: applications summed per invoice and per
//         receipt, the open amounts grouped by customer, CASE on the due
//         date.
//
// The company: 100,000 customers and 1,000,000 open posted invoices (every
// fourth partly paid, every fifth a progress billing holding retention and
// taxes), and an unapplied receipt for every tenth customer, written in one
// SQL transaction. `bench_aging N` makes N invoices and N/10 customers
// instead. It prints both times, `ratio=` (SQL time / ours: 1.00 is as fast
// as plain SQL), the largest resident size, and fails when the grand bucket
// totals differ.
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRTIMHD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSession.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/ViewMode.h"

namespace {

using namespace kv;
using Clock = std::chrono::steady_clock;
using Buckets = std::array<long long, 5>;  // cents: current, 1-30, 31-60, 61-90, over 90

constexpr std::size_t DefaultInvoices = 1000000;
constexpr const char* ViewTitle = "AR Aging & History Report View";

std::filesystem::path workFolder() {
  static std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kv-bench-aging-" + std::to_string(::getpid()));
  return folder;
}

void must(bool ok, const char* what, sqlite3* db = nullptr) {
  if (ok) return;
  std::fprintf(stderr, "bench aging: %s failed%s%s\n", what, db ? ": " : "", db ? sqlite3_errmsg(db) : "");
  std::exit(1);
}

// ---- the company ----

// The files the report reads, empty, and the few records written through
// the file statements: the company's day limits and the format.
void makeFiles() {
  File* files[] = {&SYSTEMS,  &ARLIMITS,  &LIMLIST, &ARCUST,   &ARINV,  &ARRCPT, &ARINVREC, &JCHEADER,
                   &JCMANAGER, &ARDETAIL, &USERFILE, &PREMP,   &ARINVC, &PRTIMHD, &USERDEF};
  for (File* f : files) {
    CREATE(*f);
    must(ERRORCODE() == 0, "creating a data file");
  }
  OPEN(SYSTEMS);
  CLEAR(SYSTEMS);
  SYS.AgingDays1 = 30;
  SYS.AgingDays2 = 60;
  SYS.AgingDays3 = 90;
  ADD(SYSTEMS);
  must(ERRORCODE() == 0, "adding the company");
  CLOSE(SYSTEMS);
  OPEN(ARLIMITS);
  CLEAR(ARLIMITS);
  ARL.LimitID = 1;
  ARL.REPORT = AgingHistoryKind;
  ARL.ReportTitle = "Everyone open";
  ARL.REPORTTYPE = "A";
  ARL.REPORTFORMAT = "D";
  ARL.SORTDETAILBYJOB = 1;
  ARL.PRINTORDER = "N";
  ARL.ORIENTATION = "P";
  ARL.TRADEINVOICES = ARL.TMBILLINGS = ARL.PROGRESSBILLINGS = ARL.SELECTEDINVOICES = 1;
  ARL.INVOICERECEIPTS = ARL.PROGRESSBILLINGRECEIPTS = 1;
  ARL.INCLUDERECONCILEDITEMS = 1;
  ADD(ARLIMITS);
  must(ERRORCODE() == 0, "adding the format");
  CLOSE(ARLIMITS);
  CloseIdleConnections();
}

struct Statement {
  sqlite3* db;
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* d, const char* sql) : db(d) { must(sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK, sql, db); }
  ~Statement() { sqlite3_finalize(s); }
  Statement& bind(int i, long long v) {
    sqlite3_bind_int64(s, i, v);
    return *this;
  }
  Statement& bind(int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.c_str(), -1, SQLITE_TRANSIENT);
    return *this;
  }
  void run() {
    must(sqlite3_step(s) == SQLITE_DONE, "an insert", db);
    sqlite3_reset(s);
  }
};

void exec(sqlite3* db, const char* sql) { must(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql, db); }

// Customers, invoices, their payments and the unapplied receipts, in one
// transaction. Amounts are in cents, as the files keep two-place decimals.
void fillCompany(std::size_t invoices, std::size_t customers, LONG today) {
  sqlite3* db = nullptr;
  must(sqlite3_open(DatabasePath(workFolder().string()).c_str(), &db) == SQLITE_OK, "opening the database");
  exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
  {
    Statement customer(db, "INSERT INTO ARCUST (CustomerID, CustomerName, Type, Active) VALUES (?1, ?2, 'O', 1)");
    for (std::size_t c = 1; c <= customers; ++c) {
      customer.bind(1, static_cast<long long>(c)).bind(2, "Customer " + std::to_string(c * 7919 % 1000003)).run();
    }
    Statement invoice(db,
                      "INSERT INTO ARINV (InvoiceID, InvoiceNo, CustomerID, Type, InvoiceDate, DueDate, Amount, "
                      "Retention, Tax1, PayStatusFlag, Posted, ARAccount, FPPosted, FPPostedLabel) VALUES "
                      "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'O', 1, '1200-00', 5, '05/25')");
    Statement receipt(db,
                      "INSERT INTO ARRCPT (ReceiptNumber, CustomerID, ReceiptDate, Amount, CheckNumber, Posted, "
                      "ARAccount, FPPosted, FPPostedLabel) VALUES (?1, ?2, ?3, ?4, ?5, 1, '1200-00', 5, '05/25')");
    Statement application(db,
                          "INSERT INTO ARINVREC (RECORDID, ReceiptNumber, InvoiceID, CustomerID, AmountReceived, "
                          "OrigAmountReceived) VALUES (?1, ?2, ?3, ?4, ?5, ?5)");
    long long receiptNumber = 0;
    for (std::size_t i = 1; i <= invoices; ++i) {
      long long customerID = static_cast<long long>(i % customers + 1);
      long long amount = 1000 + static_cast<long long>(i * 7717 % 500000);  // 10.00 to 5,009.99
      bool progress = i % 5 == 0;
      long long retention = progress ? amount / 10 : 0;
      long long tax = progress ? amount * 6 / 100 : 0;
      LONG due = today + 15 - static_cast<LONG>(i * 37 % 200);  // 15 days ahead to 184 days ago
      invoice.bind(1, static_cast<long long>(i)).bind(2, std::to_string(i)).bind(3, customerID)
          .bind(4, progress ? 2 : static_cast<long long>(i % 2)).bind(5, due - 30).bind(6, due).bind(7, amount)
          .bind(8, retention).bind(9, tax).run();
      if (i % 4 == 0) {
        long long paid = amount * 3 / 10;
        ++receiptNumber;
        receipt.bind(1, receiptNumber).bind(2, customerID).bind(3, due - 5).bind(4, paid)
            .bind(5, std::to_string(5000 + receiptNumber)).run();
        application.bind(1, receiptNumber).bind(2, receiptNumber).bind(3, static_cast<long long>(i)).bind(4, customerID)
            .bind(5, paid).run();
      }
    }
    for (std::size_t c = 1; c <= customers; c += 10) {
      ++receiptNumber;
      receipt.bind(1, receiptNumber).bind(2, static_cast<long long>(c)).bind(3, today - 12).bind(4, 10000)
          .bind(5, std::to_string(5000 + receiptNumber)).run();
    }
  }
  exec(db, "COMMIT");
  sqlite3_close(db);
}

// ---- plain SQL ----

constexpr const char* AgingQuery = R"sql(
WITH paid AS (SELECT InvoiceID, SUM(AmountReceived + DiscountTaken - RetentionReceived) AS settled
              FROM ARINVREC GROUP BY InvoiceID),
     applied AS (SELECT ReceiptNumber, SUM(AmountReceived - RetentionReceived) AS used
                 FROM ARINVREC GROUP BY ReceiptNumber),
     open AS (
       SELECT i.CustomerID AS customer, i.DueDate AS due,
              i.Amount - i.Retention - COALESCE(p.settled, 0) +
              CASE WHEN i.Type = 2 THEN i.Tax1 + i.Tax2 + i.Tax3 + i.Tax4 + i.Tax5 ELSE 0 END AS amount
       FROM ARINV i LEFT JOIN paid p ON p.InvoiceID = i.InvoiceID
       WHERE i.Posted = 1 AND i.PayStatusFlag <> 'P' AND i.Voided = 0
       UNION ALL
       SELECT r.CustomerID, 0, -((r.Amount - r.RetentionPaid) - COALESCE(a.used, 0))
       FROM ARRCPT r LEFT JOIN applied a ON a.ReceiptNumber = r.ReceiptNumber
       WHERE r.Posted = 1 AND r.VoidID = 0 AND r.MiscReceipt = 0)
SELECT customer,
       SUM(CASE WHEN due <> 0 AND ?1 - due <= 0 THEN amount ELSE 0 END),
       SUM(CASE WHEN due <> 0 AND ?1 - due BETWEEN 1 AND 30 THEN amount ELSE 0 END),
       SUM(CASE WHEN due <> 0 AND ?1 - due BETWEEN 31 AND 60 THEN amount ELSE 0 END),
       SUM(CASE WHEN due <> 0 AND ?1 - due BETWEEN 61 AND 90 THEN amount ELSE 0 END),
       SUM(CASE WHEN due = 0 OR ?1 - due > 90 THEN amount ELSE 0 END)
FROM open GROUP BY customer
)sql";

Buckets sqlBuckets(LONG today, double& seconds) {
  sqlite3* db = nullptr;
  must(sqlite3_open_v2(DatabasePath(workFolder().string()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK,
       "opening the database");
  Buckets grand{};
  auto start = Clock::now();
  {
    Statement query(db, AgingQuery);
    query.bind(1, today);
    int step;
    while ((step = sqlite3_step(query.s)) == SQLITE_ROW) {
      for (int b = 0; b < 5; ++b) grand[static_cast<std::size_t>(b)] += sqlite3_column_int64(query.s, b + 1);
    }
    must(step == SQLITE_DONE, "the aging query", db);
  }
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  sqlite3_close(db);
  return grand;
}

// ---- ours ----

// Lets the report's progress window run and closes the view the report
// opens at its end, noting when it opened.
class Onlooker : public UiDriver {
public:
  void opened(const WindowView& window) override {
    if (window.title == ViewTitle && !viewOpened) viewOpened = Clock::now();
  }
  UserAction nextAction(const WindowView& window, int timer) override {
    if (window.title == ViewTitle || timer <= 0) return {UserAction::Kind::Close};
    return {UserAction::Kind::Timer};
  }
  int message(const MessageRequest& request) override {
    std::fprintf(stderr, "bench aging: the report said: %s\n", request.text.c_str());
    return DefaultAnswer(request);
  }
  int popup(const PopupRequest&) override { return 0; }
  std::vector<std::string> fileDialog(const FileDialogRequest&) override { return {}; }
  std::optional<long> calendar(const CalendarRequest&) override { return std::nullopt; }
  std::optional<std::string> calculator(const CalculatorRequest&) override { return std::nullopt; }
  PreviewAnswer preview(const PreviewRequest&) override { return PreviewAnswer::Close; }
  SpellingAnswer spelling(const SpellingRequest&) override { return {SpellingAnswer::Kind::Stop, {}}; }
  std::string clipboard() override { return {}; }
  void setClipboard(const std::string&) override {}

  std::optional<Clock::time_point> viewOpened;
};

// Cents of an amount as the report's lines show it ("-1,234.56").
long long centsOf(std::string text) {
  std::string digits;
  for (char c : text) {
    if (c != ',' && c != ' ') digits += c;
  }
  std::optional<Decimal> d = Decimal::parse(digits.empty() ? "0" : digits);
  must(d.has_value(), "reading a total of the report");
  return (*d * Decimal(100)).toInt64();
}

// The grand totals line of the report's export lines, by bucket.
Buckets reportedGrandTotals() {
  for (std::size_t i = RXQUEUE.records(); i >= 1; --i) {
    RXQUEUE.Get(i);
    std::string line = RXQUEUE.Line.str();
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    if (fields.size() >= 13 && fields[2] == "Grand Totals") {
      Buckets b{};
      for (std::size_t k = 0; k < 5; ++k) b[k] = centsOf(fields[8 + k]);
      return b;
    }
  }
  must(false, "finding the report's grand totals");
  return {};
}

Buckets ourBuckets(double& seconds) {
  Onlooker user;
  UiSession session(user);
  ScopedUiSession scope(session);
  AgingHistoryViewMode = ViewMode::Aging;
  REPORTFILTER = "1";
  EXPORTME = 0;
  auto start = Clock::now();
  must(CallProcedure("PrintARAging"), "running PrintARAging");
  auto end = user.viewOpened.value_or(Clock::now());
  seconds = std::chrono::duration<double>(end - start).count();
  return reportedGrandTotals();
}

std::string money(long long cents) {
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100, std::llabs(cents) % 100);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t invoices = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : DefaultInvoices;
  if (invoices < 10) {
    std::fprintf(stderr, "usage: bench_aging [INVOICES]  (at least 10; default %zu)\n", DefaultInvoices);
    return 2;
  }
  std::size_t customers = invoices / 10;
  std::filesystem::remove_all(workFolder());
  std::filesystem::create_directories(workFolder());
  SetDataFolder(workFolder().string());
  LONG today = TODAY();

  auto built = Clock::now();
  makeFiles();
  fillCompany(invoices, customers, today);
  double buildSeconds = std::chrono::duration<double>(Clock::now() - built).count();
  std::printf("company: %zu customers, %zu invoices, built in %.1f s\n", customers, invoices, buildSeconds);

  double sqlSeconds = 0, ourSeconds = 0;
  Buckets sql = sqlBuckets(today, sqlSeconds);
  Buckets ours = ourBuckets(ourSeconds);
  CloseIdleConnections();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  const char* names[] = {"current", "1-30", "31-60", "61-90", "over 90"};
  bool same = true;
  for (std::size_t b = 0; b < 5; ++b) {
    std::printf("%-8s ours=%s sql=%s\n", names[b], money(ours[b]).c_str(), money(sql[b]).c_str());
    same = same && ours[b] == sql[b];
  }
  std::printf("aging (%zu invoices) ours=%.3f s sql=%.3f s ratio=%.2f max-rss=%ld MB\n", invoices, ourSeconds,
              sqlSeconds, ourSeconds > 0 ? sqlSeconds / ourSeconds : 0.0, usage.ru_maxrss / 1024);
  std::filesystem::remove_all(workFolder());
  if (!same) {
    std::fprintf(stderr, "bench aging: the grand bucket totals differ\n");
    return 1;
  }
  return 0;
}
