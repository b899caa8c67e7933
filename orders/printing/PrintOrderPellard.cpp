// PrintOrderPellard: sales orders as the one-page service work order made
// for one customer firm of the installation: the order's addresses, its
// customer's contact details, lines and totals, boxes to fill in by hand on
// the job, and the firm's own letterhead and fine print, which are settings
// of the installation ("zunar.INI", section [WorkOrderForm]). It prints the
// same print copies as the standard sales order form and always writes
// "Sales Order.pdf".
#include <string>
#include <vector>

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
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintOrderPellardInternal {

std::string setting(std::string_view entry) { return GETINI("WorkOrderForm", entry, "", "\\zunar.INI"); }

class WorkOrderForm : public StandardOrderForm {
public:
  WorkOrderForm() : StandardOrderForm("PrintOrderPellard", "zunar$zunarso", 544, ORPHEAD, ORPHEADRecord::KEYUSER) {
    PdfName = "Sales Order.pdf";
    AddFile(RELATE::ORPDET);
    Names.bindVariable("LOC:FINEPRINT", finePrint_);
    Names.bindVariable("FIRMNAMES", firmNames_);
    Names.bindVariable("FIRMREMITTO", remitTo_);
    Names.bindVariable("FIRMPHONE", remitPhone_);
  }

protected:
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
  std::string PriceControl() const override { return "?ORPD:UnitPrice"; }
  std::string DocumentTitle() const override { return CLIP(company().OrderFormTitle.view()); }
  std::string RowUser() const override { return ORPH.UserID.str(); }
  std::string RowNumber() const override { return ORPH.OrderNumber.str(); }
  ULONG RowCustomer() const override { return ORPH.CustomerID; }
  std::string MailSubject() const override { return DocumentTitle() + " from " + CLIP(CompanyName.view()); }
  std::string SeveralDocumentsPdf() const override { return "Sales Order.pdf"; }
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
