// The due date and the discount expiry of an invoice from its date and a
// customer's terms: type "N" is net days after the invoice date, type "D" a
// day of the next month (a day of 29 or more falls on the last day of the
// next month when that month is shorter). Any other type leaves the field as
// it is (nullopt).
#pragma once

#include <optional>

#include "platform/runtime/Types.h"

namespace kv {

// The due date (a date serial). A "D" term of day 0 names no day: the due
// date is left as it is.
std::optional<LONG> DueDateFromTerms(LONG invoiceDate, char type, int days);
// The discount expiry (a day number, the same serial). A "D" term of day 0
// is the last day of the invoice's own month.
std::optional<LONG> DiscountExpiryFromTerms(LONG invoiceDate, char type, int days);

// The due date of a payables voucher from its vendor's terms: type "N" is
// net days; any other type is day `days` of the next month (day 0 the last
// day of the invoice's own month, a day of 29 or more the next month's last
// day when that month is shorter), a month later again when the invoice is
// dated after the vendor's cutoff day (0 = none).
LONG PayablesDueDateFromTerms(LONG invoiceDate, char type, int days, int cutoffDay);

}  // namespace kv
