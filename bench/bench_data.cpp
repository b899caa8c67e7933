// The data layer against plain SQLite: one million customer records of the
// ARCUST layout inserted in one transaction, fetched each by its unique key
// in random order, and scanned in key order. Each is run through the file
// statements and, in the same process, straight on the SQLite C API with the
// same schema. The phases run in passes, each phase on both sides in turn
// (an insert pass starts from an empty table); each throughput is that of
// the passes' median time (BenchPasses.h, six passes unless
// KV_BENCH_PASSES says). Each line ends with the ratio of our throughput
// to the raw one (1.00 is as fast as raw SQLite): the median of the
// passes' own ratios, each pass's two sides having run back to back, and
// the range of those ratios.
//
// KV_BENCH_RECORDS sets another number of records (for a quick look).
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchPasses.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"

namespace kv {
namespace {


std::size_t recordCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 1000000;
}

std::filesystem::path workFolder() {
  static std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kv-bench-data-" + std::to_string(::getpid()));
  return folder;
}

// Milliseconds each pass of a phase took, by name ("insert ours").
std::map<std::string, std::vector<double>> milliseconds;

using benchpasses::millisecondsOf;

void fail(const char* what) {
  std::fprintf(stderr, "data: %s\n", what);
  std::exit(1);
}

// The customers, made once: realistic text widths, every fourth with a
// second address line, balances and dates.
const std::vector<ARCUSTRecord>& customers() {
  static std::vector<ARCUSTRecord> all = [] {
    std::vector<ARCUSTRecord> made(recordCount());
    std::mt19937 random(42);
    const char* trades[] = {"Plumbing", "Electric", "Roofing", "Paving", "Supply", "Mechanical", "Glass", "Steel"};
    const char* cities[] = {"Dayton", "Boulder", "Tampa", "Ames", "Roanoke", "Portland", "Tulsa", "Austin"};
    for (std::size_t i = 0; i < made.size(); ++i) {
      ARCUSTRecord& c = made[i];
      c.CustomerID = static_cast<ULONG>(i + 1);
      c.CustomerName = "Customer " + std::to_string(random() % 1000000) + " " + trades[i % 8];
      c.Address = std::to_string(100 + i % 9000) + " Industrial Pkwy";
      if (i % 4 == 0) c.Address2 = "Suite " + std::to_string(i % 500);
      c.City = cities[i % 8];
      c.State = "TX";
      c.Zip = std::to_string(70000 + i % 9999);
      c.Phone = "(555) 555-" + std::to_string(1000 + i % 9000);
      c.Email = "office" + std::to_string(i) + "@example.com";
      c.Contact = "Pat Jones";
      c.Type = "O";
      c.Active = 1;
      c.TaxRate = 8.25;
      c.CurrentBalance = Decimal::fromScaled(static_cast<Decimal::Mantissa>(random() % 10000000), 2);
      c.CreditLimit = Decimal(50000);
      c.DateLastPayment = DATE(1, 1 + static_cast<int>(i % 365), 2025);
      c.DueTerms = "Net 30";
      c.PRINTSTATEMENTS = 1;
    }
    return made;
  }();
  return all;
}

std::vector<ULONG> randomOrder() {
  std::vector<ULONG> ids(recordCount());
  std::iota(ids.begin(), ids.end(), 1);
  std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
  return ids;
}

// ---- raw SQLite: what a program written straight on the C API does ----

struct Raw {
  sqlite3* db = nullptr;
  std::span<const FieldDecl> fields = ARCUST.layout().fields();

  explicit Raw(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  }
  ~Raw() { sqlite3_close(db); }

  sqlite3_stmt* prepare(const std::string& sql) const {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    return s;
  }

  std::string columns() const {
    std::string list = "rowid";
    for (const FieldDecl& f : fields) list += ", \"" + std::string(f.name) + "\"";
    return list;
  }

  void bind(sqlite3_stmt* s, const unsigned char* record) const {
    int n = 1;
    for (const FieldDecl& f : fields) {
      const unsigned char* at = record + f.offset;
      switch (f.type) {
        case FieldType::Byte: sqlite3_bind_int(s, n, *at); break;
        case FieldType::ULong: {
          ULONG v;
          std::memcpy(&v, at, 4);
          sqlite3_bind_int64(s, n, v);
          break;
        }
        case FieldType::Date: {
          LONG v;
          std::memcpy(&v, at, 4);
          sqlite3_bind_int(s, n, v);
          break;
        }
        case FieldType::Real: {
          double v;
          std::memcpy(&v, at, 8);
          sqlite3_bind_double(s, n, v);
          break;
        }
        case FieldType::Decimal: {
          __int128 v;
          std::memcpy(&v, at, 16);
          sqlite3_bind_int64(s, n, static_cast<sqlite3_int64>(v));
          break;
        }
        case FieldType::String: {
          int len = static_cast<int>(f.size);
          while (len > 0 && at[len - 1] == ' ') --len;
          sqlite3_bind_text(s, n, reinterpret_cast<const char*>(at), len, SQLITE_STATIC);
          break;
        }
        default: sqlite3_bind_null(s, n); break;  // reserved bytes, all zero here
      }
      ++n;
    }
  }

  void read(sqlite3_stmt* s, unsigned char* record) const {
    int n = 1;
    for (const FieldDecl& f : fields) {
      unsigned char* at = record + f.offset;
      switch (f.type) {
        case FieldType::Byte: *at = static_cast<unsigned char>(sqlite3_column_int(s, n)); break;
        case FieldType::ULong: {
          ULONG v = static_cast<ULONG>(sqlite3_column_int64(s, n));
          std::memcpy(at, &v, 4);
          break;
        }
        case FieldType::Date: {
          LONG v = sqlite3_column_int(s, n);
          std::memcpy(at, &v, 4);
          break;
        }
        case FieldType::Real: {
          double v = sqlite3_column_double(s, n);
          std::memcpy(at, &v, 8);
          break;
        }
        case FieldType::Decimal: {
          __int128 v = sqlite3_column_int64(s, n);
          std::memcpy(at, &v, 16);
          break;
        }
        case FieldType::String: {
          const unsigned char* text = sqlite3_column_text(s, n);
          std::size_t len = std::min<std::size_t>(static_cast<std::size_t>(sqlite3_column_bytes(s, n)), f.size);
          if (len) std::memcpy(at, text, len);
          std::memset(at + len, ' ', f.size - len);
          break;
        }
        default: {
          const void* blob = sqlite3_column_blob(s, n);
          std::size_t len = std::min<std::size_t>(static_cast<std::size_t>(sqlite3_column_bytes(s, n)), f.size);
          if (len) std::memcpy(at, blob, len);
          std::memset(at + len, 0, f.size - len);
          break;
        }
      }
      ++n;
    }
  }
};

std::string ourFolder() { return (workFolder() / "ours").string(); }
std::string rawFolder() { return (workFolder() / "raw").string(); }

long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Each phase of a pass, timed on one side. The raw side prepares its
// statement inside the timer, as ours prepares (and keeps) its own.
double insertOurs() {
  const auto& all = customers();
  EMPTY(ARCUST);
  if (ERRORCODE() != 0) fail("insert ours: the table was not emptied");
  double ms = millisecondsOf([&] {
    LOGOUT(5, ARCUST);
    for (const ARCUSTRecord& c : all) {
      ARC = c;
      ADD(ARCUST);
    }
    COMMIT();
  });
  if (RECORDS(ARCUST) != static_cast<std::int64_t>(all.size())) fail("insert ours: records missing");
  return ms;
}

double insertRaw(Raw& raw) {
  const auto& all = customers();
  sqlite3_exec(raw.db, "DELETE FROM ARCUST", nullptr, nullptr, nullptr);
  std::string names, params;
  for (std::size_t i = 0; i < raw.fields.size(); ++i) {
    names += (i ? ", \"" : "\"") + std::string(raw.fields[i].name) + "\"";
    params += i ? ", ?" : "?";
  }
  return millisecondsOf([&] {
    sqlite3_stmt* insert = raw.prepare("INSERT INTO ARCUST (" + names + ") VALUES (" + params + ")");
    sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const ARCUSTRecord& c : all) {
      raw.bind(insert, reinterpret_cast<const unsigned char*>(&c));
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
  });
}

double fetchOurs(const std::vector<ULONG>& ids) {
  std::size_t found = 0;
  double ms = millisecondsOf([&] {
    for (ULONG id : ids) {
      ARC.CustomerID = id;
      GET(ARCUST, ARC.KEYCUSTOMERID);
      found += ERRORCODE() == 0;
    }
  });
  if (found != ids.size()) fail("fetch ours: records not found");
  return ms;
}

double fetchRaw(Raw& raw, const std::vector<ULONG>& ids) {
  ARCUSTRecord record;
  std::size_t found = 0;
  double ms = millisecondsOf([&] {
    sqlite3_stmt* get = raw.prepare("SELECT " + raw.columns() + " FROM ARCUST WHERE CustomerID = ?1");
    for (ULONG id : ids) {
      sqlite3_bind_int64(get, 1, id);
      if (sqlite3_step(get) == SQLITE_ROW) {
        raw.read(get, reinterpret_cast<unsigned char*>(&record));
        ++found;
      }
      sqlite3_reset(get);
    }
    sqlite3_finalize(get);
  });
  if (found != ids.size()) fail("fetch raw: records not found");
  return ms;
}

long scanGrowthKilobytes = 0;

double scanOurs() {
  std::size_t read = 0;
  double ms = millisecondsOf([&] {
    long before = residentKilobytes();
    SET(ARC.KEYCUSTOMERID);
    for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) ++read;
    scanGrowthKilobytes = residentKilobytes() - before;
  });
  if (read != recordCount()) fail("scan ours: records missing");
  return ms;
}

double scanRaw(Raw& raw) {
  ARCUSTRecord record;
  std::size_t read = 0;
  double ms = millisecondsOf([&] {
    sqlite3_stmt* scan = raw.prepare("SELECT " + raw.columns() + " FROM ARCUST ORDER BY CustomerID");
    while (sqlite3_step(scan) == SQLITE_ROW) {
      raw.read(scan, reinterpret_cast<unsigned char*>(&record));
      ++read;
    }
    sqlite3_finalize(scan);
  });
  if (read != recordCount()) fail("scan raw: records missing");
  return ms;
}

void prepareFolders() {
  std::filesystem::remove_all(workFolder());
  for (const std::string& folder : {ourFolder(), rawFolder()}) {
    std::filesystem::create_directories(folder);
    SetDataFolder(folder);
    CREATE(ARCUST);
  }
  CloseIdleConnections();
  SetDataFolder(ourFolder());
  OPEN(ARCUST);
  customers();
}

// A line of one phase: throughputs from the median times, and the ratio of
// ours to the raw one (the raw time over ours), paired pass by pass.
void printPhase(const char* phase, double goal) {
  const std::vector<double>& oursTimes = milliseconds[std::string(phase) + " ours"];
  const std::vector<double>& rawTimes = milliseconds[std::string(phase) + " raw"];
  double ours = benchpasses::median(oursTimes) / 1000;
  double raw = benchpasses::median(rawTimes) / 1000;
  double n = static_cast<double>(recordCount());
  double low = 0, high = 0;
  double ratio = benchpasses::pairedRatio(oursTimes, rawTimes, &low, &high);
  std::printf("%-6s records=%zu ours=%.0f/s raw=%.0f/s ratio=%.2f (goal %.2f: %s) median of %zu passes (%.2f-%.2f)\n",
              phase, recordCount(), n / ours, n / raw, ratio, goal, ratio >= goal ? "met" : "not met", oursTimes.size(),
              low, high);
}

}  // namespace
}  // namespace kv

int main() {
  using namespace kv;
  prepareFolders();
  std::vector<ULONG> ids = randomOrder();
  int passes = benchpasses::passCount(6);
  // The phases of a pass run in turn on both sides, so that a burst of load
  // from elsewhere falls on both; which side goes first changes from one
  // pass to the next, so that neither always runs right after the other's
  // writes.
  for (int pass = 0; pass < passes; ++pass) {
    Raw raw(DatabasePath(rawFolder()));
    bool oursFirst = pass % 2 == 0;
    auto race = [&](const char* phase, auto ours, auto raws) {
      std::string name(phase);
      if (oursFirst) milliseconds[name + " ours"].push_back(ours());
      milliseconds[name + " raw"].push_back(raws());
      if (!oursFirst) milliseconds[name + " ours"].push_back(ours());
    };
    race("insert", [] { return insertOurs(); }, [&] { return insertRaw(raw); });
    race("fetch", [&] { return fetchOurs(ids); }, [&] { return fetchRaw(raw, ids); });
    race("scan", [] { return scanOurs(); }, [&] { return scanRaw(raw); });
  }
  CLOSE(ARCUST);
  CloseIdleConnections();
  std::filesystem::remove_all(workFolder());
  printPhase("insert", 1.0);
  printPhase("fetch", 1.0);
  printPhase("scan", 0.9);
  std::printf("scan   memory growth=%ld kB over %zu records\n", scanGrowthKilobytes, recordCount());
  return 0;
}
