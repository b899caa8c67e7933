// The demo company's progress billing: two jobs of Delgado Concrete (customer
// 9) billed by percent complete with retention held on their posted
// billings, a retention billing already posted against one of them, and
// two time-and-material jobs that Dana Whitfield manages.
//
// 100800 Riverside Clinic Renovation: contract 100,000.00 (95,000.00 and a
// change order of 5,000.00), billed 40,000.00 on billings 6101 and 6102,
// retention 4,000.00 of which the posted retention billing 6105 billed
// 1,000.00 (625.00 and 375.00). 100900 Hillcrest Library: contract
// 120,000.00, billed 100,000.00 on billings 6103 and 6104, retention
// 6,000.00 and 4,000.00 not yet billed. 101000 and 101100 are billed by time
// and material. The billings are open; Delgado's credit limit is raised to
// 250,000.00 to carry them.
#include <string_view>

#include "customers/RecalculateARBalances.h"
#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/runtime/DateTime.h"
#include "receivables/ProgressBilling.h"

namespace kv {

namespace DemoProgressBillingsInternal {

Decimal amount(const char* text) { return *Decimal::parse(text); }

struct DemoJob {
  ULONG recordID;
  const char* id;
  const char* name;
  ULONG customer;
  const char* billingType;
  const char* original;
  const char* current;
  const char* billed;
  const char* retained;
  const char* retentionReconciled;
  REAL retainage;
};

const DemoJob jobs[] = {
    {101, "100800", "Riverside Clinic Renovation", 9, "B", "95000.00", "100000.00", "40000.00", "4000.00", "1000.00", 10},
    {102, "100900", "Hillcrest Library", 9, "B", "120000.00", "120000.00", "100000.00", "10000.00", "0.00", 10},
    {103, "101000", "Oak Park Service Calls", 1, "T", "1200.00", "1200.00", "500.00", "0.00", "0.00", 0},
    {104, "101100", "Fairborn Office Repairs", 1, "T", "2500.00", "2500.00", "0.00", "0.00", "0.00", 0},
};

struct DemoBilling {
  ULONG id;
  const char* job;
  BYTE type;  // 2 progress billing, 3 retention billing
  int daysAgo;
  const char* amount;
  const char* retention;
  const char* retentionBilled;  // since billed by the retention billing
  const char* description;
};

const DemoBilling billings[] = {
    {6101, "100800", 2, 75, "25000.00", "2500.00", "625.00", "Progress billing 1 - Riverside Clinic"},
    {6102, "100800", 2, 45, "15000.00", "1500.00", "375.00", "Progress billing 2 - Riverside Clinic"},
    {6103, "100900", 2, 70, "60000.00", "6000.00", "0.00", "Progress billing 1 - Hillcrest Library"},
    {6104, "100900", 2, 40, "40000.00", "4000.00", "0.00", "Progress billing 2 - Hillcrest Library"},
    {6105, "100800", 3, 20, "1000.00", "0.00", "0.00", "Retention billing - Riverside Clinic"},
};

struct DemoShare {
  ULONG billing;
  ULONG reconciled;
  const char* amount;
};

const DemoShare shares[] = {{6105, 6101, "625.00"}, {6105, 6102, "375.00"}};

bool makeJobs(DemoContext& demo) {
  if (!OpenDemoFile(JCHEADER, demo)) return false;
  bool added = true;
  for (const DemoJob& j : jobs) {
    CLEAR(JCHEADER);
    JCH.RecordID = j.recordID;
    JCH.JobID = j.id;
    JCH.JobName = j.name;
    JCH.CustomerID = j.customer;
    JCH.Active = 1;
    JCH.BillingType = j.billingType;
    JCH.OriginalContract = amount(j.original);
    JCH.CurrentContract = amount(j.current);
    JCH.Billed = amount(j.billed);
    JCH.Retained = amount(j.retained);
    JCH.RetentionReconciled = amount(j.retentionReconciled);
    JCH.DefaultAIARetainage = j.retainage;
    JCH.IncomeControl = "4100-00";
    JCH.Salesman = "Luis Ortega";
    JCH.BeginConstDate = TODAY() - 90;
    if (!(added = AddDemoRecord(JCHEADER, demo))) break;
  }
  CLOSE(JCHEADER);
  if (added) demo.out << "  progress and time-and-material jobs: " << std::size(jobs) << '\n';
  return added;
}

// Dana Whitfield (employee 1) manages the time-and-material jobs.
bool makeManagers(DemoContext& demo) {
  if (!OpenDemoFile(JCMANAGER, demo)) return false;
  bool added = true;
  for (const char* job : {"101000", "101100"}) {
    CLEAR(JCMANAGER);
    if ((added = ACCESS::JCMANAGER.TryPrimeAutoInc() == Level::Benign)) {
      JCM.JobID = job;
      JCM.EmployeeID = 1;
      JCM.Role = "Project Manager";
      added = AddDemoRecord(JCMANAGER, demo);
    }
    if (!added) break;
  }
  CLOSE(JCMANAGER);
  if (added) demo.out << "  project manager of the time-and-material jobs: Dana Whitfield\n";
  return added;
}

const DemoJob& jobOf(const DemoBilling& billing) {
  for (const DemoJob& j : jobs)
    if (std::string_view(j.id) == billing.job) return j;
  return jobs[0];
}

// What the job was billed to date through the billing, of its contract: the
// progress billings before it and itself; a retention billing bills no part
// of the contract.
REAL percentBilledThrough(const DemoBilling& billing) {
  Decimal billed;
  for (const DemoBilling& b : billings) {
    if (std::string_view(b.job) == billing.job && IsInvoiceType(b.type, InvoiceType::ProgressBilling))
      billed += amount(b.amount);
    if (&b == &billing) break;
  }
  return IsInvoiceType(billing.type, InvoiceType::ProgressBilling)
             ? PercentOfWhole(billed, amount(jobOf(billing).current))
             : 0;
}

bool makeBillings(DemoContext& demo) {
  if (!OpenDemoFile(ARINV, demo)) return false;
  bool added = true;
  for (const DemoBilling& b : billings) {
    LONG day = TODAY() - b.daysAgo;
    CLEAR(ARINV);
    ARI.InvoiceID = b.id;
    ARI.BatchNo = "30";
    ARI.Posted = 1;
    ARI.CustomerID = 9;
    ARI.ShipToType = "Job";
    ARI.Terms = "Net 30";
    ARI.EnterDate = day;
    ARI.Type = b.type;
    ARI.InvoiceNo = std::to_string(b.id);
    ARI.InvoiceDate = day;
    ARI.DueDate = day + 30;
    ARI.DueDays = 30;
    ARI.JobID = b.job;
    ARI.Amount = amount(b.amount);
    ARI.PreTaxAmount = amount(b.amount);
    ARI.Retention = amount(b.retention);
    if (!Decimal(ARI.Retention).isZero()) ARI.RetentionRate = 10;
    ARI.RetentionBillingsApplied = amount(b.retentionBilled);
    ARI.PercentBilled = percentBilledThrough(b);
    ARI.Description = b.description;
    ARI.PayStatusFlag = "O";
    ARI.ARAccount = "1200-00";
    ARI.SalesRep = "Dana Whitfield";
    if (!(added = AddDemoRecord(ARINV, demo))) break;
  }
  CLOSE(ARINV);
  if (added) demo.out << "  posted progress and retention billings: " << std::size(billings) << '\n';
  return added;
}

// The posted history (demo/customers) made the file and its own share.
bool makeShares(DemoContext& demo) {
  if (!RefreshDemoFile(ARRETRECB, demo)) return false;
  CLOSE(ARRETRECB);
  if (!OpenDemoFile(ARRETREC, demo)) return false;
  bool added = true;
  ULONG row = 0;
  for (const DemoShare& s : shares) {
    CLEAR(ARRETREC);
    ARRR.RecordID = ++row;
    ARRR.InvoiceID = s.billing;
    ARRR.InvoiceReconciled = s.reconciled;
    ARRR.Amount = amount(s.amount);
    if (!(added = AddDemoRecord(ARRETREC, demo))) break;
  }
  CLOSE(ARRETREC);
  if (added) demo.out << "  retention reconciled by posted retention billings: " << std::size(shares) << " rows\n";
  return added;
}

// A contractor billing jobs of this size has the credit for them.
bool raiseCreditLimit(DemoContext& demo) {
  if (!OpenDemoFile(ARCUST, demo)) return false;
  CLEAR(ARCUST);
  ARC.CustomerID = 9;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() == 0) {
    ARC.CreditLimit = amount("250000.00");
    PUT(ARCUST);
  }
  bool written = ERRORCODE() == 0;
  if (!written) demo.out << "ARCust: " << ErrorDescription() << '\n';
  CLOSE(ARCUST);
  return written;
}

bool recalculateBalances(DemoContext& demo) {
  BalanceRecalculation result = RecalculateARBalances();
  if (!result.completed) {
    demo.out << "balances: " << result.failure << '\n';
    return false;
  }
  return true;
}

const DemoStep jobStep{300, "progress billing jobs", makeJobs};
const DemoStep managerStep{301, "managers of time-and-material jobs", makeManagers};
const DemoStep billingStep{302, "posted progress billings with retention", makeBillings};
const DemoStep shareStep{303, "reconciled retention", makeShares};
const DemoStep creditStep{304, "credit for the progress billings", raiseCreditLimit};
const DemoStep balanceStep{309, "customer balances with the progress billings", recalculateBalances};

}  // namespace DemoProgressBillingsInternal

}  // namespace kv
