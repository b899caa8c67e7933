#include "reports/aging/AgingViewTotals.h"

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

AgingViewTotals AgingViewTotalsOf(const std::vector<AgingViewRow>& rows) {
  AgingViewTotals t;
  for (const AgingViewRow& r : rows) {
    t.discRet += r.discRet;
    t.current += r.current;
    t.aging1 += r.aging1;
    t.aging2 += r.aging2;
    t.aging3 += r.aging3;
    t.agingLast += r.agingLast;
  }
  return t;
}

std::string RecordCountText(std::size_t rows) {
  return LTRIM(FORMAT(static_cast<long long>(rows), "@n13")) + (rows == 1 ? " Record" : " Records");
}

}  // namespace kv
