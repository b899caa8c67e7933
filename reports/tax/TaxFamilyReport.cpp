/*
 * Gives a tax report's bands and export lines one way out: bands go to the report engine, lines to
 * RXQUEUE. Both rest on takeFormat having run for the current format, since it builds the bars
 * that print counts through and empties the queue that the lines go into.
 */
#include "reports/tax/TaxFamilyReport.h"

#include <utility>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/FiscalPeriods.h"

namespace kv {

TaxFamilyReport::TaxFamilyReport(std::string procedure, std::string module, int number, std::string pdfName)
    : SavedFormatReport(std::move(procedure), std::move(module), number, std::move(pdfName)) {
  OffersExport = true;
  NothingToPrintIcon = Icon::Asterisk;
  AddFile(RELATE::LIMLIST);
  AddFile(RELATE::ARDETAIL);
  AddFile(RELATE::USERFILE);
  AddFile(RELATE::GLFISCAL);
}

// Closes the file only when its own Open returned Benign, so that a failed open is not paired with
// a Close.
long long TaxFamilyReport::RecordsAsked() {
  bool opened = RELATE::ARDETAIL.Open() == Level::Benign;
  long long lines = RECORDS(ARDETAIL);
  if (opened) RELATE::ARDETAIL.Close();
  return lines;
}

void TaxFamilyReport::takeFormat() {
  lists_ = ReadFormatListRows(format().LimitID);
  bars_ = ReadabilityBars(format().COLORBARS != 0, format().BarColor);
  RXQUEUE.Free();
}

void TaxFamilyReport::print(const std::string& band) {
  std::string use = "?" + band;
  // The fill has to be set before the band prints, and nextBand moves the count on, so call it
  // once per band.
  if (bars_.on()) report()[use].fill = bars_.nextBand();
  report().print(use);
}

void TaxFamilyReport::queue(const std::vector<std::string>& fields) {
  std::string line;
  // An empty field still gets its tab, which keeps the columns aligned: {"", "Date"} becomes a
  // tab, then Date.
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + CLIP(fields[i]);
  RXQUEUE.Line = line;
  RXQUEUE.Add();
}

void TaxFamilyReport::printNoCodeWarning() {
  print("NOCODETAXWARNING");
  queue({NoTaxCodeWarning});
}

std::string TaxFamilyReport::periodLabel(ULONG period) {
  std::optional<FiscalPeriod> p = ReadFiscalPeriod(period);
  // A period that can't be read gives an empty label.
  return p ? p->description.substr(0, 5) : std::string();
}

std::string TaxFamilyReport::amountText(const Decimal& amount, const char* picture) {
  return TRIM(FORMAT(amount, picture));
}

std::string TaxFamilyReport::dateText(LONG date) { return date == 0 ? std::string() : FORMAT(date, "@d01"); }

}  // namespace kv
