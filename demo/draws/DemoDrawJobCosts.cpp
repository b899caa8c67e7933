// The job costs of draw job 102400 (Willowbrook Clinic), tied to its draw
// lines by billing codes, and ADM's phase status format of the job.
//
// Phase 01 carries labour 12,000.00 (posted 2025-03-14) and material
// 8,000.00, of which 6,500.00 was posted 2025-03-20 and 1,500.00 on
// 2025-04-02, after the March cutoff; phase 02 carries subcontract
// 20,000.00 (2025-03-25). The format "Willowbrook Phases" takes job 102400
// only, leaves out phases with no costs and fully-billed phases, and stops
// the costs at 2025-03-31: material 6,500.00, total costs 38,500.00.
#include <iterator>
#include <string>

#include "demo/Demo.h"
#include "demo/jobbilling/DemoJobCosts.h"
#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoDrawJobCostsInternal {

constexpr const char* Job = "102400";

struct CostLine {
  ULONG billingCode;
  ULONG phaseRecord;  // the draw line's JCP:RECORDID (01 is 1, 02 is 2)
  const char* phase;
  const char* code;
  char type;
  const char* description;
  const char* costToDate;
};

const CostLine costLines[] = {
    {911, 1, "01", "02-100", 'L', "Site crew", "12000.00"},
    {912, 1, "01", "02-200", 'M', "Aggregate and forms", "8000.00"},
    {913, 2, "02", "05-100", 'S', "Steel erection", "20000.00"},
};

struct Posting {
  LONG date;
  DemoJobCost cost;
};

const Posting postings[] = {
    {DATE(3, 14, 2025), {401, "02-100", 'L', "P/R", "Site crew, March", "12000.00", "320", 0}},
    {DATE(3, 20, 2025), {402, "02-200", 'M', "A/P", "Aggregate", "6500.00", "1", 0}},
    {DATE(4, 2, 2025), {403, "02-200", 'M', "A/P", "Form lumber", "1500.00", "1", 0}},
    {DATE(3, 25, 2025), {404, "05-100", 'S', "A/P", "Steel erection, first payment", "20000.00", "1", 0}},
};

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

bool addCostLines(DemoContext& demo) {
  OPEN(JCCOST);
  if (ERRORCODE() != 0) return DemoFileFailed(JCCOST, demo);
  for (const CostLine& c : costLines) {
    CLEAR(JCCOST);
    JCC.RecordID = padded(Job, 10) + padded(c.code, 10) + padded(std::string(1, c.type), 4);
    JCC.JobID = Job;
    JCC.CostCode = c.code;
    JCC.CostType = std::string(1, c.type);
    JCC.Description = c.description;
    JCC.CostToDate = *Decimal::parse(c.costToDate);
    JCC.Budget = *Decimal::parse(c.costToDate);
    if (!AddDemoRecord(JCCOST, demo)) return DemoFileFailed(JCCOST, demo);
  }
  CLOSE(JCCOST);
  return true;
}

// Added after the job billed by phase, which makes the billing codes anew.
bool addBillingCodes(DemoContext& demo) {
  OPEN(JCBILLCODE);
  if (ERRORCODE() != 0) return DemoFileFailed(JCBILLCODE, demo);
  for (const CostLine& c : costLines) {
    CLEAR(JCBILLCODE);
    JCB.RecordID = c.billingCode;
    JCB.JobID = Job;
    JCB.PhaseNumber = c.phase;
    JCB.CostCode = padded(c.code, 10) + padded(std::string(1, c.type), 4);
    JCB.JCPRecord = c.phaseRecord;
    if (!AddDemoRecord(JCBILLCODE, demo)) return DemoFileFailed(JCBILLCODE, demo);
  }
  CLOSE(JCBILLCODE);
  return true;
}

bool addPostings(DemoContext& demo) {
  OPEN(GLTRANS);
  if (ERRORCODE() != 0) return DemoFileFailed(GLTRANS, demo);
  for (const Posting& p : postings) {
    if (!AddDemoJobCost(Job, p.date, p.cost, demo)) return DemoFileFailed(GLTRANS, demo);
  }
  CLOSE(GLTRANS);
  return true;
}

bool makeDrawJobCosts(DemoContext& demo) {
  if (!addCostLines(demo) || !addBillingCodes(demo) || !addPostings(demo)) return false;
  demo.out << "  draw job " << Job << " costs: " << std::size(costLines) << " cost lines\n";
  return true;
}

bool makePhaseStatusFormat(DemoContext& demo) {
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return DemoFileFailed(ARLIMITS, demo);
  const ULONG id = HighestDemoFormatNumber() + 1;
  PrimeDemoFormat(id, PhaseStatusKind, "Willowbrook Phases");
  PhaseStatusFormat format(ARL);
  format.ModifyDate() = DATE(4, 1, 2025);
  ARL.SELECTEDJOBS = 1;
  ARL.JobFrom = Job;
  ARL.JobTo = Job;
  format.PhasesWithNoCosts() = 0;
  format.FullyBilledPhases() = 0;
  format.UseCutoffDate() = 1;
  format.CutoffDate() = DATE(3, 31, 2025);
  ARL.ORIENTATION = "P";
  ARL.BarColor = DefaultBarColor;
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  CLOSE(ARLIMITS);
  demo.out << "  phase status format: numbered " << id << '\n';
  return true;
}

const DemoStep drawJobCostStep{399, "draw job costs", makeDrawJobCosts};
const DemoStep phaseStatusFormatStep{501, "a draw phase status format", makePhaseStatusFormat};

}  // namespace DemoDrawJobCostsInternal

}  // namespace kv
