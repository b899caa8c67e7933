// PrintSOPickTicketQZ: prints an order's pick ticket on the form the company designed for the
// pick ticket, named by the report builder's globals, over the signed-in user's
// print copy that the caller has just filled; or opens that form in the
// designer when the caller asks for it.
#include "orders/printing/DesignedOrderForm.h"
#include "orders/printing/OrderFormNames.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace PrintSOPickTicketQZInternal {

// The pick ticket form, known by its type to "korvane form check".
const DesignedOrderFormType form{"PrintSOPickTicketQZ", "Pick Ticket", OrderPrintCopyFiles, FulfilmentFormNames};

}  // namespace PrintSOPickTicketQZInternal

void PrintSOPickTicketQZ() { PrintSOPickTicketQZInternal::form.Print(); }

KV_EXPORTED_PROCEDURE(PrintSOPickTicketQZ);

}  // namespace kv
