// The demo company's saved formats of the order desk's listings, owned by
// ADM and numbered after the formats already on file: the open and partly
// filled orders in summary, the current quotes in summary, and the
// backorders by item.
#include <algorithm>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoOrderListingsInternal {

ULONG highestFormatNumber() {
  ULONG top = 0;
  SET(ARL.KEYLIMITID);
  for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) top = std::max(top, ULONG(ARL.LimitID));
  return top;
}

bool addFormat(DemoContext& demo, ULONG id, const char* kind, const char* title, const char* printOrder,
               const char* layout) {
  CLEAR(ARLIMITS);
  DocumentListingFormat format(ARL);
  format.Id() = id;
  format.Kind() = kind;
  format.Title() = title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
  ARL.PRINTORDER = printOrder;
  ARL.REPORTFORMAT = layout;
  ARL.ORIENTATION = "P";
  if (std::string_view(kind) != BackorderListingKind) format.FirstState() = 1;
  if (std::string_view(kind) == OrderListingKind) format.SecondState() = 1;
  return AddDemoRecord(ARLIMITS, demo);
}

bool makeOrderListings(DemoContext& demo) {
  OPEN(ARLIMITS);
  ULONG id = highestFormatNumber();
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
