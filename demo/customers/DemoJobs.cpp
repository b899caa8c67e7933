// The demo company's jobs and their cost lines, as the job-cost library
// keeps them: the invoice forms look jobs up by ID or name, take their
// defaults (income account, purchase order, sales rep, tax code) and refuse
// closed ones. Job IDs are six digits long, as the company's set-up says.
//
// 100100 and 100200 are customer 9's in Texas, with phases; 100300 is a
// tax-exempt school job; 100400 is closed; 100500 inactive; 100600 is the
// company's own, with no customer. A job is taxed by its customer's tax code.
// The jobs the posted history bills are demo/customers/DemoHistoryJobs.cpp's.
#include <string>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"

namespace kv {

namespace DemoJobsInternal {

struct DemoJob {
  const char* id;
  const char* name;
  ULONG customer;
  BYTE active;
  BYTE closed;
  BYTE taxExempt;
  const char* taxCode;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
  const char* incomeAccount;
  const char* purchaseOrder;
  const char* workOrder;
  const char* salesman;
  const char* contract;
  const char* billed;
  const char* retained;
};

const DemoJob jobs[] = {
    {"100100", "Westover Hills Retail Center", 9, 1, 0, 0, "TX-BEXA", "10600 Westover Hills Blvd", "San Antonio", "TX",
     "78251", "4000-00", "DC-2291", "WO-100100", "Luis Ortega", "485000.00", "212500.00", "21250.00"},
    {"100200", "Stone Oak Medical Office", 9, 1, 0, 0, "TX-BEXA", "20935 US Hwy 281 N", "San Antonio", "TX", "78258",
     "4100-00", "DC-2318", "WO-100200", "Luis Ortega", "268400.00", "0.00", "0.00"},
    {"100300", "Clinton Middle School Addition", 26, 1, 0, 1, "", "1200 N Charles Seivers Blvd", "Clinton", "TN",
     "37716", "4000-00", "AC-5512", "", "Karen Pruitt", "1120000.00", "448000.00", "44800.00"},
    {"100400", "Akron Branch Remodel", 14, 0, 1, 0, "OH-CUYA", "1400 E Market St", "Akron", "OH", "44305", "4000-00", "",
     "", "Karen Pruitt", "96500.00", "96500.00", "0.00"},
    {"100500", "Bozeman Shop Expansion", 12, 0, 0, 0, "MT-YELL", "85 Gallatin Field Rd", "Belgrade", "MT", "59714",
     "4000-00", "FS-0077", "", "Dana Whitfield", "154250.00", "38500.00", "3850.00"},
    {"100600", "Yard Shop Overhead", 0, 1, 0, 0, "", "4410 Industry Park Dr", "San Antonio", "TX", "78219", "", "",
     "", "", "0.00", "0.00", "0.00"},
    {"100700", "Fairborn Yard Paving", 1, 1, 0, 0, "OH-MONT", "1260 Kauffman Ave", "Fairborn", "OH", "45324", "4100-00",
     "AM-4410", "WO-100700", "Dana Whitfield", "62800.00", "15700.00", "1570.00"},
};

struct DemoCostLine {
  const char* job;
  const char* code;
  const char* type;  // "L" labour, "M" material, "S" subcontract
  const char* description;
  const char* unit;
  const char* account;
  const char* unitCost;
  const char* budget;
  const char* costToDate;
};

const DemoCostLine costLines[] = {
    {"100100", "01-100", "S", "Site Work and Grading", "LS", "4100-00", "0.0000", "42000.00", "41250.00"},
    {"100100", "03-300", "M", "Cast-in-Place Concrete", "CY", "4000-00", "142.5000", "118500.00", "96320.40"},
    {"100100", "03-300", "L", "Concrete Placing and Finishing", "HR", "4100-00", "58.0000", "64000.00", "51875.00"},
    {"100100", "04-200", "M", "Unit Masonry", "SF", "4000-00", "18.7500", "86250.00", "12480.00"},
    {"100200", "01-100", "S", "Site Work and Grading", "LS", "4100-00", "0.0000", "28000.00", "0.00"},
    {"100200", "03-300", "M", "Cast-in-Place Concrete", "CY", "4000-00", "145.0000", "71000.00", "0.00"},
    {"100300", "03-300", "M", "Cast-in-Place Concrete", "CY", "4000-00", "138.0000", "210000.00", "162400.00"},
    {"100300", "15-400", "S", "Plumbing Rough-In", "LS", "4100-00", "0.0000", "96000.00", "31200.00"},
};

// The cost line's record ID: job and cost code padded to ten, then the type.
std::string costLineID(const DemoCostLine& c) {
  auto padded = [](std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
  };
  return padded(c.job, 10) + padded(c.code, 10) + padded(c.type, 4);
}

bool makeJobs(DemoContext& demo) {
  if (!RefreshDemoFile(JCHEADER, demo)) return false;
  ULONG recordID = 0;
  bool added = true;
  for (const DemoJob& j : jobs) {
    CLEAR(JCHEADER);
    JCH.RecordID = ++recordID;
    JCH.JobID = j.id;
    JCH.JobName = j.name;
    JCH.CustomerID = j.customer;
    JCH.Active = j.active;
    JCH.Closed = j.closed;
    JCH.TaxExempt = j.taxExempt;
    JCH.TaxCode = j.taxCode;
    JCH.Address = j.address;
    JCH.City = j.city;
    JCH.State = j.state;
    JCH.Zip = j.zip;
    JCH.IncomeControl = j.incomeAccount;
    JCH.DefaultPONumber = j.purchaseOrder;
    JCH.WorkOrderNo = j.workOrder;
    JCH.Salesman = j.salesman;
    JCH.OriginalContract = *Decimal::parse(j.contract);
    JCH.CurrentContract = *Decimal::parse(j.contract);
    JCH.Billed = *Decimal::parse(j.billed);
    JCH.Retained = *Decimal::parse(j.retained);
    JCH.BillingType = "B";
    if (!(added = AddDemoRecord(JCHEADER, demo))) break;
  }
  CLOSE(JCHEADER);
  if (added) demo.out << "  jobs: " << std::size(jobs) << '\n';
  return added;
}

bool makeCostLines(DemoContext& demo) {
  if (!RefreshDemoFile(JCCOST, demo)) return false;
  bool added = true;
  for (const DemoCostLine& c : costLines) {
    CLEAR(JCCOST);
    JCC.RecordID = costLineID(c);
    JCC.JobID = c.job;
    JCC.CostCode = c.code;
    JCC.CostType = c.type;
    JCC.Description = c.description;
    JCC.UnitName = c.unit;
    JCC.GLAccount = c.account;
    JCC.UnitCost = *Decimal::parse(c.unitCost);
    JCC.Budget = *Decimal::parse(c.budget);
    JCC.CostToDate = *Decimal::parse(c.costToDate);
    if (!(added = AddDemoRecord(JCCOST, demo))) break;
  }
  CLOSE(JCCOST);
  if (added) demo.out << "  job cost lines: " << std::size(costLines) << '\n';
  return added;
}

const DemoStep jobStep{240, "jobs", makeJobs};
const DemoStep costLineStep{241, "job cost lines", makeCostLines};

}  // namespace DemoJobsInternal

}  // namespace kv
