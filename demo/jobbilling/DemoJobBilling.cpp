// The job billing of the demo company: job 100100 (Westover Hills Retail
// Center) bills cost-plus, with posted costs of every type not billed yet;
// the employees have charge rates; customers 5, 9 and 12 have unbilled
// timesheet lines. Automatic billing of the job in mode "P" gives one
// "Auto-Bill" line of 7,398.25:
//   labour   12 hours at Dana Whitfield's 65.00   780.00
//   material 3,200.00 + 10 %                    3,520.00
//   subcontract 2,400.00 + 5 %                  2,520.00
//   equipment 350.00 + 10 %                       385.00
//   general 150.00 + 15 %                         172.50
//   burden 20.75 at cost                           20.75
#include "demo/jobbilling/DemoJobCosts.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APDETAIL.h"
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/PRDETAIL.h"
#include "platform/dictionary/PRBCRAFT.h"
#include "platform/dictionary/PRCTABLE.h"
#include "platform/dictionary/PRCTDET.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRTRANS.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace {

// Fills the files that automatic job billing reads: it makes sure several of them exist, sets
// billing flags and markups on a job that must already be there, gives employees their charge
// rates, and adds posted costs and timesheet lines. makeJobBilling runs these parts in turn and
// stops at the first that fails, leaving in place what was written before it. Records are filled
// in global buffers, so each is cleared before its fields are set. The function that writes one
// cost also serves the phase-billing demo, which adds to the same ledger file.
constexpr const char* Job = "100100";

// The last column ties a cost to an employee, 0 being none. The labour line's 12 hours belong to
// employee 1, whose rate setChargeRates makes 65.00, so they bill at 780.00 and not at their cost
// of 540.00. The IDs must stay apart from 201 and 202, which the phase-billing demo adds to the
// same file.
const DemoJobCost costs[] = {
    {101, "03-300", 'L', "P/R", "Concrete finishing RH", "540.00", "12", 1},
    {102, "03-300", 'M', "A/P", "Ready-mix concrete", "3200.00", "22", 0},
    {103, "01-100", 'S', "A/P", "Grading subcontract", "2400.00", "1", 0},
    {104, "05-100", 'E', "E/C", "Use Log (SKID-01) skid steer", "350.00", "7", 1},
    {105, "01-500", 'G', "GJ", "Temporary toilets", "150.00", "1", 0},
    {106, "03-300", 'B', "P/R", "Burden: payroll taxes", "20.75", "0", 1},
};

struct DemoTimesheet {
  ULONG id;
  ULONG customer;
  ULONG employee;
  const char* regular;
  const char* overtime;
};

// After the demo's three timesheet lines of job 100200.
const DemoTimesheet timesheets[] = {{4, 5, 1, "8.00", "2.00"}, {5, 9, 2, "6.00", "0"}, {6, 12, 1, "4.00", "0"}};

bool setUpJob(DemoContext& demo) {
  OPEN(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = Job;
  GET(JCHEADER, JCH.KEYJOBID);
  if (ERRORCODE() == 0) {
    JCH.LaborFlag = "5";
    JCH.MaterialFlag = "1";
    JCH.MaterialMarkup = *Decimal::parse("10");
    JCH.SubcontractFlag = "1";
    JCH.SubcontractMarkup = *Decimal::parse("5");
    JCH.EquipmentFlag = "1";
    JCH.EquipmentMarkup = *Decimal::parse("10");
    JCH.GeneralFlag = "1";
    JCH.GeneralMarkup = *Decimal::parse("15");
    JCH.BurdenFlag = "1";
    PUT(JCHEADER);
  }
  // One test covers both statements: the code is the GET's when the job could not be read, and the
  // PUT's when it could not be written. It is taken before CLOSE, which may set the code anew.
  const bool held = ERRORCODE() == 0;
  if (!held) demo.out << "  job " << Job << " could not be set up for automatic billing: " << ERROR() << '\n';
  CLOSE(JCHEADER);
  return held;
}

bool setChargeRates(DemoContext& demo) {
  OPEN(PREMP);
  bool held = true;
  for (const auto& [id, rate] : {std::pair<ULONG, const char*>{1, "65.00"}, {2, "55.00"}, {3, "48.00"}}) {
    CLEAR(PREMP);
    PRE.EmployeeID = id;
    GET(PREMP, PRE.KEYEMPLOYEEID);
    // An employee whose record cannot be read is passed over; only a failed write fails the step.
    if (ERRORCODE() != 0) continue;
    PRE.ChargeRate = *Decimal::parse(rate);
    // Time and a half, multiplied before it is divided: 65.00 * 3 / 2 = 97.50.
    PRE.OvertimeChargeRate = *Decimal::parse(rate) * Decimal(3) / Decimal(2);
    PUT(PREMP);
    if (ERRORCODE() != 0) {
      demo.out << "  the charge rates could not be written: " << ERROR() << '\n';
      held = false;
      break;
    }
  }
  CLOSE(PREMP);
  return held;
}

// RefreshDemoFile empties the ledger file and leaves it open for AddDemoJobCost. Costs that
// another step adds must therefore come after this one, or they are lost.
bool addCosts(DemoContext& demo) {
  if (!RefreshDemoFile(GLTRANS, demo)) return false;
  bool added = true;
  for (const DemoJobCost& c : costs) {
    if (!(added = AddDemoJobCost(Job, DATE(1, 20, 2025), c, demo))) break;
  }
  CLOSE(GLTRANS);
  return added;
}

bool addTimesheets(DemoContext& demo) {
  OPEN(PRDETAIL);
  bool added = ERRORCODE() == 0;
  for (const DemoTimesheet& t : timesheets) {
    if (!added) break;
    CLEAR(PRDETAIL);
    PRDET.DETAILID = t.id;
    PRDET.CustomerID = t.customer;
    PRDET.EmployeeID = t.employee;
    PRDET.WorkDate = DATE(1, 20, 2025);
    PRDET.RegularHours = *Decimal::parse(t.regular);
    PRDET.OvertimeHours = *Decimal::parse(t.overtime);
    added = AddDemoRecord(PRDETAIL, demo);
  }
  CLOSE(PRDETAIL);
  return added;
}

// The payables and payroll files the billing reads, without records of
// their own in the demo.
bool makeSiblingFiles(DemoContext& demo) {
  for (File* file : {&APDETAIL, &APINV, &JCBILLCODE, &JCPHASE, &PRBCRAFT, &PRCTABLE, &PRCTDET, &PRTRANS}) {
    OPEN(*file);
    if (ERRORCODE() != 0) CREATE(*file);
    if (ERRORCODE() != 0) {
      demo.out << "  " << NAME(*file) << ": " << ERROR() << '\n';
      return false;
    }
    if (IsOpen(*file)) CLOSE(*file);
  }
  return true;
}

bool makeJobBilling(DemoContext& demo) {
  if (!makeSiblingFiles(demo) || !setUpJob(demo) || !setChargeRates(demo) || !addCosts(demo) || !addTimesheets(demo)) return false;
  demo.out << "  job " << Job << " bills cost-plus from " << std::size(costs) << " posted costs; "
           << std::size(timesheets) << " timesheet lines wait to be billed\n";
  return true;
}

// The resize also cuts: text longer than the width loses its end, so job numbers and cost codes
// must fit their 10 columns.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

bool AddDemoJobCost(const char* job, LONG date, const DemoJobCost& cost, DemoContext& demo) {
  CLEAR(GLTRANS);
  GLT.RECORDID = cost.id;
  GLT.JobID = job;
  GLT.SubsidiaryID = "J";
  // Fixed columns: 10 for the job, 10 for the cost code, 1 for the type and 3 blanks, 24 in all.
  // Cost 101 gives "100100    03-300    L   ", and CODETYPEGROUP repeats its last 14 characters.
  GLT.SubsidiaryCode = padded(job, 10) + padded(cost.code, 10) + std::string(1, cost.type) + "   ";
  GLT.CODETYPEGROUP = padded(cost.code, 10) + std::string(1, cost.type) + "   ";
  GLT.CostCode = cost.code;
  GLT.CostType = std::string(1, cost.type);
  GLT.JOURNALID = cost.journal;
  GLT.TRANSDATE = date;
  // The period and its label are fixed, not worked out from the date; they agree with January
  // 2025, the month both callers pass.
  GLT.FiscalPeriod = 1;
  GLT.FISCALPERIODLABEL = "01/25";
  GLT.Description = cost.description;
  GLT.DebitCredit = "D";
  GLT.AMOUNT = *Decimal::parse(cost.amount);
  GLT.Quantity = *Decimal::parse(cost.quantity);
  GLT.EmployeeID = cost.employee;
  return AddDemoRecord(GLTRANS, demo);
}

const DemoStep jobBillingStep{345, "job costs and timesheets to bill", makeJobBilling};

}  // namespace kv
