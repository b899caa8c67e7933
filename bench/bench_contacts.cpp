// The contact search ("Search for Contact") on a large contact file,
// against plain SQL doing the same in the same run:
//
//   search  ours: FindContacts for a text a few contacts hold, in their
//           company or contact person (what Go lists); sql: the contacts
//           whose company or contact is LIKE the text, in company-name order
//           (the NOCASE order of the company key), with SQLite's best plan
//           for it: a scan of the table and a sort of what it found (walking
//           the company index to test every row took eight times as long).
//   open    ours: FindContacts for a blank text (what the window lists as it
//           opens: every contact); sql: every contact in company-name order,
//           again a scan and a sort (reading down the company index took
//           three times as long).
//
// 100,000 contacts (KV_BENCH_RECORDS sets another number), written in one
// transaction before the timed passes. Both sides prepare their
// statements inside the timed part and run back to back in each pass, the
// one that goes first changing from pass to pass; each figure is the
// median of five passes (KV_BENCH_PASSES), its ratio the median of the
// passes' own (BenchPasses.h). The goal: a search's first hit, the list of
// what it found, under 50 ms. The run fails when the sides list different
// contacts.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchPasses.h"
#include "contacts/SearchContact.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CMMASTER.h"

namespace kv::contactbench {
namespace {

constexpr double GoalMilliseconds = 50;
const char* const Searched = "goldsmith";

std::size_t recordCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 100000;
}

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("kv-bench-contacts-" + std::to_string(::getpid()));
}

void fail(const std::string& what) {
  std::fprintf(stderr, "bench contacts: %s\n", what.c_str());
  std::exit(1);
}

// Contact i: a company of one of 2,000 trades in one of 50 towns, a person
// of 200 given and 300 family names; one in ten thousand is a Goldsmith.
void makeContacts(std::size_t contacts) {
  static const char* const trades[] = {"Electric", "Plumbing", "Roofing", "Builders", "Supply", "Paving", "Glass", "Masonry"};
  LOGOUT(5, CMMASTER);
  if (ERRORCODE() != 0) fail("starting the transaction: " + ERROR());
  for (std::size_t i = 1; i <= contacts; ++i) {
    CLEAR(CMMASTER);
    CMM.RecordID = static_cast<ULONG>(i);
    CMM.Type = "N";
    CMM.Name = "Town" + std::to_string(i % 50) + " " + trades[i % 8] + " " + std::to_string(i * 7919 % 2000);
    std::string family = i % 10000 == 17 ? "Goldsmith" : "Family" + std::to_string(i % 300);
    CMM.Contact = "Given" + std::to_string(i % 200) + " " + family;
    ADD(CMMASTER);
    if (ERRORCODE() != 0) fail("adding a contact: " + ERROR());
  }
  COMMIT();
  if (ERRORCODE() != 0) fail("committing the contacts: " + ERROR());
}

std::vector<LONG> oursFound;
std::vector<LONG> sqlFound;

double ours(const char* typed) {
  oursFound.clear();
  return benchpasses::millisecondsOf([&] {
    for (const ContactSearchRow& row : FindContacts(typed)) oursFound.push_back(row.recordId);
    if (ERRORCODE() != 0) fail("the search failed: " + ERROR());
  });
}

double sql(sqlite3* db, const char* query, const char* typed) {
  sqlFound.clear();
  return benchpasses::millisecondsOf([&] {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
    std::string pattern = "%" + std::string(typed) + "%";
    if (sqlite3_bind_parameter_count(statement) > 0) sqlite3_bind_text(statement, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) sqlFound.push_back(static_cast<LONG>(sqlite3_column_int64(statement, 0)));
    sqlite3_finalize(statement);
  });
}

void race(const std::string& what, const char* typed, const char* query, sqlite3* db, double goal) {
  std::vector<double> oursMs, sqlMs;
  int passes = benchpasses::passCount(5);
  for (int pass = 0; pass < passes; ++pass) {
    bool oursFirst = pass % 2 == 0;
    if (oursFirst) oursMs.push_back(ours(typed));
    sqlMs.push_back(sql(db, query, typed));
    if (!oursFirst) oursMs.push_back(ours(typed));
    if (oursFound != sqlFound) fail(what + ": the two sides listed different contacts");
  }
  double low = 0, high = 0;
  double ratio = benchpasses::pairedRatio(oursMs, sqlMs, &low, &high);
  double o = benchpasses::median(oursMs);
  std::printf("%-40s ours=%.1f ms sql=%.1f ms ratio=%.2f (%.2f-%.2f) median of %d passes, %zu listed", what.c_str(), o,
              benchpasses::median(sqlMs), ratio, low, high, passes, oursFound.size());
  if (goal > 0) std::printf(" (goal under %.0f ms: %s)", goal, o < goal ? "met" : "not met");
  std::printf("\n");
}

}  // namespace
}  // namespace kv::contactbench

int main() {
  using namespace kv;
  using namespace kv::contactbench;
  std::size_t contacts = recordCount();
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  SetDataFolder(folder().string());
  CREATE(CMMASTER);
  OPEN(CMMASTER);
  if (ERRORCODE() != 0) fail("opening CMMaster: " + ERROR());
  makeContacts(contacts);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabasePath(folder().string()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    fail("opening the database");
  race("contact search (" + std::to_string(contacts) + " contacts)", Searched,
       "SELECT RecordID FROM CMMASTER NOT INDEXED WHERE RecordID <> 0 AND (Name LIKE ?1 OR Contact LIKE ?1) "
       "ORDER BY Name COLLATE NOCASE, rowid",
       db, GoalMilliseconds);
  race("contact search, every contact (window open)", "",
       "SELECT RecordID FROM CMMASTER NOT INDEXED WHERE RecordID <> 0 ORDER BY Name COLLATE NOCASE, rowid", db, 0);
  sqlite3_close(db);
  CLOSE(CMMASTER);
  CloseIdleConnections();
  std::filesystem::remove_all(folder());
  return 0;
}
