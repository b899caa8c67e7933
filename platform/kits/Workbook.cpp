/*
 * Collects worksheets in memory as cells with values and styles, and writes them as an .xlsx file
 * through libxlsxwriter. The sheet's methods take a cell or range name, which ParseCellName turns
 * into zero-based places, and eachCell applies the change to every cell in it. Nothing reaches the
 * disk until Workbook::save, which has WriteWhole supply a temporary path for writeTo to fill.
 * There the widths, merges and cells of each sheet are replayed, with Formats sharing one library
 * format among cells of equal style.
 */
#include "platform/kits/Workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "platform/runtime/WholeFile.h"

namespace kv {

namespace WorkbookInternal {

constexpr std::size_t sheetNameLimit = 31;

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A single name such as "B3" is a range of one cell. The corners are kept in the order given, and
// first may already be changed when the second name fails, so callers use them only on true.
bool parseRange(std::string_view range, CellPlace& first, CellPlace& last) {
  std::size_t colon = range.find(':');
  if (colon == std::string_view::npos) {
    if (!ParseCellName(range, first)) return false;
    last = first;
    return true;
  }
  return ParseCellName(range.substr(0, colon), first) && ParseCellName(range.substr(colon + 1), last);
}

// The styles of one file, one format each, made once.
class Formats {
public:
  explicit Formats(lxw_workbook* book) : book_(book) {}

  lxw_format* of(const WorkbookCellStyle& s) {
    // The key has to name every style field that is applied below; one left out would make
    // differing styles share a format. The number format comes last because it is free text and
    // may hold a "|" itself.
    std::string key = std::to_string(s.fontSize) + "|" + (s.bold ? "b" : "") + "|" + s.align + "|" +
                      (s.top ? "t" : "") + "|" + std::to_string(s.borders) + "|" + std::to_string(s.fontColour) +
                      "|" + s.numberFormat;
    auto found = made_.find(key);
    if (found != made_.end()) return found->second;
    lxw_format* f = workbook_add_format(book_);
    if (s.fontSize > 0) format_set_font_size(f, s.fontSize);
    if (s.bold) format_set_bold(f);
    if (s.align == 'C') format_set_align(f, LXW_ALIGN_CENTER);
    if (s.align == 'R') format_set_align(f, LXW_ALIGN_RIGHT);
    if (s.top) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (s.borders & EdgeLeft) format_set_left(f, LXW_BORDER_THIN);
    if (s.borders & EdgeTop) format_set_top(f, LXW_BORDER_THIN);
    if (s.borders & EdgeBottom) format_set_bottom(f, LXW_BORDER_THIN);
    if (s.borders & EdgeRight) format_set_right(f, LXW_BORDER_THIN);
    if (!s.numberFormat.empty()) format_set_num_format(f, s.numberFormat.c_str());
    if (s.fontColour >= 0) format_set_font_color(f, static_cast<lxw_color_t>(s.fontColour));
    // The workbook owns the formats and frees them when it is closed, so the map holds plain
    // pointers that are of no use after that.
    made_.emplace(key, f);
    return f;
  }

private:
  lxw_workbook* book_;
  std::map<std::string, lxw_format*> made_;
};

}  // namespace WorkbookInternal

// Letters count in base 26 with A as 1, and both results are then lowered to start at 0: "B3"
// gives row 2, column 1, and "AA10" gives 1 * 26 + 1 = 27, so row 9, column 26. Names without
// letters or digits, with anything after the digits, or with row 0 are refused and leave place
// untouched.
bool ParseCellName(std::string_view name, CellPlace& place) {
  std::size_t i = 0;
  int column = 0;
  while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i]))) {
    column = column * 26 + (std::toupper(static_cast<unsigned char>(name[i])) - 'A' + 1);
    ++i;
  }
  if (i == 0 || i == name.size()) return false;
  int row = 0;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    row = row * 10 + (name[i] - '0');
  }
  if (row < 1) return false;
  place = {row - 1, column - 1};
  return true;
}

template <typename F>
void WorkbookSheet::eachCell(std::string_view range, F&& change) {
  CellPlace first, last;
  // A range that cannot be read changes nothing and is not reported.
  if (!WorkbookInternal::parseRange(range, first, last)) return;
  for (int r = first.first; r <= last.first; ++r) {
    // Looking a cell up creates it, so a range that is only styled still yields cells to write. A
    // range given backwards, as "C3:A1", runs no loop at all.
    for (int c = first.second; c <= last.second; ++c) change(cells_[{r, c}], r, c, first, last);
  }
}

void WorkbookSheet::text(std::string_view cell, std::string value) {
  eachCell(cell, [&](Cell& c, int, int, const CellPlace&, const CellPlace&) {
    // A cell holds either text or a number, so the last call wins; its style stays as it was. On a
    // range every cell gets its own copy of the value.
    c.hasText = true;
    c.hasNumber = false;
    c.text = value;
  });
}

void WorkbookSheet::number(std::string_view cell, const Decimal& value) {
  eachCell(cell, [&](Cell& c, int, int, const CellPlace&, const CellPlace&) {
    c.hasNumber = true;
    c.hasText = false;
    c.number = value;
  });
}

// The spreadsheet counts days from 30 December 1899 (its day 1 being
// 1 January 1900, with the leap day 1900 never had); the runtime's day
// 36161 is that 30 December.
void WorkbookSheet::date(std::string_view cell, LONG day) {
  constexpr LONG spreadsheetDayZero = 36161;
  // Day 80000 becomes 80000 - 36161 = 43839, which is 9 January 2020. The cell holds a plain
  // number and shows as a date only once numberFormat gives it a date format.
  number(cell, Decimal(static_cast<long long>(day - spreadsheetDayZero)));
}

void WorkbookSheet::merge(std::string_view range) {
  CellPlace first, last;
  // A range of one cell is passed over, since the library refuses to merge it.
  if (WorkbookInternal::parseRange(range, first, last) && first != last) merges_.emplace_back(first, last);
}

void WorkbookSheet::columnWidth(char column, double width) {
  // Takes one column letter in either case, so "c" gives index 2 and columns beyond Z cannot be
  // set here.
  widths_[std::toupper(static_cast<unsigned char>(column)) - 'A'] = width;
}

void WorkbookSheet::fontSize(std::string_view range, double size) {
  eachCell(range, [&](Cell& c, int, int, const CellPlace&, const CellPlace&) { c.style.fontSize = size; });
}

void WorkbookSheet::bold(std::string_view range) {
  eachCell(range, [](Cell& c, int, int, const CellPlace&, const CellPlace&) { c.style.bold = true; });
}

void WorkbookSheet::centre(std::string_view range) {
  eachCell(range, [](Cell& c, int, int, const CellPlace&, const CellPlace&) { c.style.align = 'C'; });
}

void WorkbookSheet::right(std::string_view range) {
  eachCell(range, [](Cell& c, int, int, const CellPlace&, const CellPlace&) { c.style.align = 'R'; });
}

void WorkbookSheet::top(std::string_view range) {
  eachCell(range, [](Cell& c, int, int, const CellPlace&, const CellPlace&) { c.style.top = true; });
}

// Each cell gets the sides of the range it lies on and, inside, the lines
// between rows and columns as its own sides.
void WorkbookSheet::borders(std::string_view range, unsigned edges) {
  eachCell(range, [&](Cell& c, int r, int col, const CellPlace& first, const CellPlace& last) {
    unsigned own = 0;
    bool v = edges & EdgeInsideVertical, h = edges & EdgeInsideHorizontal;
    // A side on the rim of the range follows the outer edge flag, a side within it the inside
    // flag. With only EdgeInsideVertical on A1:C1, A1 gets its right side, B1 both and C1 its
    // left.
    if (col == first.second ? (edges & EdgeLeft) : v) own |= EdgeLeft;
    if (col == last.second ? (edges & EdgeRight) : v) own |= EdgeRight;
    if (r == first.first ? (edges & EdgeTop) : h) own |= EdgeTop;
    if (r == last.first ? (edges & EdgeBottom) : h) own |= EdgeBottom;
    // Sides are added to those already set, so several calls can build up a frame; the other style
    // methods replace what was there.
    c.style.borders |= own;
  });
}

void WorkbookSheet::numberFormat(std::string_view range, const std::string& format) {
  eachCell(range, [&](Cell& c, int, int, const CellPlace&, const CellPlace&) { c.style.numberFormat = format; });
}

void WorkbookSheet::fontColour(std::string_view range, long rgb) {
  eachCell(range, [&](Cell& c, int, int, const CellPlace&, const CellPlace&) { c.style.fontColour = rgb; });
}

WorkbookSheet& Workbook::addSheet(std::string_view wanted, char replacement) {
  // The names in use are collected before the new sheet is added, so that its name is made unique
  // among them.
  std::vector<std::string> taken;
  for (const WorkbookSheet& s : sheets_) taken.push_back(s.name());
  sheets_.emplace_back(ValidSheetName(wanted, taken, replacement));
  return sheets_.back();
}

bool Workbook::writeTo(const std::string& path, std::string& failure) const {
  using namespace WorkbookInternal;
  // Closing both writes the file and frees the book. The deleter does it on the early returns
  // below, where the outcome no longer matters.
  std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> book(workbook_new(path.c_str()), [](lxw_workbook* b) {
    if (b) workbook_close(b);
  });
  if (!book) {
    failure = "it could not be started";
    return false;
  }
  Formats formats(book.get());
  for (const WorkbookSheet& sheet : sheets_) {
    lxw_worksheet* ws = workbook_add_worksheet(book.get(), sheet.name().c_str());
    if (!ws) {
      failure = "the worksheet \"" + sheet.name() + "\" could not be added";
      return false;
    }
    for (const auto& [column, width] : sheet.widths_) {
      worksheet_set_column(ws, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width, nullptr);
    }
    for (const auto& [first, last] : sheet.merges_) {
      // The merged area takes the style of its top left cell, or none when that cell was never
      // touched.
      auto cell = sheet.cells_.find(first);
      lxw_format* f = cell == sheet.cells_.end() ? nullptr : formats.of(cell->second.style);
      // Merging writes an empty text into the first cell, so it has to come before the cells; the
      // other way round it would wipe the value of the merged area.
      worksheet_merge_range(ws, static_cast<lxw_row_t>(first.first), static_cast<lxw_col_t>(first.second),
                            static_cast<lxw_row_t>(last.first), static_cast<lxw_col_t>(last.second), "", f);
    }
    for (const auto& [place, cell] : sheet.cells_) {
      auto row = static_cast<lxw_row_t>(place.first);
      auto col = static_cast<lxw_col_t>(place.second);
      lxw_format* f = formats.of(cell.style);
      if (cell.hasNumber) {
        // The file keeps numbers as doubles: the exact amount goes in at the
        // last moment, already rounded to its places.
        worksheet_write_number(ws, row, col, cell.number.toDouble(), f);
      } else if (cell.hasText && !cell.text.empty()) {
        worksheet_write_string(ws, row, col, cell.text.c_str(), f);
      } else {
        // Cells without a value are still written, so that the borders of an empty cell appear.
        worksheet_write_blank(ws, row, col, f);
      }
    }
  }
  // Released first so that the deleter cannot close the book a second time; the close is made by
  // hand because its result tells whether the file was written.
  lxw_workbook* raw = book.release();
  lxw_error result = workbook_close(raw);
  if (result != LXW_NO_ERROR) {
    failure = std::string(lxw_strerror(result));
    return false;
  }
  return true;
}

bool Workbook::save(const std::string& path, std::string& error) const {
  std::string failure, renaming;
  bool saved =
      WriteWhole(path, [&](const std::filesystem::path& temporary) { return writeTo(temporary.string(), failure); }, renaming);
  // The library's own reason is preferred. When writeTo succeeded it is empty, and the text from
  // WriteWhole explains the failure instead. On success error is left alone.
  if (!saved) error = "The workbook " + path + " could not be written: " + (failure.empty() ? renaming : failure) + ".";
  return saved;
}

std::string ValidSheetName(std::string_view wanted, const std::vector<std::string>& taken, char replacement) {
  using namespace WorkbookInternal;
  std::string base;
  // Forbidden characters are replaced one for one, so "Q1/Q2" with "-" gives "Q1-Q2". The trimming
  // comes afterwards because a replacement may itself leave a blank at the end.
  for (char c : wanted) base += std::string_view("/\\?*[]:").find(c) == std::string_view::npos ? c : replacement;
  while (!base.empty() && base.back() == ' ') base.pop_back();
  // A sheet name may not begin or end with an apostrophe.
  while (!base.empty() && base.front() == '\'') base.erase(base.begin());
  while (!base.empty() && base.back() == '\'') base.pop_back();
  if (base.empty()) base = "Sheet";
  auto isTaken = [&](const std::string& name) {
    // Names differing only in letter case count as the same, as spreadsheet programs treat them.
    return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return lowered(t) == lowered(name); });
  };
  std::string name = base.substr(0, sheetNameLimit);
  for (int n = 2; isTaken(name); ++n) {
    std::string suffix = " (" + std::to_string(n) + ")";
    // The base is shortened to make room for the suffix: a taken name of 31 characters keeps 31 -
    // 4 = 27 of them before " (2)". Each round starts again from base, so suffixes do not pile up.
    name = base.substr(0, sheetNameLimit - suffix.size()) + suffix;
  }
  return name;
}

}  // namespace kv
