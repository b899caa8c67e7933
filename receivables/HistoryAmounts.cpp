/*
 * Works out the figures of a history line from one record and the applications that go with it.
 * Invoices come out as positive charges and receipts with their signs turned, so both kinds can be
 * added into the same totals. Both start from a fresh HistoryFigures, whose zero figures and blank
 * mark stand wherever no branch sets them.
 */
#include "receivables/HistoryAmounts.h"

#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace HistoryAmountsInternal {

// The discount/retention column: "D" and the discount, "R" and the
// retention, "B" and both together.
void markDiscountRetention(HistoryFigures& f, const Decimal& discount, const Decimal& retention) {
  bool d = !discount.isZero();
  bool r = !retention.isZero();
  if (d && r) {
    f.mark = "B";
    f.discountRetention = discount + retention;
  } else if (d) {
    f.mark = "D";
    f.discountRetention = discount;
  } else if (r) {
    f.mark = "R";
    f.discountRetention = retention;
  }
}

}  // namespace HistoryAmountsInternal

HistoryFigures InvoiceHistoryFigures(const ARINVRecord& invoice, const Applications& posted) {
  using HistoryAmountsInternal::markDiscountRetention;
  HistoryFigures f;
  markDiscountRetention(f, Decimal(invoice.Discount), Decimal(invoice.Retention));
  // Taken before the retention branch overwrites the line's figure. With 20 of its own and an
  // amount of 500, a retention invoice shows -500 on the line and adds 20 - 500 = -480 to the
  // total.
  f.discountRetentionTotal = f.discountRetention;
  f.received = posted.amount;
  Decimal amount(invoice.Amount);
  if (IsInvoiceType(invoice.Type, InvoiceType::RetentionBilling)) {
    // A retention invoice bills retention held on earlier invoices: it shows
    // the retention it released, not a new gross amount.
    f.remaining = amount - f.received;
    f.discountRetention = Decimal(0) - amount;
    f.discountRetentionTotal = f.discountRetentionTotal - amount;
    if (f.mark.empty() && !amount.isZero()) f.mark = "R";
  } else {
    f.gross = InvoiceGross(invoice);
    // Retention billed again is owed on the retention invoice, so leaving it in here would count
    // it twice: 1000 gross, 850 received, 50 discount and 100 billed again leave 0.
    f.remaining = f.gross - f.received - posted.discount - invoice.RetentionBillingsApplied;
  }
  f.net = f.gross - f.received;
  return f;
}

HistoryFigures ReceiptHistoryFigures(const ARRCPTRecord& receipt, const Applications& applications) {
  using HistoryAmountsInternal::markDiscountRetention;
  HistoryFigures f;
  Decimal received = receipt.MiscReceipt == 1 ? Decimal(receipt.Amount) : applications.amount;
  if (receipt.REFUNDDONE != 0) received = received + receipt.REFUNDAMOUNT - receipt.REFUNDRETENTION;
  markDiscountRetention(f, Decimal(0) - receipt.DiscountTaken, Decimal(0) - receipt.RetentionPaid);
  f.discountRetentionTotal = f.discountRetention;
  Decimal amount(receipt.Amount);
  Decimal fee(receipt.CreditCardFee);
  // A receipt of 100 with a fee of 3 and 80 applied, without refund or discount, gives received
  // -83, remaining -100 - 3 + 83 = -20 (the part not applied) and gross -103.
  f.received = Decimal(0) - received - fee;
  f.remaining = Decimal(0) - amount - fee - f.received;
  f.gross = Decimal(0) - amount - applications.discount - fee;
  f.net = Decimal(0) - amount - f.received - applications.discount;
  return f;
}

std::string InvoiceHistoryType(BYTE type) {
  switch (type) {
    case 0: return "TI";
    case 1: return "TM";
    case 2: return "PB";
    case 3: return "RI";
    default: return "--";
  }
}

bool HistoryLinePrints(const HistoryFigures& figures) {
  return !figures.gross.isZero() || !figures.discountRetention.isZero() || !figures.remaining.isZero();
}

}  // namespace kv
