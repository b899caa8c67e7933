// PrintSalesOrderQZ: prints a sales order on the form the company designed for the
// sales order, named by the report builder's globals, over the signed-in user's
// print copy that the caller has just filled; or opens that form in the
// designer when the caller asks for it.
#include "orders/printing/DesignedOrderForm.h"
#include "orders/printing/OrderFormNames.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace PrintSalesOrderQZInternal {

// The sales order form, known by its type to "korvane form check".
const DesignedOrderFormType form{"PrintSalesOrderQZ", "Sales Order", OrderPrintCopyFiles, SalesOrderFormNames};

}  // namespace PrintSalesOrderQZInternal

void PrintSalesOrderQZ() { PrintSalesOrderQZInternal::form.Print(); }

KV_EXPORTED_PROCEDURE(PrintSalesOrderQZ);

}  // namespace kv
