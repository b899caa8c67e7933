/*
 * Applies the operators and functions of the expression language to values that are already
 * computed. applyUnary and applyBinary calculate in Decimal unless an operand is a Real, and give
 * conditions back as 1 or 0 through truth(). callFunction passes its arguments to small helpers
 * that index the span without checking its size, so a caller must first hold the argument count to
 * the limits in kFunctions, as the parser does. The parser finds its functions in that same table.
 */
#include "platform/expression/ExpressionOperations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"

namespace kv::expression_ops {

namespace {

using F = ExpressionFunction;

// Names must be in upper case, because findFunction compares them exactly. The array size is
// written out, so a new row means raising it too.
constexpr std::array<FunctionInfo, 18> kFunctions{{
    {"UPPER", F::UPPER, 1, 1},     {"LOWER", F::LOWER, 1, 1},       {"CLIP", F::CLIP, 1, 1},
    {"LEN", F::LEN, 1, 1},         {"LEFT", F::LEFT, 1, 2},         {"RIGHT", F::RIGHT, 1, 2},
    {"SUB", F::SUB, 2, 3},         {"INSTRING", F::INSTRING, 2, 4}, {"NUMERIC", F::NUMERIC, 1, 1},
    {"INLIST", F::INLIST, 2, -1},  {"TODAY", F::TODAY, 0, 0},       {"DATE", F::DATE, 3, 3},
    {"YEAR", F::YEAR, 1, 1},       {"MONTH", F::MONTH, 1, 1},       {"DAY", F::DAY, 1, 1},
    {"ABS", F::ABS, 1, 1},         {"INT", F::INT, 1, 1},           {"ROUND", F::ROUND, 2, 2},
}};

// LEFT and RIGHT pad to the length asked for; a length beyond any text the
// system holds would only exhaust memory.
constexpr long long kMaxTextLength = 1'000'000;

// An Evaluation error: when the SQL translation meets it while folding constants, it gives up on
// the translation.
[[noreturn]] void outOfRange(std::string_view function) {
  throw ExpressionError(ExpressionErrorCode::Evaluation, "Argument out of range in " + std::string(function));
}

// toInt64 can throw DecimalOverflow, so the range checks of the callers only see numbers that fit
// 64 bits.
long long whole(const Value& value) { return value.toDecimal().toInt64(); }

// A negative length counts as 0; 1,000,000 is still accepted and 1,000,001 throws.
std::size_t textLength(const Value& value, std::string_view function) {
  long long n = whole(value);
  if (n > kMaxTextLength) outOfRange(function);
  return n < 0 ? 0 : static_cast<std::size_t>(n);
}

// Date arguments far outside the calendar give "no date" anyway; the bound
// keeps the arithmetic inside int.
int calendarPart(const Value& value) {
  // Clamping comes before the cast: 99,999,999,999 becomes 10,000,000 instead of wrapping to an
  // unrelated number.
  constexpr long long bound = 10'000'000;
  return static_cast<int>(std::clamp(whole(value), -bound, bound));
}

// Anything outside 0 to 2,147,483,647 becomes 0, so -1 and 2,147,483,648 both give 0 and no
// wrapped serial reaches YEAR, MONTH or DAY.
LONG serial(const Value& value) {
  long long n = whole(value);
  return n < 0 || n > 0x7FFFFFFF ? 0 : static_cast<LONG>(n);
}

bool eitherReal(const Value& a, const Value& b) {
  return a.kind() == Value::Kind::Real || b.kind() == Value::Kind::Real;
}

// Division and modulo by zero give 0, not infinity or NaN. The default case is Modulo; fmod keeps
// the sign of the dividend, so -7 % 3 is -1.
Value applyReal(ExpressionOp op, double a, double b) {
  switch (op) {
    case ExpressionOp::Add: return Value(a + b);
    case ExpressionOp::Subtract: return Value(a - b);
    case ExpressionOp::Multiply: return Value(a * b);
    case ExpressionOp::Divide: return Value(b == 0 ? 0.0 : a / b);
    default: return Value(b == 0 ? 0.0 : std::fmod(a, b));
  }
}

Value applyArithmetic(ExpressionOp op, const Value& left, const Value& right) {
  // One Real operand turns both sides into doubles; the Decimal path below is for pairs without
  // any.
  if (eitherReal(left, right)) return applyReal(op, left.toDouble(), right.toDouble());
  Decimal a = left.toDecimal();
  Decimal b = right.toDecimal();
  switch (op) {
    case ExpressionOp::Add: return Value(a + b);
    case ExpressionOp::Subtract: return Value(a - b);
    case ExpressionOp::Multiply: return Value(a * b);
    case ExpressionOp::Divide: return Value(a / b);
    default: return Value(a % b);
  }
}

// `order` is negative, zero or positive, as Value::compare returns it. The default case is
// GreaterEqual.
bool compared(ExpressionOp op, int order) {
  switch (op) {
    case ExpressionOp::Equal: return order == 0;
    case ExpressionOp::NotEqual: return order != 0;
    case ExpressionOp::Less: return order < 0;
    case ExpressionOp::LessEqual: return order <= 0;
    case ExpressionOp::Greater: return order > 0;
    default: return order >= 0;
  }
}

// The nearest multiple of `order`, half away from zero, computed from the
// exact remainder so that no intermediate rounding can tip a half.
Decimal roundToMultiple(const Decimal& value, const Decimal& order) {
  // The sign of `order` is dropped, so 10 and -10 round alike, and a zero step returns the value
  // before it could become a divisor.
  Decimal step = order.sign() < 0 ? -order : order;
  if (step.isZero()) return value;
  Decimal remainder = value % step;
  Decimal base = value - remainder;
  Decimal twice = remainder + remainder;
  // Doubling the remainder avoids halving the step. For 25 and step 10 the remainder is 5, the
  // base 20 and twice 10, which reaches the step and gives 30; -25 gives -30, and 24 stays at 20
  // because 8 is below 10.
  if ((twice.sign() < 0 ? -twice : twice) >= step) return value.sign() < 0 ? base - step : base + step;
  return base;
}

// Gives the position of the first match counted from 1, or 0 for none. The wanted value sits at
// index 0, so the index of a candidate is already its position. All are compared as text:
// INLIST('b ', 'a', 'b') is 2.
Value inList(std::span<const Value> arguments) {
  std::string wanted = arguments[0].toString();
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (compareBlankPadded(wanted, arguments[i].toString()) == 0) return Value(static_cast<long long>(i));
  }
  return Value(0);
}

Value inString(std::span<const Value> arguments) {
  std::string part = arguments[0].toString();
  std::string text = arguments[1].toString();
  // Without a step the length of the part is used, so only a part of one character is searched for
  // with step 1 by default.
  long step = arguments.size() > 2 ? static_cast<long>(whole(arguments[2])) : static_cast<long>(part.size());
  long start = arguments.size() > 3 ? static_cast<long>(whole(arguments[3])) : 1;
  return Value(static_cast<long long>(INSTRING(part, text, step, start)));
}

Value sub(std::span<const Value> arguments) {
  std::string text = arguments[0].toString();
  long start = static_cast<long>(whole(arguments[1]));
  // Without a length the size of the whole text is used, which reaches the end from any positive
  // start.
  long length = arguments.size() > 2 ? static_cast<long>(whole(arguments[2])) : static_cast<long>(text.size());
  return Value(SUB(text, start, length));
}

Value textFunction(ExpressionFunction function, std::span<const Value> arguments) {
  std::string text = arguments[0].toString();
  switch (function) {
    case F::UPPER: return Value(UPPER(text));
    case F::LOWER: return Value(LOWER(text));
    case F::CLIP: return Value(CLIP(text));
    // Trailing blanks count: LEN('ab  ') is 4.
    case F::LEN: return Value(static_cast<long long>(text.size()));
    case F::LEFT: return Value(arguments.size() > 1 ? LEFT(text, textLength(arguments[1], "LEFT")) : LEFT(text));
    default: return Value(arguments.size() > 1 ? RIGHT(text, textLength(arguments[1], "RIGHT")) : RIGHT(text));
  }
}

Value numberFunction(ExpressionFunction function, std::span<const Value> arguments) {
  Decimal number = arguments[0].toDecimal();
  switch (function) {
    case F::ABS: return Value(number.sign() < 0 ? -number : number);
    // Cuts toward zero: INT(-2.7) is -2.
    case F::INT: return Value(number.truncated(0));
    // ROUND, the one function here that reads a second argument.
    default: return Value(roundToMultiple(number, arguments[1].toDecimal()));
  }
}

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run.
const FunctionInfo* findFunction(std::string_view upperName) {
  for (const FunctionInfo& info : kFunctions) {
    if (info.name == upperName) return &info;
  }
  return nullptr;
}

const FunctionInfo& functionInfo(ExpressionFunction function) {
  for (const FunctionInfo& info : kFunctions) {
    if (info.function == function) return info;
  }
  // The result is a reference and must name some row, so a function without its own row would get
  // the first one; each function needs its entry in kFunctions.
  return kFunctions.front();
}

Value applyUnary(ExpressionOp op, const Value& operand) {
  switch (op) {
    case ExpressionOp::Not: return truth(!operand.isTrue());
    case ExpressionOp::Plus:
      // Plus is not a mere no-op: it turns a text into its number, while a Real is kept as it is.
      if (operand.kind() == Value::Kind::Real) return operand;
      return Value(operand.toDecimal());
    default:
      if (operand.kind() == Value::Kind::Real) return Value(-operand.toDouble());
      return Value(-operand.toDecimal());
  }
}

// Both operands arrive computed, so And and Or cannot spare the evaluation of their right side
// here.
Value applyBinary(ExpressionOp op, const Value& left, const Value& right) {
  switch (op) {
    case ExpressionOp::Add:
    case ExpressionOp::Subtract:
    case ExpressionOp::Multiply:
    case ExpressionOp::Divide:
    case ExpressionOp::Modulo: return applyArithmetic(op, left, right);
    case ExpressionOp::Concat: return Value(left.toString() + right.toString());
    case ExpressionOp::And: return truth(left.isTrue() && right.isTrue());
    case ExpressionOp::Or: return truth(left.isTrue() || right.isTrue());
    default: return truth(compared(op, Value::compare(left, right)));
  }
}

Value callFunction(ExpressionFunction function, std::span<const Value> arguments) {
  switch (function) {
    case F::UPPER:
    case F::LOWER:
    case F::CLIP:
    case F::LEN:
    case F::LEFT:
    case F::RIGHT: return textFunction(function, arguments);
    case F::SUB: return sub(arguments);
    case F::INSTRING: return inString(arguments);
    // A value that is a number already passes without a look at its text.
    case F::NUMERIC: return truth(arguments[0].isNumeric() || NUMERIC(arguments[0].toString()));
    case F::INLIST: return inList(arguments);
    // Read at every call. The SQL translation folds it as a constant, so a translated filter keeps
    // the day on which it was translated.
    case F::TODAY: return Value(static_cast<long long>(TODAY()));
    case F::DATE:
      // The date goes back as its plain serial number, the form that YEAR, MONTH and DAY take.
      return Value(static_cast<long long>(
          DATE(calendarPart(arguments[0]), calendarPart(arguments[1]), calendarPart(arguments[2])).serial()));
    case F::YEAR: return Value(YEAR(serial(arguments[0])));
    case F::MONTH: return Value(MONTH(serial(arguments[0])));
    case F::DAY: return Value(DAY(serial(arguments[0])));
    default: return numberFunction(function, arguments);
  }
}

}  // namespace kv::expression_ops
