#include "siblings/SentList.h"

#include <algorithm>

#include "platform/kits/SendToWindow.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"

namespace kv {

namespace SentListInternal {

// An amount as a list shows it, or nullopt for any other text.
std::optional<Decimal> amountOf(std::string_view shown) {
  std::string text;
  bool negative = false;
  for (char c : TRIM(shown)) {
    if (c == ',' || c == '$') continue;
    if (c == '(' || c == ')') {
      negative = true;
      continue;
    }
    text += c;
  }
  if (!text.empty() && text.back() == '-') {
    negative = !negative;
    text.pop_back();
  }
  if (text.empty()) return std::nullopt;
  std::optional<Decimal> value = Decimal::parse(text);
  if (value && negative) value = -*value;
  return value;
}

bool isPlainNumber(std::string_view cell) { return amountOf(cell).has_value(); }

bool showsIcon(const ListRowView& row, std::size_t column) {
  return column < row.icons.size() && !row.icons[column].empty();
}

// The columns the user reads: not hidden, and not a column without a
// heading whose every cell is an icon (a tag or attachment mark).
std::vector<bool> shownColumns(const ControlView& list) {
  std::size_t count = list.headings.size();
  for (const ListRowView& row : list.rows) count = std::max(count, row.cells.size());
  std::vector<bool> shown(count, true);
  for (std::size_t c = 0; c < count; ++c) {
    if (c < list.columnWidths.size() && list.columnWidths[c] == 0) shown[c] = false;
    bool headed = c < list.headings.size() && !TRIM(list.headings[c]).empty();
    bool allIcons = !list.rows.empty() &&
                    std::all_of(list.rows.begin(), list.rows.end(), [c](const ListRowView& r) { return showsIcon(r, c); });
    if (!headed && allIcons) shown[c] = false;
  }
  return shown;
}

// The total row over every column of the list, before hidden ones go.
std::vector<std::string> totalRow(const ControlView& list, const std::vector<int>& totalled, std::size_t columns) {
  std::vector<std::string> totals(columns);
  for (int column : totalled) {
    if (column < 1 || static_cast<std::size_t>(column) > columns) continue;
    std::vector<std::string> cells;
    for (const ListRowView& row : list.rows) {
      if (static_cast<std::size_t>(column) <= row.cells.size()) cells.push_back(row.cells[column - 1]);
    }
    totals[column - 1] = ColumnTotal(cells);
  }
  return totals;
}

}  // namespace SentListInternal

std::optional<SentList> SentListOf(Window& window, const SendToParameters& parameters) {
  using namespace SentListInternal;
  if (parameters.listControl.empty()) return std::nullopt;
  WindowView view = window.view();
  const ControlView* list = view.find(parameters.listControl);
  if (!list || list->type != ControlType::List) return std::nullopt;
  std::vector<bool> shown = shownColumns(*list);
  std::vector<std::string> totals;
  if (parameters.totals && !parameters.totalledColumns.empty()) {
    totals = totalRow(*list, parameters.totalledColumns, shown.size());
    const std::vector<int>& summed = parameters.totalledColumns;
    for (std::size_t c = 0; c < totals.size(); ++c) {
      if (shown[c] && std::find(summed.begin(), summed.end(), static_cast<int>(c + 1)) == summed.end()) {
        totals[c] = "Total";
        break;
      }
    }
  }
  SentList sent;
  for (std::size_t c = 0; c < shown.size(); ++c) {
    if (!shown[c]) continue;
    std::string heading = c < list->headings.size() ? TRIM(list->headings[c]) : std::string();
    // A column under a group heading is named with it, so that columns of
    // one heading in several groups stay apart: "Estimated Quantity".
    if (c < list->groups.size() && !TRIM(list->groups[c]).empty()) heading = TRIM(list->groups[c]) + " " + heading;
    sent.headings.push_back(heading);
    if (!totals.empty()) sent.totals.push_back(totals[c]);
  }
  for (const ListRowView& row : list->rows) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < shown.size(); ++c) {
      if (shown[c]) cells.push_back(c < row.cells.size() ? TRIM(row.cells[c]) : std::string());
    }
    sent.rows.push_back(std::move(cells));
  }
  return sent;
}

std::string ColumnTotal(const std::vector<std::string>& cells) {
  using namespace SentListInternal;
  Decimal sum;
  int places = 0;
  bool any = false;
  for (const std::string& cell : cells) {
    std::optional<Decimal> amount = amountOf(cell);
    if (!amount) continue;
    any = true;
    places = std::max(places, amount->scale());
    sum += *amount;
  }
  if (!any) return "";
  std::string picture = "@n-31";
  if (places > 0) picture += "." + std::to_string(places);
  return TRIM(FORMAT(sum, picture));
}

std::string DelimitedCell(std::string_view cell, char delimiter) {
  using namespace SentListInternal;
  std::string text(cell);
  bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
                 !isPlainNumber(text);
  if (formula) text.insert(text.begin(), '\'');
  if (text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::vector<std::string> DelimitedLines(const SentList& list, char delimiter) {
  auto line = [delimiter](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) text += delimiter;
      text += DelimitedCell(cells[c], delimiter);
    }
    return text;
  };
  std::vector<std::string> lines{line(list.headings)};
  for (const auto& row : list.rows) lines.push_back(line(row));
  if (!list.totals.empty()) lines.push_back(line(list.totals));
  return lines;
}

std::vector<std::string> PrintedLines(const SentList& list, std::size_t widest) {
  using namespace SentListInternal;
  std::size_t columns = list.headings.size();
  std::vector<std::size_t> width(columns, 0);
  std::vector<bool> amounts(columns, true);
  auto measure = [&](const std::vector<std::string>& cells, bool heading) {
    for (std::size_t c = 0; c < columns && c < cells.size(); ++c) {
      width[c] = std::min(widest, std::max(width[c], cells[c].size()));
      if (!heading && !cells[c].empty() && !isPlainNumber(cells[c])) amounts[c] = false;
    }
  };
  measure(list.headings, true);
  for (const auto& row : list.rows) measure(row, false);
  if (!list.totals.empty()) measure(list.totals, true);
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t c = 0; c < columns; ++c) {
      std::string cell = c < cells.size() ? cells[c].substr(0, width[c]) : std::string();
      std::string pad(width[c] - cell.size(), ' ');
      if (c > 0) text += "  ";
      text += amounts[c] ? pad + cell : cell + pad;
    }
    return CLIP(text);
  };
  std::vector<std::string> lines{line(list.headings)};
  for (const auto& row : list.rows) lines.push_back(line(row));
  if (!list.totals.empty()) lines.push_back(line(list.totals));
  return lines;
}

}  // namespace kv
