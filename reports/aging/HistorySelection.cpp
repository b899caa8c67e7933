/*
 * Tests one invoice or receipt at a time against a format, using only the records passed in. The
 * void limit is applied here, while date and general invoice limits are left to the helpers shared
 * with the aging family.
 */
#include "reports/aging/HistorySelection.h"

#include "reports/aging/AgingFamilySelection.h"
#include "reports/formats/FormatJobSelection.h"

namespace kv {

namespace HistorySelectionInternal {

bool receiptKindIncluded(const ARLIMITSRecord& f, const ARRCPTRecord& r) {
  // The order matters: a receipt marked both miscellaneous and progress billing follows the
  // miscellaneous switch alone.
  if (r.MiscReceipt == 1) return f.INCLUDERECONCILEDITEMS != 0;
  if (r.ProgressBillingReceipt == 1) return f.PROGRESSBILLINGRECEIPTS != 0;
  return f.INVOICERECEIPTS != 0;
}

}  // namespace HistorySelectionInternal

bool HistoryInvoiceSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARINVRecord& invoice,
                            LONG today) {
  if (f.NONJOB && invoice.Voided != 0) return false;
  return FormatInvoiceLimitsPass(f, lists, invoice, today);
}

bool HistoryReceiptSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARRCPTRecord& r) {
  using namespace HistorySelectionInternal;
  if (!FormatJobSelected(f, lists.jobs, r.JobID.view())) return false;
  if (!receiptKindIncluded(f, r) || !FormatReceiptDatesPass(f, r)) return false;
  return !(f.NONJOB && r.VoidID != 0);
}

bool NonCustomerReceiptSelected(const ARLIMITSRecord& f, const ARRCPTRecord& r) {
  // The customer and posted state are tested here, whereas HistoryReceiptSelected looks at
  // neither.
  if (r.CustomerID != 0 || r.MiscReceipt != 1 || r.Posted != 1) return false;
  if (!FormatReceiptDatesPass(f, r)) return false;
  return !(f.NONJOB && r.VoidID != 0);
}

}  // namespace kv
