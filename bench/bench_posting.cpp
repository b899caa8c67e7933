// Posting a large invoice batch through the posting engine, against the
// same writes done straight in SQL:
//
//   ours  POSTINGCONTROL for the tagged batch: each invoice and its lines
//         copied to the posted files and stamped, each customer's balance
//         set to what CalcARValues works out, the unposted rows removed
//   sql   one transaction on a copy of the same company: INSERT ... SELECT
//         of invoices and lines, one balance UPDATE per customer from an
//         aggregate, DELETE of the unposted rows (each statement prepared
//         inside the timed pass)
//
// Batches of 1,000, 10,000 and 100,000 trade invoices of 5 lines each over
// 2,000 customers (KV_BENCH_RECORDS sets one other number). Each pass of
// either side posts a fresh copy of the company; each figure is the median
// of the passes (BenchPasses.h), three at 100,000 invoices. A pass fails the
// run when the posted rows, their totals or the customers' balances of the
// two sides differ. The goal: at 10,000 invoices, ratio 0.50 or better.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BatchBenchCompany.h"
#include "bench/BenchPasses.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"

namespace kv::batchbench {
namespace {

using benchpasses::millisecondsOf;

const std::string Name = "posting";

double postOurs() {
  UserID = "ADM";
  CurrentFiscalPeriod = FiscalPeriod;
  TAGQUE.Free();
  TAGQUE.ID = BatchID;
  TAGQUE.Add();
  POSTTYPE = 2;
  bool posted = false;
  double ms = millisecondsOf([&] { posted = CallProcedure("POSTINGCONTROL") && POSTTYPE == 99; });
  if (!posted) fail(Name, "the engine did not post the batch");
  CloseIdleConnections();
  return ms;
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

double postSql(const std::filesystem::path& company) {
  sqlite3* db = openLikeOurs(Name, company);
  // The column lists are the schema's, which a program written on SQL
  // would know without asking: read before the timer.
  std::string invoiceInto, invoiceSelect, lineInto, lineSelect;
  sharedColumns(db, ARINVB.table(), ARINV.table(), invoiceInto, invoiceSelect);
  sharedColumns(db, ARDETB.table(), ARDETAIL.table(), lineInto, lineSelect);
  const std::string batch = "'" + std::to_string(BatchID) + "'";
  const std::string inBatch = "SELECT InvoiceID FROM \"" + ARINVB.table() + "\" WHERE BatchNo = " + batch;
  double ms = millisecondsOf([&] {
    exec(Name, db, "BEGIN IMMEDIATE");
    exec(Name, db, "INSERT INTO \"" + ARINV.table() + "\" (" + invoiceInto + ") SELECT " + invoiceSelect + " FROM \"" +
                       ARINVB.table() + "\" WHERE BatchNo = " + batch);
    exec(Name, db, "UPDATE \"" + ARINV.table() + "\" SET Posted = 1, PostingNumber = 1, FPPosted = " +
                       std::to_string(FiscalPeriod) + ", PayStatusFlag = 'O' WHERE InvoiceID IN (" + inBatch + ")");
    exec(Name, db, "INSERT INTO \"" + ARDETAIL.table() + "\" (" + lineInto + ") SELECT " + lineSelect + " FROM \"" +
                       ARDETB.table() + "\" WHERE INVOICEID IN (" + inBatch + ")");
    exec(Name, db, "UPDATE \"" + ARCUST.table() + "\" SET CurrentBalance = (SELECT COALESCE(SUM(i.AMOUNT), 0) FROM \"" +
                       ARINV.table() + "\" i WHERE i.CustomerID = \"" + ARCUST.table() +
                       "\".CustomerID AND i.Posted = 1) WHERE CustomerID IN (SELECT CustomerID FROM \"" +
                       ARINVB.table() + "\" WHERE BatchNo = " + batch + ")");
    exec(Name, db, "DELETE FROM \"" + ARDETB.table() + "\" WHERE INVOICEID IN (" + inBatch + ")");
    exec(Name, db, "DELETE FROM \"" + ARINVB.table() + "\" WHERE BatchNo = " + batch);
    exec(Name, db, "COMMIT");
  });
  sqlite3_close(db);
  return ms;
}

// What both roads must leave: counts and totals of the posted and unposted
// rows, the posting stamps, and every customer's balance.
std::vector<std::string> outcome(const std::filesystem::path& company) {
  return rowsOf(Name, company,
                {"SELECT COUNT(*), SUM(AMOUNT), MIN(Posted), MAX(Posted), COUNT(DISTINCT PostingNumber), MIN(FPPosted), "
                 "MIN(PayStatusFlag), MAX(PayStatusFlag) FROM \"" + ARINV.table() + "\"",
                 "SELECT COUNT(*), SUM(AMOUNT), COUNT(DISTINCT INVOICEID) FROM \"" + ARDETAIL.table() + "\"",
                 "SELECT COUNT(*) FROM \"" + ARINVB.table() + "\"",
                 "SELECT COUNT(*) FROM \"" + ARDETB.table() + "\"",
                 "SELECT CustomerID, CurrentBalance FROM \"" + ARCUST.table() + "\" ORDER BY CustomerID"});
}

void race(std::size_t invoices) {
  const auto made = folder(Name, "made"), ours = folder(Name, "ours"), sql = folder(Name, "sql");
  std::filesystem::remove_all(made);
  std::filesystem::create_directories(made);
  SetDataFolder(made.string());
  makeCompany(invoices);
  std::vector<double> oursMs, sqlMs;
  int passes = benchpasses::passCount(invoices >= 100000 ? 3 : 5);
  for (int pass = 0; pass < passes; ++pass) {
    copyCompany(made, ours);
    copyCompany(made, sql);
    SetDataFolder(ours.string());
    oursMs.push_back(postOurs());
    sqlMs.push_back(postSql(sql));
    std::vector<std::string> left = outcome(ours), right = outcome(sql);
    if (left != right) {
      reportDifference(left, right);
      fail(Name, "the posted rows or balances differ");
    }
  }
  for (const auto& road : {made, ours, sql}) std::filesystem::remove_all(road);
  benchpasses::printRace("posting " + std::to_string(invoices) + " invoices of " + std::to_string(LinesEach) +
                             " lines",
                         oursMs, sqlMs, invoices == 10000 ? 0.5 : 0);
}

}  // namespace
}  // namespace kv::batchbench

int main() {
  using namespace kv;
  using namespace kv::batchbench;
  for (std::size_t invoices : invoiceCounts({1000, 10000, 100000})) race(invoices);
  return 0;
}
