#include "draws/printing/FillInWorkbook.h"

#include <algorithm>

#include "frame/SafeFileName.h"
#include "platform/kits/WorkbookFile.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"

namespace kv {

namespace FillInWorkbookInternal {

constexpr int rowsPerSheet = 25;
constexpr int firstLineRow = 11;
constexpr int totalRow = 36;
// The cover and the six continuation sheets a fill-in workbook always has.
constexpr int standingSheets = 7;

std::string cell(char column, int row) { return std::string(1, column) + std::to_string(row); }

std::string dateText(LONG date) { return FORMAT(Value(static_cast<long>(date)), "@d01"); }

void amountIfAny(WorkbookSheet& s, char column, int row, const Decimal& value) {
  if (!value.isZero()) s.number(cell(column, row), value.rounded(2));
}

void percentIfAny(WorkbookSheet& s, char column, int row, const Decimal& value) {
  if (!value.isZero()) s.text(cell(column, row), FillInWorkbookPercent(value));
}

}  // namespace FillInWorkbookInternal

std::string FillInWorkbookPercent(const Decimal& percent) {
  return FORMAT(Value(percent.rounded(2)), "@n7.2") + "%";
}

FillInWorkbook::FillInWorkbook(const JCHEADERRecord& job, std::string companyName)
    : job_(job), company_(std::move(companyName)) {
  sheets_.emplace_back("Application");
  for (int i = 2; i <= FillInWorkbookInternal::standingSheets; ++i) {
    sheets_.emplace_back("Continuation " + std::to_string(i - 1));
    if (extraColumns()) addExtraColumnHeadings(sheets_.back());
  }
}

Workbook FillInWorkbook::book() const {
  Workbook book;
  for (const WorkbookSheet& s : sheets_) book.addSheet(s.name()) = s;
  return book;
}

WorkbookSheet& FillInWorkbook::sheet(int number) {
  while (static_cast<int>(sheets_.size()) < number) {
    sheets_.emplace_back("Continuation " + std::to_string(sheets_.size()));
    if (extraColumns()) addExtraColumnHeadings(sheets_.back());
  }
  return sheets_[number - 1];
}

void FillInWorkbook::addExtraColumnHeadings(WorkbookSheet& s) {
  s.text("K8", "J");
  s.text("L8", "K");
  s.text("K9", "PREVIOUS BILLINGS");
  s.text("L9", "AMOUNT DUE (G1-J)");
  s.borders("K8", EdgeOutside);
  s.borders("L8", EdgeOutside);
  s.borders("K9:K36", EdgeRight);
  s.borders("L9:L36", EdgeRight);
  s.borders("K10:L10", EdgeBottom);
  s.borders("K36:L36", EdgeTop | EdgeBottom);
}

void FillInWorkbook::nextRow() {
  using namespace FillInWorkbookInternal;
  ++rows_;
  sheet_ = 2 + (rows_ - 1) / rowsPerSheet;
  row_ = firstLineRow + (rows_ - 1) % rowsPerSheet;
  (void)sheet(sheet_);
}

void FillInWorkbook::writeLine(const DrawPrintoutFigures& m, const DrawPhaseRow& r) {
  using namespace FillInWorkbookInternal;
  if (sheet_ == 0) return;
  WorkbookSheet& s = sheet(sheet_);
  if (!CLIP(m.PHASENUMBER).empty()) s.text(cell('A', row_), CLIP(m.PHASENUMBER));
  if (!CLIP(r.DESCRIPTION).empty()) s.text(cell('B', row_), CLIP(r.DESCRIPTION));
  amountIfAny(s, 'C', row_, r.CONTRACTAMOUNT);
  amountIfAny(s, 'D', row_, r.PRIORBILLED);
  amountIfAny(s, 'E', row_, r.CURRENTBILLED);
  amountIfAny(s, 'F', row_, r.CURRENTSTOREDMATERIAL);
  amountIfAny(s, 'G', row_, m.BILLEDTODATE);
  percentIfAny(s, 'H', row_, m.COMPLETEDPERCENT);
  amountIfAny(s, 'I', row_, m.BALANCETOFINISH);
  amountIfAny(s, 'J', row_, m.RETAINAGE);
  if (!extraColumns()) return;
  amountIfAny(s, 'K', row_, m.PREVIOUSBILLINGS);
  amountIfAny(s, 'L', row_, m.AMOUNTDUE);
}

void FillInWorkbook::writeTextLine(const std::string& lineText) {
  if (sheet_ == 0 || CLIP(lineText).empty()) return;
  sheet(sheet_).text(FillInWorkbookInternal::cell('B', row_), CLIP(lineText));
}

// A totals row: its caption in B, a rule over its figures, the figures of
// columns C to L (the percentage in H as text).
void FillInWorkbook::totalsRow(const char* caption, const Decimal (&f)[10]) {
  using namespace FillInWorkbookInternal;
  if (sheet_ == 0) return;
  WorkbookSheet& s = sheet(sheet_);
  s.text(cell('B', row_), caption);
  s.borders(cell('C', row_) + ":" + cell(extraColumns() ? 'L' : 'J', row_), EdgeTop);
  const int columns = extraColumns() ? 10 : 8;
  for (int i = 0; i < columns; ++i) {
    const char column = static_cast<char>('C' + i);
    if (column == 'H') percentIfAny(s, column, row_, f[i]);
    else amountIfAny(s, column, row_, f[i]);
  }
}

void FillInWorkbook::writeContractTotals(const DrawPrintoutFigures& m) {
  const Decimal f[10] = {m.CTCONTRACTSUM,      m.CTPREVIOUSAPPLYS,      m.CTTHISAPPLY,  m.CTCURRENTSTOREDMATERIAL,
                         m.CTCOMPSTOREDTODATE, m.CTPERCOMPLETE,         m.CTBALANCETOFINISH, m.CTRETAINAGE,
                         m.CTPREVIOUSBILLINGS, m.CTAMOUNTDUE};
  totalsRow("    Contract Total", f);
}

void FillInWorkbook::writeChangeOrderTotals(const DrawPrintoutFigures& m) {
  const Decimal f[10] = {m.NTCHGCHANGEORDER,  m.COPREVIOUSAPPLYS,   m.COTHISAPPLY,  m.COCURRENTSTOREDMATERIAL,
                         m.COCOMPSTORETODATE, m.COPERCOMPLETE,      m.COBALANCETOFINISH, m.CORETAINAGE,
                         m.COPREVIOUSBILLINGS, m.COAMOUNTDUE};
  totalsRow("    Change Orders Total", f);
}

void FillInWorkbook::writeGrandTotal(const DrawPrintoutFigures& m) {
  using namespace FillInWorkbookInternal;
  // A draw without a single row still has its grand total on the first sheet.
  if (sheet_ == 0) sheet_ = 2;
  const int keptRow = row_;
  row_ = totalRow;
  const Decimal f[10] = {m.CONTRACTSUMTODATE, m.TOTPREVIOUSAPPLYS,   m.TOTALTHISAPPLY, m.TOTCURRENTSTOREDMATERIAL,
                         m.TOTCOMPSTORETODATE, m.TOTPERCOMPLETE,     m.TOTBALANCETOFINISH, m.TOTRETAINAGE,
                         m.TOTPREVIOUSBILLINGS, m.TOTAMOUNTDUE};
  totalsRow("Grand Total", f);
  // The grand total's row carries no rule of its own in the sheet.
  row_ = keptRow;
}

// The page labels: "Page n of <last sheet used>" on the cover and on every
// continuation sheet used.
void FillInWorkbook::writeHeadings(const DrawPrintoutFigures&) {
  const int last = std::max(sheet_, 2);
  auto label = [last](int i) { return "Page " + std::to_string(i) + " of " + std::to_string(last); };
  sheet(1).text("O1", label(1));
  for (int i = 2; i <= last; ++i) sheet(i).text(extraColumns() ? "L1" : "J1", label(i));
}

void FillInWorkbook::writeCover(const DrawPrintoutFigures& m) {
  using namespace FillInWorkbookInternal;
  WorkbookSheet& s = sheet(1);
  auto put = [&s](const char* at, const std::string& value) {
    if (!CLIP(value).empty()) s.text(at, CLIP(value));
  };
  auto date = [&s](const char* at, LONG value) {
    if (value != 0) s.text(at, dateText(value));
  };
  put("B3", m.OWNERNAME);
  put("B4", m.OWNERONE);
  put("B5", m.OWNERTWO);
  put("B6", m.OWNERTHREE);
  put("B8", company_);
  put("B9", m.FROMONE);
  put("B10", m.FROMTWO);
  put("B11", m.FROMTHREE);
  const std::string building = CLIP(job_.BuildingDescription.view());
  if (!building.empty()) s.text("A12", "CONTRACT: " + building);
  put("F3", std::string(job_.JobName.view()));
  put("F4", m.PROJECTONE);
  put("F5", m.PROJECTTWO);
  put("F6", m.PROJECTTHREE);
  if (job_.AIAPrintArchitect == 1) {
    s.text("E7", "VIA CONSTRUCTION MANAGER:");
    s.text("E10", "VIA ARCHITECT:");
    s.text("K28", "CERTIFICATE FOR PAYMENT");
    put("F8", std::string(job_.GeneralContractorName.view()));
    put("F11", std::string(job_.ArchitectName.view()));
  } else {
    put("F8", std::string(job_.ArchitectName.view()));
    put("F9", m.VIAONE);
    put("F10", m.VIATWO);
    put("F11", m.VIATHREE);
  }
  put("M2", m.APPNO);
  date("M3", m.APPLICATIONDATE);
  date("M5", m.PERIODTO);
  put("M7", std::string(job_.ArchitectJobNo.view()));
  date("M9", job_.ArchitectContractDate);
  if (job_.DistOwner) s.text("N3", "X");
  if (job_.DistArchitect) s.text("N5", "X");
  if (job_.DistContractor) s.text("N7", "X");
  if (job_.DistOther1) {
    s.text("N9", "X");
    put("O9", std::string(job_.DistOther1Desc.view()));
    s.borders("N9", EdgeOutside);
  }
  if (job_.DistOther2) {
    s.text("N11", "X");
    put("O11", std::string(job_.DistOther2Desc.view()));
    s.borders("N11", EdgeOutside);
  }
  // The cover's figures are written even when they are zero.
  const std::pair<const char*, Decimal> figures[] = {
      {"H16", m.ORIGINALCONTRACTSUM},    {"H17", m.NTCHGCHANGEORDER},  {"H18", m.CONTRACTSUMTODATE},
      {"H19", m.TOTCOMPSTORETODATE},     {"C22", m.PERCENTOFCOMPLETEDWORK}, {"G22", m.RETAINAGEA},
      {"C24", m.PERCENTOFSTOREDMATEIAL}, {"G24", m.RETAINAGEB},        {"G27", m.TOTRETAINAGE},
      {"H28", m.TOTEARNLESSRETAIN},      {"H30", m.PREVIOUSCERTIFICATES}, {"H32", m.CURRENTPAYMENT},
      {"G34", m.BALANCETOFINISHPLUSRETAINAGE}, {"E37", m.PREVADD},     {"H37", m.PREVDED},
      {"E39", m.CURRENTADD},             {"H39", m.CURRENTDED},        {"E40", m.TOTALADD},
      {"H40", m.TOTALDED},               {"E41", m.NTCHGCHANGEORDER},
  };
  for (const auto& [at, value] : figures) s.number(at, value.rounded(2));
  put("L18", company_);
  put("L19", std::string(job_.AIAState.view()));
  put("L21", std::string(job_.AIACounty.view()));
  // The heading of every continuation sheet used.
  const int last = std::max(sheet_, 2);
  for (int i = 2; i <= last; ++i) {
    WorkbookSheet& c = sheet(i);
    if (!CLIP(m.APPNO).empty()) c.text("H2", CLIP(m.APPNO));
    if (m.APPLICATIONDATE != 0) c.text("H3", dateText(m.APPLICATIONDATE));
    if (m.PERIODTO != 0) c.text("H4", dateText(m.PERIODTO));
    if (!TRIM(job_.ArchitectJobNo.view()).empty()) c.text("H5", CLIP(job_.ArchitectJobNo.view()));
    if (!CLIP(m.JOBNUMBERNAME).empty()) c.text("H6", CLIP(m.JOBNUMBERNAME));
  }
}

std::optional<std::filesystem::path> FillInWorkbook::save(const std::string& appNo) const {
  return SaveWorkbookToOpen(book(), SafeFileNamePart("Job " + CLIP(job_.JobID.view()) + " Draw " + CLIP(appNo)),
                            "Create Spreadsheet");
}

}  // namespace kv
