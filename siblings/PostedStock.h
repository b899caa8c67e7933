// The stock that posted invoice and register sale lines sold. An unposted
// line that relieves inventory commits its quantity where it sells from;
// once its document is posted the goods are sold: the quantity leaves what
// is on hand there and of the item, and the commitment the unposted line
// held goes with it. A line that stays unposted (the invoice of a repeating
// batch, billed again) still holds its commitment.
#pragma once

#include <string_view>

#include "platform/runtime/Decimal.h"

namespace kv {

struct SoldStock {
  std::string_view item, location, area;
  Decimal quantity;
  bool releasesCommitment = true;
};

// Inside the posting's transaction: each line's quantity out of INITEM (at
// its location and area) and INMASTER. A record that is not on file is
// left alone. Throws PostingFailed (CheckPostingStep) when a read or write
// fails.
void TakeSoldStock(const SoldStock& sold);

}  // namespace kv
