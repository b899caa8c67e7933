// PrintSOPackSlipQZ: prints an order's packing slip on the form the company designed for the
// packing slip, named by the report builder's globals, over the signed-in user's
// print copy that the caller has just filled; or opens that form in the
// designer when the caller asks for it.
#include "orders/printing/DesignedOrderForm.h"
#include "orders/printing/OrderFormNames.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace PrintSOPackSlipQZInternal {

// The packing slip form, known by its type to "korvane form check".
const DesignedOrderFormType form{"PrintSOPackSlipQZ", "Packing Slip", OrderPrintCopyFiles, FulfilmentFormNames};

}  // namespace PrintSOPackSlipQZInternal

void PrintSOPackSlipQZ() { PrintSOPackSlipQZInternal::form.Print(); }

KV_EXPORTED_PROCEDURE(PrintSOPackSlipQZ);

}  // namespace kv
