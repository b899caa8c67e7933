/*
 * Splits what is open on an invoice into trade and retention, and turns the record's own split
 * into the one-letter flag.
 */
#include "receivables/PayStatus.h"

#include "receivables/InvoiceAmounts.h"

namespace kv {

InvoiceOpenParts OpenPartsOfInvoice(const ARINVRecord& invoice) {
  InvoiceOpenParts open;
  open.retention = InvoiceOpenRetention(invoice);
  // Open retention comes off so that it is not counted twice: gross 1,000, reconciled 900 and 100
  // of retention open leave trade 0, yet the flag stays O.
  open.trade = InvoiceGross(invoice) - invoice.AmountReconciled - invoice.DiscountReconciled - open.retention;
  return open;
}

InvoiceOpenParts OpenPartsOfStoredAmount(const Decimal& amount, const Decimal& amountReconciled,
                                         const Decimal& retention, const Decimal& retentionReconciled,
                                         const Decimal& retentionBilled) {
  InvoiceOpenParts open;
  open.retention = OpenRetention(retention, retentionReconciled, retentionBilled);
  open.trade = amount - amountReconciled - open.retention;
  return open;
}

char PayStatusOf(const ARINVRecord& invoice) { return OpenPartsOfInvoice(invoice).open() ? 'O' : 'P'; }

}  // namespace kv
