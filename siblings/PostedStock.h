// The stock that posted invoice and register sale lines sold. An unposted
// line that relieves inventory commits its quantity where it sells from;
// once its document is posted the goods are sold: the quantity leaves what
// is on hand there and of the item, and the commitment the unposted line
// held goes with it. A line of a serialised item also held its units by
// serial number (INPURCH: held quantity 1, the line's letter, "I" for an
// invoice line and "C" for a register sale line, and its detail ID); those
// units are sold with it: used up, held by no line, never offered again.
// A line that stays unposted (the invoice of a repeating batch, billed
// again) still holds its commitment and its units.
#pragma once

#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The letter of the line kind that holds a serial unit.
inline constexpr std::string_view InvoiceLineHold = "I";
inline constexpr std::string_view SaleLineHold = "C";

struct SoldStock {
  std::string_view item, location, area;
  Decimal quantity;
  bool releasesCommitment = true;
  // The line that held the item's serial units: its kind's letter and its
  // detail ID.
  std::string_view holdLetter;
  ULONG line = 0;
};

// Inside the posting's transaction: each line's quantity out of INITEM (at
// its location and area) and INMASTER, and the units the line held of a
// serialised stock item sold. A record that is not on file is left alone.
// Throws PostingFailed (CheckPostingStep) when a read or write fails.
void TakeSoldStock(const SoldStock& sold);

}  // namespace kv
