// The run every customer listing shares: it finds the customer-list format
// whose ID REPORTFILTER holds, restates it in the page footer (and for the
// export), and hands it to the listing to print its customers. The
// previewer offers the PDF ("Customer List.pdf") and the mail, and the
// export when the listing has one; a run that prints nothing says so with
// the number of customers on file. It stands on the saved-format report
// (SavedFormatReport), which holds the run's format, date, time, footer
// message and parameter lines; a listing lays out its landscape page itself.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "reports/aging/AgingSelection.h"
#include "reports/formats/SavedFormatReport.h"

namespace kv {

class CustomerFormatRun : public SavedFormatReport {
public:
  CustomerFormatRun(std::string procedure, std::string module, int number);

protected:
  // ---- what each listing says ----
  // Lines that restate the listing's own switches, after the range.
  virtual std::vector<std::string> SwitchLines(const ARLIMITSRecord&) const { return {}; }
  // Prints the customers the format selects (the format is in the ARLIMITS
  // buffer too).
  virtual void PrintCustomers(const ARLIMITSRecord& format, const FormatListRows& lists) = 0;

  void TakeFormat() override;
  long long RecordsAsked() override;
};

}  // namespace kv
