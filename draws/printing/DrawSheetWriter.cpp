/*
 * Collects the sheets of a draw's workbook in memory and copies them into a book when it is saved.
 * Before each row below the cover, nextRow moves the shared row counters on and makes sure the
 * sheet exists; the derived classes then place their cells at that position. A cover has to be the
 * first sheet added, because it is recognised only at the front and the numbering of the others
 * depends on it.
 */
#include "draws/printing/DrawSheetWriter.h"

#include "frame/SafeFileName.h"
#include "platform/kits/WorkbookFile.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"

namespace kv {

DrawSheetWriter::DrawSheetWriter(const JCHEADERRecord& job, std::string companyName)
    : job_(job), company_(std::move(companyName)) {}

std::string DrawSheetWriter::cell(char column, int row) { return std::string(1, column) + std::to_string(row); }

std::string DrawSheetWriter::dateText(LONG date, bool fourDigitYear) {
  if (date == 0) return {};
  return FORMAT(Value(static_cast<long>(date)), fourDigitYear ? "@d02" : "@d01");
}

Workbook DrawSheetWriter::book() const {
  Workbook book;
  for (const WorkbookSheet& s : sheets_) book.addSheet(s.name()) = s;
  return book;
}

WorkbookSheet* DrawSheetWriter::coverSheet() {
  if (sheets_.empty() || sheets_.front().name() != "Application") return nullptr;
  return &sheets_.front();
}

// The sheets are in a deque, so references to earlier ones stay valid when another is appended.
// Without a cover, number must be at least 2.
WorkbookSheet& DrawSheetWriter::sheet(int number) {
  std::size_t offset = coverSheet() ? 0 : 1;
  // With a cover, sheet 2 has index 1; without one, the offset of 1 makes it index 0. Either way
  // it is named "Continuation 1".
  auto index = static_cast<std::size_t>(number - 1) - offset;
  while (sheets_.size() <= index) {
    sheets_.emplace_back("Continuation " + std::to_string(sheets_.size() + offset));
    layContinuation(sheets_.back());
  }
  return sheets_[index];
}

void DrawSheetWriter::nextRow() {
  ++rows_;
  // Row 25 gives sheet 2, row 35; row 26 gives sheet 3 and starts again at row 11.
  sheet_ = 2 + (rows_ - 1) / RowsPerSheet;
  row_ = FirstLineRow + (rows_ - 1) % RowsPerSheet;
  (void)sheet(sheet_);
}

std::string DrawSheetWriter::text(std::string value) const { return CLIP(value); }

void DrawSheetWriter::textIf(WorkbookSheet& s, const std::string& at, const std::string& value) const {
  if (!CLIP(value).empty()) s.text(at, text(value));
}

void DrawSheetWriter::amount(WorkbookSheet& s, char column, int row, const Decimal& value) const {
  // The test comes before the rounding, so 0.004 is written as 0.00 while an exact zero leaves the
  // cell empty.
  if (!value.isZero()) s.number(cell(column, row), value.rounded(2));
}

void DrawSheetWriter::percent(WorkbookSheet& s, char column, int row, const Decimal& value) const {
  if (!value.isZero()) s.text(cell(column, row), percentText(value));
}

void DrawSheetWriter::writeParties(WorkbookSheet& s, const DrawPrintoutFigures& m) const {
  const std::pair<const char*, std::string> parties[] = {
      {"B3", m.OWNERNAME},  {"B4", m.OWNERONE},  {"B5", m.OWNERTWO},          {"B6", m.OWNERTHREE},
      {"B8", company_},     {"B9", m.FROMONE},   {"B10", m.FROMTWO},          {"B11", m.FROMTHREE},
      {"F3", job_.JobName.str()}, {"F4", m.PROJECTONE}, {"F5", m.PROJECTTWO}, {"F6", m.PROJECTTHREE}};
  for (const auto& [at, value] : parties) textIf(s, at, value);
}

// Each item has a fixed row, so a missing one leaves a gap and the others do not move up: from row
// 3, the period is in row 5 even without a date in row 4.
void DrawSheetWriter::writeApplicationNumbers(WorkbookSheet& s, char column, int firstRow,
                                              const DrawPrintoutFigures& m) const {
  if (!CLIP(m.APPNO).empty()) s.text(cell(column, firstRow), CLIP(m.APPNO));
  if (m.APPLICATIONDATE != 0) s.text(cell(column, firstRow + 1), dateText(m.APPLICATIONDATE));
  if (m.PERIODTO != 0) s.text(cell(column, firstRow + 2), dateText(m.PERIODTO));
  if (!TRIM(job_.ArchitectJobNo.view()).empty()) s.text(cell(column, firstRow + 3), CLIP(job_.ArchitectJobNo.view()));
}

// The braces fill DrawTotalsFigures by position, here and in the two methods below, so the figures
// must keep the order of its members.
void DrawSheetWriter::writeContractTotals(const DrawPrintoutFigures& m) {
  totalsRow("    Contract Total",
            {m.CTCONTRACTSUM, m.CTPREVIOUSAPPLYS, m.CTTHISAPPLY, m.CTCURRENTSTOREDMATERIAL, m.CTCOMPSTOREDTODATE,
             m.CTPERCOMPLETE, m.CTBALANCETOFINISH, m.CTRETAINAGE, m.CTPREVIOUSBILLINGS, m.CTAMOUNTDUE,
             m.CTPREVIOUSQTY, m.CTCURRENTQTY, m.CTUNITSTODATE});
}

void DrawSheetWriter::writeChangeOrderTotals(const DrawPrintoutFigures& m) {
  totalsRow("    Change Orders Total",
            {m.NTCHGCHANGEORDER, m.COPREVIOUSAPPLYS, m.COTHISAPPLY, m.COCURRENTSTOREDMATERIAL, m.COCOMPSTORETODATE,
             m.COPERCOMPLETE, m.COBALANCETOFINISH, m.CORETAINAGE, m.COPREVIOUSBILLINGS, m.COAMOUNTDUE,
             m.COPREVIOUSQTY, m.COCURRENTQTY, m.COUNITSTODATE});
}

DrawTotalsFigures DrawSheetWriter::grandTotals(const DrawPrintoutFigures& m) {
  return {m.CONTRACTSUMTODATE,  m.TOTPREVIOUSAPPLYS,  m.TOTALTHISAPPLY, m.TOTCURRENTSTOREDMATERIAL,
          m.TOTCOMPSTORETODATE, m.TOTPERCOMPLETE,     m.TOTBALANCETOFINISH, m.TOTRETAINAGE,
          m.TOTPREVIOUSBILLINGS, m.TOTAMOUNTDUE,      m.TOTPREVIOUSQTY, m.TOTCURRENTQTY, m.TOTUNITSTODATE};
}

std::string DrawSheetWriter::fileName(const std::string& appNo) const {
  return SafeFileNamePart("Job " + CLIP(job_.JobID.view()) + " Draw " + CLIP(appNo));
}

std::optional<std::filesystem::path> DrawSheetWriter::save(const std::string& appNo) const {
  return SaveWorkbookToOpen(book(), fileName(appNo), "Create Spreadsheet");
}

}  // namespace kv
