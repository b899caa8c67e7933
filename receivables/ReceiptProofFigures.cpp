/*
 * Works out the money columns of the receipts proof listing from records already in memory. A
 * receipt that pays invoices gets its figures from its links, a miscellaneous receipt from its own
 * fields; both give the same struct, which ProofTotals::add then sums. The functions keep no
 * state, so the running sums live in the caller's ProofTotals.
 */
#include "receivables/ReceiptProofFigures.h"

#include "platform/runtime/Strings.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/ReceiptPaymentMethod.h"

namespace kv {

Decimal ProofInvoiceRemaining(const ARINVRecord& invoice) {
  return InvoiceGross(invoice) - invoice.AmountReconciled - invoice.ReceivedThisReceipt - invoice.DiscRetThisReceipt;
}

// A link that carries both shows its discount alone; the mixed case is caught for the whole
// receipt by discountAndRetention.
ProofDiscountOrRetention LinkDiscountOrRetention(const ARINVREBRecord& link) {
  if (!Decimal(link.DiscountTaken).isZero()) return {link.DiscountTaken, "D"};
  if (!Decimal(link.RetentionReceived).isZero()) return {link.RetentionReceived, "R"};
  return {Decimal(), ""};
}

ProofReceiptCaption ReceiptDiscountOrRetention(const ARRCPTBRecord& receipt) {
  if (receipt.PROGRESSBILLINGRECEIPT == 1) return {"Retention:", receipt.RETENTIONPAID};
  return {"Discount:", receipt.DISCOUNTTAKEN};
}

ProofReceiptFigures InvoiceReceiptFigures(const ARRCPTBRecord& receipt, const std::vector<ProofLink>& links) {
  ProofReceiptFigures figures;
  Decimal discounts, retention;
  for (const ProofLink& l : links) {
    figures.received += l.link.AmountReceived;
    figures.remaining += ProofInvoiceRemaining(l.invoice);
    discounts += l.link.DiscountTaken;
    retention += l.link.RetentionReceived;
  }
  // Tested on the receipt's sums, so a discount on one link and retention on another also count as
  // both.
  figures.discountAndRetention = !discounts.isZero() && !retention.isZero();
  // Retention is left out because the money received already includes it. A receipt of 100.00 with
  // a 5.00 discount, whose links received 80.00 and took 5.00, leaves 105.00 - 85.00 = 20.00.
  figures.unreconciled = (Decimal(receipt.AMOUNT) + receipt.DISCOUNTTAKEN) - (figures.received + discounts);
  figures.discountRetention = discounts + retention;
  return figures;
}

ProofReceiptFigures MiscReceiptFigures(const ARRCPTBRecord& receipt) {
  ProofReceiptFigures figures;
  figures.received = receipt.AMOUNT;
  figures.discountRetention = Decimal(receipt.DISCOUNTTAKEN) + receipt.RETENTIONPAID;
  return figures;
}

void ProofTotals::add(const ARRCPTBRecord& receipt, const ProofReceiptFigures& figures) {
  amount += receipt.AMOUNT;
  // Takes one of the receipt's two amounts, by its kind, while linkDiscountRetention sums both
  // from the links, so the two totals may differ.
  discountRetention += ReceiptDiscountOrRetention(receipt).amount;
  cardFees += receipt.CREDITCARDFEE;
  unreconciled += figures.unreconciled;
  received += figures.received;
  linkDiscountRetention += figures.discountRetention;
  remaining += figures.remaining;
}

std::string ProofPrintMethod(const ARRCPTBRecord& receipt, const CSAUTHBRecord* authorisation) {
  std::string check = CLIP(receipt.CHECKNUMBER.view());
  // Tested before the authorisation: a blank check number prints nothing even when a card was
  // authorised.
  if (TRIM(check).empty()) return "";
  if (authorisation) {
    return "Card: " + PrintedCardNumber(authorisation->CARDTYPE.view(), authorisation->CARDNO.view()) +
           "  Auth: " + CLIP(authorisation->AUTHCODE.view());
  }
  if (IsCardCheckNumber(check)) return "Credit Card";
  if (IsCashCheckNumber(check)) return "Cash";
  return "Ck# " + check;
}

}  // namespace kv
