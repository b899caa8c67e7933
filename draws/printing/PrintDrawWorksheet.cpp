// PrintDrawWorksheet: the project manager's "Draw Worksheet" of the job in
// the JCHEADER buffer: one line per billing phase (change-order phases
// too) with its contract value, what was billed before and its percentage,
// the stored materials before, and rules to fill in for the coming draw;
// the totals under them. The same lines go to the report's export. Mailed,
// it goes to the job's customer and contacts the user keeps, as the
// application for payment does.
#include <string>

#include "draws/entry/DrawPercentLimits.h"
#include "draws/printing/DrawRecipients.h"
#include "frame/ApplyReportAppearance.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"
#include "receivables/DrawFigures.h"

namespace kv {

namespace PrintDrawWorksheetInternal {

constexpr const char* Rule = "__________";
// The gap set before the project manager and the billing day, which share one line of text with
// the job.
const std::string blanks(10, ' ');

// "1st", "22nd", "13th" ...
std::string dayOfMonth(int day) {
  // 11, 12 and 13 take "th" although they end in 1, 2 and 3, so they are set apart before the last
  // digit is looked at: 11 gives "11th", 21 gives "21st".
  const bool teens = day % 100 >= 11 && day % 100 <= 13;
  const char* suffix = "th";
  if (!teens && day % 10 == 1) suffix = "st";
  else if (!teens && day % 10 == 2) suffix = "nd";
  else if (!teens && day % 10 == 3) suffix = "rd";
  return std::to_string(day) + suffix;
}

// TRIM takes off the padding that the fixed-width picture leaves, so an exported field holds the
// figure alone.
std::string amountText(const Decimal& value) { return TRIM(FORMAT(Value(value), "@n-18.2")); }
std::string percentText(const Decimal& value) { return TRIM(FORMAT(Value(value), "@n-8.1~%~")); }

// Joins the fields with tabs. The flag, not an empty line, marks the first field, because leading
// fields may be empty: {"", "Totals:"} must give a tab and then "Totals:" to keep the text in the
// second column.
std::string tabbed(std::initializer_list<std::string> fields) {
  std::string line;
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) line += '\t';
    line += f;
    first = false;
  }
  return line;
}

// The job's project manager: the first "Project Manager" entry, or a later
// one marked preferred; none when the job has none or the employee is gone.
std::string projectManagerName(const std::string& job) {
  ULONG employee = 0;
  CLEAR(JCMANAGER);
  JCM.JobID = job;
  (void)ScanMatching(JCMANAGERRecord::KEYJOBID, 1, [&] {
    if (CLIP(JCM.Role.view()) != "Project Manager") return;
    // Employee 0 stands for none found yet. Each preferred entry replaces the one held, so the
    // last preferred wins: employees 12, 15 (preferred), 18 (preferred) give 18, while 12, 15 with
    // neither preferred give 12.
    if (employee == 0 || JCM.Preferred == 1) employee = JCM.EmployeeID;
  });
  if (employee == 0) return {};
  CLEAR(PREMP);
  PRE.EmployeeID = employee;
  if (ACCESS::PREMP.TryFetch(PREMPRecord::KEYEMPLOYEEID) != Level::Benign) return {};
  return CLIP(PRE.FullName.view());
}

class WorksheetReport : public ReportFrame {
public:
  WorksheetReport() : ReportFrame("PrintDrawWorksheet", "zunar$zunaraia", 1604) {
    // The report is driven by the set-up file, not by the job's phases; printPhases reads those
    // with a scan of its own, and the set-up record supplies the caption for the project manager.
    Primary = &SYSTEMS;
    PdfName = "Draw Worksheet.pdf";
    OffersExport = true;
    for (RELATIONMANAGER* file : {&RELATE::USERFILE, &RELATE::JCPHASE, &RELATE::PREMP, &RELATE::JCMANAGER,
                                  &RELATE::ARCUST, &RELATE::CONTACT}) {
      AddFile(*file);
    }
    // The names are bound to the fields themselves, so a field must hold its figure before the
    // band showing it is printed.
    Names.bindVariable("LOC:COMPANYNAME", companyName_);
    Names.bindVariable("REPORTRUNDATE", runDate_);
    Names.bindVariable("REPORTRUNTIME", runTime_);
    Names.bindVariable("JOBSTRING", jobString_);
    Names.bindVariable("PHASEPERCENT", phasePercent_);
    Names.bindVariable("LOC:COMPLETEDANDSTORED", completedAndStored_);
    Names.bindVariable("TOTALSCHEDULEDVALUE", totalScheduled_);
    Names.bindVariable("TOTALBILLED", totalBilled_);
    Names.bindVariable("TOTALSTORED", totalStored_);
    Names.bindVariable("TOTALCOMPLETEDANDSTORED", totalCompletedAndStored_);
    Names.bindVariable("TOTALPERCENT", totalPercent_);
    Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
  }

protected:
  bool Start() override {
    // The rest of the report takes the job from this copy, so later changes to the JCHEADER buffer
    // do not alter what is printed or mailed.
    job_ = JCH;
    runDate_ = TODAY();
    runTime_ = CLOCK();
    return true;
  }

  void OpenReport() override {
    ReportFrame::OpenReport();
    EXPORTME = 0;
    companyName_ = CLIP(CompanyName.view());
    footerMessage_ = CLIP(REPORTFOOTERMESSAGE);
    ApplyReportAppearance(report());
  }

  // The worksheet prints at the first set-up record; any further one adds a spacer.
  void TakeRecord() override {
    if (printed_) {
      report().print("?SPACER");
      return;
    }
    printed_ = true;
    // printPhases overwrites the phase buffer with its scan and its loop; the caller's record is
    // put back afterwards.
    const JCPHASERecord keptLine = JCP;
    // Must be set before exportHeading, which writes it as the third line of the export.
    jobString_ = jobLine(SYS);
    exportHeading();
    printPhases();
    JCP = keptLine;
  }

  void TakeOutputChoice() override {
    if (EMAILME != 1) return;
    CollectDrawRecipients(job_.CustomerID);
    // A single recipient leaves nothing to choose, so the window opens only for two or more.
    // GLOBALRESPONSE is restored after it, so the window's answer does not replace the report's.
    // The mail target is built last, once the choice is made.
    if (DrawEmailRecipients().size() > 1) {
      BYTE response = GLOBALRESPONSE;
      CallProcedure("DrawEmailSelect");
      GLOBALRESPONSE = response;
    }
    // A user without a record in the user file still mails the worksheet, with an empty message
    // text.
    CLEAR(USERFILE);
    USR.USERID = UserID;
    const std::string text =
        ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID) == Level::Benign ? CLIP(USR.EMAILMESSAGE.view()) : "";
    MailTo = DrawMailTarget("Draw Worksheet from " + CLIP(CompanyName.view()), text);
  }

  void TakeExport() override { REPORTEXPORT(); }

private:
  std::string jobLine(const SYSTEMSRecord& company) {
    std::string line = "Job " + CLIP(job_.JobID.view()) + " - " + CLIP(job_.JobName.view());
    const std::string manager = projectManagerName(CLIP(job_.JobID.view()));
    if (!manager.empty()) {
      std::string caption = CLIP(company.ProjectManagerCaption.view());
      if (caption.empty()) caption = "Project Manager";
      line += blanks + caption + ": " + manager;
    }
    // The billing day shows only when both frequency and day are set; day 22 then reads "Billing
    // Day: 22nd of the month".
    if (job_.BillingFrequency != 0 && job_.BillingDay != 0) {
      line += blanks + "Billing Day: " + dayOfMonth(job_.BillingDay) + " of the month";
    }
    return line;
  }

  static void addExport(const std::string& line) {
    RXQUEUE.Line = line;
    RXQUEUE.Add();
  }

  void exportHeading() {
    // The export queue is shared between reports, so it is emptied before the first line goes in.
    RXQUEUE.Free();
    addExport(CLIP(CompanyName.view()));
    addExport("Draw Worksheet");
    addExport(CLIP(jobString_.view()));
    addExport("");
    addExport(tabbed({"", "", "Contract", "Previously", "Percent", "Stored Materials", "", "Completed",
                      "Work Complete", "Percent", "Materials"}));
    addExport(tabbed({"Phase", "Description", "Value", "Completed", "Complete", "Previous", "Current",
                      "And Stored", "This Period", "Complete", "Used"}));
  }

  void printPhases() {
    // The phases are gathered first and printed after the scan has ended; each is then put back in
    // the JCP buffer before its bands print.
    std::vector<JCPHASERecord> phases;
    CLEAR(JCPHASE);
    JCP.JOBID = job_.JobID;
    (void)ScanMatching(JCPHASERecord::KEYJOBID, 1, [&] { phases.push_back(JCP); });
    for (const JCPHASERecord& phase : phases) {
      JCP = phase;
      const std::string number(phase.PHASENUMBER.view());
      // A text line carries no amounts: it skips the totals and the percentage, and its text is
      // exported in the description column.
      if (phase.TEXTFLAG) {
        report().print("?TEXTLINE");
        report().print("?SPACER");
        addExport(number + "\t" + CLIP(phase.TEXT.view()));
        continue;
      }
      const Decimal contract = phase.CONTRACTAMOUNT, prior = phase.PRIORBILLED, stored = phase.PRIORSTOREDMATERIALS;
      // The totals are never reset. They are right because TakeRecord lets this method run only
      // once per report.
      totalScheduled_ = Decimal(totalScheduled_) + contract;
      totalBilled_ = Decimal(totalBilled_) + prior;
      totalStored_ = Decimal(totalStored_) + stored;
      totalCompletedAndStored_ = Decimal(totalCompletedAndStored_) + prior;
      limits_.keep(phasePercent_, DrawPercent(prior, contract), DrawPercentLimits::lineLabel(number));
      completedAndStored_ = prior;
      report().print("?DETAIL");
      // The eleven fields follow the heading's order; the four rules fall under Current, This
      // Period, the second Complete and Used, the columns filled in by hand.
      addExport(tabbed({number, CLIP(phase.DESCRIPTION.view()), amountText(contract), amountText(prior),
                        percentText(phasePercent_), amountText(stored), Rule, amountText(prior), Rule, Rule, Rule}));
    }
    // Worked out from the summed amounts, not averaged over the lines: 50 billed of 100 and 0 of
    // 900 make 5%, not 25%.
    limits_.keep(totalPercent_, DrawPercent(totalBilled_, totalScheduled_), "the totals");
    // Comes after the last keep, so that one message can cover the lines and the totals.
    limits_.tell("Draw Worksheet");
    report().print("?TOTALS");
    addExport("");
    // The empty seventh field holds the place of Current, so that the last total stays under its
    // own heading.
    addExport(tabbed({"", "Totals:", amountText(totalScheduled_), amountText(totalBilled_), percentText(totalPercent_),
                      amountText(totalStored_), "", amountText(totalCompletedAndStored_)}));
  }

  JCHEADERRecord job_{};
  bool printed_ = false;
  STRING<40> companyName_;
  LONG runDate_ = 0, runTime_ = 0;
  STRING<150> jobString_;
  DECIMAL<5, 1> phasePercent_, totalPercent_;
  // The percentages printed at their fields' limits.
  DrawPercentLimits limits_;
  DECIMAL<15, 2> completedAndStored_, totalScheduled_, totalBilled_, totalStored_, totalCompletedAndStored_;
  STRING<100> footerMessage_;
};

}  // namespace PrintDrawWorksheetInternal

void PrintDrawWorksheet() {
  PrintDrawWorksheetInternal::WorksheetReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintDrawWorksheet);

}  // namespace kv
