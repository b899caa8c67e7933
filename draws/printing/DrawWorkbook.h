// The workbook copy of an application for payment, written band for band
// while the application prints: the cover on the first sheet and the
// continuation rows, 25 to a sheet in rows 11 to 35, with the grand total
// in row 36 of the last sheet. The sheets are laid out here, captions and
// all; a draw longer than six sheets goes on over further sheets. Saved in
// the temporary folder as "Job <job> Draw <application>.xlsx".
#pragma once

#include <filesystem>
#include <deque>
#include <optional>
#include <string>

#include "draws/entry/DrawPrintout.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/kits/Workbook.h"

namespace kv {

// The standard application's workbook, the one with quantity columns, or
// the fill-in application's.
enum class DrawWorkbookKind { Standard, Quantity, FillIn };

// What an application for payment writes into its workbook as it prints,
// band for band; each workbook places the figures in cells of its own.
class DrawSheetWriter {
public:
  virtual ~DrawSheetWriter() = default;
  virtual void writeCover(const DrawPrintoutFigures& mod) = 0;
  // The next continuation row, before every line, text, totals and space row.
  virtual void nextRow() = 0;
  virtual void writeLine(const DrawPrintoutFigures& mod, const DrawPhaseRow& row) = 0;
  virtual void writeTextLine(const std::string& text) = 0;
  virtual void writeContractTotals(const DrawPrintoutFigures& mod) = 0;
  virtual void writeChangeOrderTotals(const DrawPrintoutFigures& mod) = 0;
  virtual void writeGrandTotal(const DrawPrintoutFigures& mod) = 0;
  // After the grand total: the page labels (and headings) of the sheets.
  virtual void writeHeadings(const DrawPrintoutFigures& mod) = 0;
  // Saves the book in the workbook folder; its path, or nothing (told).
  virtual std::optional<std::filesystem::path> save(const std::string& appNo) const = 0;
};

// A percentage as the continuation rows show it: rounded to a whole number,
// right-aligned in six positions and followed by "%" ("    47%").
std::string DrawWorkbookPercent(const Decimal& percent);

class DrawWorkbook : public DrawSheetWriter {
public:
  DrawWorkbook(DrawWorkbookKind kind, const JCHEADERRecord& job, std::string companyName, bool scheduledValuesOnly);

  void writeCover(const DrawPrintoutFigures& mod) override;
  // The next row below the cover: 25 to a sheet, from row 11 of sheet 2.
  void nextRow() override;
  void writeLine(const DrawPrintoutFigures& mod, const DrawPhaseRow& row) override;
  void writeTextLine(const std::string& text) override;
  void writeContractTotals(const DrawPrintoutFigures& mod) override;
  void writeChangeOrderTotals(const DrawPrintoutFigures& mod) override;
  void writeGrandTotal(const DrawPrintoutFigures& mod) override;
  // Page labels on every sheet and the headings of the continuation sheets.
  void writeHeadings(const DrawPrintoutFigures& mod) override;

  // The name the workbook is saved under: "Job <job> Draw <application>",
  // made safe as a file name.
  std::string fileName(const std::string& appNo) const;
  // Saves the book in the workbook folder; its path, or nothing (told).
  std::optional<std::filesystem::path> save(const std::string& appNo) const override;

  // The book as it stands, its sheets in order.
  Workbook book() const;

private:
  WorkbookSheet& sheet(int number);  // 1 the cover, 2 on the continuation sheets
  WorkbookSheet* coverSheet();
  void layCover(WorkbookSheet& s);
  void layContinuation(WorkbookSheet& s);
  void amount(WorkbookSheet& s, char column, int row, const Decimal& value);
  void percent(WorkbookSheet& s, char column, int row, const Decimal& value);
  void totalsRow(const char* caption, const Decimal (&figures)[12]);
  std::string text(std::string value) const;
  char pageLabelColumn() const;

  DrawWorkbookKind kind_;
  JCHEADERRecord job_;
  std::string company_;
  bool valuesOnly_;
  std::deque<WorkbookSheet> sheets_;  // the cover (unless left out), then the continuation sheets
  int rows_ = 0;               // rows taken below the cover
  int sheet_ = 0;              // the sheet of the current row (2 on), 0 before the first
  int row_ = 0;
};

}  // namespace kv
