#include "receivables/RetentionReconciliation.h"

namespace kv {

namespace RetentionReconciliationInternal {

Decimal magnitude(const Decimal& d) { return d.sign() < 0 ? -d : d; }

}  // namespace RetentionReconciliationInternal

RetentionAmountCase ClassifyRetentionAmount(const Decimal& amount, const Decimal& remaining) {
  if (amount > remaining) return RetentionAmountCase::OverBilled;
  if (amount == remaining) return RetentionAmountCase::Whole;
  if (amount.isZero()) return RetentionAmountCase::Nothing;
  return RetentionAmountCase::Part;
}

std::vector<Decimal> SpreadRetention(const std::vector<Decimal>& unbilled, const Decimal& amount) {
  Decimal remaining;
  for (const Decimal& u : unbilled) remaining += u;
  std::vector<Decimal> shares;
  if (unbilled.empty() || remaining.isZero()) return shares;
  Decimal left = amount;
  for (std::size_t i = 0; i + 1 < unbilled.size(); ++i) {
    Decimal share = (unbilled[i] * amount / remaining).rounded(2);
    shares.push_back(share);
    left -= share;
  }
  shares.push_back(left);
  return shares;
}

std::string RetentionPartText(const Decimal& amount, const Decimal& remaining) {
  return RetentionPercent(amount, remaining).toString(2) + "%";
}

Decimal RetentionPercent(const Decimal& amount, const Decimal& base) {
  if (base.isZero()) return Decimal(0);
  return (amount * Decimal(100) / base).rounded(2);
}

Decimal RetentionFromPercent(const Decimal& base, const Decimal& percent) {
  return (base * percent / Decimal(100)).rounded(2);
}

Decimal CappedRetentionShare(const Decimal& entered, const Decimal& unbilled) {
  using namespace RetentionReconciliationInternal;
  return magnitude(entered) > magnitude(unbilled) ? unbilled : entered;
}

}  // namespace kv
