// LimitPrintPickTicket: "Limits for Printing Pick Tickets", the options of
// a run of pick tickets over many orders: an order range, a customer range,
// open and partly filled orders, and whether orders picked before print
// again. "Print" saves them and prints the pick tickets they select.
#include "orders/printing/OrderPrintOptionsWindow.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Window.h"

namespace kv {

namespace LimitPrintPickTicketInternal {

class ThisWindow : public OrderPrintOptionsWindow {
public:
  explicit ThisWindow(Window& window)
      : OrderPrintOptionsWindow(window, "LimitPrintPickTicket", "Print Pick Tickets") {}

protected:
  void PrintSelected() override { CallProcedure("PrintPickTicket"); }
};

}  // namespace LimitPrintPickTicketInternal

void LimitPrintPickTicket() {
  Window form("zunar$zunarso", "P219$WINDOW");
  LimitPrintPickTicketInternal::ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(LimitPrintPickTicket);

}  // namespace kv
