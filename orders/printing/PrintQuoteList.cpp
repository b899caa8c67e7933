// PrintQuoteList: the price quote listing of the format whose ID
// REPORTFILTER holds, in detail or in summary (DocumentListingReport over
// the quote files).
#include "orders/printing/ListedDocuments.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void PrintQuoteList() {
  DocumentListingReport<ListedQuotes> report("zunar$zunarsorpt");
  report.Run();
}

KV_INTERNAL_PROCEDURE(PrintQuoteList);

}  // namespace kv
