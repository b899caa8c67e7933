// What the benchmarks of a large invoice batch share: a company whose batch
// 1 holds trade invoices of five lines each over 2,000 customers, made once
// per size and copied afresh for every pass of either side (a pass posts,
// deletes or moves the batch), and plain SQL run on such a copy.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APINVB.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/GLAMORT.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/GLLOAN.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/PRDETAIL.h"
#include "platform/runtime/DateTime.h"

namespace kv::batchbench {

constexpr int LinesEach = 5;
constexpr std::size_t Customers = 2000;
constexpr USHORT BatchID = 1;
constexpr USHORT OtherBatchID = 2;
constexpr USHORT FiscalPeriod = 3;

// The invoice counts to run: KV_BENCH_RECORDS names one, else `sizes`.
inline std::vector<std::size_t> invoiceCounts(std::vector<std::size_t> sizes) {
  if (const char* n = std::getenv("KV_BENCH_RECORDS")) return {std::strtoul(n, nullptr, 10)};
  return sizes;
}

inline std::filesystem::path folder(const std::string& bench, const char* road) {
  return std::filesystem::temp_directory_path() /
         ("kv-bench-" + bench + "-" + road + "-" + std::to_string(::getpid()));
}

inline void fail(const std::string& bench, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", bench.c_str(), what.c_str());
  std::exit(1);
}

// Every file posting, deleting or moving a batch opens, empty but for the
// batch, its customers and the open period.
inline File* const companyFiles[] = {&ARBATCH,  &ARCUST,   &ARINVB,  &ARDETB,  &ARINVC,   &ARINV,    &ARDETAIL,
                                     &ARRCPT,   &ARINVREC, &ARRETRECB, &ARRETREC, &GLFISCAL, &INITEM,  &INMASTER,
                                     &INPURCH,  &JCPHASE,  &JCHEADER, &NOTES,   &IMAGES,   &GLTRANS,  &PRDETAIL,
                                     &APINVB,   &ORDETAIL, &ORASHD,  &ORHEADER, &GLAMORT,  &GLLOAN,   &JCBILLHD};

// Makes the company in the data folder: batch 1 with `invoices` trade
// invoices, and an empty batch 2.
inline void makeCompany(std::size_t invoices) {
  for (File* f : companyFiles) {
    CREATE(*f);
    OPEN(*f);
  }
  LOGOUT(5, {&ARBATCH, &ARCUST, &ARINVB, &ARDETB, &GLFISCAL});
  CLEAR(GLFISCAL);
  GLF.FiscalPeriod = FiscalPeriod;
  GLF.Description = "March 2026";
  GLF.StartDate = DATE(3, 1, 2026);
  GLF.EndDate = DATE(3, 31, 2026);
  ADD(GLFISCAL);
  for (USHORT id : {BatchID, OtherBatchID}) {
    CLEAR(ARBATCH);
    ARB.BatchID = id;
    ARB.Description = id == BatchID ? "Month-end trade invoices" : "Held invoices";
    ARB.UserID = "ADM";
    ADD(ARBATCH);
  }
  for (std::size_t c = 1; c <= Customers; ++c) {
    CLEAR(ARCUST);
    ARC.CustomerID = static_cast<ULONG>(c);
    ARC.CustomerName = "Customer " + std::to_string(c);
    ADD(ARCUST);
  }
  ULONG detail = 0;
  for (std::size_t i = 1; i <= invoices; ++i) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = static_cast<ULONG>(i);
    ARIB.BatchNo = std::to_string(BatchID);
    ARIB.CustomerID = static_cast<ULONG>(1 + i % Customers);
    ARIB.InvoiceNo = std::to_string(10000 + i);
    ARIB.INVOICEDATE = DATE(3, 1, 2026) + static_cast<LONG>(i % 28);
    ARIB.DUEDATE = ARIB.INVOICEDATE + 30;
    Decimal total;
    for (int l = 0; l < LinesEach; ++l) {
      CLEAR(ARDETB);
      ARDB.DETAILID = ++detail;
      ARDB.INVOICEID = static_cast<ULONG>(i);
      ARDB.SEQUENCENO = static_cast<ULONG>(l + 1);
      ARDB.ItemID = "ITEM-" + std::to_string(l);
      ARDB.Description = "Line " + std::to_string(l);
      ARDB.QUANTITY = Decimal(1 + static_cast<long long>((i + l) % 4));
      ARDB.UNITPRICE = Decimal(10 + static_cast<long long>((i * 7 + l) % 90));
      ARDB.AMOUNT = Decimal(ARDB.QUANTITY) * Decimal(ARDB.UNITPRICE);
      total = total + Decimal(ARDB.AMOUNT);
      ADD(ARDETB);
    }
    ARIB.PRETAXAMOUNT = total;
    ARIB.AMOUNT = total;
    ADD(ARINVB);
  }
  COMMIT();
  for (File* f : companyFiles) CLOSE(*f);
  CloseIdleConnections();
}

// Copies the made company's database over the one of `to` (no connection
// may be open on either).
inline void copyCompany(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  std::string target = DatabasePath(to.string());
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(target + suffix);
  std::filesystem::copy_file(DatabasePath(from.string()), target);
}

inline sqlite3* openDatabase(const std::string& bench, const std::filesystem::path& company, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabasePath(company.string()).c_str(), &db, flags, nullptr) != SQLITE_OK)
    fail(bench, "cannot open " + company.string());
  return db;
}

// Runs the statements as the file statements' connections run: WAL and
// full syncs.
inline sqlite3* openLikeOurs(const std::string& bench, const std::filesystem::path& company) {
  sqlite3* db = openDatabase(bench, company, SQLITE_OPEN_READWRITE);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  return db;
}

inline void exec(const std::string& bench, sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
    fail(bench, std::string(message ? message : "?") + "\n  in " + sql);
}

// The rows the queries give, each row's columns joined by spaces: what
// both sides of a race must leave.
inline std::vector<std::string> rowsOf(const std::string& bench, const std::filesystem::path& company,
                                       const std::vector<std::string>& queries) {
  sqlite3* db = openDatabase(bench, company, SQLITE_OPEN_READONLY);
  std::vector<std::string> rows;
  for (const std::string& query : queries) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) fail(bench, sqlite3_errmsg(db));
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const unsigned char* text = sqlite3_column_text(statement, i);
        row += (i ? " " : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

inline void reportDifference(const std::vector<std::string>& ours, const std::vector<std::string>& sql) {
  for (std::size_t i = 0; i < ours.size() || i < sql.size(); ++i) {
    if (i < ours.size() && i < sql.size() && ours[i] == sql[i]) continue;
    std::printf("  ours: %s\n  sql:  %s\n", i < ours.size() ? ours[i].c_str() : "-", i < sql.size() ? sql[i].c_str() : "-");
    return;
  }
}

}  // namespace kv::batchbench
