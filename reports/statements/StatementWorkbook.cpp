/*
 * Lays one customer's statement out on a worksheet: a fixed heading, the work lines in the order
 * given, then the aging block and an optional finance charge note. A row counter runs through the
 * layout, so whatever follows the lines moves down with their number. Totals and aging amounts are
 * taken from the customer record as they stand; nothing is added up here. Heading, line and total
 * writers share the columns B to L, so moving a column means changing all three.
 */
#include "reports/statements/StatementWorkbook.h"

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Strings.h"
#include "receivables/StatementAmounts.h"

namespace kv {

namespace StatementWorkbookInternal {

constexpr std::size_t sheetNameLength = 30;
constexpr char sheetNameReplacement = '_';
// Lines are written on the row after the counter, so the first one lands on row 14.
constexpr int firstLineRow = 13;  // the row before the first statement line
constexpr long red = 0xFF0000;

const std::string textFormat = "@";
const std::string amountFormat = "0.00";  // two places, a leading minus, no separators
const std::string daysFormat = "0";
const std::string dateFormat = "mm/dd/yyyy";

// Builds a cell address from a single column letter: column 'C' and row 5 give "C5".
std::string cell(char column, int row) { return std::string(1, column) + std::to_string(row); }
std::string range(char c1, int r1, char c2, int r2) { return cell(c1, r1) + ":" + cell(c2, r2); }

// A blank value writes nothing, so the cell stays empty instead of holding blanks.
void textIfAny(WorkbookSheet& s, const std::string& at, std::string_view text) {
  std::string clipped = CLIP(text);
  if (!clipped.empty()) s.text(at, clipped);
}

// An amount's cell takes the amount format; a zero amount leaves it empty.
void amount(WorkbookSheet& s, const std::string& at, const Decimal& value) {
  s.numberFormat(at, amountFormat);
  if (!value.isZero()) s.number(at, value);
}

// A date's cell takes the date format; no date leaves it empty.
void date(WorkbookSheet& s, const std::string& at, LONG day) {
  s.numberFormat(at, dateFormat);
  if (day != 0) s.date(at, day);
}

// The amounts of H to L, right-aligned in the amount format.
void amountColumns(WorkbookSheet& s, int row, const Decimal (&values)[5]) {
  s.right(range('H', row, 'L', row));
  // The letter is counted up from H, so the order of the five values decides their columns: the
  // first goes to H, the last to L. It must match the order of the heading titles.
  for (int i = 0; i < 5; ++i) amount(s, cell(static_cast<char>('H' + i), row), values[i]);
}

// The fixed part of every sheet.
void setUpSheet(WorkbookSheet& s) {
  s.columnWidth('A', 2);
  for (char c = 'B'; c <= 'L'; ++c) s.columnWidth(c, 10);
  // The text format goes on the whole area first; dates, amounts and day counts later put their
  // own format on their cells. Laid down afterwards, it would replace those.
  s.numberFormat("A1:L45", textFormat);
  s.merge("I1:L1");
  s.fontSize("I1", 36);
  s.bold("I1");
  s.centre("I1");
  s.text("I1", "STATEMENT");
  for (const char* r : {"J2:J3", "B2:B8"}) {
    s.fontSize(r, 9);
    s.bold(r);
  }
  // Each heading row from 2 to 12 joins C to F, which gives names and addresses the width of four
  // columns.
  for (int r = 2; r <= 12; ++r) s.merge(range('C', r, 'F', r));
  s.merge("K2:L2");
  s.merge("K3:L3");
  s.fontColour("I7:L10", red);
  // These two merged blocks are the place of the past-due stamp. They are formatted on every
  // sheet, but text goes into them only when the stamp is shown.
  s.merge("I7:L8");
  s.merge("I10:L11");
  for (const char* c : {"I7", "I10"}) {
    s.centre(c);
    s.bold(c);
  }
  s.fontSize("I7", 28);
  s.fontSize("I10", 24);
}

void writeHeading(WorkbookSheet& s, const ARSPCUSTRecord& c, const StatementSheetRun& run) {
  s.text("B2", "From:");
  textIfAny(s, "C2", run.companyName);
  // The company name stands in C2 and its four lines in C3 to C6; a blank line leaves its row
  // empty and the next ones do not move up.
  for (int i = 0; i < 4; ++i) textIfAny(s, cell('C', 3 + i), run.companyLines[i]);
  s.text("J2", "Date:");
  s.numberFormat("K2", dateFormat);
  if (run.statementDate != 0) s.date("K2", run.statementDate);
  s.text("J3", "Account #:");
  s.text("K3", std::to_string(c.CustomerID));
  s.text("B8", "To:");
  const std::string_view block[] = {c.CustomerName.view(), c.AddressLine1.view(), c.AddressLine2.view(),
                                    c.AddressLine3.view(), c.AddressLine4.view()};
  // The name goes beside "To:" in C8 and the address lines in C9 to C12, which ends just above the
  // first free row.
  for (int i = 0; i < 5; ++i) textIfAny(s, cell('C', 8 + i), block[i]);
}

// A section heading: B to L small, bold and centred between two rules.
void headingRow(WorkbookSheet& s, int row, const char* const (&titles)[11]) {
  std::string across = range('B', row, 'L', row);
  s.fontSize(across, 9);
  s.bold(across);
  s.centre(across);
  s.borders(across, EdgeTop | EdgeBottom);
  for (int i = 0; i < 11; ++i) {
    // An empty title is left unwritten. The receipt heading uses this for column E, which is
    // merged into the job title in D.
    if (titles[i][0] != '\0') s.text(cell(static_cast<char>('B' + i), row), titles[i]);
  }
}

void invoiceHeading(WorkbookSheet& s, int row) {
  headingRow(s, row, {"Invoice #", "Invoice Date", "Due Date", "Job", "Days Past Due", "Discount Expires",
                      "Discount Amount", "Amount Billed", "Amount Retained", "Amount Paid", "Balance"});
}

void invoiceLine(WorkbookSheet& s, int row, const StatementSheetLine& l) {
  const ARSPINVRecord& i = l.line;
  textIfAny(s, cell('B', row), i.InvoiceNo.view());
  date(s, cell('C', row), i.InvoiceDate);
  date(s, cell('D', row), i.DueDate);
  textIfAny(s, cell('E', row), l.jobName);
  s.numberFormat(cell('F', row), daysFormat);
  // An invoice with no days past due shows an empty cell, not a 0.
  if (i.DaysPastDue != 0) s.number(cell('F', row), Decimal(static_cast<long long>(i.DaysPastDue)));
  date(s, cell('G', row), i.DiscountExpires);
  amountColumns(s, row, {i.Discount, i.AmountBilled, i.Retained, i.Paid, i.Balance});
}

void invoiceTotals(WorkbookSheet& s, int row, const ARSPCUSTRecord& c) {
  s.borders(range('H', row, 'L', row), EdgeTop);
  amountColumns(s, row, {c.InvoiceDiscountTotal, c.InvoiceBilledTotal, c.InvoiceRetainedTotal, c.InvoicePaidTotal,
                         c.InvoiceTotal});
}

void receiptHeading(WorkbookSheet& s, int row) {
  headingRow(s, row, {"Receipt #", "Receipt Date", "Job", "", "Check #", "Discount Allowed", "Amount Received",
                      "Credit Card Fee", "Amount Allocated", "Amount Refunded", "Balance"});
  // Merged in the heading as in each receipt line, so that the job title stands over the whole
  // width of the job name.
  s.merge(range('D', row, 'E', row));
}

void receiptLine(WorkbookSheet& s, int row, const StatementSheetLine& l) {
  const ARSPINVRecord& r = l.line;
  s.text(cell('B', row), "Recpt #: " + std::to_string(r.ReceiptNumber));
  date(s, cell('C', row), r.ReceiptDate);
  s.merge(range('D', row, 'E', row));
  textIfAny(s, cell('D', row), l.jobName);
  textIfAny(s, cell('F', row), r.CheckNumber.view());
  // A receipt has six amounts but the shared columns H to L hold five, so the discount allowed
  // goes into G on its own. The totals row does the same.
  amount(s, cell('G', row), r.DiscountAllowed);
  amountColumns(s, row, {r.ReceiptAmount, r.CreditCardFee, r.Allocated, r.RefundAmount, r.Balance});
}

void receiptTotals(WorkbookSheet& s, int row, const ARSPCUSTRecord& c) {
  s.borders(range('H', row, 'L', row), EdgeTop);
  amount(s, cell('G', row), c.ReceiptDiscountsAllowedTotal);
  amountColumns(s, row, {c.ReceiptFullAmountTotal, c.ReceiptCreditCardFeeTotal, c.ReceiptAllocatedTotal,
                         c.ReceiptRefundedTotal, c.ReceiptTotal});
}

// Writes one work line on `row` and gives the row the next line goes
// after: the totals leave an empty row below them, and a line of any other
// kind (the receipt's job lines) leaves its own row empty.
int writeLine(WorkbookSheet& s, int row, const StatementSheetLine& l, const ARSPCUSTRecord& c) {
  // The kind is clipped before it is compared, so trailing blanks in the field do not matter. At
  // most one of the tests below matches.
  std::string kind = CLIP(l.line.DetailType.view());
  if (kind == "IH") invoiceHeading(s, row);
  if (kind == "ID") invoiceLine(s, row, l);
  if (kind == "IT") invoiceTotals(s, row, c);
  if (kind == "RH") receiptHeading(s, row);
  if (kind == "RD") receiptLine(s, row, l);
  if (kind == "RT") receiptTotals(s, row, c);
  // Totals on row 20 return 21, so the next line goes on row 22 and row 21 stays empty.
  return kind == "IT" || kind == "RT" ? row + 1 : row;
}

bool hasItems(const std::vector<StatementSheetLine>& lines) {
  for (const StatementSheetLine& l : lines) {
    std::string kind = CLIP(l.line.DetailType.view());
    // Headings and totals alone do not count as items; only an invoice or a receipt line does.
    if (kind == "ID" || kind == "RD") return true;
  }
  return false;
}

USHORT mostDaysPastDue(const std::vector<StatementSheetLine>& lines) {
  USHORT most = 0;
  for (const StatementSheetLine& l : lines) {
    // Only invoice lines are looked at, so a statement of receipts alone gives 0.
    if (CLIP(l.line.DetailType.view()) == "ID" && l.line.DaysPastDue > most) most = l.line.DaysPastDue;
  }
  return most;
}

// The stamp follows the printed statement's rule: only past the format's
// day count.
void pastDueStamp(WorkbookSheet& s, USHORT days, const StatementSheetRun& run) {
  // The largest day count of the sheet decides, so one old invoice is enough to stamp the whole
  // statement.
  if (!PastDueStampShown(run.stampOn, days, run.stampCount)) return;
  s.text("I7", "PAST DUE");
  s.text("I10", PastDueStampText(days));
}

// The aging block on `row` (captions) and the row below (amounts).
void agingBlock(WorkbookSheet& s, int row, const ARSPCUSTRecord& c) {
  int amounts = row + 1;
  std::string captions = range('D', row, 'L', row);
  s.fontSize(captions, 9);
  s.bold(captions);
  s.centre(captions);
  s.text(cell('D', row), "Current");
  const std::string_view descriptions[] = {c.Aging1Desc.view(), c.Aging2Desc.view(), c.Aging3Desc.view(),
                                           c.Aging4Desc.view()};
  // The four captions go into E to H, between "Current" in D and "Retention" in I, and must line
  // up with the six amounts below.
  for (int i = 0; i < 4; ++i) textIfAny(s, cell(static_cast<char>('E' + i), row), descriptions[i]);
  s.text(cell('I', row), "Retention");
  s.merge(range('K', row, 'L', row));
  s.merge(range('K', amounts, 'L', amounts));
  s.text(cell('K', row), "Total Due");
  s.borders(captions, EdgeTop);
  // The rule stops at I, which leaves J as a gap between the aging columns and the boxed total in
  // K and L.
  s.borders(range('D', row, 'I', row), EdgeBottom);
  s.borders(range('K', row, 'L', amounts), EdgeBottom | EdgeLeft | EdgeRight);

  s.right(range('D', amounts, 'L', amounts));
  const Decimal buckets[] = {c.Aging0, c.Aging1, c.Aging2, c.Aging3, c.Aging4, c.Retention};
  for (int i = 0; i < 6; ++i) amount(s, cell(static_cast<char>('D' + i), amounts), buckets[i]);
  amount(s, cell('K', amounts), c.GrandTotal);
  s.centre(cell('K', amounts));
}

void financeChargeNote(WorkbookSheet& s, int row, const ARSPCUSTRecord& c) {
  Decimal rate = c.FinanceCharge;
  s.merge(range('B', row, 'F', row));
  s.text(cell('B', row), "Finance Charge is computed at " + rate.normalized().toString() + "%.");
}

}  // namespace StatementWorkbookInternal

WorkbookSheet& AddStatementSheet(Workbook& book, const ARSPCUSTRecord& customer) {
  using namespace StatementWorkbookInternal;
  std::string name = CLIP(customer.CustomerName.view());
  // The name is clipped before it is cut to 30 characters, so trailing blanks never become part of
  // the sheet name.
  return book.addSheet(name.substr(0, sheetNameLength), sheetNameReplacement);
}

// The fixed setup must come first because its text format covers cells that the later steps give
// formats of their own. The aging block comes after the lines, since only then is its row known.
void LayStatementSheet(WorkbookSheet& sheet, const ARSPCUSTRecord& customer, const std::vector<StatementSheetLine>& lines,
                       const StatementSheetRun& run) {
  using namespace StatementWorkbookInternal;
  setUpSheet(sheet);
  writeHeading(sheet, customer, run);
  int row = firstLineRow;
  // Without an invoice or receipt line the lines are skipped altogether, headings and totals
  // included, and the aging block moves up to row 14.
  if (hasItems(lines)) {
    for (const StatementSheetLine& l : lines) row = writeLine(sheet, row + 1, l, customer);
    pastDueStamp(sheet, mostDaysPastDue(lines), run);
  }
  agingBlock(sheet, row + 1, customer);
  // The counter moves to the aging amounts, and the note goes two rows below them. With a heading,
  // one invoice and its totals on rows 14 to 16, the captions stand on 18, the amounts on 19 and
  // the note on 21.
  row += 2;
  if (!Decimal(customer.FinanceCharge).isZero()) financeChargeNote(sheet, row + 2, customer);
}

}  // namespace kv
