// BrowseBackorderListLimits: "Backorder Listing", the list of the saved backorder listing formats of
// every user, opened from the host's menu. Print runs PrintBackorderList on the
// highlighted format.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowseBackorderListLimitsInternal {

bool runListing() { return CallProcedure("PrintBackorderList"); }

const FormatFamily family{
    .procedure = "BrowseBackorderListLimits",
    .kind = BackorderListingKind,
    .form = "UpdateBackorderListLimits",
    .favoriteName = "Backorder Listing",
    .helpTopic = "html/SO_Backorder_Listing.htm",
    .runReport = runListing,
};

}  // namespace BrowseBackorderListLimitsInternal

void BrowseBackorderListLimits() {
  using namespace BrowseBackorderListLimitsInternal;
  RunFormatList(family, "zunar$zunarsorpt", "P185$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseBackorderListLimits);

}  // namespace kv
