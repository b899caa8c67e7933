/*
 * Sums a draw's lines into the amounts its invoice is made of and works out the percents and total
 * shown on it. AddDrawLineToBilling is called once for each line and sends the line's retainage to
 * either the withheld or the released sum. Retention and the payment beyond the billing are read
 * from those sums, so they hold only after the last line is added.
 */
#include "receivables/DrawBillingFigures.h"

#include "receivables/DrawFigures.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

bool DrawRetainageWithheld(const Decimal& contract, const Decimal& currentWork, const Decimal& currentRetainage) {
  // A sign of 0 counts as positive here. On a contract of 1000, retainage of -50 is a release
  // beside work of 200, but is withheld beside work of -500 by the second test.
  if ((contract.sign() >= 0) == (currentRetainage.sign() >= 0)) return true;
  return currentWork.sign() != 0 && currentWork.sign() == currentRetainage.sign();
}

bool DrawRetainageReleased(const Decimal& contract, const Decimal& currentWork, const Decimal& currentRetainage) {
  // The zero test matters on a negative contract, where retainage of 0 is not withheld and would
  // otherwise count as released.
  return !currentRetainage.isZero() && !DrawRetainageWithheld(contract, currentWork, currentRetainage);
}

void AddDrawLineToBilling(DrawBillingSums& sums, const Decimal& contract, const Decimal& currentBilled,
                          const Decimal& stored, const Decimal& currentRetainage) {
  sums.billed = sums.billed + currentBilled + stored;
  if (DrawRetainageWithheld(contract, currentBilled + stored, currentRetainage))
    sums.withheld = sums.withheld + currentRetainage;
  else sums.released = sums.released - currentRetainage;
}

// Rounding waits for the whole sum, so that fractions of a cent on single lines do not add up to a
// difference.
Decimal DrawBillingRetention(const DrawBillingSums& sums) { return sums.withheld.rounded(2); }

Decimal DrawPaymentDueBeyondBilling(const DrawBillingSums& sums, const Decimal& currentPayment) {
  // With 1000 billed and 100 withheld, a current payment of 950 gives 50.
  return currentPayment - (sums.billed - DrawBillingRetention(sums));
}

Decimal DrawLineBilled(const Decimal& currentBilled, const Decimal& stored) { return currentBilled + stored; }

DrawLinePercents DrawInvoiceLinePercents(const Decimal& contract, const Decimal& currentBilled,
                                         const Decimal& priorBilled) {
  return {DrawPercent(currentBilled, contract), DrawPercent(priorBilled, contract),
          DrawPercent(currentBilled + priorBilled, contract)};
}

Decimal DrawPercentBilled(const Decimal& billedBeforeTaxes, const Decimal& jobBilled, const Decimal& contract) {
  // An invoice of 300 before taxes after 500 already billed on a contract of 1000 gives 80.
  return DrawPercent(billedBeforeTaxes + jobBilled, contract);
}

Decimal DrawLineItemInvoiceAmount(const Decimal& beforeTaxes, const Decimal (&taxes)[5]) {
  return beforeTaxes + TotalOfTaxes(taxes);
}

}  // namespace kv
