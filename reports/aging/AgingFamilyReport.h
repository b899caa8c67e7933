// The frame of the aging family: the aging, history and open-as-of reports,
// each running one saved format (its ID in REPORTFILTER) and, in view mode
// (AgingHistoryViewMode), filling the on-screen view instead of pages.
// What they share stands here once: the run's heading, date, time and
// footer names, the format's list rows, user-defined limits, orientation
// and readability bars, the manager limit, the company's aging day limits,
// the parameter lines the pages print and the export ends with, and the
// export queue with its title lines. A member report keeps only its own
// selection, bands, totals and export columns.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ReportFrame.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Types.h"
#include "receivables/AgingRule.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/AgingSelection.h"
#include "reports/aging/JobUserDefinedLimits.h"
#include "reports/aging/ManagerLimit.h"
#include "reports/aging/ReadabilityBars.h"

namespace kv {

class AgingFamilyReport : public ReportFrame {
public:
  static constexpr std::size_t PrintedParameterLines = 12;
  static constexpr std::size_t ExportedParameterLines = 9;
  static constexpr std::size_t ParameterLineLength = 100;

  bool viewMode() const { return viewMode_; }

protected:
  AgingFamilyReport(std::string procedure, std::string module, int number, std::string pdfName);

  bool Start() override;
  bool ValidateRecord() override;
  void OpenReport() override;

  // A format kept by an earlier version holds its project manager where
  // the state now is; the aging and history reports read it so.
  static void movePreviousManagerField(ARLIMITSRecord& format);
  // The format's list rows and user-defined limits, and the page's
  // orientation and bars as the format asks.
  void setUpFormat(const ARLIMITSRecord& format);
  // The company's aging day limits and the bucket captions made of them.
  void readAgingDays();
  // The signed-on user's restriction to the jobs they manage and the
  // format's project manager (0 none), with every job's managers read once.
  void setUpManagerLimit(ULONG projectManager);
  // Every customer the format selects (format_, its ranges closed), read
  // into the ARCUST buffer and handed to `take`, by ID from the start of
  // its range to its end or by name as the format sorts; a failed read is
  // told. `take` must leave the buffer and its file's position alone.
  void walkSelectedCustomers(const std::function<void()>& take);
  // A band, filled as the readability bars say; a page break starts the
  // bars again.
  void print(const std::string& band);
  void pageBreak();
  // The names of the commission band, for a member that has one.
  void bindCommissionNames();
  // The invoice's posted commission lines, each with what became of it,
  // printed and exported under the invoice; they add to no total.
  void printCommissions(ULONG invoiceId);
  // The lines become the run's parameters: the first twelve, cut to 100
  // characters, print on the pages; the first nine end the export.
  void setParameterLines(std::vector<std::string> lines);
  // What the parameter lines read besides the format: the restricted
  // employee, the fiscal periods' labels (the first five characters of
  // their descriptions) and the user-defined fields' captions.
  ParameterSources parameterSources() const;

  // The export starts empty, with the company's name, the heading and a
  // blank line; the member adds its column titles.
  void startExport();
  // A run for the view shows no preview, so that its lines could never be
  // exported: it makes none.
  bool keepsExportLines() const { return !viewMode_; }
  // One export line, its fields cut of trailing blanks and joined by tabs.
  void queue(const std::vector<std::string>& fields) const;

  ULONG wanted_ = 0;
  ARLIMITSRecord format_{};  // the format being run, its ranges closed
  bool viewMode_ = false;
  FormatListRows lists_;
  bool customerUserDefined_ = false;
  JobUserDefinedLimits jobLimits_;
  ReadabilityBars bars_{false, 0};
  ManagerLimit managerLimit_;
  JobManagers managers_;
  std::string restrictedName_;  // the restricted employee's name, "" none
  AgingLimits days_;

  // ---- what the bands of every member show ----
  LONG runDate_ = 0, runTime_ = 0;
  STRING<90> heading_;
  STRING<100> footerMessage_;
  STRING<10> caption1_, caption2_, caption3_;
  STRING<15> caption4_;
  STRING<100> limits_[PrintedParameterLines];
  STRING<20> commissionLabel_;
  STRING<50> employeeString_;
  DECIMAL<11, 2> commissionAmount_;
  // Wide enough for the timesheet's whole batch after the 46 characters
  // of "Selected for payment using timesheet in Batch ".
  STRING<60> commissionStatus_;
};

// A member's procedure: the report's run, then the on-screen view when the
// run filled it.
template <class MemberReport>
void RunAgingFamilyReport() {
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  bool viewMode;
  {
    MemberReport report;
    viewMode = report.viewMode();
    report.Run();
  }
  if (viewMode) CallProcedure("ListARAgingHistory");
  GLOBALRESPONSE = 1;
}

}  // namespace kv
