// PrintOrder: the company's standard sales order form, for one order, the
// orders a print-options row selects, or the sample order, as the caller's
// request in DECIMALVARIABLE and REPORTFILTER asks. Each order prints on
// pages of its own under the document title the company gives sales orders.
#include <string>

#include "orders/printing/OrderPrintRows.h"
#include "orders/printing/StandardOrderForm.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORPDET.h"
#include "platform/dictionary/ORPHEAD.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintOrderInternal {

class SalesOrderForm : public StandardOrderForm {
public:
  SalesOrderForm() : StandardOrderForm("PrintOrder", "zunar$zunarso", 167, ORPHEAD, ORPHEADRecord::KEYUSER) {
    PdfName = "Sales Order.pdf";
    AddFile(RELATE::ORPDET);
    Names.bindVariable("FORMTITLE", title_);
  }

protected:
  bool FillCopy() override {
    title_ = UPPER(CLIP(company().OrderFormTitle.view()));
    return FillOrderPrintRows(OrderDocument::SalesOrderForm);
  }
  std::string ImageType() const override { return "SalesOrder"; }
  BYTE PriceDecimals() const override { return company().OrderPriceDecimals; }
  std::string PriceControl() const override { return "?ORPD:UnitPrice"; }
  std::string DocumentTitle() const override { return CLIP(company().OrderFormTitle.view()); }
  std::string RowUser() const override { return ORPH.UserID.str(); }
  std::string RowNumber() const override { return ORPH.OrderNumber.str(); }
  ULONG RowCustomer() const override { return ORPH.CustomerID; }
  std::string MailSubject() const override { return DocumentTitle() + " from " + CLIP(CompanyName.view()); }
  std::string SeveralDocumentsPdf() const override { return DocumentTitle() + ".pdf"; }
  long long DocumentsOnFile() override { return RECORDS(ORHEADER); }

  void PrintLines() override {
    CLEAR(ORPDET);
    ORPD.UserID = ORPH.UserID.view();
    ORPD.OrderID = ORPH.OrderID;
    std::vector<ORPDETRecord> lines;
    if (ScanMatching(ORPDETRecord::KEYORDERID, 2, [&] { lines.push_back(ORPD); }).failed()) {
      MESSAGE(CLIP(ERROR()) + " Reading ORPDet", Procedure, Icon::Hand);
    }
    for (const ORPDETRecord& line : lines) {
      ORPD = line;
      report().print(line.TextFlag != 0 ? "?TEXTLINE" : "?ITEMLINE");
    }
  }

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
