/*
 * Keeps the running figures behind total strings and chooses what a control shows. The page number
 * goes before a total, a total before the variable, and the literal text comes last.
 */
#include "platform/reportengine/ReportControl.h"

#include "platform/runtime/Picture.h"

namespace kv {

void ReportTotal::add(const Decimal& value) {
  // The count tells a first value from the zeros left by clear(): without it, the highest of -5
  // and -2 would come out as 0, not -2.
  if (count_ == 0 || value < lowest_) lowest_ = value;
  if (count_ == 0 || value > highest_) highest_ = value;
  sum_ = sum_ + value;
  ++count_;
}

void ReportTotal::clear() {
  sum_ = lowest_ = highest_ = Decimal();
  count_ = 0;
}

Decimal ReportTotal::value() const {
  switch (kind) {
    case TotalKind::Sum: return sum_;
    case TotalKind::Count: return Decimal(count_);
    case TotalKind::Average: return count_ == 0 ? Decimal() : sum_ / Decimal(count_);
    case TotalKind::Lowest: return lowest_;
    case TotalKind::Highest: return highest_;
  }
  return Decimal();
}

std::string ReportControl::displayText(int page) const {
  if (pageNumber) return FORMAT(page, text);
  if (total) return FORMAT(total->value(), text);
  if (!variable) return text;
  // A text box shows its text as it is; a string shows it through its picture.
  if (type() == ControlType::Text) return variable->get().toString();
  return FORMAT(variable->get(), text);
}

}  // namespace kv
