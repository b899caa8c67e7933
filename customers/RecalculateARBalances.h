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
  // False when the figures could not be worked out for every customer (a
  // file could not be read) or could not be committed: then no customer was
  // changed, and `failure` says why.
  bool completed = false;
  std::size_t customers = 0;     // customers read
  std::size_t written = 0;       // customers written
  std::size_t failedWrites = 0;  // customers that could not be written (each told as it happened)
  std::string failure;
};

// Called with the whole percent done each time it grows.
using RecalculationProgress = std::function<void(int percent)>;

// Works out every customer's figures first, inside one transaction on
// ARCUST, and writes them only when all could be worked out: an unreadable
// invoice or receipt file changes no customer, instead of writing a zero
// balance into each. A customer that cannot be written is told with the
// runtime's error text followed by " Saving ARCust", and the run goes on.
// When the transaction cannot begin within 5 seconds, each customer is
// written on its own.
BalanceRecalculation RecalculateARBalances(const RecalculationProgress& progress = {});

}  // namespace kv
