// What posting an unposted receipt's link (ARINVREB) does to the invoice it
// pays: the link's money, discount and retention join the invoice's
// reconciled totals and leave its pending totals; a write-off or increase
// the receipt marked on the invoice goes with it.
//
// The pending payments count the payment part only (the amount less its
// retention). A pending total never goes below zero: it counts what unposted
// receipts still hold, and a mark left stale by an earlier failure must not
// turn into a negative amount still to be posted.
#pragma once

#include "platform/runtime/Decimal.h"

namespace kv {

struct InvoiceReceiptTotals {
  Decimal amountReconciled;     // posted money received, retention included
  Decimal discountReconciled;
  Decimal retentionReconciled;
  Decimal pendingPayments;      // unposted payments, retention and discount excluded
  Decimal pendingDiscounts;
  Decimal pendingRetention;
};

struct ReceiptLinkAmounts {
  Decimal amountReceived;  // retention included
  Decimal discountTaken;
  Decimal retentionReceived;
};

InvoiceReceiptTotals PostLinkToInvoice(const InvoiceReceiptTotals& before, const ReceiptLinkAmounts& link);

// A link posted with the write-off mark that its receipt left on the invoice
// it holds (ARI:WriteOffThisReceipt; 0 when the receipt holds no mark). A
// write-off (above 0) settles the rest of the invoice without money, as a
// discount does: the link, the invoice and the receipt take it as discount.
// An increase (below 0) raises the invoice's amount by the receipt's
// over-payment, which the link then applies as money received. The pending
// totals fall by the link as it was entered.
struct ReceiptLinkPosting {
  InvoiceReceiptTotals invoice;  // the invoice's totals after the posting
  ReceiptLinkAmounts link;       // the link as posted
  Decimal invoiceRaise;          // added to the invoice's amount
  Decimal writtenOff;            // added to the receipt's discount taken
};
ReceiptLinkPosting PostReceiptLink(const InvoiceReceiptTotals& before, const ReceiptLinkAmounts& link,
                                   const Decimal& writeOff);

}  // namespace kv
