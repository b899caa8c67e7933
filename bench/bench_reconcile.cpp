// Opening the list of posted receipts to reconcile over 200,000 posted
// receipts (20,000 of them partly applied, the others applied in full, one
// invoice each) with 5,000 refund checks waiting in the ledger, against one
// SQL query of the same amounts, in the same run. The line ends with the
// ratio of the SQL time to ours (1.00 is as fast as plain SQL).
// KV_BENCH_RECORDS sets another number of receipts (a tenth of them partly
// applied, a fortieth with a check waiting).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/GLTRANSB.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "receipts/posted/PostedReconciliation.h"

namespace kv {
namespace {


// Receipts are dealt to the customers in turn by 1 + i % Customers: receipt 499 goes to customer
// 500 and receipt 500 to customer 1, so each customer number used exists in ARCUST.
constexpr ULONG Customers = 500;

// Text that does not start with a number parses as 0, which builds a company with customers and no
// receipts.
std::size_t recordCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 200000;
}

// The process id keeps two runs at the same time in separate folders; every call within one run
// gives the same path.
std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("kv-bench-reconcile-" + std::to_string(::getpid()));
}

// Filled by timed() under the name passed to it and read by main under the same two names, so the
// spellings must match. A name that was never timed reads as 0.
std::map<std::string, double> milliseconds;
std::size_t listedOurs = 0;
std::size_t listedSql = 0;

// Only the body is on the clock; whatever the caller does before or after it stays out of the
// figure. The time is reported by hand, which relies on UseManualTime in main. A later pass
// overwrites the stored figure, so it holds the last one.
template <class Body>
void timed(benchmark::State& state, const std::string& name, Body body) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    body();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    milliseconds[name] = s * 1000;
  }
}

bool partlyApplied(std::size_t i) { return i % 10 == 0; }
// Every multiple of 40 is also a multiple of 10, so a receipt with a check waiting is always
// partly applied too: 100 - 50 - 20 leaves 30, while the other partly applied ones leave 50.
// Neither reaches zero, so both kinds stay on the list.
bool checkWaiting(std::size_t i) { return i % 40 == 0; }

// Needs the files created and open, which prepare() does first. All rows go in under one
// transaction, so the five files written to are all named in LOGOUT.
void makeCompany(std::size_t records) {
  LOGOUT(5, {&ARCUST, &ARRCPT, &ARINV, &ARINVREC, &GLTRANSGROUP});
  for (ULONG c = 1; c <= Customers; ++c) {
    CLEAR(ARCUST);
    ARC.CustomerID = c;
    ARC.CustomerName = "Customer " + std::to_string(c);
    ADD(ARCUST);
  }
  for (std::size_t i = 1; i <= records; ++i) {
    ULONG id = static_cast<ULONG>(i);
    ULONG customer = 1 + static_cast<ULONG>(i % Customers);
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = id;
    ARR.CustomerID = customer;
    ARR.Posted = 1;
    ARR.Amount = Decimal(100);
    ARR.ReceiptDate = static_cast<LONG>(80000 + i % 365);
    ADD(ARRCPT);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = customer;
    ARI.Posted = 1;
    ARI.InvoiceNo = std::to_string(100000 + i);
    ARI.Amount = Decimal(100);
    ADD(ARINV);
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = id;
    ARIR.InvoiceID = id;
    ARIR.CustomerID = customer;
    ARIR.AmountReceived = partlyApplied(i) ? Decimal(50) : Decimal(100);
    ADD(ARINVREC);
    if (checkWaiting(i)) {
      CLEAR(GLTRANSGROUP);
      // Group numbers run 1, 2, 3 and so on, because only multiples of 40 get here: receipt 80
      // gets group 2.
      GLTG.GroupID = static_cast<USHORT>(i / 40);
      GLTG.BatchID = "5";
      GLTG.ReceiptNumber = id;
      GLTG.CheckAmount = Decimal(20);
      ADD(GLTRANSGROUP);
    }
  }
  COMMIT();
}

void Ours(benchmark::State& state) {
  SetDataFolder(folder().string());
  {
    // Built before the clock starts and destroyed at the closing brace, ahead of
    // CloseIdleConnections.
    PostedReconciliationFiles files;
    timed(state, "open ours", [] { listedOurs = UnreconciledPostedReceipts().size(); });
  }
  state.counters["listed"] = static_cast<double>(listedOurs);
  CloseIdleConnections();
}

// The same amounts in one query: each receipt less its links, plus what an
// invoice in process for it shows, less the checks waiting; the customer
// joined for the name and balance.
void Sql(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabasePath(folder().string()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  // Links and checks are summed per receipt before the join, so a receipt with several of either
  // still gives one row and no amount is counted twice. IFNULL turns a receipt without links or
  // checks into zeros; a NULL would drop it from the WHERE test.
  const char* query =
      "SELECT r.ReceiptNumber, c.CustomerName, c.CurrentBalance, "
      "r.Amount - IFNULL(l.received, 0) + IFNULL(l.inProcess, 0) - IFNULL(g.checks, 0) AS leftAmount, "
      "r.RetentionPaid - IFNULL(l.retention, 0) AS leftRetention, IFNULL(l.held, 0) AS held "
      "FROM ARRCPT r "
      "LEFT JOIN (SELECT x.ReceiptNumber, SUM(x.AmountReceived) AS received, SUM(x.RetentionReceived) AS retention, "
      "  SUM(CASE WHEN i.CurrentReceipt = x.ReceiptNumber THEN i.ReceivedThisReceipt ELSE 0 END) AS inProcess, "
      "  MAX(i.CurrentReceipt = x.ReceiptNumber) AS held "
      "  FROM ARINVREC x LEFT JOIN ARINV i ON i.InvoiceID = x.InvoiceID GROUP BY x.ReceiptNumber) l "
      "  ON l.ReceiptNumber = r.ReceiptNumber "
      "LEFT JOIN (SELECT ReceiptNumber, SUM(CheckAmount) AS checks FROM GLTRANSGROUP GROUP BY ReceiptNumber) g "
      "  ON g.ReceiptNumber = r.ReceiptNumber "
      "LEFT JOIN ARCUST c ON c.CustomerID = r.CustomerID "
      "WHERE r.Posted <> 0 AND r.MiscReceipt <> 1 AND r.VoidID = 0 AND r.REFUNDAMOUNT <> r.Amount "
      "AND (leftAmount <> 0 OR leftRetention <> 0 OR held = 1) ORDER BY r.ReceiptNumber";
  // Preparing, stepping through all rows and finalizing are timed; opening the connection is not.
  timed(state, "open sql", [&] {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, query, -1, &s, nullptr);
    listedSql = 0;
    while (sqlite3_step(s) == SQLITE_ROW) ++listedSql;
    sqlite3_finalize(s);
  });
  state.counters["listed"] = static_cast<double>(listedSql);
  sqlite3_close(db);
}

void prepare(std::size_t records) {
  // Clears what an earlier run with the same process id may have left, before the files are
  // created.
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  SetDataFolder(folder().string());
  for (File* f : {static_cast<File*>(&ARCUST), static_cast<File*>(&ARRCPT), static_cast<File*>(&ARINV),
                  static_cast<File*>(&ARINVREC), static_cast<File*>(&GLTRANSGROUP), static_cast<File*>(&GLTRANSB)}) {
    CREATE(*f);
    OPEN(*f);
  }
  makeCompany(records);
  for (File* f : {static_cast<File*>(&ARCUST), static_cast<File*>(&ARRCPT), static_cast<File*>(&ARINV),
                  static_cast<File*>(&ARINVREC), static_cast<File*>(&GLTRANSGROUP), static_cast<File*>(&GLTRANSB)}) {
    CLOSE(*f);
  }
  CloseIdleConnections();
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  using namespace kv;
  prepare(recordCount());
  for (auto* b : {benchmark::RegisterBenchmark("OpenOurs", Ours), benchmark::RegisterBenchmark("OpenSql", Sql)}) {
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The ratio is SQL time over ours: 60 ms against 40 ms prints 1.50. It prints 0.00 when ours was
  // not timed.
  double o = milliseconds["open ours"], s = milliseconds["open sql"];
  std::printf("open ours=%.3f ms sql=%.3f ms listed=%zu/%zu ratio=%.2f\n", o, s, listedOurs, listedSql,
              o > 0 ? s / o : 0.0);
  std::filesystem::remove_all(folder());
  return 0;
}
