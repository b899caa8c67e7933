// BrowseContactListing: "Contact Listings", the list of the saved contact
// listing formats; Print runs the highlighted format through
// PRINTCONTACTLISTSERVER, as the contact listing or as labels.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowseContactListingInternal {

bool runContactList() { return CallProcedure("PRINTCONTACTLISTSERVER"); }

const FormatFamily contactListFamily{
    .procedure = "BrowseContactListing",
    .kind = ContactListKind,
    .form = "UpdateContactListLimits",
    .favoriteName = "Contact Listing",
    .helpTopic = "html/CM_Reports.htm",
    .runReport = runContactList,
    .viewMode = 0,
    .beforeOpening = nullptr,
    .lockOutlivesOwner = false,
};

}  // namespace BrowseContactListingInternal

void BrowseContactListing() {
  using namespace BrowseContactListingInternal;
  RunFormatList(contactListFamily, "zunar$zunarcma", "BROWSECONTACTLISTING$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseContactListing);

}  // namespace kv
