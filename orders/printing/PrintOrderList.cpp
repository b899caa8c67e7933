// PrintOrderList: the sales order listing of the format whose ID
// REPORTFILTER holds, in detail or in summary (DocumentListingReport over
// the order files).
#include "orders/printing/ListedDocuments.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void PrintOrderList() {
  DocumentListingReport<ListedOrders> report("zunar$zunarsorpt");
  report.Run();
}

KV_INTERNAL_PROCEDURE(PrintOrderList);

}  // namespace kv
