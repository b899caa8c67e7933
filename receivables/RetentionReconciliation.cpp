/*
 * Divides retention money over a job's earlier invoices, in two ways. SpreadRetention bills an
 * amount in proportion to what each invoice still holds; ReleaseRetention takes it from the
 * invoices in order until it is spent. The other functions classify, convert or cap the amounts a
 * user types. Results follow the order of the input, one share per invoice, so the caller matches
 * them by position.
 */
#include "receivables/RetentionReconciliation.h"

namespace kv {

namespace RetentionReconciliationInternal {

Decimal magnitude(const Decimal& d) { return d.sign() < 0 ? -d : d; }

}  // namespace RetentionReconciliationInternal

RetentionAmountCase ClassifyRetentionAmount(const Decimal& amount, const Decimal& remaining) {
  if (amount > remaining) return RetentionAmountCase::OverBilled;
  // Tested before zero, so an amount of 0 against a remaining 0 is Whole, not Nothing.
  if (amount == remaining) return RetentionAmountCase::Whole;
  if (amount.isZero()) return RetentionAmountCase::Nothing;
  return RetentionAmountCase::Part;
}

std::vector<Decimal> SpreadRetention(const std::vector<Decimal>& unbilled, const Decimal& amount) {
  Decimal remaining;
  for (const Decimal& u : unbilled) remaining += u;
  std::vector<Decimal> shares;
  // Also protects the division below, since unbilled amounts of opposite sign can sum to 0.
  if (unbilled.empty() || remaining.isZero()) return shares;
  Decimal left = amount;
  for (std::size_t i = 0; i + 1 < unbilled.size(); ++i) {
    Decimal share = (unbilled[i] * amount / remaining).rounded(2);
    shares.push_back(share);
    left -= share;
  }
  // The last share absorbs the rounding: 10.00 over three invoices of 10.00 gives 3.33, 3.33 and
  // 3.34.
  shares.push_back(left);
  return shares;
}

std::string RetentionPartText(const Decimal& amount, const Decimal& remaining) {
  return RetentionPercent(amount, remaining).toString(2) + "%";
}

Decimal RetentionPercent(const Decimal& amount, const Decimal& base) {
  if (base.isZero()) return Decimal(0);
  // Rounding loses detail on the way back: 1000.00 of 3000.00 is 33.33%, which
  // RetentionFromPercent turns into 999.90.
  return (amount * Decimal(100) / base).rounded(2);
}

Decimal RetentionFromPercent(const Decimal& base, const Decimal& percent) {
  return (base * percent / Decimal(100)).rounded(2);
}

Decimal CappedRetentionShare(const Decimal& entered, const Decimal& unbilled) {
  using namespace RetentionReconciliationInternal;
  return magnitude(entered) > magnitude(unbilled) ? unbilled : entered;
}

Decimal RetentionBillingsAfterPosting(const Decimal& billingsApplied, const Decimal& share) {
  return billingsApplied + share;
}

RetentionRelease ReleaseRetention(const std::vector<Decimal>& openRetention, const Decimal& release) {
  RetentionRelease out;
  out.left = release;
  for (const Decimal& open : openRetention) {
    // An invoice is looked at until the release is spent; those after it
    // give nothing and their retention is not counted as available.
    if (out.left.isZero() || open.isZero()) {
      // The zero entry keeps the shares in step with the invoices.
      out.shares.push_back(Decimal());
      continue;
    }
    out.available = out.available + open;
    // Releasing 120.00 from 100.00, 0, 50.00 and 30.00 gives shares 100.00, 0, 20.00 and 0, with
    // 150.00 available and 0 left.
    Decimal share = out.left < open ? out.left : open;
    out.shares.push_back(share);
    out.left = out.left - share;
  }
  return out;
}

}  // namespace kv
