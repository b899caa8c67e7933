// The frame the sales and use tax reports share, on the saved-format report
// (SavedFormatReport: the run's format, date, time, footer message,
// parameter lines and landscape page): each runs the tax format whose ID
// REPORTFILTER holds and prints the whole report while that format is
// current. What the tax reports share besides stands here once: the
// format's list rows, readability bars counted over every band of the run,
// the export queue with its heading lines, and the "Nothing to Print..."
// message that counts the posted invoice lines, and the warning over the
// invoices and sales that charged tax without a tax code, which every
// member lists in a group of its own rather than leave their tax out. A
// member keeps its selection, bands and export columns.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Procedures.h"
#include "platform/runtime/Types.h"
#include "reports/aging/AgingSelection.h"
#include "reports/aging/ReadabilityBars.h"
#include "reports/formats/SavedFormatReport.h"

namespace kv {

// What the warning over tax charged without a tax code says.
inline constexpr const char* NoTaxCodeWarning =
    "Tax was charged without a tax code: these amounts are in no tax code's totals.";

class TaxFamilyReport : public SavedFormatReport {
protected:
  TaxFamilyReport(std::string procedure, std::string module, int number, std::string pdfName);

  long long RecordsAsked() override;

  // The format's list rows and bars become the run's, and the export is
  // emptied; a member's TakeFormat begins with it.
  void takeFormat();
  // A band, filled as the bars say; the bars count on across pages.
  void print(const std::string& band);
  // One export line of fields joined by tabs.
  static void queue(const std::vector<std::string>& fields);
  // The warning band over tax charged without a tax code, and its line.
  void printNoCodeWarning();
  // A period's label for the parameter lines: the first five characters
  // of its description.
  static std::string periodLabel(ULONG period);
  // An amount as the export writes it: left-justified in its picture,
  // blank when the picture blanks a 0.
  static std::string amountText(const Decimal& amount, const char* picture = "@n-19.2");
  static std::string dateText(LONG date);

  FormatListRows lists_;
  ReadabilityBars bars_{false, 0};
};

// A member's procedure: its run, GLOBALRESPONSE 1 after it.
template <class MemberReport>
void RunTaxFamilyReport() {
  GLOBALREQUEST = 0;
  {
    MemberReport report;
    report.Run();
  }
  GLOBALRESPONSE = 1;
}

}  // namespace kv
