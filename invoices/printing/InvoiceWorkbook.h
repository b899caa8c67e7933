// The cell maps of the invoice workbook: one worksheet an invoice of the
// print rows, laid out like the printed invoice - the trade layout
// ("INVOICE"), its variant for draw invoices with contract columns, and
// the billing layout ("BILLING") for progress and retention billings.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/kits/Workbook.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// What one sheet shows besides the print row and its lines.
struct InvoiceSheetExtras {
  std::string headingLines[8];  // the company's name, address and phone lines
  std::string customerPhone;    // "Customer Phone: ..." or ""
  std::string customerFax;      // "Customer Fax: ..." or ""
  std::string jobName;
  Decimal originalContract;
  Decimal currentContract;
  bool listsChangeOrders = false;
};

// Lays the invoice of `header` and its `lines` on `sheet`.
void LayInvoiceSheet(WorkbookSheet& sheet, const ARINVPRTRecord& header, const std::vector<ARDETPRTRecord>& lines,
                     const InvoiceSheetExtras& extras);

// "Inv. " and the invoice number as stored.
std::string InvoiceSheetName(const ARINVPRTRecord& header);

}  // namespace kv
