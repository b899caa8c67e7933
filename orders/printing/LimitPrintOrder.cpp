// LimitPrintOrder: "Limits for Printing Sales Order Forms", the options of
// a run of sales order forms over many orders: an order range, a customer
// range and the fill states to print. "Print" saves them and prints the
// orders they select on the form the company chose.
#include <string>

#include "orders/entry/OrderPrintCalls.h"
#include "orders/printing/OrderPrintOptionsWindow.h"
#include "frame/CompanySetUp.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"

namespace kv {

namespace LimitPrintOrderInternal {

class ThisWindow : public OrderPrintOptionsWindow {
public:
  explicit ThisWindow(Window& window) : OrderPrintOptionsWindow(window, "LimitPrintOrder", "Print Sales Orders") {}

protected:
  void PrintSelected() override {
    ReadCompanySetUpOpening();
    PrintOrderOnLayout(CLIP(SYS.OrderFormat.view()), CLIP(SYS.OrderFormFile.view()));
  }
};

}  // namespace LimitPrintOrderInternal

void LimitPrintOrder() {
  Window form("zunar$zunarso", "P254$WINDOW");
  LimitPrintOrderInternal::ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(LimitPrintOrder);

}  // namespace kv
