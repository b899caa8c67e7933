// The statement work files of a large company, against the same rows
// written straight in SQL:
//
//   ours  CREATEARSCUST for every customer of a mailed format: the user's
//         rows of the last run removed, the work lines (headings, one line
//         per open invoice and per receipt, section totals), the buckets
//         aged from the statement date, the customer rows, the e-mail queue
//   sql   one transaction on a copy of the same company: the user's old
//         rows deleted by the user's key, then for each customer its
//         posted invoices and receipts read by the customer's key (with
//         what their links applied), and the same work lines and customer
//         row inserted by prepared statements, the buckets added up on the
//         way (the plainest fast road: one INSERT ... SELECT numbering the
//         lines with a window took twice as long)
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

#include <algorithm>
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

namespace kv {
namespace {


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

// The SQL side, as a program written on the C API would make the rows:
// the customers in ID order, each customer's posted invoices and receipts
// read by the customer's key with what the links applied summed by the
// links' keys, and every line and customer row inserted by a prepared
// statement, numbered in the order written. The buckets are added up as
// the lines are written.
constexpr const char* CustomersQuery =
    "SELECT CustomerID, CustomerName, Address, Address2, City, State, Zip, Phone, Fax, Email, Contact, Type, Active, "
    "CurrentBalance, CreditLimit, DueTerms FROM ARCUST WHERE PRINTSTATEMENTS <> 0 ORDER BY CustomerID";
constexpr int CustomerColumns = 16;

// Columns 0 to 16 are copied to the line's columns of the same names.
constexpr const char* InvoicesQuery =
    "SELECT InvoiceID, BatchNo, FPPosted, FPPostedLabel, WorkOrder, PurchaseOrderID, Terms, EnterDate, Type, "
    "InvoiceNo, InvoiceDate, PayStatusFlag, DueDate, JobID, Description, Amount, Memo, "
    "COALESCE((SELECT SUM(l.AmountReceived) FROM ARINVREC l JOIN ARRCPT r "
    "ON r.ReceiptNumber = l.ReceiptNumber AND r.Posted <> 0 WHERE l.InvoiceID = i.InvoiceID), 0) "
    "FROM ARINV i WHERE CustomerID = ?1 AND Posted = 1 ORDER BY InvoiceID";
constexpr int InvoiceCopied = 17;
enum { InvoiceDueColumn = 12, InvoiceAmountColumn = 15, InvoicePaidColumn = 17 };

constexpr const char* ReceiptsQuery =
    "SELECT ReceiptNumber, ReceiptDate, Amount, CheckNumber, REFUNDAMOUNT, "
    "COALESCE((SELECT SUM(l.AmountReceived) FROM ARINVREC l WHERE l.ReceiptNumber = r.ReceiptNumber), 0) "
    "FROM ARRCPT r WHERE CustomerID = ?1 AND Posted = 1 AND MiscReceipt = 0 ORDER BY ReceiptNumber";

constexpr const char* InvoiceLineInsert =
    "INSERT INTO ARSPINV (RecordID, UserID, DetailType, CustomerID, InvoiceID, BatchNo, FPPosted, FPPostedLabel, "
    "WorkOrder, PurchaseOrderID, Terms, EnterDate, Type, InvoiceNo, InvoiceDate, PayStatusFlag, DueDate, JobID, "
    "Description, Amount, Memo, DaysPastDue, AmountBilled, Paid, Balance) VALUES (?1, ?2, 'ID', ?3, ?4, ?5, ?6, ?7, "
    "?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24)";
constexpr const char* ReceiptLineInsert =
    "INSERT INTO ARSPINV (RecordID, UserID, DetailType, CustomerID, DaysPastDue, Balance, ReceiptNumber, ReceiptDate, "
    "ReceiptAmount, CheckNumber, Allocated, RefundAmount) VALUES (?1, ?2, 'RD', ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";
// Headings and totals: a heading's figures are all 0.
constexpr const char* OtherLineInsert =
    "INSERT INTO ARSPINV (RecordID, UserID, DetailType, CustomerID, Amount, AmountBilled, Paid, Balance, "
    "ReceiptAmount, Allocated, RefundAmount) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";
constexpr const char* CustomerInsert =
    "INSERT INTO ARSPCUST (RecordID, UserID, CustomerID, CustomerName, Address, Address2, City, State, Zip, Phone, "
    "Fax, Email, Contact, Type, Active, CurrentBalance, CreditLimit, DueTerms, Aging0, Aging1, Aging2, Aging3, Aging4, "
    "GrandTotal, Aging1Desc, Aging2Desc, Aging3Desc, Aging4Desc) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
    "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, '1 to 30 Days', '31 to 60 Days', "
    "'61 to 90 Days', 'Over 90 Days')";

struct SqlSide {
  sqlite3* db;
  sqlite3_stmt* prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
    return statement;
  }
  void done(sqlite3_stmt* statement) const {
    if (sqlite3_step(statement) != SQLITE_DONE) fail(sqlite3_errmsg(db));
    sqlite3_reset(statement);
  }
  void exec(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
      fail(std::string(message ? message : "?") + "\n  in " + sql);
  }
};

// The bucket of an amount dated `day`: 0 current, then 1-30, 31-60, 61-90
// and over 90 days past it.
std::size_t bucketOf(long long day) {
  long long late = StatementDate - day;
  return late <= 0 ? 0 : late <= 30 ? 1 : late <= 60 ? 2 : late <= 90 ? 3 : 4;
}

void writeStatements(const SqlSide& sql) {
  sqlite3_stmt* customers = sql.prepare(CustomersQuery);
  sqlite3_stmt* invoices = sql.prepare(InvoicesQuery);
  sqlite3_stmt* receipts = sql.prepare(ReceiptsQuery);
  sqlite3_stmt* invoiceLine = sql.prepare(InvoiceLineInsert);
  sqlite3_stmt* receiptLine = sql.prepare(ReceiptLineInsert);
  sqlite3_stmt* otherLine = sql.prepare(OtherLineInsert);
  sqlite3_stmt* customerRow = sql.prepare(CustomerInsert);
  for (sqlite3_stmt* s : {invoiceLine, receiptLine, otherLine, customerRow}) sqlite3_bind_text(s, 2, "ABC", 3, SQLITE_STATIC);
  long long lineID = 0, customerID = 0;
  auto other = [&](const char* type, sqlite3_int64 customer, std::array<long long, 7> figures) {
    sqlite3_bind_int64(otherLine, 1, ++lineID);
    sqlite3_bind_text(otherLine, 3, type, 2, SQLITE_STATIC);
    sqlite3_bind_int64(otherLine, 4, customer);
    for (int f = 0; f < 7; ++f) sqlite3_bind_int64(otherLine, 5 + f, figures[static_cast<std::size_t>(f)]);
    sql.done(otherLine);
  };
  while (sqlite3_step(customers) == SQLITE_ROW) {
    sqlite3_int64 customer = sqlite3_column_int64(customers, 0);
    std::array<long long, 5> buckets{};
    bool any = false;
    sqlite3_bind_int64(invoices, 1, customer);
    long long billed = 0, paid = 0;
    while (sqlite3_step(invoices) == SQLITE_ROW) {
      if (!any) other("IH", customer, {});
      any = true;
      long long amount = sqlite3_column_int64(invoices, InvoiceAmountColumn);
      long long applied = sqlite3_column_int64(invoices, InvoicePaidColumn);
      long long due = sqlite3_column_int64(invoices, InvoiceDueColumn);
      sqlite3_bind_int64(invoiceLine, 1, ++lineID);
      sqlite3_bind_int64(invoiceLine, 3, customer);
      for (int c = 0; c < InvoiceCopied; ++c) sqlite3_bind_value(invoiceLine, 4 + c, sqlite3_column_value(invoices, c));
      sqlite3_bind_int64(invoiceLine, 21, std::max<long long>(StatementDate - due, 0));
      sqlite3_bind_int64(invoiceLine, 22, amount);
      sqlite3_bind_int64(invoiceLine, 23, applied);
      sqlite3_bind_int64(invoiceLine, 24, amount - applied);
      sql.done(invoiceLine);
      billed += amount;
      paid += applied;
      buckets[bucketOf(due)] += amount - applied;
    }
    sqlite3_reset(invoices);
    if (any) other("IT", customer, {billed, billed, paid, billed - paid, 0, 0, 0});
    bool anyReceipt = false;
    long long unapplied = 0, received = 0, allocated = 0, refunded = 0;
    sqlite3_bind_int64(receipts, 1, customer);
    while (sqlite3_step(receipts) == SQLITE_ROW) {
      if (!anyReceipt) other("RH", customer, {});
      anyReceipt = true;
      long long date = sqlite3_column_int64(receipts, 1), amount = sqlite3_column_int64(receipts, 2);
      long long refund = sqlite3_column_int64(receipts, 4), used = sqlite3_column_int64(receipts, 5);
      long long left = amount - refund - used;
      sqlite3_bind_int64(receiptLine, 1, ++lineID);
      sqlite3_bind_int64(receiptLine, 3, customer);
      sqlite3_bind_int64(receiptLine, 4, std::max<long long>(StatementDate - date, 0));
      sqlite3_bind_int64(receiptLine, 5, left);
      sqlite3_bind_value(receiptLine, 6, sqlite3_column_value(receipts, 0));
      sqlite3_bind_int64(receiptLine, 7, date);
      sqlite3_bind_int64(receiptLine, 8, amount);
      sqlite3_bind_value(receiptLine, 9, sqlite3_column_value(receipts, 3));
      sqlite3_bind_int64(receiptLine, 10, used + refund);
      sqlite3_bind_int64(receiptLine, 11, refund);
      sql.done(receiptLine);
      unapplied += left;
      received += amount;
      allocated += used + refund;
      refunded += refund;
      buckets[bucketOf(date)] -= left;
    }
    sqlite3_reset(receipts);
    if (anyReceipt) other("RT", customer, {0, 0, 0, unapplied, received, allocated, refunded});
    if (!any && !anyReceipt) continue;
    sqlite3_bind_int64(customerRow, 1, ++customerID);
    for (int c = 0; c < CustomerColumns; ++c) sqlite3_bind_value(customerRow, 3 + c, sqlite3_column_value(customers, c));
    long long total = 0;
    for (std::size_t b = 0; b < 5; ++b) {
      sqlite3_bind_int64(customerRow, 19 + static_cast<int>(b), buckets[b]);
      total += buckets[b];
    }
    sqlite3_bind_int64(customerRow, 24, total);
    sql.done(customerRow);
  }
  for (sqlite3_stmt* s : {customers, invoices, receipts, invoiceLine, receiptLine, otherLine, customerRow})
    sqlite3_finalize(s);
}

double runSql(const std::filesystem::path& company) {
  SqlSide sql{nullptr};
  if (sqlite3_open_v2(DatabasePath(company.string()).c_str(), &sql.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    fail("cannot open the SQL side's company");
  sql.exec("PRAGMA journal_mode=WAL");
  sql.exec("PRAGMA synchronous=FULL");
  double ms = benchpasses::millisecondsOf([&] {
    sql.exec("BEGIN IMMEDIATE");
    sql.exec("DELETE FROM ARSPINV WHERE UserID = 'ABC' COLLATE NOCASE");
    sql.exec("DELETE FROM ARSPCUST WHERE UserID = 'ABC' COLLATE NOCASE");
    writeStatements(sql);
    sql.exec("COMMIT");
  });
  sqlite3_close(sql.db);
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
}  // namespace kv

int main() {
  using namespace kv;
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
