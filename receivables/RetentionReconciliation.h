// The money of a retention billing: the retention that earlier invoices of a
// job withheld and that is billed at last, spread over those invoices.
//
// An earlier (posted) invoice's unbilled retention is its open retention
// (InvoiceOpenRetention): what it withheld less what receipts paid of it
// and what earlier retention billings billed. A
// retention billing of amount A against the job's remaining unbilled
// retention R (the sum over its invoices) gives each invoice its share; the
// shares add up to A exactly. Amounts are amounts: 0.25 bills 0.25, never a
// quarter of the remaining retention.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace kv {

// What a typed billing amount asks of the user.
enum class RetentionAmountCase {
  OverBilled,  // above R: refused, the amount goes back to 0
  Whole,       // equal to R: reconcile every invoice in full?
  Nothing,     // 0 (and R is not 0): remove every share?
  Part,        // below R and not 0: reconcile the same part of each invoice?
};
RetentionAmountCase ClassifyRetentionAmount(const Decimal& amount, const Decimal& remaining);

// Each invoice's share of `amount`, in the order given: the first n - 1
// take their unbilled retention x amount / remaining, rounded to 0.01 half
// away from zero; the last takes what is left. Empty when there is nothing
// to spread over (no invoice or remaining 0).
std::vector<Decimal> SpreadRetention(const std::vector<Decimal>& unbilled, const Decimal& amount);

// The part of the remaining retention in the question, "50.00%".
std::string RetentionPartText(const Decimal& amount, const Decimal& remaining);

// `amount` as a percent of `base`, to 2 places (0 when the base is 0): the
// retention tab's "% of Total Retention" and "% of Remaining Retention".
Decimal RetentionPercent(const Decimal& amount, const Decimal& base);
// A typed percent of a base gives the amount, to 2 places.
Decimal RetentionFromPercent(const Decimal& base, const Decimal& percent);

// A share typed into the retention list is cut back to the invoice's
// unbilled retention when it is larger in size (sign ignored), and then is
// the unbilled retention itself.
Decimal CappedRetentionShare(const Decimal& entered, const Decimal& unbilled);

// What an earlier invoice has had billed again once a retention billing
// that bills `share` of it is posted: its billings applied grow by the share
// (and the share waiting to be posted is then spent).
Decimal RetentionBillingsAfterPosting(const Decimal& billingsApplied, const Decimal& share);

// A draw's release of retainage taken from the job's posted invoices in
// their order: each gives what it still holds open, up to what remains to be
// released. `shares` has one entry per invoice (0 for those not reached);
// `left` is what no invoice could give (the release is then refused).
struct RetentionRelease {
  std::vector<Decimal> shares;
  Decimal available;  // the open retention of the invoices looked at
  Decimal left;
};
RetentionRelease ReleaseRetention(const std::vector<Decimal>& openRetention, const Decimal& release);

}  // namespace kv
