// PrintSalesOrderQZ: prints a sales order on the form the company designed for the
// sales order, named by the report builder's globals, over the signed-in user's
// print copy that the caller has just filled; or opens that form in the
// designer when the caller asks for it.
#include "orders/printing/DesignedOrderForm.h"
#include "orders/printing/OrderFormNames.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace PrintSalesOrderQZInternal {

// What "korvane form check" checks a sales order form against.
const FormTypeRegistration formType{"PrintSalesOrderQZ", [](Bindings& names) {
                                      static thread_local OrderFormVariables variables;
                                      SalesOrderFormNames(variables).bind(names);
                                    }};

}  // namespace PrintSalesOrderQZInternal

void PrintSalesOrderQZ() {
  DesignedOrderForm form("PrintSalesOrderQZ", "Sales Order", OrderPrintCopyFiles(), SalesOrderFormNames);
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintSalesOrderQZ);

}  // namespace kv
