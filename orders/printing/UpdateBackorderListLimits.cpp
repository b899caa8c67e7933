// UpdateBackorderListLimits: the form of one backorder listing format, on the one design
// of the listing format forms.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <vector>

#include "orders/printing/ListingFormatForm.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace UpdateBackorderListLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

const ListingFormDesign design{
    .procedure = "UpdateBackorderListLimits",
    .kind = BackorderListingKind,
    .insertTitle = "Adding a Backorder Listing",
    .changeTitle = "Changing a Backorder  Listing",
    .helpTopic = "html/SO_Backorder_Listing.htm#so_backorder_listing_enter_or_edit",
    .report = "PrintBackorderList",
    .firstStateByDefault = false,
    .documents = SalesOrders,
};

}  // namespace UpdateBackorderListLimitsInternal

void UpdateBackorderListLimits() {
  using namespace UpdateBackorderListLimitsInternal;
  RunListingFormatForm(design, "zunar$zunarsorpt", "P167$QUICKWINDOW", savedFormat);
}

KV_INTERNAL_PROCEDURE(UpdateBackorderListLimits);

}  // namespace kv
