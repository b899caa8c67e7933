// UpdateOrderListLimits: the form of one sales order listing format, on the one design
// of the listing format forms.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <vector>

#include "orders/printing/ListingFormatForm.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace UpdateOrderListLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

const ListingFormDesign design{
    .procedure = "UpdateOrderListLimits",
    .kind = OrderListingKind,
    .insertTitle = "Adding a Sales Order Listing",
    .changeTitle = "Changing a Sales Order Listing",
    .helpTopic = "html/SO_Sales_Order_Listing.htm#so_sales_order_listing_enter_or_edit",
    .report = "PrintOrderList",
    .firstStateByDefault = true,
    .documents = SalesOrders,
};

}  // namespace UpdateOrderListLimitsInternal

void UpdateOrderListLimits() {
  using namespace UpdateOrderListLimitsInternal;
  RunListingFormatForm(design, "zunar$zunarsorpt", "P2$QUICKWINDOW", savedFormat);
}

KV_INTERNAL_PROCEDURE(UpdateOrderListLimits);

}  // namespace kv
