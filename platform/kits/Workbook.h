// A spreadsheet workbook written as an .xlsx file: worksheets of cells named
// in A1 style, ranges ("G1:I1") merged, sized, bolded, aligned, bordered and
// given number formats, the way an invoice is laid out on a sheet. Cells
// and their looks are collected first and the file is written at once.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// Edges a border is drawn along, for a whole range: its four sides and the
// lines between its columns and between its rows.
enum BorderEdge : unsigned {
  EdgeLeft = 1,
  EdgeTop = 2,
  EdgeBottom = 4,
  EdgeRight = 8,
  EdgeInsideVertical = 16,
  EdgeInsideHorizontal = 32,
  EdgeOutside = EdgeLeft | EdgeTop | EdgeBottom | EdgeRight,
  EdgeEvery = EdgeOutside | EdgeInsideVertical | EdgeInsideHorizontal,
};

struct WorkbookCellStyle {
  double fontSize = 0;       // 0: the sheet's own
  bool bold = false;
  char align = 0;            // 'C' centred, 'R' right, 0 the sheet's own
  bool top = false;          // aligned to the top of the cell
  unsigned borders = 0;      // BorderEdge of the cell itself
  std::string numberFormat;  // "" the general format
  long fontColour = -1;      // 0xRRGGBB, -1 the sheet's own
};

// A cell's place, from 0: row, column.
using CellPlace = std::pair<int, int>;

// "C12" -> {11, 2}; false when the name is not a cell's.
bool ParseCellName(std::string_view name, CellPlace& place);

class WorkbookSheet {
public:
  explicit WorkbookSheet(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  void text(std::string_view cell, std::string value);
  void number(std::string_view cell, const Decimal& value);
  // A day of the runtime's calendar (days since 28 December 1800), kept as
  // the spreadsheet's own date so that it sorts and calculates as one; it
  // shows in the cell's number format ("mm/dd/yyyy" and the like).
  void date(std::string_view cell, LONG day);
  void merge(std::string_view range);
  void columnWidth(char column, double width);
  void fontSize(std::string_view range, double size);
  void bold(std::string_view range);
  void centre(std::string_view range);
  void right(std::string_view range);
  void top(std::string_view range);
  void borders(std::string_view range, unsigned edges);
  void numberFormat(std::string_view range, const std::string& format);
  void fontColour(std::string_view range, long rgb);

private:
  friend class Workbook;
  struct Cell {
    bool hasText = false;
    bool hasNumber = false;
    std::string text;
    Decimal number;
    WorkbookCellStyle style;
  };
  template <typename F>
  void eachCell(std::string_view range, F&& change);

  std::string name_;
  std::map<CellPlace, Cell> cells_;
  std::vector<std::pair<CellPlace, CellPlace>> merges_;
  std::map<int, double> widths_;
};

class Workbook {
public:
  // A new worksheet after the others, under a name Excel takes (below).
  WorkbookSheet& addSheet(std::string_view wanted, char replacement = '-');
  const std::vector<WorkbookSheet>& sheets() const { return sheets_; }
  // Writes the file whole or not at all (platform/runtime/WholeFile.h);
  // false with the reason when it cannot be written.
  bool save(const std::string& path, std::string& error) const;

private:
  // Writes the workbook to `path`; false with what failed.
  bool writeTo(const std::string& path, std::string& failure) const;

  std::vector<WorkbookSheet> sheets_;
};

// A worksheet name Excel takes: the characters / \ ? * [ ] : become
// `replacement`, at most 31 characters, not blank, and not one already taken
// (letter case not mattering): a repeated name gains " (2)", " (3)" ...
// Excel refuses any other name, and a refused name would leave the sheet
// under a name the reader cannot tell from the others.
std::string ValidSheetName(std::string_view wanted, const std::vector<std::string>& taken, char replacement = '-');

}  // namespace kv
