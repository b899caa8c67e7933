#include "reports/aging/HistorySelection.h"

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatJobSelection.h"
#include "receivables/AgingRule.h"

namespace kv {

namespace HistorySelectionInternal {

bool typeIncluded(const ARLIMITSRecord& f, BYTE type) {
  switch (type) {
    case 0: return f.TRADEINVOICES != 0;
    case 1: return f.TMBILLINGS != 0;
    case 2: return f.PROGRESSBILLINGS != 0;
    case 3: return f.SELECTEDINVOICES != 0;
    default: return true;
  }
}

bool periodSelected(const ARLIMITSRecord& f, USHORT period) {
  if (f.SELECTEDFP != 1) return true;
  return Decimal(f.FPFROM).toInt64() <= period && period <= Decimal(f.FPTO).toInt64();
}

bool dateWithin(const ARLIMITSRecord& f, LONG date) {
  return static_cast<LONG>(f.DATEFROM) <= date && date <= static_cast<LONG>(f.DATETO);
}

bool accountSelected(const ARLIMITSRecord& f, std::string_view account) {
  if (f.SELECTEDREF != 1) return true;
  std::optional<Decimal> n = Decimal::parse(TRIM(account));
  Decimal number = n ? *n : Decimal();
  return Decimal(f.REFFROM) <= number && number <= Decimal(f.REFTO);
}

bool invoiceDateSelected(const ARLIMITSRecord& f, const ARINVRecord& invoice, LONG today) {
  if (f.SELECTEDDATES != 1) return true;
  if (f.DATELIMITTYPE.str() == "I") return dateWithin(f, invoice.InvoiceDate);
  std::string range = TRIM(f.LABELFORMAT.view());
  if (range == "User") return dateWithin(f, invoice.DueDate);
  // A range the form never offers limits nothing.
  return InOverdueRange(range, static_cast<long>(today) - static_cast<long>(invoice.DueDate)).value_or(true);
}

bool receiptKindIncluded(const ARLIMITSRecord& f, const ARRCPTRecord& r) {
  if (r.MiscReceipt == 1) return f.INCLUDERECONCILEDITEMS != 0;
  if (r.ProgressBillingReceipt == 1) return f.PROGRESSBILLINGRECEIPTS != 0;
  return f.INVOICERECEIPTS != 0;
}

}  // namespace HistorySelectionInternal

bool HistoryInvoiceSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARINVRecord& invoice,
                            LONG today) {
  using namespace HistorySelectionInternal;
  if (!typeIncluded(f, invoice.Type)) return false;
  if (f.RETENTIONINAPPROVEDAMOUNT == 1) {
    std::string number = LEFT(invoice.InvoiceNo.str(), 100);
    if (number < LEFT(CLIP(f.CustomerList.view()), 100) || number > LEFT(CLIP(f.NameTo.view()), 100)) return false;
  }
  std::string rep = UPPER(TRIM(f.MemoField.view()));
  if (!rep.empty() && rep != UPPER(TRIM(invoice.SalesRep.view()))) return false;
  if (!accountSelected(f, invoice.ARAccount.view())) return false;
  if (!FormatJobSelected(f, lists.jobs, invoice.JobID.view())) return false;
  if (!periodSelected(f, invoice.FPPosted)) return false;
  if (f.NONJOB && invoice.Voided != 0) return false;
  return invoiceDateSelected(f, invoice, today);
}

bool HistoryReceiptSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARRCPTRecord& r) {
  using namespace HistorySelectionInternal;
  if (!FormatJobSelected(f, lists.jobs, r.JobID.view())) return false;
  if (!receiptKindIncluded(f, r)) return false;
  if (!periodSelected(f, r.FPPosted)) return false;
  if (f.SELECTEDDATES == 1 && !dateWithin(f, r.ReceiptDate)) return false;
  return !(f.NONJOB && r.VoidID != 0);
}

bool NonCustomerReceiptSelected(const ARLIMITSRecord& f, const ARRCPTRecord& r) {
  using namespace HistorySelectionInternal;
  if (r.CustomerID != 0 || r.MiscReceipt != 1 || r.Posted != 1) return false;
  if (!periodSelected(f, r.FPPosted)) return false;
  if (f.SELECTEDDATES == 1 && !dateWithin(f, r.ReceiptDate)) return false;
  return !(f.NONJOB && r.VoidID != 0);
}

}  // namespace kv
