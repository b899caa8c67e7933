// Placing and moving the lines of one sales order among a million lines of
// 100,000 orders, through the order forms' line order, against the same
// renumbering done straight in SQL on that order's rows:
//
//   place   a new line (numbered above every line of the file) is placed
//           right after the first row of a 50-line order: the new line
//           takes the second row's number and the rows after it move up.
//   top     the order's last row moves to the top.
//
// Sequence numbers are above 1,000,000 and the lines of the orders lie
// interleaved in the numbering, as years of entry leave them, so a routine
// that walked the file's numbering instead of the order's own lines would
// show it. The goal: under 50 ms each. Each pass works on a fresh copy of
// the company; a pass fails the run when the two sides leave different rows.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/BatchBenchCompany.h"
#include "bench/BenchPasses.h"
#include "orders/entry/OrderFileSet.h"
#include "orders/entry/OrderLineOrder.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"

namespace kv {
namespace {

using batchbench::exec;
using batchbench::fail;
using benchpasses::millisecondsOf;

const std::string Name = "orderlines";
constexpr ULONG Orders = 100000;
constexpr ULONG BigOrder = 1;
constexpr int BigOrderLines = 50;
constexpr int LinesEach = 10;
constexpr ULONG NewLine = 5000000;

ULONG sequenceOf(int line, ULONG order) { return 1000000 + static_cast<ULONG>(line) * Orders + order; }
ULONG detailOf(int line, ULONG order) { return static_cast<ULONG>(line) * Orders + order; }

void makeCompany() {
  for (File* f : {&ORDETAIL, &ORASHD}) {
    CREATE(*f);
    OPEN(*f);
  }
  LOGOUT(5, ORDETAIL);
  for (int line = 0; line < BigOrderLines; ++line) {
    for (ULONG order = 1; order <= Orders; ++order) {
      if (line >= LinesEach && order != BigOrder) continue;
      CLEAR(ORDETAIL);
      ORD.DETAILID = detailOf(line, order);
      ORD.ORDERID = order;
      ORD.SEQUENCENO = sequenceOf(line, order);
      ORD.ITEMID = "ITEM-" + std::to_string(line);
      ORD.Description = "Line " + std::to_string(line);
      ADD(ORDETAIL);
    }
  }
  // The line just added to the big order, numbered above all.
  CLEAR(ORDETAIL);
  ORD.DETAILID = NewLine;
  ORD.ORDERID = BigOrder;
  ORD.SEQUENCENO = sequenceOf(BigOrderLines, Orders) + 1;
  ORD.Description = "New line";
  ADD(ORDETAIL);
  COMMIT();
  for (File* f : {&ORDETAIL, &ORASHD}) CLOSE(*f);
  CloseIdleConnections();
}

double ours(const std::function<bool()>& work) {
  OPEN(ORDETAIL);
  OPEN(ORASHD);
  bool moved = false;
  double ms = millisecondsOf([&] { moved = work(); });
  if (!moved) fail(Name, "the line did not move");
  CLOSE(ORASHD);
  CLOSE(ORDETAIL);
  CloseIdleConnections();
  return ms;
}

double placeOurs() {
  return ours([] {
    return PlaceNewOrderItem(SalesOrderFiles(), BigOrder, {OrderRowKind::Line, NewLine, 0},
                             {OrderRowKind::Line, detailOf(0, BigOrder), 0});
  });
}

double topOurs() {
  return ours([] {
    return MoveOrderRow(SalesOrderFiles(), BigOrder, {OrderRowKind::Line, NewLine, 0}, OrderRowMove::Top);
  });
}

// The same renumbering in SQL: the order's rows in their new order (`key`
// ranks them) take the numbers the order holds, lowest first; the rows that
// change wait at negative numbers first, as the key is unique.
double renumberSql(const std::filesystem::path& company, const std::string& key) {
  sqlite3* db = batchbench::openLikeOurs(Name, company);
  const std::string order = std::to_string(BigOrder);
  double ms = millisecondsOf([&] {
    exec(Name, db, "BEGIN IMMEDIATE");
    exec(Name, db, "CREATE TEMP TABLE IF NOT EXISTS renumbered(d INTEGER PRIMARY KEY, s INTEGER)");
    exec(Name, db, "DELETE FROM renumbered");
    exec(Name, db,
         "INSERT INTO renumbered SELECT a.DETAILID, b.SEQUENCENO FROM "
         "(SELECT DETAILID, ROW_NUMBER() OVER (ORDER BY " + key + ") r FROM ORDETAIL WHERE ORDERID = " + order +
             ") a JOIN (SELECT SEQUENCENO, ROW_NUMBER() OVER (ORDER BY SEQUENCENO) r FROM ORDETAIL WHERE ORDERID = " +
             order + ") b ON a.r = b.r");
    exec(Name, db,
         "UPDATE ORDETAIL SET SEQUENCENO = -SEQUENCENO WHERE ORDERID = " + order +
             " AND SEQUENCENO <> (SELECT s FROM renumbered WHERE d = ORDETAIL.DETAILID)");
    exec(Name, db,
         "UPDATE ORDETAIL SET SEQUENCENO = (SELECT s FROM renumbered WHERE d = ORDETAIL.DETAILID) WHERE ORDERID = " +
             order + " AND SEQUENCENO < 0");
    exec(Name, db, "COMMIT");
  });
  sqlite3_close(db);
  return ms;
}

double placeSql(const std::filesystem::path& company) {
  return renumberSql(company, "CASE WHEN DETAILID = " + std::to_string(NewLine) + " THEN " +
                                  std::to_string(2 * std::uint64_t{sequenceOf(0, BigOrder)} + 1) +
                                  " ELSE 2 * SEQUENCENO END");
}

double topSql(const std::filesystem::path& company) {
  return renumberSql(company, "CASE WHEN DETAILID = " + std::to_string(NewLine) + " THEN 0 ELSE SEQUENCENO END");
}

std::vector<std::string> outcome(const std::filesystem::path& company) {
  return batchbench::rowsOf(Name, company,
                            {"SELECT DETAILID, SEQUENCENO FROM ORDETAIL WHERE ORDERID = " + std::to_string(BigOrder) +
                                 " ORDER BY SEQUENCENO",
                             "SELECT COUNT(*), SUM(SEQUENCENO) FROM ORDETAIL"});
}

void race(const std::string& what, const std::filesystem::path& made, const std::function<double()>& oursSide,
          const std::function<double(const std::filesystem::path&)>& sqlSide) {
  const auto oursFolder = batchbench::folder(Name, "ours"), sqlFolder = batchbench::folder(Name, "sql");
  std::vector<double> oursMs, sqlMs;
  const int passes = benchpasses::passCount(3);
  for (int pass = 0; pass < passes; ++pass) {
    batchbench::copyCompany(made, oursFolder);
    batchbench::copyCompany(made, sqlFolder);
    SetDataFolder(oursFolder.string());
    oursMs.push_back(oursSide());
    sqlMs.push_back(sqlSide(sqlFolder));
    std::vector<std::string> left = outcome(oursFolder), right = outcome(sqlFolder);
    if (left != right) {
      batchbench::reportDifference(left, right);
      fail(Name, what + ": the two sides left different rows");
    }
  }
  std::filesystem::remove_all(oursFolder);
  std::filesystem::remove_all(sqlFolder);
  benchpasses::printRace(what + " in a 50-line order of 1,000,040 lines", oursMs, sqlMs);
  const double oursMedian = benchpasses::median(oursMs);
  std::printf("  goal under 50 ms: %s\n", oursMedian < 50 ? "met" : "not met");
}

}  // namespace
}  // namespace kv

int main() {
  using namespace kv;
  const auto made = batchbench::folder(Name, "made");
  std::filesystem::remove_all(made);
  std::filesystem::create_directories(made);
  SetDataFolder(made.string());
  makeCompany();
  race("place after the first row", made, placeOurs, placeSql);
  race("move the last row to the top", made, topOurs, topSql);
  std::filesystem::remove_all(made);
  return 0;
}
