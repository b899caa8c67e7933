// The aging rule of the whole library: the company's three day limits
// (d1, d2, d3 of the company set-up record), the five buckets an open
// amount is placed in by its due date, and the buckets' captions.
//
// In days past due (today less the due date) the buckets are: current up
// to 0, then 1 to d1, d1 + 1 to d2, d2 + 1 to d3, and more than d3. A
// blank due date (0) is older than any limit. Limits out of order make
// some ranges empty and let others overlap; an amount then goes into the
// first bucket whose range holds it, never into two, so that totals always
// equal the open amounts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct AgingLimits {
  int d1 = 30, d2 = 60, d3 = 90;
};

enum class AgingBucket { Current = 0, First = 1, Second = 2, Third = 3, Last = 4 };
inline constexpr std::size_t AgingBucketCount = 5;

// The bucket of an amount due on `dueDate` (0: none) seen on `today`.
AgingBucket AgingBucketOf(const AgingLimits& limits, LONG today, LONG dueDate);

// The open amount of one document spread over the five buckets: all of it
// in one bucket, the others zero.
using AgedAmounts = std::array<Decimal, AgingBucketCount>;
AgedAmounts AgeAmount(const AgingLimits& limits, LONG today, LONG dueDate, const Decimal& amount);
Decimal SumOfBuckets(const AgedAmounts& amounts);

// "1-30 Days", "31-60 Days", "61-90 Days", "Over 90 Days" for 30, 60, 90;
// the first three are cut at 10 characters and the last at 15, the width
// their columns give them.
struct AgingCaptions {
  std::string first, second, third, last;
};
AgingCaptions AgingCaptionsOf(const AgingLimits& limits);

// A due-date range as the format form offers it ("1-30", "121+"): whether
// an amount `daysPastDue` past due lies in it. nullopt when the text is
// neither "a-b" nor "a+".
std::optional<bool> InOverdueRange(std::string_view range, long daysPastDue);

}  // namespace kv
