// PrintOrder: the company's standard sales order form, for one order, the
// orders a print-options row selects, or the sample order, as the caller's
// request in DECIMALVARIABLE and REPORTFILTER asks. Each order prints on
// pages of its own under the document title the company gives sales orders.
#include <string>

#include "orders/printing/OrderPrintRows.h"
#include "orders/printing/SalesOrderCopyForm.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintOrderInternal {

class SalesOrderForm : public SalesOrderCopyForm {
public:
  SalesOrderForm() : SalesOrderCopyForm("PrintOrder", "zunar$zunarso", 167) {
    Names.bindVariable("FORMTITLE", title_);
  }

protected:
  bool FillCopy() override {
    title_ = UPPER(CLIP(company().OrderFormTitle.view()));
    return FillOrderPrintRows(OrderDocument::SalesOrderForm);
  }
  std::string ImageType() const override { return "SalesOrder"; }
  BYTE PriceDecimals() const override { return company().OrderPriceDecimals; }
  std::string SeveralDocumentsPdf() const override { return DocumentTitle() + ".pdf"; }

private:
  STRING<20> title_;
};

}  // namespace PrintOrderInternal

void PrintOrder() {
  PrintOrderInternal::SalesOrderForm form;
  form.Run();
}

KV_INTERNAL_PROCEDURE(PrintOrder);

}  // namespace kv
