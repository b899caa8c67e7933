/*
 * Splits the text in one pass: the quote state decides whether a tab or line break is data or a
 * separator, and RowBuilder gathers characters into cells and cells into rows.
 */
#include "invoices/entry/SpreadsheetRows.h"

namespace kv {

namespace SpreadsheetRowsInternal {

struct RowBuilder {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> cells;
  std::string cell;
  bool rowHasText = false;

  void endCell() {
    cells.push_back(std::move(cell));
    cell.clear();
  }
  void endRow() {
    endCell();
    // An empty row still holds the one empty cell endCell just added; it is dropped here, while a
    // lone tab gives two empty cells.
    rows.push_back(rowHasText ? std::move(cells) : std::vector<std::string>{});
    cells.clear();
    rowHasText = false;
  }
};

}  // namespace SpreadsheetRowsInternal

std::vector<std::vector<std::string>> SpreadsheetRows(std::string_view text) {
  using namespace SpreadsheetRowsInternal;
  RowBuilder b;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        b.cell += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
      b.rowHasText = true;
      continue;
    }
    if (quoted) {
      b.cell += c;
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      b.endRow();
      continue;
    }
    b.rowHasText = true;
    if (c == '\t') {
      b.endCell();
    } else {
      b.cell += c;
    }
  }
  // Adds a last row that no line break ended, also when its quote was never closed.
  if (b.rowHasText) b.endRow();
  return b.rows;
}

}  // namespace kv
