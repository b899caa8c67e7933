#include "reports/aging/AgingViewTotals.h"

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace AgingViewTotalsInternal {

using TotalField = DECIMAL<15, 2>;

// What the field holds at most, in cents: 15 digits.
constexpr Decimal::Mantissa FieldLimit = 1'000'000'000'000'000;

// One column's total. While its amounts have two places or fewer the sum
// is kept as whole cents, which adds many times faster than the field's
// own addition and gives the same sums; an amount of more places, or a sum
// that no longer fits the field, goes through the field's addition (which
// rounds and tells an overflow) exactly as it would have.
class ColumnTotal {
public:
  explicit ColumnTotal(TotalField& field) : field_(field) {}

  void add(const Decimal& amount) {
    if (amount.scale() >= 0 && amount.scale() <= 2) {
      Decimal::Mantissa next = cents_ + amount.mantissa() * (amount.scale() == 2 ? 1 : amount.scale() == 1 ? 10 : 100);
      if (next < FieldLimit && next > -FieldLimit) {
        cents_ = next;
        return;
      }
    }
    field_.setScaled(cents_);
    field_ += amount;
    cents_ = field_.scaled();
  }

  // Puts the sum into the field.
  void settle() { field_.setScaled(cents_); }

private:
  TotalField& field_;
  Decimal::Mantissa cents_ = 0;
};

}  // namespace AgingViewTotalsInternal

AgingViewTotals AgingViewTotalsOf(const AgingViewRecords& rows) {
  using namespace AgingViewTotalsInternal;
  AgingViewTotals t;
  ColumnTotal discRet(t.discRet), current(t.current), aging1(t.aging1), aging2(t.aging2), aging3(t.aging3),
      agingLast(t.agingLast);
  for (const AgingViewRow& r : rows) {
    discRet.add(r.discRet);
    current.add(r.current);
    aging1.add(r.aging1);
    aging2.add(r.aging2);
    aging3.add(r.aging3);
    agingLast.add(r.agingLast);
  }
  for (ColumnTotal* column : {&discRet, &current, &aging1, &aging2, &aging3, &agingLast}) column->settle();
  return t;
}

std::string RecordCountText(std::size_t rows) {
  return LTRIM(FORMAT(static_cast<long long>(rows), "@n13")) + (rows == 1 ? " Record" : " Records");
}

}  // namespace kv
