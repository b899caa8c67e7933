/*
 * Judges the order by the shared ORH buffer, so the caller must have read it before the call; an
 * order outside the order range is refused before the customer range is looked at.
 */
#include "orders/printing/OrderSelection.h"

#include <string>
#include <string_view>

#include "platform/dictionary/ORHEADER.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OrderSelectionInternal {

// The comparison is of whole strings: with bounds "A" to "B", "Baker" lies outside, because
// "BAKER" sorts after "B".
bool inUpperRange(std::string_view value, std::string_view from, std::string_view to) {
  const std::string upper = UPPER(CLIP(value));
  return upper >= UPPER(CLIP(from)) && upper <= UPPER(CLIP(to));
}

}  // namespace OrderSelectionInternal

bool OrderInOptionRanges(const ARLIMITSRecord& options) {
  if (options.SELECTEDJOBS != 0) {
    Decimal id(static_cast<long long>(ORH.ORDERID));
    if (id < Decimal(options.REFFROM) || id > Decimal(options.REFTO)) return false;
  }
  if (options.SELECTEDCUSTOMERS == 0) return true;
  const std::string kind = UPPER(CLIP(options.CUSTOMERTYPE.view()));
  if (kind == "N") return ORH.CUSTOMERID >= options.CUSTOMERFROM && ORH.CUSTOMERID <= options.CUSTOMERTO;
  if (kind == "A") return OrderSelectionInternal::inUpperRange(ORH.CustName.view(), options.NameFrom.view(), options.NameTo.view());
  return true;
}

}  // namespace kv
