// The invoice import of a large file, against the same rows inserted
// straight through SQLite in the same run:
//
//   ours  a combined file of H and D records read through the built-in
//         source, every row checked (customers, accounts, dates, numbers)
//         and the invoices and their lines written into one batch, in one
//         transaction (ImportRun and WriteImportedInvoices, as the import
//         window runs them)
//   sql   the same ARINVB and ARDETB rows inserted by prepared statements
//         of 32 rows each (as many as ours writes in one), every column
//         with the value ours gave it, in one transaction
//
// 10,000 invoices of 10 lines each (KV_BENCH_RECORDS sets another number of
// invoices) over 1,000 customers and 20 ledger accounts; every other
// invoice carries a tax amount, spread over its lines. Ours is timed from
// the file to the commit; the SQL side from its first prepare to its
// commit, its rows taken from what ours wrote beforehand, untimed. After
// each pass both sides' rows are counted and their amounts summed; the run
// fails when they differ. Each figure is the median of the passes
// (BenchPasses.h); the line ends with the ratio of the SQL time to ours,
// whose goal is 0.3 or better.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchPasses.h"
#include "invoices/import/ImportLayout.h"
#include "invoices/import/ImportRun.h"
#include "invoices/import/ImportWriting.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"

namespace kv {
namespace {


constexpr int LinesPerInvoice = 10;
constexpr int Customers = 1000;
constexpr int Accounts = 20;
constexpr USHORT Batch = 1;
constexpr const char* Bencher = "BEN";

std::size_t invoiceCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 10000;
}

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("kv-bench-import-" + std::to_string(::getpid()));
}

std::string importFile() { return (folder() / "invoices.txt").string(); }

std::string account(int n) { return std::to_string(4000 + n) + "-00"; }

void fail(const std::string& why) {
  std::fprintf(stderr, "import: %s\n", why.c_str());
  std::exit(1);
}

// Every file the import reads or writes, the customers, the accounts, the
// company record and the bench's user; then the file to import.
void makeCompany(std::size_t invoices) {
  for (File* f : File::all()) CREATE(*f);
  for (File* f : {&ARCUST, &GLMASTER, &SYSTEMS, &USERFILE, &ARBATCH}) OPEN(*f);
  CLEAR(SYSTEMS);
  SYS.CompanyName = "Korvane Bench Co";
  SYS.DefaultIncomeAccount = account(1);
  ADD(SYSTEMS);
  CLEAR(USERFILE);
  USR.USERID = Bencher;
  ADD(USERFILE);
  CLEAR(ARBATCH);
  ARB.BatchID = Batch;
  ARB.UserID = Bencher;
  ADD(ARBATCH);
  for (int a = 1; a <= Accounts; ++a) {
    CLEAR(GLMASTER);
    GLM.Account = account(a);
    ADD(GLMASTER);
  }
  for (ULONG c = 1; c <= Customers; ++c) {
    CLEAR(ARCUST);
    ARC.CustomerID = c;
    ARC.CustomerName = "Customer " + std::to_string(c);
    ARC.DueType = "N";
    ARC.DueDays = 30;
    ARC.Active = 1;
    ADD(ARCUST);
  }
  if (ERRORCODE() != 0) fail("the company was not written: " + ERROR());
  for (File* f : File::all()) {
    while (IsOpen(*f)) CLOSE(*f);
  }
  std::ofstream out(importFile(), std::ios::binary);
  for (std::size_t i = 1; i <= invoices; ++i) {
    const bool taxed = i % 2 == 0;
    // Ten lines of 12.50 a unit, 1 to 10 units: 687.50 an invoice.
    out << "H," << (i % Customers + 1) << ",\"IMP-" << i << "\",03/01/2026,03/31/2026,T,\"Imported service\",\"\","
        << (taxed ? "55.00" : "0") << ",0,,0,\"WO-" << i << "\"," << (taxed ? "742.50" : "687.50") << "\r\n";
    for (int l = 1; l <= LinesPerInvoice; ++l) {
      out << "D,\"\",\"Labour, hour " << l << "\"," << l << ",12.50," << l * 12.5 << ",\"" << account(l % Accounts + 1)
          << "\",\"0\",\"\",\"\",\"0\",\"\"\r\n";
    }
  }
  if (!out) fail("the file to import was not written");
}

ImportSource builtInSource() {
  ImportSource source;
  source.name = BuiltInSourceName;
  source.fileType = 1;
  source.dateFormat = "MM/DD/YYYY";
  source.headerFile = importFile();
  source.layout = ReadImportLayout(BuiltInLayout);
  return source;
}

// ---- the SQL side ----

sqlite3* openDatabase() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabasePath(folder().string()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    fail(sqlite3_errmsg(db));
  sqlite3_busy_timeout(db, 5000);
  return db;
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& text) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
  return statement;
}

void execute(sqlite3* db, const std::string& text) {
  if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
}

// One column's value as ours stored it.
struct Cell {
  int type = SQLITE_NULL;
  long long integer = 0;
  double real = 0;
  std::string bytes;
};
using Row = std::vector<Cell>;

struct Table {
  std::string insert;  // INSERT INTO ... (columns) VALUES
  int columns = 0;
  std::vector<Row> rows;
};

// Rows a statement of the SQL side inserts: as many as ours writes in one
// statement (AddBatch), the best plan SQLite has for many rows.
constexpr std::size_t RowsPerInsert = 32;

// The rows ours left in a table, with the insert that writes them again.
Table rowsOf(sqlite3* db, const std::string& table, const std::string& where) {
  Table out;
  sqlite3_stmt* query = prepare(db, "SELECT * FROM " + table + " WHERE " + where);
  const int columns = sqlite3_column_count(query);
  std::string names;
  for (int c = 0; c < columns; ++c) names += std::string(c ? ", " : "") + "\"" + sqlite3_column_name(query, c) + "\"";
  out.insert = "INSERT INTO " + table + " (" + names + ") VALUES ";
  out.columns = columns;
  while (sqlite3_step(query) == SQLITE_ROW) {
    Row row(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      Cell& cell = row[static_cast<std::size_t>(c)];
      cell.type = sqlite3_column_type(query, c);
      if (cell.type == SQLITE_INTEGER) cell.integer = sqlite3_column_int64(query, c);
      else if (cell.type == SQLITE_FLOAT) cell.real = sqlite3_column_double(query, c);
      else if (cell.type != SQLITE_NULL) {
        const void* data = cell.type == SQLITE_BLOB ? sqlite3_column_blob(query, c) : sqlite3_column_text(query, c);
        cell.bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(query, c)));
      }
    }
    out.rows.push_back(std::move(row));
  }
  sqlite3_finalize(query);
  return out;
}

// The insert of `rows` rows of the table's columns.
sqlite3_stmt* prepareInsert(sqlite3* db, const Table& table, std::size_t rows) {
  std::string row = "(";
  for (int c = 0; c < table.columns; ++c) row += c ? ", ?" : "?";
  row += ")";
  std::string text = table.insert;
  for (std::size_t r = 0; r < rows; ++r) text += (r ? ", " : "") + row;
  return prepare(db, text);
}

void bindRow(sqlite3_stmt* insert, const Row& row, int first) {
  for (std::size_t c = 0; c < row.size(); ++c) {
    const Cell& cell = row[c];
    const int at = first + static_cast<int>(c);
    switch (cell.type) {
      case SQLITE_INTEGER: sqlite3_bind_int64(insert, at, cell.integer); break;
      case SQLITE_FLOAT: sqlite3_bind_double(insert, at, cell.real); break;
      case SQLITE_TEXT:
        sqlite3_bind_text(insert, at, cell.bytes.data(), static_cast<int>(cell.bytes.size()), SQLITE_STATIC);
        break;
      case SQLITE_BLOB:
        sqlite3_bind_blob(insert, at, cell.bytes.data(), static_cast<int>(cell.bytes.size()), SQLITE_STATIC);
        break;
      default: sqlite3_bind_null(insert, at); break;
    }
  }
}

// The rows in statements of RowsPerInsert rows, the rest in one more.
void insertRows(sqlite3* db, const Table& table) {
  sqlite3_stmt* full = prepareInsert(db, table, RowsPerInsert);
  const std::size_t rest = table.rows.size() % RowsPerInsert;
  sqlite3_stmt* tail = rest ? prepareInsert(db, table, rest) : nullptr;
  for (std::size_t first = 0; first < table.rows.size(); first += RowsPerInsert) {
    const std::size_t count = std::min(RowsPerInsert, table.rows.size() - first);
    sqlite3_stmt* insert = count == RowsPerInsert ? full : tail;
    for (std::size_t r = 0; r < count; ++r) bindRow(insert, table.rows[first + r], static_cast<int>(r) * table.columns + 1);
    if (sqlite3_step(insert) != SQLITE_DONE) fail(sqlite3_errmsg(db));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(full);
  if (tail) sqlite3_finalize(tail);
}

struct Tally {
  long long invoices = -1, lines = -1;
  std::string amounts;  // the invoices' and the lines' amounts summed, as text
  bool operator==(const Tally&) const = default;
};

Tally tallyOf(sqlite3* db) {
  Tally tally;
  sqlite3_stmt* query = prepare(
      db,
      "SELECT (SELECT COUNT(*) FROM ARINVB WHERE BatchNo = '1'), "
      "(SELECT COUNT(*) FROM ARDETB WHERE INVOICEID IN (SELECT InvoiceID FROM ARINVB WHERE BatchNo = '1')), "
      "(SELECT COALESCE(SUM(AMOUNT), 0) FROM ARINVB WHERE BatchNo = '1') || '/' || "
      "(SELECT COALESCE(SUM(TOTALAMOUNT), 0) FROM ARDETB WHERE INVOICEID IN "
      "(SELECT InvoiceID FROM ARINVB WHERE BatchNo = '1'))");
  if (sqlite3_step(query) == SQLITE_ROW) {
    tally.invoices = sqlite3_column_int64(query, 0);
    tally.lines = sqlite3_column_int64(query, 1);
    const unsigned char* text = sqlite3_column_text(query, 2);
    tally.amounts = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(query);
  return tally;
}

constexpr const char* BatchLines = "INVOICEID IN (SELECT InvoiceID FROM ARINVB WHERE BatchNo = '1')";

void emptyBatch(sqlite3* db) {
  execute(db, std::string("DELETE FROM ARDETB WHERE ") + BatchLines);
  execute(db, "DELETE FROM ARINVB WHERE BatchNo = '1'");
}

// ---- the race ----

std::vector<double> oursMs, sqlMs;
Tally oursTally, sqlTally;

void ImportRace(benchmark::State& state) {
  UserID = Bencher;
  SetDataFolder(folder().string());
  for (auto _ : state) {
    ImportConversation nobody;
    double ours = benchpasses::millisecondsOf([&] {
      ImportRun run(builtInSource(), nobody);
      if (!run.read() || !run.errors().empty()) fail("the file was not read whole");
      ImportWriteResult result = WriteImportedInvoices(run, Batch);
      if (!result.written) fail("ours did not write: " + result.failure);
    });
    CloseIdleConnections();
    // Each side has the database to itself: SQLite's pooled page cache is
    // one for the process (platform/data/Connection.cpp), and a connection
    // left open with its cache full takes it from the other side, whose
    // every cache then counts as short of memory and writes a page of its
    // transaction out at nearly every row. Ours closes its connection after
    // its pass; the SQL side opens its own after ours and closes it at the
    // end of the pass.
    sqlite3* db = openDatabase();
    oursTally = tallyOf(db);
    Table invoices = rowsOf(db, "ARINVB", "BatchNo = '1'");
    Table lines = rowsOf(db, "ARDETB", BatchLines);
    emptyBatch(db);
    double sql = benchpasses::millisecondsOf([&] {
      execute(db, "BEGIN IMMEDIATE");
      insertRows(db, invoices);
      insertRows(db, lines);
      execute(db, "COMMIT");
    });
    sqlTally = tallyOf(db);
    emptyBatch(db);
    sqlite3_close(db);
    state.SetIterationTime(ours / 1000);
    oursMs.push_back(ours);
    sqlMs.push_back(sql);
  }
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  using namespace kv;
  const std::size_t invoices = invoiceCount();
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  SetDataFolder(folder().string());
  makeCompany(invoices);
  benchmark::RegisterBenchmark("import", ImportRace)
      ->Iterations(benchpasses::passCount(3))
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseIdleConnections();
  std::filesystem::remove_all(folder());
  if (!(oursTally == sqlTally) || oursTally.invoices != static_cast<long long>(invoices) ||
      oursTally.lines != static_cast<long long>(invoices * LinesPerInvoice)) {
    std::fprintf(stderr, "import: the two sides differ: ours %lld invoices, %lld lines, %s; sql %lld, %lld, %s\n",
                 oursTally.invoices, oursTally.lines, oursTally.amounts.c_str(), sqlTally.invoices, sqlTally.lines,
                 sqlTally.amounts.c_str());
    return 1;
  }
  benchpasses::printRace("import " + std::to_string(invoices) + " invoices of " + std::to_string(LinesPerInvoice) +
                             " lines",
                         oursMs, sqlMs, 0.3);
  return 0;
}
