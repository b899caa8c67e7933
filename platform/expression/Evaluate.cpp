// The runtime's EVALUATE and the calling thread's bound names.
#include <unordered_map>

#include "platform/expression/Expression.h"

namespace kv {

namespace {

// A filter is evaluated once per record with the same text, so compiled
// texts are kept; the bound keeps a thread that evaluates ever new texts
// from growing without end.
constexpr std::size_t kCachedTexts = 64;

struct EvaluateState {
  std::unordered_map<std::string, Expression> compiled;
  int errorCode = 0;
  std::string error;
};

EvaluateState& state() {
  thread_local EvaluateState evaluateState;
  return evaluateState;
}

// A copy (it shares the compiled tree): a getter evaluated on the way may
// itself call EVALUATE and so change the cache.
Expression compiled(EvaluateState& s, std::string_view text) {
  std::string key(text);
  auto found = s.compiled.find(key);
  if (found != s.compiled.end()) return found->second;
  Expression expression = Expression::compile(text);
  if (s.compiled.size() >= kCachedTexts) s.compiled.clear();
  return s.compiled.emplace(std::move(key), std::move(expression)).first->second;
}

}  // namespace

Bindings& ThreadBindings() {
  thread_local Bindings bindings;
  return bindings;
}

std::string EVALUATE(std::string_view text, const Bindings& bindings) {
  EvaluateState& s = state();
  s.errorCode = 0;
  s.error.clear();
  try {
    return compiled(s, text).evaluate(bindings).toString();
  } catch (const ExpressionError& error) {
    s.errorCode = error.code();
    s.error = error.what();
  }
  return {};
}

std::string EVALUATE(std::string_view text) { return EVALUATE(text, ThreadBindings()); }

int EvaluateErrorCode() { return state().errorCode; }

const std::string& EvaluateError() { return state().error; }

}  // namespace kv
