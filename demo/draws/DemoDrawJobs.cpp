// The demo company's contractor draws: three draw jobs of Oakridge GC
// (customer 26), each with its draw lines and change orders.
//
// 102400 Willowbrook Clinic prepares its fourth application (period to and
// application date 2025-03-31): three contract lines, a text line and two
// change-order lines, CO-02 (approved 2025-01-15, 2,000.00) and CO-01
// (2025-03-10, 8,000.00), both in the draw; CO-03 (raised 2025-04-05,
// 3,000.00) waits for the owner's approval. Its cover sheet: contract
// 125,000.00 + 10,000.00 = 135,000.00, the job's current contract,
// completed and stored 72,500.00, retainage 7,250.00, payment due
// 22,950.00. Its applications 1 to 3 were billed and posted
// (demo/draws/DemoDrawJobBillings.cpp).
// 102500 Maple Court Townhomes awaits its first draw, dated the day it is
// prepared. 102600 Harbor Point
// Fire Station has billed its whole contract in six applications (invoices
// HPFS-001 to HPFS-006, demo/draws/DemoDrawJobBillings.cpp) and holds
// 8,000.00 of retainage on its lines: its application 7 is the retention
// billing a clerk starts with "&Bill Retainage".
#include <cstdlib>
#include <string>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/DateTime.h"
#include "receivables/DrawFigures.h"

namespace kv {

namespace DemoDrawJobsInternal {

Decimal amount(const char* text) { return *Decimal::parse(text); }

struct DrawJob {
  ULONG recordID;
  const char* id;
  const char* name;
  const char* appNo;
  const char* contract;
  const char* billed;
  const char* address;
  const char* invoicePrefix;
};

const DrawJob jobs[] = {
    {301, "102400", "Willowbrook Clinic", "4", "135000.00", "47000.00", "410 Willowbrook Dr", "Draw-"},
    {302, "102500", "Maple Court Townhomes", "0", "88000.00", "0.00", "77 Maple Ct", "Draw-"},
    {303, "102600", "Harbor Point Fire Station", "7", "80000.00", "80000.00", "2 Harbor Point Rd", "HPFS-"},
};

struct DrawLine {
  const char* job;
  const char* phase;
  const char* changeOrder;
  ULONG coid;
  const char* description;
  const char* scheduled;
  const char* prior;
  const char* current;
  const char* stored;
  const char* priorRetainage;
  const char* currentRetainage;
  const char* priorDue;
  BYTE text;
};

const DrawLine lines[] = {
    {"102400", "01", "", 0, "Site work and foundations", "40000.00", "30000.00", "6000.00", "0", "3000", "600",
     "27000.00", 0},
    {"102400", "02", "", 0, "Structure and envelope", "60000.00", "15000.00", "9000.00", "4000.00", "1500", "1300",
     "13500.00", 0},
    {"102400", "03", "", 0, "Mechanical and electrical", "25000.00", "0", "0", "2500.00", "0", "250", "0", 0},
    {"102400", "04", "", 0, "", "0", "0", "0", "0", "0", "0", "0", 1},
    {"102400", "CO-02", "CO-02", 2, "Added exam room casework", "2000.00", "2000.00", "0", "0", "200", "0",
     "1800.00", 0},
    {"102400", "CO-01", "CO-01", 1, "Emergency generator pad", "8000.00", "0", "4000.00", "0", "0", "400", "0", 0},
    {"102500", "01", "", 0, "Site utilities", "38000.00", "0", "0", "0", "0", "0", "0", 0},
    {"102500", "02", "", 0, "Framing and roofing", "50000.00", "0", "0", "0", "0", "0", "0", 0},
    {"102600", "01", "", 0, "Apparatus bay", "50000.00", "50000.00", "0", "0", "5000", "0", "45000.00", 0},
    {"102600", "02", "", 0, "Living quarters", "30000.00", "30000.00", "0", "0", "3000", "0", "27000.00", 0},
};

struct ChangeOrder {
  ULONG coid;
  const char* number;
  const char* description;
  const char* status;
  DATE raised;  // and approved, when it is
  const char* amount;
  BYTE inDraw;
};

const ChangeOrder changeOrders[] = {
    {1, "CO-01", "Emergency generator pad", "Approved", DATE(3, 10, 2025), "8000.00", 1},
    {2, "CO-02", "Added exam room casework", "Approved", DATE(1, 15, 2025), "2000.00", 1},
    {3, "CO-03", "Upgraded nurse call system", "Pending", DATE(4, 5, 2025), "3000.00", 0},
};

// The jobs file belongs to the jobs step; the draw jobs join it.
bool openJobs(DemoContext& demo) {
  OPEN(JCHEADER);
  if (ERRORCODE() == 0 || ERRORCODE() == ErrorCode::FileAlreadyOpen) return true;
  demo.out << JCHEADER.name() << ": " << ErrorDescription() << '\n';
  return false;
}

bool makeDrawJobs(DemoContext& demo) {
  if (!openJobs(demo)) return false;
  bool added = true;
  for (const DrawJob& j : jobs) {
    CLEAR(JCHEADER);
    JCH.RecordID = j.recordID;
    JCH.JobID = j.id;
    JCH.JobName = j.name;
    JCH.CustomerID = 26;
    JCH.Active = 1;
    JCH.BillingType = "A";
    JCH.Address = j.address;
    JCH.City = "Knoxville";
    JCH.State = "TN";
    JCH.Zip = "37902";
    JCH.OriginalContract = amount(j.contract);
    JCH.CurrentContract = amount(j.contract);
    JCH.Billed = amount(j.billed);
    JCH.AppNo = j.appNo;
    JCH.DefaultAIARetainage = 10;
    JCH.AIAInvoiceNoPrefix = j.invoicePrefix;
    // A job awaiting its first draw has no application dated yet: its
    // first application is dated the day it is prepared.
    if (std::atol(j.appNo) != 0) {
      JCH.AIAEndDate = DATE(3, 31, 2025);
      JCH.AIACURRENTAPPDATE = DATE(3, 31, 2025);
    }
    JCH.Latitude = "Include";
    JCH.ArchitectName = "Hollis & Crane Architects";
    JCH.ArchitectCity = "Knoxville";
    JCH.ArchitectState = "TN";
    JCH.DistOwner = JCH.DistArchitect = JCH.DistContractor = 1;
    JCH.IncomeControl = "4000-00";
    if (!(added = AddDemoRecord(JCHEADER, demo))) break;
  }
  if (added) {
    // 102400 adds its change orders to the contract: 125,000.00 at signing.
    CLEAR(JCHEADER);
    JCH.JobID = "102400";
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    JCH.OriginalContract = amount("125000.00");
    // It bills on the 22nd, which its draw worksheet names.
    JCH.BillingFrequency = 1;
    JCH.BillingDay = 22;
    PUT(JCHEADER);
    added = ERRORCODE() == 0;
  }
  CLOSE(JCHEADER);
  if (added) demo.out << "  draw jobs: " << std::size(jobs) << '\n';
  return added;
}

bool makeDrawLines(DemoContext& demo) {
  if (!RefreshDemoFile(JCPHASE, demo)) return false;
  bool added = true;
  ULONG recordID = 0;
  USHORT sortID = 0;
  std::string job;
  for (const DrawLine& l : lines) {
    if (job != l.job) sortID = 0, job = l.job;
    CLEAR(JCPHASE);
    JCP.RECORDID = ++recordID;
    JCP.SORTID = ++sortID;
    JCP.JOBID = l.job;
    JCP.PHASENUMBER = l.phase;
    JCP.PHASENUMERIC = static_cast<USHORT>(std::atoi(l.phase));
    JCP.CHANGEORDERID = l.changeOrder;
    JCP.COID = l.coid;
    JCP.DESCRIPTION = l.description;
    JCP.TEXTFLAG = l.text;
    if (l.text) JCP.TEXT = "Allowances are billed as used, with the owner's written approval.";
    DrawLineAmounts a{amount(l.scheduled),        amount(l.prior),           amount(l.current),
                      amount(l.stored),           amount(l.priorRetainage), amount(l.currentRetainage),
                      amount(l.priorDue),         l.text ? 0.0 : 10.0};
    JCP.ORIGINALCONTRACTAMOUNT = a.contractAmount;
    JCP.CONTRACTAMOUNT = a.contractAmount;
    JCP.PRIORBILLED = a.priorBilled;
    JCP.CURRENTBILLED = a.currentBilled;
    JCP.CURRENTSTOREDMATERIAL = a.currentStored;
    JCP.PRIORRETAINAGE = a.priorRetainage;
    JCP.CURRENTRETAINAGE = a.currentRetainage;
    JCP.PRIORAMOUNTDUE = a.priorAmountDue;
    JCP.CURRENTAMOUNTDUE = DrawLineAmountDue(a);
    JCP.AIARETAINAGE = a.retainageRate;
    if (std::string(l.job) == "102400" && std::string(l.phase) == "01") {
      // The site work is measured in cubic yards: 400 scheduled, 300 before, 60 now.
      JCP.ESTIMATEDQUANTITY = 400;
      JCP.PRIORQUANTITY = 300;
      JCP.CURRENTQUANTITY = 60;
      JCP.UNITNAME = "CY";
    }
    if (!(added = AddDemoRecord(JCPHASE, demo))) break;
  }
  CLOSE(JCPHASE);
  if (added) demo.out << "  draw lines: " << std::size(lines) << '\n';
  return added;
}

bool makeChangeOrders(DemoContext& demo) {
  if (!RefreshDemoFile(JCCOH, demo) || !RefreshDemoFile(JCCOD, demo)) return false;
  bool added = true;
  for (const ChangeOrder& c : changeOrders) {
    CLEAR(JCCOH);
    JCCO.COID = c.coid;
    JCCO.JobID = "102400";
    JCCO.CHANGEORDERID = c.number;
    JCCO.Description = c.description;
    JCCO.STATUS = c.status;
    JCCO.ORIGINATIONDATE = c.raised;
    if (std::string(c.status) == "Approved") JCCO.APPROVEDDATE = c.raised;
    JCCO.APPROVEDAMT = amount(c.amount);
    JCCO.INDRAW = c.inDraw;
    if (!(added = AddDemoRecord(JCCOH, demo))) break;
  }
  CLOSE(JCCOH);
  CLOSE(JCCOD);
  if (added) demo.out << "  change orders: " << std::size(changeOrders) << '\n';
  return added;
}

const DemoStep drawJobStep{395, "draw jobs", makeDrawJobs};
const DemoStep drawLineStep{396, "draw lines", makeDrawLines};
const DemoStep changeOrderStep{397, "draw change orders", makeChangeOrders};

}  // namespace DemoDrawJobsInternal

}  // namespace kv
