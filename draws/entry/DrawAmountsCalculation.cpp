/*
 * Works out the completed work of a job's draw lines from its cost records and writes the billed,
 * retainage and amount-due figures back to JCPHASE. CalculateDrawAmounts opens the tables, reads
 * the company set-up and fetches the lines; calculateLine picks percent, cost or marked-up cost,
 * and writeLine saves the result. The helpers pass data through the global record buffers, so the
 * draw line must be in JCP before calculateLine runs, and a fetch replaces what its buffer held.
 * Several scans therefore copy their rows into vectors before further reads. Two more functions
 * load and store the user's choices in ARLIMITS.
 */
#include "draws/entry/DrawAmountsCalculation.h"

#include <optional>
#include <string>

#include "frame/CompanySetUp.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/PRBCRAFT.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "receivables/DrawAutomaticAmounts.h"
#include "receivables/DrawFigures.h"

namespace kv {

namespace DrawAmountsCalculationInternal {

const char* const OptionsKind = "DrawRetrieveCostDefaults";
const char* const Title = "Calculate Percent / Amount Complete";

// Gives exactly `width` characters: shorter text is filled with blanks and longer text is cut, so
// "02-100" at width 10 gains four blanks.
std::string padded(std::string_view text, std::size_t width) {
  std::string t = CLIP(text);
  t.resize(width, ' ');
  return t;
}

// The cost line and its ledger lines are filed under the job (10 places)
// and the billing code (the cost code in 10, its type and group in 4).
std::string ledgerCode(std::string_view jobID, std::string_view costCode) {
  // The job must fill its 10 places, or a short job number would pull the code forward and the key
  // would match no record. The result is 24 characters long.
  return padded(jobID, 10) + padded(costCode, 14);
}

// The code of a cost line as billing codes and change-order details carry it.
std::string billingCodeOf(const JCCOSTRecord& cost) {
  // Padding the cost code puts the type at the eleventh character however short the code is;
  // contractLinePercent looks up change-order details by this form.
  return padded(cost.CostCode.view(), 10) + padded(cost.CostType.view(), 4);
}

// The job is kept clipped, but the code keeps its inner blanks, because contractLinePercent cuts
// the first 10 places out of it.
struct BillingCode {
  std::string jobID;
  std::string costCode;
};

// The rows are copied out of JCB, so callers may read JCBILLCODE again while they go through the
// list. A line without billing codes gives an empty list and so no cost.
std::vector<BillingCode> billingCodes(ULONG phaseRecord) {
  std::vector<BillingCode> codes;
  CLEAR(JCBILLCODE);
  JCB.JCPRecord = phaseRecord;
  (void)ScanMatching(JCBILLCODERecord::KEYJCPRECORD, 1,
                     [&] { codes.push_back({CLIP(JCB.JobID.view()), std::string(JCB.CostCode.view())}); });
  return codes;
}

// The cost line of a job's billing code into JCC; false when there is none.
bool fetchCost(std::string_view jobID, std::string_view costCode) {
  // On success the cost line stays in JCC, where the callers read its figures, so they must use or
  // copy it before the next fetch from JCCOST.
  CLEAR(JCCOST);
  JCC.RecordID = ledgerCode(jobID, costCode);
  return ACCESS::JCCOST.TryFetch(JCCOSTRecord::KEYRECORDID) == Level::Benign;
}

// A change order that cannot be fetched counts as not internal, so its details are dropped by
// internalDetails. The fetch replaces JCCO.
bool internalChangeOrder(ULONG coid) {
  CLEAR(JCCOH);
  JCCO.COID = coid;
  return ACCESS::JCCOH.TryFetch(JCCOHRecord::KEYCOID) == Level::Benign && CLIP(JCCO.STATUS.view()) == "Internal";
}

// The details of a job's cost code under change orders not billed as lines
// of their own.
std::vector<JCCODRecord> internalDetails(std::string_view jobID, std::string_view costCode) {
  std::vector<JCCODRecord> details;
  CLEAR(JCCOD);
  JCCD.JobID = jobID;
  JCCD.CostCode = costCode;
  (void)ScanMatching(JCCODRecord::KEYJOBCOSTCODE, 2, [&] { details.push_back(JCCD); });
  // The filter works on the copies after the scan has ended, because each test fetches a change
  // order of its own.
  std::erase_if(details, [](const JCCODRecord& d) { return !internalChangeOrder(d.COID); });
  return details;
}

std::vector<JCCODRecord> detailsOf(ULONG coid) {
  std::vector<JCCODRecord> details;
  CLEAR(JCCOD);
  JCCD.COID = coid;
  (void)ScanMatching(JCCODRecord::KEYCOID, 1, [&] { details.push_back(JCCD); });
  return details;
}

// Tells by the line in JCP whether costs come from billing codes (a contract line) or from
// change-order details; an ID of blanks counts as none.
bool changeOrderLine() { return !CLIP(JCP.CHANGEORDERID.view()).empty(); }

// ---- cost to date ----

Decimal costToDate(bool apart) {
  // With costs apart, a contract line leaves out change-order cost but takes back the internal
  // part: 1,000.00 to date with 300.00 of change orders, 100.00 of it internal, gives 1,000 - 300
  // + 100 = 800.00. When costs are not apart, the contract line keeps the whole 1,000.00 and a
  // change-order line gets 0.
  Decimal figure;
  if (!changeOrderLine()) {
    for (const BillingCode& code : billingCodes(JCP.RECORDID)) {
      if (!fetchCost(code.jobID, code.costCode)) continue;
      if (!apart) {
        figure += JCC.CostToDate;
        continue;
      }
      figure += Decimal(JCC.CostToDate) - Decimal(JCC.ChangeOrderCost);
      // Without change-order cost nothing was taken off, so there is nothing to add back and the
      // detail scan is spared.
      if (Decimal(JCC.ChangeOrderCost).isZero()) continue;
      for (const JCCODRecord& d : internalDetails(code.jobID, code.costCode)) figure += d.ActualCost;
    }
  } else if (apart) {
    for (const JCCODRecord& d : detailsOf(JCP.COID)) figure += d.ActualCost;
  }
  return figure;
}

// ---- marked-up cost ----

struct Markup {
  // Types 4 to 6 price the ledger lines and ignore the rate; other types go to DrawMarkedUpCost
  // with it.
  int type = 0;
  Decimal rate;
};

// Reads the markup from the draw line in JCP. A cost type that DrawMarkupIndex does not know gives
// none, and markedUpCost then leaves that cost line out.
std::optional<Markup> ownMarkup(std::string_view costType) {
  const std::optional<int> at = DrawMarkupIndex(costType);
  if (!at) return std::nullopt;
  // Both arrays must keep the same order as the rows filled in readPhaseMarkups, since the index
  // from DrawMarkupIndex picks from either.
  const BYTE types[] = {JCP.LaborFlag, JCP.MaterialFlag, JCP.SubcontractFlag,
                        JCP.EquipmentFlag, JCP.GeneralFlag, JCP.BurdenFlag};
  const Decimal rates[] = {JCP.LaborMarkup, JCP.MaterialMarkup, JCP.SubcontractMarkup,
                           JCP.EquipmentMarkup, JCP.GeneralMarkup, JCP.BurdenMarkup};
  return Markup{types[*at], rates[*at]};
}

// The INMASTER fetch only proves that the item exists; the price comes from INPRICE, where level 0
// is read as level 1. A missing item or price gives 0, so the ledger line adds nothing.
Decimal itemPrice(std::string_view itemID, BYTE priceLevel) {
  CLEAR(INMASTER);
  INM.ItemID = itemID;
  if (ACCESS::INMASTER.TryFetch(INMASTERRecord::KEYITEMID) != Level::Benign) return Decimal();
  CLEAR(INPRICE);
  INP.ItemID = itemID;
  INP.PriceLevel = priceLevel == 0 ? 1 : priceLevel;
  if (ACCESS::INPRICE.TryFetch(INPRICERecord::KEYITEMLEVEL) != Level::Benign) return Decimal();
  return INP.Price;
}

// Needs the current ledger line in GLT, so it is called from inside the ledger scan. An employee
// not on file gives a rate of 0.
Decimal employeeRate() {
  CLEAR(PREMP);
  PRE.EmployeeID = GLT.EmployeeID;
  if (ACCESS::PREMP.TryFetch(PREMPRecord::KEYEMPLOYEEID) != Level::Benign) return Decimal();
  return DrawEmployeeChargeRate(GLT.Description.view(), PRE.ChargeRate, PRE.OvertimeChargeRate,
                                PRE.PremiumChargeRate, PRE.SecondPremiumChargeRate);
}

// Markup types 4 to 6: each ledger line of the cost code priced by itself.
Decimal ledgerPriced(int type, std::string_view jobID, std::string_view costCode, BYTE priceLevel) {
  Decimal figure;
  CLEAR(GLTRANS);
  GLT.SubsidiaryCode = ledgerCode(jobID, costCode);
  (void)ScanMatching(GLTRANSRecord::KEYSUBSIDIARYCODE, 1, [&] {
    // The quantity is rounded before it is multiplied: 1.237 at a price of 50.00 counts as 1.24
    // and gives 62.00, not 61.85.
    const Decimal quantity = DrawLedgerSigned(GLT.DebitCredit.view(), GLT.Quantity).rounded(2);
    if (type == 4) {
      std::string item = CLIP(GLT.ItemID.view());
      // A ledger line without an item is priced by an item named after the cost code. Only
      // trailing blanks go, so the gap between a short code and its type stays in the name.
      if (item.empty()) item = "*" + CLIP(costCode);
      figure += quantity * itemPrice(item, priceLevel);
    } else if (type == 5) {
      figure += quantity * employeeRate();
    } else {
      // Type 6 is what remains, as priced passes only 4 to 6. These fetches are made during the
      // GLTRANS scan, which works because they use other tables and leave GLT as it is.
      CLEAR(PRBCRAFT);
      PRBC.Craft = GLT.BillingCraftCode;
      if (ACCESS::PRBCRAFT.TryFetch(PRBCRAFTRecord::KEYCRAFT) == Level::Benign) {
        figure += quantity * Decimal(PRBC.ChargeRate);
      } else {
        // Without a craft record the line counts at its own posted amount rather than at 0, unlike
        // a missing item or employee.
        figure += DrawLedgerSigned(GLT.DebitCredit.view(), GLT.AMOUNT);
      }
    }
  });
  return figure;
}

// Splits the markup types: 4 to 6 are worked out from the ledger lines of the code, the rest from
// the cost, units and rate given.
Decimal priced(const Markup& markup, const Decimal& cost, const Decimal& units, std::string_view jobID,
               std::string_view costCode, BYTE priceLevel) {
  if (markup.type >= 4 && markup.type <= 6) return ledgerPriced(markup.type, jobID, costCode, priceLevel);
  return DrawMarkedUpCost(markup.type, markup.rate, cost, units);
}

// Follows the same contract and change-order split as costToDate, but carries units along with
// cost and marks up each cost line or detail before adding it.
Decimal markedUpCost(bool apart, const PhaseMarkupQueue& markups, BYTE priceLevel) {
  Decimal figure;
  if (!changeOrderLine()) {
    for (const BillingCode& code : billingCodes(JCP.RECORDID)) {
      if (!fetchCost(code.jobID, code.costCode)) continue;
      // A copy, so that the figures below do not depend on what later calls read into the buffers.
      const JCCOSTRecord cost = JCC;
      Decimal base = cost.CostToDate, units = cost.UnitsToDate;
      if (apart) {
        base -= cost.ChangeOrderCost;
        units -= cost.ChangeOrderUnits;
        if (!Decimal(cost.ChangeOrderCost).isZero()) {
          for (const JCCODRecord& d : internalDetails(code.jobID, code.costCode)) {
            base += d.ActualCost;
            units += d.ActualUnits;
          }
        }
      }
      const std::optional<Markup> markup = ownMarkup(cost.CostType.view());
      if (markup) figure += priced(*markup, base, units, code.jobID, code.costCode, priceLevel);
    }
  } else if (apart) {
    // A change-order detail is marked up by the phase it is billed under, not by the change-order
    // line in JCP. Its billing code gives the phase, and the phase's row in `markups` gives type
    // and rate.
    for (const JCCODRecord& d : detailsOf(JCP.COID)) {
      CLEAR(JCBILLCODE);
      JCB.JobID = d.JobID;
      JCB.CostCode = d.CostCode;
      if (ACCESS::JCBILLCODE.TryFetch(JCBILLCODERecord::KEYJOBCODE) != Level::Benign) continue;
      const ULONG phase = JCB.JCPRecord;
      const auto row = std::find_if(markups.begin(), markups.end(),
                                    [&](const PhaseMarkupRow& r) { return r.recordID == phase; });
      const std::optional<int> at = DrawMarkupIndex(d.CostType.view());
      // A detail whose phase is not in the queue, or whose cost type has no markup, adds nothing.
      if (row == markups.end() || !at) continue;
      const Markup markup{row->types[static_cast<std::size_t>(*at)], row->rates[static_cast<std::size_t>(*at)]};
      figure += priced(markup, d.ActualCost, d.ActualUnits, CLIP(d.JobID.view()), std::string(d.CostCode.view()),
                       priceLevel);
    }
  }
  return figure;
}

// ---- percent complete ----

double contractLinePercent(int method, bool apart) {
  // Averages the percents of the cost lines, weighted by budget: budgets of 1,000 at 50 % and
  // 3,000 at 10 % earn 500 + 300 = 800 of 4,000, or 20 %.
  int count = 0;
  Decimal totalBudget;
  double weighted = 0;
  for (const BillingCode& code : billingCodes(JCP.RECORDID)) {
    std::vector<JCCOSTRecord> costs;
    CLEAR(JCCOST);
    JCC.JobID = code.jobID;
    // Only the code without its type is matched, so the cost lines of the code are taken whatever
    // their type.
    JCC.CostCode = CLIP(code.costCode.substr(0, 10));
    (void)ScanMatching(JCCOSTRecord::KEYJOBCODETYPE, 2, [&] { costs.push_back(JCC); });
    for (const JCCOSTRecord& c : costs) {
      Decimal cost = c.CostToDate, weight = c.Budget;
      if (apart) {
        cost = Decimal(c.CostToDate) - Decimal(c.ChangeOrderCost);
        weight = c.BaseBudget;
        if (!Decimal(c.ChangeOrderCost).isZero() || Decimal(c.Budget) != Decimal(c.BaseBudget)) {
          for (const JCCODRecord& d : internalDetails(code.jobID, billingCodeOf(c))) {
            cost += d.ActualCost;
            weight += d.ActualUnits;
          }
        }
      }
      ++count;
      totalBudget += c.Budget;
      const std::optional<double> percent =
          DrawCostLinePercent(method, c.PercentComplete, cost, c.EstimatedAtCompletion, c.EstimatedToComplete);
      // A cost line without a percent adds nothing here, yet its budget is already in the total,
      // so it counts like one at 0 %.
      if (percent) weighted += (method == 1 ? Decimal(c.Budget) : weight).toDouble() * *percent / 100;
    }
  }
  // No cost lines at all means 0 %, which calculateLine still works out, unlike the -1 below that
  // makes it skip the line.
  if (count == 0) return 0;
  // Budgets adding to 0 give no percent: the caller leaves the line alone.
  return DrawWeightedPercent(weighted, totalBudget).value_or(-1);
}

// Takes the plain average over the details of the job's change orders with this ID, not weighted
// by budget: 50 %, 100 % and one without a percent give 150 / 3 = 50 %. With costs apart a
// detail's own figures are used, else those of its cost line.
double changeOrderLinePercent(int method, bool apart) {
  std::vector<ULONG> changeOrders;
  CLEAR(JCCOH);
  JCCO.JobID = JCP.JOBID;
  JCCO.CHANGEORDERID = JCP.CHANGEORDERID;
  (void)ScanMatching(JCCOHRecord::KEYJOBCHANGEORDER, 2, [&] { changeOrders.push_back(JCCO.COID); });
  int count = 0;
  double sum = 0;
  for (ULONG coid : changeOrders) {
    for (const JCCODRecord& d : detailsOf(coid)) {
      double field = d.PercentComplete;
      Decimal cost = d.ActualCost, atCompletion = d.EstimatedAtCompletion, toComplete = d.EstimatedToComplete;
      if (!apart) {
        // Skipped before the count goes up, so a detail without a cost line does not lower the
        // average.
        if (!fetchCost(CLIP(d.JobID.view()), std::string(d.CostCode.view()))) continue;
        field = JCC.PercentComplete;
        cost = JCC.CostToDate;
        atCompletion = JCC.EstimatedAtCompletion;
        toComplete = JCC.EstimatedToComplete;
      }
      ++count;
      sum += DrawCostLinePercent(method, field, cost, atCompletion, toComplete).value_or(0);
    }
  }
  return count == 0 ? 0 : sum / count;
}

// ---- the line ----

void writeLine(const DrawAutomaticLine& figures) {
  // These two must be set first, because the amount due is worked out from them as they stand in
  // JCP.
  JCP.CURRENTBILLED = figures.currentBilled;
  JCP.CURRENTRETAINAGE = figures.currentRetainage;
  JCP.CURRENTAMOUNTDUE = DrawLineAmountDue({JCP.CONTRACTAMOUNT, JCP.PRIORBILLED, JCP.CURRENTBILLED,
                                            JCP.CURRENTSTOREDMATERIAL, JCP.PRIORRETAINAGE, JCP.CURRENTRETAINAGE,
                                            JCP.PRIORAMOUNTDUE, JCP.AIARETAINAGE});
  // Updates the row that fetchLine left in JCP. The calculation in between may read other tables
  // but must not read JCPHASE, or another line would be overwritten.
  if (ACCESS::JCPHASE.TryUpdate() != Level::Benign) TellWriteFailure(ERROR() + " Saving JCPhase", Title);
}

// Works on the draw line already in JCP. A method other than "Percent" or "Actual" is taken as
// marked-up cost, and nothing is written when no figures come back.
void calculateLine(const DrawAmountsChoice& choice, const PhaseMarkupQueue& markups, BYTE priceLevel) {
  const bool apart = SYS.ChangeOrderCostsApart == 1;
  const bool override = choice.OVERWRITECOST == 1;
  const std::string method = CLIP(choice.PERCENTORAMOUNT.view());
  std::optional<DrawAutomaticLine> figures;
  if (method == "Percent") {
    const double percent = changeOrderLine() ? changeOrderLinePercent(SYS.EstimatedCompletionMethod, apart)
                                             : contractLinePercent(SYS.EstimatedCompletionMethod, apart);
    // Negative stands for budgets adding to 0, so the line keeps its present figures.
    if (percent < 0) return;
    figures = DrawLineFromPercent(percent, JCP.CONTRACTAMOUNT, JCP.PRIORBILLED, JCP.CURRENTBILLED,
                                  JCP.CURRENTSTOREDMATERIAL, JCP.AIARETAINAGE, override);
  } else {
    const Decimal completed = method == "Actual" ? costToDate(apart) : markedUpCost(apart, markups, priceLevel);
    figures = DrawLineFromCompleted(completed, JCP.PRIORBILLED, JCP.CURRENTBILLED, JCP.CURRENTSTOREDMATERIAL,
                                    JCP.AIARETAINAGE, override);
  }
  if (figures) writeLine(*figures);
}

// Collects only record numbers, so that the lines are fetched and updated after the scan of
// JCPHASE is over. Text lines carry no amounts to work out and are left out.
std::vector<ULONG> jobLines(std::string_view jobID) {
  std::vector<ULONG> lines;
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  (void)ScanMatching(JCPHASERecord::KEYJOBID, 1, [&] {
    if (JCP.TEXTFLAG != 1) lines.push_back(JCP.RECORDID);
  });
  return lines;
}

// Brings the line into JCP, where the rest of the calculation expects it.
bool fetchLine(ULONG recordID) {
  CLEAR(JCPHASE);
  JCP.RECORDID = recordID;
  return ACCESS::JCPHASE.TryFetch(JCPHASERecord::KEYRECORDID) == Level::Benign;
}

// Keeps the markups of contract lines only, passing over change-order and text lines. It scans
// through JCP, so it must run before the line to be calculated is fetched.
PhaseMarkupQueue readPhaseMarkups(std::string_view jobID) {
  PhaseMarkupQueue markups;
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  (void)ScanMatching(JCPHASERecord::KEYJOBID, 1, [&] {
    if (JCP.COID != 0 || JCP.TEXTFLAG == 1) return;
    markups.push_back({JCP.RECORDID,
                       {JCP.LaborFlag, JCP.MaterialFlag, JCP.SubcontractFlag, JCP.EquipmentFlag, JCP.GeneralFlag,
                        JCP.BurdenFlag},
                       {JCP.LaborMarkup, JCP.MaterialMarkup, JCP.SubcontractMarkup, JCP.EquipmentMarkup,
                        JCP.GeneralMarkup, JCP.BurdenMarkup}});
  });
  return markups;
}

}  // namespace DrawAmountsCalculationInternal

// Each thread has its own choices, which last until the thread ends.
DrawAmountsChoice& ThisThreadDrawAmountsChoice() {
  thread_local DrawAmountsChoice choice;
  return choice;
}

// Borrows fields of a general options record: JobFrom holds the method, NONJOB the overwrite flag
// and TMBILLINGS the all-lines flag. AmountsProceed is not loaded.
void LoadDrawAmountsChoice() {
  using namespace DrawAmountsCalculationInternal;
  DrawAmountsChoice& choice = ThisThreadDrawAmountsChoice();
  OpenedFor open(ACCESS::ARLIMITS);
  CLEAR(ARLIMITS);
  ARL.REPORT = OptionsKind;
  ARL.ReportTitle = UserID.view();
  if (ACCESS::ARLIMITS.TryFetch(ARLIMITSRecord::KEYREPORT) != Level::Benign) {
    if (ACCESS::ARLIMITS.TryPrimeAutoInc() == Level::Benign) {
      // The key fields are set again after priming, so that the new record carries them whatever
      // priming did to the buffer.
      ARL.REPORT = OptionsKind;
      ARL.ReportTitle = UserID.view();
      ARL.USERID = UserID.view();
      ARL.JobFrom = "Percent";
      if (ACCESS::ARLIMITS.TryInsert() != Level::Benign) ACCESS::ARLIMITS.CancelAutoInc();
    }
  }
  // A blank method falls back to "Percent", which also covers a record that could not be made.
  choice.PERCENTORAMOUNT = CLIP(ARL.JobFrom.view()).empty() ? std::string("Percent") : CLIP(ARL.JobFrom.view());
  choice.OVERWRITECOST = ARL.NONJOB;
  choice.CALCULATEALL = ARL.TMBILLINGS;
}

// Fetches the record first, so that the update changes three fields and keeps the others. Without
// a record nothing is stored, so LoadDrawAmountsChoice has to have made one.
void StoreDrawAmountsChoice() {
  using namespace DrawAmountsCalculationInternal;
  const DrawAmountsChoice& choice = ThisThreadDrawAmountsChoice();
  OpenedFor open(ACCESS::ARLIMITS);
  CLEAR(ARLIMITS);
  ARL.REPORT = OptionsKind;
  ARL.ReportTitle = UserID.view();
  if (ACCESS::ARLIMITS.TryFetch(ARLIMITSRecord::KEYREPORT) != Level::Benign) return;
  ARL.JobFrom = choice.PERCENTORAMOUNT;
  ARL.NONJOB = choice.OVERWRITECOST;
  ARL.TMBILLINGS = choice.CALCULATEALL;
  (void)ACCESS::ARLIMITS.TryUpdate();
}

void CalculateDrawAmounts(const DrawAmountsChoice& choice, std::string_view jobID, ULONG highlightedRecordID,
                          BYTE priceLevel, PhaseMarkupQueue& markups) {
  using namespace DrawAmountsCalculationInternal;
  OpenedFor open({&ACCESS::JCPHASE, &ACCESS::JCBILLCODE, &ACCESS::JCCOST, &ACCESS::JCCOD, &ACCESS::JCCOH,
                  &ACCESS::GLTRANS, &ACCESS::PREMP, &ACCESS::PRBCRAFT, &ACCESS::INMASTER, &ACCESS::INPRICE});
  if (!open.opened()) return;
  // Whether change orders keep their costs apart is the company's: without
  // the set-up no line is worked out.
  if (!ReadCompanySetUp()) {
    TellWriteFailure(ERROR() + " Reading Systems|No line was calculated.", Title);
    return;
  }
  // Filled once and then reused, as a queue with rows is not read again. This has to come before
  // any fetchLine because it uses JCP.
  if (SYS.ChangeOrderCostsApart == 1 && markups.empty()) markups = readPhaseMarkups(jobID);
  if (choice.CALCULATEALL != 1) {
    // The highlighted line does not pass through jobLines, so the text-line test is repeated here.
    if (fetchLine(highlightedRecordID) && JCP.TEXTFLAG != 1) calculateLine(choice, markups, priceLevel);
    return;
  }
  const std::vector<ULONG> lines = jobLines(jobID);
  LOGOUT(5, JCPHASE);
  // When the transaction cannot be started the lines are still calculated, each update standing by
  // itself, and the commit is left out.
  const bool inTransaction = ERRORCODE() == 0;
  for (ULONG line : lines) {
    // A line that can no longer be fetched is passed over and the rest go on.
    if (fetchLine(line)) calculateLine(choice, markups, priceLevel);
  }
  if (inTransaction) {
    COMMIT();
    if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving JCPhase", Title);
  }
}

}  // namespace kv
