#include "reports/aging/HistoryParameterLines.h"

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace HistoryParameterLinesInternal {

std::string date(LONG d) { return FORMAT(Value(d), "@d01"); }

void addExclusions(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  const std::pair<BYTE, const char*> kinds[] = {
      {f.TRADEINVOICES, "Trade invoices are excluded"},
      {f.TMBILLINGS, "T&M Invoices are excluded"},
      {f.PROGRESSBILLINGS, "Progress Billings are excluded"},
      {f.SELECTEDINVOICES, "Retention Payment Invoices are excluded"},
      {f.INVOICERECEIPTS, "Trade Receipts are excluded"},
      {f.PROGRESSBILLINGRECEIPTS, "Progress Receipts are excluded"},
      {f.INCLUDERECONCILEDITEMS, "Miscellaneous Receipts are excluded"},
  };
  for (const auto& [on, text] : kinds) {
    if (!on) lines.push_back(text);
  }
  if (f.NONJOB == 1) lines.push_back("Voided Invoices and Receipts are excluded");
}

void addDates(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  if (f.SELECTEDDATES != 1) return;
  std::string range = date(f.DATEFROM) + " and " + date(f.DATETO);
  if (f.DATELIMITTYPE.str() == "I") lines.push_back("Invoice Date between " + range);
  else if (f.DATELIMITTYPE.str() == "D") lines.push_back("Due Date between " + range);
}

}  // namespace HistoryParameterLinesInternal

std::vector<std::string> HistoryParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                               const ParameterSources& s) {
  using namespace HistoryParameterLinesInternal;
  std::vector<std::string> lines;
  lines.push_back("Accounts Receivable > Reports > Aging & History Reports");
  lines.push_back("Report Title: " + f.ReportTitle.str());
  AddCustomerSelectionLine(lines, f, lists);
  AddJobSelectionLine(lines, f, lists);
  if (!TRIM(f.NameFrom.view()).empty()) lines.push_back("Project Manager: " + f.NameFrom.str());
  if (f.SELECTEDREF == 1) AddAccountRangeLine(lines, f);
  if (f.SELECTEDFP == 1) AddFiscalPeriodsLine(lines, f, s);
  addExclusions(lines, f);
  addDates(lines, f);
  if (f.RETENTIONINAPPROVEDAMOUNT == 1) {
    std::string first = CLIP(f.CustomerList.view()), last = CLIP(f.NameTo.view());
    lines.push_back(first != last ? "Invoice Numbers from " + first + " to " + last : "Invoice Number " + first + " only");
  }
  if (!TRIM(f.MemoField.view()).empty()) lines.push_back("Sales Representative: " + CLIP(f.MemoField.view()));
  if (!s.restrictedManager.empty()) lines.push_back("Jobs managed by " + s.restrictedManager + " only");
  return lines;
}

}  // namespace kv
