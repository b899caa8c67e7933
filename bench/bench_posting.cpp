// Posting a large invoice batch through the posting engine, against the
// same work done straight in SQL in the same run:
//
//   ours  POSTINGCONTROL for the tagged batch: each invoice and its lines
//         copied to the posted files and stamped, each customer's balance
//         set to what CalcARValues works out, the unposted rows removed
//   sql   one transaction on a copy of the same company: INSERT ... SELECT
//         of invoices and lines, one balance UPDATE per customer from an
//         aggregate, DELETE of the unposted rows
//
// 10,000 trade invoices of 5 lines each over 2,000 customers
// (KV_BENCH_RECORDS sets another number of invoices). The run fails when
// the posted rows, their totals or the customers' balances of the two
// differ. The line ends with the ratio of the SQL time to ours.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"

namespace {

using namespace kv;

constexpr int LinesEach = 5;
constexpr std::size_t Customers = 2000;
constexpr USHORT BatchID = 1;
constexpr USHORT FiscalPeriod = 3;

std::size_t invoiceCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 10000;
}

std::filesystem::path folder(const char* road) {
  return std::filesystem::temp_directory_path() /
         ("kv-bench-posting-" + std::string(road) + "-" + std::to_string(::getpid()));
}

File* const files[] = {&ARBATCH, &ARCUST, &ARINVB, &ARDETB,   &ARINVC,   &ARINV,
                       &ARDETAIL, &ARRCPT, &ARINVREC, &ARRETRECB, &ARRETREC, &GLFISCAL};

void makeCompany(std::size_t invoices) {
  for (File* f : files) {
    CREATE(*f);
    OPEN(*f);
  }
  LOGOUT(5, {&ARBATCH, &ARCUST, &ARINVB, &ARDETB, &GLFISCAL});
  // The open period the posting goes into.
  CLEAR(GLFISCAL);
  GLF.FiscalPeriod = FiscalPeriod;
  GLF.Description = "March 2026";
  GLF.StartDate = DATE(3, 1, 2026);
  GLF.EndDate = DATE(3, 31, 2026);
  ADD(GLFISCAL);
  CLEAR(ARBATCH);
  ARB.BatchID = BatchID;
  ARB.Description = "Month-end trade invoices";
  ARB.UserID = "ADM";
  ADD(ARBATCH);
  for (std::size_t c = 1; c <= Customers; ++c) {
    CLEAR(ARCUST);
    ARC.CustomerID = static_cast<ULONG>(c);
    ARC.CustomerName = "Customer " + std::to_string(c);
    ADD(ARCUST);
  }
  ULONG detail = 0;
  for (std::size_t i = 1; i <= invoices; ++i) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = static_cast<ULONG>(i);
    ARIB.BatchNo = std::to_string(BatchID);
    ARIB.CustomerID = static_cast<ULONG>(1 + i % Customers);
    ARIB.InvoiceNo = std::to_string(10000 + i);
    ARIB.INVOICEDATE = DATE(3, 1, 2026) + static_cast<LONG>(i % 28);
    ARIB.DUEDATE = ARIB.INVOICEDATE + 30;
    Decimal total;
    for (int l = 0; l < LinesEach; ++l) {
      CLEAR(ARDETB);
      ARDB.DETAILID = ++detail;
      ARDB.INVOICEID = static_cast<ULONG>(i);
      ARDB.ItemID = "ITEM-" + std::to_string(l);
      ARDB.Description = "Line " + std::to_string(l);
      ARDB.QUANTITY = Decimal(1 + static_cast<long long>((i + l) % 4));
      ARDB.UNITPRICE = Decimal(10 + static_cast<long long>((i * 7 + l) % 90));
      ARDB.AMOUNT = Decimal(ARDB.QUANTITY) * Decimal(ARDB.UNITPRICE);
      total = total + Decimal(ARDB.AMOUNT);
      ADD(ARDETB);
    }
    ARIB.PRETAXAMOUNT = total;
    ARIB.AMOUNT = total;
    ADD(ARINVB);
  }
  COMMIT();
  for (File* f : files) CLOSE(*f);
  CloseIdleConnections();
}

double oursMs = 0, sqlMs = 0;

void PostingOurs(benchmark::State& state) {
  for (auto _ : state) {
    UserID = "ADM";
    CurrentFiscalPeriod = FiscalPeriod;
    TAGQUE.Free();
    TAGQUE.ID = BatchID;
    TAGQUE.Add();
    POSTTYPE = 2;
    auto start = std::chrono::steady_clock::now();
    if (!CallProcedure("POSTINGCONTROL") || POSTTYPE != 99) {
      std::fprintf(stderr, "posting: the engine did not post the batch\n");
      std::exit(1);
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    oursMs = s * 1000;
  }
  CloseIdleConnections();
}

void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "posting: %s\n  in %s\n", message ? message : "?", sql.c_str());
    std::exit(1);
  }
}

std::vector<std::string> columnsOf(sqlite3* db, const std::string& table) {
  std::vector<std::string> names;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
  sqlite3_finalize(statement);
  return names;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The columns the posted table shares with the unposted one, quoted and
// joined, as they are named in the posted table and in the unposted one.
void sharedColumns(sqlite3* db, const std::string& from, const std::string& to, std::string& into,
                   std::string& select) {
  std::vector<std::string> target = columnsOf(db, to);
  for (const std::string& source : columnsOf(db, from)) {
    auto match = std::find_if(target.begin(), target.end(), [&](const std::string& t) { return lower(t) == lower(source); });
    if (match == target.end()) continue;
    into += (into.empty() ? "\"" : ", \"") + *match + "\"";
    select += (select.empty() ? "\"" : ", \"") + source + "\"";
  }
}

void PostingSql(benchmark::State& state) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabasePath(folder("sql").string()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    std::exit(1);
  std::string invoiceInto, invoiceSelect, lineInto, lineSelect;
  sharedColumns(db, ARINVB.table(), ARINV.table(), invoiceInto, invoiceSelect);
  sharedColumns(db, ARDETB.table(), ARDETAIL.table(), lineInto, lineSelect);
  const std::string batch = "'" + std::to_string(BatchID) + "'";
  const std::string inBatch = "SELECT InvoiceID FROM \"" + ARINVB.table() + "\" WHERE BatchNo = " + batch;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    exec(db, "BEGIN IMMEDIATE");
    exec(db, "INSERT INTO \"" + ARINV.table() + "\" (" + invoiceInto + ") SELECT " + invoiceSelect + " FROM \"" +
                 ARINVB.table() + "\" WHERE BatchNo = " + batch);
    exec(db, "UPDATE \"" + ARINV.table() + "\" SET Posted = 1, PostingNumber = 1, FPPosted = " +
                 std::to_string(FiscalPeriod) + ", PayStatusFlag = 'O' WHERE InvoiceID IN (" + inBatch + ")");
    exec(db, "INSERT INTO \"" + ARDETAIL.table() + "\" (" + lineInto + ") SELECT " + lineSelect + " FROM \"" +
                 ARDETB.table() + "\" WHERE INVOICEID IN (" + inBatch + ")");
    exec(db, "UPDATE \"" + ARCUST.table() + "\" SET CurrentBalance = (SELECT COALESCE(SUM(i.AMOUNT), 0) FROM \"" +
                 ARINV.table() + "\" i WHERE i.CustomerID = \"" + ARCUST.table() +
                 "\".CustomerID AND i.Posted = 1) WHERE CustomerID IN (SELECT CustomerID FROM \"" + ARINVB.table() +
                 "\" WHERE BatchNo = " + batch + ")");
    exec(db, "DELETE FROM \"" + ARDETB.table() + "\" WHERE INVOICEID IN (" + inBatch + ")");
    exec(db, "DELETE FROM \"" + ARINVB.table() + "\" WHERE BatchNo = " + batch);
    exec(db, "COMMIT");
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    sqlMs = s * 1000;
  }
  sqlite3_close(db);
}

// What both roads must leave: counts and totals of the posted and unposted
// rows, the posting stamps, and every customer's balance.
std::vector<std::string> outcome(const std::filesystem::path& company) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabasePath(company.string()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const std::string queries[] = {
      "SELECT COUNT(*), SUM(AMOUNT), MIN(Posted), MAX(Posted), COUNT(DISTINCT PostingNumber), MIN(FPPosted), "
      "MIN(PayStatusFlag), MAX(PayStatusFlag) FROM \"" + ARINV.table() + "\"",
      "SELECT COUNT(*), SUM(AMOUNT), COUNT(DISTINCT INVOICEID) FROM \"" + ARDETAIL.table() + "\"",
      "SELECT COUNT(*) FROM \"" + ARINVB.table() + "\"",
      "SELECT COUNT(*) FROM \"" + ARDETB.table() + "\"",
      "SELECT CustomerID, CurrentBalance FROM \"" + ARCUST.table() + "\" ORDER BY CustomerID",
  };
  std::vector<std::string> rows;
  for (const std::string& query : queries) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "posting: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const unsigned char* text = sqlite3_column_text(statement, i);
        row += (i ? " " : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* road : {"ours", "sql"}) {
    std::filesystem::remove_all(folder(road));
    std::filesystem::create_directories(folder(road));
  }
  SetDataFolder(folder("ours").string());
  makeCompany(invoiceCount());
  std::filesystem::copy_file(DatabasePath(folder("ours").string()), DatabasePath(folder("sql").string()),
                             std::filesystem::copy_options::overwrite_existing);
  benchmark::RegisterBenchmark("PostingOurs", PostingOurs)->Iterations(1)->UseManualTime()->Unit(
      benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PostingSql", PostingSql)->Iterations(1)->UseManualTime()->Unit(
      benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseIdleConnections();
  std::vector<std::string> ours = outcome(folder("ours")), sql = outcome(folder("sql"));
  for (const char* road : {"ours", "sql"}) std::filesystem::remove_all(folder(road));
  std::printf("posting (%zu invoices, %d lines each, %zu customers) ours=%.1f ms sql=%.1f ms ratio=%.2f (goal 0.50)\n",
              invoiceCount(), LinesEach, Customers, oursMs, sqlMs, oursMs > 0 ? sqlMs / oursMs : 0.0);
  if (ours != sql) {
    for (std::size_t i = 0; i < std::min<std::size_t>(std::max(ours.size(), sql.size()), 6); ++i) {
      std::printf("  ours: %s\n  sql:  %s\n", i < ours.size() ? ours[i].c_str() : "-",
                  i < sql.size() ? sql[i].c_str() : "-");
    }
    std::printf("posting: the posted rows or balances differ\n");
    return 1;
  }
  return 0;
}
