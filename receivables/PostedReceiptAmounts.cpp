/*
 * Works out what a posted receipt has left, and moves its applications into or out of an invoice's
 * reconciled amounts. The invoice record carries the shared state: CurrentReceipt names the
 * receipt that holds it, and the pending fields hold parts not yet reconciled. Posting adds those
 * parts, and taking a link off subtracts only what was confirmed. Both change the reconciled
 * amounts first, then derive the pay status, and clear the marks last. The functions change only
 * the record passed in, so storing it is left to the caller.
 */
#include "receivables/PostedReceiptAmounts.h"

#include "receivables/PayStatus.h"

namespace kv {

namespace PostedReceiptAmountsInternal {

// Setting CurrentReceipt to 0 releases the invoice, so anything that depends on the holder or the
// pending amounts must be worked out before this call.
void clearReceiptMarks(ARINVRecord& invoice) {
  invoice.PendingPayments = Decimal(0);
  invoice.PendingDiscounts = Decimal(0);
  invoice.PendingRetention = Decimal(0);
  invoice.CurrentReceipt = 0;
  invoice.ReceivedThisReceipt = Decimal(0);
  invoice.DiscRetThisReceipt = Decimal(0);
  invoice.ReceivedThisReceiptOld = Decimal(0);
  invoice.DiscRetThisReceiptOld = Decimal(0);
  invoice.RetentionToBePosted = Decimal(0);
}

void reopen(ARINVRecord& invoice) {
  invoice.PayStatusFlag = "O";
  invoice.PaidDate = 0;
  invoice.PrePaid = 0;
}

}  // namespace PostedReceiptAmountsInternal

bool PostedReceiptOpenToReconcile(const ARRCPTRecord& receipt) {
  // The refund comparison also closes a receipt of amount 0 with no refund, as the two are equal.
  return receipt.Posted != 0 && receipt.MiscReceipt != 1 && receipt.VoidID == 0 &&
         Decimal(receipt.REFUNDAMOUNT) != Decimal(receipt.Amount);
}

UnreconciledAmounts UnreconciledOf(const ARRCPTRecord& receipt, const std::vector<PostedLinkFigures>& links,
                                   const Decimal& checksWaiting) {
  UnreconciledAmounts left;
  left.amount = receipt.Amount;
  left.retention = receipt.RetentionPaid;
  left.discount = receipt.DiscountTaken;
  for (const PostedLinkFigures& link : links) {
    left.amount -= link.amountReceived;
    left.retention -= link.retentionReceived;
    left.discount -= link.discountTaken;
    if (!link.inProcess) continue;
    // The stored link already includes the pending part, so it is added back: a receipt of 1,000
    // with a link of 600, of which 200 is pending, has 1,000 - 600 + 200 = 600 left.
    left.amount += link.receivedThisReceipt;
    left.retention += link.discRetThisReceipt;
    left.inProcess = true;
  }
  if (receipt.REFUNDDONE != 0) {
    // The refund is split so that its retention part reduces only the retention: a refund of 300
    // with 50 of retention takes 250 off the amount and 50 off the retention.
    left.amount -= Decimal(receipt.REFUNDAMOUNT) - receipt.REFUNDRETENTION;
    left.retention -= receipt.REFUNDRETENTION;
  }
  left.amount -= checksWaiting;
  return left;
}

// Takes links at their full stored value, so pending parts count as applied here, unlike in
// UnreconciledOf; refunds and waiting checks are not considered.
ReceiptRemainder RemainingAfterLinks(const ARRCPTRecord& receipt, const std::vector<ARINVRECRecord>& links) {
  ReceiptRemainder left{receipt.Amount, receipt.RetentionPaid, receipt.DiscountTaken};
  for (const ARINVRECRecord& link : links) {
    left.amount -= link.AmountReceived;
    left.retention -= link.RetentionReceived;
    left.discount -= link.DiscountTaken;
  }
  return left;
}

RefundLineAmounts RefundLinesOf(const Decimal& refund, const Decimal& retentionPart) {
  // The receivable is the difference, so the debits always add up to the check: 500 with 120 of
  // retention gives 380 and 120.
  return RefundLineAmounts{.check = refund, .receivable = refund - retentionPart, .retention = retentionPart};
}

LinkParts ConfirmedLinkParts(const ARINVRecord& invoice, const LinkParts& stored, ULONG receipt) {
  if (invoice.CurrentReceipt != receipt) return stored;
  Decimal pendingRetention = invoice.PendingRetention;
  // Pending retention comes off both the money and the retention: 500 received with 200 of
  // payments and 50 of retention pending leaves 250 confirmed.
  return {stored.amountReceived - Decimal(invoice.PendingPayments) - pendingRetention,
          stored.discountTaken - Decimal(invoice.PendingDiscounts), stored.retentionReceived - pendingRetention};
}

bool InvoiceSettledForCleanUp(const ARINVRecord& invoice) {
  bool amountSettled = (Decimal(invoice.Amount) - invoice.AmountReconciled).isZero();
  // No open retention is not enough by itself: when both retention figures are 0, only the amount
  // test can settle the invoice.
  bool retentionSettled = InvoiceOpenRetention(invoice).isZero() &&
                          !(Decimal(invoice.RetentionReconciled).isZero() && Decimal(invoice.Retention).isZero());
  return amountSettled || retentionSettled;
}

void PostPendingIntoInvoice(ARINVRecord& invoice) {
  using namespace PostedReceiptAmountsInternal;
  invoice.AmountReconciled = Decimal(invoice.AmountReconciled) + invoice.PendingPayments + invoice.PendingRetention;
  invoice.DiscountReconciled = Decimal(invoice.DiscountReconciled) + invoice.PendingDiscounts;
  invoice.RetentionReconciled = Decimal(invoice.RetentionReconciled) + invoice.PendingRetention;
  // PayStatusOf reads the reconciled amounts, so it must follow all three updates. Clearing comes
  // after the pending amounts are used, and it makes a second call add nothing.
  invoice.PayStatusFlag = std::string(1, PayStatusOf(invoice));
  clearReceiptMarks(invoice);
}

void TakeLinkOffInvoice(ARINVRecord& invoice, ULONG receipt, const Decimal& amountReceived,
                        const Decimal& discountTaken, const Decimal& retentionReceived) {
  using namespace PostedReceiptAmountsInternal;
  // The link of a receipt that holds the invoice also carries its pending
  // parts, which never reached the reconciled amounts.
  LinkParts confirmed = ConfirmedLinkParts(invoice, {amountReceived, discountTaken, retentionReceived}, receipt);
  invoice.AmountReconciled = Decimal(invoice.AmountReconciled) - confirmed.amountReceived;
  invoice.DiscountReconciled = Decimal(invoice.DiscountReconciled) - confirmed.discountTaken;
  invoice.RetentionReconciled = Decimal(invoice.RetentionReconciled) - confirmed.retentionReceived;
  // Judged on the reduced amounts; if nothing is open, the flag and paid date stay as they were.
  if (PayStatusOf(invoice) == 'O') reopen(invoice);
  // Must stay after the confirmed parts are worked out, because clearing wipes the holder and
  // pending amounts they depend on.
  if (invoice.CurrentReceipt == receipt) clearReceiptMarks(invoice);
}

void ResetInvoiceReconciliation(ARINVRecord& invoice) {
  using namespace PostedReceiptAmountsInternal;
  // Starts from the retention billings rather than 0, because removing receipt links does not undo
  // a later billing of retention.
  invoice.AmountReconciled = invoice.RetentionBillingsApplied;
  invoice.DiscountReconciled = Decimal(0);
  invoice.RetentionReconciled = Decimal(0);
  reopen(invoice);
  clearReceiptMarks(invoice);
}

std::optional<std::string> ExportAmountText(const Decimal& amount) {
  if (amount < Decimal(0) || amount >= Decimal(10000000)) return std::nullopt;
  std::string text = amount.toString(2);
  // Zeros go in at the very front, which works only because negative amounts were turned away
  // above; a minus sign would end up behind them. For 1234.5 the text "1234.50" has 7 characters
  // and gains three zeros.
  if (text.size() < 10) text.insert(0, 10 - text.size(), '0');
  return text;
}

}  // namespace kv
