// PrintPhaseTotals: the "Draw Phase Status Report" under the saved format
// whose ID REPORTFILTER holds: for every draw job of its selection and
// every billing phase, the scheduled value, what is billed, the percent
// complete, what remains to bill and the costs to date by material,
// labour, subcontract and other (costs posted after the format's cutoff
// date left out), with each job's totals and, when more than one job
// prints, the grand totals. The export holds the same lines, tab-separated.
#include <string>
#include <vector>

#include "draws/entry/DrawPercentLimits.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/PhaseStatusFigures.h"
#include "reports/aging/ReadabilityBars.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/SavedFormatReport.h"

namespace kv {

namespace PrintPhaseTotalsInternal {

// The five cost columns and the row's total.
struct CostColumns {
  DECIMAL<15, 2> material, labor, subcontract, other, total;

  DECIMAL<15, 2>& ofType(char type) {
    switch (type) {
      case 'M': return material;
      case 'L': return labor;
      case 'S': return subcontract;
      default: return other;
    }
  }
  void add(const CostColumns& c) {
    material += c.material;
    labor += c.labor;
    subcontract += c.subcontract;
    other += c.other;
    total += c.total;
  }
};

// The figures of one level of the report: a job's totals or the grand totals.
struct TotalFigures {
  DECIMAL<15, 2> scheduled, billed, remaining;
  DECIMAL<5, 1> percent;
  CostColumns costs;
};

std::string padded(std::string_view text, std::size_t width) {
  std::string t = CLIP(text);
  t.resize(width, ' ');
  return t;
}

std::string money(const Decimal& amount) { return TRIM(FORMAT(amount, "@n-18.2")); }
std::string percentText(const Decimal& percent) { return TRIM(FORMAT(percent, "@n-8.1~%~")); }

class PhaseStatusRun : public SavedFormatReport {
public:
  PhaseStatusRun() : SavedFormatReport("PrintPhaseTotals", "zunar$zunaraia", 1609, "Phase Status Report.pdf") {
    OffersExport = true;
    for (RELATIONMANAGER* file : {&RELATE::JCHEADER, &RELATE::JCPHASE, &RELATE::JCBILLCODE, &RELATE::JCCOST,
                                  &RELATE::GLTRANS, &RELATE::USERFILE}) {
      AddFile(*file);
    }
    bindNames();
  }

protected:
  bool Start() override {
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    return SavedFormatReport::Start();
  }

  long long RecordsAsked() override { return RECORDS(ARLIMITS); }

  void TakeFormat() override {
    ARLIMITSRecord record = format();
    PhaseStatusFormat options(record);
    if (options.UseCutoffDate() != 0 && options.CutoffDate() == 0) {
      // Every cost would be later than an empty date and be left out.
      MESSAGE("The format \"" + CLIP(record.ReportTitle.view()) +
                  "\" uses a cutoff date but has none.|Change the format and enter its cutoff date.",
              "Cutoff Date Missing", Icon::Exclamation);
      return;
    }
    bars_ = ReadabilityBars(record.COLORBARS != 0, record.BarColor);
    reportTitle_ = CLIP(record.ReportTitle.view());
    startExport();
    setParameterLines(limitLines(record));
    const bool range = record.SELECTEDJOBS == 1;
    const std::string from = CLIP(record.JobFrom.view()), to = CLIP(record.JobTo.view());
    std::vector<std::string> jobs;
    CLEAR(JCHEADER);
    ScanResult scan = ScanMatching(JCHEADERRecord::KEYJOBID, 0, [&] {
      const std::string id = CLIP(JCH.JobID.view());
      if (range && UPPER(id) < UPPER(from)) return ScanStep::Next;
      if (range && UPPER(id) > UPPER(to)) return ScanStep::Stop;
      if (qualifies(options)) jobs.push_back(id);
      return ScanStep::Next;
    });
    if (scan.failed()) {
      MESSAGE("The jobs could not be read: " + ERROR(), "Draw Phase Status Report", Icon::Exclamation);
      return;
    }
    grand_ = TotalFigures{};
    int jobsPrinted = 0;
    for (const std::string& id : jobs) {
      CLEAR(JCHEADER);
      JCH.JobID = id;
      if (ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID) != Level::Benign) continue;
      if (printJob(options)) ++jobsPrinted;
    }
    // Grand totals add something only over two printed jobs.
    if (jobsPrinted > 1) {
      limits_.keep(grand_.percent, PhaseStatusPercent(grand_.billed, grand_.scheduled), "the grand totals");
      shown_ = grand_;
      print("GRANDTOTALS");
      queue({"", "Grand Totals", money(grand_.scheduled), money(grand_.billed), percentText(grand_.percent),
             money(grand_.costs.material), money(grand_.costs.labor), money(grand_.costs.subcontract),
             money(grand_.costs.other), money(grand_.costs.total)});
    }
    limits_.tell("Draw Phase Status Report");
  }

private:
  void bindNames() {
    Names.bindVariable("ARL:ReportTitle", reportTitle_);
    Names.bindVariable("PHASETOTALBILLED", phaseBilled_);
    Names.bindVariable("PHASEPERCENT", phasePercent_);
    Names.bindVariable("PHASEREMAINING", phaseRemaining_);
    Names.bindVariable("PHASEMATERIALCOST", phaseCosts_.material);
    Names.bindVariable("PHASELABORCOST", phaseCosts_.labor);
    Names.bindVariable("PHASESUBCONTRACTCOST", phaseCosts_.subcontract);
    Names.bindVariable("PHASEOTHERCOST", phaseCosts_.other);
    Names.bindVariable("PHASETOTALCOST", phaseCosts_.total);
    for (const char* level : {"TOTAL", "GRAND"}) {
      const std::string p = level;
      Names.bindVariable(p + "SCHEDULEDVALUE", shownOf(level).scheduled);
      Names.bindVariable(p + "BILLED", shownOf(level).billed);
      Names.bindVariable(p + "PERCENT", shownOf(level).percent);
      Names.bindVariable(p + "REMAINING", shownOf(level).remaining);
      Names.bindVariable(p + "MATERIALCOST", shownOf(level).costs.material);
      Names.bindVariable(p + "LABORCOST", shownOf(level).costs.labor);
      Names.bindVariable(p + "SUBCONTRACTCOST", shownOf(level).costs.subcontract);
      Names.bindVariable(p + "OTHERCOST", shownOf(level).costs.other);
      Names.bindVariable(p + "COST", shownOf(level).costs.total);
    }
  }

  // The job footer and the grand totals print from figures of their own,
  // so that the grand totals can keep adding while a job's figures print.
  TotalFigures& shownOf(const std::string& level) { return level == "TOTAL" ? jobShown_ : shown_; }

  static std::vector<std::string> limitLines(ARLIMITSRecord& record) {
    PhaseStatusFormat options(record);
    std::string jobs = "All Jobs";
    if (record.SELECTEDJOBS == 1) {
      jobs = CLIP(record.JobFrom.view()) == CLIP(record.JobTo.view())
                 ? "Job " + CLIP(record.JobFrom.view()) + " Only"
                 : "Jobs from " + CLIP(record.JobFrom.view()) + " to " + CLIP(record.JobTo.view());
    }
    return {jobs,
            options.PhasesWithNoCosts() ? "Includes Phases With No Costs" : "Excludes Phases With No Costs",
            options.FullyBilledPhases() ? "Fully-Billed Phases Included" : "Fully-Billed Phases Excluded",
            options.InactiveJobs() == 1 ? "Inactive Jobs Included" : "Inactive Jobs Excluded",
            options.ClosedJobs() == 1 ? "Closed Jobs Included" : "Closed Jobs Excluded"};
  }

  static bool qualifies(PhaseStatusFormat& options) {
    if (options.InactiveJobs() != 1 && JCH.Active == 0 && JCH.Closed == 0) return false;
    if (options.ClosedJobs() != 1 && JCH.Closed == 1) return false;
    return CLIP(JCH.BillingType.view()) == "A";
  }

  // The job's phases; true when at least one printed.
  bool printJob(PhaseStatusFormat& options) {
    TotalFigures job;
    bool printed = false;
    const std::string jobID = CLIP(JCH.JobID.view());
    std::vector<JCPHASERecord> phases;
    CLEAR(JCPHASE);
    JCP.JOBID = JCH.JobID.view();
    (void)ScanMatching(JCPHASERecord::KEYJOBID, 1, [&] { phases.push_back(JCP); });
    for (const JCPHASERecord& phase : phases) {
      JCP = phase;
      if (!options.FullyBilledPhases() &&
          PhaseFullyBilled(phase.PRIORBILLED, phase.CURRENTBILLED, phase.CONTRACTAMOUNT)) {
        continue;
      }
      phaseCosts_ = costsOf(phase, options);
      // A phase left out adds nothing to its job, its costs no more than its billing.
      if (!options.PhasesWithNoCosts() && phaseCosts_.total.value().isZero()) continue;
      phaseBilled_ = PhaseTotalBilled(phase.PRIORBILLED, phase.CURRENTBILLED);
      limits_.keep(phasePercent_, PhaseStatusPercent(phaseBilled_, phase.CONTRACTAMOUNT),
                   "line " + CLIP(phase.PHASENUMBER.view()) + " of job " + jobID);
      phaseRemaining_ = PhaseRemaining(phase.CONTRACTAMOUNT, phaseBilled_);
      job.scheduled += phase.CONTRACTAMOUNT;
      job.billed += phaseBilled_;
      job.remaining += phaseRemaining_;
      job.costs.add(phaseCosts_);
      if (!printed) {
        print("JOBHEADER");
        queue({"Job: " + jobID + "  " + CLIP(JCH.JobName.view())});
        printed = true;
      }
      print("DETAIL");
      queue({std::string(phase.PHASENUMBER.view()), CLIP(phase.DESCRIPTION.view()), money(phase.CONTRACTAMOUNT),
             money(phaseBilled_), percentText(phasePercent_), money(phaseCosts_.material), money(phaseCosts_.labor),
             money(phaseCosts_.subcontract), money(phaseCosts_.other), money(phaseCosts_.total)});
    }
    if (!printed) return false;
    limits_.keep(job.percent, PhaseStatusPercent(job.billed, job.scheduled), "job " + jobID);
    jobShown_ = job;
    print("JOBFOOTER");
    queue({"", "Totals for Job " + jobID, money(job.scheduled), money(job.billed), percentText(job.percent),
           money(job.costs.material), money(job.costs.labor), money(job.costs.subcontract), money(job.costs.other),
           money(job.costs.total)});
    queue({""});
    grand_.scheduled += job.scheduled;
    grand_.billed += job.billed;
    grand_.remaining += job.remaining;
    grand_.costs.add(job.costs);
    return true;
  }

  // The phase's costs to date by type, from the cost lines its billing
  // codes name; a code without its cost line adds nothing.
  static CostColumns costsOf(const JCPHASERecord& phase, PhaseStatusFormat& options) {
    CostColumns costs;
    std::vector<std::pair<std::string, std::string>> codes;
    CLEAR(JCBILLCODE);
    JCB.JCPRecord = phase.RECORDID;
    (void)ScanMatching(JCBILLCODERecord::KEYJCPRECORD, 1,
                       [&] { codes.push_back({CLIP(JCB.JobID.view()), std::string(JCB.CostCode.view())}); });
    for (const auto& [jobID, costCode] : codes) {
      CLEAR(JCCOST);
      JCC.RecordID = padded(jobID, 10) + padded(costCode, 14);
      if (ACCESS::JCCOST.TryFetch(JCCOSTRecord::KEYRECORDID) != Level::Benign) continue;
      const char type = JCC.CostType.view().empty() ? ' ' : UPPER(std::string(JCC.CostType.view())).front();
      Decimal amount = JCC.CostToDate;
      if (options.UseCutoffDate() != 0) amount = amount - postedAfterCutoff(options.CutoffDate());
      costs.total += amount;
      costs.ofType(type) += amount;
    }
    return costs;
  }

  // What the ledger lines of the cost line in JCC posted after the cutoff
  // added to its cost to date (a credit takes away).
  static Decimal postedAfterCutoff(LONG cutoff) {
    Decimal later;
    CLEAR(GLTRANS);
    GLT.SubsidiaryCode = JCC.RecordID.view();
    (void)ScanMatching(GLTRANSRecord::KEYSUBSIDIARYCODE, 1, [&] {
      if (GLT.TRANSDATE > cutoff) later += LedgerCostAmount(GLT.AMOUNT, GLT.DebitCredit.view());
    });
    return later;
  }

  void print(const std::string& band) {
    const std::string use = "?" + band;
    if (bars_.on()) report()[use].fill = bars_.nextBand();
    report().print(use);
  }

  void startExport() {
    RXQUEUE.Free();
    for (const std::string& line : {CLIP(CompanyName.view()), std::string("Draw Phase Status Report"), std::string(),
                                    std::string("\tPhase\tScheduled Value\tTotal Billed\t% Complete\tMaterial "
                                                "Costs\tLabor Costs\tSubcontract Costs\tOther Costs\tTotal Costs")}) {
      RXQUEUE.Line = line;
      RXQUEUE.Add();
    }
  }

  static void queue(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    RXQUEUE.Line = line;
    RXQUEUE.Add();
  }

  ReadabilityBars bars_{false, 0};
  STRING<40> reportTitle_;
  DECIMAL<15, 2> phaseBilled_, phaseRemaining_;
  DECIMAL<5, 1> phasePercent_;
  // The percentages printed at their fields' limits.
  DrawPercentLimits limits_;
  CostColumns phaseCosts_;
  TotalFigures jobShown_, shown_, grand_;
};

}  // namespace PrintPhaseTotalsInternal

void PrintPhaseTotals() {
  PrintPhaseTotalsInternal::PhaseStatusRun report;
  report.Run();
  GLOBALRESPONSE = 1;
}

KV_EXPORTED_PROCEDURE(PrintPhaseTotals);

}  // namespace kv
