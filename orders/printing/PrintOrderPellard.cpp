// PrintOrderPellard: sales orders as the one-page service work order made
// for one customer firm of the installation: the order's addresses, its
// customer's contact details, lines and totals, boxes to fill in by hand on
// the job, and the firm's own letterhead, logo and fine print, which are
// settings of the installation ("zunar.INI", section [WorkOrderForm]:
// TradingNames, RemitTo, Phone, Logo, FinePrint). It prints the
// same print copies as the standard sales order form and always writes
// "Sales Order.pdf".
#include <filesystem>
#include <string>

#include "orders/printing/OrderPrintRows.h"
#include "orders/printing/SalesOrderCopyForm.h"
#include "platform/runtime/Globals.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintOrderPellardInternal {

std::string setting(std::string_view entry) { return GETINI("WorkOrderForm", entry, "", "\\zunar.INI"); }

class WorkOrderForm : public SalesOrderCopyForm {
public:
  WorkOrderForm() : SalesOrderCopyForm("PrintOrderPellard", "zunar$zunarso", 544) {
    Names.bindVariable("LOC:FINEPRINT", finePrint_);
    Names.bindVariable("FIRMNAMES", firmNames_);
    Names.bindVariable("FIRMREMITTO", remitTo_);
    Names.bindVariable("FIRMPHONE", remitPhone_);
  }

protected:
  // The firm's logo, when its setting names an image file.
  void OpenReport() override {
    SalesOrderCopyForm::OpenReport();
    ReportControl& logo = report()["?FIRMLOGO"];
    const std::string file = setting("Logo");
    logo.hidden = file.empty() || !std::filesystem::exists(MapPath(file));
    if (!logo.hidden) logo.text = MapPath(file).string();
  }

  bool FillCopy() override {
    finePrint_ = setting("FinePrint");
    firmNames_ = setting("TradingNames");
    remitTo_ = setting("RemitTo");
    remitPhone_ = setting("Phone");
    return FillOrderPrintRows(OrderDocument::SalesOrderForm);
  }
  bool PrintsCompanyLetterhead() const override { return false; }
  std::string PdfNameAfter(int) const override { return "Sales Order.pdf"; }
  std::string ImageType() const override { return ""; }
  BYTE PriceDecimals() const override { return 0; }
  std::string SeveralDocumentsPdf() const override { return "Sales Order.pdf"; }

private:
  STRING<650> finePrint_;
  STRING<100> firmNames_;
  STRING<100> remitTo_;
  STRING<40> remitPhone_;
};

}  // namespace PrintOrderPellardInternal

void PrintOrderPellard() {
  PrintOrderPellardInternal::WorkOrderForm form;
  form.Run();
}

KV_INTERNAL_PROCEDURE(PrintOrderPellard);

}  // namespace kv
