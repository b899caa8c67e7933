// BrowseOrderListLimits: "Sales Order Listing", the list of the saved sales order listing formats of
// every user, opened from the host's menu. Print runs PrintOrderList on the
// highlighted format.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowseOrderListLimitsInternal {

bool runListing() { return CallProcedure("PrintOrderList"); }

const FormatFamily family{
    .procedure = "BrowseOrderListLimits",
    .kind = OrderListingKind,
    .form = "UpdateOrderListLimits",
    .favoriteName = "Sales Order Listing",
    .helpTopic = "html/SO_Sales_Order_Listing.htm",
    .runReport = runListing,
};

}  // namespace BrowseOrderListLimitsInternal

void BrowseOrderListLimits() {
  using namespace BrowseOrderListLimitsInternal;
  RunFormatList(family, "zunar$zunarsorpt", "P1$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseOrderListLimits);

}  // namespace kv
