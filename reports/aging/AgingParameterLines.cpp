/*
 * Restates a saved format's selection as lines of text, leaving the format unchanged.
 * AgingParameterLines calls the Add functions in a fixed order, and each appends to the same
 * vector or leaves it alone when its limit is not in use. The order matters beyond looks, because
 * the report frame prints and exports just the first lines of the block.
 */
#include "reports/aging/AgingParameterLines.h"

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

// The one definition behind the header's extern. The functions below neither fill nor read it;
// they work on the vector passed to them or return a new one.
std::vector<std::string> LimitStringQueue;

namespace AgingParameterLinesInternal {

constexpr std::size_t LongestListLine = 99;
constexpr std::size_t CutFrom = 89;  // position 90, counting from 1
constexpr std::size_t CutTo = 99;    // position 100

std::string plain(const Decimal& d) { return Decimal(d).toString(0); }
std::string date(LONG d) { return FORMAT(Value(d), "@d01"); }

// Chooses between invoice date, overdue range and due date by the same fields as the invoice
// selection, so a change to either choice must be made in both.
void addDates(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  if (f.SELECTEDDATES != 1) return;
  if (f.DATELIMITTYPE.str() == "I") {
    lines.push_back(DateRangeLine("Invoice Date", f));
  } else if (f.LABELFORMAT.str() != "User") {
    // The range text goes in as the format holds it, "31-60" giving "Overdue 31-60 days"; DATEFROM
    // and DATETO play no part.
    lines.push_back("Overdue " + f.LABELFORMAT.str() + " days");
  } else {
    lines.push_back(DateRangeLine("Due Date", f));
  }
}

}  // namespace AgingParameterLinesInternal

void AddCustomerSelectionLine(std::vector<std::string>& lines, const ARLIMITSRecord& f, const FormatListRows& lists) {
  // 1 is a range and 2 a list; any other value adds no line.
  if (f.SELECTEDCUSTOMERS == 1) {
    lines.push_back("Customers from " + std::to_string(f.CUSTOMERFROM) + " to " + std::to_string(f.CUSTOMERTO));
  } else if (f.SELECTEDCUSTOMERS == 2) {
    std::string line = "Customers:";
    // The blank before each number is where CutListLine may cut, so a shortened list never ends in
    // half a number.
    for (ULONG id : lists.customersInOrder) line += " " + std::to_string(id);
    lines.push_back(CutListLine(line));
  }
}

void AddJobSelectionLine(std::vector<std::string>& lines, const ARLIMITSRecord& f, const FormatListRows& lists) {
  if (f.SELECTEDJOBS == 1) {
    lines.push_back("Jobs from " + f.JobFrom.str() + " to " + f.JobTo.str());
  } else if (f.SELECTEDJOBS == 2) {
    std::string line = "Jobs:";
    for (const std::string& job : lists.jobsInOrder) line += " " + job;
    lines.push_back(CutListLine(line));
  }
}

// SELECTEDREF is not tested here, so the caller must do it, or the line appears for a format
// without an account limit.
void AddAccountRangeLine(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  using namespace AgingParameterLinesInternal;
  // The ends are compared as the texts to be printed, so two that print alike give the
  // single-account line.
  std::string first = plain(f.REFFROM), last = plain(f.REFTO);
  lines.push_back(first != last ? "Receivables Accouts: " + first + " to " + last : "Receivables Account: " + first);
}

// Like the account line, this leaves the test of its switch, SELECTEDFP, to the caller.
void AddFiscalPeriodsLine(std::vector<std::string>& lines, const ARLIMITSRecord& f, const ParameterSources& s) {
  ULONG first = static_cast<ULONG>(Decimal(f.FPFROM).toInt64());
  ULONG last = static_cast<ULONG>(Decimal(f.FPTO).toInt64());
  // Calling an empty std::function throws, so without a label source the label is left empty and
  // the number stands alone, as in "Fiscal Period (4)".
  auto label = [&](ULONG p) { return s.periodLabel ? CLIP(s.periodLabel(p)) : std::string(); };
  if (first != last) {
    lines.push_back("Fiscal Periods from (" + std::to_string(first) + ")" + label(first) + " to (" +
                    std::to_string(last) + ")" + label(last));
  } else {
    lines.push_back("Fiscal Period (" + std::to_string(first) + ")" + label(first));
  }
}

void AddHeadingLines(std::vector<std::string>& lines, const std::string& menu, const ARLIMITSRecord& f) {
  lines.push_back(menu);
  lines.push_back("Report Title: " + f.ReportTitle.str());
}

void AddProjectManagerLine(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  // NameFrom carries the project manager's name in these formats; a blank one adds nothing.
  if (!TRIM(f.NameFrom.view()).empty()) lines.push_back("Project Manager: " + f.NameFrom.str());
}

void AddInvoiceKindsOnlyLine(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  std::string kindsOnly = f.InvoiceKindsOnly.str();
  if (kindsOnly == "T") lines.push_back("Trade Invoices Only");
  if (kindsOnly == "P") lines.push_back("Progress Invoices Only");
}

void AddExcludedKindLines(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  // The order of this table is the order of the lines. Some switches go by unlike names:
  // SELECTEDINVOICES governs retention payments and INCLUDERECONCILEDITEMS miscellaneous receipts.
  // With TMBILLINGS at 0 and the others set, "T&M Invoices are excluded" is the one line added.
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
}

void AddInvoiceNumbersLine(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  if (f.RETENTIONINAPPROVEDAMOUNT != 1) return;
  // The same switch and fields as in the invoice number selection. Trailing blanks are clipped
  // first, so that padding cannot make two equal ends look like a range.
  std::string first = CLIP(f.CustomerList.view()), last = CLIP(f.NameTo.view());
  lines.push_back(first != last ? "Invoice Numbers from " + first + " to " + last : "Invoice Number " + first + " only");
}

void AddSalesRepresentativeLine(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  if (!TRIM(f.MemoField.view()).empty()) lines.push_back("Sales Representative: " + CLIP(f.MemoField.view()));
}

void AddRestrictedManagerLine(std::vector<std::string>& lines, const ParameterSources& s) {
  if (!s.restrictedManager.empty()) lines.push_back("Jobs managed by " + s.restrictedManager + " only");
}

std::string DateRangeLine(const std::string& limited, const ARLIMITSRecord& f) {
  using namespace AgingParameterLinesInternal;
  return limited + " between " + date(f.DATEFROM) + " and " + date(f.DATETO);
}

std::string UserDefinedParameterLine(const UserDefinedListRow& row, const ParameterSources& s) {
  std::string heading = row.job ? "Job User Defined:" : "Customer User Defined:";
  // Tested before the caption is asked for, so userDefinedCaption receives only numbers from 1 to
  // 15.
  if (row.field < 1 || row.field > 15) return heading;
  std::string caption = s.userDefinedCaption ? CLIP(s.userDefinedCaption(row.job, row.field)) : std::string();
  return heading + " " + caption + " = " + row.value;
}

std::string CutListLine(const std::string& line) {
  using namespace AgingParameterLinesInternal;
  if (line.size() <= LongestListLine) return line;
  // The search starts at index 89 and the cut drops the blank itself: a 140-character line with
  // its first such blank at index 93 keeps 93 characters and becomes 96 long with the dots.
  std::size_t blank = line.find(' ', CutFrom);
  // With no blank from index 89 to 99 the line comes back whole, without dots.
  if (blank == std::string::npos || blank > CutTo) return line;
  return line.substr(0, blank) + "...";
}

std::vector<std::string> AgingParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                             const ParameterSources& s) {
  using namespace AgingParameterLinesInternal;
  std::vector<std::string> lines;
  AddHeadingLines(lines, AgingAndHistoryMenu, f);
  AddCustomerSelectionLine(lines, f, lists);
  // HISTORICALAGING holds the number of the chosen state, not a yes or no; 0 stands for all states
  // and adds no line.
  if (f.HISTORICALAGING != 0) lines.push_back("Only customers located in " + s.stateName);
  AddJobSelectionLine(lines, f, lists);
  // NONJOB is the switch that leaves out voided transactions here.
  if (f.NONJOB) lines.push_back("Voided Transactions are Omitted from Listing");
  AddProjectManagerLine(lines, f);
  if (f.SELECTEDREF == 1) AddAccountRangeLine(lines, f);
  if (f.SELECTEDFP == 1) AddFiscalPeriodsLine(lines, f, s);
  AddInvoiceKindsOnlyLine(lines, f);
  AddExcludedKindLines(lines, f);
  AddRestrictedManagerLine(lines, s);
  addDates(lines, f);
  std::string type = f.CUSTOMERTYPE.str();
  if (type == "B") lines.push_back("Balance Forward Only");
  if (type == "O") lines.push_back("Open Item Only");
  AddInvoiceNumbersLine(lines, f);
  AddSalesRepresentativeLine(lines, f);
  // These come last, one line per row, so they are the first to fall outside the twelve printed
  // and nine exported lines when a format sets many limits.
  for (const UserDefinedListRow& row : lists.userDefined) lines.push_back(UserDefinedParameterLine(row, s));
  return lines;
}

}  // namespace kv
