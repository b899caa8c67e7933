// The statement work files of a large company, against the same balances
// and buckets worked out straight in SQL in the same run:
//
//   ours  CREATEARSCUST for every customer of a mailed format: the work
//         rows, the buckets aged from the statement date, the e-mail queue
//   sql   one query over the posted invoices, receipts and their links
//
// 20,000 customers, each with 20 posted invoices, 15 posted receipts and a
// link from each receipt to one of its invoices (KV_BENCH_RECORDS sets
// another number of customers). The run fails when the totals of the two
// differ. The line ends with the ratio of the SQL time to ours.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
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

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("kv-bench-statements-" + std::to_string(::getpid()));
}

File* const files[] = {&SYSTEMS, &ARLIMITS, &LIMLIST, &ARCUST, &ARINV, &ARRCPT, &ARINVREC, &ARDETAIL, &ARSPCUST,
                       &ARSPINV, &CONTACT};

// The totals both roads must agree on: the five buckets and the total due.
struct Totals {
  std::array<long long, 6> cents{};
};
Totals ours, sql;
double oursMs = 0, sqlMs = 0;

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

long long cents(const Decimal& d) { return static_cast<long long>(d.rounded(2).mantissa()); }

void StatementsOurs(benchmark::State& state) {
  for (auto _ : state) {
    UserID = "ABC";
    REPORTFILTER = std::to_string(FormatId);
    DECIMALVARIABLE = Decimal();
    StatementPrintDate = StatementDate;
    StatementEmailRun = 1;
    auto start = std::chrono::steady_clock::now();
    if (!CallProcedure("CREATEARSCUST")) std::abort();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    oursMs = s * 1000;
  }
  ours = Totals();
  OPEN(ARSPCUST);
  CLEAR(ARSPCUST);
  ARSC.UserID = "ABC";
  ScanResult scan = ScanMatching(ARSC.KEYUSERID, 1, [] {
    const Decimal buckets[] = {ARSC.Aging0, ARSC.Aging1, ARSC.Aging2, ARSC.Aging3, ARSC.Aging4, ARSC.GrandTotal};
    for (std::size_t i = 0; i < 6; ++i) ours.cents[i] += cents(buckets[i]);
  });
  if (scan.failed()) std::abort();
  CLOSE(ARSPCUST);
  state.counters["queue"] = static_cast<double>(StatementEmailQ.size());
}

// Each posted invoice's balance (amount less what posted receipts applied)
// and each posted receipt's unapplied amount (as a credit), put in the
// bucket of its due or receipt date counted from the statement date.
constexpr const char* StatementQuery = R"sql(
WITH items AS (
  SELECT i.DueDate AS day,
         i.Amount - COALESCE((SELECT SUM(l.AmountReceived) FROM ARINVREC l JOIN ARRCPT r
                                ON r.ReceiptNumber = l.ReceiptNumber AND r.Posted <> 0
                              WHERE l.InvoiceID = i.InvoiceID), 0) AS amount
    FROM ARINV i WHERE i.Posted = 1
  UNION ALL
  SELECT r.ReceiptDate,
         -(r.Amount - r.REFUNDAMOUNT - COALESCE((SELECT SUM(l.AmountReceived) FROM ARINVREC l
                                                 WHERE l.ReceiptNumber = r.ReceiptNumber), 0))
    FROM ARRCPT r WHERE r.Posted = 1 AND r.MiscReceipt = 0
)
SELECT SUM(CASE WHEN ?1 - day <= 0 THEN amount ELSE 0 END),
       SUM(CASE WHEN ?1 - day BETWEEN 1 AND 30 THEN amount ELSE 0 END),
       SUM(CASE WHEN ?1 - day BETWEEN 31 AND 60 THEN amount ELSE 0 END),
       SUM(CASE WHEN ?1 - day BETWEEN 61 AND 90 THEN amount ELSE 0 END),
       SUM(CASE WHEN ?1 - day > 90 THEN amount ELSE 0 END),
       SUM(amount)
  FROM items
)sql";

void StatementsSql(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabasePath(folder().string()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(db, StatementQuery, -1, &query, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    std::abort();
  }
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    sqlite3_bind_int64(query, 1, StatementDate);
    if (sqlite3_step(query) != SQLITE_ROW) std::abort();
    for (int i = 0; i < 6; ++i) sql.cents[static_cast<std::size_t>(i)] = sqlite3_column_int64(query, i);
    sqlite3_reset(query);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    sqlMs = s * 1000;
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  SetDataFolder(folder().string());
  makeCompany(customerCount());
  benchmark::RegisterBenchmark("StatementsOurs", StatementsOurs)->Iterations(1)->UseManualTime()->Unit(
      benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StatementsSql", StatementsSql)->Iterations(1)->UseManualTime()->Unit(
      benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseIdleConnections();
  std::filesystem::remove_all(folder());
  std::printf("statements (%zu customers) ours=%.1f ms sql=%.1f ms ratio=%.2f\n", customerCount(), oursMs, sqlMs,
              oursMs > 0 ? sqlMs / oursMs : 0.0);
  if (ours.cents != sql.cents) {
    const char* names[] = {"current", "1-30", "31-60", "61-90", "over 90", "total due"};
    for (std::size_t i = 0; i < 6; ++i) {
      std::printf("  %-9s ours=%lld sql=%lld\n", names[i], ours.cents[i], sql.cents[i]);
    }
    std::printf("statements: the totals differ\n");
    return 1;
  }
  return 0;
}
