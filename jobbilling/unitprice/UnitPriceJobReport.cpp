/*
 * Prints one job's report from the single company record: Start settles the job ID, OpenReport
 * fills the footer text, and the first TakeRecord hands the company to the member's printFor.
 */
#include "jobbilling/unitprice/UnitPriceJobReport.h"

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"

namespace kv {

UnitPriceJobReport::UnitPriceJobReport(const char* procedure, const char* module, int number, const char* pdfName,
                                       std::initializer_list<RELATIONMANAGER*> files)
    : ReportFrame(procedure, module, number) {
  Primary = &SYSTEMS;
  PdfName = pdfName;
  for (RELATIONMANAGER* file : files) AddFile(*file);
  Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
}

bool UnitPriceJobReport::Start() {
  JobID = CLIP(std::string(REPORTFILTER.view()).substr(0, 10));
  // JobID is already set here, so a member's startRun may use it.
  startRun();
  EMAILME = 0;
  return true;
}

void UnitPriceJobReport::OpenReport() {
  ReportFrame::OpenReport();
  footerMessage_ = CLIP(REPORTFOOTERMESSAGE);
  ApplyReportAppearance(report());
}

void UnitPriceJobReport::TakeRecord() {
  if (printed_) return;
  printed_ = true;
  // The copy keeps the company's values even if the member's own reads change the SYS buffer.
  const SYSTEMSRecord company = SYS;
  printFor(company);
}

std::string UnitPriceJobReport::readJob() const {
  CLEAR(JCHEADER);
  JCH.JobID = JobID;
  // A job that cannot be fetched still gets a title: ID 1001 gives "1001 - " with no name.
  if (ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID) != Level::Benign) CLEAR(JCHEADER);
  return JobID + " - " + CLIP(JCH.JobName.view());
}

}  // namespace kv
