#include "receivables/JobStatusFigures.h"

#include <algorithm>

#include "platform/runtime/Strings.h"

namespace kv {

namespace JobStatusFiguresInternal {

constexpr BYTE ProgressBilling = 2;
constexpr BYTE RetentionBilling = 3;
// The status texts compare on their first eight characters.
constexpr std::size_t StatusLength = 8;

bool statusIs(std::string_view status, std::string_view wanted) {
  return CLIP(status.substr(0, std::min(status.size(), StatusLength))) == wanted;
}

}  // namespace JobStatusFiguresInternal

Decimal JobStatusTaxes(const ARINVRecord& invoice) {
  return Decimal(invoice.Tax1) + Decimal(invoice.Tax2) + Decimal(invoice.Tax3) + Decimal(invoice.Tax4) +
         Decimal(invoice.Tax5);
}

Decimal JobStatusOutstandingRetention(const ARINVRecord& invoice) {
  return Decimal(invoice.Retention) - Decimal(invoice.RetentionReconciled) - Decimal(invoice.RetentionBillingsApplied);
}

Decimal JobStatusDiscountAndRetention(const ARINVRecord& invoice) {
  Decimal outstanding;
  if (!Decimal(invoice.Discount).isZero()) outstanding += Decimal(invoice.Discount) - Decimal(invoice.DiscountReconciled);
  if (!Decimal(invoice.Retention).isZero()) outstanding += JobStatusOutstandingRetention(invoice);
  return outstanding;
}

Decimal JobStatusBilledAmount(const ARINVRecord& invoice) {
  using namespace JobStatusFiguresInternal;
  if (invoice.Type == RetentionBilling) return Decimal();
  if (invoice.Type == ProgressBilling) return Decimal(invoice.Amount) + JobStatusTaxes(invoice);
  return Decimal(invoice.Amount);
}

Decimal JobStatusTaxesReceived(const ARINVRecord& invoice, const Decimal& amountReceived) {
  using namespace JobStatusFiguresInternal;
  Decimal taxes = JobStatusTaxes(invoice);
  bool taxed = !Decimal(invoice.Tax1).isZero() || !Decimal(invoice.Tax2).isZero() || !Decimal(invoice.Tax3).isZero() ||
               !Decimal(invoice.Tax4).isZero() || !Decimal(invoice.Tax5).isZero();
  if (invoice.Type != ProgressBilling || !taxed) return Decimal();
  return amountReceived == Decimal(invoice.Amount) + taxes ? taxes : Decimal();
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
  if (invoice.Type != RetentionBilling) {
    billed += amount;
    retained += JobStatusOutstandingRetention(invoice);
  }
  if (invoice.Type == ProgressBilling) taxesBilled += JobStatusTaxes(invoice);
  return true;
}

Decimal JobStatusTotals::remainingToBeBilled() const { return currentContract - billed + taxesBilled; }

Decimal JobStatusTotals::remainingToBePaid() const { return currentContract - received + taxesReceived; }

}  // namespace kv
