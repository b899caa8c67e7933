// What a saved history format selects: which posted invoices and receipts
// of a customer the history report lists, which applications of a receipt
// count under a job limit, and which miscellaneous receipts of no customer
// close the report. The format's ranges must be closed (ClosedRanges); the
// tests here read no file.
//
// Due-date ranges are read as the aging report reads them ("a-b", "a+"),
// so a range the form built from the company's day limits limits what it
// says. A receipt of no customer must be posted, and is left out as voided
// under "Omit Voids", like any other receipt.
#pragma once

#include <string_view>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

bool HistoryInvoiceSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARINVRecord& invoice,
                            LONG today);
bool HistoryReceiptSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARRCPTRecord& receipt);
bool NonCustomerReceiptSelected(const ARLIMITSRecord& format, const ARRCPTRecord& receipt);

}  // namespace kv
