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
//
// With --engine postgresql the company is kept on a PostgreSQL server (the
// connection string KORVANE_BENCH_SERVER names; `./korvane bench data
// --engine postgresql` starts a server of its own for the run), and the
// other side is libpq on the same server, in a schema of its own with the
// same table and indexes: each record inserted by a prepared statement
// with binary values, a round trip each (a record added is known added or
// refused before the next, as ADD tells it), each fetched by a prepared
// statement, and the scan read through a cursor a thousand rows a fetch.
#include <endian.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/BenchPasses.h"
#include "platform/data/DataFolder.h"
#include "platform/data/DatabaseSettings.h"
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


// ---- raw libpq: what a program written straight on libpq does ----

struct ResultClear {
  void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, ResultClear>;

// The schemas of the two sides on the server.
constexpr const char* OurSchema = "kv_bench_ours";
constexpr const char* RawSchema = "kv_bench_raw";

std::string serverConnection() {
  const char* named = std::getenv("KORVANE_BENCH_SERVER");
  if (!named || !*named)
    fail("--engine postgresql needs a server: run it as ./korvane bench data --engine postgresql, which starts "
         "one, or name one in KORVANE_BENCH_SERVER");
  return named;
}

std::string inSchema(const std::string& schema) { return serverConnection() + "?options=-csearch_path%3D" + schema; }

PGconn* connectOrFail(const std::string& connection) {
  PGconn* c = PQconnectdb(connection.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    std::fprintf(stderr, "data: cannot reach the server: %s", PQerrorMessage(c));
    std::exit(1);
  }
  PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
  return c;
}

void runOrFail(PGconn* c, const std::string& sql) {
  PgResult r(PQexec(c, sql.c_str()));
  ExecStatusType status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "data: %s: %s", sql.c_str(), PQresultErrorMessage(r.get()));
    std::exit(1);
  }
}

// The two sides' schemas made empty (and, after the run, dropped).
void resetSchemas(bool make) {
  PGconn* c = connectOrFail(serverConnection());
  for (const char* schema : {OurSchema, RawSchema}) {
    runOrFail(c, std::string("DROP SCHEMA IF EXISTS ") + schema + " CASCADE");
    if (make) runOrFail(c, std::string("CREATE SCHEMA ") + schema);
  }
  PQfinish(c);
}

struct RawServer {
  PGconn* conn = connectOrFail(inSchema(RawSchema));
  std::span<const FieldDecl> fields = ARCUST.layout().fields();
  // The values of one record's parameters, in the server's binary form.
  std::vector<std::string> wire = std::vector<std::string>(fields.size());
  std::vector<const char*> values = std::vector<const char*>(fields.size());
  std::vector<int> lengths = std::vector<int>(fields.size());
  std::vector<int> formats = std::vector<int>(fields.size());

  RawServer() = default;
  ~RawServer() { PQfinish(conn); }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  // The server folds unquoted names: the data layer's columns are the
  // field names in lower case.
  static std::string column(const FieldDecl& f) {
    std::string name(f.name);
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return "\"" + name + "\"";
  }

  std::string columns() const {
    std::string list = "rowid";
    for (const FieldDecl& f : fields) list += ", " + column(f);
    return list;
  }

  void prepare(const char* name, const std::string& sql) {
    PgResult r(PQprepare(conn, name, sql.c_str(), 0, nullptr));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) fail(PQresultErrorMessage(r.get()));
  }

  void deallocate(const char* name) { runOrFail(conn, std::string("DEALLOCATE ") + name); }

  void bigint(std::size_t i, std::int64_t v) {
    std::uint64_t be = htobe64(static_cast<std::uint64_t>(v));
    wire[i].assign(reinterpret_cast<const char*>(&be), sizeof be);
    values[i] = wire[i].data();
    lengths[i] = sizeof be;
    formats[i] = 1;
  }

  void bind(const unsigned char* record) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const FieldDecl& f = fields[i];
      const unsigned char* at = record + f.offset;
      switch (f.type) {
        case FieldType::Byte: bigint(i, *at); break;
        case FieldType::ULong: {
          ULONG v;
          std::memcpy(&v, at, 4);
          bigint(i, v);
          break;
        }
        case FieldType::Date: {
          LONG v;
          std::memcpy(&v, at, 4);
          bigint(i, v);
          break;
        }
        case FieldType::Real: {
          std::uint64_t bits;
          std::memcpy(&bits, at, 8);
          bits = htobe64(bits);
          wire[i].assign(reinterpret_cast<const char*>(&bits), sizeof bits);
          values[i] = wire[i].data();
          lengths[i] = sizeof bits;
          formats[i] = 1;
          break;
        }
        case FieldType::Decimal: {
          __int128 v;
          std::memcpy(&v, at, 16);
          bigint(i, static_cast<std::int64_t>(v));
          break;
        }
        case FieldType::String: {
          std::size_t len = f.size;
          while (len > 0 && at[len - 1] == ' ') --len;
          values[i] = reinterpret_cast<const char*>(at);
          lengths[i] = static_cast<int>(len);
          formats[i] = 1;
          break;
        }
        default: values[i] = nullptr; break;  // reserved bytes, all zero here
      }
    }
  }

  // Row `row` of a binary result (the position first) into the record.
  void read(const PGresult* r, int row, unsigned char* record) const {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const FieldDecl& f = fields[i];
      int column = static_cast<int>(i) + 1;
      unsigned char* at = record + f.offset;
      const char* value = PQgetvalue(r, row, column);
      bool null = PQgetisnull(r, row, column) != 0;
      std::int64_t whole = 0;
      if (!null && PQgetlength(r, row, column) == 8 && f.type != FieldType::String) {
        std::uint64_t be;
        std::memcpy(&be, value, 8);
        whole = static_cast<std::int64_t>(be64toh(be));
      }
      switch (f.type) {
        case FieldType::Byte: *at = static_cast<unsigned char>(whole); break;
        case FieldType::ULong: {
          ULONG v = static_cast<ULONG>(whole);
          std::memcpy(at, &v, 4);
          break;
        }
        case FieldType::Date: {
          LONG v = static_cast<LONG>(whole);
          std::memcpy(at, &v, 4);
          break;
        }
        case FieldType::Real: {
          std::uint64_t bits = static_cast<std::uint64_t>(whole);
          std::memcpy(at, &bits, 8);
          break;
        }
        case FieldType::Decimal: {
          __int128 v = whole;
          std::memcpy(at, &v, 16);
          break;
        }
        case FieldType::String: {
          std::size_t len = null ? 0 : std::min<std::size_t>(static_cast<std::size_t>(PQgetlength(r, row, column)), f.size);
          if (len) std::memcpy(at, value, len);
          std::memset(at + len, ' ', f.size - len);
          break;
        }
        default: {
          std::size_t len = null ? 0 : std::min<std::size_t>(static_cast<std::size_t>(PQgetlength(r, row, column)), f.size);
          if (len) std::memcpy(at, value, len);
          std::memset(at + len, 0, f.size - len);
          break;
        }
      }
    }
  }
};

double insertRawServer(RawServer& raw) {
  const auto& all = customers();
  runOrFail(raw.conn, "TRUNCATE arcust RESTART IDENTITY");
  std::string names, params;
  for (std::size_t i = 0; i < raw.fields.size(); ++i) {
    names += (i ? ", " : "") + RawServer::column(raw.fields[i]);
    params += (i ? ", $" : "$") + std::to_string(i + 1);
  }
  std::size_t added = 0;
  double ms = millisecondsOf([&] {
    raw.prepare("kv_insert", "INSERT INTO arcust (" + names + ") VALUES (" + params + ")");
    runOrFail(raw.conn, "BEGIN");
    for (const ARCUSTRecord& c : all) {
      raw.bind(reinterpret_cast<const unsigned char*>(&c));
      PgResult r(PQexecPrepared(raw.conn, "kv_insert", static_cast<int>(raw.fields.size()), raw.values.data(),
                                raw.lengths.data(), raw.formats.data(), 1));
      added += PQresultStatus(r.get()) == PGRES_COMMAND_OK;
    }
    runOrFail(raw.conn, "COMMIT");
    raw.deallocate("kv_insert");
  });
  if (added != all.size()) fail("insert raw: records missing");
  return ms;
}

double fetchRawServer(RawServer& raw, const std::vector<ULONG>& ids) {
  ARCUSTRecord record;
  std::size_t found = 0;
  double ms = millisecondsOf([&] {
    raw.prepare("kv_fetch", "SELECT " + raw.columns() + " FROM arcust WHERE \"customerid\" = $1");
    for (ULONG id : ids) {
      std::uint64_t be = htobe64(id);
      const char* value = reinterpret_cast<const char*>(&be);
      int length = sizeof be, format = 1;
      PgResult r(PQexecPrepared(raw.conn, "kv_fetch", 1, &value, &length, &format, 1));
      if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1) {
        raw.read(r.get(), 0, reinterpret_cast<unsigned char*>(&record));
        ++found;
      }
    }
    raw.deallocate("kv_fetch");
  });
  if (found != ids.size()) fail("fetch raw: records not found");
  return ms;
}

double scanRawServer(RawServer& raw) {
  ARCUSTRecord record;
  std::size_t read = 0;
  double ms = millisecondsOf([&] {
    runOrFail(raw.conn, "BEGIN");
    runOrFail(raw.conn, "DECLARE kv_scan BINARY NO SCROLL CURSOR FOR SELECT " + raw.columns() +
                            " FROM arcust ORDER BY \"customerid\"");
    for (;;) {
      PgResult r(PQexecParams(raw.conn, "FETCH 1000 FROM kv_scan", 0, nullptr, nullptr, nullptr, nullptr, 1));
      if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) fail(PQresultErrorMessage(r.get()));
      int rows = PQntuples(r.get());
      for (int row = 0; row < rows; ++row) {
        raw.read(r.get(), row, reinterpret_cast<unsigned char*>(&record));
        ++read;
      }
      if (rows == 0) break;
    }
    runOrFail(raw.conn, "COMMIT");
  });
  if (read != recordCount()) fail("scan raw: records missing");
  return ms;
}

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

// Both sides' tables made alike by the data layer: in the two folders'
// SQLite databases, or in the two schemas of the server.
void prepareFolders(bool onServer) {
  std::filesystem::remove_all(workFolder());
  if (onServer) resetSchemas(true);
  for (const std::string& folder : {ourFolder(), rawFolder()}) {
    std::filesystem::create_directories(folder);
    if (onServer) {
      std::string error;
      if (!NameServer(folder, {inSchema(folder == ourFolder() ? OurSchema : RawSchema), ""}, error)) fail(error.c_str());
    }
    SetDataFolder(folder);
    CREATE(ARCUST);
    if (ERRORCODE() != 0) fail("the table could not be made");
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

int main(int argc, char** argv) {
  using namespace kv;
  std::string engine = "sqlite";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--engine" && i + 1 < argc) {
      engine = argv[++i];
    } else {
      fail("usage: bench_data [--engine sqlite|postgresql]");
    }
  }
  if (engine != "sqlite" && engine != "postgresql") fail("the engines are sqlite and postgresql");
  bool onServer = engine == "postgresql";
  prepareFolders(onServer);
  std::vector<ULONG> ids = randomOrder();
  int passes = benchpasses::passCount(6);
  // The phases of a pass run in turn on both sides, so that a burst of load
  // from elsewhere falls on both; which side goes first changes from one
  // pass to the next, so that neither always runs right after the other's
  // writes.
  auto racePasses = [&](auto makeRaw, auto insertRawSide, auto fetchRawSide, auto scanRawSide) {
    for (int pass = 0; pass < passes; ++pass) {
      auto raw = makeRaw();
      bool oursFirst = pass % 2 == 0;
      auto race = [&](const char* phase, auto ours, auto raws) {
        std::string name(phase);
        if (oursFirst) milliseconds[name + " ours"].push_back(ours());
        milliseconds[name + " raw"].push_back(raws());
        if (!oursFirst) milliseconds[name + " ours"].push_back(ours());
      };
      race("insert", [] { return insertOurs(); }, [&] { return insertRawSide(*raw); });
      race("fetch", [&] { return fetchOurs(ids); }, [&] { return fetchRawSide(*raw, ids); });
      race("scan", [] { return scanOurs(); }, [&] { return scanRawSide(*raw); });
    }
  };
  if (onServer) {
    racePasses([] { return std::make_unique<RawServer>(); }, [](RawServer& raw) { return insertRawServer(raw); },
               [](RawServer& raw, const auto& keys) { return fetchRawServer(raw, keys); },
               [](RawServer& raw) { return scanRawServer(raw); });
  } else {
    racePasses([] { return std::make_unique<Raw>(DatabasePath(rawFolder())); }, [](Raw& raw) { return insertRaw(raw); },
               [](Raw& raw, const auto& keys) { return fetchRaw(raw, keys); }, [](Raw& raw) { return scanRaw(raw); });
  }
  CLOSE(ARCUST);
  CloseIdleConnections();
  std::filesystem::remove_all(workFolder());
  if (onServer) resetSchemas(false);
  std::printf("engine %s\n", engine.c_str());
  // On the server each side waits on the same round trips: the goals are
  // what the data layer's own work may add to them.
  printPhase("insert", onServer ? 0.8 : 1.0);
  printPhase("fetch", onServer ? 0.8 : 1.0);
  printPhase("scan", onServer ? 0.8 : 0.9);
  std::printf("scan   memory growth=%ld kB over %zu records\n", scanGrowthKilobytes, recordCount());
  return 0;
}
