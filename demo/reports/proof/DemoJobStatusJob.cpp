// The demo company's job for the job status report: 109500 Harbor Point
// Pavilion of Delgado Concrete (customer 9), a contract of 95,000.00 with
// change orders approved 5,000.00 (the current contract 100,000.00),
// pending 2,000.00 and rejected 1,000.00; two posted progress billings,
// 20,000.00 and 15,000.00 with 10% retention held; receipt 9731 pays what
// the first owes less its retention (18,000.00) and receipt 9732 pays
// 10,000.00 of the second. Its numbers lie above every other demo job,
// billing and receipt, so the lists they stand in keep their order.
#include <iterator>
#include <string>
#include <string_view>

#include "demo/Demo.h"
#include "demo/customers/DemoBalances.h"
#include "demo/receipts/posted/DemoPostedRows.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"
#include "receivables/PayStatus.h"
#include "receivables/ProgressBilling.h"

namespace kv {

namespace DemoJobStatusJobInternal {

constexpr ULONG Customer = 9;
constexpr const char* Job = "109500";
constexpr REAL RetentionRate = 10;

// The parse result is dereferenced unchecked, so the text must be a valid decimal; the callers
// pass only literals and the amounts of the tables below.
Decimal amount(const char* text) { return *Decimal::parse(text); }

// The dates of all three tables are kept as days before the day the demo is made, so the history
// stays equally old whenever it is built. The status text goes into the record as written, and
// "Approved" must be spelled exactly so, because addChangeOrders compares against it.
struct ChangeOrder {
  const char* number;
  const char* description;
  const char* status;
  int daysAgo;
  const char* amount;
};

const ChangeOrder changeOrders[] = {
    {"CO-1", "Covered loading dock", "Approved", 100, "5000.00"},
    {"CO-2", "Second floor terrace railing", "Pending", 50, "2000.00"},
    {"CO-3", "Decorative lighting upgrade", "Rejected", 40, "1000.00"},
};

// The figures are entered by hand and must agree with each other: retention is RetentionRate
// percent of the amount, 10% of 20,000.00 being 2,000.00.
struct Billing {
  ULONG id;
  int daysAgo;
  const char* amount;
  const char* retention;
  // Must equal the sum of the receipts that name this billing; nothing computes it from them.
  const char* reconciled;  // what the receipts below applied to it
  // Cumulative, so the second row counts both billings: (20,000.00 + 15,000.00) / 100,000.00 gives
  // 35.
  REAL percentBilled;      // of the current contract, to date
  const char* description;
};

// addJob repeats the totals of these rows as Billed (35,000.00) and Retained (3,500.00); a changed
// or added row means changing those literals too.
const Billing billings[] = {
    {9721, 60, "20000.00", "2000.00", "18000.00", 20, "Progress billing 1 - Harbor Point Pavilion"},
    {9722, 30, "15000.00", "1500.00", "10000.00", 35, "Progress billing 2 - Harbor Point Pavilion"},
};

// A receipt pays one billing with its whole amount, and billing must be an id from the table
// above.
struct Receipt {
  ULONG number;
  ULONG billing;
  int daysAgo;
  const char* amount;
  const char* check;
};

const Receipt receipts[] = {
    {9731, 9721, 35, "18000.00", "8841"},
    {9732, 9722, 10, "10000.00", "8907"},
};

// Clears the record and sets JobID before RemoveDemoRecord, which is given the job key, so a job
// left under this number does not stand in the way of the new one.
bool addJob(DemoContext& demo) {
  CLEAR(JCHEADER);
  JCH.JobID = Job;
  RemoveDemoRecord(JCHEADER, JCH.KEYJOBID);
  CLEAR(JCHEADER);
  if (ACCESS::JCHEADER.TryPrimeAutoInc() != Level::Benign) return false;
  // Set a second time because the CLEAR after the removal emptied it.
  JCH.JobID = Job;
  JCH.JobName = "Harbor Point Pavilion";
  JCH.CustomerID = Customer;
  JCH.Active = 1;
  JCH.BillingType = "B";
  JCH.OriginalContract = amount("95000.00");
  // The original contract plus the approved change order only, 95,000.00 + 5,000.00; the pending
  // and rejected amounts stay out.
  JCH.CurrentContract = amount("100000.00");
  JCH.Billed = amount("35000.00");
  JCH.Retained = amount("3500.00");
  JCH.DefaultAIARetainage = RetentionRate;
  JCH.IncomeControl = "4100-00";
  JCH.Salesman = "Luis Ortega";
  // Earlier than the oldest change order (100 days) and the first billing (60 days).
  JCH.BeginConstDate = TODAY() - 120;
  return AddDemoRecord(JCHEADER, demo);
}

// Replaces each change order the way addJob replaces the job, with job and number together as the
// key.
bool addChangeOrders(DemoContext& demo) {
  for (const ChangeOrder& c : changeOrders) {
    CLEAR(JCCOH);
    JCCO.JobID = Job;
    JCCO.CHANGEORDERID = c.number;
    RemoveDemoRecord(JCCOH, JCCO.KEYJOBCHANGEORDER);
    CLEAR(JCCOH);
    if (ACCESS::JCCOH.TryPrimeAutoInc() != Level::Benign) return false;
    JCCO.JobID = Job;
    JCCO.CHANGEORDERID = c.number;
    JCCO.Description = c.description;
    JCCO.STATUS = c.status;
    JCCO.ORIGINATIONDATE = TODAY() - c.daysAgo;
    // Only CO-1 gets an approval date, the same day as its origination; for the others the field
    // stays as CLEAR left it.
    if (std::string_view(c.status) == "Approved") JCCO.APPROVEDDATE = TODAY() - c.daysAgo;
    // Filled whatever the status, so a total of approved work has to select by STATUS.
    JCCO.APPROVEDAMT = amount(c.amount);
    if (!AddDemoRecord(JCCOH, demo)) return false;
  }
  return true;
}

bool addBillings(DemoContext& demo) {
  for (const Billing& b : billings) {
    const LONG day = TODAY() - b.daysAgo;
    PrimeDemoPostedInvoice(b.id, std::to_string(b.id), Customer, "30");
    ARI.ShipToType = "Job";
    ARI.Terms = "Net 30";
    ARI.EnterDate = ARI.InvoiceDate = day;
    // The first billing, 60 days old, fell due 30 days ago; the second, 30 days old, falls due
    // today.
    ARI.DueDate = day + 30;
    ARI.DueDays = 30;
    ARI.Type = static_cast<BYTE>(InvoiceType::ProgressBilling);
    ARI.JobID = Job;
    ARI.Amount = ARI.PreTaxAmount = amount(b.amount);
    ARI.Retention = amount(b.retention);
    ARI.RetentionRate = RetentionRate;
    ARI.PercentBilled = b.percentBilled;
    ARI.AmountReconciled = amount(b.reconciled);
    ARI.Description = b.description;
    ARI.ARAccount = "1200-00";
    ARI.SalesRep = "Dana Whitfield";
    // Taken from the filled record, so it must come after the amounts, retention and reconciled
    // amount. Less retention, 9721 has nothing left to pay (20,000.00 - 2,000.00 - 18,000.00) and
    // 9722 still has 3,500.00.
    char status = PayStatusOf(ARI);
    ARI.PayStatusFlag = std::string(1, status);
    if (!AddDemoRecord(ARINV, demo)) return false;
  }
  return true;
}

// Each receipt is written first, then the row that applies its full amount to the billing on the
// same job.
bool addReceipts(DemoContext& demo) {
  for (const Receipt& r : receipts) {
    PrimeDemoPostedReceipt(r.number, Customer, TODAY() - r.daysAgo, amount(r.amount), r.check, Job);
    if (!AddDemoRecord(ARRCPT, demo)) return false;
    if (!AddDemoJobApplication(r.number, r.billing, Customer, Job, amount(r.amount), demo)) return false;
  }
  return true;
}

// Fills the five files in one FillDemoFiles call and recalculates the customer balances only after
// that succeeds, since they depend on the new invoices and receipts. The && chain stops at the
// first part that fails, so ErrorDescription is asked right after that failure.
bool makeJobStatusJob(DemoContext& demo) {
  auto fill = [&] {
    bool made = addJob(demo) && addChangeOrders(demo) && addBillings(demo) && addReceipts(demo);
    if (!made) demo.out << "job " << Job << ": " << ErrorDescription() << '\n';
    return made;
  };
  if (!FillDemoFiles({&JCHEADER, &JCCOH, &ARINV, &ARRCPT, &ARINVREC}, demo, fill)) return false;
  if (!RecalculateDemoBalances(demo)) return false;
  demo.out << "  job " << Job << " with " << std::size(changeOrders) << " change orders, " << std::size(billings)
           << " posted progress billings and " << std::size(receipts) << " receipts\n";
  return true;
}

}  // namespace DemoJobStatusJobInternal

const DemoStep jobStatusJobStep{436, "a job with change orders, billings and receipts",
                                DemoJobStatusJobInternal::makeJobStatusJob};

}  // namespace kv
