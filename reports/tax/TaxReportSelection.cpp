/*
 * Decides which invoices, cash sales and tax codes a tax format lets through, and words its
 * choices as parameter lines. TaxFormatWithClosedBounds comes before the selection tests, which
 * compare against the upper bounds it fills in. Several fields hold something other than their
 * names say: JobFrom and JobTo bound tax codes, NameFrom and NameTo bound states, and REFFROM and
 * REFTO bound paid dates, each switched by SELECTEDJOBS, SELECTEDINVOICES and SELECTEDREF. The
 * functions keep no state of their own; everything comes in through the arguments.
 */
#include "reports/tax/TaxReportSelection.h"

#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"

namespace kv {

namespace TaxReportSelectionInternal {

constexpr ULONG LastCustomer = 99999999;
constexpr LONG OpenDateSpan = 1000;
constexpr std::size_t ParameterLineLength = 50;

long long number(const Decimal& d) { return d.toInt64(); }

// The range applies only when SELECTEDFP is 1, and both ends belong to it: 3 to 5 passes 3, 4 and
// 5. Any other setting passes every period.
bool inPeriods(const ARLIMITSRecord& f, long long period) {
  return f.SELECTEDFP != 1 || (number(f.FPFROM) <= period && period <= number(f.FPTO));
}

bool inInvoiceDates(const ARLIMITSRecord& f, LONG date) {
  return f.SELECTEDDATES != 1 || (f.DATEFROM <= date && date <= f.DATETO);
}

// The bounds are decimals, so they are turned into whole day numbers first. An invoice whose paid
// date is 0 drops out as soon as REFFROM is above 0.
bool inPaidDates(const ARLIMITSRecord& f, LONG date) {
  return f.SELECTEDREF != 1 || (number(f.REFFROM) <= date && date <= number(f.REFTO));
}

std::string dateText(long long day) { return day == 0 ? std::string() : FORMAT(Value(day), "@d01"); }

// "<single>X" when both bounds agree, else "<from>X to Y".
std::string rangeLine(const std::string& single, const std::string& from, const std::string& first,
                      const std::string& last) {
  // Compares the finished texts, so customers 12 and 12 give "Customer: 12", while 12 and 40 give
  // "Customers from 12 to 40".
  if (first == last) return single + first;
  return from + first + " to " + last;
}

void addDateLines(std::vector<std::string>& lines, const ARLIMITSRecord& f, const PeriodLabel& label) {
  if (f.SELECTEDDATES == 1) {
    lines.push_back(rangeLine("Invoice Date: ", "Invoice Dates from ", dateText(f.DATEFROM), dateText(f.DATETO)));
  }
  if (f.SELECTEDREF == 1) {
    lines.push_back(
        rangeLine("Paid Date: ", "Paid Dates from ", dateText(number(f.REFFROM)), dateText(number(f.REFTO))));
  }
  if (f.SELECTEDFP == 1) {
    // The label function may be empty; the line is then written without a label instead of calling
    // it.
    auto labelOf = [&](const Decimal& p) { return label ? CLIP(label(static_cast<ULONG>(number(p)))) : std::string(); };
    // Compares the period numbers, not their labels: TaxFamilyReport::periodLabel keeps five
    // characters, so two different periods can read alike.
    if (number(f.FPFROM) == number(f.FPTO)) {
      lines.push_back("Fiscal Period: " + labelOf(f.FPFROM));
    } else {
      lines.push_back("Fiscal Periods from " + labelOf(f.FPFROM) + " to " + labelOf(f.FPTO));
    }
  }
}

void addCustomerLine(std::vector<std::string>& lines, const ARLIMITSRecord& f, const FormatListRows& lists) {
  if (f.SELECTEDCUSTOMERS == 1) {
    lines.push_back(rangeLine("Customer: ", "Customers from ", std::to_string(f.CUSTOMERFROM),
                              std::to_string(f.CUSTOMERTO)));
  } else if (f.SELECTEDCUSTOMERS == 2) {
    // A long list runs past ParameterLineLength, and cut then drops its tail, even in the middle
    // of a number.
    std::string line = "Customers:";
    for (ULONG customer : lists.customersInOrder) line += " " + std::to_string(customer);
    lines.push_back(line);
  }
}

void addStateLine(std::vector<std::string>& lines, const ARLIMITSRecord& f) {
  if (f.SELECTEDINVOICES != 1) return;
  std::string first = CLIP(f.NameFrom.view()), last = CLIP(f.NameTo.view());
  lines.push_back(first == last ? "State: " + last : "States from " + first + " to " + last);
}

std::string cashRegisterLine(const ARLIMITSRecord& f) {
  return f.CHANGEORDERS != 0 ? "Cash Register sales are included" : "Cash Register sales are NOT included";
}

std::vector<std::string> cut(std::vector<std::string> lines) {
  for (std::string& line : lines) line = line.substr(0, ParameterLineLength);
  return lines;
}

// Expects a trimmed type. Any type but these three reads as the combined report, in step with
// TaxReportProcedure, which sends the same types there.
std::string reportTypeText(std::string_view type) {
  if (type == "I") return "Sales Tax Summary w/Invoice Detail";
  if (type == "R") return "Sales Register";
  if (type == "S") return "Streamlined Sales Tax (SST) by State";
  return "Combined Use Tax & Sales Tax";
}

}  // namespace TaxReportSelectionInternal

// Works on a copy, so the caller's format keeps its bounds as stored.
ARLIMITSRecord TaxFormatWithClosedBounds(const ARLIMITSRecord& format, LONG today) {
  ARLIMITSRecord f = format;
  // This must come before the NameTo fill below: a NameTo of "None" first turns blank, then
  // becomes fifty Z's. A blank NameFrom needs no fill, since no state sorts before an empty text.
  if (f.SELECTEDINVOICES != 0) {
    if (TRIM(f.NameFrom.view()) == "None") f.NameFrom = "";
    if (TRIM(f.NameTo.view()) == "None") f.NameTo = "";
  }
  // A 0 here means no upper limit; left as it is, the range test would turn away every customer
  // above 0.
  if (f.SELECTEDCUSTOMERS == 1 && f.CUSTOMERTO == 0) f.CUSTOMERTO = TaxReportSelectionInternal::LastCustomer;
  if (f.SELECTEDJOBS == 1 && TRIM(f.JobTo.view()).empty()) f.JobTo = std::string(10, 'Z');
  // An open end reaches 1000 days past today, so invoices dated ahead still count up to that day.
  if (f.SELECTEDDATES == 1 && f.DATETO == 0) f.DATETO = today + TaxReportSelectionInternal::OpenDateSpan;
  if (f.SELECTEDINVOICES == 1 && TRIM(f.NameTo.view()).empty()) f.NameTo = std::string(50, 'Z');
  return f;
}

// Setting 1 tests a range, 2 the format's own list, and any other passes everyone. A cash sale
// without a customer carries ID 0, so a range starting at 1 leaves it out.
bool TaxCustomerSelected(const ARLIMITSRecord& f, const FormatListRows& lists, ULONG customer) {
  if (f.SELECTEDCUSTOMERS == 1) return f.CUSTOMERFROM <= customer && customer <= f.CUSTOMERTO;
  if (f.SELECTEDCUSTOMERS == 2) return lists.customers.count(customer) != 0;
  return true;
}

bool TaxInvoiceSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARINVRecord& invoice,
                        TaxRules rules) {
  using namespace TaxReportSelectionInternal;
  if (invoice.Voided != 0) return false;
  // Each billing type is dropped only when its own flag is 0; a type with no flag here goes on to
  // the tests below.
  if (IsInvoiceType(invoice.Type, InvoiceType::Trade) && f.TRADEINVOICES == 0) return false;
  if (IsInvoiceType(invoice.Type, InvoiceType::TimeAndMaterial) && f.TMBILLINGS == 0) return false;
  if (IsInvoiceType(invoice.Type, InvoiceType::ProgressBilling) && f.PROGRESSBILLINGS == 0) return false;
  // Retention billings have no flag in the format: the rules decide, so Register drops them and
  // Summary keeps them.
  if (IsInvoiceType(invoice.Type, InvoiceType::RetentionBilling) && rules == TaxRules::Register) return false;
  if (!TaxCustomerSelected(f, lists, invoice.CustomerID)) return false;
  if (!inInvoiceDates(f, invoice.InvoiceDate)) return false;
  if (!inPaidDates(f, invoice.PaidDate)) return false;
  return inPeriods(f, invoice.FPPosted);
}

bool TaxCashSaleSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const CSHEADERRecord& sale,
                         bool paidDatesApply) {
  using namespace TaxReportSelectionInternal;
  // Where paid dates apply, the sale's own date stands in for one. CombinedTaxReport passes false,
  // so its paid date range does not narrow the cash sales.
  return TaxCustomerSelected(f, lists, sale.CUSTOMERID) && inInvoiceDates(f, sale.Date) &&
         (!paidDatesApply || inPaidDates(f, sale.Date)) && inPeriods(f, sale.FPPosted);
}

// The format's customer and billing type choices play no part for payables; only voiding, dates
// and period do.
bool UseTaxInvoiceSelected(const ARLIMITSRecord& f, const APINVRecord& invoice) {
  using namespace TaxReportSelectionInternal;
  return invoice.Voided == 0 && inInvoiceDates(f, invoice.InvoiceDate) && inPaidDates(f, invoice.PaidDate) &&
         inPeriods(f, invoice.FPPosted);
}

// Bounds compare as text, character by character, with both ends included: "A" to "C" passes "B1"
// and "C" but not "C1". A code that CombinedTaxReport can't find in ARTCODE has an empty state, so
// any state range with a lower bound drops it.
bool TaxCodeSelected(const ARLIMITSRecord& f, std::string_view code, std::string_view state) {
  std::string c = CLIP(code), s = CLIP(state);
  if (f.SELECTEDJOBS == 1 && (c < CLIP(f.JobFrom.view()) || c > CLIP(f.JobTo.view()))) return false;
  if (f.SELECTEDINVOICES == 1 && (s < CLIP(f.NameFrom.view()) || s > CLIP(f.NameTo.view()))) return false;
  return true;
}

// The line's use tax code wins, by its first 10 characters; TaxCode serves only when that is
// blank. With both blank the result is blank too, and addPayablesLines skips the line.
std::string UseTaxCodeOf(const APDETAILRecord& line) {
  std::string useTax = CLIP(line.UseTaxCode.view().substr(0, 10));
  if (!TRIM(useTax).empty()) return useTax;
  return CLIP(line.TaxCode.view());
}

std::string RegisterTotalsCaption(std::string_view code) {
  std::string c = CLIP(code);
  if (TRIM(c).empty()) return "Totals for Invoices with No Tax Code:";
  return "Totals for Tax Code " + c + ":";
}

std::vector<std::string> TaxReportParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                                 const PeriodLabel& periodLabel) {
  using namespace TaxReportSelectionInternal;
  // The caption takes 14 of the 50 characters that cut leaves, so the title shows at most 36.
  std::vector<std::string> lines{"Report Title: " + CLIP(f.ReportTitle.view())};
  if (f.SELECTEDJOBS == 1) lines.push_back("Tax Codes from " + CLIP(f.JobFrom.view()) + " to " + CLIP(f.JobTo.view()));
  addDateLines(lines, f, periodLabel);
  addCustomerLine(lines, f, lists);
  std::string type = TRIM(f.REPORTTYPE.view());
  // Only types "I" and "S" say whether cash register sales are in; CombinedTaxParameterLines says
  // it for every format.
  if (type == "I" || type == "S") lines.push_back(cashRegisterLine(f));
  if (f.TRADEINVOICES == 0) lines.push_back("Report Excludes Trade Invoices");
  if (f.TMBILLINGS == 0) lines.push_back("Report Excludes T&M Billings");
  if (f.PROGRESSBILLINGS == 0) lines.push_back("Report Excludes Progress Billings");
  if (f.SORTDETAILBYJOB == 0) lines.push_back("Codes with no detail have been skipped.");
  if (f.TMRECEIPTS == 0) lines.push_back("Invoices with no tax code have been skipped.");
  addStateLine(lines, f);
  return cut(std::move(lines));
}

std::vector<std::string> CombinedTaxParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                                   const PeriodLabel& periodLabel) {
  using namespace TaxReportSelectionInternal;
  std::vector<std::string> lines{"Report Title: " + CLIP(f.ReportTitle.view()),
                                 "Report Type: " + reportTypeText(TRIM(f.REPORTTYPE.view()))};
  if (f.SELECTEDJOBS == 1) {
    lines.push_back(rangeLine("Tax Code: ", "Tax Codes from ", CLIP(f.JobFrom.view()), CLIP(f.JobTo.view())));
  }
  addDateLines(lines, f, periodLabel);
  addCustomerLine(lines, f, lists);
  lines.push_back(cashRegisterLine(f));
  if (f.SORTDETAILBYJOB == 0) lines.push_back("Codes with no detail have been skipped.");
  if (f.TMRECEIPTS == 0) lines.push_back("Invoices with no tax code have been skipped.");
  addStateLine(lines, f);
  // Cutting comes last so that it holds for every line added above, whichever helper wrote it.
  return cut(std::move(lines));
}

}  // namespace kv
