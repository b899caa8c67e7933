// A computation of values into fields (sums, products, percentages, rates)
// that holds whole or not at all. The values it may change are kept first;
// when one it computes does not fit its field, every kept value is put back
// as it was and the refusal names the field and its limit ("Subtotal would
// be 18,000,000,000,000.00, more than it can hold (at most
// 9,999,999,999,999.99).").
//
//   WholeComputation totals;
//   totals.keep(ARIB).keep(Amounts);
//   if (!totals.run([&] { RecomputeTradeAmounts(ARIB, Amounts, mode); })) tell(totals.refusal());
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv {

class WholeComputation {
public:
  template <class T>
  WholeComputation& keep(T& value) {
    restore_.push_back([&value, copy = value]() mutable { value = copy; });
    return *this;
  }

  // True when every value computed fitted; false when one did not: the kept
  // values are as before and refusal() tells which and why.
  bool run(const std::function<void()>& compute);
  // The same as a trial, to learn whether a change would fit: the kept
  // values are put back however it ends.
  bool tryOut(const std::function<void()>& compute);
  const std::string& refusal() const { return refusal_; }

private:
  std::vector<std::function<void()>> restore_;
  std::string refusal_;
};

}  // namespace kv
