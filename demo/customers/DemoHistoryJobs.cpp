// The jobs that the demo company's posted history bills, with the contract
// figures a progress billing prints: each job's billed to date is what its
// posted invoices (retention billings aside) add up to, its retention what
// their progress billings held back, and its retention reconciled what of
// that was paid or billed again.
//
//   100310  Bayside Panel Upgrade     customer 3   billing 3101, retention
//                                                  billing 3103
//   100410  Hwy 30 Site Work          customer 4   billing 1234, invoice 1240
//   100510  Broadway Shops Stucco     customer 37  billing MV-4104
//   100610  Alarm Panel Upgrade       customer 25  job receipt 4203
//   100710  Fairborn Yard HVAC        customer 1   invoice 984, billing 991
#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoHistoryJobsInternal {

struct HistoryJob {
  ULONG recordID;
  const char* id;
  const char* name;
  ULONG customer;
  const char* taxCode;  // the customer's
  const char* contract;
  const char* billed;
  const char* retained;
  const char* retentionReconciled;
  REAL retainage;
};

const HistoryJob jobs[] = {
    {201, "100310", "Bayside Panel Upgrade", 3, "FL-HILL", "2500.00", "1000.00", "100.00", "60.00", 10},
    {202, "100410", "Hwy 30 Site Work", 4, "IA-STOR", "50000.00", "35660.00", "0.00", "0.00", 0},
    {203, "100510", "Broadway Shops Stucco", 37, "", "25000.00", "5000.00", "500.00", "0.00", 10},
    {204, "100610", "Alarm Panel Upgrade", 25, "AK-ANCH", "12000.00", "0.00", "0.00", "0.00", 10},
    {205, "100710", "Fairborn Yard HVAC", 1, "OH-MONT", "34840.00", "17420.00", "900.00", "0.00", 10},
};

Decimal amount(const char* text) { return *Decimal::parse(text); }

// The jobs step (demo/customers/DemoJobs.cpp) made the file afresh.
bool makeJobs(DemoContext& demo) {
  OPEN(JCHEADER);
  if (ERRORCODE() != 0) {
    demo.out << JCHEADER.name() << ": " << ErrorDescription() << '\n';
    return false;
  }
  bool added = true;
  for (const HistoryJob& j : jobs) {
    CLEAR(JCHEADER);
    JCH.RecordID = j.recordID;
    JCH.JobID = j.id;
    JCH.JobName = j.name;
    JCH.CustomerID = j.customer;
    JCH.Active = 1;
    JCH.TaxCode = j.taxCode;
    JCH.BillingType = "B";
    JCH.OriginalContract = amount(j.contract);
    JCH.CurrentContract = amount(j.contract);
    JCH.Billed = amount(j.billed);
    JCH.Retained = amount(j.retained);
    JCH.RetentionReconciled = amount(j.retentionReconciled);
    JCH.DefaultAIARetainage = j.retainage;
    JCH.IncomeControl = "4100-00";
    JCH.Salesman = "Dana Whitfield";
    JCH.BeginConstDate = TODAY() - 120;
    if (!(added = AddDemoRecord(JCHEADER, demo))) break;
  }
  CLOSE(JCHEADER);
  if (added) demo.out << "  jobs of the posted history: " << std::size(jobs) << '\n';
  return added;
}

const DemoStep historyJobStep{244, "jobs of the posted history", makeJobs};

}  // namespace DemoHistoryJobsInternal

}  // namespace kv
