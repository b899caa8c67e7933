// The backorder listing by item on a large company, against the same item
// totals computed straight in SQL:
//
//   ours  PrintBackorderList's data road grouped by item: the selection of
//         the orders not completely filled and their backordered lines,
//         the queue, its sort, the headings with the items' descriptions,
//         the item totals and the export lines; no page is drawn.
//   sql   one query: the lines joined to their orders, WHERE, GROUP BY
//         item and unit.
//
// The company: 100,000 orders (every tenth completely filled) with 5 lines
// each, 500,000 lines of which 50,000 are backordered over 2,000 items.
// It prints both times and `ratio=` (SQL time / ours), and fails when the
// item totals differ. The goal: the listing's road under 0.5 s.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/BatchBenchCompany.h"
#include "bench/BenchPasses.h"
#include "frame/ExportCells.h"
#include "orders/printing/BackorderQueue.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/runtime/Strings.h"

namespace kv {
namespace {

using batchbench::fail;
using benchpasses::millisecondsOf;

const std::string Name = "backorder-listing";
constexpr ULONG Orders = 100000;
constexpr int LinesEach = 5;
constexpr int Items = 2000;
constexpr int BackorderedEvery = 10;  // one line in ten

std::string itemOf(ULONG n) {
  char id[16];
  std::snprintf(id, sizeof id, "IT-%05lu", static_cast<unsigned long>(n % Items));
  return id;
}

void makeCompany() {
  for (File* f : {&ORHEADER, &ORDETAIL, &INMASTER}) {
    CREATE(*f);
    OPEN(*f);
  }
  LOGOUT(5, ORHEADER, ORDETAIL, INMASTER);
  for (int i = 0; i < Items; ++i) {
    CLEAR(INMASTER);
    INM.ItemID = itemOf(static_cast<ULONG>(i));
    INM.Description = "Item " + std::to_string(i);
    ADD(INMASTER);
  }
  ULONG line = 0;
  for (ULONG order = 1; order <= Orders; ++order) {
    CLEAR(ORHEADER);
    ORH.ORDERID = order;
    ORH.CUSTOMERID = order % 5000 + 1;
    ORH.CustName = "Customer " + std::to_string(order % 5000 + 1);
    ORH.Status = order % 10 == 0 ? 3 : static_cast<BYTE>(order % 2 + 1);
    ORH.OrderDate = 80000 + static_cast<LONG>(order % 300);
    ORH.Description = "Order " + std::to_string(order);
    ORH.SalesRep = "Rep " + std::to_string(order % 7);
    ADD(ORHEADER);
    for (int l = 0; l < LinesEach; ++l) {
      ++line;
      CLEAR(ORDETAIL);
      ORD.DETAILID = line;
      ORD.ORDERID = order;
      ORD.SEQUENCENO = line;
      ORD.ITEMID = itemOf(line);
      ORD.Description = "Line " + std::to_string(line);
      ORD.UnitName = line % 3 == 0 ? "BX" : "EA";
      ORD.QUANTITY = 4;
      ORD.QUANTITYBACKORDERED = line % BackorderedEvery == 0 ? 1.5 + static_cast<double>(line % 4) : 0;
      ADD(ORDETAIL);
    }
  }
  COMMIT();
  for (File* f : {&ORHEADER, &ORDETAIL, &INMASTER}) CLOSE(*f);
  CloseIdleConnections();
}

std::string describe(const std::string& itemId) {
  CLEAR(INMASTER);
  INM.ItemID = itemId;
  GET(INMASTER, INM.KEYITEMID);
  return ERRORCODE() == 0 ? CLIP(INM.Description.view()) : std::string();
}

// Keeps the export lines and each item group's total, as the listing does.
struct Road : BackorderListingSink {
  std::vector<std::string> lines;
  std::vector<std::string> totals;
  std::string item;
  void heading(const std::string& title) override { lines.push_back(ExportLine({ExportTextCell(title)})); }
  void line(const BackorderQueueRow& row) override {
    item = CLIP(row.QITEMID.view()) + " " + CLIP(row.QUNITNAME.view());
    lines.push_back(ExportLine({std::to_string(row.QORDERID), ExportTextCell(row.QORDERDESCRIPTION.view()),
                                ExportTextCell(row.QCUSTOMERSTRING.view()), ExportTextCell(row.QUNITNAME.view()),
                                Decimal(row.QQUANTITY).toString(4)}));
  }
  void itemTotal(const std::string& title, const Decimal& quantity) override {
    lines.push_back(ExportLine({"", "", "", "", "", ExportTextCell(title), "", quantity.toString(4)}));
    totals.push_back(item + " " + quantity.toString(4));
  }
};

std::vector<std::string> ours(double& ms) {
  Road road;
  for (File* f : {&ORHEADER, &ORDETAIL, &INMASTER}) OPEN(*f);
  ms = millisecondsOf([&] {
    ARLIMITSRecord format{};
    format.PRINTORDER = "I";
    BackorderQueue queue;
    if (CollectBackorders(BackorderBounds::Of(format), queue).failed()) fail(Name, "the orders could not be read");
    SortBackorders(queue, "I");
    WalkBackorders(queue, "I", describe, road);
  });
  for (File* f : {&ORHEADER, &ORDETAIL, &INMASTER}) CLOSE(*f);
  CloseIdleConnections();
  return road.totals;
}

std::vector<std::string> sql(const std::filesystem::path& company, double& ms) {
  std::vector<std::string> rows;
  ms = millisecondsOf([&] {
    rows = batchbench::rowsOf(Name, company,
                              {"SELECT d.ITEMID, d.UnitName, printf('%.4f', SUM(d.QUANTITYBACKORDERED)) "
                               "FROM ORDETAIL d JOIN ORHEADER h ON h.ORDERID = d.ORDERID "
                               "WHERE h.Status <= 2 AND d.QUANTITYBACKORDERED <> 0 "
                               "GROUP BY d.ITEMID, d.UnitName ORDER BY d.ITEMID, d.UnitName"});
  });
  return rows;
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
  std::vector<double> oursMs, sqlMs;
  const int passes = benchpasses::passCount(3);
  for (int pass = 0; pass < passes; ++pass) {
    double o = 0, s = 0;
    std::vector<std::string> left = ours(o), right = sql(made, s);
    oursMs.push_back(o);
    sqlMs.push_back(s);
    if (left != right) {
      batchbench::reportDifference(left, right);
      fail(Name, "the item totals differ");
    }
  }
  std::filesystem::remove_all(made);
  benchpasses::printRace("backorder listing by item, 500,000 lines", oursMs, sqlMs);
  std::printf("  goal under 0.5 s: %s\n", benchpasses::median(oursMs) < 500 ? "met" : "not met");
  return 0;
}
