// The line list of an order or quote as its form shows it, read from the
// files: one row per plain or text line, per bundle, and per component of
// an expanded bundle, in the order of their sequence numbers, a bundle's
// row just before its components. With the rows come the subtotal and the
// taxable subtotal (receivables/OrderAmounts.h).
//
// Each form builds its own list: nothing here is held between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orders/entry/OrderFileSet.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/OrderAmounts.h"

namespace kv {

enum class OrderRowKind { Line = 0, Bundle = 1, Component = 2 };

struct OrderLineRow {
  std::string marker;  // "+" a collapsed bundle, "-" an expanded one, else blank
  std::string description;
  Decimal quantity, unitPrice, amount;
  bool taxable = false;
  OrderRowKind kind = OrderRowKind::Line;
  ULONG detailID = 0;  // 0 on a bundle's row
  ULONG bundleID = 0;  // 0 on a plain line
  // Twice the sequence number; a bundle's row one less than twice its
  // lowest component's, so that it stands just before them. Wide enough
  // for every sequence number the file can hold.
  std::int64_t sortKey = 0;
};

// The sort key of a bundle without components: after every other row.
inline constexpr std::int64_t BundleWithoutComponentsSortKey = std::int64_t{2} * 4294967296LL + 1;

struct OrderLineList {
  std::vector<OrderLineRow> rows;
  OrderSubtotals sums;
};

// The list of the order or quote `ownerID`; nothing when its lines or
// bundles cannot be read (told: the file error and the file).
std::optional<OrderLineList> ReadOrderLineList(const OrderFileSet& files, ULONG ownerID);

}  // namespace kv
