#include "reports/aging/HistoryParameterLines.h"

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace HistoryParameterLinesInternal {

std::string plain(const Decimal& d) { return Decimal(d).toString(0); }
std::string date(LONG d) { return FORMAT(Value(d), "@d01"); }

void addCustomersAndJobs(std::vector<std::string>& lines, const ARLIMITSRecord& f, const FormatListRows& lists) {
  if (f.SELECTEDCUSTOMERS == 1) {
    lines.push_back("Customers from " + std::to_string(f.CUSTOMERFROM) + " to " + std::to_string(f.CUSTOMERTO));
  } else if (f.SELECTEDCUSTOMERS == 2) {
    std::string line = "Customers:";
    for (ULONG id : lists.customersInOrder) line += " " + std::to_string(id);
    lines.push_back(CutListLine(line));
  }
  if (f.SELECTEDJOBS == 1) {
    lines.push_back("Jobs from " + f.JobFrom.str() + " to " + f.JobTo.str());
  } else if (f.SELECTEDJOBS == 2) {
    std::string line = "Jobs:";
    for (const std::string& job : lists.jobsInOrder) line += " " + job;
    lines.push_back(CutListLine(line));
  }
}

void addAccountsAndPeriods(std::vector<std::string>& lines, const ARLIMITSRecord& f, const ParameterSources& s) {
  if (f.SELECTEDREF == 1) {
    std::string first = plain(f.REFFROM), last = plain(f.REFTO);
    lines.push_back(first != last ? "Receivables Accouts: " + first + " to " + last : "Receivables Account: " + first);
  }
  if (f.SELECTEDFP != 1) return;
  ULONG first = static_cast<ULONG>(Decimal(f.FPFROM).toInt64());
  ULONG last = static_cast<ULONG>(Decimal(f.FPTO).toInt64());
  auto label = [&](ULONG p) { return s.periodLabel ? CLIP(s.periodLabel(p)) : std::string(); };
  if (first != last) {
    lines.push_back("Fiscal Periods from (" + std::to_string(first) + ")" + label(first) + " to (" +
                    std::to_string(last) + ")" + label(last));
  } else {
    lines.push_back("Fiscal Period (" + std::to_string(first) + ")" + label(first));
  }
}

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
  addCustomersAndJobs(lines, f, lists);
  if (!TRIM(f.NameFrom.view()).empty()) lines.push_back("Project Manager: " + f.NameFrom.str());
  addAccountsAndPeriods(lines, f, s);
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
