/*
 * Holds what the aging and history reports have in common: opening the report, loading the chosen
 * format's limits, walking the customers, and printing bands while collecting export lines. The
 * constructor registers files and binds report names to members, which later steps fill.
 * setUpFormat must run before walkSelectedCustomers, which tests customers against the lists and
 * the user-defined flag it loads. Bands go out through print, which keeps the readability bars in
 * bars_ moving, and export text goes through queue into the shared RXQUEUE.
 */
#include "reports/aging/AgingFamilyReport.h"

#include <cstdlib>
#include <utility>

#include "frame/ApplyReportAppearance.h"
#include "frame/CompanySetUp.h"
#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Picture.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/CommissionLines.h"
#include "reports/aging/FiscalPeriods.h"
#include "reports/aging/LandscapeLayout.h"
#include "reports/aging/UserDefinedCaption.h"
#include "reports/formats/ViewMode.h"
#include "siblings/USERDEFTEST.h"

namespace kv {

AgingFamilyReport::AgingFamilyReport(std::string procedure, std::string module, int number, std::string pdfName)
    : ReportFrame(std::move(procedure), std::move(module), number) {
  Primary = &ARLIMITS;
  Order = &ARLIMITSRecord::KEYLIMITID;
  RecordsPerTick = 25;
  PdfName = std::move(pdfName);
  OffersExport = true;
  // Any mode other than Print counts as viewing, and the pages are then kept unshown.
  viewMode_ = AgingHistoryViewMode != ViewMode::Print;
  KeepsPagesUnshown = viewMode_;
  // Blank or non-numeric filter text gives 0, and ValidateRecord then accepts only a format whose
  // LimitID is 0.
  wanted_ = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
  // The documents, the format's lists and what the manager limit and the
  // user-defined limits read; a member adds its own files.
  for (RELATIONMANAGER* f : {&RELATE::ARCUST, &RELATE::ARINV, &RELATE::ARRCPT, &RELATE::ARINVREC, &RELATE::LIMLIST,
                             &RELATE::JCHEADER, &RELATE::JCMANAGER, &RELATE::ARDETAIL, &RELATE::USERFILE, &RELATE::PREMP}) {
    AddFile(*f);
  }
  // The names are bound once, here; the members behind them get their values later, such as the
  // run date in OpenReport.
  Names.bindVariable("REPORTRUNDATE", runDate_);
  Names.bindVariable("REPORTRUNTIME", runTime_);
  Names.bindVariable("REPORTHEADING", heading_);
  Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
  for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
    Names.bindVariable("LIMIT" + std::to_string(i + 1), limits_[i]);
  }
}

bool AgingFamilyReport::Start() {
  EXPORTME = 0;
  return true;
}

bool AgingFamilyReport::ValidateRecord() { return ARL.LimitID == wanted_; }

void AgingFamilyReport::OpenReport() {
  ReportFrame::OpenReport();
  ApplyReportAppearance(report());
  runDate_ = TODAY();
  runTime_ = CLOCK();
  footerMessage_ = CLIP(REPORTFOOTERMESSAGE);
}

// Moves the value only when the newer field is still empty, then clears the old one, so a second
// call changes nothing. HISTORICALAGING 7 with HISTORICALFP 0 becomes 0 and 7; if HISTORICALFP
// already holds a value, both stay.
void AgingFamilyReport::movePreviousManagerField(ARLIMITSRecord& f) {
  if (f.HISTORICALAGING != 0 && f.HISTORICALFP == 0) {
    f.HISTORICALFP = f.HISTORICALAGING;
    f.HISTORICALAGING = 0;
  }
}

void AgingFamilyReport::setUpFormat(const ARLIMITSRecord& format) {
  lists_ = ReadFormatListRows(format.LimitID);
  customerUserDefined_ = HasUserDefinedLimits("ARCustUD", ARLimitsSource, format.LimitID);
  jobLimits_ = JobUserDefinedLimits(format.LimitID);
  if (format.ORIENTATION.str() == "L") TurnToLandscape(report());
  bars_ = ReadabilityBars(format.COLORBARS != 0, format.BarColor);
}

void AgingFamilyReport::readAgingDays() {
  // Comes first because the aging days, and the captions made from them, are taken from the SYS
  // record.
  ReadCompanySetUp();
  days_ = {SYS.AgingDays1, SYS.AgingDays2, SYS.AgingDays3};
  AgingCaptions c = AgingCaptionsOf(days_);
  caption1_ = c.first;
  caption2_ = c.second;
  caption3_ = c.third;
  caption4_ = c.last;
}

void AgingFamilyReport::setUpManagerLimit(ULONG projectManager) {
  bool tellUser = false;
  managerLimit_ = {RestrictedEmployee(UserID.view(), tellUser), projectManager};
  // The name sits in the shared employee buffer, so it is copied now, before another read of that
  // file can replace it.
  restrictedName_ = managerLimit_.restrictedEmployee != 0 ? CLIP(PRE.FullName.view()) : std::string();
  // Emptied even when no limit applies, so managers from an earlier setup don't linger; the job
  // managers are read only when a limit is in force.
  managers_.clear();
  if (managerLimit_.any() && !ReadJobManagers(managers_)) FileErrorWarningText(35, NAME(JCMANAGER));
  if (tellUser) CallProcedure("DISPLAYFORCEMANAGERMESSAGE");
}

void AgingFamilyReport::walkSelectedCustomers(const std::function<void()>& take) {
  // An id range can bound the walk only in id order: a range of 100 to 200 starts at 100 and ends
  // at the first id above 200. In name order the ids are scattered, so the whole file is read and
  // CustomerSelected decides.
  bool byId = format_.PRINTORDER.str() == "I";
  CLEAR(ARCUST);
  if (byId && format_.SELECTEDCUSTOMERS == 1) ARC.CustomerID = format_.CUSTOMERFROM;
  const Key& key = byId ? ARC.KEYCUSTOMERID : ARC.KEYCUSTOMERNAME;
  SET(key, key);
  // NEXT runs right before each error check, so an error code left behind by take doesn't end the
  // loop. The callback finds the current customer in ARC and must leave the file's position alone,
  // or the walk would go on from elsewhere.
  for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) {
    // Past the range's end the walk is done: the read did not fail.
    if (byId && format_.SELECTEDCUSTOMERS == 1 && ARC.CustomerID > format_.CUSTOMERTO) return;
    if (!CustomerSelected(format_, lists_, ARC, "")) continue;
    if (customerUserDefined_ && !USERDEFTEST("ARCustUD", ARLimitsSource, format_.LimitID)) continue;
    take();
  }
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) FileErrorWarningText(35, NAME(ARCUST));
}

void AgingFamilyReport::print(const std::string& band) {
  // The fill has to be set before the band prints. Each print takes one step of the bars, so a
  // band printed directly on the report would not be counted.
  if (bars_.on()) report()[band].fill = bars_.nextBand();
  report().print(band);
}

void AgingFamilyReport::pageBreak() {
  report().endPage();
  bars_.pageBroken();
}

void AgingFamilyReport::bindCommissionNames() {
    Names.bindVariable("COMMISSIONLABEL", commissionLabel_);
    Names.bindVariable("LOC:EMPLOYEESTRING", employeeString_);
    Names.bindVariable("LOC:COMMISSIONAMOUNT", commissionAmount_);
    Names.bindVariable("COMMISSIONSTATUS", commissionStatus_);
}

// Prints the invoice's posted commissions one band per line, with the label on the first line
// only. The members must be set before print, since the band's bound names read them, and the same
// values then go to the export line.
void AgingFamilyReport::printCommissions(ULONG invoiceId) {
  bool first = true;
  for (const CommissionLine& line : PostedCommissionLines(invoiceId)) {
    commissionLabel_ = first ? "Commissions:" : "";
    first = false;
    employeeString_ = line.employee;
    commissionAmount_ = line.amount;
    commissionStatus_ = line.status;
    print("?COMMISSIONDETAIL");
    queue({"", commissionLabel_.str(), employeeString_.str(), "", "", LTRIM(FORMAT(commissionAmount_, "@n-15.2")),
           commissionStatus_.str()});
  }
}

void AgingFamilyReport::setParameterLines(std::vector<std::string> lines) {
  LimitStringQueue = std::move(lines);
  ParameterLines.clear();
  for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
    // Slots past the end of the list are set to blank, so text from a longer earlier list doesn't
    // stay on the page. LimitStringQueue keeps the lines uncut, while the printed and exported
    // copies are cut to ParameterLineLength.
    std::string line = i < LimitStringQueue.size() ? LimitStringQueue[i].substr(0, ParameterLineLength) : "";
    limits_[i] = line;
    if (i < ExportedParameterLines) ParameterLines.push_back(line);
  }
}

ParameterSources AgingFamilyReport::parameterSources() const {
  ParameterSources sources;
  // Filled by setUpManagerLimit, so that has to run before the parameter lines are built.
  sources.restrictedManager = restrictedName_;
  sources.periodLabel = [](ULONG p) { return PeriodDescription(p).substr(0, 5); };
  sources.userDefinedCaption = [](bool job, ULONG number) {
    return UserDefinedCaption(job ? "JCHeader" : "ARCust", number);
  };
  return sources;
}

void AgingFamilyReport::startExport() {
  // Drops lines left by an earlier export before the title lines go in; heading_ must already be
  // set, as its text is copied here.
  RXQUEUE.Free();
  queue({CLIP(CompanyName.view())});
  queue({heading_.str()});
  queue({""});
}

void AgingFamilyReport::queue(const std::vector<std::string>& fields) const {
  if (!keepsExportLines()) return;
  std::string line;
  // The tab goes before each field but the first, and empty fields keep theirs, so columns stay
  // aligned: "A", "" and "B" give A, two tabs, then B.
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + CLIP(fields[i]);
  RXQUEUE.Line = line;
  RXQUEUE.Add();
}

}  // namespace kv
