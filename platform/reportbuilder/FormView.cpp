/*
 * Selects and sorts rows by number, without keeping their contents. The pass in open loads each
 * row, tests the filter and works out the sort keys while the row is in the buffers; next then
 * loads the kept rows again through the same loader. Order and filter must be set before open, and
 * the bound names must outlive the view, which holds only a pointer to them.
 */
#include "platform/reportbuilder/FormView.h"

#include <algorithm>
#include <numeric>

namespace kv {

FormView::FormView(const Bindings& names, std::size_t rows, RowLoader load)
    : names_(&names), rows_(rows), load_(std::move(load)) {}

void FormView::setOrder(std::string_view order) {
  order_ = ParseOrder(order);
  for (const OrderTerm& term : order_) {
    std::string unbound = term.expression.firstUnboundName(*names_);
    if (!unbound.empty())
      throw ExpressionError(ExpressionErrorCode::UnboundName, "Unbound name: " + unbound);
  }
}

void FormView::setFilter(std::string_view filter) {
  // Cleared first, so a text that does not compile leaves no earlier filter in force.
  filter_.reset();
  bool blank = std::all_of(filter.begin(), filter.end(), [](char c) { return c == ' '; });
  if (!blank) filter_ = Expression::compile(filter, *names_);
}

void FormView::open() {
  kept_.clear();
  cursor_ = 0;
  std::vector<std::vector<Value>> keys;
  for (std::size_t row = 0; row < rows_; ++row) {
    load_(row);
    if (filter_ && !filter_->test(*names_)) continue;
    kept_.push_back(row);
    std::vector<Value> rowKeys;
    for (const OrderTerm& term : order_) rowKeys.push_back(term.expression.evaluate(*names_));
    keys.push_back(std::move(rowKeys));
  }
  if (order_.empty()) return;
  // Positions are sorted because they index both kept_ and keys: rows 2, 5, 7 with keys 30, 10, 20
  // give places 1, 2, 0, and so rows 5, 7, 2.
  std::vector<std::size_t> places(kept_.size());
  std::iota(places.begin(), places.end(), 0);
  std::stable_sort(places.begin(), places.end(), [&](std::size_t a, std::size_t b) {
    for (std::size_t t = 0; t < order_.size(); ++t) {
      int c = Value::compare(keys[a][t], keys[b][t]);
      if (c != 0) return order_[t].descending ? c > 0 : c < 0;
    }
    return false;
  });
  std::vector<std::size_t> sorted;
  for (std::size_t place : places) sorted.push_back(kept_[place]);
  kept_ = std::move(sorted);
}

bool FormView::next() {
  if (cursor_ >= kept_.size()) return false;
  load_(kept_[cursor_++]);
  return true;
}

void FormView::close() {
  kept_.clear();
  cursor_ = 0;
}

}  // namespace kv
