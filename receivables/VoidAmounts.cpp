/*
 * Negates the stored money of invoices, lines and receipts in place, and marks an invoice as fully
 * paid. The reversals change the record passed in, so each must run once per record: a second call
 * would turn the signs back.
 */
#include "receivables/VoidAmounts.h"

#include "platform/runtime/Decimal.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace VoidAmountsInternal {

// Works for any field type that converts to Decimal and can be assigned from one.
template <typename Field>
void turnSign(Field& amount) {
  amount = -Decimal(amount);
}

}  // namespace VoidAmountsInternal

void ReverseInvoiceAmounts(ARINVRecord& invoice) {
  using VoidAmountsInternal::turnSign;
  turnSign(invoice.Amount);
  turnSign(invoice.PreTaxAmount);
  turnSign(invoice.Tax1);
  turnSign(invoice.Tax2);
  turnSign(invoice.Tax3);
  turnSign(invoice.Tax4);
  turnSign(invoice.Tax5);
  turnSign(invoice.TaxOnFreight);
  turnSign(invoice.GST);
  turnSign(invoice.Discount);
  turnSign(invoice.Retention);
  turnSign(invoice.RetentionBillingsApplied);
  turnSign(invoice.RetentionToBePosted);
  turnSign(invoice.Freight);
  turnSign(invoice.MiscCharge);
  turnSign(invoice.Profit);
}

void ReverseLineAmounts(ARDETAILRecord& line) {
  using VoidAmountsInternal::turnSign;
  turnSign(line.QUANTITY);
  turnSign(line.AMOUNT);
  turnSign(line.TaxAmount);
  turnSign(line.TOTALAMOUNT);
}

void ReverseReceiptAmounts(ARRCPTRecord& receipt) {
  using VoidAmountsInternal::turnSign;
  turnSign(receipt.Amount);
  turnSign(receipt.DiscountTaken);
  turnSign(receipt.RetentionPaid);
  turnSign(receipt.CreditCardFee);
  receipt.REFUNDAMOUNT = Decimal();
  receipt.REFUNDRETENTION = Decimal();
  receipt.REFUNDGLBATCH = 0;
  receipt.REFUNDDONE = 0;
}

Decimal VoidedTotal(const std::vector<Decimal>& amounts) {
  Decimal total;
  for (const Decimal& amount : amounts) total += amount;
  return total;
}

void SettleInvoiceInFull(ARINVRecord& invoice) {
  // Retention already billed again is left out: 100 held with 40 billed leaves 60. On an invoice
  // whose signs were turned first, -100 and -40 give -60.
  invoice.RetentionReconciled = Decimal(invoice.Retention) - Decimal(invoice.RetentionBillingsApplied);
  // DiscountReconciled is read and left as it is: a gross of 1000 with 20 of discount taken
  // reconciles 980.
  invoice.AmountReconciled = InvoiceGross(invoice) - Decimal(invoice.DiscountReconciled);
  invoice.PendingPayments = Decimal();
  invoice.PendingDiscounts = Decimal();
  invoice.PendingRetention = Decimal();
  invoice.PayStatusFlag = "P";
}

}  // namespace kv
