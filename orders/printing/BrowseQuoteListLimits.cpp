// BrowseQuoteListLimits: "Price Quote Listing", the list of the saved price quote listing formats of
// every user, opened from the host's menu. Print runs PrintQuoteList on the
// highlighted format.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowseQuoteListLimitsInternal {

bool runListing() { return CallProcedure("PrintQuoteList"); }

const FormatFamily family{
    .procedure = "BrowseQuoteListLimits",
    .kind = QuoteListingKind,
    .form = "UpdateQuoteListLimits",
    .favoriteName = "Price Quote Listing",
    .helpTopic = "html/SO_Quote_Listing.htm",
    .runReport = runListing,
};

}  // namespace BrowseQuoteListLimitsInternal

void BrowseQuoteListLimits() {
  using namespace BrowseQuoteListLimitsInternal;
  RunFormatList(family, "zunar$zunarsorpt", "P22$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseQuoteListLimits);

}  // namespace kv
