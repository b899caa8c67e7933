// The demo company's unit-price job: job 300100 (County Road 12
// Resurfacing) for customer 21, contract 60,000.00 with 10 % retention,
// billed by measured quantities on six pay items. Two are paid to
// subcontractor 7 (Ridgeline Paving, 10 % retainage on its cost line) and
// two to subcontractor 8 (Lone Star Striping); the subcontract vouchers go
// to AP batch 2. The billing in progress: 3 CY of excavation (37.04) and
// 40 TON of asphalt (1,000.00).
#include "demo/Demo.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/APBATCH.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "receivables/UnitPriceBilling.h"

namespace kv {

namespace DemoUnitPriceBillingInternal {

// Builds one unit-price job across five files: the subcontractors as vendors, an AP batch, the job
// itself, its pay items, and the cost lines that tie items to subcontractors. One table of items
// feeds both the pay items and the cost lines, which keeps their cost codes the same.
// makeUnitPriceJob runs the parts in order, so vendors and job are in place before the records
// that carry their IDs. It stops at the first failure, and records already added stay.
constexpr const char* Job = "300100";

// Prices, quantities and percentages are kept as text and must be valid numbers, since amount()
// uses the parsed result without a check. The vendor and retainage count only where costCode is
// not blank, because addCostLines skips the other items.
struct DemoPayItem {
  ULONG recordID;
  const char* number;
  const char* description;
  const char* unit;
  const char* price;
  const char* estimate;
  const char* current;
  const char* costCode;  // blank: no subcontractor
  ULONG vendor;
  const char* retainage;  // of the cost line
};

// Record IDs above the draw and phase-billing lines'.
const DemoPayItem items[] = {
    {911, "010", "Excavation, unclassified", "CY", "12.3456", "1000.00", "3.00", "", 0, "0"},
    {912, "020", "Asphalt surface course", "TON", "25.0000", "400.00", "40.00", "02-500", 7, "10.00"},
    {913, "030", "Pavement striping", "LF", "2.0000", "2000.00", "0", "02-760", 8, "0"},
    {914, "040", "Guardrail", "LF", "38.5000", "300.00", "0", "02-820", 8, "0"},
    {915, "050", "Culvert pipe, 24 in.", "LF", "65.0000", "120.00", "0", "", 0, "0"},
    {916, "060", "Seeding and mulching", "SY", "0.8500", "5000.00", "0", "02-920", 7, "10.00"},
};

struct DemoSubcontractor {
  ULONG id;
  const char* name;
  const char* address;
  const char* city;
  const char* zip;
  const char* dueType;
  BYTE dueDays;
  // The vendor's own percentage, held apart from the one on the cost line: vendor 7 has 5.00 here
  // and 10.00 on its cost lines.
  const char* retainage;
};

const DemoSubcontractor subcontractors[] = {
    {7, "Ridgeline Paving", "88 Caliche Rd", "Lampasas", "76550", "N", 30, "5.00"},
    {8, "Lone Star Striping", "9 Depot St", "Bastrop", "78602", "D", 10, "0"},
};

Decimal amount(const char* text) { return *Decimal::parse(text); }

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

bool addSubcontractors(DemoContext& demo) {
  OPEN(APVENDOR);
  bool added = ERRORCODE() == 0;
  for (const DemoSubcontractor& s : subcontractors) {
    if (!added) break;
    CLEAR(APVENDOR);
    APV.VendorID = s.id;
    APV.VendorName = s.name;
    APV.Address = s.address;
    APV.City = s.city;
    APV.State = "TX";
    APV.Zip = s.zip;
    APV.Active = 1;
    APV.DueType = s.dueType;
    APV.DueDays = s.dueDays;
    APV.RetainagePercent = amount(s.retainage);
    added = AddDemoRecord(APVENDOR, demo);
  }
  if (IsOpen(APVENDOR)) CLOSE(APVENDOR);
  return added;
}

bool addAPBatch(DemoContext& demo) {
  // The file is emptied and left open, so that a second run of the demo does not add batch 2
  // again.
  if (!RefreshDemoFile(APBATCH, demo)) return false;
  CLEAR(APBATCH);
  APB.BATCHID = 2;
  APB.DESCRIPTION = "Subcontract vouchers";
  const bool added = AddDemoRecord(APBATCH, demo);
  CLOSE(APBATCH);
  return added;
}

bool addJob(DemoContext& demo) {
  OPEN(JCHEADER);
  // This must come before the numbering below: a CLEAR after it would wipe the new record number
  // from the buffer. The job's fields are then set around that number.
  CLEAR(JCHEADER);
  // The next record number, after every other job of the demo.
  if (ERRORCODE() == 0 && ACCESS::JCHEADER.TryPrimeAutoInc() != Level::Benign) {
    demo.out << "  job " << Job << " could not be numbered: " << ERROR() << '\n';
    CLOSE(JCHEADER);
    return false;
  }
  JCH.JobID = Job;
  JCH.JobName = "County Road 12 Resurfacing";
  JCH.BillingType = "U";
  JCH.Active = 1;
  JCH.CustomerID = 21;
  JCH.IncomeControl = "4000-00";
  JCH.CurrentContract = amount("60000.00");
  JCH.DefaultAIARetainage = 10;
  JCH.Address = "County Road 12";
  JCH.City = "Marble Falls";
  JCH.State = "TX";
  JCH.Zip = "78654";
  JCH.County = "Burnet";
  // After a failed OPEN the numbering is skipped and the error code still stands, so nothing is
  // added.
  const bool added = ERRORCODE() == 0 && AddDemoRecord(JCHEADER, demo);
  if (IsOpen(JCHEADER)) CLOSE(JCHEADER);
  return added;
}

bool addPayItems(DemoContext& demo) {
  OPEN(JCPHASE);
  bool added = ERRORCODE() == 0;
  USHORT sort = 0;
  for (const DemoPayItem& item : items) {
    if (!added) break;
    CLEAR(JCPHASE);
    JCP.RECORDID = item.recordID;
    // Counts from 1 to 6, so the items sort in the order of the table.
    JCP.SORTID = ++sort;
    JCP.JOBID = Job;
    JCP.PHASENUMBER = item.number;
    JCP.DESCRIPTION = item.description;
    JCP.UNITNAME = item.unit;
    JCP.UNITPRICE = amount(item.price);
    JCP.ESTIMATEDQUANTITY = amount(item.estimate);
    // The contract and current amounts go through the same function as each other, so they round
    // alike: 1000.00 at 12.3456 is 12,345.60, and 3.00 at that price is 37.0368, held as 37.04.
    JCP.CONTRACTAMOUNT = UnitPriceLineAmount(amount(item.estimate), amount(item.price));
    JCP.CURRENTQUANTITY = amount(item.current);
    JCP.CURRENTBILLED = UnitPriceLineAmount(amount(item.current), amount(item.price));
    // Ten columns for the code, then the type and three blanks, as in "02-500    S   ". An item
    // without a subcontractor keeps the blank that CLEAR left.
    if (*item.costCode) JCP.CostCode = padded(item.costCode, 10) + "S   ";
    added = AddDemoRecord(JCPHASE, demo);
  }
  if (IsOpen(JCPHASE)) CLOSE(JCPHASE);
  return added;
}

bool addCostLines(DemoContext& demo) {
  OPEN(JCCOST);
  bool added = ERRORCODE() == 0;
  for (const DemoPayItem& item : items) {
    if (!added) break;
    if (!*item.costCode) continue;
    CLEAR(JCCOST);
    // The job in 10 columns, then the same 14 characters the pay item holds: "300100    02-500
    // S   ". Two items sharing a cost code would get the same ID; the four codes in the table
    // differ.
    JCC.RecordID = padded(Job, 10) + padded(item.costCode, 10) + "S   ";
    JCC.JobID = Job;
    JCC.CostCode = item.costCode;
    JCC.CostType = "S";
    JCC.Description = item.description;
    JCC.UnitName = item.unit;
    JCC.VendorID = item.vendor;
    JCC.RetainagePercent = amount(item.retainage);
    added = AddDemoRecord(JCCOST, demo);
  }
  if (IsOpen(JCCOST)) CLOSE(JCCOST);
  return added;
}

bool makeUnitPriceJob(DemoContext& demo) {
  if (!addSubcontractors(demo) || !addAPBatch(demo) || !addJob(demo) || !addPayItems(demo) || !addCostLines(demo)) {
    return false;
  }
  demo.out << "  unit-price job " << Job << ": " << std::size(items) << " pay items, " << std::size(subcontractors)
           << " subcontractors, AP batch 2\n";
  return true;
}

}  // namespace DemoUnitPriceBillingInternal

const DemoStep unitPriceBillingStep{399, "a unit-price job", DemoUnitPriceBillingInternal::makeUnitPriceJob};

}  // namespace kv
