// The frame the sales and use tax reports share: each runs the tax format
// whose ID REPORTFILTER holds and prints the whole report while that format
// is current. What they share stands here once: the run's date, time,
// footer message and parameter lines, the page turned for a landscape
// format, readability bars counted over every band of the run, the export
// queue with its heading lines, and the "Nothing to Print..." message that
// counts the posted invoice lines. A member keeps its selection, bands and
// export columns.
#pragma once

#include <string>
#include <vector>

#include "frame/ReportFrame.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Types.h"
#include "reports/aging/AgingSelection.h"
#include "reports/aging/ReadabilityBars.h"

namespace kv {

class TaxFamilyReport : public ReportFrame {
public:
  static constexpr std::size_t PrintedParameterLines = 12;
  static constexpr std::size_t ExportedParameterLines = 9;

protected:
  TaxFamilyReport(std::string procedure, std::string module, int number, std::string pdfName);

  bool Start() override;
  bool ValidateRecord() override { return ARL.LimitID == wanted_; }
  void OpenReport() override;
  bool TellNothingToPrint() override;

  // The format in the buffer becomes the run's: its list rows, the page
  // turned when it asks for landscape, its bars, and the export emptied.
  void takeFormat();
  // The lines print in the footer (the first twelve) and end the export
  // (the first nine).
  void setParameterLines(const std::vector<std::string>& lines);
  // A band, filled as the bars say; the bars count on across pages.
  void print(const std::string& band);
  // One export line of fields joined by tabs.
  static void queue(const std::vector<std::string>& fields);
  // A period's label for the parameter lines: the first five characters
  // of its description.
  static std::string periodLabel(ULONG period);
  // An amount as the export writes it: left-justified in its picture,
  // blank when the picture blanks a 0.
  static std::string amountText(const Decimal& amount, const char* picture = "@n-19.2");
  static std::string dateText(LONG date);

  ULONG wanted_ = 0;
  ARLIMITSRecord format_{};  // as stored; the members close its bounds
  FormatListRows lists_;
  ReadabilityBars bars_{false, 0};

  LONG runDate_ = 0, runTime_ = 0;
  STRING<100> footerMessage_;
  STRING<100> limits_[PrintedParameterLines];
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
