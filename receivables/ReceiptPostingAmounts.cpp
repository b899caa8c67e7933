/*
 * Moves a receipt link's amounts from an invoice's pending totals to its reconciled totals.
 * PostReceiptLink does this through PostLinkToInvoice first and then adds any write-off to both
 * the link and the invoice, so that the two carry the same change.
 */
#include "receivables/ReceiptPostingAmounts.h"

namespace kv {

namespace ReceiptPostingAmountsInternal {

// Posting 50 against 30 pending leaves 0, not -20.
Decimal lessButNotBelowZero(const Decimal& pending, const Decimal& posted) {
  Decimal left = pending - posted;
  return left < Decimal() ? Decimal() : left;
}

}  // namespace ReceiptPostingAmountsInternal

InvoiceReceiptTotals PostLinkToInvoice(const InvoiceReceiptTotals& before, const ReceiptLinkAmounts& link) {
  using namespace ReceiptPostingAmountsInternal;
  InvoiceReceiptTotals after = before;
  after.amountReconciled = before.amountReconciled + link.amountReceived;
  after.discountReconciled = before.discountReconciled + link.discountTaken;
  after.retentionReconciled = before.retentionReconciled + link.retentionReceived;
  // The retention has its own pending total, so it is taken out here: 1000 received with 100
  // retention lowers pending payments by 900 and pending retention by 100.
  after.pendingPayments = lessButNotBelowZero(before.pendingPayments, link.amountReceived - link.retentionReceived);
  after.pendingDiscounts = lessButNotBelowZero(before.pendingDiscounts, link.discountTaken);
  after.pendingRetention = lessButNotBelowZero(before.pendingRetention, link.retentionReceived);
  return after;
}

ReceiptLinkPosting PostReceiptLink(const InvoiceReceiptTotals& before, const ReceiptLinkAmounts& link,
                                   const Decimal& writeOff) {
  ReceiptLinkPosting posted{PostLinkToInvoice(before, link), link, Decimal(), Decimal()};
  if (writeOff.sign() > 0) {
    // The write-off is added after the pending totals were reduced, so it leaves them alone. A
    // write-off of 5 counts as 5 more discount; one of -5 gives an invoiceRaise of 5, counted as
    // received.
    posted.writtenOff = writeOff;
    posted.link.discountTaken += writeOff;
    posted.invoice.discountReconciled += writeOff;
  } else if (writeOff.sign() < 0) {
    posted.invoiceRaise = -writeOff;
    posted.link.amountReceived += posted.invoiceRaise;
    posted.invoice.amountReconciled += posted.invoiceRaise;
  }
  return posted;
}

}  // namespace kv
