// Deleting and moving a large invoice batch through the batch list's
// engines, against the same writes done straight in SQL:
//
//   delete  ours: DeleteUnpostedInvoices over the batch's invoices (what
//           the list's "Delete" of a batch runs once the user confirms):
//           each invoice's lines, commissions, notes and attachments go
//           with it, and what its lines drew on is given back, in one
//           transaction. sql: one transaction deleting the batch's lines,
//           commissions, notes, attachments and invoices, each by the index
//           the schema has for it.
//   move    ours: MoveInvoicesToBatch over the batch's invoices (the list's
//           "Move" and "Paste" of every invoice). sql: one UPDATE of their
//           batch.
//
// Batches of 1,000, 10,000 and 100,000 trade invoices of 5 lines each
// (KV_BENCH_RECORDS sets one other number). The invoice IDs ours is given
// are read before its timer, as the list holds them already. Each pass of
// either side works on a fresh copy of the company; each figure is the
// median of the passes (BenchPasses.h), three at 100,000 invoices; the
// delete's goal is a ratio of 0.5 at 10,000 invoices and more. A pass fails
// the run when the two sides leave different rows.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/BatchBenchCompany.h"
#include "bench/BenchPasses.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/UnpostedInvoiceDelete.h"
#include "platform/data/Scan.h"

namespace kv::batchbench {
namespace {

using benchpasses::millisecondsOf;

const std::string Name = "batches";
// The delete's goal from 10,000 invoices on, where the fixed costs of a
// batch (the statements' preparation, the transaction) no longer count.
constexpr double DeleteGoal = 0.5;

std::vector<ULONG> batchInvoiceIDs() {
  OPEN(ARINVB);
  std::vector<ULONG> ids;
  CLEAR(ARINVB);
  ARIB.BatchNo = BatchNoText(BatchID);
  ScanResult scan = ScanMatching(ARIB.KEYBATCHNO, 1, [&] {
    ids.push_back(ARIB.InvoiceID);
    return ScanStep::Next;
  });
  if (scan.failed()) fail(Name, "reading the batch's invoices");
  CLOSE(ARINVB);
  return ids;
}

double deleteOurs() {
  std::vector<ULONG> ids = batchInvoiceIDs();
  std::vector<ARINVBRecord> deleted;
  std::string failure;
  bool done = false;
  double ms = millisecondsOf([&] { done = DeleteUnpostedInvoices(ids, DrawFigures::Reset, deleted, failure); });
  if (!done || deleted.size() != ids.size()) fail(Name, "the batch was not deleted: " + failure);
  CloseIdleConnections();
  return ms;
}

double moveOurs() {
  std::vector<ULONG> ids = batchInvoiceIDs();
  OPEN(ARINVB);
  bool done = false;
  double ms = millisecondsOf([&] { done = MoveInvoicesToBatch(ids, OtherBatchID); });
  if (!done) fail(Name, "the batch's invoices were not moved");
  CLOSE(ARINVB);
  CloseIdleConnections();
  return ms;
}

const std::string InBatch = "SELECT InvoiceID FROM ARINVB WHERE BatchNo = '" + std::to_string(BatchID) + "'";

double deleteSql(const std::filesystem::path& company) {
  sqlite3* db = openLikeOurs(Name, company);
  double ms = millisecondsOf([&] {
    exec(Name, db, "BEGIN IMMEDIATE");
    exec(Name, db, "DELETE FROM ARDETB WHERE INVOICEID IN (" + InBatch + ")");
    exec(Name, db, "DELETE FROM ARINVC WHERE INVOICEID IN (" + InBatch + ")");
    exec(Name, db, "DELETE FROM NOTES WHERE Filename = 'ARInvB' AND EntityID IN (SELECT CAST(InvoiceID AS TEXT) FROM "
                   "ARINVB WHERE BatchNo = '" + std::to_string(BatchID) + "')");
    exec(Name, db, "DELETE FROM IMAGES WHERE Type = 'ARInvB' AND NUMERICID IN (" + InBatch + ")");
    exec(Name, db, "DELETE FROM ARINVB WHERE BatchNo = '" + std::to_string(BatchID) + "'");
    exec(Name, db, "COMMIT");
  });
  sqlite3_close(db);
  return ms;
}

double moveSql(const std::filesystem::path& company) {
  sqlite3* db = openLikeOurs(Name, company);
  double ms = millisecondsOf([&] {
    exec(Name, db, "BEGIN IMMEDIATE");
    exec(Name, db, "UPDATE ARINVB SET BatchNo = '" + std::to_string(OtherBatchID) + "' WHERE BatchNo = '" +
                       std::to_string(BatchID) + "'");
    exec(Name, db, "COMMIT");
  });
  sqlite3_close(db);
  return ms;
}

std::vector<std::string> outcome(const std::filesystem::path& company) {
  return rowsOf(Name, company,
                {"SELECT BatchNo, COUNT(*), SUM(AMOUNT) FROM ARINVB GROUP BY BatchNo ORDER BY BatchNo",
                 "SELECT COUNT(*), SUM(AMOUNT) FROM ARDETB", "SELECT COUNT(*) FROM ARINVC",
                 "SELECT COUNT(*) FROM NOTES", "SELECT COUNT(*) FROM IMAGES", "SELECT COUNT(*) FROM ARBATCH"});
}

void race(const std::string& what, std::size_t invoices, const std::filesystem::path& made,
          const std::function<double()>& ours, const std::function<double(const std::filesystem::path&)>& sql,
          double goal = 0) {
  const auto oursFolder = folder(Name, "ours"), sqlFolder = folder(Name, "sql");
  std::vector<double> oursMs, sqlMs;
  int passes = benchpasses::passCount(invoices >= 100000 ? 3 : 5);
  for (int pass = 0; pass < passes; ++pass) {
    copyCompany(made, oursFolder);
    copyCompany(made, sqlFolder);
    SetDataFolder(oursFolder.string());
    oursMs.push_back(ours());
    sqlMs.push_back(sql(sqlFolder));
    std::vector<std::string> left = outcome(oursFolder), right = outcome(sqlFolder);
    if (left != right) {
      reportDifference(left, right);
      fail(Name, what + ": the two sides left different rows");
    }
  }
  std::filesystem::remove_all(oursFolder);
  std::filesystem::remove_all(sqlFolder);
  benchpasses::printRace(what + " " + std::to_string(invoices) + " invoices of " + std::to_string(LinesEach) + " lines",
                         oursMs, sqlMs, goal);
}

}  // namespace
}  // namespace kv::batchbench

int main() {
  using namespace kv;
  using namespace kv::batchbench;
  for (std::size_t invoices : invoiceCounts({1000, 10000, 100000})) {
    const auto made = folder(Name, "made");
    std::filesystem::remove_all(made);
    std::filesystem::create_directories(made);
    SetDataFolder(made.string());
    makeCompany(invoices);
    race("batch delete", invoices, made, deleteOurs, deleteSql, invoices >= 10000 ? DeleteGoal : 0);
    race("batch move", invoices, made, moveOurs, moveSql);
    std::filesystem::remove_all(made);
  }
  return 0;
}
