/*
 * Builds the text lines that state an open-as-of report's limits, taken from the format record and
 * its selection lists. Lines are appended in a fixed order: headings, selections, ranges, kinds of
 * document, dates and then user-defined rows. A limit that is not switched on adds no line.
 */
#include "reports/aging/OpenAsOfParameterLines.h"

namespace kv {

namespace OpenAsOfParameterLinesInternal {

// The receipts first, then the invoices.
void addExclusions(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  // Each flag says that a kind is included, so a line is added when it is 0. With only TMBILLINGS
  // at 0, the single line is "T&M Invoices are excluded".
  const std::pair<BYTE, const char*> kinds[] = {
      {f.INVOICERECEIPTS, "Trade Receipts are excluded"},
      {f.PROGRESSBILLINGRECEIPTS, "Progress Receipts are excluded"},
      {f.TRADEINVOICES, "Trade invoices are excluded"},
      {f.TMBILLINGS, "T&M Invoices are excluded"},
      {f.PROGRESSBILLINGS, "Progress Billings are excluded"},
  };
  for (const auto& [on, text] : kinds) {
    if (!on) lines.push_back(text);
  }
}

// A date limit of another type than invoice or due date says nothing.
void addDates(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  if (f.SELECTEDDATES == 0) return;
  // The type holds one value, so at most one of these lines is added.
  if (f.DATELIMITTYPE.str() == "I") lines.push_back(DateRangeLine("Invoice Date", f));
  if (f.DATELIMITTYPE.str() == "D") lines.push_back(DateRangeLine("Due Date", f));
}

}  // namespace OpenAsOfParameterLinesInternal

std::vector<std::string> OpenAsOfParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                                const ParameterSources& s) {
  using namespace OpenAsOfParameterLinesInternal;
  std::vector<std::string> lines;
  AddHeadingLines(lines, "Accounts Receivable > Reports > AS OF Invoice Analysis", f);
  AddCustomerSelectionLine(lines, f, lists);
  AddJobSelectionLine(lines, f, lists);
  if (f.SELECTEDREF == 1) AddAccountRangeLine(lines, f);
  if (f.SELECTEDFP != 0) AddFiscalPeriodsLine(lines, f, s);
  AddInvoiceKindsOnlyLine(lines, f);
  addExclusions(lines, f);
  addDates(lines, f);
  for (const UserDefinedListRow& row : lists.userDefined) lines.push_back(UserDefinedParameterLine(row, s));
  return lines;
}

}  // namespace kv
