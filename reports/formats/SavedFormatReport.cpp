/*
 * Carries a run from the ID in REPORTFILTER to one format record. The constructor parses the ID,
 * ValidateRecord lets only that record through, and TakeRecord copies it and hands over to the
 * member's TakeFormat. The date, time, footer message and parameter lines reach the page through
 * names bound once to this object's fields, so setting a field is enough to change what prints.
 */
#include "reports/formats/SavedFormatReport.h"

#include <cstdlib>
#include <utility>

#include "frame/ApplyReportAppearance.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

SavedFormatReport::SavedFormatReport(std::string procedure, std::string module, int number, std::string pdfName)
    : ReportFrame(std::move(procedure), std::move(module), number) {
  Primary = &ARLIMITS;
  RecordsPerTick = 25;
  PdfName = std::move(pdfName);
  // Text without a leading number gives 0, as strtoul answers, and the run then looks for a format
  // with ID 0.
  wanted_ = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
  Names.bindVariable("REPORTRUNDATE", runDate_);
  Names.bindVariable("REPORTRUNTIME", runTime_);
  Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
  for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
    Names.bindVariable("LIMIT" + std::to_string(i + 1), parameterLines_[i]);
  }
}

bool SavedFormatReport::Start() {
  if (OffersExport) EXPORTME = 0;
  EMAILME = 0;
  ReportPdfRequest = 0;
  PDFFILENAME = CLIP(PDFPATH.view()) + "\\" + PdfName;
  return true;
}

bool SavedFormatReport::ValidateRecord() { return ARL.LimitID == wanted_; }

void SavedFormatReport::OpenReport() {
  ReportFrame::OpenReport();
  ApplyReportAppearance(report());
  runDate_ = TODAY();
  runTime_ = CLOCK();
  footerMessage_ = CLIP(REPORTFOOTERMESSAGE.view());
}

void SavedFormatReport::TakeRecord() {
  // The copy keeps the format steady for the whole listing, whatever later happens to the ARL
  // buffer.
  format_ = ARL;
  if (TurnsLandscapeFormats && format_.ORIENTATION.str() == "L") ApplyLandscapeRequest(report());
  TakeFormat();
}

bool SavedFormatReport::TellNothingToPrint() {
  if (!previewing()) return false;
  MESSAGE(NothingToPrintText(RecordsAsked()), "Nothing to Print...", NothingToPrintIcon,
          std::string_view(prompts().ButtonOk));
  return true;
}

void SavedFormatReport::print(const std::string& band) { report().print("?" + band); }

void SavedFormatReport::setParameterLines(const std::vector<std::string>& lines) {
  ParameterLines.clear();
  for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
    // Lines not given are blanked, so nothing from an earlier call stays. With 10 lines given, ten
    // print and nine are exported.
    parameterLines_[i] = i < lines.size() ? lines[i] : std::string();
    if (i < ExportedParameterLines && i < lines.size()) ParameterLines.push_back(parameterLines_[i].str());
  }
}

std::vector<USHORT> SavedFormatReport::TaggedBatchIds() {
  std::vector<USHORT> batches;
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    batches.push_back(static_cast<USHORT>(TAGQUE.ID));
  }
  return batches;
}

}  // namespace kv
