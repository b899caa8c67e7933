// BrowseARReceiptProofLimits: "Receipt Proof Listing", the list of the
// saved receipt proof formats, opened from the receipts list with the
// tagged receipt batches in TAGQUE; Print runs the proof listing of those
// batches under the highlighted format. A locked format stays locked for
// every user but its owner, also once the owner's user record is gone.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowseARReceiptProofLimitsInternal {

bool runProofListing() { return CallProcedure("PrintARReceiptsProof"); }

const FormatFamily receiptProofFamily{
    .procedure = "BrowseARReceiptProofLimits",
    .kind = ReceiptProofKind,
    .form = "UpdateARReceiptProofLimits",
    .favoriteName = "A/R Receipt Proof Listing",
    .helpTopic = "html/AR_Receipt_Proof_Listing.htm",
    .runReport = runProofListing,
    .viewMode = 0,
    .beforeOpening = nullptr,
    .lockOutlivesOwner = true,
};

}  // namespace BrowseARReceiptProofLimitsInternal

void BrowseARReceiptProofLimits() {
  using namespace BrowseARReceiptProofLimitsInternal;
  RunFormatList(receiptProofFamily, "zunar$zunarrcp", "BROWSEARRECEIPTPROOFLIMITS$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseARReceiptProofLimits);

}  // namespace kv
