// The statement work files of a large company, against the same rows
// written straight in SQL:
//
//   ours  CREATEARSCUST for every customer of a mailed format: the user's
//         rows of the last run removed, the work lines (headings, one line
//         per open invoice and per receipt, section totals), the buckets
//         aged from the statement date, the customer rows, the e-mail queue
//   sql   one transaction on a copy of the same company: the user's old
//         rows deleted by the user's key, the same work lines inserted from
//         one query over the posted invoices, receipts and their links
//         (each line numbered in the user's order), and the customer rows
//         with their buckets summed from those lines
//
// 20,000 customers, each with 20 posted invoices, 15 posted receipts and a
// link from each receipt to one of its invoices (KV_BENCH_RECORDS sets
// another number of customers): 780,000 work lines and 20,000 customer
// rows. Each pass starts both sides on a fresh copy of the company and runs
// twice: the first run (no rows of the user's to remove) and the repeated
// run (the first run's rows removed); each figure is the median of the
// passes (BenchPasses.h, three unless KV_BENCH_PASSES says). A pass fails
// the run when the two sides' bucket totals or row counts differ. Each line
// ends with the ratio of the SQL time to ours; the goal is 0.70 or better.
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchPasses.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementRun.h"

namespace {

using namespace kv;

constexpr int InvoicesEach = 20;
constexpr int ReceiptsEach = 15;
constexpr ULONG FormatId = 1;
const LONG StatementDate = DATE(3, 15, 2026);

std::size_t customerCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 20000;
}

std::filesystem::path folder(const char* road) {
  return std::filesystem::temp_directory_path() /
         ("kv-bench-statements-" + std::string(road) + "-" + std::to_string(::getpid()));
}

void fail(const std::string& what) {
  std::fprintf(stderr, "statements: %s\n", what.c_str());
  std::exit(1);
}

File* const files[] = {&SYSTEMS, &ARLIMITS, &LIMLIST, &ARCUST, &ARINV, &ARRCPT, &ARINVREC, &ARDETAIL, &ARSPCUST,
                       &ARSPINV, &CONTACT};

// What both roads must agree on: the five buckets and the total due over
// the customer rows, and how many work lines and customer rows there are.
struct Totals {
  std::array<long long, 6> cents{};
  long long lines = 0, customers = 0;
  bool operator==(const Totals&) const = default;
};

void makeCompany(std::size_t customers) {
  for (File* f : files) {
    CREATE(*f);
    OPEN(*f);
  }
  CLEAR(SYSTEMS);
  SYS.AgingDays1 = 30;
  SYS.AgingDays2 = 60;
  SYS.AgingDays3 = 90;
  SYS.AgingDays4 = 120;
  SYS.CompanyName = "Larchmont Supply";
  ADD(SYSTEMS);
  CLEAR(ARLIMITS);
  StatementFormat format(ARL);
  format.Id() = FormatId;
  format.Kind() = StatementKind;
  format.Process() = "U";
  format.ExcludeVoidedItems() = 1;
  format.SendViaEmail() = 1;
  ARL.PRINTORDER = "I";
  ADD(ARLIMITS);
  LOGOUT(5, {&ARCUST, &ARINV, &ARRCPT, &ARINVREC});
  ULONG invoiceId = 0, receiptNumber = 0, link = 0;
  for (std::size_t c = 1; c <= customers; ++c) {
    CLEAR(ARCUST);
    ARC.CustomerID = static_cast<ULONG>(c);
    ARC.CustomerName = "Customer " + std::to_string(c);
    ARC.Address = std::to_string(c) + " Main Street";
    ARC.Email = "ap" + std::to_string(c) + "@example.com";
    ARC.EMAILSTATEMENT = 1;
    ARC.PRINTSTATEMENTS = 1;
    ADD(ARCUST);
    ULONG firstInvoice = invoiceId + 1;
    for (int i = 0; i < InvoicesEach; ++i) {
      CLEAR(ARINV);
      ARI.InvoiceID = ++invoiceId;
      ARI.CustomerID = static_cast<ULONG>(c);
      ARI.InvoiceNo = std::to_string(invoiceId);
      ARI.DueDate = StatementDate - 150 + 7 * i + static_cast<LONG>(c % 7);
      ARI.InvoiceDate = ARI.DueDate - 30;
      ARI.Amount = Decimal(100 + static_cast<long long>((c + i) % 50));
      ARI.PayStatusFlag = "O";
      ARI.Posted = 1;
      ADD(ARINV);
    }
    for (int r = 0; r < ReceiptsEach; ++r) {
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = ++receiptNumber;
      ARR.CustomerID = static_cast<ULONG>(c);
      ARR.ReceiptDate = StatementDate - 120 + 8 * r;
      ARR.Amount = Decimal(90 + static_cast<long long>(r % 20));
      ARR.Posted = 1;
      ADD(ARRCPT);
      CLEAR(ARINVREC);
      ARIR.RECORDID = ++link;
      ARIR.ReceiptNumber = receiptNumber;
      ARIR.InvoiceID = firstInvoice + static_cast<ULONG>(r);
      ARIR.AmountReceived = Decimal(80 + static_cast<long long>(r % 10));
      ADD(ARINVREC);
    }
  }
  COMMIT();
  for (File* f : files) CLOSE(*f);
  CloseIdleConnections();
}


double runOurs() {
  UserID = "ABC";
  REPORTFILTER = std::to_string(FormatId);
  DECIMALVARIABLE = Decimal();
  StatementPrintDate = StatementDate;
  StatementEmailRun = 1;
  double ms = benchpasses::millisecondsOf([] {
    if (!CallProcedure("CREATEARSCUST")) fail("the run failed");
  });
  if (StatementEmailQ.size() != customerCount()) fail("the e-mail queue misses customers");
  CloseIdleConnections();
  return ms;
}

// The user's statement lines: for each customer with open invoices a
// heading, a line per posted invoice with what is still owed and a total;
// for each with receipts a heading, a line per receipt with what is not
// applied and a total. Numbered in the order a customer's lines are read.
constexpr const char* LinesInsert = R"sql(
WITH
invoices AS (
  SELECT i.*, COALESCE((SELECT SUM(l.AmountReceived) FROM ARINVREC l JOIN ARRCPT r
                          ON r.ReceiptNumber = l.ReceiptNumber AND r.Posted <> 0
                        WHERE l.InvoiceID = i.InvoiceID), 0) AS paid
    FROM ARINV i WHERE i.Posted = 1),
receipts AS (
  SELECT r.*, COALESCE((SELECT SUM(l.AmountReceived) FROM ARINVREC l
                        WHERE l.ReceiptNumber = r.ReceiptNumber), 0) AS used
    FROM ARRCPT r WHERE r.Posted = 1 AND r.MiscReceipt = 0),
lines AS (
  SELECT CustomerID AS customer, 0 AS part, 0 AS seq, 'IH' AS kind, 0 AS InvoiceID, '' AS BatchNo, '' AS FPPosted,
         '' AS FPPostedLabel, '' AS WorkOrder, '' AS PurchaseOrderID, '' AS Terms, 0 AS EnterDate, 0 AS Type,
         '' AS InvoiceNo, 0 AS InvoiceDate, '' AS PayStatusFlag, 0 AS DueDate, '' AS JobID, '' AS Description,
         0 AS Amount, '' AS Memo, 0 AS DaysPastDue, 0 AS AmountBilled, 0 AS Paid, 0 AS Balance, 0 AS ReceiptNumber,
         0 AS ReceiptDate, 0 AS ReceiptAmount, '' AS CheckNumber, 0 AS Allocated, 0 AS RefundAmount
    FROM invoices GROUP BY CustomerID
  UNION ALL
  SELECT CustomerID, 1, InvoiceID, 'ID', InvoiceID, BatchNo, FPPosted, FPPostedLabel, WorkOrder, PurchaseOrderID, Terms,
         EnterDate, Type, InvoiceNo, InvoiceDate, PayStatusFlag, DueDate, JobID, Description, Amount, Memo,
         MAX(?1 - DueDate, 0), Amount, paid, Amount - paid, 0, 0, 0, '', 0, 0
    FROM invoices
  UNION ALL
  SELECT CustomerID, 2, 0, 'IT', 0, '', '', '', '', '', '', 0, 0, '', 0, '', 0, '', '', SUM(Amount), '', 0,
         SUM(Amount), SUM(paid), SUM(Amount - paid), 0, 0, 0, '', 0, 0
    FROM invoices GROUP BY CustomerID
  UNION ALL
  SELECT CustomerID, 3, 0, 'RH', 0, '', '', '', '', '', '', 0, 0, '', 0, '', 0, '', '', 0, '', 0, 0, 0, 0, 0, 0, 0,
         '', 0, 0
    FROM receipts GROUP BY CustomerID
  UNION ALL
  SELECT CustomerID, 4, ReceiptNumber, 'RD', 0, '', '', '', '', '', '', 0, 0, '', 0, '', 0, '', '', 0, '',
         MAX(?1 - ReceiptDate, 0), 0, 0, Amount - REFUNDAMOUNT - used, ReceiptNumber, ReceiptDate, Amount,
         CheckNumber, used + REFUNDAMOUNT, REFUNDAMOUNT
    FROM receipts
  UNION ALL
  SELECT CustomerID, 5, 0, 'RT', 0, '', '', '', '', '', '', 0, 0, '', 0, '', 0, '', '', 0, '', 0, 0, 0,
         SUM(Amount - REFUNDAMOUNT - used), 0, 0, SUM(Amount), '', SUM(used + REFUNDAMOUNT), SUM(REFUNDAMOUNT)
    FROM receipts GROUP BY CustomerID)
INSERT INTO ARSPINV (RecordID, UserID, DetailType, CustomerID, InvoiceID, BatchNo, FPPosted, FPPostedLabel, WorkOrder,
                     PurchaseOrderID, Terms, EnterDate, Type, InvoiceNo, InvoiceDate, PayStatusFlag, DueDate, JobID,
                     Description, Amount, Memo, DaysPastDue, AmountBilled, Paid, Balance, ReceiptNumber, ReceiptDate,
                     ReceiptAmount, CheckNumber, Allocated, RefundAmount)
SELECT row_number() OVER (ORDER BY customer, part, seq), ?2, kind, customer, InvoiceID, BatchNo, FPPosted,
       FPPostedLabel, WorkOrder, PurchaseOrderID, Terms, EnterDate, Type, InvoiceNo, InvoiceDate, PayStatusFlag,
       DueDate, JobID, Description, Amount, Memo, DaysPastDue, AmountBilled, Paid, Balance, ReceiptNumber,
       ReceiptDate, ReceiptAmount, CheckNumber, Allocated, RefundAmount
  FROM lines ORDER BY customer, part, seq
)sql";

// A customer row per customer with lines: the customer's name and address
// as printed, and the buckets of the invoice and receipt lines (a receipt's
// unapplied amount as a credit) by their due or receipt date.
constexpr const char* CustomersInsert = R"sql(
INSERT INTO ARSPCUST (RecordID, UserID, CustomerID, CustomerName, Address, Address2, City, State, Zip, Phone, Fax,
                      Email, Contact, Type, Active, CurrentBalance, CreditLimit, DueTerms, Aging0, Aging1, Aging2,
                      Aging3, Aging4, GrandTotal, Aging1Desc, Aging2Desc, Aging3Desc, Aging4Desc)
SELECT row_number() OVER (ORDER BY c.CustomerID), ?2, c.CustomerID, c.CustomerName, c.Address, c.Address2, c.City,
       c.State, c.Zip, c.Phone, c.Fax, c.Email, c.Contact, c.Type, c.Active, c.CurrentBalance, c.CreditLimit,
       c.DueTerms,
       SUM(CASE WHEN ?1 - b.day <= 0 THEN b.amount ELSE 0 END),
       SUM(CASE WHEN ?1 - b.day BETWEEN 1 AND 30 THEN b.amount ELSE 0 END),
       SUM(CASE WHEN ?1 - b.day BETWEEN 31 AND 60 THEN b.amount ELSE 0 END),
       SUM(CASE WHEN ?1 - b.day BETWEEN 61 AND 90 THEN b.amount ELSE 0 END),
       SUM(CASE WHEN ?1 - b.day > 90 THEN b.amount ELSE 0 END),
       SUM(b.amount), '1 to 30 Days', '31 to 60 Days', '61 to 90 Days', 'Over 90 Days'
  FROM ARCUST c
  JOIN (SELECT CustomerID, CASE DetailType WHEN 'ID' THEN DueDate ELSE ReceiptDate END AS day,
               CASE DetailType WHEN 'ID' THEN Balance ELSE -Balance END AS amount
          FROM ARSPINV WHERE UserID = ?2 COLLATE NOCASE AND DetailType IN ('ID', 'RD')) b
    ON b.CustomerID = c.CustomerID
 WHERE c.PRINTSTATEMENTS <> 0
 GROUP BY c.CustomerID
)sql";

void exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
    fail(std::string(message ? message : "?") + "\n  in " + sql);
}

void run(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
  // Only the parameters a statement names are bound.
  if (sqlite3_bind_parameter_index(statement, "?1") > 0) sqlite3_bind_int64(statement, 1, StatementDate);
  if (sqlite3_bind_parameter_index(statement, "?2") > 0) sqlite3_bind_text(statement, 2, "ABC", -1, SQLITE_STATIC);
  if (sqlite3_step(statement) != SQLITE_DONE) fail(sqlite3_errmsg(db));
  sqlite3_finalize(statement);
}

double runSql(const std::filesystem::path& company) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabasePath(company.string()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    fail("cannot open the SQL side's company");
  exec(db, "PRAGMA journal_mode=WAL");
  exec(db, "PRAGMA synchronous=FULL");
  double ms = benchpasses::millisecondsOf([&] {
    exec(db, "BEGIN IMMEDIATE");
    run(db, "DELETE FROM ARSPINV WHERE UserID = ?2 COLLATE NOCASE");
    run(db, "DELETE FROM ARSPCUST WHERE UserID = ?2 COLLATE NOCASE");
    run(db, LinesInsert);
    run(db, CustomersInsert);
    exec(db, "COMMIT");
  });
  sqlite3_close(db);
  return ms;
}

Totals totalsOf(const std::filesystem::path& company) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabasePath(company.string()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Totals totals;
  sqlite3_stmt* query = nullptr;
  const char* sql =
      "SELECT SUM(Aging0), SUM(Aging1), SUM(Aging2), SUM(Aging3), SUM(Aging4), SUM(GrandTotal), COUNT(*), "
      "(SELECT COUNT(*) FROM ARSPINV WHERE UserID = 'ABC') FROM ARSPCUST WHERE UserID = 'ABC'";
  if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) != SQLITE_OK || sqlite3_step(query) != SQLITE_ROW)
    fail(sqlite3_errmsg(db));
  for (int i = 0; i < 6; ++i) totals.cents[static_cast<std::size_t>(i)] = sqlite3_column_int64(query, i);
  totals.customers = sqlite3_column_int64(query, 6);
  totals.lines = sqlite3_column_int64(query, 7);
  sqlite3_finalize(query);
  sqlite3_close(db);
  return totals;
}

void compare(const char* run, const Totals& ours, const Totals& sql) {
  if (ours == sql) return;
  const char* names[] = {"current", "1-30", "31-60", "61-90", "over 90", "total due"};
  for (std::size_t i = 0; i < 6; ++i) std::printf("  %-9s ours=%lld sql=%lld\n", names[i], ours.cents[i], sql.cents[i]);
  std::printf("  lines     ours=%lld sql=%lld\n  customers ours=%lld sql=%lld\n", ours.lines, sql.lines, ours.customers,
              sql.customers);
  fail(std::string("the ") + run + " run's totals differ");
}

void copyCompany(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  std::string target = DatabasePath(to.string());
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(target + suffix);
  std::filesystem::copy_file(DatabasePath(from.string()), target);
}

}  // namespace

int main() {
  const auto made = folder("made"), oursFolder = folder("ours"), sqlFolder = folder("sql");
  std::filesystem::remove_all(made);
  std::filesystem::create_directories(made);
  SetDataFolder(made.string());
  makeCompany(customerCount());
  std::vector<double> oursFirst, oursAgain, sqlFirst, sqlAgain;
  int passes = benchpasses::passCount(3);
  for (int pass = 0; pass < passes; ++pass) {
    copyCompany(made, oursFolder);
    copyCompany(made, sqlFolder);
    SetDataFolder(oursFolder.string());
    oursFirst.push_back(runOurs());
    sqlFirst.push_back(runSql(sqlFolder));
    Totals ours = totalsOf(oursFolder);
    compare("first", ours, totalsOf(sqlFolder));
    oursAgain.push_back(runOurs());
    sqlAgain.push_back(runSql(sqlFolder));
    compare("repeated", totalsOf(oursFolder), totalsOf(sqlFolder));
    if (!(totalsOf(oursFolder) == ours)) fail("the repeated run left other totals than the first");
  }
  for (const auto& road : {made, oursFolder, sqlFolder}) std::filesystem::remove_all(road);
  std::string size = std::to_string(customerCount()) + " customers";
  benchpasses::printRace("statements, first run (" + size + ")", oursFirst, sqlFirst, 0.7);
  benchpasses::printRace("statements, repeated run (" + size + ")", oursAgain, sqlAgain, 0.7);
  return 0;
}
