// The register's item search among 100,000 items, 1,000 of them changed
// since the search cache was loaded, against the same rows read straight by
// SQL:
//
//   open     what the search window does as it opens on a warm cache: the
//            items changed since the last full load are read (with their
//            level-1 prices) into the cache, and the list of every active
//            item is made from it. SQL reads the changed items by their
//            modify date with their prices.
//   search   a two-word search ("blue 12") over the cache; SQL runs the
//            LIKE query on the item file.
//
// The goal: under 50 ms each. The bench fails when the two sides find a
// different number of items.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BatchBenchCompany.h"
#include "bench/BenchPasses.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/runtime/DateTime.h"
#include "pointofsale/ItemSearchCache.h"

namespace kv {
namespace {

using batchbench::exec;
using batchbench::fail;
using benchpasses::millisecondsOf;

const std::string Name = "possearch";
constexpr int Items = 100000;
constexpr int ChangedEvery = 100;  // 1,000 items changed since the load
const char* const Colours[] = {"Blue", "Red", "Green", "Black", "White", "Grey", "Copper"};
const char* const Things[] = {"hose", "fitting", "valve", "filter", "elbow", "clamp", "coupling", "tube"};

void makeCompany() {
  for (File* f : {&INMASTER, &INPRICE}) {
    CREATE(*f);
    OPEN(*f);
  }
  LOGOUT(5, INMASTER, INPRICE);
  for (int i = 1; i <= Items; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "IT%06d", i);
    CLEAR(INMASTER);
    INM.ItemID = id;
    INM.Description = std::string(Colours[i % 7]) + " " + Things[i % 8] + " " + std::to_string(i % 40) + " in";
    INM.UnitName = "EA";
    INM.QuantityOnHand = Decimal(i % 50);
    INM.StandardCost = Decimal(i % 90);
    INM.Active = i % 25 == 0 ? 0 : 1;
    INM.ModifyDate = TODAY() - 30;
    INM.ModifyTime = 1;
    ADD(INMASTER);
    CLEAR(INPRICE);
    INP.ItemID = id;
    INP.PriceLevel = 1;
    INP.Price = Decimal(i % 120 + 1);
    ADD(INPRICE);
  }
  COMMIT();
  for (File* f : {&INMASTER, &INPRICE}) CLOSE(*f);
  CloseIdleConnections();
}

void changeItemsSinceTheLoad(const std::filesystem::path& company) {
  sqlite3* db = batchbench::openLikeOurs(Name, company);
  exec(Name, db,
       "UPDATE INMASTER SET QuantityOnHand = QuantityOnHand + 70000, ModifyDate = " + std::to_string(TODAY() + 1) +
           ", ModifyTime = 100 WHERE rowid % " + std::to_string(ChangedEvery) + " = 0");
  sqlite3_close(db);
}

// The rows of a query, stepped through with every column read.
std::size_t sqlRows(sqlite3* db, const std::string& query) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) fail(Name, sqlite3_errmsg(db));
  std::size_t rows = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(statement); ++i) sqlite3_column_text(statement, i);
    ++rows;
  }
  sqlite3_finalize(statement);
  return rows;
}

const char* const ItemColumns =
    "SELECT m.ItemID, m.Description, m.QuantityOnHand - m.QuantityCommitted, m.QuantityOnOrder, m.UnitName, "
    "p.Price, m.StandardCost, m.Active, m.NonStock FROM INMASTER m LEFT JOIN INPRICE p ON p.ItemID = m.ItemID AND "
    "p.PriceLevel = 1 ";

}  // namespace
}  // namespace kv

int main() {
  using namespace kv;
  const auto company = batchbench::folder(Name, "made");
  std::filesystem::remove_all(company);
  std::filesystem::create_directories(company);
  SetDataFolder(company.string());
  makeCompany();
  OPEN(INMASTER);
  OPEN(INPRICE);
  ItemSearch::SearchCache& cache = ItemSearch::TheSearchCache();
  cache.Refresh(nullptr);  // the full load of the first search window
  changeItemsSinceTheLoad(company);

  sqlite3* db = batchbench::openDatabase(Name, company, SQLITE_OPEN_READONLY);
  std::vector<double> openOurs, openSql, searchOurs, searchSql, refreshOurs;
  const int passes = benchpasses::passCount();
  for (int pass = 0; pass < passes; ++pass) {
    std::size_t read = 0, listed = 0, changed = 0;
    double refreshed = 0;
    openOurs.push_back(millisecondsOf([&] {
      refreshed = millisecondsOf([&] { read = cache.Refresh(nullptr).itemsRead; });
      listed = cache.Matching("", false).size();
    }));
    refreshOurs.push_back(refreshed);
    openSql.push_back(millisecondsOf([&] {
      changed = sqlRows(db, std::string(ItemColumns) + "WHERE m.ModifyDate > " + std::to_string(TODAY()) +
                                " OR (m.ModifyDate = " + std::to_string(TODAY()) + " AND m.ModifyTime > 0)");
    }));
    if (read != changed || listed == 0) fail(Name, "the opening read " + std::to_string(read) + " items, SQL " +
                                                       std::to_string(changed));
    std::size_t foundOurs = 0, foundSql = 0;
    searchOurs.push_back(millisecondsOf([&] { foundOurs = cache.Matching("blue 12", false).size(); }));
    searchSql.push_back(millisecondsOf([&] {
      foundSql = sqlRows(db, std::string(ItemColumns) +
                                 "WHERE m.Active = 1 AND (m.ItemID || ' ' || m.Description) LIKE '%blue%' AND "
                                 "(m.ItemID || ' ' || m.Description) LIKE '%12%' ORDER BY m.ItemID");
    }));
    if (foundOurs != foundSql)
      fail(Name, "the search found " + std::to_string(foundOurs) + " items, SQL " + std::to_string(foundSql));
  }
  sqlite3_close(db);
  CLOSE(INPRICE);
  CLOSE(INMASTER);
  CloseIdleConnections();
  benchpasses::printRace("open on a warm cache (100,000 items, 1,000 changed)", openOurs, openSql);
  std::printf("  goal under 50 ms: %s (the changed items read in %.1f ms of it)\n",
              benchpasses::median(openOurs) < 50 ? "met" : "not met", benchpasses::median(refreshOurs));
  benchpasses::printRace("search \"blue 12\" in 100,000 items", searchOurs, searchSql);
  std::printf("  goal under 50 ms: %s\n", benchpasses::median(searchOurs) < 50 ? "met" : "not met");
  std::filesystem::remove_all(company);
  return 0;
}
