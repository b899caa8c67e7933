// The contents of a list that the send-to window (SENDTO_WINDOW) passes on:
// the list's shown columns and rows, read from the calling window as the
// user sees them, with a total row when the caller asks for one, and the
// texts each destination makes of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Window;
struct SendToParameters;

struct SentList {
  std::vector<std::string> headings;           // of the shown columns, under a group with its heading first
  std::vector<std::vector<std::string>> rows;  // each cell as shown, without outer blanks
  std::vector<std::string> totals;             // the total row; empty for none
};

// The list whose USE name the parameters give, of the window; its hidden
// columns, and columns without a heading that show only icons, are left
// out. With totals asked for, the total row sums the
// totalled columns (numbered among all the list's columns, from 1) and
// reads "Total" in the first column that is not summed. nullopt when the
// window has no such list.
std::optional<SentList> SentListOf(Window& window, const SendToParameters& parameters);

// The sum of a column's amounts as shown ("1,234.50", "(12.00)", "12.00-",
// "$5.00"), with the places of the most precise of them and thousands
// separated; a cell that is no amount counts as nothing. "" when no cell
// is an amount.
std::string ColumnTotal(const std::vector<std::string>& cells);

// One cell of a delimited file: quoted when it holds the delimiter, a
// quote or a line break (its quotes doubled). A text that a spreadsheet
// would run as a formula (starting with "=", "+", "-", "@" or a tab, and
// not a plain number) is written after an apostrophe, so that it stays text.
std::string DelimitedCell(std::string_view cell, char delimiter);

// The lines of a delimited file: the headings, the rows, the total row.
std::vector<std::string> DelimitedLines(const SentList& list, char delimiter);

// The lines of a printed list in a fixed-pitch font: the columns padded to
// their widest cell (at most `widest` characters), amounts to the right,
// two blanks between columns. The first line holds the headings.
std::vector<std::string> PrintedLines(const SentList& list, std::size_t widest = 30);

}  // namespace kv
