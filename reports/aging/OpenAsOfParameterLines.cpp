#include "reports/aging/OpenAsOfParameterLines.h"

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OpenAsOfParameterLinesInternal {

std::string date(LONG d) { return FORMAT(Value(d), "@d01"); }

// The receipts first, then the invoices.
void addExclusions(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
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
  std::string range = date(f.DATEFROM) + " and " + date(f.DATETO);
  if (f.DATELIMITTYPE.str() == "I") lines.push_back("Invoice Date between " + range);
  if (f.DATELIMITTYPE.str() == "D") lines.push_back("Due Date between " + range);
}

}  // namespace OpenAsOfParameterLinesInternal

std::vector<std::string> OpenAsOfParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                                const ParameterSources& s) {
  using namespace OpenAsOfParameterLinesInternal;
  std::vector<std::string> lines;
  lines.push_back("Accounts Receivable > Reports > AS OF Invoice Analysis");
  lines.push_back("Report Title: " + f.ReportTitle.str());
  AddCustomerSelectionLine(lines, f, lists);
  AddJobSelectionLine(lines, f, lists);
  if (f.SELECTEDREF == 1) AddAccountRangeLine(lines, f);
  if (f.SELECTEDFP != 0) AddFiscalPeriodsLine(lines, f, s);
  std::string kindsOnly = f.InvoiceKindsOnly.str();
  if (kindsOnly == "T") lines.push_back("Trade Invoices Only");
  if (kindsOnly == "P") lines.push_back("Progress Invoices Only");
  addExclusions(lines, f);
  addDates(lines, f);
  for (const UserDefinedListRow& row : lists.userDefined) lines.push_back(UserDefinedParameterLine(row, s));
  return lines;
}

}  // namespace kv
