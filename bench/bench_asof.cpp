// The open-as-of report on a large company, against the same buckets
// computed straight in SQL in the same run:
//
//   ours  PrintAROpenAsOf at period 12 on a detail format of every customer
//         and every kind of document, through its whole data road (the
//         invoices and receipts posted by then, their applications counted
//         in their receipts' periods, buckets, totals) as a run for the
//         on-screen view makes it: no page is drawn and nothing is
//         exported. Timed until the view would open; its totals are the
//         totals under the view's list.
//   sql   one plain aggregate: applications joined to their receipts'
//         periods, summed per invoice and per receipt, the open amounts
//         grouped by customer, CASE on the due date.
//
// The company: 100,000 customers, 1,000,000 posted invoices over 24 fiscal
// periods, two applications each (2,000,000) from 500,000 receipts posted
// in the period of the later invoice they pay or up to two periods after,
// written in one SQL transaction. `bench_asof N` makes N invoices and N/10
// customers instead. Each of three passes (KV_BENCH_PASSES) runs both sides
// back to back, the side that goes first changing from pass to pass. It
// prints the medians of both times, `ratio=` (SQL time / ours: the median
// of the passes' own, with their range) against its goal, ours per invoice
// (the same at every size: the run grows linearly), the largest resident
// size, and fails when the grand bucket totals differ.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/AgingBenchCompany.h"
#include "bench/BenchPasses.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/GLTGRPP.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRTIMHD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/UiSession.h"
#include "reports/aging/AgingViewRows.h"
#include "reports/aging/AgingViewTotals.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/ViewMode.h"

namespace kv::agingbench {
namespace {


constexpr std::size_t DefaultInvoices = 1000000;
constexpr const char* ViewTitlePrefix = "Receivables Open As Of";
constexpr int Periods = 24;
constexpr int AsOfPeriod = 12;
constexpr std::size_t InvoicesPerCustomer = 10;
// Ours at least this fast against the aggregate.
constexpr double Goal = 0.60;

// ---- the company ----

// The files the report reads, empty, and the few records written through
// the file statements: the day limits, the periods and the format.
void makeFiles(LONG asOfDate) {
  agingbench::makeFiles({&SYSTEMS, &ARLIMITS, &LIMLIST, &ARCUST, &ARINV, &ARRCPT, &ARINVREC, &ARRETREC, &GLTGRPP,
                         &GLFISCAL, &JCHEADER, &JCMANAGER, &ARDETAIL, &USERFILE, &PREMP, &ARINVC, &PRTIMHD, &USERDEF});
  OPEN(GLFISCAL);
  for (int p = 1; p <= Periods; ++p) {
    CLEAR(GLFISCAL);
    GLF.FiscalPeriod = static_cast<USHORT>(p);
    GLF.Description = "Period " + std::to_string(p);
    ADD(GLFISCAL);
    must(ERRORCODE() == 0, "adding a fiscal period");
  }
  CLOSE(GLFISCAL);
  OPEN(ARLIMITS);
  CLEAR(ARLIMITS);
  ARL.LimitID = 1;
  ARL.REPORT = AsOfKind;
  ARL.ReportTitle = "Everyone open at 12";
  ARL.REPORTFORMAT = "D";
  ARL.PRINTORDER = "I";
  ARL.ORIENTATION = "P";
  ARL.TRADEINVOICES = ARL.TMBILLINGS = ARL.PROGRESSBILLINGS = 1;
  ARL.INVOICERECEIPTS = ARL.PROGRESSBILLINGRECEIPTS = 1;
  ARL.HISTORICALFP = AsOfPeriod;
  ARL.HISTORICALDATE = asOfDate;
  ADD(ARLIMITS);
  must(ERRORCODE() == 0, "adding the format");
  CLOSE(ARLIMITS);
  CloseIdleConnections();
}

// Customers, invoices, receipts and applications, in one transaction.
// Amounts are in cents, as the files keep two-place decimals. Each customer
// holds ten invoices in a row; each receipt pays two neighbouring invoices
// of one customer, 20 % and 30 % of each.
void fillCompany(std::size_t invoices, std::size_t customers, LONG asOfDate) {
  fillInOneTransaction([&](sqlite3* db) {
    addCustomers(db, customers);
    Statement invoice(db,
                      "INSERT INTO ARINV (InvoiceID, InvoiceNo, CustomerID, Type, InvoiceDate, DueDate, Amount, "
                      "PayStatusFlag, Posted, ARAccount, FPPosted, FPPostedLabel) VALUES "
                      "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 1, '1200-00', ?9, ?10)");
    Statement receipt(db,
                      "INSERT INTO ARRCPT (ReceiptNumber, CustomerID, ReceiptDate, Amount, CheckNumber, Posted, "
                      "ARAccount, FPPosted, FPPostedLabel) VALUES (?1, ?2, ?3, ?4, ?5, 1, '1200-00', ?6, ?7)");
    Statement application(db,
                          "INSERT INTO ARINVREC (RECORDID, ReceiptNumber, InvoiceID, CustomerID, AmountReceived, "
                          "OrigAmountReceived, FiscalPeriod) VALUES (?1, ?2, ?3, ?4, ?5, ?5, ?6)");
    auto customerOf = [&](std::size_t i) { return static_cast<long long>((i - 1) / InvoicesPerCustomer % customers + 1); };
    auto periodOf = [](std::size_t i) { return 1 + static_cast<long long>(i * 7 % (Periods - 2)); };
    for (std::size_t i = 1; i <= invoices; ++i) {
      LONG due = invoiceDue(i, asOfDate);
      long long period = periodOf(i);
      invoice.bind(1, static_cast<long long>(i)).bind(2, std::to_string(i)).bind(3, customerOf(i))
          .bind(4, static_cast<long long>(i % 2)).bind(5, due - 30).bind(6, due).bind(7, invoiceAmount(i))
          .bind(8, std::string("O")).bind(9, period).bind(10, std::to_string(period)).run();
    }
    long long link = 0;
    for (std::size_t first = 1; first + 1 <= invoices; first += 2) {
      long long number = static_cast<long long>(first / 2 + 1);
      long long period = std::min<long long>(Periods, std::max(periodOf(first), periodOf(first + 1)) + number % 3);
      long long total = 0;
      for (std::size_t i : {first, first + 1}) {
        for (long long share : {2, 3}) {
          long long paid = invoiceAmount(i) * share / 10;
          total += paid;
          application.bind(1, ++link).bind(2, number).bind(3, static_cast<long long>(i)).bind(4, customerOf(i))
              .bind(5, paid).bind(6, period).run();
        }
      }
      receipt.bind(1, number).bind(2, customerOf(first)).bind(3, asOfDate - 20).bind(4, total)
          .bind(5, std::to_string(5000 + number)).bind(6, period).bind(7, std::to_string(period)).run();
    }
  });
}

// ---- plain SQL ----

constexpr const char* AsOfQuery = R"sql(
WITH links AS (SELECT l.InvoiceID, l.ReceiptNumber, l.AmountReceived, l.DiscountTaken, l.RetentionReceived,
                      r.FPPosted AS receiptPeriod, i.FPPosted AS invoicePeriod
               FROM ARINVREC l JOIN ARRCPT r ON r.ReceiptNumber = l.ReceiptNumber
                               JOIN ARINV i ON i.InvoiceID = l.InvoiceID),
     paid AS (SELECT InvoiceID, SUM(AmountReceived + DiscountTaken - RetentionReceived) AS settled
              FROM links WHERE receiptPeriod <= ?2 GROUP BY InvoiceID),
     applied AS (SELECT ReceiptNumber, SUM(AmountReceived - RetentionReceived) AS used
                 FROM links WHERE invoicePeriod <= ?2 GROUP BY ReceiptNumber),
     open AS (
       SELECT i.CustomerID AS customer, i.DueDate AS due, i.Amount - i.Retention - COALESCE(p.settled, 0) AS amount
       FROM ARINV i LEFT JOIN paid p ON p.InvoiceID = i.InvoiceID
       WHERE i.Posted = 1 AND i.FPPosted <= ?2 AND i.Voided = 0
       UNION ALL
       SELECT r.CustomerID, r.ReceiptDate, -((r.Amount - r.RetentionPaid) - COALESCE(a.used, 0))
       FROM ARRCPT r LEFT JOIN applied a ON a.ReceiptNumber = r.ReceiptNumber
       WHERE r.Posted = 1 AND r.FPPosted <= ?2 AND r.VoidID = 0 AND r.MiscReceipt = 0)
SELECT customer,
       SUM(CASE WHEN due <> 0 AND ?1 - due <= 0 THEN amount ELSE 0 END),
       SUM(CASE WHEN due <> 0 AND ?1 - due BETWEEN 1 AND 30 THEN amount ELSE 0 END),
       SUM(CASE WHEN due <> 0 AND ?1 - due BETWEEN 31 AND 60 THEN amount ELSE 0 END),
       SUM(CASE WHEN due <> 0 AND ?1 - due BETWEEN 61 AND 90 THEN amount ELSE 0 END),
       SUM(CASE WHEN due = 0 OR ?1 - due > 90 THEN amount ELSE 0 END)
FROM open GROUP BY customer
)sql";

// ---- ours ----

// The totals under the view's list, by bucket: what the run handed to the
// view adds up to. A line the report leaves out has nothing open, so that
// these are the report's grand totals. (A run for the view makes no export
// lines: it can never be exported.)
long long wholeCents(const Decimal& amount) { return static_cast<long long>(amount.rounded(2).mantissa()); }

Buckets viewTotals() {
  must(!AgingDetailQueue.empty(), "finding the view's rows");
  AgingViewTotals t = AgingViewTotalsOf(AgingDetailQueue);
  return {wholeCents(t.current), wholeCents(t.aging1), wholeCents(t.aging2), wholeCents(t.aging3),
          wholeCents(t.agingLast)};
}

Buckets ourBuckets(double& seconds) {
  Onlooker user([](const std::string& title) { return title.rfind(ViewTitlePrefix, 0) == 0; });
  UiSession session(user);
  ScopedUiSession scope(session);
  AgingHistoryViewMode = ViewMode::OpenAsOf;
  REPORTFILTER = "1";
  EXPORTME = 0;
  auto start = Clock::now();
  must(CallProcedure("PrintAROpenAsOf"), "running PrintAROpenAsOf");
  auto end = user.viewOpened.value_or(Clock::now());
  seconds = std::chrono::duration<double>(end - start).count();
  return viewTotals();
}

}  // namespace
}  // namespace kv::agingbench

int main(int argc, char** argv) {
  using namespace kv;
  using namespace kv::agingbench;
  std::size_t invoices = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : DefaultInvoices;
  if (invoices < 10) {
    std::fprintf(stderr, "usage: bench_asof [INVOICES]  (at least 10; default %zu)\n", DefaultInvoices);
    return 2;
  }
  std::size_t customers = invoices / InvoicesPerCustomer;
  startCompany("asof");
  LONG today = TODAY();

  auto built = Clock::now();
  makeFiles(today);
  fillCompany(invoices, customers, today);
  double buildSeconds = std::chrono::duration<double>(Clock::now() - built).count();
  std::printf("company: %zu customers, %zu invoices, %zu applications, built in %.1f s\n", customers, invoices,
              invoices / 2 * 2 * 2, buildSeconds);

  // Each pass runs both sides in turn, the SQL side first in the first
  // pass (for the resident size after it) and then every other pass; the
  // times are the medians, the ratio the median of the passes' own ratios.
  std::vector<double> sqlTimes, ourTimes;
  long afterSql = 0;
  bool same = true;
  for (int pass = 0; pass < benchpasses::passCount(3); ++pass) {
    double sqlSeconds = 0, ourSeconds = 0;
    Buckets sql, ours;
    bool sqlFirst = pass % 2 == 0;
    if (!sqlFirst) ours = ourBuckets(ourSeconds);
    sql = sqlBuckets(AsOfQuery, [&](Statement& query) { query.bind(1, today).bind(2, AsOfPeriod); }, sqlSeconds);
    if (pass == 0) afterSql = peakMegabytes();
    if (sqlFirst) ours = ourBuckets(ourSeconds);
    CloseIdleConnections();
    same = same && sameBuckets(ours, sql);
    sqlTimes.push_back(sqlSeconds);
    ourTimes.push_back(ourSeconds);
  }
  double ourSeconds = benchpasses::median(ourTimes), sqlSeconds = benchpasses::median(sqlTimes);
  double low = 0, high = 0;
  double ratio = benchpasses::pairedRatio(ourTimes, sqlTimes, &low, &high);
  std::printf("open-as-of period %d (%zu invoices) ours=%.3f s sql=%.3f s ratio=%.2f (goal %.2f: %s) median of %zu "
              "passes (%.2f-%.2f), ours per invoice %.2f us, max-rss=%ld MB (%ld MB after the first SQL)\n",
              AsOfPeriod, invoices, ourSeconds, sqlSeconds, ratio, Goal, ratio >= Goal ? "met" : "not met",
              ourTimes.size(), low, high, ourSeconds * 1e6 / static_cast<double>(invoices), peakMegabytes(), afterSql);
  std::filesystem::remove_all(workFolder());
  if (!same) {
    std::fprintf(stderr, "bench asof: the grand bucket totals differ\n");
    return 1;
  }
  return 0;
}
