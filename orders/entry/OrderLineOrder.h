// The order of the lines of a sales order or price quote: placing a new
// line or bundle right after the highlighted row, and moving a row up one
// place, to the top, down one place or to the bottom.
//
// Lines stand in the order of their sequence numbers, one numbering over
// the whole lines file (unique; a new line takes one above the highest). A
// plain or text line is one item; a bundle with all its components is one
// item, whose components keep their order among themselves; a component
// moves only among its own bundle's components. Every routine reads and
// writes the order's own lines (by the owner and bundle keys), never the
// other orders' lines, and hands round only the numbers the order's
// records already hold: the set of numbers the order uses stays the same.
// Each bundle whose components were renumbered gets its first and last
// sequence numbers again.
//
// The writes of one routine run in one transaction on the lines and
// bundles files with a lock wait of 1 second. A transaction that cannot
// begin, or a write that fails, is told (the file error text, " Saving ",
// the file and a step number) and nothing of the routine is kept.
#pragma once

#include <functional>
#include <optional>

#include "orders/entry/OrderFileSet.h"
#include "orders/entry/OrderLineList.h"
#include "platform/runtime/Types.h"

namespace kv {

// A row of the order's list: a line (its detail ID), a bundle (its bundle
// ID) or a component (both).
struct OrderRowRef {
  OrderRowKind kind = OrderRowKind::Line;
  ULONG detailID = 0;
  ULONG bundleID = 0;
};

enum class OrderRowMove { Up, Top, Down, Bottom };

// Moves the row; true when it moved, false when it stood where it was to go
// already, is not the order's, or the move failed (told).
bool MoveOrderRow(const OrderFileSet& files, ULONG ownerID, const OrderRowRef& row, OrderRowMove move);

// Moves the item just added (a line or a bundle, which the new numbers put
// last) so that it follows the item of the highlighted row directly. True
// when it moved.
bool PlaceNewOrderItem(const OrderFileSet& files, ULONG ownerID, const OrderRowRef& added,
                       const OrderRowRef& highlighted);

// The sequence number of a new line: one above the highest of the file;
// nothing when the file cannot be read (told). The lines buffer keeps the
// record it held.
std::optional<ULONG> NextOrderLineSequence(const OrderFileSet& files);

// Runs `numberAndReserve`, which takes a new line's sequence number and
// reserves the line's placeholder, in one write of the lines, so that two
// stations adding lines at once never take the same sequence number; inside
// a transaction already open, in that one. False when the write could not
// start, or `numberAndReserve` or the commit failed (told).
bool NumberNewOrderLine(const OrderFileSet& files, const std::function<bool()>& numberAndReserve);

}  // namespace kv
