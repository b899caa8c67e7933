// PrintSOPackSlipQZ: prints an order's packing slip on the form the company designed for the
// packing slip, named by the report builder's globals, over the signed-in user's
// print copy that the caller has just filled; or opens that form in the
// designer when the caller asks for it.
#include "orders/printing/DesignedOrderForm.h"
#include "orders/printing/OrderFormNames.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace PrintSOPackSlipQZInternal {

// What "korvane form check" checks a packing slip form against.
const FormTypeRegistration formType{"PrintSOPackSlipQZ", [](Bindings& names) {
                                      static thread_local OrderFormVariables variables;
                                      FulfilmentFormNames(variables).bind(names);
                                    }};

}  // namespace PrintSOPackSlipQZInternal

void PrintSOPackSlipQZ() {
  DesignedOrderForm form("PrintSOPackSlipQZ", "Packing Slip", OrderPrintCopyFiles(), FulfilmentFormNames);
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintSOPackSlipQZ);

}  // namespace kv
