// PrintSOPickTicketQZ: prints an order's pick ticket on the form the company designed for the
// pick ticket, named by the report builder's globals, over the signed-in user's
// print copy that the caller has just filled; or opens that form in the
// designer when the caller asks for it.
#include "orders/printing/DesignedOrderForm.h"
#include "orders/printing/OrderFormNames.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace PrintSOPickTicketQZInternal {

// What "korvane form check" checks a pick ticket form against.
const FormTypeRegistration formType{"PrintSOPickTicketQZ", [](Bindings& names) {
                                      static thread_local OrderFormVariables variables;
                                      FulfilmentFormNames(variables).bind(names);
                                    }};

}  // namespace PrintSOPickTicketQZInternal

void PrintSOPickTicketQZ() {
  DesignedOrderForm form("PrintSOPickTicketQZ", "Pick Ticket", OrderPrintCopyFiles(), FulfilmentFormNames);
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintSOPickTicketQZ);

}  // namespace kv
