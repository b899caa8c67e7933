// The workbook copies of the standard application for payment and of the
// one with quantity columns, written band for band while they print. The
// sheets are laid out here, captions and all; a print of the scheduled
// values alone has no cover in the standard workbook.
#pragma once

#include <string>

#include "draws/printing/DrawSheetWriter.h"

namespace kv {

// The standard application's workbook, the one with quantity columns, or
// the fill-in application's.
enum class DrawWorkbookKind { Standard, Quantity, FillIn };

// A percentage as the continuation rows show it: rounded to a whole number,
// right-aligned in six positions and followed by "%" ("    47%").
std::string DrawWorkbookPercent(const Decimal& percent);

class DrawWorkbook : public DrawSheetWriter {
public:
  DrawWorkbook(DrawWorkbookKind kind, const JCHEADERRecord& job, std::string companyName, bool scheduledValuesOnly);

  void writeCover(const DrawPrintoutFigures& mod) override;
  void writeLine(const DrawPrintoutFigures& mod, const DrawPhaseRow& row) override;
  void writeTextLine(const std::string& text) override;
  void writeGrandTotal(const DrawPrintoutFigures& mod) override;
  // Page labels on every sheet and the headings of the continuation sheets.
  void writeHeadings(const DrawPrintoutFigures& mod) override;

private:
  void layCover(WorkbookSheet& s);
  void layContinuation(WorkbookSheet& s) override;
  // The quantity workbook's texts are cut to what its cells hold.
  std::string text(std::string value) const override;
  std::string percentText(const Decimal& percent) const override;
  void totalsRow(const char* caption, const DrawTotalsFigures& figures) override;
  char pageLabelColumn() const;

  DrawWorkbookKind kind_;
  bool valuesOnly_;
};

}  // namespace kv
