// What posting an unposted receipt's link (ARINVREB) does to the invoice it
// pays: the link's money, discount and retention join the invoice's
// reconciled totals and leave its pending totals.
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

}  // namespace kv
