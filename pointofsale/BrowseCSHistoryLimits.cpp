// BrowseCSHistoryLimits: "Cash Sales History Listing", the list of the
// saved cash sales history formats; Print lists the posted register sales
// the highlighted format selects. A locked format is another user's to
// change or delete only while that user exists.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowseCSHistoryLimitsInternal {

bool runHistoryListing() { return CallProcedure("PrintCSHistoryListing"); }

const FormatFamily cashSalesHistoryFamily{
    .procedure = "BrowseCSHistoryLimits",
    .kind = PosHistoryKind,
    .form = "UpdateCSHistoryLimits",
    .favoriteName = "",
    .helpTopic = "html/POS_Cash_Sales_History.htm",
    .runReport = runHistoryListing,
    .viewMode = 0,
    .beforeOpening = nullptr,
    .lockOutlivesOwner = false,
};

}  // namespace BrowseCSHistoryLimitsInternal

void BrowseCSHistoryLimits() {
  using namespace BrowseCSHistoryLimitsInternal;
  RunFormatList(cashSalesHistoryFamily, "zunar$zunarpos", "BrowseCSHistoryLimits$WINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseCSHistoryLimits);

}  // namespace kv
