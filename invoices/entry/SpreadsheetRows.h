// The rows and cells of text copied from a spreadsheet: rows end at a line
// break (CR LF, CR or LF), cells at a tab. A double quote opens and closes a
// quoted part, which may hold line breaks and tabs; the quotes themselves
// are dropped, and two quotes within a quoted part stand for one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Every row in order, an empty row as no cells, so that rows keep their
// numbers; a line break at the very end makes no row.
std::vector<std::vector<std::string>> SpreadsheetRows(std::string_view text);

}  // namespace kv
