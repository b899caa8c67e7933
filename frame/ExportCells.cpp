/*
 * Turns a report's values into tab-separated lines and queues them in RXQUEUE.
 */
#include "frame/ExportCells.h"

#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string ExportTextCell(std::string_view text) {
  std::string cell = CLIP(text);
  if (!cell.empty() && (cell.front() == '=' || cell.front() == '+' || cell.front() == '-' || cell.front() == '@')) {
    // Formatted numbers must bypass this function: "-5.00" would become "'-5.00" and arrive as
    // text.
    cell.insert(cell.begin(), '\'');
  }
  return cell;
}

std::string ExportLine(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Empty cells keep their column: "A", "" and "5" are written with two tabs between A and 5.
    if (i != 0) line += '\t';
    line += cells[i];
  }
  return line;
}

void AddExportLine(const std::vector<std::string>& cells) {
  RXQUEUE.Line = ExportLine(cells);
  RXQUEUE.Add();
}

}  // namespace kv
