// The font size of the history report's check-number column.
#pragma once

#include <string_view>

namespace kv {

// A check number longer than nine characters does not fit the portrait
// column at the layout's 8 points: it prints half a point smaller for each
// character over nine (the half rounded to the smaller size, so that it
// fits), never below 4 points. In landscape the column is wide enough and
// every check number prints at the user's report size (`userSize`, 0 for
// the layout's own).
int HistoryCheckNumberFontSize(std::string_view checkNumber, bool portrait, int userSize);

}  // namespace kv
