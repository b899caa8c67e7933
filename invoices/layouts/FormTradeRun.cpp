#include "invoices/layouts/FormTradeRun.h"

#include "platform/dictionary/ARINVPRT.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace FormTradeRunInternal {

std::string dateText(LONG date) { return date == 0 ? std::string() : FORMAT(Value(date), "@d01b"); }
std::string blankOrAmount(const Decimal& amount) { return amount.isZero() ? "" : TRIM(FORMAT(amount, "@n-15.2b")); }

}  // namespace FormTradeRunInternal

void FormTradeRun::ExportFormHeader(std::string_view jobLine, bool drawHeads) {
  using FormTradeRunInternal::dateText;
  Queue("\t\t\tINVOICE");
  Queue("");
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
  Queue(drawHeads ? "Description\tContract Amt\tCur %\tPrior %\tTotal %\tAmount"
                  : "Quantity\tUnit\tItem Number\tDescription\tUnit Price\tExtension");
  Queue("");
}

void FormTradeRun::ExportFormTotals(const Decimal& salesTax, const Decimal& otherAmount,
                                    std::string_view retentionCaption, std::string_view discountMessage,
                                    std::string_view discountDateMessage) {
  using FormTradeRunInternal::blankOrAmount;
  using FormTradeRunInternal::dateText;
  Queue("");
  Queue(CLIP(ARIP.Memo.view()));
  Queue("\t\t\t\tSubtotal:\t" + ExportAmount(ARIP.PreTaxAmount));
  Queue("\t\t\t\tShipping:\t" + ExportAmount(ARIP.Freight));
  Queue("\t\t\t\tTax:\t" + ExportAmount(salesTax));
  Queue("\t\t\t\tOther:\t" + ExportAmount(otherAmount));
  Queue("\t\t\t\t" + TRIM(retentionCaption) + "\t" + blankOrAmount(ARIP.Retention));
  Queue(CLIP(discountMessage) + "\t" + blankOrAmount(ARIP.Discount));
  Queue(CLIP(discountDateMessage) + "\t" + dateText(ARIP.DiscountExpires) + "\t\t\tTotal:\t" +
        ExportAmount(TotalAmount));
}

}  // namespace kv
