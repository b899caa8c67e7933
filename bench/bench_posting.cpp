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
//
// With --engine postgresql both companies are kept on a PostgreSQL server
// (KORVANE_BENCH_SERVER; `./korvane bench posting --engine postgresql`
// starts one for the run), each in a schema of its own made afresh for
// every pass, and the SQL side is libpq running the same statements on its
// schema in one transaction. Batches of 1,000 and 10,000 invoices there,
// three passes each: the companies are made record by record through the
// server.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BatchBenchCompany.h"
#include "bench/BenchPasses.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/PostgresEngine.h"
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

// The posting in SQL (SQLite's), given the column lists of the posted
// tables and the unposted ones they share.
std::vector<std::string> postingStatements(const std::string& invoiceInto, const std::string& invoiceSelect,
                                           const std::string& lineInto, const std::string& lineSelect) {
  const std::string batch = "'" + std::to_string(BatchID) + "'";
  const std::string inBatch = "SELECT InvoiceID FROM \"" + ARINVB.table() + "\" WHERE BatchNo = " + batch;
  return {"INSERT INTO \"" + ARINV.table() + "\" (" + invoiceInto + ") SELECT " + invoiceSelect + " FROM \"" +
              ARINVB.table() + "\" WHERE BatchNo = " + batch,
          "UPDATE \"" + ARINV.table() + "\" SET Posted = 1, PostingNumber = 1, FPPosted = " +
              std::to_string(FiscalPeriod) + ", PayStatusFlag = 'O' WHERE InvoiceID IN (" + inBatch + ")",
          "INSERT INTO \"" + ARDETAIL.table() + "\" (" + lineInto + ") SELECT " + lineSelect + " FROM \"" +
              ARDETB.table() + "\" WHERE INVOICEID IN (" + inBatch + ")",
          "UPDATE \"" + ARCUST.table() + "\" SET CurrentBalance = (SELECT COALESCE(SUM(i.AMOUNT), 0) FROM \"" +
              ARINV.table() + "\" i WHERE i.CustomerID = \"" + ARCUST.table() +
              "\".CustomerID AND i.Posted = 1) WHERE CustomerID IN (SELECT CustomerID FROM \"" + ARINVB.table() +
              "\" WHERE BatchNo = " + batch + ")",
          "DELETE FROM \"" + ARDETB.table() + "\" WHERE INVOICEID IN (" + inBatch + ")",
          "DELETE FROM \"" + ARINVB.table() + "\" WHERE BatchNo = " + batch};
}

double postSql(const std::filesystem::path& company) {
  sqlite3* db = openLikeOurs(Name, company);
  // The column lists are the schema's, which a program written on SQL
  // would know without asking: read before the timer.
  std::string invoiceInto, invoiceSelect, lineInto, lineSelect;
  sharedColumns(db, ARINVB.table(), ARINV.table(), invoiceInto, invoiceSelect);
  sharedColumns(db, ARDETB.table(), ARDETAIL.table(), lineInto, lineSelect);
  std::vector<std::string> statements = postingStatements(invoiceInto, invoiceSelect, lineInto, lineSelect);
  double ms = millisecondsOf([&] {
    exec(Name, db, "BEGIN IMMEDIATE");
    for (const std::string& statement : statements) exec(Name, db, statement);
    exec(Name, db, "COMMIT");
  });
  sqlite3_close(db);
  return ms;
}

// ---- on the server ----

std::string serverConnection() {
  const char* named = std::getenv("KORVANE_BENCH_SERVER");
  if (!named || !*named)
    fail(Name, "--engine postgresql needs a server: run it as ./korvane bench posting --engine postgresql, which "
               "starts one, or name one in KORVANE_BENCH_SERVER");
  return named;
}

std::string inSchema(const std::string& schema) { return serverConnection() + "?options=-csearch_path%3D" + schema; }

PGconn* connectOrFail(const std::string& connection) {
  PGconn* c = PQconnectdb(connection.c_str());
  if (PQstatus(c) != CONNECTION_OK) fail(Name, std::string("cannot reach the server: ") + PQerrorMessage(c));
  PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
  return c;
}

// Runs a statement of the server's SQL; the rows it gives, each row's
// columns joined by spaces.
std::vector<std::string> runOnServer(PGconn* c, const std::string& sql) {
  PGresult* r = PQexec(c, sql.c_str());
  ExecStatusType status = PQresultStatus(r);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    fail(Name, std::string(PQresultErrorMessage(r)) + "  in " + sql);
  std::vector<std::string> rows;
  for (int row = 0; row < PQntuples(r); ++row) {
    std::string text;
    for (int column = 0; column < PQnfields(r); ++column)
      text += (column ? " " : "") + std::string(PQgetisnull(r, row, column) ? "NULL" : PQgetvalue(r, row, column));
    rows.push_back(text);
  }
  PQclear(r);
  return rows;
}

std::string onServer(const std::string& sqliteSql) {
  int count = 0;
  return PostgresSql(sqliteSql, count);
}


// The company of `company` made afresh in a schema of its own.
void makeServerCompany(const std::filesystem::path& company, const std::string& schema, std::size_t invoices) {
  PGconn* c = connectOrFail(serverConnection());
  runOnServer(c, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
  runOnServer(c, "CREATE SCHEMA " + schema);
  PQfinish(c);
  std::filesystem::remove_all(company);
  std::filesystem::create_directories(company);
  std::string error;
  if (!NameServer(company.string(), {inSchema(schema), ""}, error)) fail(Name, error);
  SetDataFolder(company.string());
  makeCompany(invoices);
}

void dropServerSchema(const std::string& schema) {
  PGconn* c = connectOrFail(serverConnection());
  runOnServer(c, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
  PQfinish(c);
}

// The columns the posted table shares with the unposted one, as the
// server names them.
void sharedServerColumns(PGconn* c, const std::string& from, const std::string& to, std::string& into,
                         std::string& select) {
  auto names = [&](const std::string& table) {
    std::vector<std::string> found;
    PGresult* r = PQexec(c, onServer("SELECT * FROM \"" + table + "\" LIMIT 0").c_str());
    for (int i = 0; i < PQnfields(r); ++i) found.emplace_back(PQfname(r, i));
    PQclear(r);
    return found;
  };
  std::vector<std::string> target = names(to);
  for (const std::string& source : names(from)) {
    if (std::find(target.begin(), target.end(), source) == target.end()) continue;
    into += (into.empty() ? "\"" : ", \"") + source + "\"";
    select += (select.empty() ? "\"" : ", \"") + source + "\"";
  }
}

double postSqlOnServer(const std::string& schema) {
  PGconn* c = connectOrFail(inSchema(schema));
  std::string invoiceInto, invoiceSelect, lineInto, lineSelect;
  sharedServerColumns(c, ARINVB.table(), ARINV.table(), invoiceInto, invoiceSelect);
  sharedServerColumns(c, ARDETB.table(), ARDETAIL.table(), lineInto, lineSelect);
  std::vector<std::string> statements;
  for (const std::string& statement : postingStatements(invoiceInto, invoiceSelect, lineInto, lineSelect))
    statements.push_back(onServer(statement));
  double ms = millisecondsOf([&] {
    runOnServer(c, "BEGIN");
    for (const std::string& statement : statements) runOnServer(c, statement);
    runOnServer(c, "COMMIT");
  });
  PQfinish(c);
  return ms;
}

// What both roads must leave: counts and totals of the posted and unposted
// rows, the posting stamps, and every customer's balance.
std::vector<std::string> outcomeQueries() {
  return {"SELECT COUNT(*), SUM(AMOUNT), MIN(Posted), MAX(Posted), COUNT(DISTINCT PostingNumber), MIN(FPPosted), "
                 "MIN(PayStatusFlag), MAX(PayStatusFlag) FROM \"" + ARINV.table() + "\"",
                 "SELECT COUNT(*), SUM(AMOUNT), COUNT(DISTINCT INVOICEID) FROM \"" + ARDETAIL.table() + "\"",
                 "SELECT COUNT(*) FROM \"" + ARINVB.table() + "\"",
                 "SELECT COUNT(*) FROM \"" + ARDETB.table() + "\"",
                 "SELECT CustomerID, CurrentBalance FROM \"" + ARCUST.table() + "\" ORDER BY CustomerID"};
}

std::vector<std::string> outcome(const std::filesystem::path& company) { return rowsOf(Name, company, outcomeQueries()); }

std::vector<std::string> outcomeOnServer(const std::string& schema) {
  PGconn* c = connectOrFail(inSchema(schema));
  std::vector<std::string> rows;
  for (const std::string& query : outcomeQueries()) {
    std::vector<std::string> more = runOnServer(c, onServer(query));
    rows.insert(rows.end(), more.begin(), more.end());
  }
  PQfinish(c);
  return rows;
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

void raceOnServer(std::size_t invoices) {
  const auto ours = folder(Name, "ours"), sql = folder(Name, "sql");
  const std::string oursSchema = "kv_bench_posting_ours", sqlSchema = "kv_bench_posting_sql";
  std::vector<double> oursMs, sqlMs;
  int passes = benchpasses::passCount(3);
  for (int pass = 0; pass < passes; ++pass) {
    makeServerCompany(ours, oursSchema, invoices);
    makeServerCompany(sql, sqlSchema, invoices);
    SetDataFolder(ours.string());
    oursMs.push_back(postOurs());
    sqlMs.push_back(postSqlOnServer(sqlSchema));
    std::vector<std::string> left = outcomeOnServer(oursSchema), right = outcomeOnServer(sqlSchema);
    if (left != right) {
      reportDifference(left, right);
      fail(Name, "the posted rows or balances differ");
    }
  }
  for (const auto& road : {ours, sql}) std::filesystem::remove_all(road);
  for (const std::string& schema : {oursSchema, sqlSchema}) dropServerSchema(schema);
  benchpasses::printRace("posting " + std::to_string(invoices) + " invoices of " + std::to_string(LinesEach) +
                             " lines on the server",
                         oursMs, sqlMs, invoices == 10000 ? 0.5 : 0);
}

}  // namespace
}  // namespace kv::batchbench

int main(int argc, char** argv) {
  using namespace kv;
  using namespace kv::batchbench;
  std::string engine = argc == 3 && std::string(argv[1]) == "--engine" ? argv[2] : argc == 1 ? "sqlite" : "";
  if (engine != "sqlite" && engine != "postgresql") fail(Name, "usage: bench_posting [--engine sqlite|postgresql]");
  if (engine == "postgresql") {
    for (std::size_t invoices : invoiceCounts({1000, 10000})) raceOnServer(invoices);
    return 0;
  }
  for (std::size_t invoices : invoiceCounts({1000, 10000, 100000})) race(invoices);
  return 0;
}
