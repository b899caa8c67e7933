/*
 * Runs the receivables balance recalculation for the demo and reduces its result to success or
 * failure; a failure is told either way, the customer count only by the second function.
 */
#include "demo/customers/DemoBalances.h"

#include <cstddef>
#include <optional>

#include "customers/RecalculateARBalances.h"

namespace kv {

namespace DemoBalancesInternal {

// How many customers were written; nothing (told) on a failure.
std::optional<std::size_t> recalculated(DemoContext& demo) {
  BalanceRecalculation result = RecalculateARBalances();
  if (result.completed) return result.written;
  demo.out << "  balances: " << result.failure << '\n';
  return std::nullopt;
}

}  // namespace DemoBalancesInternal

// Tests that the run completed, not the count: 0 customers written still returns true.
bool RecalculateDemoBalances(DemoContext& demo) { return DemoBalancesInternal::recalculated(demo).has_value(); }

bool RecalculateAndTellDemoBalances(DemoContext& demo) {
  std::optional<std::size_t> written = DemoBalancesInternal::recalculated(demo);
  if (written) demo.out << "  balances recalculated: " << *written << " customers\n";
  return written.has_value();
}

}  // namespace kv
