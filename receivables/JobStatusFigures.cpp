/*
 * Works out what an invoice or receipt line shows under a job and gathers those figures into the
 * job's totals. addInvoice builds on the discount, retention and billed amount functions, and its
 * answer decides whether the line prints. The totals only ever accumulate, so each job needs a
 * fresh JobStatusTotals, and the two remaining figures are right only once its lines are in.
 */
#include "receivables/JobStatusFigures.h"

#include <algorithm>

#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace JobStatusFiguresInternal {

// The status texts compare on their first eight characters.
constexpr std::size_t StatusLength = 8;

// The text is cut first and clipped afterwards, so "Pending - owner" becomes "Pending " and then
// matches "Pending". Capitals count.
bool statusIs(std::string_view status, std::string_view wanted) {
  return CLIP(status.substr(0, std::min(status.size(), StatusLength))) == wanted;
}

bool isProgressBilling(const ARINVRecord& invoice) { return IsInvoiceType(invoice.Type, InvoiceType::ProgressBilling); }
bool isRetentionBilling(const ARINVRecord& invoice) {
  return IsInvoiceType(invoice.Type, InvoiceType::RetentionBilling);
}

}  // namespace JobStatusFiguresInternal

Decimal JobStatusDiscountAndRetention(const ARINVRecord& invoice) {
  Decimal outstanding;
  if (!Decimal(invoice.Discount).isZero()) outstanding += InvoiceDiscountAvailable(invoice);
  if (!Decimal(invoice.Retention).isZero()) outstanding += InvoiceOpenRetention(invoice);
  return outstanding;
}

Decimal JobStatusBilledAmount(const ARINVRecord& invoice) {
  using namespace JobStatusFiguresInternal;
  // Retention is already inside the gross of the invoice that held it back, so billing it later
  // adds nothing here.
  if (isRetentionBilling(invoice)) return Decimal();
  return InvoiceGross(invoice);
}

// Untaxed, the taxes received are 0 whatever the link took.
Decimal JobStatusTaxesReceived(const ARINVRecord& invoice, const Decimal& amountReceived) {
  using namespace JobStatusFiguresInternal;
  Decimal taxes = InvoiceTaxTotal(invoice);
  if (!isProgressBilling(invoice) || taxes.isZero()) return Decimal();
  // The match is exact: with a gross of 1080.00 and taxes of 80.00, a link of 1080.00 takes in
  // 80.00 and one of 1079.99 takes in 0.
  return amountReceived == InvoiceGross(invoice) ? taxes : Decimal();
}

Decimal JobStatusReceiptAmount(const Decimal& linksReceived, const ARRCPTRecord& receipt) {
  if (receipt.REFUNDDONE == 0) return linksReceived;
  return linksReceived + Decimal(receipt.REFUNDAMOUNT) - Decimal(receipt.REFUNDRETENTION);
}

void JobStatusTotals::addChangeOrder(std::string_view status, const Decimal& amount) {
  using namespace JobStatusFiguresInternal;
  if (statusIs(status, "Approved")) approvedChangeOrders += amount;
  else if (statusIs(status, "Pending")) pendingChangeOrders += amount;
  else if (statusIs(status, "Rejected")) rejectedChangeOrders += amount;
}

bool JobStatusTotals::addInvoice(const ARINVRecord& invoice) {
  using namespace JobStatusFiguresInternal;
  Decimal outstanding = JobStatusDiscountAndRetention(invoice);
  Decimal amount = JobStatusBilledAmount(invoice);
  outstandingRetention += outstanding;
  if (outstanding.isZero() && amount.isZero()) return false;
  if (!isRetentionBilling(invoice)) {
    billed += amount;
    // Open retention alone goes in here, while outstandingRetention takes the open discount too:
    // with 20.00 and 100.00 open, this grows by 100.00 and the other by 120.00.
    retained += InvoiceOpenRetention(invoice);
  }
  if (isProgressBilling(invoice)) taxesBilled += InvoiceTaxTotal(invoice);
  return true;
}

// The contract is compared without tax: 10000.00 with 1080.00 billed, 80.00 of it tax, leaves
// 9000.00.
Decimal JobStatusTotals::remainingToBeBilled() const { return currentContract - billed + taxesBilled; }

Decimal JobStatusTotals::remainingToBePaid() const { return currentContract - received + taxesReceived; }

}  // namespace kv
