// UpdateQuoteListLimits: the form of one price quote listing format, on the one design
// of the listing format forms.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <vector>

#include "orders/printing/ListingFormatForm.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace UpdateQuoteListLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

const ListingFormDesign design{
    .procedure = "UpdateQuoteListLimits",
    .kind = QuoteListingKind,
    .insertTitle = "Adding a Price Quote Listing",
    .changeTitle = "Changing a Price Quote Listing",
    .helpTopic = "html/SO_Quote_Listing.htm#so_price_quote_listing_enter_or_edit",
    .report = "PrintQuoteList",
    .firstStateByDefault = true,
    .deleteNamesFormat = true,
    .documents = PriceQuotes,
};

}  // namespace UpdateQuoteListLimitsInternal

void UpdateQuoteListLimits() {
  using namespace UpdateQuoteListLimitsInternal;
  RunListingFormatForm(design, "zunar$zunarsorpt", "P23$QUICKWINDOW", savedFormat);
}

KV_INTERNAL_PROCEDURE(UpdateQuoteListLimits);

}  // namespace kv
