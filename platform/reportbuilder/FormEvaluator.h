// The expressions of a user-designed form: the runtime's expression language
// over the names the form's procedure bound and nothing else. The language
// calls no procedure and reads no file; a form's filter is evaluated here,
// row by row, and never becomes part of a database query.
#pragma once

#include <string>
#include <string_view>

#include "platform/expression/Expression.h"

namespace kv {

class FormExpression {
public:
  // Compiles against `names`: throws ExpressionError for malformed text
  // (Syntax) and for a name that `names` does not bind (UnboundName).
  FormExpression(std::string_view text, const Bindings& names);
  // The value for the row in the buffers now; throws ExpressionError.
  Value evaluate() const { return expression_.evaluate(*names_); }
  bool test() const { return evaluate().isTrue(); }

private:
  Expression expression_;
  const Bindings* names_;
};

// A form's filter as the view takes it. A filter that begins with "=" is an
// expression evaluated once, whose text becomes the filter: "='ARIP:UserID = '''
// & UserID & ''''" gives "ARIP:UserID = 'ABC'". On a failed evaluation `error`
// holds the evaluator's text and `filter` is what the evaluation left (empty).
struct ResolvedFilter {
  bool ok = true;
  std::string filter;
  std::string error;
};
ResolvedFilter ResolveFormFilter(std::string_view filter, const Bindings& names);

}  // namespace kv
