// The workbook copy of an application for payment, written band for band
// while it prints: what the standard, quantity and fill-in workbooks share.
// Sheet 1 is the cover ("Application") and the continuation rows go 25 to a
// sheet in rows 11 to 35 of sheets 2 on ("Continuation 1", ...), the grand
// total in row 36 of the last sheet; the book is saved in the workbook
// folder as "Job <job> Draw <application>.xlsx". Each workbook lays out its
// sheets and places the figures in cells of its own.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "draws/entry/DrawPrintout.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/kits/Workbook.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// The figures of a totals row (contract, change orders, grand total) by
// what they are; each workbook picks the ones its columns show.
struct DrawTotalsFigures {
  Decimal scheduled, previous, thisPeriod, stored, completed, percent, balance, retainage;
  Decimal previousBillings, amountDue;
  Decimal previousUnits, unitsThisPeriod, unitsToDate;
};

class DrawSheetWriter {
public:
  DrawSheetWriter(const JCHEADERRecord& job, std::string companyName);
  virtual ~DrawSheetWriter() = default;

  virtual void writeCover(const DrawPrintoutFigures& mod) = 0;
  // The next continuation row, before every line, text, totals and space
  // row: 25 to a sheet, from row 11 of sheet 2.
  void nextRow();
  virtual void writeLine(const DrawPrintoutFigures& mod, const DrawPhaseRow& row) = 0;
  virtual void writeTextLine(const std::string& text) = 0;
  void writeContractTotals(const DrawPrintoutFigures& mod);
  void writeChangeOrderTotals(const DrawPrintoutFigures& mod);
  virtual void writeGrandTotal(const DrawPrintoutFigures& mod) = 0;
  // After the grand total: the page labels (and headings) of the sheets.
  virtual void writeHeadings(const DrawPrintoutFigures& mod) = 0;

  // The name the workbook is saved under: "Job <job> Draw <application>",
  // made safe as a file name.
  std::string fileName(const std::string& appNo) const;
  // Saves the book in the workbook folder; its path, or nothing (told).
  std::optional<std::filesystem::path> save(const std::string& appNo) const;

  // The book as it stands, its sheets in order.
  Workbook book() const;

protected:
  static constexpr int RowsPerSheet = 25;
  static constexpr int FirstLineRow = 11;
  static constexpr int TotalRow = 36;

  static std::string cell(char column, int row);
  // A date as the sheets show it, month/day/year with two-digit month and
  // day; none when 0.
  static std::string dateText(LONG date, bool fourDigitYear = false);
  static DrawTotalsFigures grandTotals(const DrawPrintoutFigures& mod);

  // Sheet `number`, 1 the cover and 2 on the continuation sheets, whether
  // or not the cover is in the book; a continuation sheet is added (and
  // laid out) when a row first reaches it.
  WorkbookSheet& sheet(int number);
  // The cover, or nothing when the book has none.
  WorkbookSheet* coverSheet();
  virtual void layContinuation(WorkbookSheet& s) = 0;

  // A text as the workbook keeps it: without its trailing blanks.
  virtual std::string text(std::string value) const;
  virtual std::string percentText(const Decimal& percent) const = 0;
  // The cell's text unless it is blank; its amount or percentage unless zero.
  void textIf(WorkbookSheet& s, const std::string& at, const std::string& value) const;
  void amount(WorkbookSheet& s, char column, int row, const Decimal& value) const;
  void percent(WorkbookSheet& s, char column, int row, const Decimal& value) const;

  // The owner's, the contractor's (the company's) and the project's names
  // and address lines on the cover, in columns B and F.
  void writeParties(WorkbookSheet& s, const DrawPrintoutFigures& mod) const;
  // The application number and date, the period and the architect's
  // project number in `column`, a row each from `firstRow`.
  void writeApplicationNumbers(WorkbookSheet& s, char column, int firstRow, const DrawPrintoutFigures& mod) const;

  virtual void totalsRow(const char* caption, const DrawTotalsFigures& figures) = 0;

  JCHEADERRecord job_;
  std::string company_;
  std::deque<WorkbookSheet> sheets_;  // the cover (unless left out), then the continuation sheets
  int rows_ = 0;                      // rows taken below the cover
  int sheet_ = 0;                     // the sheet of the current row (2 on), 0 before the first
  int row_ = 0;
};

}  // namespace kv
