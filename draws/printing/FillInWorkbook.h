// The workbook copy of the fill-in application for payment: the cover's
// figures on the first sheet and the continuation rows on the next six,
// columns A to J one after the other (K and L with the extra columns).
// Sheets after the last used stay empty; a draw longer than six sheets
// goes on over further sheets.
#pragma once

#include <string>

#include "draws/printing/DrawSheetWriter.h"

namespace kv {

// A percentage of a fill-in row: two decimals in seven positions and "%"
// ("  90.00%").
std::string FillInWorkbookPercent(const Decimal& percent);

class FillInWorkbook : public DrawSheetWriter {
public:
  FillInWorkbook(const JCHEADERRecord& job, std::string companyName);

  void writeCover(const DrawPrintoutFigures& mod) override;
  void writeLine(const DrawPrintoutFigures& mod, const DrawPhaseRow& row) override;
  void writeTextLine(const std::string& text) override;
  void writeGrandTotal(const DrawPrintoutFigures& mod) override;
  void writeHeadings(const DrawPrintoutFigures& mod) override;

private:
  void layContinuation(WorkbookSheet& s) override;
  std::string percentText(const Decimal& percent) const override;
  void totalsRow(const char* caption, const DrawTotalsFigures& figures) override;
  bool extraColumns() const { return job_.AIAExtraColumns != 0; }
};

}  // namespace kv
