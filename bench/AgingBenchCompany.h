// What the aging and open-as-of benchmarks share: the work folder, the
// company's files and day limits, the customers, SQL statements for the
// bulk rows, the onlooker that lets a report run up to its on-screen view,
// and reading amounts back from the report's export lines. Each benchmark
// adds its own invoices, receipts, applications and format.
#pragma once

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Message.h"
#include "platform/ui/UiDriver.h"

namespace kv::agingbench {

using Clock = std::chrono::steady_clock;
using Buckets = std::array<long long, 5>;  // cents: current, 1-30, 31-60, 61-90, over 90

// The benchmark's name, for its messages and its work folder.
inline std::string& benchName() {
  static std::string name;
  return name;
}

inline std::filesystem::path workFolder() {
  static std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kv-bench-" + benchName() + "-" + std::to_string(::getpid()));
  return folder;
}

inline void must(bool ok, const char* what, sqlite3* db = nullptr) {
  if (ok) return;
  std::fprintf(stderr, "bench %s: %s failed%s%s\n", benchName().c_str(), what, db ? ": " : "",
               db ? sqlite3_errmsg(db) : "");
  std::exit(1);
}

// A fresh, empty work folder as the data folder.
inline void startCompany(const char* name) {
  benchName() = name;
  std::filesystem::remove_all(workFolder());
  std::filesystem::create_directories(workFolder());
  kv::SetDataFolder(workFolder().string());
}

// Creates `files`, empty, and writes the company record with day limits
// 30, 60 and 90.
inline void makeFiles(std::initializer_list<kv::File*> files) {
  for (File* f : files) {
    CREATE(*f);
    must(ERRORCODE() == 0, "creating a data file");
  }
  OPEN(SYSTEMS);
  CLEAR(SYSTEMS);
  SYS.AgingDays1 = 30;
  SYS.AgingDays2 = 60;
  SYS.AgingDays3 = 90;
  ADD(SYSTEMS);
  must(ERRORCODE() == 0, "adding the company");
  CLOSE(SYSTEMS);
}

// A prepared statement for the bulk rows.
struct Statement {
  sqlite3* db;
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* d, const char* sql) : db(d) { must(sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK, sql, db); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(s); }
  Statement& bind(int i, long long v) {
    sqlite3_bind_int64(s, i, v);
    return *this;
  }
  Statement& bind(int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.c_str(), -1, SQLITE_TRANSIENT);
    return *this;
  }
  void run() {
    must(sqlite3_step(s) == SQLITE_DONE, "an insert", db);
    sqlite3_reset(s);
  }
};

inline void exec(sqlite3* db, const char* sql) {
  must(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql, db);
}

// Runs `fill` on the company's database inside one transaction, without a
// journal: the bulk rows of a benchmark.
inline void fillInOneTransaction(const std::function<void(sqlite3*)>& fill) {
  sqlite3* db = nullptr;
  must(sqlite3_open(kv::DatabasePath(workFolder().string()).c_str(), &db) == SQLITE_OK, "opening the database");
  exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
  fill(db);
  exec(db, "COMMIT");
  sqlite3_close(db);
}

// Customers 1 to `customers`, open-item and active, with names in no
// particular order.
inline void addCustomers(sqlite3* db, std::size_t customers) {
  Statement customer(db, "INSERT INTO ARCUST (CustomerID, CustomerName, Type, Active) VALUES (?1, ?2, 'O', 1)");
  for (std::size_t c = 1; c <= customers; ++c) {
    customer.bind(1, static_cast<long long>(c)).bind(2, "Customer " + std::to_string(c * 7919 % 1000003)).run();
  }
}

// An invoice's amount in cents: 1.00 to 500.99, so that a million of them
// add up to totals the report's amount column shows whole (below a
// thousand million).
inline long long invoiceAmount(std::size_t i) { return 100 + static_cast<long long>(i * 7717 % 50000); }
// An invoice's due date: 15 days after `day` to 184 days before it.
inline long invoiceDue(std::size_t i, long day) { return day + 15 - static_cast<long>(i * 37 % 200); }

// Runs the query on its own read-only connection, adding up the five
// bucket columns after the first of every row; `bind` binds its
// parameters. `seconds` is the query's time.
inline Buckets sqlBuckets(const char* query, const std::function<void(Statement&)>& bind, double& seconds) {
  sqlite3* db = nullptr;
  must(sqlite3_open_v2(kv::DatabasePath(workFolder().string()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
           SQLITE_OK,
       "opening the database");
  Buckets grand{};
  auto start = Clock::now();
  {
    Statement statement(db, query);
    bind(statement);
    int step;
    while ((step = sqlite3_step(statement.s)) == SQLITE_ROW) {
      for (int b = 0; b < 5; ++b) grand[static_cast<std::size_t>(b)] += sqlite3_column_int64(statement.s, b + 1);
    }
    must(step == SQLITE_DONE, "the SQL query", db);
  }
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  sqlite3_close(db);
  return grand;
}

// Lets the report's progress window run and closes the view the report
// opens at its end, noting when it opened.
class Onlooker : public kv::UiDriver {
public:
  explicit Onlooker(std::function<bool(const std::string&)> isView) : isView_(std::move(isView)) {}

  void opened(const kv::WindowView& window) override {
    if (isView_(window.title) && !viewOpened) viewOpened = Clock::now();
  }
  kv::UserAction nextAction(const kv::WindowView& window, int timer) override {
    if (isView_(window.title) || timer <= 0) return {kv::UserAction::Kind::Close};
    return {kv::UserAction::Kind::Timer};
  }
  int message(const kv::MessageRequest& request) override {
    std::fprintf(stderr, "bench %s: the report said: %s\n", benchName().c_str(), request.text.c_str());
    return kv::DefaultAnswer(request);
  }
  int popup(const kv::PopupRequest&) override { return 0; }
  std::vector<std::string> fileDialog(const kv::FileDialogRequest&) override { return {}; }
  std::optional<long> calendar(const kv::CalendarRequest&) override { return std::nullopt; }
  std::optional<std::string> calculator(const kv::CalculatorRequest&) override { return std::nullopt; }
  kv::PreviewAnswer preview(const kv::PreviewRequest&) override { return kv::PreviewAnswer::Close; }
  kv::SpellingAnswer spelling(const kv::SpellingRequest&) override { return {kv::SpellingAnswer::Kind::Stop, {}}; }
  std::string clipboard() override { return {}; }
  void setClipboard(const std::string&) override {}

  std::optional<Clock::time_point> viewOpened;

private:
  std::function<bool(const std::string&)> isView_;
};

// Cents of an amount as the report's lines show it ("-1,234.56").
inline long long centsOf(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c != ',' && c != ' ') digits += c;
  }
  std::optional<kv::Decimal> d = kv::Decimal::parse(digits.empty() ? "0" : digits);
  must(d.has_value(), "reading a total of the report");
  return (*d * kv::Decimal(100)).toInt64();
}

// The tab-separated fields of an export line.
inline std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// Five amounts of an export line's fields from `first` on, in cents.
inline Buckets bucketsOf(const std::vector<std::string>& fields, std::size_t first) {
  must(fields.size() >= first + 5, "reading the report's grand totals");
  Buckets b{};
  for (std::size_t k = 0; k < 5; ++k) b[k] = centsOf(fields[first + k]);
  return b;
}

inline std::string money(long long cents) {
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                std::llabs(cents) % 100);
  return text;
}

// Prints the buckets of both roads; true when they agree.
inline bool sameBuckets(const Buckets& ours, const Buckets& sql) {
  const char* names[] = {"current", "1-30", "31-60", "61-90", "over 90"};
  bool same = true;
  for (std::size_t b = 0; b < 5; ++b) {
    std::printf("%-8s ours=%s sql=%s\n", names[b], money(ours[b]).c_str(), money(sql[b]).c_str());
    same = same && ours[b] == sql[b];
  }
  return same;
}

// The largest resident size of the process so far, in megabytes.
inline long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace kv::agingbench
