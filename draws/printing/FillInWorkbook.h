// The workbook copy of the fill-in application for payment, written band
// for band while it prints: the cover's figures on the first sheet and the
// continuation rows on the next six, 25 to a sheet in rows 11 to 35, columns
// A to J one after the other (K and L with the extra columns), the grand
// total in row 36 of the last sheet used. Sheets after the last used stay
// empty; a draw longer than six sheets goes on over further sheets. Saved
// in the temporary folder as "Job <job> Draw <application>.xlsx".
#pragma once

#include <deque>
#include <string>

#include "draws/printing/DrawWorkbook.h"

namespace kv {

// A percentage of a fill-in row: two decimals in seven positions and "%"
// ("  90.00%").
std::string FillInWorkbookPercent(const Decimal& percent);

class FillInWorkbook : public DrawSheetWriter {
public:
  FillInWorkbook(const JCHEADERRecord& job, std::string companyName);

  void writeCover(const DrawPrintoutFigures& mod) override;
  void nextRow() override;
  void writeLine(const DrawPrintoutFigures& mod, const DrawPhaseRow& row) override;
  void writeTextLine(const std::string& text) override;
  void writeContractTotals(const DrawPrintoutFigures& mod) override;
  void writeChangeOrderTotals(const DrawPrintoutFigures& mod) override;
  void writeGrandTotal(const DrawPrintoutFigures& mod) override;
  void writeHeadings(const DrawPrintoutFigures& mod) override;
  std::optional<std::filesystem::path> save(const std::string& appNo) const override;

  Workbook book() const;

private:
  WorkbookSheet& sheet(int number);  // 1 the cover, 2 on the continuation sheets
  void addExtraColumnHeadings(WorkbookSheet& s);
  void totalsRow(const char* caption, const Decimal (&figures)[10]);
  bool extraColumns() const { return job_.AIAExtraColumns != 0; }

  JCHEADERRecord job_;
  std::string company_;
  std::deque<WorkbookSheet> sheets_;
  int rows_ = 0;   // rows taken below the cover
  int sheet_ = 0;  // the sheet of the current row (2 on), 0 before the first
  int row_ = 0;
};

}  // namespace kv
