// The demo company's own sales order and pick ticket forms in its "forms"
// folder, named in the company set-up: a clerk who sets the sales order or
// pick ticket layout to "Quillet" prints on them. Each form prints the
// signed-in user's print copy: the order's header, then its lines.
#include <string>

#include "demo/DemoForms.h"
#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"

namespace kv {

namespace DemoOrderFormsInternal {

const char* salesOrderForm = R"FORM(# The demo company's own sales order: one page per order, its lines and
# its total.
type PrintSalesOrderQZ
name Quillet sales order
area 500,2100,7500,8200
band pageheader at=500,500,7500,1400
  expr 0,0,5000,300 "CLIP(CompanyName)" font="Arial,14,,700"
  field 0,300,5000,200 CompanyLine1 "@s50"
  field 0,500,5000,200 CompanyLine2 "@s50"
  text 5200,0,2300,300 "SALES ORDER" font="Arial,14,,700"
  field 5200,400,2300,200 ORPH:OrderNumber "@s20"
  field 0,900,5000,200 ORPH:CustName "@s50"
  field 0,1100,5000,200 ORPH:AddressLine1 "@s50"
end
band breakheader height=50 on="ORPH:OrderID"
end
band detail height=200
  field 0,0,900,200 ORPD:Quantity "@n10.2" right
  field 1000,0,1500,200 ORPD:ItemID "@s25"
  field 2600,0,3400,200 ORPD:Description "@s60"
  field 6000,0,1500,200 ORPD:Amount "@n-15.2" right
end
band breakfooter height=300 on="ORPH:OrderID" newpage
  text 4000,50,1900,200 "Total"
  field 6000,50,1500,200 ORPH:Amount "@n$-15.2" right
end
)FORM";

const char* pickTicketForm = R"FORM(# The demo company's own pick ticket: one page per order, what to pick
# from where.
type PrintSOPickTicketQZ
name Quillet pick ticket
area 500,1700,7500,8600
band pageheader at=500,500,7500,1000
  text 0,0,4000,300 "PICK TICKET" font="Arial,14,,700"
  field 5000,0,2500,200 ORPH:OrderNumber "@s20"
  field 0,400,5000,200 ORPH:ShipToLine1 "@s50"
  field 0,600,5000,200 ORPH:ShipToLine2 "@s50"
end
band breakheader height=50 on="ORPH:OrderID"
end
band detail height=200
  field 0,0,1500,200 ORPD:ItemID "@s25"
  field 1600,0,3400,200 ORPD:Description "@s60"
  expr 5100,0,1200,200 "CLIP(ORPD:LocationID) & ' ' & CLIP(ORPD:BinID)"
  field 6400,0,1100,200 ORPD:Quantity "@n10.2" right
end
band breakfooter height=300 on="ORPH:OrderID" newpage
  text 0,50,3000,200 "Filled by: ____________"
end
)FORM";

// The set-up names the files as a workstation does; the layouts stay the
// standard ones until a clerk chooses "Quillet".
bool nameForms(DemoContext& demo) {
  OPEN(SYSTEMS);
  bool named = ReadCompanySetUpRecord() == SetUpRecord::Read;
  if (named) {
    SYS.OrderFormFile = demo.folder + "\\forms\\QuilletSalesOrder.rpt";
    SYS.PickTicketFormFile = demo.folder + "\\forms\\QuilletPickTicket.rpt";
    PUT(SYSTEMS);
    named = ERRORCODE() == 0;
  }
  if (!named) demo.out << "  order forms: " << ERROR() << '\n';
  CLOSE(SYSTEMS);
  return named;
}

bool makeForms(DemoContext& demo) {
  if (!WriteDemoForms(demo, "order forms",
                      {{"QuilletSalesOrder.rpt", salesOrderForm}, {"QuilletPickTicket.rpt", pickTicketForm}}) ||
      !nameForms(demo))
    return false;
  demo.out << "  user-designed order forms: QuilletSalesOrder.rpt and QuilletPickTicket.rpt in forms/\n";
  return true;
}

const DemoStep formsStep{362, "user-designed sales order and pick ticket forms", makeForms};

}  // namespace DemoOrderFormsInternal

}  // namespace kv
