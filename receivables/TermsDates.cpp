#include "receivables/TermsDates.h"

#include "platform/runtime/DateTime.h"

namespace kv {

namespace TermsDatesInternal {

// Day `day` of the month after the invoice's: month 13 is January of the
// next year, and day 0 the last day of the invoice's own month.
LONG dayOfNextMonth(LONG invoiceDate, int day) {
  return DATE(MONTH(invoiceDate) + 1, day, YEAR(invoiceDate));
}

// Day `day` (29 or more) of the next month, or that month's last day when
// the month is shorter. Day 31 always means the last day.
LONG lateDayOfNextMonth(LONG invoiceDate, int day) {
  const LONG lastDay = DATE(MONTH(invoiceDate) + 2, 1, YEAR(invoiceDate)) - 1;
  if (day <= 30 && day < DAY(lastDay)) return DATE(MONTH(lastDay), day, YEAR(lastDay));
  return lastDay;
}

// The date the terms give; a "D" term of day 0 is the last day of the
// invoice's month. Nothing for an invoice without a date or terms of an
// unknown type.
std::optional<LONG> dateFromTerms(LONG invoiceDate, char type, int days) {
  if (invoiceDate == 0) return std::nullopt;
  if (type == 'N') return invoiceDate + days;
  if (type != 'D') return std::nullopt;
  return days <= 28 ? dayOfNextMonth(invoiceDate, days) : lateDayOfNextMonth(invoiceDate, days);
}

}  // namespace TermsDatesInternal

std::optional<LONG> DueDateFromTerms(LONG invoiceDate, char type, int days) {
  using namespace TermsDatesInternal;
  if (type == 'D' && days == 0) return std::nullopt;
  return dateFromTerms(invoiceDate, type, days);
}

std::optional<LONG> DiscountExpiryFromTerms(LONG invoiceDate, char type, int days) {
  using namespace TermsDatesInternal;
  return dateFromTerms(invoiceDate, type, days);
}

LONG PayablesDueDateFromTerms(LONG invoiceDate, char type, int days, int cutoffDay) {
  using namespace TermsDatesInternal;
  if (type == 'N') return invoiceDate + days;
  const LONG due = days <= 28 ? dayOfNextMonth(invoiceDate, days) : lateDayOfNextMonth(invoiceDate, days);
  if (cutoffDay == 0 || DAY(invoiceDate) <= cutoffDay) return due;
  return DATE(MONTH(due) + 1, DAY(due), YEAR(due));
}

}  // namespace kv
