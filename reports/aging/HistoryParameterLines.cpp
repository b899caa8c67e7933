/*
 * Builds the block by appending to one vector, so the order of the calls is the order of the
 * printed lines. The switches for accounts, periods, voids and dates are tested here; the other
 * helpers are called for every format.
 */
#include "reports/aging/HistoryParameterLines.h"

namespace kv {

namespace HistoryParameterLinesInternal {

void addDates(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  if (f.SELECTEDDATES != 1) return;
  // Any other limit type adds no line, even with the dates switched on.
  if (f.DATELIMITTYPE.str() == "I") lines.push_back(DateRangeLine("Invoice Date", f));
  else if (f.DATELIMITTYPE.str() == "D") lines.push_back(DateRangeLine("Due Date", f));
}

}  // namespace HistoryParameterLinesInternal

std::vector<std::string> HistoryParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                               const ParameterSources& s) {
  using namespace HistoryParameterLinesInternal;
  std::vector<std::string> lines;
  AddHeadingLines(lines, AgingAndHistoryMenu, f);
  AddCustomerSelectionLine(lines, f, lists);
  AddJobSelectionLine(lines, f, lists);
  AddProjectManagerLine(lines, f);
  if (f.SELECTEDREF == 1) AddAccountRangeLine(lines, f);
  if (f.SELECTEDFP == 1) AddFiscalPeriodsLine(lines, f, s);
  AddExcludedKindLines(lines, f);
  // HistorySelection drops voided documents by this same field, so the text and the selection must
  // change together.
  if (f.NONJOB == 1) lines.push_back("Voided Invoices and Receipts are excluded");
  addDates(lines, f);
  AddInvoiceNumbersLine(lines, f);
  AddSalesRepresentativeLine(lines, f);
  AddRestrictedManagerLine(lines, s);
  return lines;
}

}  // namespace kv
