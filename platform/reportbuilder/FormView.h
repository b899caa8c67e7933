// The rows a user-designed form prints: the procedure that runs the form
// supplies them (how many, and how to put one row into the record buffers);
// the view keeps the rows that pass the form's filter, in the form's order.
// Filter and order are expressions over the form's bound names only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/expression/Expression.h"

namespace kv {

class FormView {
public:
  // Puts row `row` (0-based, in the procedure's own order) into the buffers.
  using RowLoader = std::function<void(std::size_t row)>;

  FormView(const Bindings& names, std::size_t rows, RowLoader load);

  // Throw ExpressionError when the text does not compile against the names.
  // An empty filter passes every row; an empty order keeps the rows' order.
  void setOrder(std::string_view order);
  void setFilter(std::string_view filter);
  // Goes over the rows once: keeps those that pass, sorted by the order
  // (rows of equal keys stay in their order). Throws ExpressionError when a
  // row cannot be evaluated.
  void open();
  // Loads the next kept row; false after the last.
  bool next();
  void close();
  std::size_t passed() const { return kept_.size(); }

private:
  const Bindings* names_;
  std::size_t rows_;
  RowLoader load_;
  std::optional<Expression> filter_;
  std::vector<OrderTerm> order_;
  std::vector<std::size_t> kept_;
  std::size_t cursor_ = 0;
};

}  // namespace kv
