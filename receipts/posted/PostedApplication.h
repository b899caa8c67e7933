// What a posted receipt applies to one invoice while it is reconciled: the
// invoice's in-process marks and the receipt's link, and the invoices as
// the reconcile form found them, to be put back when it is cancelled.
//
// A link holds what earlier postings confirmed plus what is pending; the
// invoice's pending parts are exactly this receipt's pending application,
// so a change of the application never touches the confirmed part.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

struct PostedReceiptTarget {
  ULONG receipt = 0;
  ULONG customer = 0;
  bool billing = false;  // a job billing receipt: the second amount is retention
};

// The invoice's marks once the receipt applies (received, discRet); nothing
// applied lets the invoice go.
void MarkPostedApplication(ARINVRecord& invoice, const PostedReceiptTarget& receipt, const Decimal& received,
                           const Decimal& discRet);

// The parts of the stored link earlier postings confirmed are those of
// receivables/PostedReceiptAmounts.h (ConfirmedLinkParts).

// Writes the application in one transaction: the invoice (read again
// inside) and its link, added, changed, or deleted when nothing is left in
// it. False when nothing was written (told).
bool RecordPostedApplication(const PostedReceiptTarget& receipt, ULONG invoice, const Decimal& received,
                             const Decimal& discRet);

// One invoice of the customer as the form found it.
struct PostedInvoiceSnapshot {
  ULONG invoice = 0;
  InvoiceMarks marks;
  std::string arAccount;
  bool linked = false;
  LinkParts link;
};

// Settled invoices of the customer still showing what a receipt applied to
// them (settled when nothing of the amount is open, or nothing of a
// retention it had): those amounts are set to 0 and written. Invoices with
// money open keep theirs. False when a write failed (told).
bool ClearSettledInvoiceWork(ULONG customer);

// The customer's invoices that no other receipt holds, as they stand. An
// invoice without an A/R account is given `arAccount` (written); the
// snapshot keeps the blank one.
std::vector<PostedInvoiceSnapshot> SnapshotPostedInvoices(const PostedReceiptTarget& receipt,
                                                          const std::string& arAccount);

// Puts every invoice of the snapshot that changed back as it was, with its
// link, in one transaction. False when nothing was written (told).
bool RestorePostedInvoices(const PostedReceiptTarget& receipt, const std::vector<PostedInvoiceSnapshot>& snapshot);

}  // namespace kv
