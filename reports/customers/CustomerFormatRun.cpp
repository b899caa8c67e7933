#include "reports/customers/CustomerFormatRun.h"

#include <cstdlib>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "reports/customers/CustomerListSelection.h"

namespace kv {

namespace CustomerFormatRunInternal {
constexpr std::size_t PrintedParameterLines = 12;
constexpr std::size_t ExportedParameterLines = 9;
}  // namespace CustomerFormatRunInternal

CustomerFormatRun::CustomerFormatRun(std::string procedure, std::string module, int number)
    : ReportFrame(std::move(procedure), std::move(module), number) {
  using namespace CustomerFormatRunInternal;
  Primary = &ARLIMITS;
  RecordsPerTick = 25;
  PdfName = "Customer List.pdf";
  wanted_ = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
  AddFile(RELATE::ARCUST);
  AddFile(RELATE::LIMLIST);
  AddFile(RELATE::USERDEF);
  AddFile(RELATE::USERFILE);
  Names.bindVariable("REPORTRUNDATE", runDate_);
  Names.bindVariable("REPORTRUNTIME", runTime_);
  Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
  for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
    Names.bindVariable("LIMIT" + std::to_string(i + 1), limits_[i]);
  }
}

// A listing without an export leaves the export switch as it found it.
bool CustomerFormatRun::Start() {
  if (OffersExport) EXPORTME = 0;
  EMAILME = 0;
  ReportPdfRequest = 0;
  PDFFILENAME = CLIP(PDFPATH.view()) + "\\" + PdfName;
  return true;
}

bool CustomerFormatRun::ValidateRecord() { return ARL.LimitID == wanted_; }

void CustomerFormatRun::OpenReport() {
  ReportFrame::OpenReport();
  ApplyReportAppearance(report());
  runDate_ = TODAY();
  runTime_ = CLOCK();
  footerMessage_ = CLIP(REPORTFOOTERMESSAGE.view());
}

void CustomerFormatRun::TakeRecord() {
  ARLIMITSRecord format = ARL;
  FormatListRows lists = ReadFormatListRows(format.LimitID);
  takeParameters(format, lists);
  PrintCustomers(format, lists);
  ARL = format;
}

bool CustomerFormatRun::TellNothingToPrint() {
  if (!previewing()) return false;
  MESSAGE(NothingToPrintText(RECORDS(ARCUST)), "Nothing to Print...", Icon::Exclamation,
          std::string_view(prompts().ButtonOk));
  return true;
}

// Twelve lines print in the footer; the export repeats the first nine.
void CustomerFormatRun::takeParameters(const ARLIMITSRecord& format, const FormatListRows& lists) {
  using namespace CustomerFormatRunInternal;
  std::vector<std::string> lines = CustomerListParameterLines(format, lists, SwitchLines(format));
  ParameterLines.clear();
  for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
    limits_[i] = i < lines.size() ? lines[i] : "";
    if (i < ExportedParameterLines) ParameterLines.push_back(limits_[i].str());
  }
}

}  // namespace kv
