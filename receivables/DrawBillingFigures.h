// The money of the invoice a contractor draw becomes: what each draw line
// adds to it (its work and stored material billed, its retainage withheld
// or released), the percents of a line-item billing's lines, the invoice's
// percent billed and its amount with the taxes of a line-item billing.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// A line's retainage this period is withheld when it has the sign of the
// line's scheduled value (both 0 or more, or both below 0), or the sign of
// this period's work and stored material: a line corrected downward holds
// back less and releases nothing. Else it is a release of retainage held
// earlier.
bool DrawRetainageWithheld(const Decimal& contract, const Decimal& currentWork, const Decimal& currentRetainage);
// Whether a line's current retainage gives back retainage held earlier: it
// is not 0 and not withheld.
bool DrawRetainageReleased(const Decimal& contract, const Decimal& currentWork, const Decimal& currentRetainage);

// The sums of a draw's lines that its invoice is made of.
struct DrawBillingSums {
  Decimal billed;    // work this period + stored material, every line
  Decimal withheld;  // retainage withheld, 4 places
  Decimal released;  // retainage released, as a positive amount
};
void AddDrawLineToBilling(DrawBillingSums& sums, const Decimal& contract, const Decimal& currentBilled,
                          const Decimal& stored, const Decimal& currentRetainage);
// The retention the invoice withholds: the withheld sum to 2 places.
Decimal DrawBillingRetention(const DrawBillingSums& sums);
// What the application's current payment due (cover line 8) holds beyond
// the invoice's work and stored material less its retention: 0 when the
// invoice is line 8 plus its retention, as it is unless retainage released
// beside the work stays on the draw for a retention billing.
Decimal DrawPaymentDueBeyondBilling(const DrawBillingSums& sums, const Decimal& currentPayment);

// What one line bills on a line-item invoice: its work and stored material.
Decimal DrawLineBilled(const Decimal& currentBilled, const Decimal& stored);

// The percents of a line-item invoice's line (2 places; 0 on a scheduled
// value of 0). The stored material counts in the line's amount, not here.
struct DrawLinePercents {
  Decimal current, prior, complete;
};
DrawLinePercents DrawInvoiceLinePercents(const Decimal& contract, const Decimal& currentBilled,
                                         const Decimal& priorBilled);

// The job's percent billed once this invoice's amount before taxes is
// billed, to 2 places (0 on a contract of 0).
Decimal DrawPercentBilled(const Decimal& billedBeforeTaxes, const Decimal& jobBilled, const Decimal& contract);

// A line-item invoice's amount: its amount before taxes and its five taxes.
Decimal DrawLineItemInvoiceAmount(const Decimal& beforeTaxes, const Decimal (&taxes)[5]);

}  // namespace kv
