// The pay-status flag of a posted invoice: "O" while anything is open on it,
// "P" once it is settled. Other parts of the system find open invoices by
// this flag, so an invoice still owed must never read "P".
#pragma once

#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// What is still open on an invoice by its reconciled figures. The trade
// part counts the discount taken as settled, as the aging report does, and
// a progress billing owes its taxes on top of its amount, as there too.
// Retention billed again on a later retention billing is settled here: the
// reconciled amount holds it, as retention, not as trade.
struct InvoiceOpenParts {
  Decimal trade;      // negative when over-paid
  Decimal retention;  // retention not yet received
  // Either part differs from zero (an over-payment counts).
  bool open() const { return !trade.isZero() || !retention.isZero(); }
};
InvoiceOpenParts OpenPartsOfInvoice(const ARINVRecord& invoice);

// What the open-invoice warning of a miscellaneous receipt finds open: the
// stored amount less the money received, apart from the open retention,
// and the open retention. Discounts taken and a progress billing's taxes
// outside its amount do not count there.
InvoiceOpenParts OpenPartsOfStoredAmount(const Decimal& amount, const Decimal& amountReconciled,
                                         const Decimal& retention, const Decimal& retentionReconciled,
                                         const Decimal& retentionBilled);

// "O" when either part differs from zero (an over-payment counts), else "P".
// This is the one rule of the flag: whatever settles or reopens an invoice
// (posting a receipt, reconciling or undoing a posted one, filling the
// flags again) sets it by this.
char PayStatusOf(const ARINVRecord& invoice);

}  // namespace kv
