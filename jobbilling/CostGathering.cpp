// The gathering of a job's billable costs: which posted costs are billed,
// what each is billed at under its billing method, the text of its line,
// and the cost codes and types met.
#include <algorithm>
#include <cctype>

#include "jobbilling/AutoBilling.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APDETAIL.h"
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/EQHEADER.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/PRBCRAFT.h"
#include "platform/dictionary/PRCTABLE.h"
#include "platform/dictionary/PRCTDET.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRTRANS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CostGatheringInternal {

// Reads one record by a key whose fields the caller set: true when found,
// false when not on file; any other failure throws.
bool fetch(File& file, const Key& key, std::string_view what) {
  // Both "not found" codes count as a plain miss. The record found stays in the file's buffer,
  // where callers read its fields.
  GET(file, key);
  if (ERRORCODE() == ErrorCode::RecordNotFound || ERRORCODE() == ErrorCode::RecordNotAvailable) return false;
  CheckBillingStep(what);
  return true;
}

// On success PRE holds the employee, which employeeRate and the text builders then read. ID 0
// means no employee and is answered without a read.
bool employeeOnFile(ULONG employeeID) {
  if (employeeID == 0) return false;
  CLEAR(PREMP);
  PRE.EmployeeID = employeeID;
  return fetch(PREMP, PRE.KEYEMPLOYEEID, "Getting PREmp");
}

bool equipmentOnFile(std::string_view equipmentID) {
  CLEAR(EQHEADER);
  EQH.EquipmentID = equipmentID;
  return fetch(EQHEADER, EQH.KEYEQUIPMENTID, "Getting EQHeader");
}

// Leaves the vendor in APV for the caller; 0 means the cost has no vendor.
bool vendorOnFile(ULONG vendorID) {
  if (vendorID == 0) return false;
  CLEAR(APVENDOR);
  APV.VendorID = vendorID;
  return fetch(APVENDOR, APV.KEYVENDORID, "Getting APVendor");
}

// Leaves the cost record in JCC, whose description and unit name the callers use.
bool costRecordOnFile(std::string_view recordID) {
  CLEAR(JCCOST);
  JCC.RecordID = recordID;
  return fetch(JCCOST, JCC.KEYRECORDID, "Getting JCCost");
}

// The equipment of a use-log text: from character 10 up to the first ")".
std::string useLogEquipment(std::string_view description) {
  // "Use Log (" fills the first 9 characters, so "Use Log (EX7) 4 hrs" gives "EX7". A text too
  // short gives an empty ID, and a missing ")" gives the whole remainder.
  if (description.size() < 10) return "";
  std::string rest(description.substr(9));
  std::size_t close = rest.find(')');
  return close == std::string::npos ? rest : rest.substr(0, close);
}

std::optional<Decimal> itemPrice(const CostTransaction& cost, BYTE priceLevel) {
  std::string item = CLIP(cost.ITEMID).empty() ? "*" + cost.ENTRYMASK : cost.ITEMID;
  CLEAR(INMASTER);
  INM.ItemID = item;
  if (!fetch(INMASTER, INM.KEYITEMID, "Getting INMaster")) return std::nullopt;
  CLEAR(INPRICE);
  INP.ItemID = item;
  INP.PriceLevel = priceLevel == 0 ? 1 : priceLevel;
  if (!fetch(INPRICE, INP.KEYITEMLEVEL, "Getting INPrice")) return std::nullopt;
  return Decimal(INP.Price);
}

// The employee's rate for the kind of time the text names: overtime,
// premium, else regular, each falling back as the rates allow; 0 when
// every candidate is 0.
Decimal employeeRate(const CostTransaction& cost) {
  // Reads the employee left in PRE, so employeeOnFile must have succeeded just before.
  const Decimal regular = PRE.ChargeRate, overtime = PRE.OvertimeChargeRate, premium = PRE.PremiumChargeRate;
  if (HasWord(cost.DESCRIPTION, "OT")) return overtime.isZero() ? regular : overtime;
  if (HasWord(cost.DESCRIPTION, "PT")) {
    // With a premium rate of 0 and an overtime rate of 45, premium time is charged at 45.
    for (const Decimal& rate : {premium, overtime, regular}) {
      if (!rate.isZero()) return rate;
    }
    return Decimal();
  }
  return regular;
}

// Looks for the craft in the job's charge table first and falls back on the craft's own rate.
// Nothing is returned when neither has it.
std::optional<Decimal> craftRate(const CostTransaction& cost, const std::string& chargeTable) {
  if (!CLIP(chargeTable).empty()) {
    CLEAR(PRCTABLE);
    PRCT.TableID = chargeTable;
    if (fetch(PRCTABLE, PRCT.KEYTABLEID, "Getting PRCTable")) {
      CLEAR(PRCTDET);
      PRCTD.TableID = chargeTable;
      // Only the table ID is set, so reading starts at the table's first line and runs through its
      // crafts in key order.
      SET(PRCTD.KEYTABLEID, PRCTD.KEYTABLEID);
      for (;;) {
        NEXT(PRCTDET);
        if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
        CheckBillingStep("Getting PRCTDet");
        // A line of another table means this one has been read through. Case and trailing blanks
        // do not count in either comparison.
        if (UPPER(CLIP(PRCTD.TableID.view())) != UPPER(CLIP(chargeTable))) break;
        if (UPPER(CLIP(PRCTD.Craft.view())) == UPPER(CLIP(cost.BILLINGCRAFTCODE))) return Decimal(PRCTD.ChargeRate);
      }
    }
  }
  // Reached when the job names no table, the table is not on file, or the table has no line for
  // the craft.
  CLEAR(PRBCRAFT);
  PRBC.Craft = cost.BILLINGCRAFTCODE;
  if (fetch(PRBCRAFT, PRBC.KEYCRAFT, "Getting PRBCraft")) return Decimal(PRBC.ChargeRate);
  return std::nullopt;
}

// A phase entry of a billing phase record in JCP.
PhaseEntry phaseOf(const JCPHASERecord& phase) {
  PhaseEntry entry;
  entry.PHASEID = CLIP(phase.PHASENUMBER.view());
  entry.SORTID = phase.SORTID;
  entry.DESCRIPTION = CLIP(SUB(phase.DESCRIPTION.view(), 1, 50));
  // The order must be that of CostTypes, because MethodOfType and MarkupOfType pick an entry by
  // the type's place in that list.
  entry.methods = {phase.LaborFlag, phase.MaterialFlag, phase.SubcontractFlag,
                   phase.EquipmentFlag, phase.GeneralFlag, phase.BurdenFlag};
  entry.markups = {phase.LaborMarkup, phase.MaterialMarkup, phase.SubcontractMarkup,
                   phase.EquipmentMarkup, phase.GeneralMarkup, phase.BurdenMarkup};
  entry.GLACCOUNT = CLIP(phase.INCOMEACCOUNT.view());
  return entry;
}

// What one run of GatherJobCosts passes along. The references point to that call's arguments, so
// it must not outlive the call; the costs collect here and are moved out at the end.
struct Gathering {
  const JCHEADERRecord& job;
  const ARCUSTRecord& customer;
  const AutoBillingOptions& options;
  const JobBillingHandOff& limits;
  JobCosts costs;
};

// A mark of 2 whose unposted invoice is gone: the invoice was posted (the
// cost stays billed, 1, with no link to an unposted billing any more) or
// deleted without giving the cost back (0, billed again now).
void mendStaleMark() {
  const ULONG invoiceID = GLT.BILLINGINVOICEID;
  CLEAR(ARINVBALIAS);
  ARIB1.InvoiceID = invoiceID;
  // The unposted invoice still exists, so the mark is right and stays 2.
  if (fetch(ARINVBALIAS, ARIB1.KEYINVOICEID, "Getting ARInvB")) return;
  CLEAR(ARINV);
  ARI.InvoiceID = invoiceID;
  const bool posted = invoiceID != 0 && fetch(ARINV, ARI.KEYINVOICEID, "Getting ARInv");
  const std::int64_t position = POSITION(GLTRANS);
  // Reads the record again at its own position so that it is the current one for the PUT below.
  GET(GLTRANS, position);
  CheckBillingStep("Getting GLTrans Record");
  // Both cases drop the invoice link. The amount billed is kept for a posted invoice and set back
  // to zero for a deleted one.
  if (posted) {
    GLT.BILLED = 1;
    GLT.BILLINGINVOICEID = 0;
  } else {
    GLT.BILLED = 0;
    GLT.BILLINGINVOICEID = 0;
    GLT.AMOUNTBILLED = Decimal();
  }
  PUT(GLTRANS);
  CheckBillingStep("Saving GLTrans Record");
}

// Decides on the cost now in GLT, and may rewrite that record on the way when its mark is out of
// date.
bool billable(const JobBillingHandOff& limits) {
  if (CLIP(GLT.SubsidiaryID.view()) != "J") return false;
  if (GLT.BILLED == 2) mendStaleMark();
  // Tests the mark after mending: a 2 turned into 0 is billed now, while a 2 turned into 1 or left
  // at 2 is refused.
  if (GLT.BILLED != 0) return false;
  const long period = Decimal(GLT.FiscalPeriod).toInt64();
  // Both ends belong to the range: with periods 3 to 5, a cost of period 3 or 5 is taken. The
  // dates below work the same way.
  if (limits.SELECTFP && (period < limits.FPFROM || period > limits.FPTO)) return false;
  if (limits.SELECTDATES && (GLT.TRANSDATE < limits.DATEFROM || GLT.TRANSDATE > limits.DATETO)) return false;
  return true;
}

// Copies the cost in GLT into a plain entry, so that later reads of other files cannot disturb it.
// The amount billed is still the stored one; gatherCandidates replaces it with the price.
CostTransaction entryOf(const PhaseEntry& phase) {
  CostTransaction tq;
  tq.RECORDID = GLT.RECORDID;
  tq.TRANSDATE = GLT.TRANSDATE;
  tq.JOURNALID = CLIP(GLT.JOURNALID.view());
  tq.JOURNALNO = GLT.JOURNALNO;
  tq.LINENO = GLT.LINENO;
  tq.FISCALPERIOD = static_cast<ULONG>(Decimal(GLT.FiscalPeriod).toInt64());
  tq.SUBSIDIARYID = CLIP(GLT.SubsidiaryID.view());
  tq.JOBID = CLIP(GLT.JobID.view());
  tq.ENTRYMASK = GLT.CODETYPEGROUP.view();
  tq.COSTCODE = GLT.CostCode.view();
  // Types are compared as capital letters, and a blank type becomes a space, so the first
  // character is never read from an empty text.
  tq.COSTTYPE = GLT.CostType.view().empty() ? ' ' : static_cast<char>(std::toupper(GLT.CostType.view()[0]));
  tq.GROUPCODE = GLT.GroupCode.view();
  tq.CODID = GLT.CODID;
  tq.BILLINGINVOICEID = GLT.BILLINGINVOICEID;
  tq.BILLED = GLT.BILLED;
  tq.AMOUNTBILLED = GLT.AMOUNTBILLED;
  tq.EMPLOYEEID = GLT.EmployeeID;
  tq.VENDORNO = GLT.VendorID;
  tq.APINVOICEID = GLT.APInvoiceID;
  tq.APDETAILID = GLT.APDetailID;
  tq.ITEMID = CLIP(GLT.ItemID.view());
  tq.DESCRIPTION = CLIP(GLT.Description.view());
  // Credits turn negative in both amount and quantity: a credit of 120 for 3 units becomes -120
  // and -3, which still works out at 40 a unit.
  const bool debit = CLIP(GLT.DebitCredit.view()) == "D";
  tq.AMOUNT = debit ? Decimal(GLT.AMOUNT) : -Decimal(GLT.AMOUNT);
  tq.QUANTITY = debit ? Decimal(GLT.Quantity) : -Decimal(GLT.Quantity);
  tq.PHASEID = phase.PHASEID;
  tq.PHASESORT = phase.SORTID;
  tq.BILLINGCRAFTCODE = CLIP(GLT.BillingCraftCode.view());
  if (!tq.BILLINGCRAFTCODE.empty()) {
    CLEAR(PRBCRAFT);
    PRBC.Craft = tq.BILLINGCRAFTCODE;
    // A craft that is not on file shows its code in place of a description.
    tq.BILLINGCRAFTDESCRIPTION =
        fetch(PRBCRAFT, PRBC.KEYCRAFT, "Getting PRBCraft") ? CLIP(PRBC.Description.view()) : tq.BILLINGCRAFTCODE;
  }
  if (GLT.PRTransID != 0) {
    CLEAR(PRTRANS);
    PRTR.TransID = GLT.PRTransID;
    // Without the payroll record the check date keeps its initial value.
    if (fetch(PRTRANS, PRTR.KEYTRANSID, "Getting PRTrans")) tq.CHECKDATE = PRTR.CheckDate;
  }
  return tq;
}

// Builds the number, first initial and last name, or nothing when the employee is not on file. PRE
// keeps the employee afterwards, and payrollText relies on that for the job title.
std::string employeePart(const GLTRANSRecord& cost) {
  if (!employeeOnFile(cost.EmployeeID)) return "";
  std::string first = CLIP(PRE.FirstName.view());
  return "; (" + std::to_string(cost.EmployeeID) + ") " + first.substr(0, std::min<std::size_t>(1, first.size())) +
         ". " + CLIP(PRE.LastName.view());
}

// The first mark found wins, in the order RH, OT, PT; a text with none of them adds nothing.
std::string timeKind(std::string_view description) {
  if (HasWord(description, "RH")) return "; Reg Time";
  if (HasWord(description, "OT")) return "; Overtime";
  if (HasWord(description, "PT")) return "; Prem Time";
  return "";
}

// Builds the text of a payables cost in the chosen style, with a vendor part after it in each
// style when the vendor is on file.
std::string payablesText(const GLTRANSRecord& cost, const std::string& choice) {
  const std::string description = CLIP(cost.Description.view());
  // With neither vendor nor invoice there is nothing to look up, so the posted description stands.
  if (cost.VendorID == 0 && cost.APInvoiceID == 0) return description;
  std::string text;
  CLEAR(APINV);
  API.InvoiceID = cost.APInvoiceID;
  if (!fetch(APINV, API.KEYINVOICEID, "Getting APInv")) {
    // Without the invoice its date is unknown, so the posting date is used.
    text = BillingTextDate(cost.TRANSDATE) + "; " + description;
  } else if (choice == "Invoice Date, Detail Description") {
    CLEAR(APDETAIL);
    APD.DetailID = cost.APDetailID;
    text = BillingTextDate(API.InvoiceDate) + "; " +
           (fetch(APDETAIL, APD.KEYDETAILID, "Getting APDetail") ? CLIP(APD.Description.view())
                                                                   : CLIP(API.Description.view()));
  } else if (choice == "Invoice Date, Invoice Number, Vendor Name") {
    text = BillingTextDate(API.InvoiceDate);
    if (!CLIP(API.InvoiceNo.view()).empty()) text += "; Invoice # " + CLIP(API.InvoiceNo.view());
  } else {
    // The search starts at the second character, so words must stand before the phrase for it to
    // count; those words then open the text, ahead of the invoice date.
    std::size_t trade = description.find("Trade Invoice De", 1);
    text = trade != std::string::npos ? description.substr(0, trade) + "; " + BillingTextDate(API.InvoiceDate)
                                      : BillingTextDate(API.InvoiceDate);
    text += CLIP(API.InvoiceNo.view()).empty() ? "; Invoice" : "; Inv# " + CLIP(API.InvoiceNo.view());
    if (!CLIP(API.Description.view()).empty()) text += "; " + CLIP(API.Description.view());
  }
  if (vendorOnFile(cost.VendorID)) text += "; (" + std::to_string(cost.VendorID) + ") " + CLIP(APV.VendorName.view());
  return text.empty() ? description : text;
}

// Needs the entry already priced, since the style with hours and rates works its rate out from the
// amount billed.
std::string payrollText(const GLTRANSRecord& cost, const CostTransaction& tq, const std::string& choice) {
  const std::string date = BillingTextDate(cost.TRANSDATE);
  const std::string description = CLIP(cost.Description.view());
  if (choice == "Date, Hours & Rates, Craft Description") {
    std::string text = date;
    if (tq.DESCRIPTION.starts_with("Burden:")) {
      text += "; Payroll Burden";
    } else if (!tq.QUANTITY.isZero()) {
      // An amount billed of 360 for 8 hours shows a rate of 45. A zero quantity never gets here,
      // so no rate is worked out from it.
      std::string rate = CLIP(EDITCURRENCY(UnitPriceOfLine(tq.AMOUNTBILLED, tq.QUANTITY), "Amount", "")).substr(0, 32);
      text += "; " + TRIM(FORMAT(tq.QUANTITY, "@n15.2")) + " hrs @ " + CLIP(rate);
    }
    if (!tq.BILLINGCRAFTDESCRIPTION.empty()) text += "; " + tq.BILLINGCRAFTDESCRIPTION;
    return text;
  }
  const std::string employee = employeePart(cost);
  // Must follow employeePart directly, while PRE still holds this employee.
  const std::string jobTitle = employee.empty() ? "" : CLIP(PRE.JobTitle.view());
  // The cost record's description, when there is one to name: a cost
  // without a record leaves no empty "; " in the text.
  std::string costText;
  if (costRecordOnFile(cost.SubsidiaryCode.view()) && !CLIP(JCC.Description.view()).empty()) {
    costText = "; " + CLIP(JCC.Description.view());
  }
  if (choice == "Date, Employee Name, Reg/OT") return date + employee + timeKind(description);
  if (choice == "Date, Job Title, Reg/OT") {
    return date + (jobTitle.empty() ? "; Employee Time" : "; " + jobTitle) + costText + timeKind(description);
  }
  // Any other choice gets the full form: employee, cost description and kind of time.
  return date + employee + costText + timeKind(description);
}

std::string equipmentText(const GLTRANSRecord& cost) {
  std::string text = BillingTextDate(cost.TRANSDATE);
  // The equipment ID is cut out of the description; when it is not on file, a general wording
  // takes its place.
  const std::string equipment = useLogEquipment(cost.Description.view());
  text += equipmentOnFile(equipment) ? "; Equip: " + CLIP(EQH.Description.view()) : std::string("; Equipment Usage");
  if (employeeOnFile(cost.EmployeeID)) {
    std::string first = CLIP(PRE.FirstName.view());
    text += "; Emp: " + first.substr(0, std::min<std::size_t>(1, first.size())) + ". " + CLIP(PRE.LastName.view());
  }
  return text.empty() ? CLIP(cost.Description.view()) : text;
}

// The journal a cost came from decides which builder writes its text; other journals get the date
// and the posted description.
std::string lineText(const GLTRANSRecord& cost, const CostTransaction& tq, const AutoBillingOptions& options) {
  std::string text;
  if (tq.JOURNALID == "A/P") {
    text = payablesText(cost, options.apDetailDesc);
  } else if (tq.JOURNALID == "P/R") {
    text = payrollText(cost, tq, options.prDetailDesc);
  } else if (tq.JOURNALID == "E/C") {
    text = equipmentText(cost);
  } else {
    text = BillingTextDate(cost.TRANSDATE) + "; " + CLIP(cost.Description.view());
  }
  // Leading blanks go first, so they do not use up any of the 200 characters.
  return LTRIM(text).substr(0, 200);
}

// Notes the cost's code and type once each for the job. It reads GLT besides the entry, so the
// buffer must hold the same cost.
void addCodeAndType(Gathering& g, const CostTransaction& tq) {
  const std::string code(GLT.CODETYPEGROUP.view());
  auto known = std::find_if(g.costs.costCodes.begin(), g.costs.costCodes.end(),
                            [&](const CostCodeEntry& c) { return c.COSTCODE == code; });
  // The first cost with a code settles its description, unit and phase; later ones find the entry
  // and add nothing.
  if (known == g.costs.costCodes.end()) {
    CostCodeEntry entry;
    entry.COSTCODE = code;
    entry.COSTTYPE = tq.COSTTYPE;
    if (costRecordOnFile(GLT.SubsidiaryCode.view())) {
      entry.DESCRIPTION = CLIP(SUB(JCC.Description.view(), 1, 40));
      entry.UNITNAME = CLIP(JCC.UnitName.view());
      CLEAR(JCBILLCODE);
      JCB.JobID = g.job.JobID;
      JCB.CostCode = CostRecordCode(JCC);
      // The phase stays as it was when the job has no billing code for this cost code.
      if (fetch(JCBILLCODE, JCB.KEYJOBCODE, "Getting JCBillCode")) entry.PHASEID = CLIP(JCB.PhaseNumber.view());
    }
    g.costs.costCodes.push_back(entry);
  }
  auto type = std::find_if(g.costs.costTypes.begin(), g.costs.costTypes.end(),
                           [&](const CostTypeEntry& t) { return t.TYPE == tq.COSTTYPE; });
  // The sort place goes in with the type, and the totals start out empty.
  if (type == g.costs.costTypes.end()) g.costs.costTypes.push_back({tq.COSTTYPE, CostTypeSort(tq.COSTTYPE), {}, {}, {}});
}

// Every candidate the key reads from the values the caller set, while
// `same` holds.
void gatherCandidates(Gathering& g, const PhaseEntry& phase, const Key& key, const std::function<bool()>& same) {
  // Only positions are collected in this first pass, so a record rewritten later cannot upset the
  // walk along the key.
  std::vector<std::int64_t> positions;
  SET(key, key);
  for (;;) {
    NEXT(GLTRANS);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    CheckBillingStep("Getting GLTrans Record");
    // The key is sorted, so the first record that no longer fits ends the candidates.
    if (!same()) break;
    positions.push_back(POSITION(GLTRANS));
  }
  // Counts the candidates before billable is asked, so costs already billed or outside the limits
  // are included.
  g.costs.postedCosts += positions.size();
  // The candidates are read again one by one: mending a stale mark writes.
  for (std::int64_t position : positions) {
    GET(GLTRANS, position);
    CheckBillingStep("Getting GLTrans Record");
    if (!billable(g.limits)) continue;
    // A copy of the record after any mending, as the pricing and the texts read many other files.
    const GLTRANSRecord cost = GLT;
    CostTransaction tq = entryOf(phase);
    tq.AMOUNTBILLED = PriceCost(tq, phase, g.customer.PriceLevel, CLIP(g.job.ChargeTableID.view()), &g.costs);
    // When markup is shown separately, the unit price comes from the cost itself: 100 billed at
    // 120 for 4 units gives 25 rather than 30.
    const Decimal base = g.options.separateMarkup ? tq.AMOUNT : tq.AMOUNTBILLED;
    tq.UNITPRICE = UnitPriceOfLine(base, tq.QUANTITY);
    // Line texts are built in mode T only, after pricing, because a payroll text may quote the
    // billed rate.
    if (g.options.mode == 'T' || g.options.mode == 't') tq.ARIBDESCRIPTION = lineText(cost, tq, g.options);
    // Puts this cost back into the buffer, which addCodeAndType reads next.
    GLT = cost;
    g.costs.transactions.push_back(tq);
    addCodeAndType(g, tq);
  }
}

std::vector<JCPHASERecord> jobPhases(const std::string& jobID) {
  std::vector<JCPHASERecord> phases;
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  SET(JCP.KEYJOBID, JCP.KEYJOBID);
  for (;;) {
    NEXT(JCPHASE);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    CheckBillingStep("Getting JCPhase");
    // The walk ends at the first phase of another job.
    if (UPPER(CLIP(JCP.JOBID.view())) != UPPER(jobID)) break;
    phases.push_back(JCP);
  }
  // Phases with the same sort number keep the order in which the key gave them.
  std::stable_sort(phases.begin(), phases.end(),
                   [](const JCPHASERecord& a, const JCPHASERecord& b) { return a.SORTID < b.SORTID; });
  return phases;
}

// Collects the cost codes tied to one phase record. The text is taken with its blanks, which
// subsidiaryCode needs to tell the two forms apart.
std::vector<std::string> phaseCodes(ULONG phaseRecord) {
  std::vector<std::string> codes;
  CLEAR(JCBILLCODE);
  JCB.JCPRecord = phaseRecord;
  SET(JCB.KEYJCPRECORD, JCB.KEYJCPRECORD);
  for (;;) {
    NEXT(JCBILLCODE);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    CheckBillingStep("Getting JCBillCode");
    if (JCB.JCPRecord != phaseRecord) break;
    codes.emplace_back(JCB.CostCode.view());
  }
  return codes;
}

// The cost record key of a billing code: the job (10), the cost code padded
// to 10 and the type and group that follow it. A billing code holds its
// cost code either padded to 10, as the costs hold theirs, or in the
// company's cost-code length followed at once by its type; a cost type is
// never blank, so a blank after the company's length tells the padded form.
std::string subsidiaryCode(const std::string& jobID, const std::string& code) {
  // A company length of 0 counts as 10, and 10 is also the most that is used.
  const std::size_t length = COSTCODELEN == 0 ? 10 : std::min<std::size_t>(COSTCODELEN, 10);
  std::string padded = code;
  // Filling up to 14 makes the look at the type's place and the cut of 4 characters below valid
  // for short codes too.
  padded.resize(14, ' ');
  // With a length of 6, "010100L" has "L" right after the code, so the type is taken from place 6.
  // "010100    L" has a blank there, so it is taken from place 10. Both give the same key.
  const std::size_t typeAt = padded[length] == ' ' ? 10 : length;
  return LEFT(jobID, 10) + LEFT(padded.substr(0, length), 10) + padded.substr(typeAt, 4);
}

}  // namespace CostGatheringInternal

// Places count from 1 so that 0 can mean an unknown type; callers subtract 1 before using the
// place as an index.
int CostTypeSort(char type) {
  auto at = std::find(CostTypes.begin(), CostTypes.end(), type);
  return at == CostTypes.end() ? 0 : static_cast<int>(at - CostTypes.begin()) + 1;
}

// An unknown type gets method 0 instead of an index below the start of the array.
int MethodOfType(const PhaseEntry& phase, char type) {
  int sort = CostTypeSort(type);
  return sort == 0 ? 0 : phase.methods[sort - 1];
}

// An unknown type has no markup.
Decimal MarkupOfType(const PhaseEntry& phase, char type) {
  int sort = CostTypeSort(type);
  return sort == 0 ? Decimal() : phase.markups[sort - 1];
}

// These are the pairs of type and method for which PriceCost goes by a rate or price on file:
// labor by employee or craft, equipment by its charge rate, material by item price.
bool BilledAtSetRate(char type, int method) {
  return (type == 'L' && (method == 5 || method == 6)) || (type == 'E' && method == 5) || (type == 'M' && method == 4);
}

// Lets a job billed without phases go through the same gathering as one with them, by presenting
// the job's own settings as a single phase.
PhaseEntry WholeJobPhase(const JCHEADERRecord& job) {
  PhaseEntry whole;
  whole.PHASEID = "1";
  whole.SORTID = 1;
  whole.DESCRIPTION = "Whole Job";
  const STRING<1>* flags[] = {&job.LaborFlag, &job.MaterialFlag, &job.SubcontractFlag,
                              &job.EquipmentFlag, &job.GeneralFlag, &job.BurdenFlag};
  for (std::size_t i = 0; i < 6; ++i) {
    std::string_view digit = flags[i]->view();
    // The job keeps each method as a text digit: "5" becomes 5, while a blank or a letter becomes
    // 0.
    whole.methods[i] = !digit.empty() && std::isdigit(static_cast<unsigned char>(digit[0])) ? digit[0] - '0' : 0;
  }
  whole.markups = {job.LaborMarkup, job.MaterialMarkup, job.SubcontractMarkup,
                   job.EquipmentMarkup, job.GeneralMarkup, job.BurdenMarkup};
  whole.GLACCOUNT = CLIP(job.IncomeControl.view());
  return whole;
}

std::string CostRecordCode(const JCCOSTRecord& cost) {
  // Always 14 characters, 10 for the code and 4 for the type and group, which is the layout
  // subsidiaryCode puts after the job.
  return LEFT(cost.CostCode.view(), 10) + LEFT(cost.CostType.view(), 4);
}

// Finds the word only where no letter or digit touches it: "OT" is in "Smith-free OT 8" but not in
// "NOTE". Only the text is turned to capitals, so the word must be given in capitals.
bool HasWord(std::string_view text, std::string_view word) {
  const std::string upper = UPPER(text);
  // A match inside a longer word does not end the search; it goes on one character further.
  for (std::size_t at = upper.find(word); at != std::string::npos; at = upper.find(word, at + 1)) {
    const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(upper[at - 1]));
    const std::size_t end = at + word.size();
    const bool endsWord = end >= upper.size() || !std::isalnum(static_cast<unsigned char>(upper[end]));
    if (startsWord && endsWord) return true;
  }
  return false;
}

// Returns what a cost is billed at. Methods that need only amount, quantity and markup are settled
// first; the rest look up a price or rate, and labor and equipment fall back on the plain cost
// when there is none. The flags may be null when the caller does not want them.
Decimal PriceCost(const CostTransaction& cost, const PhaseEntry& phase, BYTE customerPriceLevel,
                  const std::string& jobChargeTable, JobCosts* flags) {
  using namespace CostGatheringInternal;
  const char type = cost.COSTTYPE;
  const int method = MethodOfType(phase, type);
  const Decimal markup = MarkupOfType(phase, type);
  if (std::optional<Decimal> byMarkup =
          BillingAmountByMarkup(static_cast<BillingMethod>(method), {cost.AMOUNT, cost.QUANTITY}, markup)) {
    return *byMarkup;
  }
  if (method == 4) {
    std::optional<Decimal> price = itemPrice(cost, customerPriceLevel);
    // Without a price the amount the entry came with is returned, not its cost.
    return price ? QuantityAtRate(cost.QUANTITY, *price) : cost.AMOUNTBILLED;
  }
  if (method == 5 && type == 'L') {
    // Raised because the method applies, even if no rate is found below.
    if (flags != nullptr) flags->laborAtChargeRate = true;
    if (!employeeOnFile(cost.EMPLOYEEID)) return cost.AMOUNT;
    const Decimal rate = employeeRate(cost);
    // A rate of 0 counts as not set, so the labor is billed at cost and not at nothing.
    return rate.isZero() ? cost.AMOUNT : QuantityAtRate(cost.QUANTITY, rate);
  }
  if (method == 5 && type == 'E') {
    if (flags != nullptr) flags->equipmentAtChargeRate = true;
    // Only a use-log text carries an equipment ID; the prefix is checked before the ID is cut out
    // by position.
    if (cost.DESCRIPTION.starts_with("Use Log (") && equipmentOnFile(useLogEquipment(cost.DESCRIPTION))) {
      return QuantityAtRate(cost.QUANTITY, EQH.ChargeRate);
    }
    return cost.AMOUNT;
  }
  if (method == 6 && type == 'L') {
    std::optional<Decimal> rate = craftRate(cost, jobChargeTable);
    // Here a missing rate means cost, but a rate of 0 that is on file is used as it stands.
    return rate ? QuantityAtRate(cost.QUANTITY, *rate) : cost.AMOUNT;
  }
  // Any other pairing of type and method leaves the amount as it came.
  return cost.AMOUNTBILLED;
}

// Gathers by phase or for the whole job, depending on how the job is billed. Each branch sets a
// key in GLT, and gatherCandidates reads from there for as long as the test it is given holds.
JobCosts GatherJobCosts(const JCHEADERRecord& job, const ARCUSTRecord& customer, const AutoBillingOptions& options,
                        const JobBillingHandOff& limits) {
  using namespace CostGatheringInternal;
  Gathering g{job, customer, options, limits, {}};
  const std::string jobID = CLIP(job.JobID.view());
  if (job.BillByPhases == 1) {
    for (const JCPHASERecord& phase : jobPhases(jobID)) {
      PhaseEntry entry = phaseOf(phase);
      // Listed even when it bills nothing, so the phases returned are complete; only its costs are
      // passed over.
      g.costs.phases.push_back(entry);
      if (std::all_of(entry.methods.begin(), entry.methods.end(), [](int m) { return m == 0; })) continue;
      for (const std::string& code : phaseCodes(phase.RECORDID)) {
        // The codes of a phase lead to its costs through the full key: job, cost code, then type
        // and group.
        const std::string subsidiary = subsidiaryCode(jobID, code);
        CLEAR(GLTRANS);
        GLT.SubsidiaryCode = subsidiary;
        // The test looks at GLT afresh after each record read, not at the values set here.
        gatherCandidates(g, entry, GLT.KEYSUBSIDIARYCODE,
                         [&] { return UPPER(GLT.SubsidiaryCode.view()) == UPPER(subsidiary); });
      }
    }
  } else {
    PhaseEntry whole = WholeJobPhase(job);
    g.costs.phases.push_back(whole);
    CLEAR(GLTRANS);
    GLT.JobID = jobID;
    // One walk over the job's costs is enough, as there is a single phase to price them under.
    gatherCandidates(g, whole, GLT.KEYJOBID, [&] { return UPPER(CLIP(GLT.JobID.view())) == UPPER(jobID); });
  }
  return std::move(g.costs);
}

}  // namespace kv
