// The quantity that unposted invoice and register sale lines hold of an item: at the item's
// location and area (INITEM) and for the item as a whole (INMASTER). A line
// that relieves inventory commits its quantity while its invoice is saved
// and unposted; while the trade form has the invoice open its lines as
// opened stay committed, and its save moves what the saved lines commit
// less what the opened ones did.
#pragma once

#include <string>
#include <string_view>

#include "platform/dictionary/ARDETB.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// Adds `quantity` (negative to take it back) to the committed quantity of
// the line's item at its location and area and to the item's, and dates the
// item's change. A record that does not exist is left alone. False when a
// write failed, with `failure` saying which ("<error> Saving INItem"); the
// record buffers of INITEM and INMASTER are kept as they were.
bool MoveCommittedQuantity(const ARDETBRecord& line, const Decimal& quantity, std::string& failure);
// The same for any line that sells `item` from `location` and `area` (a
// register sale line, an order's shipment). With `addPlace`, a missing
// record of the item at the location and area is added, holding the
// quantity committed and nothing on hand ("<error> Inserting INItem").
bool MoveCommittedQuantity(std::string_view item, std::string_view location, std::string_view area,
                           const Decimal& quantity, std::string& failure, bool addPlace = false);

}  // namespace kv
