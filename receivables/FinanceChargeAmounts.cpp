/*
 * Sums a customer's overdue balance in one keyed pass over ARINV, testing each invoice before
 * adding its open amount, and turns a balance and a yearly rate into one month's price with a
 * floor.
 */
#include "receivables/FinanceChargeAmounts.h"

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace FinanceChargeAmountsInternal {

constexpr int unitPricePlaces = 15;

}  // namespace FinanceChargeAmountsInternal

bool InvoiceOverdue(const ARINVRecord& invoice, LONG today) {
  return invoice.Posted == 1 && CLIP(invoice.PayStatusFlag.view()) != "P" && invoice.DueDate < today;
}

Decimal OverdueOpenAmount(const ARINVRecord& invoice) {
  return Decimal(invoice.Amount) - invoice.AmountReconciled - invoice.DiscountReconciled -
         InvoiceOpenRetention(invoice);
}

std::optional<Decimal> CustomerOverdueBalance(ULONG customerID, LONG today) {
  Decimal overdue;
  // CLEAR and the scan overwrite ARI, so a record the caller had there is lost.
  CLEAR(ARINV);
  ARI.CustomerID = customerID;
  ScanResult scan = ScanMatching(ARI.KEYCUSTOMERID, 1, [&] {
    if (InvoiceOverdue(ARI, today)) overdue += OverdueOpenAmount(ARI);
  });
  // A partial sum is dropped, since it would pass for a smaller balance.
  if (scan.failed()) return std::nullopt;
  return overdue;
}

Decimal FinanceChargePrice(const Decimal& basis, const Decimal& annualRate, const Decimal& minimum) {
  using FinanceChargeAmountsInternal::unitPricePlaces;
  // A basis of 1200 at 18 percent gives 1200 * 18 / 100 / 12 = 18; a minimum of 25 would then win.
  Decimal price = (basis * annualRate / Decimal(100) / Decimal(12)).rounded(unitPricePlaces);
  if (!minimum.isZero() && price < minimum) return minimum;
  return price;
}

void AddFinanceChargeLine(Decimal& charges, const ARDETBRecord& line) {
  if (line.FinanceChargeLine) charges += line.AMOUNT;
}

}  // namespace kv
