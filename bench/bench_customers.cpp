// The customer list on a large customer file, against the same work done
// straight in SQL in the same run:
//
//   open    the first page of the list in name order (what opening the
//           window reads)
//   locate  a locator keystroke: the page that starts at the first name at
//           or after the typed text
//   search  the customer search: the listed customers whose external ID,
//           name or address holds a text, in name order
//
// "open" and "locate" run on 100,000 customers and on a tenth of them: a
// page-loaded list takes as long on either. The SQL side prepares its
// statement inside the timed pass, as ours does; the search's SQL side
// scans the table and sorts what it found, which is faster than walking
// the name index for a search that must read every row. Each figure is the
// median of the passes (BenchPasses.h); each line ends with the ratio of the
// SQL time to ours (1.00 is as fast as plain SQL). The search, which reads
// the whole file and so feels the machine's load the most, runs its sides
// back to back in each pass, the side that goes first changing from one
// pass to the next, and its ratio is the median of the passes' own ratios,
// with their range.
//
// KV_BENCH_RECORDS sets another number of customers.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchPasses.h"
#include "customers/SearchARCust.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/WINDOWMANAGER.h"

namespace kv {
namespace {


constexpr int PageRows = 22;
constexpr int Keystrokes = 200;

std::size_t recordCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 100000;
}

std::filesystem::path folderFor(std::size_t records) {
  return std::filesystem::temp_directory_path() /
         ("kv-bench-customers-" + std::to_string(::getpid()) + "-" + std::to_string(records));
}

// Milliseconds per operation of each pass, by name ("open ours 100000").
std::map<std::string, std::vector<double>> milliseconds;
// The customers each side's search found.
std::size_t foundOurs = 0, foundSql = 0;

const char* const words[] = {"Abbott", "Bayside", "Cascade", "Delgado", "Eastside", "Frontier", "Granite", "Harbor",
                             "Ironwood", "Keystone", "Lakeview", "Magnolia", "Northern", "Oakridge", "Pacific",
                             "Riverside", "Summit", "Tri-County", "Valley", "Westgate"};
const char* const trades[] = {"Plumbing", "Electric", "Roofing", "Paving", "Supply", "Mechanical", "Glass", "Steel"};

void makeCustomers(std::size_t records) {
  std::mt19937 random(42);
  LOGOUT(5, ARCUST);
  for (std::size_t i = 0; i < records; ++i) {
    CLEAR(ARCUST);
    ARC.CustomerID = static_cast<ULONG>(i + 1);
    ARC.CustomerName = std::string(words[random() % 20]) + " " + std::to_string(random() % 100000) + " " + trades[i % 8];
    ARC.Address = std::to_string(100 + random() % 9000) + " " + words[random() % 20] + " Rd";
    ARC.City = "Dayton";
    ARC.State = "OH";
    ARC.Zip = std::to_string(45000 + i % 999);
    ARC.Active = i % 10 == 0 ? 0 : 1;
    ARC.Type = "O";
    ADD(ARCUST);
  }
  COMMIT();
}

std::vector<std::string> typedTexts() {
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (int i = 0; i < Keystrokes; ++i) texts.push_back(std::string(words[random() % 20]).substr(0, 1 + random() % 4));
  return texts;
}

struct Row {
  ULONG CustomerID = 0;
  STRING<50> CustomerName;
  STRING<50> Address;
  BYTE Active = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(CustomerID), fieldRef(CustomerName), fieldRef(Address), fieldRef(Active)};
  }
};

// The customer list's browse with both boxes ticked: each row it reads is
// tested in C++ as the list tests it.
class BothKinds : public BROWSECLASS {
public:
  int VALIDATERECORD() override { return ARC.Active == 1 || ARC.Active == 0 ? RecordOK : RecordFiltered; }
};

// The list as BrowseARCust sets it up: name order, a page at a time.
struct List {
  WINDOWMANAGER manager;
  Queue<Row> queue;
  VIEWMANAGER view{ARCUST};
  BothKinds browse;
  List() {
    browse.Init(1, queue, view, manager);
    browse.AddSortOrder(ARCUSTRecord::KEYCUSTOMERNAME);
    browse.AddField(fieldRef(ARC.CustomerID), fieldRef(queue.CustomerID));
    browse.AddField(fieldRef(ARC.CustomerName), fieldRef(queue.CustomerName));
    browse.AddField(fieldRef(ARC.Address), fieldRef(queue.Address));
    browse.AddField(fieldRef(ARC.Active), fieldRef(queue.Active));
    browse.SetPageRows(PageRows);
  }
};

// ---- plain SQL ----

struct Sql {
  sqlite3* db = nullptr;
  explicit Sql(std::size_t records) {
    sqlite3_open_v2(DatabasePath(folderFor(records).string()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  }
  ~Sql() { sqlite3_close(db); }
  sqlite3_stmt* prepare(const char* sql) const {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return s;
  }
  // Steps the statement to its end, touching what a list row shows.
  static std::size_t rows(sqlite3_stmt* s) {
    std::size_t n = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      ++n;
      for (int c = 0; c < sqlite3_column_count(s); ++c) bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c));
    }
    benchmark::DoNotOptimize(bytes);
    sqlite3_reset(s);
    return n;
  }
};

constexpr const char* PageQuery =
    "SELECT rowid, CustomerID, CustomerName, Address, Active FROM ARCUST WHERE Active = 1 OR Active = 0 "
    "ORDER BY CustomerName COLLATE NOCASE, rowid LIMIT 22";
constexpr const char* LocateQuery =
    "SELECT rowid, CustomerID, CustomerName, Address, Active FROM ARCUST WHERE CustomerName >= ?1 COLLATE NOCASE "
    "AND (Active = 1 OR Active = 0) ORDER BY CustomerName COLLATE NOCASE, rowid LIMIT 22";
// The search text as the search makes it: external ID, name, and the
// address with its blank parts left out.
constexpr const char* SearchQuery =
    "SELECT CustomerID, ExternalID, CustomerName, Address, Address2, City, State, Zip FROM ARCUST NOT INDEXED "
    "WHERE CustomerID <> 0 AND (ExternalID || ' ' || CustomerName || ' ' || Address || "
    "CASE WHEN Address2 <> '' THEN ', ' || Address2 ELSE '' END || CASE WHEN City <> '' THEN ', ' || City ELSE '' END "
    "|| CASE WHEN State <> '' THEN ', ' || State ELSE '' END || ' ' || Zip) LIKE '%' || ?1 || '%' "
    "ORDER BY CustomerName COLLATE NOCASE";

template <class Body>
void timed(benchmark::State& state, const std::string& name, int operations, Body body) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    body();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    milliseconds[name].push_back(s * 1000 / operations);
  }
}

void useFolder(std::size_t records) {
  CloseIdleConnections();
  SetDataFolder(folderFor(records).string());
  OPEN(ARCUST);
}

void OpenOurs(benchmark::State& state) {
  std::size_t records = static_cast<std::size_t>(state.range(0));
  useFolder(records);
  timed(state, "open ours " + std::to_string(records), 1, [] {
    List list;
    list.browse.ReadFirstPage();
    if (list.browse.Records() != PageRows) std::abort();
  });
  CLOSE(ARCUST);
}

void OpenSql(benchmark::State& state) {
  std::size_t records = static_cast<std::size_t>(state.range(0));
  Sql sql(records);
  timed(state, "open sql " + std::to_string(records), 1, [&] {
    sqlite3_stmt* page = sql.prepare(PageQuery);
    if (Sql::rows(page) != PageRows) std::abort();
    sqlite3_finalize(page);
  });
}

void LocateOurs(benchmark::State& state) {
  std::size_t records = static_cast<std::size_t>(state.range(0));
  useFolder(records);
  std::vector<std::string> texts = typedTexts();
  List list;
  list.browse.ReadFirstPage();
  timed(state, "locate ours " + std::to_string(records), Keystrokes, [&] {
    for (const std::string& typed : texts) list.browse.Locate(typed);
  });
  CLOSE(ARCUST);
}

void LocateSql(benchmark::State& state) {
  std::size_t records = static_cast<std::size_t>(state.range(0));
  Sql sql(records);
  std::vector<std::string> texts = typedTexts();
  timed(state, "locate sql " + std::to_string(records), Keystrokes, [&] {
    sqlite3_stmt* locate = sql.prepare(LocateQuery);
    for (const std::string& typed : texts) {
      sqlite3_bind_text(locate, 1, typed.c_str(), -1, SQLITE_TRANSIENT);
      Sql::rows(locate);
    }
    sqlite3_finalize(locate);
  });
}

void searchOurs() {
  milliseconds["search ours"].push_back(benchpasses::millisecondsOf([] { foundOurs = FindCustomers(1, 1, "harbor rd").size(); }));
}

void searchSql(const Sql& sql) {
  milliseconds["search sql"].push_back(benchpasses::millisecondsOf([&] {
    sqlite3_stmt* search = sql.prepare(SearchQuery);
    sqlite3_bind_text(search, 1, "harbor rd", -1, SQLITE_STATIC);
    foundSql = Sql::rows(search);
    sqlite3_finalize(search);
  }));
}

// The search's passes: both sides in turn, the one that goes first
// changing from one pass to the next, so that neither always reads the
// file just after the other.
void raceSearch(int passes) {
  useFolder(recordCount());
  Sql sql(recordCount());
  for (int pass = 0; pass < passes; ++pass) {
    bool oursFirst = pass % 2 == 0;
    if (oursFirst) searchOurs();
    searchSql(sql);
    if (!oursFirst) searchOurs();
  }
  CLOSE(ARCUST);
}

void prepare(std::size_t records) {
  std::filesystem::remove_all(folderFor(records));
  std::filesystem::create_directories(folderFor(records));
  SetDataFolder(folderFor(records).string());
  CREATE(ARCUST);
  OPEN(ARCUST);
  makeCustomers(records);
  CLOSE(ARCUST);
  CloseIdleConnections();
}

void printRatio(const std::string& phase, const std::string& ours, const std::string& sql) {
  double o = benchpasses::median(milliseconds[ours]);
  double s = benchpasses::median(milliseconds[sql]);
  std::printf("%-26s ours=%.3f ms sql=%.3f ms ratio=%.2f", phase.c_str(), o, s, o > 0 ? s / o : 0.0);
  std::printf(" median of %zu passes\n", milliseconds[ours].size());
}

// A line of a race run pass by pass: the medians, and the median of the
// passes' own ratios with their range.
void printPairedRatio(const std::string& phase, const std::string& ours, const std::string& sql, double goal) {
  double low = 0, high = 0;
  double ratio = benchpasses::pairedRatio(milliseconds[ours], milliseconds[sql], &low, &high);
  std::printf("%-26s ours=%.3f ms sql=%.3f ms ratio=%.2f (goal %.2f: %s) median of %zu passes (%.2f-%.2f)\n",
              phase.c_str(), benchpasses::median(milliseconds[ours]), benchpasses::median(milliseconds[sql]), ratio,
              goal, ratio >= goal ? "met" : "not met", milliseconds[ours].size(), low, high);
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  using namespace kv;
  std::size_t records = recordCount();
  std::size_t tenth = std::max<std::size_t>(records / 10, 1000);
  const int passes = benchpasses::passCount();
  for (auto* b : {benchmark::RegisterBenchmark("OpenOurs", OpenOurs), benchmark::RegisterBenchmark("OpenSql", OpenSql),
                  benchmark::RegisterBenchmark("LocateOurs", LocateOurs),
                  benchmark::RegisterBenchmark("LocateSql", LocateSql)}) {
    b->Arg(static_cast<long>(tenth))->Arg(static_cast<long>(records))->Iterations(passes)->UseManualTime()->Unit(
        benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  prepare(tenth);
  prepare(records);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  raceSearch(passes);
  CloseIdleConnections();
  for (std::size_t n : {tenth, records}) {
    std::string count = std::to_string(n);
    printRatio("open (" + count + ")", "open ours " + count, "open sql " + count);
    printRatio("locate keystroke (" + count + ")", "locate ours " + count, "locate sql " + count);
  }
  printPairedRatio("search (" + std::to_string(records) + ")", "search ours", "search sql", 0.8);
  std::filesystem::remove_all(folderFor(tenth));
  std::filesystem::remove_all(folderFor(records));
  if (foundOurs != foundSql) {
    std::printf("customers: the searches found %zu (ours) and %zu (sql) customers\n", foundOurs, foundSql);
    return 1;
  }
  return 0;
}
