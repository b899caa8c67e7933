#include "orders/entry/OrderLineList.h"

#include <algorithm>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"

namespace kv {

namespace OrderLineListInternal {

struct BundleHead {
  ULONG id;
  bool expanded;
  OrderLineRow row;
};

}  // namespace OrderLineListInternal

std::optional<OrderLineList> ReadOrderLineList(const OrderFileSet& files, ULONG ownerID) {
  using namespace OrderLineListInternal;
  OrderLineList list;
  std::vector<OrderRowAmount> counted;
  CLEAR(files.lines);
  files.lineOwner() = ownerID;
  ScanResult lines = ScanMatching(files.linesOfOwner, 1, [&] {
    list.rows.push_back({.marker = "",
                         .description = files.lineDescription(),
                         .quantity = files.lineQuantity(),
                         .unitPrice = files.lineUnitPrice(),
                         .amount = files.lineAmount(),
                         .taxable = files.lineTaxable() == 1,
                         .kind = OrderRowKind::Line,
                         .detailID = files.lineID(),
                         .bundleID = 0,
                         .sortKey = 2 * std::int64_t{files.lineSequence()}});
    counted.push_back({files.lineAmount(), files.lineTaxable() == 1});
  });
  if (lines.failed()) {
    FileErrorWarningText(35, NAME(files.lines));
    return std::nullopt;
  }
  std::vector<BundleHead> bundles;
  CLEAR(files.bundles);
  files.bundleOwner() = ownerID;
  ScanResult heads = ScanMatching(files.bundlesOfOwner, 1, [&] {
    const bool expanded = files.bundleExpanded() == 1;
    bundles.push_back({files.bundleID(), expanded,
                       OrderLineRow{.marker = expanded ? "-" : "+",
                                    .description = files.bundleDescription(),
                                    .quantity = files.bundleQuantity(),
                                    .unitPrice = files.bundleUnitPrice(),
                                    .amount = files.bundleAmount(),
                                    .taxable = files.bundleTaxable() == 1,
                                    .kind = OrderRowKind::Bundle,
                                    .detailID = 0,
                                    .bundleID = files.bundleID(),
                                    .sortKey = BundleWithoutComponentsSortKey}});
    counted.push_back({files.bundleAmount(), files.bundleTaxable() == 1});
  });
  if (heads.failed()) {
    FileErrorWarningText(35, NAME(files.bundles));
    return std::nullopt;
  }
  for (BundleHead& bundle : bundles) {
    CLEAR(files.lines);
    files.lineBundle() = bundle.id;
    ScanResult components = ScanMatching(files.linesOfBundle, 1, [&] {
      const std::int64_t key = 2 * std::int64_t{files.lineSequence()};
      bundle.row.sortKey = std::min(bundle.row.sortKey, key - 1);
      if (!bundle.expanded) return;
      list.rows.push_back({.marker = "",
                           .description = "  " + files.lineDescription(),
                           .quantity = files.lineQuantity(),
                           .unitPrice = files.lineUnitPrice(),
                           .amount = files.lineAmount(),
                           .kind = OrderRowKind::Component,
                           .detailID = files.lineID(),
                           .bundleID = bundle.id,
                           .sortKey = key});
    });
    if (components.failed()) {
      FileErrorWarningText(35, NAME(files.lines));
      return std::nullopt;
    }
    list.rows.push_back(bundle.row);
  }
  std::stable_sort(list.rows.begin(), list.rows.end(),
                   [](const OrderLineRow& a, const OrderLineRow& b) { return a.sortKey < b.sortKey; });
  list.sums = SumOrderRows(counted);
  return list;
}

}  // namespace kv
