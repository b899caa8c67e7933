// The print rows of a large tagged batch, against the same rows written
// straight through SQLite in the same run:
//
//   ours  CREATEARINVPRT over the tagged batch (the header and line rows of
//         every invoice, in invoice-number order), then a run over a tagged
//         batch that holds nothing, which deletes this user's rows again
//   sql   the batch's invoices and lines read, their header and line rows
//         inserted, then deleted, in one transaction of prepared statements
//
// 10,000 trade invoices of 10 lines each (KV_BENCH_RECORDS sets another
// number of invoices). The run fails when either side wrote another number
// of rows than the batch holds, or left rows behind. The line ends with the
// ratio of the SQL time to ours; the goal is 0.5 or better.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "invoices/printing/PrintFill.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"

namespace {

using namespace kv;

constexpr int LinesPerInvoice = 10;
constexpr LONG Batch = 1;
constexpr LONG EmptyBatch = 2;
constexpr const char* Bencher = "BEN";

std::size_t invoiceCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 10000;
}

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("kv-bench-print-fill-" + std::to_string(::getpid()));
}

Decimal amount(const char* text) { return *Decimal::parse(text); }

// A company of 100 customers whose batch 1 holds the invoices.
void makeCompany(std::size_t invoices) {
  for (File* f : {&ARBATCH, &ARINV, &ARINVB, &ARINVPRT, &ARDETPRT, &ARCUST, &ARDETAIL, &ARDETB, &JCHEADER, &JCCOH,
                  &JCPHASE, &NOTES, &SYSTEMS, &ARLIMITS}) {
    CREATE(*f);
    OPEN(*f);
  }
  LOGOUT(5, SYSTEMS, ARCUST, ARBATCH, ARINVB, ARDETB);
  CLEAR(SYSTEMS);
  SYS.CompanyName = "Korvane Bench Co";
  SYS.InvoiceCopies = 1;
  ADD(SYSTEMS);
  for (ULONG c = 1; c <= 100; ++c) {
    CLEAR(ARCUST);
    ARC.CustomerID = c;
    ARC.CustomerName = "Customer " + std::to_string(c);
    ARC.Address = "12 Main St";
    ARC.City = "Austin";
    ADD(ARCUST);
  }
  for (LONG b : {Batch, EmptyBatch}) {
    CLEAR(ARBATCH);
    ARB.BatchID = static_cast<USHORT>(b);
    ARB.SortID = static_cast<USHORT>(b);
    ARB.UserID = Bencher;
    ADD(ARBATCH);
  }
  ULONG detail = 0;
  for (std::size_t i = 1; i <= invoices; ++i) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = static_cast<ULONG>(i);
    ARIB.BatchNo = std::to_string(Batch);
    ARIB.InvoiceNo = std::to_string(100000 + i);
    ARIB.CustomerID = static_cast<ULONG>(i % 100 + 1);
    ARIB.INVOICEDATE = DATE(6, 1, 2026);
    ARIB.DUEDATE = DATE(7, 1, 2026);
    ARIB.PRETAXAMOUNT = amount("500.00");
    ARIB.AMOUNT = amount("500.00");
    ADD(ARINVB);
    for (int l = 1; l <= LinesPerInvoice; ++l) {
      CLEAR(ARDETB);
      ARDB.DETAILID = ++detail;
      ARDB.INVOICEID = static_cast<ULONG>(i);
      ARDB.SEQUENCENO = detail;
      ARDB.Description = "Gravel, per ton";
      ARDB.QUANTITY = amount("2");
      ARDB.UNITPRICE = amount("25.00");
      ARDB.AMOUNT = amount("50.00");
      ARDB.TOTALAMOUNT = amount("50.00");
      ADD(ARDETB);
    }
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    std::fprintf(stderr, "print-fill: the company was not written: %s\n", ERROR().c_str());
    std::exit(1);
  }
  for (File* f : File::all()) {
    while (IsOpen(*f)) CLOSE(*f);
  }
}

sqlite3* openDatabase() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabasePath(folder().string()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "print-fill: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  return db;
}

long long countRows(const char* table) {
  sqlite3* db = openDatabase();
  sqlite3_stmt* query = nullptr;
  std::string sql = std::string("SELECT COUNT(*) FROM ") + table + " WHERE UserID = 'BEN'";
  long long n = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW) {
    n = sqlite3_column_int64(query, 0);
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return n;
}

struct Outcome {
  double ms = 0;
  long long headers = -1;  // rows written
  long long lines = -1;
  long long left = -1;     // rows left after the delete
};
Outcome ours, sql;

void runFill(LONG batch) {
  TAGQUE.Free();
  TAGQUE.ID = batch;
  TAGQUE.Add();
  PrintRun& run = ThisThreadPrintRun();
  run = PrintRun();
  run.Pass = 'T';
  run.Options.SetPrintedFlag = 0;
  run.Options.AssignInvoiceNumber = 'N';
  DECIMALVARIABLE = Decimal();
  FillPrintRows(run);
}

void PrintFillOurs(benchmark::State& state) {
  UserID = Bencher;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    runFill(Batch);
    auto filled = std::chrono::steady_clock::now();
    ours.headers = countRows("ARINVPRT");
    ours.lines = countRows("ARDETPRT");
    auto counted = std::chrono::steady_clock::now();
    runFill(EmptyBatch);
    auto end = std::chrono::steady_clock::now();
    // The counts are the check's, not the fill's.
    double s = std::chrono::duration<double>((filled - start) + (end - counted)).count();
    state.SetIterationTime(s);
    ours.ms = s * 1000;
  }
  ours.left = countRows("ARINVPRT") + countRows("ARDETPRT");
}

sqlite3_stmt* prepare(sqlite3* db, const char* text) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, text, -1, &statement, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "print-fill: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  return statement;
}

void execute(sqlite3* db, const char* text) {
  if (sqlite3_exec(db, text, nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "print-fill: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
}

void PrintFillSql(benchmark::State& state) {
  sqlite3* db = openDatabase();
  sqlite3_stmt* invoices = prepare(db,
                                   "SELECT InvoiceID, InvoiceNo, CustomerID, INVOICEDATE, DUEDATE, PRETAXAMOUNT, AMOUNT "
                                   "FROM ARINVB WHERE BatchNo = ?1 ORDER BY InvoiceNo");
  sqlite3_stmt* lines = prepare(db,
                                "SELECT Description, QUANTITY, UNITPRICE, AMOUNT, TOTALAMOUNT, TAXABLE FROM ARDETB "
                                "WHERE INVOICEID = ?1 ORDER BY SEQUENCENO");
  sqlite3_stmt* header = prepare(db,
                                 "INSERT INTO ARINVPRT (RecordID, UserID, InvoiceID, InvoiceNo, CustomerID, InvoiceDate, "
                                 "DueDate, PreTaxAmount, Amount) VALUES (?1, 'BEN', ?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  sqlite3_stmt* line = prepare(db,
                               "INSERT INTO ARDETPRT (RecordID, UserID, InvoiceID, Description, Quantity, UnitPrice, "
                               "Amount, TotalAmount, Taxable) VALUES (?1, 'BEN', ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    execute(db, "BEGIN");
    long long headerID = 0, lineID = 0;
    sqlite3_bind_text(invoices, 1, std::to_string(Batch).c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(invoices) == SQLITE_ROW) {
      sqlite3_bind_int64(header, 1, ++headerID);
      for (int c = 1; c <= 6; ++c) sqlite3_bind_value(header, c + 1, sqlite3_column_value(invoices, c));
      if (sqlite3_step(header) != SQLITE_DONE) std::abort();
      sqlite3_reset(header);
      sqlite3_bind_value(lines, 1, sqlite3_column_value(invoices, 0));
      while (sqlite3_step(lines) == SQLITE_ROW) {
        sqlite3_bind_int64(line, 1, ++lineID);
        sqlite3_bind_int64(line, 2, headerID);
        for (int c = 0; c < 6; ++c) sqlite3_bind_value(line, c + 3, sqlite3_column_value(lines, c));
        if (sqlite3_step(line) != SQLITE_DONE) std::abort();
        sqlite3_reset(line);
      }
      sqlite3_reset(lines);
    }
    sqlite3_reset(invoices);
    sql.headers = headerID;
    sql.lines = lineID;
    execute(db, "DELETE FROM ARDETPRT WHERE UserID = 'BEN'");
    execute(db, "DELETE FROM ARINVPRT WHERE UserID = 'BEN'");
    execute(db, "COMMIT");
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    sql.ms = s * 1000;
  }
  for (sqlite3_stmt* statement : {invoices, lines, header, line}) sqlite3_finalize(statement);
  sqlite3_close(db);
  sql.left = countRows("ARINVPRT") + countRows("ARDETPRT");
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  SetDataFolder(folder().string());
  std::size_t invoices = invoiceCount();
  makeCompany(invoices);
  benchmark::RegisterBenchmark("PrintFillOurs", PrintFillOurs)->Iterations(1)->UseManualTime()->Unit(
      benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PrintFillSql", PrintFillSql)->Iterations(1)->UseManualTime()->Unit(
      benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseIdleConnections();
  std::filesystem::remove_all(folder());
  double ratio = ours.ms > 0 ? sql.ms / ours.ms : 0.0;
  std::printf("print-fill (%zu invoices of %d lines) ours=%.1f ms sql=%.1f ms ratio=%.2f\n", invoices, LinesPerInvoice,
              ours.ms, sql.ms, ratio);
  long long wantedLines = static_cast<long long>(invoices) * LinesPerInvoice;
  bool rowsRight = ours.headers == static_cast<long long>(invoices) && ours.lines == wantedLines &&
                   sql.headers == ours.headers && sql.lines == ours.lines && ours.left == 0 && sql.left == 0;
  if (!rowsRight) {
    std::printf("  ours: %lld headers, %lld lines, %lld left; sql: %lld headers, %lld lines, %lld left\n", ours.headers,
                ours.lines, ours.left, sql.headers, sql.lines, sql.left);
    std::printf("print-fill: the rows differ\n");
    return 1;
  }
  return 0;
}
