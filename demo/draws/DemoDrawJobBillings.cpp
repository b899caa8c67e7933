// The posted draw billings of the demo's draw jobs of Oakridge GC (customer
// 26), each application billed as a progress billing with 10% retainage
// withheld and paid by a check for what it asked (its amount less the
// retainage), so that each job's billed to date and retainage are what its
// invoices add up to, as the job status report shows them.
//
// 102400 Willowbrook Clinic billed applications 1 to 3 (Draw-001 to
// Draw-003), 47,000.00 holding 4,700.00, as its lines' prior figures say;
// its application 4 is the one the demo prepares.
//
//   application  date        billed     retainage
//   1 Draw-001   2024-12-31  12,000.00  1,200.00
//   2 Draw-002   2025-01-31  20,000.00  2,000.00
//   3 Draw-003   2025-02-28  15,000.00  1,500.00
//
// 102600 Harbor Point Fire Station has billed its whole contract of
// 80,000.00 in six applications (HPFS-001 to HPFS-006) and holds 8,000.00
// of retainage, as its lines' prior retainage says (line 01 5,000.00, line
// 02 3,000.00): "&Bill Retainage" on its application 7 releases exactly
// what these invoices still hold, and the retention billing "Draw-Ret"
// spreads 8,000.00 over them.
//
//   application  date        line 01    line 02    billed     retainage
//   1 HPFS-001   2024-09-30  10,000.00       0.00  10,000.00  1,000.00
//   2 HPFS-002   2024-10-31  15,000.00   5,000.00  20,000.00  2,000.00
//   3 HPFS-003   2024-11-30  15,000.00   5,000.00  20,000.00  2,000.00
//   4 HPFS-004   2024-12-31  10,000.00   5,000.00  15,000.00  1,500.00
//   5 HPFS-005   2025-01-31       0.00  10,000.00  10,000.00  1,000.00
//   6 HPFS-006   2025-02-28       0.00   5,000.00   5,000.00    500.00
//
// Invoices and receipts 2401 to 2403 and 2601 to 2606 (each receipt 25 days
// after its billing) take numbers no other demo document has, below the
// highest ones, so that new documents are numbered as before.
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "demo/customers/DemoBalances.h"
#include "demo/receipts/posted/DemoPostedRows.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receivables/PayStatus.h"
#include "receivables/ProgressBilling.h"
#include "receivables/TermsDates.h"

namespace kv {

namespace DemoDrawJobBillingsInternal {

constexpr ULONG Customer = 26;
constexpr REAL RetainageRate = 10;
constexpr int DaysToPay = 25;

Decimal amount(const char* text) { return *Decimal::parse(text); }

struct Application {
  ULONG id;  // the invoice's ID and the number of the receipt that paid it
  const char* number;
  DATE periodTo;
  const char* billed;
};

struct DrawJob {
  const char* id;
  const char* contract;
  std::vector<Application> applications;
};

const DrawJob drawJobs[] = {
    {"102400",
     "135000.00",
     {{2401, "Draw-001", DATE(12, 31, 2024), "12000.00"},
      {2402, "Draw-002", DATE(1, 31, 2025), "20000.00"},
      {2403, "Draw-003", DATE(2, 28, 2025), "15000.00"}}},
    {"102600",
     "80000.00",
     {{2601, "HPFS-001", DATE(9, 30, 2024), "10000.00"},
      {2602, "HPFS-002", DATE(10, 31, 2024), "20000.00"},
      {2603, "HPFS-003", DATE(11, 30, 2024), "20000.00"},
      {2604, "HPFS-004", DATE(12, 31, 2024), "15000.00"},
      {2605, "HPFS-005", DATE(1, 31, 2025), "10000.00"},
      {2606, "HPFS-006", DATE(2, 28, 2025), "5000.00"}}},
};

struct CustomerTerms {
  std::string text;
  char type = 'N';
  int days = 0;
  std::string account;
};

bool readTerms(CustomerTerms& terms, DemoContext& demo) {
  CLEAR(ARCUST);
  ARC.CustomerID = Customer;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  if (ERRORCODE() != 0) {
    demo.out << ARCUST.name() << " " << Customer << ": " << ErrorDescription() << '\n';
    return false;
  }
  terms.text = CLIP(ARC.DueTerms.view());
  const std::string type = CLIP(ARC.DueType.view());
  terms.type = type.empty() ? 'N' : type[0];
  terms.days = ARC.DueDays;
  terms.account = CLIP(ARC.ARAccount.view());
  return true;
}

bool addBilling(const DrawJob& job, const Application& a, const Decimal& billedToDate, const CustomerTerms& terms,
                DemoContext& demo) {
  const LONG day = a.periodTo;
  PrimeDemoPostedInvoice(a.id, a.number, Customer, "1");
  ARI.ShipToType = "Job";
  ARI.Terms = terms.text;
  ARI.EnterDate = ARI.InvoiceDate = day;
  ARI.DueDate = DueDateFromTerms(day, terms.type, terms.days).value_or(0);
  ARI.DueDays = terms.days;
  ARI.Type = static_cast<BYTE>(InvoiceType::ProgressBilling);
  ARI.AIADraw = 1;
  ARI.JobID = job.id;
  ARI.Amount = amount(a.billed);
  ARI.Retention = RetentionAtRate(amount(a.billed), RetainageRate, Decimal());
  ARI.RetentionRate = RetainageRate;
  ARI.PercentBilled = PercentOfWhole(billedToDate, amount(job.contract));
  // The check paid what the billing asked: its amount less the retainage.
  ARI.AmountReconciled = NetBillingAmount(ARI.Amount, ARI.Retention, Decimal());
  ARI.Description = "Work completed thru " + FORMAT(Value(static_cast<long>(day)), "@d02");
  ARI.ARAccount = terms.account;
  ARI.SalesRep = "Dana Whitfield";
  char status = PayStatusOf(ARI);
  ARI.PayStatusFlag = std::string(1, status);
  ARI.PartialPayment = status != 'P';
  return AddDemoRecord(ARINV, demo);
}

bool addPayment(const DrawJob& job, const Application& a, const CustomerTerms& terms, DemoContext& demo) {
  const Decimal paid =
      NetBillingAmount(amount(a.billed), RetentionAtRate(amount(a.billed), RetainageRate, Decimal()), Decimal());
  PrimeDemoPostedReceipt(a.id, Customer, static_cast<LONG>(a.periodTo) + DaysToPay, paid,
                         std::to_string(40100 + a.id % 100), job.id);
  ARR.ARAccount = terms.account;
  ARR.DESCRIPTION = std::string("Payment of ") + a.number;
  return AddDemoRecord(ARRCPT, demo) && AddDemoJobApplication(a.id, a.id, Customer, job.id, paid, demo);
}

// The job as its posted applications leave it: the retainage they hold
// and the dates of the last two.
bool updateJob(const DrawJob& job, const Decimal& retained, DemoContext& demo) {
  const std::vector<Application>& a = job.applications;
  CLEAR(JCHEADER);
  JCH.JobID = job.id;
  GET(JCHEADER, JCHEADERRecord::KEYJOBID);
  if (ERRORCODE() == 0) {
    JCH.Retained = retained;
    JCH.LastAppDate = a[a.size() - 1].periodTo;
    JCH.PrevAppDate = a.size() > 1 ? a[a.size() - 2].periodTo : DATE();
    PUT(JCHEADER);
  }
  if (ERRORCODE() == 0) return true;
  demo.out << JCHEADER.name() << " " << job.id << ": " << ErrorDescription() << '\n';
  return false;
}

// Each job's applications billed and paid in turn, then the job: false
// (told) when a record cannot be read or written.
bool addApplications(DemoContext& demo) {
  CustomerTerms terms;
  if (!readTerms(terms, demo)) return false;
  for (const DrawJob& job : drawJobs) {
    Decimal billed, retained;
    for (const Application& a : job.applications) {
      billed += amount(a.billed);
      retained += RetentionAtRate(amount(a.billed), RetainageRate, Decimal());
      if (!addBilling(job, a, billed, terms, demo) || !addPayment(job, a, terms, demo)) return false;
    }
    if (!updateJob(job, retained, demo)) return false;
    demo.out << "  job " << job.id << ": " << job.applications.size() << " posted draw billings holding "
             << retained.toString(2) << " of retainage, each paid less it\n";
  }
  return true;
}

bool makeBillings(DemoContext& demo) {
  if (!FillDemoFiles({&ARCUST, &JCHEADER, &ARINV, &ARRCPT, &ARINVREC}, demo, [&] { return addApplications(demo); }))
    return false;
  return RecalculateDemoBalances(demo);
}

const DemoStep billingStep{407, "posted draw billings of the draw jobs", makeBillings};

}  // namespace DemoDrawJobBillingsInternal

}  // namespace kv
