/*
 * Lays out and fills the workbook copy of an application for payment. The constructor puts down
 * the cover with its fixed captions, and layContinuation gives a continuation sheet its headings,
 * formats and rules; the write methods then place values at addresses that must match those
 * layouts. Lines, text lines and totals go to row_ of sheet sheet_, state kept in the base class,
 * and nothing is written while sheet_ is 0. The columns depend on the workbook kind and on the
 * job's AIA settings, so a column moved in one method has to move in the others too. The headings
 * carry the page count, so they come after the last row.
 */
#include "draws/printing/DrawWorkbook.h"

#include <vector>

#include "platform/runtime/Strings.h"

namespace kv {

namespace DrawWorkbookInternal {

// Thousands separators and two decimals: 1234.5 shows as 1,234.50.
const std::string amountFormat = "#,##0.00";
// Longest text line the standard workbook takes; writeTextLine cuts to it.
constexpr std::size_t standardTextLength = 511;
constexpr std::size_t quantityTextLength = 255;

}  // namespace DrawWorkbookInternal

std::string DrawWorkbookPercent(const Decimal& percent) {
  std::string whole = percent.toString(0);
  // The size test also guards the unsigned subtraction, which would wrap to a huge count for a
  // text longer than six. "100" gets three blanks, and a text of six or more characters stays as
  // it is.
  if (whole.size() < 6) whole.insert(0, 6 - whole.size(), ' ');
  return whole + "%";
}

DrawWorkbook::DrawWorkbook(DrawWorkbookKind kind, const JCHEADERRecord& job, std::string companyName,
                           bool scheduledValuesOnly)
    : DrawSheetWriter(job, std::move(companyName)), kind_(kind), valuesOnly_(scheduledValuesOnly) {
  // A print of the scheduled values alone has no cover in the standard
  // workbook; the quantity workbook keeps its cover sheet with its page label.
  if (!(valuesOnly_ && kind_ == DrawWorkbookKind::Standard)) {
    // The cover goes in before any continuation sheet, because writeHeadings labels it page 1 and
    // counts the continuation sheets from 2.
    sheets_.emplace_back("Application");
    layCover(sheets_.back());
  }
}

std::string DrawWorkbook::text(std::string value) const {
  // Clipping comes before the length test, so trailing blanks neither count towards the limit nor
  // cause a cut.
  value = CLIP(value);
  if (kind_ == DrawWorkbookKind::Quantity && value.size() > DrawWorkbookInternal::quantityTextLength) {
    value.resize(DrawWorkbookInternal::quantityTextLength);
  }
  return value;
}

std::string DrawWorkbook::percentText(const Decimal& percent) const { return DrawWorkbookPercent(percent); }

// The page label sits over the last column of the layout in use: N with quantities, M when the
// extra columns or the change order columns widen the sheet, otherwise K. The || binds tighter
// than the ?:, so either setting alone gives M.
char DrawWorkbook::pageLabelColumn() const {
  if (kind_ == DrawWorkbookKind::Quantity) return 'N';
  return job_.AIAExtraColumns != 0 || job_.AIAChangeOrdersInPhases ? 'M' : 'K';
}

// Puts down what is the same for each job. writeCover fills the cells beside these captions by
// fixed address and overwrites some of the captions, so the two methods have to be changed
// together.
void DrawWorkbook::layCover(WorkbookSheet& s) {
  s.columnWidth('A', 6);
  s.columnWidth('B', 30);
  s.numberFormat("C16:H33", DrawWorkbookInternal::amountFormat);
  s.fontSize("A1", 14);
  s.bold("A1:T1");
  s.text("A1", "APPLICATION AND CERTIFICATE FOR PAYMENT");
  s.text("A3", "TO OWNER:");
  s.text("A8", "FROM CONTRACTOR:");
  s.text("E3", "PROJECT:");
  // With AIAPrintArchitect at 1, writeCover puts two captions of its own at E7 and E10, so E8
  // stays empty here.
  if (job_.AIAPrintArchitect != 1) s.text("E8", "VIA ARCHITECT:");
  // The element type is deduced from the first entry, which is why that one names std::pair; the
  // plain braces after it convert to the same type.
  for (auto [at, caption] : {std::pair{"L3", "APPLICATION DATE:"}, {"P3", "PERIOD TO:"}, {"R3", "CONTRACT DATE:"},
                             {"L5", "APPLICATION NO:"}, {"P5", "INVOICE NO:"}, {"R5", "PROJECT NO:"},
                             {"N7", "OWNER"}, {"N9", "ARCHITECT"}, {"N11", "CONTRACTOR"}}) {
    s.text(at, caption);
  }
  s.bold("A14:T14");
  s.text("A14", "CONTRACTOR'S APPLICATION FOR PAYMENT");
  const char* lines[] = {"1. ORIGINAL CONTRACT SUM", "2. NET CHANGE BY CHANGE ORDERS", "3. CONTRACT SUM TO DATE",
                         "4. TOTAL COMPLETED & STORED TO DATE"};
  // Rows 16 to 19, on the same rows as the figures writeCover puts in H16 to H19.
  for (int i = 0; i < 4; ++i) s.text(cell('A', 16 + i), lines[i]);
  s.text("A20", "5. RETAINAGE:");
  s.text("A21", "a.");
  s.text("D21", "% of Completed Work");
  s.text("A22", "b.");
  s.text("D22", "% of Stored Material");
  s.text("A23", "Total Retainage");
  const char* later[] = {"6. TOTAL EARNED LESS RETAINAGE", "7. LESS PREVIOUS CERTIFICATES FOR PAYMENT",
                         "8. CURRENT PAYMENT DUE", "9. BALANCE TO FINISH, INCLUDING RETAINAGE"};
  // Rows 24 to 27, matching H24 to H27 in writeCover.
  for (int i = 0; i < 4; ++i) s.text(cell('A', 24 + i), later[i]);
  s.bold("A29:H29");
  s.text("A29", "CHANGE ORDER SUMMARY");
  s.text("E29", "ADDITIONS");
  s.text("H29", "DEDUCTIONS");
  s.text("A30", "Total changes approved in previous months");
  s.text("A31", "Total approved this month");
  s.text("A32", "TOTALS");
  s.text("A33", "NET CHANGES by Change Order");
  s.text("L14", "The Contractor's signature here certifies that, to the best of their knowledge, this document "
                "accurately reflects the work completed in this Application for Payment.");
  s.text("L18", "CONTRACTOR:");
  s.text("L19", "State of:");
  s.text("L21", "County of:");
  // This caption and the four after it make up the certificate, which writeCover blanks when the
  // job omits the signature.
  s.text("L29", "ARCHITECT'S CERTIFICATE FOR PAYMENT");
  s.text("L31", "The Architect's signature here certifies that, based on their own observations, the Contract "
                "Documents and the information contained herein, this document accurately reflects the work "
                "completed in this Application for Payment.");
  s.text("L36", "AMOUNT CERTIFIED: $");
  s.text("T38", "Date:");
  s.text("L39", "By:");
}

void DrawWorkbook::layContinuation(WorkbookSheet& s) {
  const bool quantity = kind_ == DrawWorkbookKind::Quantity;
  // The quantity layout has columns of its own, so both job settings are ignored for it.
  const bool inPhases = !quantity && job_.AIAChangeOrdersInPhases;
  const bool extra = !quantity && job_.AIAExtraColumns != 0;
  s.columnWidth('A', 8);
  s.columnWidth('B', 36);
  s.fontSize("A1", 12);
  s.bold("A1:N10");
  s.text("A1", "CONTINUATION SHEET");
  s.text("A2", "FROM:");
  // The change order layout moves these captions one column to the right, and writeHeadings moves
  // the owner and the job name with them.
  s.text(cell(inPhases ? 'D' : 'C', 2), "TO:");
  s.text(cell(inPhases ? 'G' : 'F', 2), "PROJECT:");
  if (job_.AIAPrintArchitect == 1 && !quantity) {
    for (auto [row, caption] : {std::pair{3, "APPLICATION NO:"}, {4, "APPLICATION DATE:"}, {5, "PERIOD TO:"},
                                {6, "PROJECT NO:"}}) {
      s.text(cell('I', row), caption);
    }
  } else {
    // The values go one column to the right of these captions, from row 2 down in the order listed
    // here.
    const char column = quantity || !inPhases ? 'J' : 'L';
    for (auto [row, caption] : {std::pair{2, "APPLICATION NO:"}, {3, "APPLICATION DATE:"}, {4, "PERIOD TO:"},
                                {5, "CONTRACT DATE:"}, {6, "PROJECT NO:"}}) {
      s.text(cell(column, row), caption);
    }
  }
  // The position in the list is the column, so the first heading is A. The order has to match the
  // columns in writeLine.
  std::vector<const char*> headings;
  if (quantity) {
    headings = {"ITEM NO.", "DESCRIPTION OF WORK", "SCHEDULED UNITS", "UNIT PRICE", "SCHEDULED VALUE",
                "PREVIOUS UNITS", "PREVIOUS AMOUNT", "UNITS THIS PERIOD", "AMOUNT THIS PERIOD", "MATERIALS STORED",
                "UNITS TO DATE", "COMPLETED AND STORED TO DATE", "%", "BALANCE TO FINISH"};
  } else if (inPhases) {
    headings = {"ITEM NO.", "DESCRIPTION OF WORK", "CONTRACT VALUE", "", "CHANGE ORDERS", "TOTAL CONTRACT VALUE",
                "FROM PREVIOUS APPLICATION", "THIS PERIOD", "MATERIALS PRESENTLY STORED",
                "TOTAL COMPLETED AND STORED TO DATE", "%", "BALANCE TO FINISH", "RETAINAGE"};
  } else {
    headings = {"ITEM NO.", "DESCRIPTION OF WORK", "SCHEDULED VALUE", "", "FROM PREVIOUS APPLICATION",
                "THIS PERIOD", "MATERIALS PRESENTLY STORED", "TOTAL COMPLETED AND STORED TO DATE", "%",
                "BALANCE TO FINISH", "RETAINAGE"};
  }
  for (std::size_t i = 0; i < headings.size(); ++i) {
    // An empty heading keeps its place in the count but gets neither letter nor text, so column D
    // stays blank and the next heading still lands in E.
    if (*headings[i] == '\0') continue;
    const char column = static_cast<char>('A' + i);
    s.text(cell(column, 8), std::string(1, column));
    s.text(cell(column, 9), headings[i]);
  }
  // The list's length gives the last column: 14 headings end at N, 13 at M and 11 at K.
  const char last = static_cast<char>('A' + headings.size() - 1);
  s.borders(cell('A', 8) + ":" + cell(last, 10), EdgeEvery);
  // Covers the rows from 11 down to the grand total in row 36.
  s.numberFormat(cell('C', 11) + ":" + cell(quantity ? 'N' : 'M', 36), DrawWorkbookInternal::amountFormat);
  if (extra) {
    // The extra columns, previous billings and amount due.
    s.text("L8", "J");
    s.text("M8", "K");
    s.text("L9", "Previous Billings");
    s.text("M9", "Amount Due (G1-J)");
    s.fontSize("L8:M10", 8);
    s.centre("L8:M10");
    s.borders("L8:M10", EdgeEvery);
    // The rows between get vertical rules alone; row 36 is boxed below for the grand total.
    s.borders("L11:M35", EdgeLeft | EdgeRight | EdgeInsideVertical);
    s.borders("L36:M36", EdgeEvery);
  }
  s.bold(cell('B', TotalRow));
}

void DrawWorkbook::writeCover(const DrawPrintoutFigures& m) {
  WorkbookSheet* cover = coverSheet();
  if (!cover) return;
  WorkbookSheet& s = *cover;
  // Zero is written too, so the cover shows 0.00 rather than an empty cell.
  auto figure = [&](const char* at, const Decimal& value) { s.number(at, value.rounded(2)); };
  // A date of zero means none was entered, and its cell is left empty.
  auto date = [&](const char* at, LONG value) {
    if (value != 0) s.text(at, dateText(value, true));
  };
  writeParties(s, m);
  if (!TRIM(job_.BuildingDescription.view()).empty()) s.text("A12", "Contract For: " + CLIP(job_.BuildingDescription.view()));
  date("M3", m.APPLICATIONDATE);
  date("Q3", m.PERIODTO);
  date("S3", job_.ArchitectContractDate);
  textIf(s, "M5", m.APPNO);
  textIf(s, "Q5", m.INVOICENO);
  textIf(s, "S5", job_.ArchitectJobNo.str());
  if (job_.DistOwner) s.text("O7", "X");
  if (job_.DistArchitect) s.text("O9", "X");
  if (job_.DistContractor) s.text("O11", "X");
  const std::pair<BYTE, std::string> others[] = {{job_.DistOther1, job_.DistOther1Desc.str()},
                                                 {job_.DistOther2, job_.DistOther2Desc.str()}};
  for (int i = 0; i < 2; ++i) {
    if (!others[i].first) continue;
    // The first entry goes to row 7 and the second to row 9, level with the owner and architect
    // marks in column O.
    std::string row = std::to_string(7 + 2 * i);
    s.text("S" + row, "X");
    // The box is drawn together with its mark, so an unused entry leaves no empty box behind.
    s.borders("S" + row, EdgeOutside);
    s.centre("S" + row);
    s.fontSize("S" + row, 8);
    textIf(s, "T" + row, others[i].second);
  }
  figure("H16", m.ORIGINALCONTRACTSUM);
  figure("H17", m.NTCHGCHANGEORDER);
  figure("H18", m.CONTRACTSUMTODATE);
  figure("H19", m.TOTCOMPSTORETODATE);
  figure("C21", m.PERCENTOFCOMPLETEDWORK);
  figure("G21", m.RETAINAGEA);
  figure("C22", m.PERCENTOFSTOREDMATEIAL);
  figure("G22", m.RETAINAGEB);
  figure("G23", m.TOTRETAINAGE);
  figure("H24", m.TOTEARNLESSRETAIN);
  figure("H25", m.PREVIOUSCERTIFICATES);
  figure("H26", m.CURRENTPAYMENT);
  figure("H27", m.BALANCETOFINISHPLUSRETAINAGE);
  figure("E30", m.PREVADD);
  figure("H30", m.PREVDED);
  figure("E31", m.CURRENTADD);
  figure("H31", m.CURRENTDED);
  figure("E32", m.TOTALADD);
  figure("H32", m.TOTALDED);
  figure("E33", m.NTCHGCHANGEORDER);
  // These two cells hold percentages and lie inside the range that layCover gave the amount
  // format, so they get their own format here.
  s.numberFormat("C21:C22", "0.00");
  textIf(s, "P20", company_);
  textIf(s, "O22", job_.AIAState.str());
  textIf(s, "O23", job_.AIACounty.str());
  // Blanking the captions removes the certificate. The return also skips everything below,
  // including the names in column F.
  if (job_.CERTIFIEDOMITSIGNATURE) {
    for (const char* at : {"L29", "L31", "L36", "T38", "L39"}) s.text(at, "");
    return;
  }
  // Adds the construction manager to the form. The texts at L14, L29 and L31 replace the ones from
  // layCover, so this has to run after the layout.
  if (job_.AIAPrintArchitect == 1) {
    s.merge("E10:I10");
    s.text("E10", "Via Architect:");
    s.text("E7", "Via Construction Manager:");
    textIf(s, "F8", job_.GeneralContractorName.str());
    textIf(s, "F11", job_.ArchitectName.str());
    s.text("L14", "The Contractor\u2019s signature here certifies that, to the best of their knowledge, this document "
                  "accurately reflects the work completed in this Application for Payment. the Contractor also "
                  "certifies that the Current Payment is Due.");
    s.text("L29", "Construction Manager and Architect Certification");
    s.text("L31", "The Construction Manager and Architect signatures here certifiy that, based on their own "
                  "observations, the Contract Documents and the information contained herein, this document "
                  "accurately reflects the work completed in this Application for Payment. The Construction "
                  "Manager and Architect also certify the Contractor is entitled to the amount certified for "
                  "payment.");
    s.merge("L40:S40");
    s.text("L40", "(Construction Manager\u2019s Signature)");
    s.fontSize("L40", 8);
    return;
  }
  // The architect's name stands beside the caption in E8, with the three address lines below it.
  textIf(s, "F8", job_.ArchitectName.str());
  textIf(s, "F9", m.VIAONE);
  textIf(s, "F10", m.VIATWO);
  textIf(s, "F11", m.VIATHREE);
}

// Writes one phase at row_ and leaves row_ as it is. Each of the three layouts has its own block,
// whose columns follow the headings in layContinuation.
void DrawWorkbook::writeLine(const DrawPrintoutFigures& m, const DrawPhaseRow& r) {
  if (sheet_ == 0) return;
  WorkbookSheet& s = sheet(sheet_);
  s.text(cell('A', row_), text(m.PHASENUMBER));
  s.text(cell('B', row_), text(r.DESCRIPTION));
  if (kind_ == DrawWorkbookKind::Quantity) {
    amount(s, 'C', row_, r.CONTRACTUNITS);
    // The unit price comes as text and is written as text; a blank one leaves the cell empty.
    if (!TRIM(r.CONTRACTUNITSTRING).empty()) s.text(cell('D', row_), text(r.CONTRACTUNITSTRING));
    amount(s, 'E', row_, r.CONTRACTAMOUNT);
    amount(s, 'F', row_, r.PRIORUNITS);
    amount(s, 'G', row_, r.PRIORBILLED);
    amount(s, 'H', row_, r.CURRENTUNITS);
    amount(s, 'I', row_, r.CURRENTBILLED);
    amount(s, 'J', row_, r.CURRENTSTOREDMATERIAL);
    amount(s, 'K', row_, m.UNITSTODATE);
    amount(s, 'L', row_, m.BILLEDTODATE);
    percent(s, 'M', row_, m.COMPLETEDPERCENT);
    amount(s, 'N', row_, m.BALANCETOFINISH);
    return;
  }
  // Here L and M hold the balance and the retainage, so the return comes before the extra columns
  // are written to those same cells.
  if (job_.AIAChangeOrdersInPhases) {
    amount(s, 'C', row_, r.ORIGINALCONTRACT);
    amount(s, 'E', row_, r.CHANGEORDERS);
    amount(s, 'F', row_, r.CONTRACTAMOUNT);
    amount(s, 'G', row_, r.PRIORBILLED);
    amount(s, 'H', row_, r.CURRENTBILLED);
    amount(s, 'I', row_, r.CURRENTSTOREDMATERIAL);
    amount(s, 'J', row_, m.BILLEDTODATE);
    percent(s, 'K', row_, m.COMPLETEDPERCENT);
    amount(s, 'L', row_, m.BALANCETOFINISH);
    amount(s, 'M', row_, m.RETAINAGE);
    return;
  }
  amount(s, 'C', row_, r.CONTRACTAMOUNT);
  amount(s, 'E', row_, r.PRIORBILLED);
  amount(s, 'F', row_, r.CURRENTBILLED);
  amount(s, 'G', row_, r.CURRENTSTOREDMATERIAL);
  amount(s, 'H', row_, m.BILLEDTODATE);
  percent(s, 'I', row_, m.COMPLETEDPERCENT);
  amount(s, 'J', row_, m.BALANCETOFINISH);
  amount(s, 'K', row_, m.RETAINAGE);
  if (job_.AIAExtraColumns != 0) {
    amount(s, 'L', row_, m.PREVIOUSBILLINGS);
    amount(s, 'M', row_, m.AMOUNTDUE);
  }
}

void DrawWorkbook::writeTextLine(const std::string& lineText) {
  if (sheet_ == 0) return;
  std::string value = CLIP(lineText);
  if (kind_ == DrawWorkbookKind::Standard) {
    // The standard workbook has its own, longer limit, since text() shortens for the quantity
    // workbook alone.
    if (value.size() > DrawWorkbookInternal::standardTextLength) value.resize(DrawWorkbookInternal::standardTextLength);
    sheet(sheet_).text(cell('B', row_), value);
  } else {
    // Here the line starts in column A, and text() cuts it to 255 characters for the quantity
    // workbook.
    sheet(sheet_).text(cell('A', row_), text(value));
  }
}

// A totals row: its caption in B and its figures, the percentage (the
// column that holds "%" on the rows) as percent text.
void DrawWorkbook::totalsRow(const char* caption, const DrawTotalsFigures& f) {
  if (sheet_ == 0) return;
  WorkbookSheet& s = sheet(sheet_);
  s.text(cell('B', row_), caption);
  // The rule runs above the figures, from C to the last column. The explicit std::string gives the
  // branches one type that can be joined with +.
  s.borders("C" + std::to_string(row_) + ":" + (kind_ == DrawWorkbookKind::Quantity ? std::string("N")
                                                : job_.AIAExtraColumns != 0 ? std::string("M") : std::string("K")) +
                std::to_string(row_),
            EdgeTop);
  // Columns C and D, scheduled units and unit price, get no total.
  if (kind_ == DrawWorkbookKind::Quantity) {
    amount(s, 'E', row_, f.scheduled);
    amount(s, 'F', row_, f.previousUnits);
    amount(s, 'G', row_, f.previous);
    amount(s, 'H', row_, f.unitsThisPeriod);
    amount(s, 'I', row_, f.thisPeriod);
    amount(s, 'J', row_, f.stored);
    amount(s, 'K', row_, f.unitsToDate);
    amount(s, 'L', row_, f.completed);
    percent(s, 'M', row_, f.percent);
    amount(s, 'N', row_, f.balance);
    return;
  }
  amount(s, 'C', row_, f.scheduled);
  amount(s, 'E', row_, f.previous);
  amount(s, 'F', row_, f.thisPeriod);
  amount(s, 'G', row_, f.stored);
  amount(s, 'H', row_, f.completed);
  percent(s, 'I', row_, f.percent);
  amount(s, 'J', row_, f.balance);
  amount(s, 'K', row_, f.retainage);
  if (job_.AIAExtraColumns != 0) {
    amount(s, 'L', row_, f.previousBillings);
    amount(s, 'M', row_, f.amountDue);
  }
}

void DrawWorkbook::writeGrandTotal(const DrawPrintoutFigures& m) {
  if (sheet_ == 0) return;
  // totalsRow writes at row_, so row_ is pointed at the total row for the call and put back
  // afterwards; otherwise later lines would continue from the foot of the sheet.
  const int keptRow = row_;
  row_ = TotalRow;
  // This layout shows the original contract, the change orders and their sum in separate columns,
  // which totalsRow does not fill, so the row is written here.
  if (kind_ != DrawWorkbookKind::Quantity && job_.AIAChangeOrdersInPhases) {
    WorkbookSheet& s = sheet(sheet_);
    // The caption's row is spelled out while the figures use TotalRow; both must name the same
    // row.
    s.text("B36", "Grand Total");
    const std::pair<char, Decimal> cells[] = {
        {'C', m.ORIGINALCONTRACTSUM}, {'E', m.NTCHGCHANGEORDER},       {'F', m.CONTRACTSUMTODATE},
        {'G', m.TOTPREVIOUSAPPLYS},   {'H', m.TOTALTHISAPPLY},         {'I', m.TOTCURRENTSTOREDMATERIAL},
        {'J', m.TOTCOMPSTORETODATE},  {'L', m.TOTBALANCETOFINISH},     {'M', m.TOTRETAINAGE}};
    for (const auto& [column, value] : cells) amount(s, column, row_, value);
    // Column K is missing from the list above because a percentage is written through percent()
    // rather than as an amount.
    percent(s, 'K', row_, m.TOTPERCOMPLETE);
  } else {
    totalsRow("Grand Total", grandTotals(m));
  }
  row_ = keptRow;
}

void DrawWorkbook::writeHeadings(const DrawPrintoutFigures& m) {
  // The sheet in use when this runs is taken as the page count, so calling it before the last line
  // is written would make the total too low. With sheet_ at 3 the labels read "Page 1 of 3" on the
  // cover, then "Page 2 of 3" and "Page 3 of 3".
  const int last = sheet_;
  if (last == 0) return;
  auto label = [last](int i) { return "Page " + std::to_string(i) + " of " + std::to_string(last); };
  if (WorkbookSheet* cover = coverSheet()) cover->text("O1", label(1));
  const bool inPhases = job_.AIAChangeOrdersInPhases != 0;
  for (int i = 2; i <= last; ++i) {
    WorkbookSheet& s = sheet(i);
    s.text(cell(pageLabelColumn(), 1), label(i));
    // A print of the scheduled values alone shows no contract date; the empty text is skipped when
    // the values are written below.
    const std::string contractDate = valuesOnly_ ? std::string() : dateText(job_.ArchitectContractDate);
    if (kind_ == DrawWorkbookKind::Standard && job_.AIAPrintArchitect == 1) {
      writeApplicationNumbers(s, 'J', 3, m);
      continue;
    }
    const std::string from[] = {company_, m.FROMONE, m.FROMTWO, m.FROMTHREE};
    const std::string owner[] = {m.OWNERNAME, m.OWNERONE, m.OWNERTWO, m.OWNERTHREE};
    // Sender and owner fill rows 2 to 5 side by side, name first and then three address lines.
    for (int r = 0; r < 4; ++r) {
      textIf(s, cell('B', 2 + r), from[r]);
      textIf(s, cell(inPhases ? 'E' : 'D', 2 + r), owner[r]);
    }
    textIf(s, inPhases ? "H2" : "G2", m.JOBNUMBERNAME);
    const char values = inPhases ? 'M' : 'K';
    // The order has to follow the captions in rows 2 to 6: number, application date, period,
    // contract date, project number.
    const std::string shown[] = {CLIP(m.APPNO), dateText(m.APPLICATIONDATE), dateText(m.PERIODTO), contractDate,
                                 CLIP(job_.ArchitectJobNo.view())};
    for (int r = 0; r < 5; ++r) {
      if (!shown[r].empty()) s.text(cell(values, 2 + r), shown[r]);
    }
  }
}

}  // namespace kv
