// BrowseARCustomerListLimits: "Customer Listings", the list of the saved
// customer-list formats; Print runs the highlighted format through
// PRINTARCUSTSERVER, in the listing or label layout the format names.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowseARCustomerListLimitsInternal {

bool runCustomerList() { return CallProcedure("PRINTARCUSTSERVER"); }

const FormatFamily customerListFamily{
    .procedure = "BrowseARCustomerListLimits",
    .kind = CustomerListKind,
    .form = "UpdateARCustomerListLimits",
    .favoriteName = "A/R Customer Listing",
    .helpTopic = "html/AR_Customer_Listings.htm",
    .runReport = runCustomerList,
    .viewMode = 0,
    .beforeOpening = nullptr,
    .lockOutlivesOwner = false,
};

}  // namespace BrowseARCustomerListLimitsInternal

void BrowseARCustomerListLimits() {
  using namespace BrowseARCustomerListLimitsInternal;
  RunFormatList(customerListFamily, "zunar$zunarrpt", "BROWSEARCUSTOMERLISTLIMITS$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseARCustomerListLimits);

}  // namespace kv
