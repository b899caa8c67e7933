/*
 * Writes the trade invoice in the ARINVPRT buffer as tab-separated export lines, a row at a time
 * through Queue. The heading, totals and discount methods read that buffer directly, so a layout
 * calls them while the invoice is current and in the order the rows should stand. ForEachLine
 * brings each detail row into the one ARDETPRT buffer, from which the line exporters and
 * ChooseLinePictures take their values.
 */
#include "invoices/layouts/FormTradeRun.h"

#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Message.h"
#include "receivables/InvoiceLayoutFigures.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace FormTradeRunInternal {

std::string dateText(LONG date) { return date == 0 ? std::string() : FORMAT(Value(date), "@d01b"); }
// Zero gives an empty cell, whereas ExportAmount writes a zero amount out as a figure.
std::string blankOrAmount(const Decimal& amount) { return amount.isZero() ? "" : TRIM(FORMAT(amount, "@n-15.2b")); }
// The sign is part of the picture: 12.5 becomes "12.50%".
std::string percentText(const Decimal& percent) { return TRIM(FORMAT(percent, "@n-8.2~%~")); }

}  // namespace FormTradeRunInternal

void FormTradeRun::ExportFormHeader(std::string_view jobLine, bool drawHeads) {
  using FormTradeRunInternal::dateText;
  Queue("\t\t\tINVOICE");
  Queue("");
  // The company's lines and the invoice's data share rows. A row is written even when its company
  // line is blank, so the data beside it keeps its place.
  Queue(CompanyNameLine.str() + "\t\t\t\t\tInvoice Date:\t" + dateText(ARIP.InvoiceDate));
  Queue(CompanyLines[0].str() + "\t\t\t\t\tInvoice #:\t" + CLIP(ARIP.InvoiceNo.view()));
  Queue(CompanyLines[1].str() + "\t\t\t\t\t" + std::string(jobLine));
  Queue(CompanyLines[2].str() + "\t\t\t\t\t" + CLIP(ARIP.Description.view()));
  Queue(CompanyLines[3].str() + "\t\t\t\t\t" + InvoicePhone.str());
  Queue(CompanyLines[4].str() + "\t\t\t\t\t" + InvoiceFax.str());
  Queue(CompanyLines[5].str());
  Queue(CompanyLines[6].str());
  Queue("");
  Queue("Sold To:\t" + CLIP(ARIP.AddressLine1.view()) + "\t\t\tShip To:\t" + CLIP(ARIP.ShipTo1.view()));
  const STRING<50>* sold[] = {&ARIP.AddressLine2, &ARIP.AddressLine3, &ARIP.AddressLine4};
  const STRING<50>* ship[] = {&ARIP.ShipTo2, &ARIP.ShipTo3, &ARIP.ShipTo4};
  for (int i = 0; i < 3; ++i) Queue("\t" + CLIP(sold[i]->view()) + "\t\t\t\t" + CLIP(ship[i]->view()));
  Queue("");
  Queue("");
  Queue("Customer ID\t\tPurchase Order\tPayment Terms\tWork Order");
  Queue(std::to_string(ARIP.CustomerID) + "\t\t" + CLIP(ARIP.PurchaseOrderID.view()) + "\t" +
        CLIP(ARIP.Terms.view()) + "\t" + CLIP(ARIP.WorkOrder.view()));
  Queue("");
  // Both sets of heads have six columns, in the cell order of ExportItemLine and ExportDrawLine;
  // change them together.
  Queue(drawHeads ? DrawColumnHeads : "Quantity\tUnit\tItem Number\tDescription\tUnit Price\tExtension");
  Queue("");
}

void FormTradeRun::ExportFormTotals(const Decimal& salesTax, const Decimal& otherAmount,
                                    std::string_view retentionCaption) {
  using FormTradeRunInternal::blankOrAmount;
  Queue("");
  Queue(CLIP(ARIP.Memo.view()));
  // Four tabs put the caption in the fifth column and the amount in the sixth, under the item
  // columns' Unit Price and Extension.
  Queue("\t\t\t\tSubtotal:\t" + ExportAmount(ARIP.PreTaxAmount));
  Queue("\t\t\t\tShipping:\t" + ExportAmount(ARIP.Freight));
  Queue("\t\t\t\tTax:\t" + ExportAmount(salesTax));
  Queue("\t\t\t\tOther:\t" + ExportAmount(otherAmount));
  Queue("\t\t\t\t" + TRIM(retentionCaption) + "\t" + blankOrAmount(ARIP.Retention));
}

void FormTradeRun::ExportDiscountAndTotal(std::string_view discountMessage, std::string_view discountDateMessage) {
  using FormTradeRunInternal::blankOrAmount;
  using FormTradeRunInternal::dateText;
  Queue(CLIP(discountMessage) + "\t" + blankOrAmount(ARIP.Discount));
  // TotalAmount must be worked out before this call. Date in the second column plus three tabs
  // brings "Total:" to the fifth, in line with the captions above.
  Queue(CLIP(discountDateMessage) + "\t" + dateText(ARIP.DiscountExpires) + "\t\t\tTotal:\t" +
        ExportAmount(TotalAmount));
}

void FormTradeRun::ForEachLine(const std::function<void()>& visit) {
  CLEAR(ARDETPRT);
  ARDP.UserID = ARIP.UserID;
  ARDP.InvoiceID = ARIP.InvoiceID;
  // Only rows matching the user and invoice set above are visited. The visitor returns nothing, so
  // it cannot end the scan early.
  ScanResult scan = ScanMatching(ARDP.KEYUSERINV, 2, visit);
  // A failure is only reported: rows already visited stand, and the caller goes on to its totals.
  if (scan.failed()) MESSAGE(ErrorDescription() + " Reading ARDetPrt", Procedure, Icon::Hand);
}

void FormTradeRun::ChooseLinePictures() {
  std::vector<Decimal> prices, quantities;
  ForEachLine([&] {
    // Text lines are left out, so that their price and quantity fields cannot affect the decimals.
    if (ARDP.TextFlag != 0) return;
    prices.push_back(ARDP.UnitPrice);
    quantities.push_back(ARDP.Quantity);
  });
  // Both pictures are set on every call, even without item lines, so that none stays from the
  // previous invoice.
  report()["?ARDP:UnitPrice"].text = UnitPricePicture(DecimalsNeeded(prices));
  report()["?ARDP:Quantity"].text = QuantityPicture(DecimalsNeeded(quantities));
}

void FormTradeRun::ExportItemLine() {
  Queue(ExportAmount(ARDP.Quantity) + "\t" + CLIP(ARDP.UnitName.view()) + "\t" + CLIP(ARDP.ItemID.view()) + "\t" +
        CLIP(ARDP.Description.view()) + "\t" + ExportAmount(ARDP.UnitPrice) + "\t" + ExportAmount(ARDP.Amount));
}

void FormTradeRun::ExportDrawLine() {
  using FormTradeRunInternal::percentText;
  Queue(CLIP(ARDP.Description.view()) + "\t" + ExportAmount(ARDP.ContractAmount) + "\t" +
        percentText(ARDP.CurrentPercent) + "\t" + percentText(ARDP.PriorPercent) + "\t" +
        percentText(ARDP.PercentComplete) + "\t" + ExportAmount(ARDP.Amount));
}

// Three tabs reach Description, the fourth item column; in the draw columns it is the first and
// needs none.
void FormTradeRun::ExportTextLine(bool drawn) { Queue((drawn ? "" : "\t\t\t") + CLIP(ARDP.Text.view())); }

}  // namespace kv
