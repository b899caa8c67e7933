// A receipt applied to a customer with 10,000 open invoices among 200,000,
// against the same rows read and written straight in SQL, each in one
// transaction, in the same run:
//
//   open        the form's listing of the customer's invoices as opening
//               the receipt form runs it: the snapshot of the invoices'
//               marks, the gathering of the open ones, the form's rows
//               filled, totalled, counted and sorted by invoice number
//   distribute  a full-mode distribution of an amount that pays the first
//               5,000 rows: both passes over the rows, and the applications
//               written (marks and links)
//   cancel      taking the receipt's applications back
//
// Each line ends with the ratio of the SQL time to ours (1.00 is as fast as
// plain SQL). KV_BENCH_RECORDS sets another number of invoices (a twentieth
// of them are the customer's).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/NextTabStopClass.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "receipts/entry/ReceiptApplications.h"
#include "receipts/entry/UpdateARRecpt.h"
#include "platform/ui/Window.h"
#include "receivables/ReceiptApplication.h"

namespace kv {
namespace {


constexpr ULONG Customer = 7;
constexpr ULONG Receipt = 900001;

std::size_t recordCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 200000;
}

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("kv-bench-distribute-" + std::to_string(::getpid()));
}

std::map<std::string, double> milliseconds;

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

void makeInvoices(std::size_t records) {
  LOGOUT(5, ARINV);
  for (std::size_t i = 0; i < records; ++i) {
    CLEAR(ARINV);
    ARI.InvoiceID = static_cast<ULONG>(i + 1);
    ARI.CustomerID = i % 20 == 0 ? Customer : static_cast<ULONG>(100 + i % 5000);
    ARI.InvoiceNo = std::to_string(100000 + i);
    ARI.PayStatusFlag = "O";
    ARI.Amount = Decimal(100);
    ARI.ARAccount = "1200-00";
    ARI.InvoiceDate = static_cast<LONG>(80000 + i % 365);
    ADD(ARINV);
  }
  COMMIT();
}

// ---- ours ----

std::vector<ULONG> listed;

// Opening the receipt form for the customer lists its invoices as the form
// does (UpdateARRecptWindow::listCustomerInvoices): the snapshot of the
// invoices' marks and the open ones gathered in the same reading, each
// row of the form's list filled, the totals, the record count, the figures
// not yet reconciled, the sort by invoice number, the first applied row
// highlighted and the window shown. Only that is timed; the form and its
// window are made before.
void openOurs(benchmark::State& state, const char* name) {
  NextTabStopClass navigation;
  Window window("zunar$zunarrcp", "P158$QUICKWINDOW");
  UpdateARRecptWindow form(window, navigation);
  window.open();
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = Receipt;
  ARRB.CUSTOMERID = Customer;
  ARRB.ARAccount = "1200-00";
  timed(state, name, [&] { form.listCustomerInvoices(); });
  listed.clear();
  for (long i = 1; i <= form.OpenInvoices.Records(); ++i) listed.push_back(form.OpenInvoices.row(i).TQINVOICEID);
  if (!std::is_sorted(listed.begin(), listed.end())) state.SkipWithError("the form's list is not in invoice order");
}

// The form's distribution: the listed invoices read as its passes read
// them (UpdateARRecptWindow::readListInvoices), the shares worked out and
// the applications written.
void distributeOurs() {
  std::vector<DistributionRow> rows(listed.size());
  const ARINVRecord& invoice = ARI;
  ReadListedInvoices(Customer, listed, OpenInvoiceRowFields(), [&](std::size_t i) {
    rows[i] = DistributionRowOf(invoice, Decimal());
    rows[i].eligible = DistributionEligible(invoice, "1200-00", false, "");
  });
  Distribution result = DistributeAmount(DistributionMode::Full, Decimal(100 * 5000), rows);
  std::vector<InvoiceApplication> applications;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (!result.shares[i].isZero()) applications.push_back({listed[i], result.shares[i], Decimal(), Decimal()});
  }
  WriteApplications({Receipt, Customer, false}, applications);
}

void cancelOurs() { WithdrawReceipt({Receipt, Customer, false}); }

template <void (*Phase)()>
void timedPhase(benchmark::State& state, const char* name) {
  timed(state, name, Phase);
}

template <void (*Phase)(benchmark::State&, const char*)>
void Ours(benchmark::State& state, const char* name) {
  SetDataFolder(folder().string());
  OPEN(ARINV);
  OPEN(ARINVREB);
  Phase(state, name);
  state.counters["listed"] = static_cast<double>(listed.size());
  CLOSE(ARINVREB);
  CLOSE(ARINV);
  CloseIdleConnections();
}

// ---- plain SQL ----

struct Sql {
  sqlite3* db = nullptr;
  Sql() {
    sqlite3_open_v2(DatabasePath(folder().string()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
  }
  ~Sql() { sqlite3_close(db); }
  sqlite3_stmt* prepare(const char* sql) const {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return s;
  }
  void exec(const char* sql) const { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

std::vector<sqlite3_int64> sqlListed;

void openSql(const Sql& sql) {
  sql.exec("BEGIN IMMEDIATE");
  sqlite3_stmt* s = sql.prepare(
      "SELECT InvoiceID, InvoiceNo, Amount, AmountReconciled, PendingPayments, CurrentReceipt FROM ARINV "
      "WHERE CustomerID = ?1 ORDER BY InvoiceNo");
  sqlite3_bind_int64(s, 1, Customer);
  sqlListed.clear();
  while (sqlite3_step(s) == SQLITE_ROW) {
    sqlite3_int64 receipt = sqlite3_column_int64(s, 5);
    if (receipt != 0 && receipt != Receipt) continue;
    if (sqlite3_column_int64(s, 2) - sqlite3_column_int64(s, 3) == 0) continue;
    sqlListed.push_back(sqlite3_column_int64(s, 0));
  }
  sqlite3_finalize(s);
  sql.exec("COMMIT");
}

void distributeSql(const Sql& sql) {
  sql.exec("BEGIN IMMEDIATE");
  sqlite3_stmt* get = sql.prepare("SELECT Amount, AmountReconciled, PendingPayments FROM ARINV WHERE InvoiceID = ?1");
  std::vector<sqlite3_int64> open;
  for (sqlite3_int64 id : sqlListed) {
    sqlite3_bind_int64(get, 1, id);
    open.push_back(sqlite3_step(get) == SQLITE_ROW
                       ? sqlite3_column_int64(get, 0) - sqlite3_column_int64(get, 1) - sqlite3_column_int64(get, 2)
                       : 0);
    sqlite3_reset(get);
  }
  sqlite3_finalize(get);
  sqlite3_stmt* put = sql.prepare(
      "UPDATE ARINV SET CurrentReceipt = ?2, PendingPayments = PendingPayments + ?3, ReceivedThisReceipt = ?3, "
      "ReceivedThisReceiptOld = ?3 WHERE InvoiceID = ?1");
  sqlite3_stmt* link = sql.prepare(
      "INSERT INTO ARINVREB (RECORDID, ReceiptNumber, InvoiceID, CustomerID, AmountReceived) VALUES "
      "((SELECT IFNULL(MAX(RECORDID), 0) + 1 FROM ARINVREB), ?1, ?2, ?3, ?4)");
  sqlite3_int64 remaining = open.empty() ? 0 : open.front() * 5000;
  for (std::size_t i = 0; i < sqlListed.size() && remaining > 0; ++i) {
    sqlite3_int64 share = std::min(remaining, open[i]);
    remaining -= share;
    sqlite3_bind_int64(put, 1, sqlListed[i]);
    sqlite3_bind_int64(put, 2, Receipt);
    sqlite3_bind_int64(put, 3, share);
    sqlite3_step(put);
    sqlite3_reset(put);
    sqlite3_bind_int64(link, 1, Receipt);
    sqlite3_bind_int64(link, 2, sqlListed[i]);
    sqlite3_bind_int64(link, 3, Customer);
    sqlite3_bind_int64(link, 4, share);
    sqlite3_step(link);
    sqlite3_reset(link);
  }
  sqlite3_finalize(put);
  sqlite3_finalize(link);
  sql.exec("COMMIT");
}

void cancelSql(const Sql& sql) {
  sql.exec("BEGIN IMMEDIATE");
  sqlite3_stmt* undo = sql.prepare(
      "UPDATE ARINV SET PendingPayments = PendingPayments - ReceivedThisReceiptOld, CurrentReceipt = 0, "
      "ReceivedThisReceipt = 0, ReceivedThisReceiptOld = 0 WHERE CustomerID = ?1 AND CurrentReceipt = ?2");
  sqlite3_bind_int64(undo, 1, Customer);
  sqlite3_bind_int64(undo, 2, Receipt);
  sqlite3_step(undo);
  sqlite3_finalize(undo);
  sqlite3_stmt* links = sql.prepare("DELETE FROM ARINVREB WHERE ReceiptNumber = ?1");
  sqlite3_bind_int64(links, 1, Receipt);
  sqlite3_step(links);
  sqlite3_finalize(links);
  sql.exec("COMMIT");
}

template <void (*Phase)(const Sql&)>
void SqlOnly(benchmark::State& state, const char* name) {
  Sql sql;
  timed(state, name, [&] { Phase(sql); });
}

void prepare(std::size_t records) {
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  SetDataFolder(folder().string());
  CREATE(ARINV);
  CREATE(ARINVREB);
  OPEN(ARINV);
  makeInvoices(records);
  CLOSE(ARINV);
  CloseIdleConnections();
}

void printRatio(const std::string& phase) {
  double o = milliseconds[phase + " ours"];
  double s = milliseconds[phase + " sql"];
  std::printf("%-12s ours=%.3f ms sql=%.3f ms ratio=%.2f\n", phase.c_str(), o, s, o > 0 ? s / o : 0.0);
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  using namespace kv;
  prepare(recordCount());
  // In this order: each phase works on what the one before it left.
  for (auto* b : {benchmark::RegisterBenchmark("OpenOurs", Ours<openOurs>, "open ours"),
                  benchmark::RegisterBenchmark("DistributeOurs", Ours<timedPhase<distributeOurs>>, "distribute ours"),
                  benchmark::RegisterBenchmark("CancelOurs", Ours<timedPhase<cancelOurs>>, "cancel ours"),
                  benchmark::RegisterBenchmark("OpenSql", SqlOnly<openSql>, "open sql"),
                  benchmark::RegisterBenchmark("DistributeSql", SqlOnly<distributeSql>, "distribute sql"),
                  benchmark::RegisterBenchmark("CancelSql", SqlOnly<cancelSql>, "cancel sql")}) {
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const char* phase : {"open", "distribute", "cancel"}) printRatio(phase);
  std::filesystem::remove_all(folder());
  return 0;
}
