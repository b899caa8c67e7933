// What a sales and use tax format selects, and the lines that restate it in
// the page footer and at the end of the export. The format's list rows
// (its customers) are read once per run into FormatListRows; nothing here
// reads a file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/APDETAIL.h"
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/runtime/Types.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

// Which invoice types a report takes besides those its format's three
// flags (trade, time and material, progress) leave out.
enum class TaxRules {
  Summary,   // the summary, the streamlined and the combined reports: every other type
  Register,  // the sales register: never a retention billing (type 3)
};

// The format with its open bounds closed, in a copy: a state bound "None"
// is no bound, a last customer of 0 runs to 99999999, a blank last tax code
// or state to the end of the alphabet, an empty last invoice date to 1000
// days after today. Paid dates and periods stay as stored.
ARLIMITSRecord TaxFormatWithClosedBounds(const ARLIMITSRecord& format, LONG today);

// Whether the format's customer choice takes the customer (0: a sale
// without customer).
bool TaxCustomerSelected(const ARLIMITSRecord& format, const FormatListRows& lists, ULONG customer);

// Whether a posted invoice, a cash register sale or a payables invoice is
// reported, by the format with its bounds closed. The tax code is not
// looked at here.
bool TaxInvoiceSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARINVRecord& invoice,
                        TaxRules rules);
// A sale's paid date is its date; the combined report does not apply the
// paid dates to sales.
bool TaxCashSaleSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const CSHEADERRecord& sale,
                         bool paidDatesApply = true);
bool UseTaxInvoiceSelected(const ARLIMITSRecord& format, const APINVRecord& invoice);

// Whether the format takes the tax code of that state: both ranges compare
// as text, bounds included.
bool TaxCodeSelected(const ARLIMITSRecord& format, std::string_view code, std::string_view state);

// The code a payables line reports its use tax under: the first ten
// characters of its use-tax code, else its tax code ("" when both are
// blank: the line adds nothing).
std::string UseTaxCodeOf(const APDETAILRecord& line);

// The caption of a register totals line: "Totals for Tax Code OH:", or
// "Totals for Invoices with No Tax Code:".
std::string RegisterTotalsCaption(std::string_view code);

// Where the parameter lines find a fiscal period's label (its first five
// characters of description).
using PeriodLabel = std::function<std::string(ULONG period)>;

// The lines restating the format as stored (its bounds not closed), each
// cut to 50 characters: of the tax summary, the streamlined report and the
// register, and of the combined report.
std::vector<std::string> TaxReportParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists,
                                                 const PeriodLabel& periodLabel);
std::vector<std::string> CombinedTaxParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists,
                                                   const PeriodLabel& periodLabel);

}  // namespace kv
