#include "draws/printing/FillInWorkbook.h"

#include <algorithm>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"

namespace kv {

namespace FillInWorkbookInternal {

// The cover and the six continuation sheets a fill-in workbook always has.
constexpr int standingSheets = 7;

}  // namespace FillInWorkbookInternal

std::string FillInWorkbookPercent(const Decimal& percent) {
  return FORMAT(Value(percent.rounded(2)), "@n7.2") + "%";
}

FillInWorkbook::FillInWorkbook(const JCHEADERRecord& job, std::string companyName)
    : DrawSheetWriter(job, std::move(companyName)) {
  sheets_.emplace_back("Application");
  (void)sheet(FillInWorkbookInternal::standingSheets);
}

std::string FillInWorkbook::percentText(const Decimal& percent) const { return FillInWorkbookPercent(percent); }

// The extra columns' headings; the sheet is otherwise the printed form's.
void FillInWorkbook::layContinuation(WorkbookSheet& s) {
  if (!extraColumns()) return;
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

void FillInWorkbook::writeLine(const DrawPrintoutFigures& m, const DrawPhaseRow& r) {
  if (sheet_ == 0) return;
  WorkbookSheet& s = sheet(sheet_);
  textIf(s, cell('A', row_), m.PHASENUMBER);
  textIf(s, cell('B', row_), r.DESCRIPTION);
  amount(s, 'C', row_, r.CONTRACTAMOUNT);
  amount(s, 'D', row_, r.PRIORBILLED);
  amount(s, 'E', row_, r.CURRENTBILLED);
  amount(s, 'F', row_, r.CURRENTSTOREDMATERIAL);
  amount(s, 'G', row_, m.BILLEDTODATE);
  percent(s, 'H', row_, m.COMPLETEDPERCENT);
  amount(s, 'I', row_, m.BALANCETOFINISH);
  amount(s, 'J', row_, m.RETAINAGE);
  if (!extraColumns()) return;
  amount(s, 'K', row_, m.PREVIOUSBILLINGS);
  amount(s, 'L', row_, m.AMOUNTDUE);
}

void FillInWorkbook::writeTextLine(const std::string& lineText) {
  if (sheet_ == 0) return;
  textIf(sheet(sheet_), cell('B', row_), lineText);
}

// A totals row: its caption in B, a rule over its figures, the figures of
// columns C to L (the percentage in H as text).
void FillInWorkbook::totalsRow(const char* caption, const DrawTotalsFigures& f) {
  if (sheet_ == 0) return;
  WorkbookSheet& s = sheet(sheet_);
  s.text(cell('B', row_), caption);
  s.borders(cell('C', row_) + ":" + cell(extraColumns() ? 'L' : 'J', row_), EdgeTop);
  const Decimal figures[] = {f.scheduled, f.previous, f.thisPeriod, f.stored,           f.completed,
                             f.percent,   f.balance,  f.retainage,  f.previousBillings, f.amountDue};
  const int columns = extraColumns() ? 10 : 8;
  for (int i = 0; i < columns; ++i) {
    const char column = static_cast<char>('C' + i);
    if (column == 'H') percent(s, column, row_, figures[i]);
    else amount(s, column, row_, figures[i]);
  }
}

void FillInWorkbook::writeGrandTotal(const DrawPrintoutFigures& m) {
  // A draw without a single row still has its grand total on the first sheet.
  if (sheet_ == 0) sheet_ = 2;
  const int keptRow = row_;
  row_ = TotalRow;
  totalsRow("Grand Total", grandTotals(m));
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
  WorkbookSheet& s = sheet(1);
  auto put = [&](const char* at, const std::string& value) { textIf(s, at, value); };
  auto date = [&s](const char* at, LONG value) {
    if (value != 0) s.text(at, dateText(value));
  };
  writeParties(s, m);
  const std::string building = CLIP(job_.BuildingDescription.view());
  if (!building.empty()) s.text("A12", "CONTRACT: " + building);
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
    writeApplicationNumbers(c, 'H', 2, m);
    textIf(c, "H6", m.JOBNUMBERNAME);
  }
}

}  // namespace kv
