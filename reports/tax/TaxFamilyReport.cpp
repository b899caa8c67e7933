#include "reports/tax/TaxFamilyReport.h"

#include <cstdlib>
#include <utility>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/FiscalPeriods.h"

namespace kv {

TaxFamilyReport::TaxFamilyReport(std::string procedure, std::string module, int number, std::string pdfName)
    : ReportFrame(std::move(procedure), std::move(module), number) {
  Primary = &ARLIMITS;
  RecordsPerTick = 25;
  PdfName = std::move(pdfName);
  OffersExport = true;
  wanted_ = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
  AddFile(RELATE::LIMLIST);
  AddFile(RELATE::ARDETAIL);
  AddFile(RELATE::USERFILE);
  AddFile(RELATE::GLFISCAL);
  Names.bindVariable("REPORTRUNDATE", runDate_);
  Names.bindVariable("REPORTRUNTIME", runTime_);
  Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
  for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
    Names.bindVariable("LIMIT" + std::to_string(i + 1), limits_[i]);
  }
}

bool TaxFamilyReport::Start() {
  EXPORTME = 0;
  return true;
}

void TaxFamilyReport::OpenReport() {
  ReportFrame::OpenReport();
  ApplyReportAppearance(report());
  runDate_ = TODAY();
  runTime_ = CLOCK();
  footerMessage_ = CLIP(REPORTFOOTERMESSAGE.view());
}

bool TaxFamilyReport::TellNothingToPrint() {
  if (!previewing()) return false;
  bool opened = RELATE::ARDETAIL.Open() == Level::Benign;
  long long lines = RECORDS(ARDETAIL);
  if (opened) RELATE::ARDETAIL.Close();
  MESSAGE(NothingToPrintText(lines), "Nothing to Print...", Icon::Asterisk,
          std::string_view(prompts().ButtonOk));
  return true;
}

void TaxFamilyReport::takeFormat() {
  format_ = ARL;
  lists_ = ReadFormatListRows(format_.LimitID);
  if (format_.ORIENTATION.str() == "L") ApplyLandscapeRequest(report());
  bars_ = ReadabilityBars(format_.COLORBARS != 0, format_.BarColor);
  RXQUEUE.Free();
}

void TaxFamilyReport::setParameterLines(const std::vector<std::string>& lines) {
  ParameterLines.clear();
  for (std::size_t i = 0; i < PrintedParameterLines; ++i) {
    limits_[i] = i < lines.size() ? lines[i] : std::string();
    if (i < ExportedParameterLines && i < lines.size()) ParameterLines.push_back(lines[i]);
  }
}

void TaxFamilyReport::print(const std::string& band) {
  std::string use = "?" + band;
  if (bars_.on()) report()[use].fill = bars_.nextBand();
  report().print(use);
}

void TaxFamilyReport::queue(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + CLIP(fields[i]);
  RXQUEUE.Line = line;
  RXQUEUE.Add();
}

std::string TaxFamilyReport::periodLabel(ULONG period) {
  std::optional<FiscalPeriod> p = ReadFiscalPeriod(period);
  return p ? p->description.substr(0, 5) : std::string();
}

std::string TaxFamilyReport::amountText(const Decimal& amount, const char* picture) {
  return TRIM(FORMAT(amount, picture));
}

std::string TaxFamilyReport::dateText(LONG date) { return date == 0 ? std::string() : FORMAT(date, "@d01"); }

}  // namespace kv
