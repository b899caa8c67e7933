// The demo company's job billed by phase: job 100200 (Stone Oak Medical
// Office) bills its costs through two billing phases, each cost code tied
// to its phase by a billing code. Automatic billing in mode "P" gives a line
// per phase, 9,728.00 in all:
//   10 Site Work   subcontract 6,000.00 + 8 %    6,480.00
//   20 Concrete    material    2,900.00 + 12 %   3,248.00
// The phases come after the draw lines, which make the phase file anew.
#include "demo/jobbilling/DemoJobCosts.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoPhaseBillingInternal {

constexpr const char* Job = "100200";

struct DemoPhase {
  ULONG recordID;
  USHORT sort;
  const char* number;
  const char* description;
  const char* markup;  // of the cost's type
  DemoJobCost cost;    // its code is the one the phase bills
};

// Record IDs well above the draw lines' own.
const DemoPhase phases[] = {
    {901, 1, "10", "Site Work", "8", {201, "01-100", 'S', "A/P", "Grading, first draw", "6000.00", "1", 0}},
    {902, 2, "20", "Concrete", "12", {202, "03-300", 'M', "A/P", "Ready-mix concrete", "2900.00", "20", 0}},
};

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

bool billByPhase(DemoContext& demo) {
  OPEN(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = Job;
  GET(JCHEADER, JCH.KEYJOBID);
  if (ERRORCODE() == 0) {
    JCH.BillByPhases = 1;
    PUT(JCHEADER);
  }
  const bool held = ERRORCODE() == 0;
  if (!held) demo.out << "  job " << Job << " could not be set to bill by phase: " << ERROR() << '\n';
  CLOSE(JCHEADER);
  return held;
}

bool addPhases(DemoContext& demo) {
  OPEN(JCPHASE);
  bool added = ERRORCODE() == 0;
  for (const DemoPhase& p : phases) {
    if (!added) break;
    CLEAR(JCPHASE);
    JCP.RECORDID = p.recordID;
    JCP.SORTID = p.sort;
    JCP.JOBID = Job;
    JCP.PHASENUMBER = p.number;
    JCP.DESCRIPTION = p.description;
    if (p.cost.type == 'S') {
      JCP.SubcontractFlag = 1;
      JCP.SubcontractMarkup = *Decimal::parse(p.markup);
    } else {
      JCP.MaterialFlag = 1;
      JCP.MaterialMarkup = *Decimal::parse(p.markup);
    }
    added = AddDemoRecord(JCPHASE, demo);
  }
  if (IsOpen(JCPHASE)) CLOSE(JCPHASE);
  return added;
}

// The demo's only billing codes are this job's: the file starts empty, so
// that a second run of the demo does not add them again.
bool addBillingCodes(DemoContext& demo) {
  bool added = RefreshDemoFile(JCBILLCODE, demo);
  for (const DemoPhase& p : phases) {
    if (!added) break;
    CLEAR(JCBILLCODE);
    JCB.RecordID = p.recordID;
    JCB.JobID = Job;
    JCB.PhaseNumber = p.number;
    JCB.CostCode = padded(p.cost.code, 10) + std::string(1, p.cost.type) + "   ";
    JCB.JCPRecord = p.recordID;
    added = AddDemoRecord(JCBILLCODE, demo);
  }
  if (IsOpen(JCBILLCODE)) CLOSE(JCBILLCODE);
  return added;
}

bool addCosts(DemoContext& demo) {
  OPEN(GLTRANS);
  bool added = ERRORCODE() == 0;
  for (const DemoPhase& p : phases) {
    if (!added) break;
    added = AddDemoJobCost(Job, DATE(1, 22, 2025), p.cost, demo);
  }
  if (IsOpen(GLTRANS)) CLOSE(GLTRANS);
  return added;
}

bool makePhaseBilling(DemoContext& demo) {
  if (!billByPhase(demo) || !addPhases(demo) || !addBillingCodes(demo) || !addCosts(demo)) return false;
  demo.out << "  job " << Job << " bills by phase from " << std::size(phases) << " phases\n";
  return true;
}

}  // namespace DemoPhaseBillingInternal

const DemoStep phaseBillingStep{398, "a job billed by phase", DemoPhaseBillingInternal::makePhaseBilling};

}  // namespace kv
