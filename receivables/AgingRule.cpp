/*
 * Places an open amount in one of five aging buckets by its days past due. AgeAmount puts the
 * whole amount in the slot that AgingBucketOf picks, so SumOfBuckets over the result gives the
 * same amount back. The captions and the overdue range test stand beside this and work on day
 * numbers and text alone.
 */
#include "receivables/AgingRule.h"

#include <charconv>

namespace kv {

namespace AgingRuleInternal {

// The bucket ranges in days past due, each (lowest, highest]: a bucket
// holds `days` when lowest < days <= highest.
struct PastDueRange {
  long above;
  long upTo;
};

// The whole text must be a number: from_chars skips no blanks and takes no plus sign, so "1 " and
// "+5" give nullopt, as does a value too large for a long.
std::optional<long> wholeNumber(std::string_view text) {
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace AgingRuleInternal

AgingBucket AgingBucketOf(const AgingLimits& limits, LONG today, LONG dueDate) {
  using AgingRuleInternal::PastDueRange;
  if (dueDate == 0) return AgingBucket::Last;
  long days = static_cast<long>(today) - static_cast<long>(dueDate);
  if (days <= 0) return AgingBucket::Current;
  const PastDueRange ranges[] = {{0, limits.d1}, {limits.d1, limits.d2}, {limits.d2, limits.d3}};
  for (std::size_t i = 0; i < std::size(ranges); ++i) {
    // The cast relies on the ranges standing in enum order after Current: with limits 30, 60 and
    // 90, 45 days match at i = 1 and give Second.
    if (ranges[i].above < days && days <= ranges[i].upTo) return static_cast<AgingBucket>(i + 1);
  }
  return AgingBucket::Last;
}

AgedAmounts AgeAmount(const AgingLimits& limits, LONG today, LONG dueDate, const Decimal& amount) {
  AgedAmounts aged{};
  aged[static_cast<std::size_t>(AgingBucketOf(limits, today, dueDate))] = amount;
  return aged;
}

Decimal SumOfBuckets(const AgedAmounts& amounts) {
  Decimal sum;
  for (const Decimal& a : amounts) sum = sum + a;
  return sum;
}

AgingCaptions AgingCaptionsOf(const AgingLimits& limits) {
  // Limits of 120 and 150 make "121-150 Days", which is cut to "121-150 Da".
  auto days = [](int from, int to) { return (std::to_string(from) + "-" + std::to_string(to) + " Days").substr(0, 10); };
  return {days(1, limits.d1), days(limits.d1 + 1, limits.d2), days(limits.d2 + 1, limits.d3),
          ("Over " + std::to_string(limits.d3) + " Days").substr(0, 15)};
}

std::optional<bool> InOverdueRange(std::string_view range, long daysPastDue) {
  using AgingRuleInternal::wholeNumber;
  while (!range.empty() && range.back() == ' ') range.remove_suffix(1);
  if (!range.empty() && range.back() == '+') {
    std::optional<long> from = wholeNumber(range.substr(0, range.size() - 1));
    if (!from) return std::nullopt;
    return daysPastDue >= *from;
  }
  // The first dash splits the text, so "-5-10" has an empty lower end and gives nullopt.
  std::size_t dash = range.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::optional<long> from = wholeNumber(range.substr(0, dash));
  std::optional<long> to = wholeNumber(range.substr(dash + 1));
  if (!from || !to) return std::nullopt;
  return *from <= daysPastDue && daysPastDue <= *to;
}

}  // namespace kv
