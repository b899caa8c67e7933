// Recalculate Balances: sets every customer's current balance and the date
// and amount of its last payment from its posted invoices and receipts
// (CALCARVALUES). The customer list asks, shows the progress and tells the
// outcome; this routine does the work.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kv {

struct BalanceRecalculation {
  // False when the transaction could not begin (another station holds the
  // customers), when the figures could not be worked out for every customer
  // (a file could not be read), or when a customer could not be written or
  // the whole not committed: then no customer was changed, and `failure`
  // says why and, for a write, which customer.
  bool completed = false;
  std::size_t customers = 0;  // customers read
  std::size_t written = 0;    // customers written and committed
  std::string failure;
};

// Called with the whole percent done each time it grows.
using RecalculationProgress = std::function<void(int percent)>;

// Works out every customer's figures first, inside one transaction on
// ARCUST, and writes them only when all could be worked out: an unreadable
// invoice or receipt file changes no customer, instead of writing a zero
// balance into each. Every customer is written, or none: when the
// transaction cannot begin within 5 seconds nothing is written, and a
// customer that cannot be written undoes the customers written before it.
// Shows no message: the caller tells the failure.
BalanceRecalculation RecalculateARBalances(const RecalculationProgress& progress = {});

}  // namespace kv
