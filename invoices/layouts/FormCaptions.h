// The captions of the totals on the pre-printed forms and the blank page,
// which write them in mixed case, and the other-charge line they share.
// These forms show the profit of any invoice that has one, a loss too: the
// other-charge line then carries the misc charge with the profit, so that
// the lines add up to the total.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// "Other:" without profit; else the profit as a percent of the invoice
// without it and " Profit:", the percent blank when that base is 0.
std::string OtherOrProfitCaption(const Decimal& profit, const Decimal& amountDue);
// The other-charge line: the misc charge and the profit.
Decimal OtherOrProfitAmount(const Decimal& miscCharge, const Decimal& profit);
// "10% Retention:": the rate without decimals.
std::string RetentionRateCaption(REAL retentionRate);
// "Tax (8.0000%):" for a rate text, "Tax:" without one.
std::string MixedTaxCaption(std::string_view rateText);

}  // namespace kv
