// The aging report on a large company, against the same buckets computed
// straight in SQL in the same run:
//
//   ours  PrintARAging on a detail format of every customer and every kind
//         of document, through its whole data road (selection, open
//         amounts, buckets, sort, breaks, totals) as a run for the on-screen
//         view makes it: no page is drawn and nothing is exported. Timed
//         until the view would open.
//   sql   one plain aggregate: applications summed per invoice and per
//         receipt, the open amounts grouped by customer, CASE on the due
//         date.
//
// The company: 100,000 customers and 1,000,000 open posted invoices (every
// fourth partly paid, every fifth a progress billing holding retention and
// taxes), and an unapplied receipt for every tenth customer, written in one
// SQL transaction. `bench_aging N` makes N invoices and N/10 customers
// instead. It prints both times (the medians of the passes, BenchPasses.h,
// three unless KV_BENCH_PASSES says), `ratio=` (SQL time / ours: 1.00 is as
// fast as plain SQL; the median of each pass's own ratio, with their
// range), our time per invoice (to compare sizes: the pass
// grows linearly when it stays flat), the largest resident size (and that
// after the first SQL), and fails when the grand bucket totals differ.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
#include "platform/runtime/Queue.h"
#include "platform/ui/UiSession.h"
#include "reports/aging/AgingViewRows.h"
#include "reports/aging/AgingViewTotals.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/ViewMode.h"

namespace kv::agingbench {
namespace {


constexpr std::size_t DefaultInvoices = 1000000;
constexpr const char* ViewTitle = "AR Aging & History Report View";

// ---- the company ----

// The files the report reads, empty, and the few records written through
// the file statements: the company's day limits and the format.
void makeFiles() {
  agingbench::makeFiles({&SYSTEMS, &ARLIMITS, &LIMLIST, &ARCUST, &ARINV, &ARRCPT, &ARINVREC, &JCHEADER, &JCMANAGER,
                         &ARDETAIL, &USERFILE, &PREMP, &ARINVC, &PRTIMHD, &USERDEF});
  OPEN(ARLIMITS);
  CLEAR(ARLIMITS);
  ARL.LimitID = 1;
  ARL.REPORT = AgingHistoryKind;
  ARL.ReportTitle = "Everyone open";
  ARL.REPORTTYPE = "A";
  ARL.REPORTFORMAT = "D";
  ARL.SORTDETAILBYJOB = 1;
  ARL.PRINTORDER = "N";
  ARL.ORIENTATION = "P";
  ARL.TRADEINVOICES = ARL.TMBILLINGS = ARL.PROGRESSBILLINGS = ARL.SELECTEDINVOICES = 1;
  ARL.INVOICERECEIPTS = ARL.PROGRESSBILLINGRECEIPTS = 1;
  ARL.INCLUDERECONCILEDITEMS = 1;
  ADD(ARLIMITS);
  must(ERRORCODE() == 0, "adding the format");
  CLOSE(ARLIMITS);
  CloseIdleConnections();
}

// Customers, invoices, their payments and the unapplied receipts, in one
// transaction. Amounts are in cents, as the files keep two-place decimals.
void fillCompany(std::size_t invoices, std::size_t customers, LONG today) {
  fillInOneTransaction([&](sqlite3* db) {
    addCustomers(db, customers);
    Statement invoice(db,
                      "INSERT INTO ARINV (InvoiceID, InvoiceNo, CustomerID, Type, InvoiceDate, DueDate, Amount, "
                      "Retention, Tax1, PayStatusFlag, Posted, ARAccount, FPPosted, FPPostedLabel) VALUES "
                      "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'O', 1, '1200-00', 5, '05/25')");
    Statement receipt(db,
                      "INSERT INTO ARRCPT (ReceiptNumber, CustomerID, ReceiptDate, Amount, CheckNumber, Posted, "
                      "ARAccount, FPPosted, FPPostedLabel) VALUES (?1, ?2, ?3, ?4, ?5, 1, '1200-00', 5, '05/25')");
    Statement application(db,
                          "INSERT INTO ARINVREC (RECORDID, ReceiptNumber, InvoiceID, CustomerID, AmountReceived, "
                          "OrigAmountReceived) VALUES (?1, ?2, ?3, ?4, ?5, ?5)");
    long long receiptNumber = 0;
    for (std::size_t i = 1; i <= invoices; ++i) {
      long long customerID = static_cast<long long>(i % customers + 1);
      long long amount = invoiceAmount(i);
      bool progress = i % 5 == 0;
      long long retention = progress ? amount / 10 : 0;
      long long tax = progress ? amount * 6 / 100 : 0;
      LONG due = invoiceDue(i, today);
      invoice.bind(1, static_cast<long long>(i)).bind(2, std::to_string(i)).bind(3, customerID)
          .bind(4, progress ? 2 : static_cast<long long>(i % 2)).bind(5, due - 30).bind(6, due).bind(7, amount)
          .bind(8, retention).bind(9, tax).run();
      if (i % 4 == 0) {
        long long paid = amount * 3 / 10;
        ++receiptNumber;
        receipt.bind(1, receiptNumber).bind(2, customerID).bind(3, due - 5).bind(4, paid)
            .bind(5, std::to_string(5000 + receiptNumber)).run();
        application.bind(1, receiptNumber).bind(2, receiptNumber).bind(3, static_cast<long long>(i)).bind(4, customerID)
            .bind(5, paid).run();
      }
    }
    for (std::size_t c = 1; c <= customers; c += 10) {
      ++receiptNumber;
      receipt.bind(1, receiptNumber).bind(2, static_cast<long long>(c)).bind(3, today - 12).bind(4, 10000)
          .bind(5, std::to_string(5000 + receiptNumber)).run();
    }
  });
}

// ---- plain SQL ----

constexpr const char* AgingQuery = R"sql(
WITH paid AS (SELECT InvoiceID, SUM(AmountReceived + DiscountTaken - RetentionReceived) AS settled
              FROM ARINVREC GROUP BY InvoiceID),
     applied AS (SELECT ReceiptNumber, SUM(AmountReceived - RetentionReceived) AS used
                 FROM ARINVREC GROUP BY ReceiptNumber),
     open AS (
       SELECT i.CustomerID AS customer, i.DueDate AS due,
              i.Amount - i.Retention - COALESCE(p.settled, 0) +
              CASE WHEN i.Type = 2 THEN i.Tax1 + i.Tax2 + i.Tax3 + i.Tax4 + i.Tax5 ELSE 0 END AS amount
       FROM ARINV i LEFT JOIN paid p ON p.InvoiceID = i.InvoiceID
       WHERE i.Posted = 1 AND i.PayStatusFlag <> 'P' AND i.Voided = 0
       UNION ALL
       SELECT r.CustomerID, 0, -((r.Amount - r.RetentionPaid) - COALESCE(a.used, 0))
       FROM ARRCPT r LEFT JOIN applied a ON a.ReceiptNumber = r.ReceiptNumber
       WHERE r.Posted = 1 AND r.VoidID = 0 AND r.MiscReceipt = 0)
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
// view adds up to. (A run for the view makes no export lines: it can
// never be exported.)
long long wholeCents(const Decimal& amount) { return static_cast<long long>(amount.rounded(2).mantissa()); }

Buckets viewTotals() {
  AgingViewTotals t = AgingViewTotalsOf(AgingDetailQueue);
  must(!AgingDetailQueue.empty(), "finding the view's rows");
  return {wholeCents(t.current), wholeCents(t.aging1), wholeCents(t.aging2), wholeCents(t.aging3), wholeCents(t.agingLast)};
}

Buckets ourBuckets(double& seconds) {
  Onlooker user([](const std::string& title) { return title == ViewTitle; });
  UiSession session(user);
  ScopedUiSession scope(session);
  AgingHistoryViewMode = ViewMode::Aging;
  REPORTFILTER = "1";
  EXPORTME = 0;
  auto start = Clock::now();
  must(CallProcedure("PrintARAging"), "running PrintARAging");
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
    std::fprintf(stderr, "usage: bench_aging [INVOICES]  (at least 10; default %zu)\n", DefaultInvoices);
    return 2;
  }
  std::size_t customers = invoices / 10;
  startCompany("aging");
  LONG today = TODAY();

  auto built = Clock::now();
  makeFiles();
  fillCompany(invoices, customers, today);
  double buildSeconds = std::chrono::duration<double>(Clock::now() - built).count();
  std::printf("company: %zu customers, %zu invoices, built in %.1f s\n", customers, invoices, buildSeconds);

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
    sql = sqlBuckets(AgingQuery, [&](Statement& query) { query.bind(1, today); }, sqlSeconds);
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
  std::printf("aging (%zu invoices) ours=%.3f s sql=%.3f s ratio=%.2f (goal 0.50: %s) median of %zu passes "
              "(%.2f-%.2f), ours per invoice %.2f us, max-rss=%ld MB (%ld MB after the first SQL)\n",
              invoices, ourSeconds, sqlSeconds, ratio, ratio >= 0.5 ? "met" : "not met", ourTimes.size(), low, high,
              ourSeconds * 1e6 / static_cast<double>(invoices), peakMegabytes(), afterSql);
  std::filesystem::remove_all(workFolder());
  if (!same) {
    std::fprintf(stderr, "bench aging: the grand bucket totals differ\n");
    return 1;
  }
  return 0;
}
