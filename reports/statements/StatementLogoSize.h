// How large the statement's logo prints.
#pragma once

#include "platform/reportengine/Report.h"

namespace kv {

// The tallest a statement logo prints, in thousandths of an inch.
inline constexpr int StatementLogoMaxHeight = 850;

// The logo's printed size from its picture's own size: a picture taller
// than the letterhead allows is brought down to that height, its width kept
// in proportion; then the company's size percentage applies to both sides,
// a percentage outside 50 to 250 counting as 100.
ReportArea StatementLogoSize(ReportArea picture, unsigned long percent);

}  // namespace kv
