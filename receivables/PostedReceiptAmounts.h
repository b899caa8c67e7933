// The money of a posted receipt that was not fully applied when it was
// entered: what it still has to apply or refund, how a refund check splits
// into ledger lines, and how a posted application moves an invoice's
// reconciled amounts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Decimal.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

// Whether a posted receipt can still be reconciled or refunded at all:
// posted, not miscellaneous, not voided and not refunded in full.
bool PostedReceiptOpenToReconcile(const ARRCPTRecord& receipt);

// One link of the receipt, with what the invoice of the link shows for the
// receipt when it is in process for it.
struct PostedLinkFigures {
  Decimal amountReceived;
  Decimal discountTaken;
  Decimal retentionReceived;
  bool inProcess = false;
  Decimal receivedThisReceipt;
  Decimal discRetThisReceipt;
};

// What a posted receipt still has to apply: its amounts less its links
// (the pending parts of a reconciliation in progress count as not yet
// applied), less a refund the ledger posted and the checks still waiting
// in the ledger.
struct UnreconciledAmounts {
  Decimal amount;
  Decimal retention;
  Decimal discount;
  bool inProcess = false;
  // Whether the receipt is listed for reconciling.
  bool listed() const { return inProcess || !amount.isZero() || !retention.isZero(); }
};
UnreconciledAmounts UnreconciledOf(const ARRCPTRecord& receipt, const std::vector<PostedLinkFigures>& links,
                                   const Decimal& checksWaiting);

// What a posted receipt has left when its pending applications are posted:
// its amount, retention and discount less those of all its links.
struct ReceiptRemainder {
  Decimal amount;
  Decimal retention;
  Decimal discount;
};
ReceiptRemainder RemainingAfterLinks(const ARRCPTRecord& receipt, const std::vector<ARINVRECRecord>& links);

// The lines of a refund check: the credit to cash is the whole check; the
// debits split it between the receivable and the retention receivable.
struct RefundLineAmounts {
  Decimal check;       // credit, cash
  Decimal receivable;  // debit, the receipt's receivable account
  Decimal retention;   // debit, retention control; zero: no line
};
RefundLineAmounts RefundLinesOf(const Decimal& refund, const Decimal& retentionPart);

// The parts of a receipt's stored link of the invoice that earlier
// postings confirmed: the link less the receipt's pending parts while the
// invoice is in process for it (the link's money received holds the
// pending retention as well as the pending payments).
LinkParts ConfirmedLinkParts(const ARINVRecord& invoice, const LinkParts& stored, ULONG receipt);

// Whether the opening clean-up of the reconciling takes stale receipt work
// off an invoice: its amount reconciled in full, or a retention it had
// all received or billed again.
bool InvoiceSettledForCleanUp(const ARINVRecord& invoice);

// An invoice's pending amounts of the receipt posted into its reconciled
// amounts, the marks of the receipt cleared, the pay status set from what
// is still open.
void PostPendingIntoInvoice(ARINVRecord& invoice);

// A posted link taken off its invoice: the reconciled amounts fall by the
// link's, the receipt's marks go when it holds the invoice, and the invoice
// reopens (paid date cleared) whenever anything is open on it again.
void TakeLinkOffInvoice(ARINVRecord& invoice, ULONG receipt, const Decimal& amountReceived,
                        const Decimal& discountTaken, const Decimal& retentionReceived);

// Every link of an invoice removed: it keeps only the retention billed on
// later invoices as reconciled, and reopens with all its marks cleared.
void ResetInvoiceReconciliation(ARINVRecord& invoice);

// Columns 7-16 of an export line: seven integer digits, a point and two
// decimals ("0001234.50"); none for an amount below zero or of 10,000,000
// or more, which the column cannot carry.
std::optional<std::string> ExportAmountText(const Decimal& amount);

}  // namespace kv
