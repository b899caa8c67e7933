/*
 * Turns a form's filter into the text used as its condition; a leading "=" marks an expression,
 * compiled and evaluated once, and other text passes through unchanged.
 */
#include "platform/reportbuilder/FormEvaluator.h"

namespace kv {

// Keeps the address of names, so the bindings must outlive this object.
FormExpression::FormExpression(std::string_view text, const Bindings& names)
    : expression_(Expression::compile(text, names)), names_(&names) {}

ResolvedFilter ResolveFormFilter(std::string_view filter, const Bindings& names) {
  ResolvedFilter resolved;
  if (filter.empty() || filter.front() != '=') {
    resolved.filter = std::string(filter);
    return resolved;
  }
  try {
    resolved.filter = FormExpression(filter.substr(1), names).evaluate().toString();
  } catch (const ExpressionError& error) {
    resolved.ok = false;
    resolved.error = error.what();
  }
  return resolved;
}

}  // namespace kv
