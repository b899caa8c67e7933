// BrowseCMMasterAct: "Contacts / Activities", the contact manager's main
// window.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

// "Phone Call - Quote follow-up"; the one of the two that is not blank
// when the other is.
std::string ActivityHeadingOf(std::string_view type, std::string_view heading);

// The text colour (00BBGGRR) of the next contact date: blue when overdue,
// red when due today, green within the next six days, black later; -1 (the
// window's own) without a date.
long NextContactColor(LONG next, LONG today);

void BrowseCMMasterAct();

}  // namespace kv
