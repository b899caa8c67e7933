// BrowseARProofLimits: "Invoice Proof Listing", the list of the saved
// invoice proof listing formats, opened from the invoice batch list with
// the tagged batches in TAGQUE; Print runs the proof listing of those
// batches under the highlighted format. The list offers no favourites and
// no view. A locked format is another user's to delete only while that
// user exists.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowseARProofLimitsInternal {

bool runProofListing() { return CallProcedure("PrintARIProof"); }

const FormatFamily invoiceProofFamily{
    .procedure = "BrowseARProofLimits",
    .kind = InvoiceProofKind,
    .form = "UpdateARProofLimits",
    .favoriteName = "",
    .helpTopic = "html/AR_Invoice_Proof_Listing.htm",
    .runReport = runProofListing,
    .viewMode = 0,
    .beforeOpening = nullptr,
    .lockOutlivesOwner = false,
};

}  // namespace BrowseARProofLimitsInternal

void BrowseARProofLimits() {
  using namespace BrowseARProofLimitsInternal;
  RunFormatList(invoiceProofFamily, "zunar$zunarrpt", "BROWSEARPROOFLIMITS$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseARProofLimits);

}  // namespace kv
