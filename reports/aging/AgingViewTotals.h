// The totals and the record count under the aging view's list.
#pragma once

#include <cstddef>
#include <string>

#include "platform/runtime/Decimal.h"
#include "reports/aging/AgingViewRows.h"

namespace kv {

struct AgingViewTotals {
  DECIMAL<15, 2> discRet, current, aging1, aging2, aging3, agingLast;
};
AgingViewTotals AgingViewTotalsOf(const AgingViewRecords& rows);

// "1 Record", "0 Records", "1,000 Records".
std::string RecordCountText(std::size_t rows);

}  // namespace kv
