// The operators and functions of the expression language applied to values:
// shared by evaluation and by the SQL translation, which works out in C++
// every part of a filter that no column takes part in.
#pragma once

#include <span>
#include <string_view>

#include "platform/expression/Expression.h"

namespace kv::expression_ops {

struct FunctionInfo {
  std::string_view name;  // upper case
  ExpressionFunction function;
  int minArguments;
  int maxArguments;  // -1: any number
};

// The function of that name (upper case), or nullptr.
const FunctionInfo* findFunction(std::string_view upperName);
const FunctionInfo& functionInfo(ExpressionFunction function);

// Each may throw DecimalOverflow for a result past 31 digits, or
// ExpressionError (Evaluation) for an argument out of range.
Value applyUnary(ExpressionOp op, const Value& operand);
Value applyBinary(ExpressionOp op, const Value& left, const Value& right);
Value callFunction(ExpressionFunction function, std::span<const Value> arguments);

inline Value truth(bool condition) { return Value(condition ? 1 : 0); }

}  // namespace kv::expression_ops
