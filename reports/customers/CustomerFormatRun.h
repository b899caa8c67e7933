// The run every customer listing shares: it finds the customer-list format
// whose ID REPORTFILTER holds, restates it in the page footer (and for the
// export), and hands it to the listing to print its customers. The
// previewer offers the PDF ("Customer List.pdf") and the mail, and the
// export when the listing has one; a run that prints nothing says so with
// the number of customers on file.
#pragma once

#include <string>
#include <vector>

#include "frame/ReportFrame.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/FixedString.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

class CustomerFormatRun : public ReportFrame {
public:
  CustomerFormatRun(std::string procedure, std::string module, int number);

protected:
  // ---- what each listing says ----
  // Lines that restate the listing's own switches, after the range.
  virtual std::vector<std::string> SwitchLines(const ARLIMITSRecord&) const { return {}; }
  // Prints the customers the format selects (the format is in the ARLIMITS
  // buffer too).
  virtual void PrintCustomers(const ARLIMITSRecord& format, const FormatListRows& lists) = 0;

  bool Start() override;
  bool ValidateRecord() override;
  void OpenReport() override;
  void TakeRecord() override;
  bool TellNothingToPrint() override;

private:
  void takeParameters(const ARLIMITSRecord& format, const FormatListRows& lists);

  ULONG wanted_ = 0;
  LONG runDate_ = 0;
  LONG runTime_ = 0;
  STRING<100> footerMessage_;
  STRING<150> limits_[12];
};

}  // namespace kv
