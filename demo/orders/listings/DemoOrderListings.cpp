// The demo company's saved formats of the order desk's listings, owned by
// ADM and numbered after the formats already on file: the open and partly
// filled orders in summary, the current quotes in summary, and the
// backorders by item.
#include <string_view>

#include "demo/Demo.h"
#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoOrderListingsInternal {

bool addFormat(DemoContext& demo, ULONG id, const char* kind, const char* title, const char* printOrder,
               const char* layout) {
  PrimeDemoFormat(id, kind, title);
  DocumentListingFormat format(ARL);
  ARL.PRINTORDER = printOrder;
  ARL.REPORTFORMAT = layout;
  ARL.ORIENTATION = "P";
  if (std::string_view(kind) != BackorderListingKind) format.FirstState() = 1;
  if (std::string_view(kind) == OrderListingKind) format.SecondState() = 1;
  return AddDemoRecord(ARLIMITS, demo);
}

bool makeOrderListings(DemoContext& demo) {
  OPEN(ARLIMITS);
  ULONG id = HighestDemoFormatNumber();
  bool added = addFormat(demo, ++id, OrderListingKind, "Open and Partly Filled Orders", "A", "S") &&
               addFormat(demo, ++id, QuoteListingKind, "Current Quotes", "A", "S") &&
               addFormat(demo, ++id, BackorderListingKind, "Backorders by Item", "I", "");
  CLOSE(ARLIMITS);
  if (added) demo.out << "  order desk listing formats: 3, numbered " << id - 2 << " to " << id << "\n";
  return added;
}

}  // namespace DemoOrderListingsInternal

const DemoStep orderListingsStep{475, "order desk listing formats", DemoOrderListingsInternal::makeOrderListings};

}  // namespace kv
