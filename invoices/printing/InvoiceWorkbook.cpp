/*
 * Turns one print row and its lines into cell writes on a single worksheet. LayInvoiceSheet picks
 * the layout from the invoice type and works out how far the lines push the lower cells down. A
 * format function then lays widths, merges, borders and fixed labels, and the cells functions fill
 * in the values. That order matters, because some plain labels are replaced afterwards by ones
 * that carry a rate. Both steps compute their rows from the same offset, so a row moved in one has
 * to be moved in the other.
 */
#include "invoices/printing/InvoiceWorkbook.h"

#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace InvoiceWorkbookInternal {

const std::string general;                   // the sheet's own format
const std::string amountFormat = "#,##0.00";
const std::string quantityFormat = "#,##0.000";
const std::string percentFormat = "0.00%";

std::string cell(char column, int row) { return std::string(1, column) + std::to_string(row); }
std::string range(char c1, int r1, char c2, int r2) { return cell(c1, r1) + ":" + cell(c2, r2); }

// Date 0 means no date and gives an empty text instead of being formatted.
std::string shortDate(LONG date) { return date == 0 ? std::string() : FORMAT(Value(static_cast<long>(date)), "@d1"); }

Decimal fraction(const Decimal& percent) { return percent / Decimal(100); }
Decimal fractionOfReal(double percent) { return Decimal::fromDouble(percent, 4) / Decimal(100); }

Decimal taxOf(const ARINVPRTRecord& h) {
  const Decimal taxes[5] = {h.Tax1, h.Tax2, h.Tax3, h.Tax4, h.Tax5};
  return TotalOfTaxes(taxes);
}

// Tests each tax by itself, not the total: taxes of 5.00 and -5.00 cancel out but still count, so
// the trade sheet shows its tax line. The billing sheet goes by the total and leaves the line
// without a figure.
bool anyTax(const ARINVPRTRecord& h) {
  for (const Decimal& t : {Decimal(h.Tax1), Decimal(h.Tax2), Decimal(h.Tax3), Decimal(h.Tax4), Decimal(h.Tax5)}) {
    if (t != Decimal(0)) return true;
  }
  return false;
}

// A text of blanks only writes nothing, so the cell stays as the format step left it.
void textIfAny(WorkbookSheet& s, const std::string& at, const std::string& text) {
  if (!TRIM(text).empty()) s.text(at, CLIP(text));
}

// Empty when there is no discount or when DiscountReconciled is not zero; textIfAny then leaves
// the note's cell alone.
std::string discountNote(const ARINVPRTRecord& h) {
  if (Decimal(h.Discount) == Decimal(0) || Decimal(h.DiscountReconciled) != Decimal(0)) return {};
  return "You may take a discount of " + TRIM(FORMAT(Decimal(h.Discount), "@n$15.2")) + " if paid in full by " +
         TRIM(shortDate(h.DiscountExpires));
}

// Merges, fonts and borders both layouts share at the top of the sheet.
void layTop(WorkbookSheet& s, const char* title, char addressEnd) {
  // This covers the whole block, so it has to come before the layouts give single ranges their
  // amount, quantity or percent formats; run later, it would replace them.
  s.numberFormat("A1:I45", general);
  s.merge("G1:I1");
  s.fontSize("G1:I1", 36);
  s.bold("G1:I1");
  s.centre("G1:I1");
  s.text("G1", title);
  // Rows 2 to 9 take the eight heading lines and rows 10 to 14 the five address lines. The trade
  // sheet ends these merges at E because F10 holds its ship-to label; the billing sheet has no
  // such label and runs on to F.
  for (int r = 2; r <= 14; ++r) s.merge(range('C', r, addressEnd, r));
  for (const char* m : {"H2:I2", "H3:I3", "G4:I4", "G5:I5", "G6:I6"}) s.merge(m);
  for (int r = 10; r <= 14; ++r) s.merge(range('G', r, 'I', r));
  s.fontSize("G2:G3", 9);
  s.bold("G2:G3");
  s.text("G2", "INVOICE DATE:");
  s.text("G3", "INVOICE NUMBER:");
  s.fontSize("B10", 9);
  s.bold("B10");
  s.text("B10", "SOLD TO:");
}

// Both layouts start their heading and address merges in column C, so one set of cell names serves
// both.
void layCommonCells(WorkbookSheet& s, const ARINVPRTRecord& h, const InvoiceSheetExtras& x) {
  for (int i = 0; i < 8; ++i) textIfAny(s, cell('C', 2 + i), x.headingLines[i]);
  s.text("H2", shortDate(h.InvoiceDate));
  s.text("H3", CLIP(h.InvoiceNo.view()));
  const std::string address[] = {h.AddressLine1.str(), h.AddressLine2.str(), h.AddressLine3.str(),
                                 h.AddressLine4.str(), h.ADDRESSLINE5.str()};
  for (int i = 0; i < 5; ++i) textIfAny(s, cell('C', 10 + i), address[i]);
}

void layBoxHeadings(WorkbookSheet& s, const std::vector<const char*>& merges, const char* headings[5]) {
  for (const char* m : merges) s.merge(m);
  s.fontSize("B16:I16", 9);
  s.bold("B16:I16");
  const char columns[] = {'B', 'D', 'F', 'H', 'I'};
  for (int i = 0; i < 5; ++i) {
    if (headings[i]) s.text(cell(columns[i], 16), headings[i]);
  }
  s.centre("B16:I17");
  s.borders("B16:I17", EdgeEvery);
}

// `k` is the number of lines beyond the twentieth and moves everything below the line block down.
// With 25 lines k is 5: the lines fill rows 20 to 44 and the totals run from row 45 to 50. With 20
// lines or fewer the block still spans rows 20 to 39 and the totals start at row 40.
void layTradeFormat(WorkbookSheet& s, bool draw, int k) {
  s.columnWidth('A', 2);
  for (char c : {'B', 'C', 'D', 'E', 'F', 'H', 'I'}) s.columnWidth(c, 11.57);
  s.columnWidth('G', 14.57);
  layTop(s, "INVOICE", 'E');
  s.fontSize("F10", 9);
  s.bold("F10");
  s.text("F10", "SHIP TO:");
  const char* headings[5] = {"CUSTOMER ID", "PURCHASE ORDER", "PAYMENT TERMS", "WORK ORDER", "PAGE"};
  layBoxHeadings(s, {"B16:C16", "D16:E16", "F16:G16", "B17:C17", "D17:E17", "F17:G17"}, headings);
  s.fontSize("B19:I19", 9);
  s.bold("B19:I19");
  s.centre("B19:I19");
  s.borders("B19:I19", EdgeEvery);
  int last = k + 39;
  if (draw) {
    s.merge("B19:D19");
    s.text("B19", "DESCRIPTION");
    s.text("E19", "CONTRACT AMT");
    s.text("F19", "CUR %");
    s.text("G19", "PRIOR %");
    s.text("H19", "TOTAL %");
    s.text("I19", "AMOUNT");
    for (int r = 20; r <= last; ++r) s.merge(range('B', r, 'D', r));
  } else {
    s.text("B19", "QUANTITY");
    s.text("C19", "UNIT");
    s.text("D19", "ITEM NUMBER");
    s.merge("E19:G19");
    s.text("E19", "DESCRIPTION");
    s.text("H19", "UNIT PRICE");
    s.text("I19", "EXTENSION");
    for (int r = 20; r <= last; ++r) s.merge(range('E', r, 'G', r));
  }
  s.borders(range('B', 20, 'I', last), EdgeBottom | EdgeLeft | EdgeRight);
  if (draw) {
    s.right(range('E', 20, 'I', last));
    s.numberFormat(range('E', 20, 'I', last), amountFormat);
  } else {
    s.right(range('B', 20, 'B', last));
    s.right(range('H', 20, 'I', last));
    s.numberFormat(range('H', 20, 'I', last), amountFormat);
  }
  s.numberFormat(range('B', 20, 'B', last), quantityFormat);
  s.merge(range('B', k + 41, 'F', k + 43));
  s.top(range('B', k + 41, 'F', k + 43));
  s.merge(range('B', k + 45, 'F', k + 45));
  s.fontSize(range('H', k + 40, 'H', k + 45), 9);
  s.bold(range('H', k + 40, 'H', k + 45));
  s.centre(range('H', k + 40, 'H', k + 45));
  // Row k + 44 gets no label here: it belongs to retention, and layTradeCells writes its label and
  // amount together when there is any.
  s.text(cell('H', k + 40), "SUBTOTAL");
  s.text(cell('H', k + 41), "SHIPPING");
  s.text(cell('H', k + 42), "TAX");
  s.text(cell('H', k + 43), "OTHER");
  s.text(cell('H', k + 45), "TOTAL");
  s.numberFormat(range('I', k + 40, 'I', k + 45), quantityFormat);
  s.borders(range('H', k + 40, 'I', k + 45), EdgeBottom | EdgeLeft | EdgeRight | EdgeInsideVertical);
}

void layTradeCells(WorkbookSheet& s, const ARINVPRTRecord& h, const std::vector<ARDETPRTRecord>& lines,
                   const InvoiceSheetExtras& x, int k) {
  if (!TRIM(h.JobID.view()).empty()) s.text("G4", "Job " + CLIP(h.JobID.view()) + ": " + CLIP(x.jobName));
  textIfAny(s, "G5", h.Description.str());
  textIfAny(s, "G6", x.customerPhone);
  textIfAny(s, "G7", x.customerFax);
  const std::string shipTo[] = {h.ShipTo1.str(), h.ShipTo2.str(), h.ShipTo3.str(), h.ShipTo4.str(), h.SHIPTO5.str()};
  for (int i = 0; i < 5; ++i) textIfAny(s, cell('G', 10 + i), shipTo[i]);
  s.number("B17", Decimal(static_cast<unsigned long>(h.CustomerID)));
  s.text("D17", CLIP(h.PurchaseOrderID.view()));
  s.text("F17", CLIP(h.Terms.view()));
  s.text("H17", CLIP(h.WorkOrder.view()));
  int row = 20;
  // Each line takes exactly one row, text lines included. Since k comes from the same line count,
  // the last one lands on row k + 39 at the latest, just above the subtotal.
  for (const ARDETPRTRecord& line : lines) {
    if (line.TextFlag) {
      s.text(cell('E', row), CLIP(line.Text.view()));
    } else if (h.AIADraw) {
      s.text(cell('B', row), CLIP(line.Description.view()));
      s.number(cell('E', row), line.ContractAmount);
      s.number(cell('F', row), line.CurrentPercent);
      s.number(cell('G', row), line.PriorPercent);
      s.number(cell('H', row), line.PercentComplete);
      s.number(cell('I', row), line.TotalAmount);
    } else {
      s.number(cell('B', row), line.Quantity);
      s.text(cell('C', row), CLIP(line.UnitName.view()));
      s.text(cell('D', row), CLIP(line.ItemID.view()));
      s.text(cell('E', row), CLIP(line.Description.view()));
      s.number(cell('H', row), line.UnitPrice);
      s.number(cell('I', row), line.TotalAmount);
    }
    ++row;
  }
  // Goes in as formatted text, so the number format laid on this column does not apply to it.
  s.text(cell('I', k + 40), FORMAT(Decimal(h.PreTaxAmount), "@n-15.2"));
  if (Decimal(h.Freight) != Decimal(0)) s.number(cell('I', k + 41), h.Freight);
  Decimal tax = taxOf(h);
  // The bare TAX label is replaced by one with the added rates. Without any tax the bare label
  // stays and its amount cell is left empty.
  if (anyTax(h)) {
    s.text(cell('H', k + 42), "TAX (" + TRIM(FORMAT(Value(h.TaxRate1 + h.TaxRate2 + h.TaxRate3), "@n8.3~%~")) + ")");
    s.number(cell('I', k + 42), tax);
  }
  if (Decimal(h.MiscCharge) != Decimal(0)) s.number(cell('I', k + 43), h.MiscCharge);
  if (Decimal(h.Retention) != Decimal(0)) {
    s.text(cell('H', k + 44), TRIM(FORMAT(Value(h.RetentionRate), "@N-7")) + "% RETENTION:");
    s.number(cell('I', k + 44), h.Retention);
  }
  // The amount stored in the print row, not a sum of the cells above it.
  s.number(cell('I', k + 45), h.Amount);
  textIfAny(s, cell('B', k + 41), h.Memo.str());
  textIfAny(s, cell('B', k + 45), discountNote(h));
}

// `n` is the number of change orders listed under the original contract. With n = 3 they take rows
// 23 to 25, the current contract stands in row 26 and the figures on the right run from row 28 to
// 35. With n = 0 the current contract moves up to row 23.
void layBillingFormat(WorkbookSheet& s, BYTE type, int n) {
  s.columnWidth('A', 2);
  s.columnWidth('B', 7.57);
  s.columnWidth('C', 16.14);
  s.columnWidth('D', 13);
  s.columnWidth('E', 3.29);
  s.columnWidth('F', 15.29);
  s.columnWidth('G', 14);
  s.columnWidth('H', 13);
  s.columnWidth('I', 13);
  layTop(s, "BILLING", 'F');
  const char* headings[5] = {"CUSTOMER ID", "JOB NUMBER", "PURCHASE ORDER", "PAYMENT TERMS", nullptr};
  layBoxHeadings(s, {"B16:C16", "D16:E16", "F16:G16", "H16:I16", "B17:C17", "D17:E17", "F17:G17", "H17:I17"},
                 headings);
  s.merge("C20:H20");
  s.centre("C20:H20");
  s.borders("C20:H20", EdgeBottom);
  s.borders(range('C', 23, 'H', n + 23), EdgeBottom);
  s.right(range('D', 21, 'D', n + 23));
  s.numberFormat(range('D', 21, 'D', n + 23), amountFormat);
  s.right("G21:H22");
  s.numberFormat("G21:G22", percentFormat);
  s.numberFormat("H21:H22", amountFormat);
  s.text("C21", "Original Contract:");
  s.text("C22", "Change Orders:");
  s.text(cell('C', n + 23), "Current Contract:");
  s.text("F21", "Prior Billings:");
  s.text("F22", "Prior Retention:");
  s.right(cell('H', n + 25));
  s.numberFormat(cell('H', n + 25), amountFormat);
  s.fontSize("H45", 9);
  s.bold("H45");
  s.centre("H45");
  s.text("H45", "TOTAL:");
  s.right("I45");
  s.numberFormat("I45", amountFormat);
  s.borders("B19:I44", EdgeOutside);
  s.borders("H45:I45", EdgeOutside | EdgeInsideVertical);
  s.merge("C39:G41");
  s.merge("C43:G43");
  // A retention billing asks for one amount only, so it ends before the labels of the progress
  // figures. layBillingCells returns early on the same test; if only one of them did, labels and
  // figures would no longer match.
  if (IsInvoiceType(type, InvoiceType::RetentionBilling)) {
    s.merge("D25:G25");
    s.text("D25", "Please Remit the Following Retained Amount:");
    s.merge("C28:H28");
    s.centre("C28:H28");
    s.bold("C28:H28");
    s.borders("C28:H28", EdgeOutside);
    s.text("C28", "Retention Billing");
    return;
  }
  s.right(range('H', n + 26, 'H', n + 32));
  s.numberFormat(cell('H', n + 26), percentFormat);
  s.numberFormat(range('H', n + 27, 'H', n + 32), amountFormat);
  for (int r = n + 25; r <= n + 32; ++r) s.merge(range('F', r, 'G', r));
  // These eight labels fill rows n + 25 to n + 32, and layBillingCells writes the matching figures
  // into column H of the same rows. A label added or moved here needs its figure moved there.
  const char* texts[] = {"Current Contract:",      "Current % Complete:                       x",
                         "Current Total Billing:", "Less: Prior Billings:",
                         "Gross Amount This Invoice:", "Less Retention:", "Tax:", "Net Billing:"};
  for (int i = 0; i < 8; ++i) s.text(cell('F', n + 25 + i), texts[i]);
}

void layBillingCells(WorkbookSheet& s, const ARINVPRTRecord& h, const std::vector<ARDETPRTRecord>& lines,
                     const InvoiceSheetExtras& x, int n) {
  textIfAny(s, "G4", h.Description.str());
  textIfAny(s, "G5", x.customerPhone);
  textIfAny(s, "G6", x.customerFax);
  s.number("B17", Decimal(static_cast<unsigned long>(h.CustomerID)));
  s.text("D17", CLIP(h.JobID.view()));
  s.text("F17", CLIP(h.PurchaseOrderID.view()));
  s.text("H17", CLIP(h.Terms.view()));
  s.number("D21", x.originalContract);
  s.number("G21", fraction(h.PriorBillingsPercent));
  s.number("H21", h.PriorBillings);
  // Change orders are shown as the difference of the two contract figures: 112,500 now against
  // 100,000 at first gives 12,500. The listed lines are not added up for it.
  s.number("D22", x.currentContract - x.originalContract);
  s.number("G22", fraction(h.PriorRetentionPercent));
  s.number("H22", h.PriorRetention);
  textIfAny(s, "C39", h.Memo.str());
  textIfAny(s, "C43", discountNote(h));
  std::string job = CLIP(h.JobID.view()) + " - " + CLIP(x.jobName);
  if (IsInvoiceType(h.Type, InvoiceType::RetentionBilling)) {
    s.number("D23", x.currentContract);
    s.text("C20", "Retention Billing for Job: " + job);
    s.number("H25", h.Amount);
    s.number("I45", h.Amount);
    return;
  }
  s.text("C20", "Progress Billing for Job: " + job);
  // Here the lines are change orders, not billed items. They fill rows 23 to n + 22, right above
  // the current contract; when they are not listed, n is 0 and the lines are ignored.
  if (x.listsChangeOrders) {
    int row = 23;
    for (const ARDETPRTRecord& line : lines) {
      s.text(cell('C', row), CLIP(line.ItemID.view()));
      s.number(cell('D', row), line.Amount);
      s.text(cell('E', row), CLIP(line.Description.view()));
      ++row;
    }
  }
  s.number(cell('D', n + 23), x.currentContract);
  s.number(cell('H', n + 25), x.currentContract);
  s.number(cell('H', n + 26), fractionOfReal(h.PercentBilled));
  s.borders(cell('H', n + 26), EdgeBottom);
  s.number(cell('H', n + 27), h.CurrentTotalBilling);
  s.number(cell('H', n + 28), h.PriorBillings);
  s.borders(cell('H', n + 28), EdgeBottom);
  s.number(cell('H', n + 29), h.GrossAmountThisInvoice);
  // Replaces the plain "Less Retention:" label with one that names the rate, so 10 reads "Less:
  // 10.00% Retention:". Without retention the plain label stays and has no figure.
  if (Decimal(h.Retention) != Decimal(0)) {
    s.text(cell('F', n + 30), "Less: " + TRIM(FORMAT(Value(h.RetentionRate), "@N-7.2")) + "% Retention:");
    s.number(cell('H', n + 30), h.Retention);
  }
  Decimal tax = taxOf(h);
  if (tax != Decimal(0)) {
    s.text(cell('F', n + 31), "Tax:");
    s.number(cell('H', n + 31), tax);
  }
  s.borders(cell('H', n + 31), EdgeBottom);
  // Worked out here instead of taken from the stored amount: 10,000 gross less 1,000 retention
  // plus 500 tax gives 9,500. The same figure goes to the Net Billing row and the total box, so
  // the two agree.
  Decimal net = Decimal(h.GrossAmountThisInvoice) - Decimal(h.Retention) + tax;
  s.number(cell('H', n + 32), net);
  s.number("I45", net);
}

}  // namespace InvoiceWorkbookInternal

void LayInvoiceSheet(WorkbookSheet& sheet, const ARINVPRTRecord& header, const std::vector<ARDETPRTRecord>& lines,
                     const InvoiceSheetExtras& extras) {
  using namespace InvoiceWorkbookInternal;
  int count = static_cast<int>(lines.size());
  if (IsProgressBillingOrAfter(header.Type)) {
    // Lines that are not listed must not push the figures down, hence 0 whatever the count.
    int n = extras.listsChangeOrders ? count : 0;
    layBillingFormat(sheet, header.Type, n);
    layCommonCells(sheet, header, extras);
    layBillingCells(sheet, header, lines, extras, n);
  } else {
    int k = count > 20 ? count - 20 : 0;
    layTradeFormat(sheet, header.AIADraw != 0, k);
    layCommonCells(sheet, header, extras);
    layTradeCells(sheet, header, lines, extras, k);
  }
}

std::string InvoiceSheetName(const ARINVPRTRecord& header) { return "Inv. " + CLIP(header.InvoiceNo.view()); }

}  // namespace kv
