// The limits of a saved format that the aging family's selections share:
// the aging and history reports take an invoice by the same kinds, sales
// rep, account, job, invoice numbers, period and dates, and a receipt by
// the same period and dates; the open-as-of report reads its accounts the
// same way. Each report's selection adds only its own limits (paid, voided,
// posted, receipt kinds). The format's ranges must be closed
// (ClosedRanges); nothing here reads a file.
#pragma once

#include <string_view>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Types.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

// Whether the format takes a receivables account, compared as a number
// (an account is digits kept as text).
bool FormatAccountSelected(const ARLIMITSRecord& format, std::string_view account);

// Whether the format takes the invoice by its kind (trade, T&M, progress,
// retention payment), sales rep, account, job, invoice number, fiscal
// period and dates. A due-date range of the form's own ("0-30", "91+")
// is read as the aging rule reads it; one the form never offers limits
// nothing.
bool FormatInvoiceLimitsPass(const ARLIMITSRecord& format, const FormatListRows& lists, const ARINVRecord& invoice,
                             LONG today);

// Whether the receipt falls in the format's fiscal periods and dates.
bool FormatReceiptDatesPass(const ARLIMITSRecord& format, const ARRCPTRecord& receipt);

}  // namespace kv
