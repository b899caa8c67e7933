// The print rows of a large tagged batch, against the same rows written
// straight through SQLite in the same run:
//
//   ours  CREATEARINVPRT over the tagged batch (the header and line rows of
//         every invoice, in invoice-number order), then a run over a tagged
//         batch that holds nothing, which deletes this user's rows again
//   sql   the batch's invoices (with their customers) and lines read, the
//         same header and line rows inserted, every column ours fills with
//         the value ours gives it, then deleted, in one transaction of
//         prepared statements
//
// 10,000 trade invoices of 10 lines each (KV_BENCH_RECORDS sets another
// number of invoices), with terms, tax, ship-via, memo, customer addresses
// and finance charges filled in. Before either side deletes, its rows are
// read back (untimed): ours are copied aside, the SQL side's are compared
// with them column by column. The run fails when the two sides' rows differ,
// when they hold another number of rows than the batch, or when rows are
// left behind. Both sides write in two transactions (the fill, then the
// delete) and prepare their statements inside the timed pass; each figure
// is the median of the passes (BenchPasses.h). The line ends with the ratio
// of the SQL time to ours; the goal is 0.5 or better.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchPasses.h"
#include "invoices/printing/PrintFill.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"

namespace kv {
namespace {


constexpr int LinesPerInvoice = 10;
constexpr LONG Batch = 1;
constexpr LONG EmptyBatch = 2;
constexpr const char* Bencher = "BEN";

std::size_t invoiceCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 10000;
}

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("kv-bench-print-fill-" + std::to_string(::getpid()));
}

Decimal amount(const char* text) { return *Decimal::parse(text); }

// A company of 100 customers whose batch 1 holds the invoices.
void makeCompany(std::size_t invoices) {
  for (File* f : {&ARBATCH, &ARINV, &ARINVB, &ARINVPRT, &ARDETPRT, &ARCUST, &ARDETAIL, &ARDETB, &JCHEADER, &JCCOH,
                  &JCPHASE, &NOTES, &SYSTEMS, &ARLIMITS}) {
    CREATE(*f);
    OPEN(*f);
  }
  LOGOUT(5, SYSTEMS, ARCUST, ARBATCH, ARINVB, ARDETB);
  CLEAR(SYSTEMS);
  SYS.CompanyName = "Korvane Bench Co";
  SYS.InvoiceCopies = 1;
  ADD(SYSTEMS);
  for (ULONG c = 1; c <= 100; ++c) {
    CLEAR(ARCUST);
    ARC.CustomerID = c;
    // Some names are stored "Last; First", some customers have no second
    // address line, and every fourth charges finance charges: the bill-to
    // block and the memo take each shape.
    ARC.CustomerName = c % 3 == 0 ? "Customer" + std::to_string(c) + "; Anna" : "Customer " + std::to_string(c);
    ARC.Address = "12 Main St";
    if (c % 2 == 0) ARC.Address2 = "Suite " + std::to_string(c);
    ARC.City = "Austin";
    ARC.State = "TX";
    ARC.Zip = std::to_string(78700 + c);
    if (c % 4 == 0) ARC.FinanceCharge = amount("1.50");
    ADD(ARCUST);
  }
  for (LONG b : {Batch, EmptyBatch}) {
    CLEAR(ARBATCH);
    ARB.BatchID = static_cast<USHORT>(b);
    ARB.SortID = static_cast<USHORT>(b);
    ARB.UserID = Bencher;
    ADD(ARBATCH);
  }
  ULONG detail = 0;
  for (std::size_t i = 1; i <= invoices; ++i) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = static_cast<ULONG>(i);
    ARIB.BatchNo = std::to_string(Batch);
    ARIB.InvoiceNo = std::to_string(100000 + i);
    ARIB.CustomerID = static_cast<ULONG>(i % 100 + 1);
    ARIB.EnterDate = DATE(6, 1, 2026);
    ARIB.INVOICEDATE = DATE(6, 1, 2026);
    ARIB.DUEDATE = DATE(7, 1, 2026);
    ARIB.DueDays = 30;
    ARIB.Terms = "Net 30";
    ARIB.WorkOrder = "WO-" + std::to_string(i);
    ARIB.PurchaseOrderID = "PO-" + std::to_string(i);
    ARIB.GLAccount = "1200";
    ARIB.Description = "Gravel delivered to the yard";
    ARIB.TaxCode = "TX";
    ARIB.TAXRATE1 = 8.25;
    ARIB.TAX1 = amount("20.63");
    ARIB.ShipVia = "Truck";
    ARIB.FOB = static_cast<BYTE>(i % 3);
    ARIB.SalesRep = "Rep " + std::to_string(i % 7);
    ARIB.MEMO = "Thank you for your business.";
    ARIB.PRETAXAMOUNT = amount("500.00");
    ARIB.AMOUNT = amount("520.63");
    ARIB.PROFIT = amount("120.00");
    ADD(ARINVB);
    for (int l = 1; l <= LinesPerInvoice; ++l) {
      CLEAR(ARDETB);
      ARDB.DETAILID = ++detail;
      ARDB.INVOICEID = static_cast<ULONG>(i);
      ARDB.SEQUENCENO = detail;
      ARDB.ItemID = "GRAVEL";
      ARDB.Description = "Gravel, per ton";
      ARDB.QUANTITY = amount("2");
      ARDB.UnitName = "ton";
      ARDB.UNITPRICE = amount("25.00");
      ARDB.TAXABLE = static_cast<BYTE>(l % 2);
      ARDB.GLAccount = "4000-10";
      ARDB.TicketNumber = "T" + std::to_string(l);
      ARDB.DATE = DATE(5, 20 + l % 10, 2026);
      ARDB.AMOUNT = amount("50.00");
      ARDB.TOTALAMOUNT = amount("50.00");
      ADD(ARDETB);
    }
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    std::fprintf(stderr, "print-fill: the company was not written: %s\n", ERROR().c_str());
    std::exit(1);
  }
  for (File* f : File::all()) {
    while (IsOpen(*f)) CLOSE(*f);
  }
}

sqlite3* openDatabase() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabasePath(folder().string()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "print-fill: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  return db;
}

sqlite3_stmt* prepare(sqlite3* db, const char* text) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, text, -1, &statement, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "print-fill: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  return statement;
}

void execute(sqlite3* db, const std::string& text) {
  if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "print-fill: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
}

long long queryNumber(sqlite3* db, const std::string& text) {
  sqlite3_stmt* query = prepare(db, text.c_str());
  long long n = -1;
  if (sqlite3_step(query) == SQLITE_ROW) n = sqlite3_column_int64(query, 0);
  sqlite3_finalize(query);
  return n;
}

long long countRows(sqlite3* db, const char* table) {
  return queryNumber(db, std::string("SELECT COUNT(*) FROM ") + table + " WHERE UserID = 'BEN'");
}

// One connection for the checks and the SQL side: the rows ours wrote are
// copied into its temporary tables, and the SQL side's rows, still in its
// open transaction, are compared with them on the same connection.
sqlite3* shared = nullptr;

struct Outcome {
  std::vector<double> ms;
  long long headers = -1;  // rows written
  long long lines = -1;
  long long left = -1;     // rows left after the delete
};
Outcome ours, sql;
std::vector<std::string> differences;

void runFill(LONG batch) {
  TAGQUE.Free();
  TAGQUE.ID = batch;
  TAGQUE.Add();
  PrintRun& run = ThisThreadPrintRun();
  run = PrintRun();
  run.Pass = 'T';
  run.Options.SetPrintedFlag = 0;
  run.Options.AssignInvoiceNumber = 'N';
  DECIMALVARIABLE = Decimal();
  FillPrintRows(run);
}

void copyOursAside() {
  execute(shared, "DROP TABLE IF EXISTS temp.OursHeaders");
  execute(shared, "DROP TABLE IF EXISTS temp.OursLines");
  execute(shared, "CREATE TEMP TABLE OursHeaders AS SELECT * FROM main.ARINVPRT WHERE UserID = 'BEN'");
  execute(shared, "CREATE TEMP TABLE OursLines AS SELECT * FROM main.ARDETPRT WHERE UserID = 'BEN'");
}

void PrintFillOurs(benchmark::State& state) {
  UserID = Bencher;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    runFill(Batch);
    auto filled = std::chrono::steady_clock::now();
    ours.headers = countRows(shared, "ARINVPRT");
    ours.lines = countRows(shared, "ARDETPRT");
    copyOursAside();
    auto copied = std::chrono::steady_clock::now();
    runFill(EmptyBatch);
    auto end = std::chrono::steady_clock::now();
    // The counts and the copy are the check's, not the fill's.
    double s = std::chrono::duration<double>((filled - start) + (end - copied)).count();
    state.SetIterationTime(s);
    ours.ms.push_back(s * 1000);
  }
  ours.left = countRows(shared, "ARINVPRT") + countRows(shared, "ARDETPRT");
}

bool sameValue(sqlite3_stmt* a, sqlite3_stmt* b, int column) {
  int type = sqlite3_column_type(a, column);
  if (type != sqlite3_column_type(b, column)) return false;
  if (type == SQLITE_NULL) return true;
  int size = sqlite3_column_bytes(a, column);
  if (size != sqlite3_column_bytes(b, column)) return false;
  const void* x = type == SQLITE_BLOB ? sqlite3_column_blob(a, column) : sqlite3_column_text(a, column);
  const void* y = type == SQLITE_BLOB ? sqlite3_column_blob(b, column) : sqlite3_column_text(b, column);
  return size == 0 || std::memcmp(x, y, static_cast<std::size_t>(size)) == 0;
}

std::string shown(sqlite3_stmt* row, int column) {
  if (sqlite3_column_type(row, column) == SQLITE_NULL) return "NULL";
  const unsigned char* text = sqlite3_column_text(row, column);
  return "'" + std::string(text ? reinterpret_cast<const char*>(text) : "") + "'";
}

// Walks both sides' rows in record order, column by column; the first few
// differences are kept for the report.
void compareRows(const char* table, const char* oursCopy) {
  std::string order = " WHERE UserID = 'BEN' ORDER BY RecordID";
  sqlite3_stmt* mine = prepare(shared, (std::string("SELECT * FROM main.") + table + order).c_str());
  sqlite3_stmt* theirs = prepare(shared, (std::string("SELECT * FROM temp.") + oursCopy + order).c_str());
  for (long long row = 1; differences.size() < 10; ++row) {
    int a = sqlite3_step(mine);
    int b = sqlite3_step(theirs);
    if (a != b) {
      differences.push_back(std::string(table) + ": one side has more rows than the other at row " +
                            std::to_string(row));
      break;
    }
    if (a != SQLITE_ROW) break;
    for (int c = 0; c < sqlite3_column_count(mine) && differences.size() < 10; ++c) {
      if (sameValue(mine, theirs, c)) continue;
      differences.push_back(std::string(table) + " row " + std::to_string(row) + " " +
                            sqlite3_column_name(mine, c) + ": sql " + shown(mine, c) + ", ours " + shown(theirs, c));
    }
  }
  sqlite3_finalize(mine);
  sqlite3_finalize(theirs);
}

// The columns a print header copies from its invoice, in the order of the
// invoice query's columns 1 to 47.
constexpr const char* CopiedHeaderColumns =
    "BatchNo, PrePaid, CustomerID, WorkOrder, PurchaseOrderID, Terms, EnterDate, Type, AIADraw, InvoiceNo, "
    "InvoiceDate, DiscountFlag, DueDate, DueDays, DiscountDays, PaidDate, JobID, CostCode, GLAccount, CheckNo, "
    "TaxRate1, Tax1, TaxRate2, Tax2, TaxRate3, Tax3, Tax4, Tax5, VATaxPercent, VATaxAmount, DiscountRate, Discount, "
    "RetentionRate, Retention, DiscountExpires, Description, Freight, MiscCharge, DiscTerms, Amount, PercentBilled, "
    "PreTaxAmount, ShipVia, FOB, TaxCode, SalesRep, Profit";
constexpr int CopiedHeaderCount = 47;

// The batch holds trade invoices with no ship-to address, job or payment:
// their ship-to block, job line and progress figures are blank, as ours
// writes them.
constexpr const char* InvoiceQuery =
    "SELECT i.InvoiceID, i.BatchNo, i.PREPAID, i.CustomerID, i.WorkOrder, i.PurchaseOrderID, i.Terms, i.EnterDate, "
    "i.TYPE, (i.AIADRAW = 1 AND ?2 = 1), i.InvoiceNo, i.INVOICEDATE, i.DiscountFlag, i.DUEDATE, i.DueDays, "
    "i.DiscountDays, i.PAIDDATE, i.JobID, i.CostCode, i.GLAccount, rtrim(substr(i.CheckNo, 1, 10)), i.TAXRATE1, "
    "i.TAX1, i.TaxRate2, i.Tax2, i.TaxRate3, i.Tax3, i.Tax4, i.Tax5, i.GSTRate, i.GST, i.DISCOUNTRATE, i.DISCOUNT, "
    "i.RETENTIONRATE, i.RETENTION, i.DISCOUNTEXPIRES, i.Description, i.FREIGHT, i.MISCCHARGE, i.DiscTerms, "
    "i.AMOUNT, i.PERCENTBILLED, i.PRETAXAMOUNT, i.ShipVia, CASE i.FOB WHEN 0 THEN '' ELSE CAST(i.FOB AS TEXT) END, "
    "i.TaxCode, i.SalesRep, i.PROFIT, i.MEMO, c.CustomerName, c.Address, c.Address2, c.City, c.State, c.Zip, "
    "c.PROVINCE, c.COUNTRY, c.FinanceCharge "
    "FROM ARINVB i LEFT JOIN ARCUST c ON c.CustomerID = i.CustomerID WHERE i.BatchNo = ?1 ORDER BY i.InvoiceNo";
enum InvoiceColumn { InvoiceIdColumn = 0, AmountColumn = 40, PercentBilledColumn = 41, RetentionColumn = 34,
                     MemoColumn = 48, CustomerColumn = 49 };

constexpr const char* HeaderInsert =
    "INSERT INTO ARINVPRT (RecordID, UserID, InvoiceID, Memo, AddressLine1, AddressLine2, AddressLine3, "
    "AddressLine4, ADDRESSLINE5, ADDRESSLINE6, ShipTo1, ShipTo2, ShipTo3, ShipTo4, SHIPTO5, SHIPTO6, JobIDAndName, "
    "PriorBillings, PriorRetention, PriorBillingsPercent, PriorRetentionPercent, CurrentPercentComplete, "
    "CurrentTotalBilling, GrossAmountThisInvoice, CopyLabel, TaxableAmount, %s) VALUES (?1, 'BEN', ?1, ?2, ?3, ?4, "
    "?5, ?6, ?7, ?8, '', '', '', '', '', '', '', 0, 0, 0, 0, ?9, 0, ?10, ?11, ?12";
constexpr int HeaderFirstCopied = 13;

// The columns a print line copies from its invoice line; the unit price is
// kept to four places, so it is converted apart.
constexpr const char* LineQuery =
    "SELECT DETAILID, CASE WHEN EQUIPMENTRENTAL != 0 THEN EquipmentID ELSE ItemID END, Description, QUANTITY, "
    "UnitName, AMOUNT, TAXABLE, EQUIPMENTRENTAL, EquipmentID, GLAccount, TaxAmount, TOTALAMOUNT, TEXTFLAG, "
    "RELIEVEINVENTORY, LocationID, BinID, InventoryType, SerialID, COSTCODEBILLING, COSTOFGOODSSOLD, SEQUENCENO, "
    "FinanceChargeLine, CostCode, ORDID, DATE, TicketNumber, JobLocation, CONTRACTAMOUNT, CURRENTPERCENT, "
    "PRIORPERCENT, PERCENTCOMPLETE, TEXT, UNITPRICE "
    "FROM ARDETB WHERE INVOICEID = ?1 AND SUPPRESSPRINT != 1 ORDER BY SEQUENCENO";
constexpr int CopiedLineCount = 32;
enum LineColumn { LineAmountColumn = 5, LineTaxableColumn = 6, UnitPriceColumn = 32 };
constexpr const char* LineInsert =
    "INSERT INTO ARDETPRT (RecordID, InvoiceID, UserID, UnitPrice, DetailID, ItemID, Description, Quantity, "
    "UnitName, Amount, Taxable, EquipmentRental, EquipmentID, GLAccount, TaxAmount, TotalAmount, TextFlag, "
    "RelieveInventory, LocationID, BinID, InventoryType, SerialID, CostCodeBilling, CostOfGoodsSold, SequenceNo, "
    "FinanceCharge, CostCode, ORDID, Date, TicketNumber, JobLocation, ContractAmount, CurrentPercent, PriorPercent, "
    "PercentComplete, Text) VALUES (?1, ?2, 'BEN', ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
    "?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35)";
constexpr int LineFirstCopied = 4;

std::string headerInsertText() {
  std::string text = HeaderInsert;
  text.replace(text.find("%s"), 2, CopiedHeaderColumns);
  for (int p = 0; p < CopiedHeaderCount; ++p) text += ", ?" + std::to_string(HeaderFirstCopied + p);
  return text + ")";
}

std::string columnText(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::string clipped(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// "Last; First" prints as "First Last".
std::string printedName(const std::string& stored) {
  std::size_t semicolon = stored.find(';');
  if (semicolon == std::string::npos) return clipped(stored);
  std::string first = clipped(stored.substr(semicolon + 1));
  first.erase(0, std::min(first.size(), first.find_first_not_of(' ')));
  return first + " " + clipped(stored.substr(0, semicolon));
}

// The customer's name, addresses, city line, province and country with the
// blank ones squeezed out, six lines.
std::array<std::string, 6> billTo(sqlite3_stmt* row) {
  std::string city = columnText(row, CustomerColumn + 3);
  std::string state = columnText(row, CustomerColumn + 4);
  std::string cityLine = (blank(city) ? state : city + ", " + state) + "  " + columnText(row, CustomerColumn + 5);
  std::array<std::string, 6> lines{printedName(columnText(row, CustomerColumn)), columnText(row, CustomerColumn + 1),
                                   columnText(row, CustomerColumn + 2), cityLine,
                                   columnText(row, CustomerColumn + 6), columnText(row, CustomerColumn + 7)};
  std::array<std::string, 6> block;
  std::size_t next = 0;
  for (const std::string& line : lines)
    if (!blank(line)) block[next++] = clipped(line);
  return block;
}

std::string memo(sqlite3_stmt* row) {
  long long financeCharge = sqlite3_column_int64(row, CustomerColumn + 8);
  std::string text = columnText(row, MemoColumn);
  if (financeCharge == 0) return text;
  return "Finance Charge is computed at " + Decimal::fromScaled(financeCharge, 2).normalized().toString() + "%.\r\n" +
         text;
}

long long scaledUnitPrice(sqlite3_stmt* row) {
  std::optional<Decimal> price = Decimal::parse(columnText(row, UnitPriceColumn));
  DECIMAL<15, 4> stored = price ? price->rounded(4) : Decimal();
  return static_cast<long long>(stored.scaled());
}

struct Company {
  int copies = 1;
  int printsDraws = 0;
  std::array<std::string, 3> labels;
};

Company readCompany(sqlite3* db) {
  Company company;
  sqlite3_stmt* query = prepare(db, "SELECT InvoiceCopies, PrintDrawInvoices, CopyLabel1, CopyLabel2, CopyLabel3 "
                                    "FROM SYSTEMS ORDER BY rowid LIMIT 1");
  if (sqlite3_step(query) == SQLITE_ROW) {
    company.copies = std::max(1, sqlite3_column_int(query, 0));
    company.printsDraws = sqlite3_column_int(query, 1);
    for (int l = 0; l < 3; ++l) company.labels[l] = columnText(query, 2 + l);
  }
  sqlite3_finalize(query);
  return company;
}

void step(sqlite3* db, sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE) {
    std::fprintf(stderr, "print-fill: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  sqlite3_reset(statement);
}

void PrintFillSql(benchmark::State& state) {
  sqlite3* db = shared;
  std::string headerText = headerInsertText();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* invoices = prepare(db, InvoiceQuery);
    sqlite3_stmt* lines = prepare(db, LineQuery);
    sqlite3_stmt* header = prepare(db, headerText.c_str());
    sqlite3_stmt* line = prepare(db, LineInsert);
    execute(db, "BEGIN");
    Company company = readCompany(db);
    long long headerID = queryNumber(db, "SELECT COALESCE(MAX(RecordID), 0) FROM ARINVPRT");
    long long lineID = queryNumber(db, "SELECT COALESCE(MAX(RecordID), 0) FROM ARDETPRT");
    long long headers = 0, written = 0;
    sqlite3_bind_text(invoices, 1, std::to_string(Batch).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(invoices, 2, company.printsDraws);
    while (sqlite3_step(invoices) == SQLITE_ROW) {
      std::array<std::string, 6> block = billTo(invoices);
      std::string memoText = memo(invoices);
      // A trade invoice holding retention shows how far its work is done.
      long long percentComplete =
          sqlite3_column_int64(invoices, RetentionColumn) == 0
              ? 0
              : static_cast<long long>(
                    DECIMAL<5, 2>(Decimal::fromDouble(sqlite3_column_double(invoices, PercentBilledColumn), 2))
                        .scaled());
      for (int copy = 1; copy <= company.copies; ++copy) {
        long long recordID = ++headerID;
        long long taxable = 0;
        sqlite3_bind_value(lines, 1, sqlite3_column_value(invoices, InvoiceIdColumn));
        while (sqlite3_step(lines) == SQLITE_ROW) {
          if (sqlite3_column_int(lines, LineTaxableColumn) != 0)
            taxable += sqlite3_column_int64(lines, LineAmountColumn);
          sqlite3_bind_int64(line, 1, ++lineID);
          sqlite3_bind_int64(line, 2, recordID);
          sqlite3_bind_int64(line, 3, scaledUnitPrice(lines));
          for (int c = 0; c < CopiedLineCount; ++c)
            sqlite3_bind_value(line, LineFirstCopied + c, sqlite3_column_value(lines, c));
          step(db, line);
          ++written;
        }
        sqlite3_reset(lines);
        sqlite3_bind_int64(header, 1, recordID);
        sqlite3_bind_text(header, 2, memoText.c_str(), -1, SQLITE_TRANSIENT);
        for (int b = 0; b < 6; ++b) sqlite3_bind_text(header, 3 + b, block[b].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(header, 9, percentComplete);
        sqlite3_bind_value(header, 10, sqlite3_column_value(invoices, AmountColumn));
        std::string label = company.copies == 1 || copy > 3 ? "" : company.labels[copy - 1];
        sqlite3_bind_text(header, 11, label.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(header, 12, taxable);
        for (int c = 0; c < CopiedHeaderCount; ++c)
          sqlite3_bind_value(header, HeaderFirstCopied + c, sqlite3_column_value(invoices, 1 + c));
        step(db, header);
        ++headers;
      }
    }
    sqlite3_reset(invoices);
    for (sqlite3_stmt* statement : {invoices, lines, header, line}) sqlite3_finalize(statement);
    execute(db, "COMMIT");
    auto inserted = std::chrono::steady_clock::now();
    sql.headers = headers;
    sql.lines = written;
    compareRows("ARINVPRT", "OursHeaders");
    compareRows("ARDETPRT", "OursLines");
    auto compared = std::chrono::steady_clock::now();
    execute(db, "BEGIN");
    execute(db, "DELETE FROM ARDETPRT WHERE UserID = 'BEN'");
    execute(db, "DELETE FROM ARINVPRT WHERE UserID = 'BEN'");
    execute(db, "COMMIT");
    auto end = std::chrono::steady_clock::now();
    // The comparison is the check's, not the SQL side's.
    double s = std::chrono::duration<double>((inserted - start) + (end - compared)).count();
    state.SetIterationTime(s);
    sql.ms.push_back(s * 1000);
  }
  sql.left = countRows(db, "ARINVPRT") + countRows(db, "ARDETPRT");
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  using namespace kv;
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  SetDataFolder(folder().string());
  std::size_t invoices = invoiceCount();
  makeCompany(invoices);
  shared = openDatabase();
  benchmark::RegisterBenchmark("PrintFillOurs", PrintFillOurs)->Iterations(benchpasses::passCount())->UseManualTime()->Unit(
      benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PrintFillSql", PrintFillSql)->Iterations(benchpasses::passCount())->UseManualTime()->Unit(
      benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sqlite3_close(shared);
  CloseIdleConnections();
  std::filesystem::remove_all(folder());
  benchpasses::printRace("print-fill (" + std::to_string(invoices) + " invoices of " +
                             std::to_string(LinesPerInvoice) + " lines)",
                         ours.ms, sql.ms, 0.5);
  long long wantedLines = static_cast<long long>(invoices) * LinesPerInvoice;
  bool rowsRight = ours.headers == static_cast<long long>(invoices) && ours.lines == wantedLines &&
                   sql.headers == ours.headers && sql.lines == ours.lines && ours.left == 0 && sql.left == 0 &&
                   differences.empty();
  if (!rowsRight) {
    std::printf("  ours: %lld headers, %lld lines, %lld left; sql: %lld headers, %lld lines, %lld left\n", ours.headers,
                ours.lines, ours.left, sql.headers, sql.lines, sql.left);
    for (const std::string& d : differences) std::printf("  %s\n", d.c_str());
    std::printf("print-fill: the rows differ\n");
    return 1;
  }
  return 0;
}
