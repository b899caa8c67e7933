#include "platform/expression/SqlFilter.h"

#include <algorithm>

#include "platform/expression/ExpressionOperations.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// A signed 64-bit integer holds every number of 18 digits.
constexpr int kMaxDigits = 18;
constexpr __int128 kMaxMagnitude = 999'999'999'999'999'999;

// Thrown inside the translation when a part has no exact SQL form.
struct Untranslatable {};

// A translated part of the expression. A constant (no column takes part) is
// worked out in C++; a number stands for an INTEGER that is the value times
// 10^scale; a text agrees with the value C++ computes, with the differences
// its flags name.
struct Fragment {
  enum class Kind { Constant, Number, Text };
  Kind kind = Kind::Constant;
  Value constant;
  std::string sql;
  std::vector<Value> parameters;
  // Number
  int scale = 0;
  // The largest magnitude the INTEGER can take: a sum of seven amounts of
  // 15 digits stays well within 18 digits, where counting a digit for each
  // addition would give up on it.
  __int128 magnitude = 0;
  bool boolean = false;  // already 0 or 1
  // Text
  bool padded = false;      // equal to the C++ value only up to trailing blanks
  bool sqlClipped = false;  // the SQL value has no trailing blanks
  bool caseMapped = false;  // upper()/lower() applied: SQLite maps ASCII letters only
};

Fragment constantFragment(Value value) {
  Fragment fragment;
  fragment.constant = std::move(value);
  return fragment;
}

Fragment numberFragment(std::string sql, std::vector<Value> parameters, int scale, __int128 magnitude) {
  if (magnitude > kMaxMagnitude) throw Untranslatable{};
  Fragment fragment;
  fragment.kind = Fragment::Kind::Number;
  fragment.sql = std::move(sql);
  fragment.parameters = std::move(parameters);
  fragment.scale = scale;
  fragment.magnitude = magnitude;
  return fragment;
}

Fragment booleanFragment(std::string sql, std::vector<Value> parameters) {
  Fragment fragment = numberFragment(std::move(sql), std::move(parameters), 0, 1);
  fragment.boolean = true;
  return fragment;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::vector<Value> joined(std::vector<Value> first, const std::vector<Value>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

__int128 powerOfTen(int n) {
  __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The largest magnitude of a number of `digits` digits.
__int128 magnitudeOfDigits(int digits) {
  if (digits > kMaxDigits) throw Untranslatable{};
  return powerOfTen(digits) - 1;
}

__int128 product(__int128 a, __int128 b) {
  if (b != 0 && a > kMaxMagnitude / b) throw Untranslatable{};
  return a * b;
}

int digitCount(__int128 n) {
  if (n < 0) n = -n;
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// A constant as the number it is in a numeric comparison or sum: a text is
// read for its leading number, as Value::compare and arithmetic read it.
Decimal numberOf(const Value& value) {
  if (value.kind() == Value::Kind::Real) throw Untranslatable{};
  try {
    return value.toDecimal().normalized();
  } catch (const DecimalOverflow&) {
    throw Untranslatable{};
  }
}

// The number as a parameter holding it times 10^scale.
Fragment scaledParameter(const Decimal& number, int scale) {
  int shift = scale - number.scale();
  int digits = digitCount(number.mantissa()) + shift;
  if (digits > kMaxDigits) throw Untranslatable{};
  __int128 scaled = number.mantissa() * powerOfTen(shift);
  return numberFragment("?", {Value(Decimal::fromScaled(scaled, 0))}, scale, scaled < 0 ? -scaled : scaled);
}

// 10^n written out: a factor of the translation itself, not a value.
std::string powerOfTenSql(int n) { return "1" + std::string(static_cast<std::size_t>(n), '0'); }

Fragment rescaled(const Fragment& number, int scale) {
  if (scale == number.scale) return number;
  int shift = scale - number.scale;
  return numberFragment("(" + number.sql + " * " + powerOfTenSql(shift) + ")", number.parameters, scale,
                     product(number.magnitude, magnitudeOfDigits(shift) + 1));
}

// A number to compute with: a comparison on an engine where it is no
// number becomes 0 or 1.
Fragment numeric(const Fragment& fragment, const SqlSpelling& spelling) {
  if (!fragment.boolean || spelling.comparisonsAreNumbers) return fragment;
  Fragment number = fragment;
  number.sql = "(CASE WHEN " + fragment.sql + " THEN 1 ELSE 0 END)";
  number.boolean = false;
  return number;
}

// Two operands of arithmetic or of a numeric comparison, brought to one
// scale. A text column cannot take part: SQLite reads numbers in text
// differently from the runtime.
std::pair<Fragment, Fragment> alignedNumbers(const Fragment& leftOperand, const Fragment& rightOperand,
                                             const SqlSpelling& spelling) {
  Fragment left = numeric(leftOperand, spelling);
  Fragment right = numeric(rightOperand, spelling);
  if (left.kind == Fragment::Kind::Text || right.kind == Fragment::Kind::Text) throw Untranslatable{};
  if (left.kind == Fragment::Kind::Constant) {
    Decimal number = numberOf(left.constant);
    int scale = std::max(right.scale, number.scale());
    return {scaledParameter(number, scale), rescaled(right, scale)};
  }
  if (right.kind == Fragment::Kind::Constant) {
    Decimal number = numberOf(right.constant);
    int scale = std::max(left.scale, number.scale());
    return {rescaled(left, scale), scaledParameter(number, scale)};
  }
  int scale = std::max(left.scale, right.scale);
  return {rescaled(left, scale), rescaled(right, scale)};
}

// The SQL form of a text operand: a constant becomes a parameter.
Fragment textOperand(const Fragment& fragment) {
  if (fragment.kind == Fragment::Kind::Text) return fragment;
  if (fragment.kind == Fragment::Kind::Number) throw Untranslatable{};
  Fragment text;
  text.kind = Fragment::Kind::Text;
  text.sql = "?";
  text.parameters = {Value(fragment.constant.toString())};
  text.sqlClipped = clipView(fragment.constant.toString()).size() == fragment.constant.toString().size();
  return text;
}

// A text to compare: trailing blanks never matter, so a constant goes in
// clipped.
Fragment comparedText(const Fragment& fragment) {
  if (fragment.kind != Fragment::Kind::Constant) return textOperand(fragment);
  return textOperand(constantFragment(Value(CLIP(fragment.constant.toString()))));
}

std::string clippedSql(const Fragment& text) { return text.sqlClipped ? text.sql : "rtrim(" + text.sql + ")"; }

// The operand as a condition, as Value::isTrue() takes it.
Fragment condition(const Fragment& fragment) {
  switch (fragment.kind) {
    case Fragment::Kind::Constant: return constantFragment(expression_ops::truth(fragment.constant.isTrue()));
    case Fragment::Kind::Number:
      return fragment.boolean ? fragment : booleanFragment("(" + fragment.sql + " <> 0)", fragment.parameters);
    case Fragment::Kind::Text: return booleanFragment("(" + clippedSql(fragment) + " <> '')", fragment.parameters);
  }
  throw Untranslatable{};
}

std::string_view sqlOperator(ExpressionOp op) {
  switch (op) {
    case ExpressionOp::Add: return "+";
    case ExpressionOp::Subtract: return "-";
    case ExpressionOp::Multiply: return "*";
    case ExpressionOp::Equal: return "=";
    case ExpressionOp::NotEqual: return "<>";
    case ExpressionOp::Less: return "<";
    case ExpressionOp::LessEqual: return "<=";
    case ExpressionOp::Greater: return ">";
    case ExpressionOp::GreaterEqual: return ">=";
    case ExpressionOp::And: return "AND";
    case ExpressionOp::Or: return "OR";
    default: throw Untranslatable{};
  }
}

bool isEquality(ExpressionOp op) { return op == ExpressionOp::Equal || op == ExpressionOp::NotEqual; }

bool isNumeric(const Fragment& fragment) {
  return fragment.kind == Fragment::Kind::Number || (fragment.kind == Fragment::Kind::Constant && fragment.constant.isNumeric());
}

// SQLite maps only ASCII letters in upper() and lower(), and orders UTF-8
// while C++ orders code page 1252. Both agree with the runtime as long as
// the text on the other side is plain ASCII: its letters map alike, and any
// other character sorts above every ASCII one in both encodings.
void requireExactTextComparison(ExpressionOp op, const Fragment& left, const Fragment& right) {
  const Fragment* constant = left.kind == Fragment::Kind::Constant ? &left : right.kind == Fragment::Kind::Constant ? &right : nullptr;
  bool asciiConstant = constant && isAscii(constant->constant.toString());
  if (asciiConstant) return;
  if (!isEquality(op)) throw Untranslatable{};
  if (left.caseMapped || right.caseMapped) throw Untranslatable{};
}

Fragment comparison(ExpressionOp op, const Fragment& left, const Fragment& right, const SqlSpelling& spelling) {
  std::string sqlOp(sqlOperator(op));
  if (isNumeric(left) || isNumeric(right)) {
    auto [a, b] = alignedNumbers(left, right, spelling);
    return booleanFragment("(" + a.sql + " " + sqlOp + " " + b.sql + ")", joined(a.parameters, b.parameters));
  }
  requireExactTextComparison(op, left, right);
  Fragment a = comparedText(left);
  Fragment b = comparedText(right);
  return booleanFragment("(" + clippedSql(a) + " " + sqlOp + " " + clippedSql(b) + " " + spelling.binaryCollation + ")",
                      joined(a.parameters, b.parameters));
}

// A factor of a product: a constant at its own scale.
Fragment numberOperand(const Fragment& fragment, const SqlSpelling& spelling) {
  if (fragment.kind == Fragment::Kind::Number) return numeric(fragment, spelling);
  if (fragment.kind == Fragment::Kind::Text) throw Untranslatable{};
  Decimal number = numberOf(fragment.constant);
  return scaledParameter(number, number.scale());
}

Fragment arithmetic(ExpressionOp op, const Fragment& left, const Fragment& right, const SqlSpelling& spelling) {
  if (op == ExpressionOp::Multiply) {
    Fragment a = numberOperand(left, spelling);
    Fragment b = numberOperand(right, spelling);
    return numberFragment("(" + a.sql + " * " + b.sql + ")", joined(a.parameters, b.parameters), a.scale + b.scale,
                       product(a.magnitude, b.magnitude));
  }
  if (op != ExpressionOp::Add && op != ExpressionOp::Subtract) throw Untranslatable{};
  auto [a, b] = alignedNumbers(left, right, spelling);
  return numberFragment("(" + a.sql + " " + std::string(sqlOperator(op)) + " " + b.sql + ")",
                     joined(a.parameters, b.parameters), a.scale, a.magnitude + b.magnitude);
}

// Joining texts: the left side must be exact, since blanks the column lacks
// would stand in the middle of the result.
Fragment concatenation(const Fragment& left, const Fragment& right) {
  Fragment a = textOperand(left);
  Fragment b = textOperand(right);
  if (a.padded) throw Untranslatable{};
  Fragment text;
  text.kind = Fragment::Kind::Text;
  text.sql = "(" + a.sql + " || " + b.sql + ")";
  text.parameters = joined(a.parameters, b.parameters);
  text.padded = b.padded;
  text.caseMapped = a.caseMapped || b.caseMapped;
  return text;
}

Fragment logical(ExpressionOp op, const Fragment& left, const Fragment& right) {
  Fragment a = condition(left);
  Fragment b = condition(right);
  // A constant side decides or drops out, as it would in C++.
  if (a.kind == Fragment::Kind::Constant) std::swap(a, b);
  if (b.kind == Fragment::Kind::Constant) {
    bool value = b.constant.isTrue();
    if (op == ExpressionOp::And) return value ? a : constantFragment(expression_ops::truth(false));
    return value ? constantFragment(expression_ops::truth(true)) : a;
  }
  return booleanFragment("(" + a.sql + " " + std::string(sqlOperator(op)) + " " + b.sql + ")",
                      joined(a.parameters, b.parameters));
}

long long wholeConstant(const Fragment& fragment) {
  if (fragment.kind != Fragment::Kind::Constant) throw Untranslatable{};
  Decimal number = numberOf(fragment.constant);
  if (number.scale() != 0) throw Untranslatable{};
  try {
    return number.toInt64();
  } catch (const DecimalOverflow&) {
    throw Untranslatable{};
  }
}

Fragment textFragment(const Fragment& fragment) {
  if (fragment.kind != Fragment::Kind::Text) throw Untranslatable{};
  return fragment;
}

Fragment caseMapping(std::string_view function, const Fragment& argument) {
  Fragment text = textFragment(argument);
  text.sql = std::string(function) + "(" + text.sql + ")";
  text.caseMapped = true;
  return text;
}

Fragment clip(const Fragment& argument) {
  Fragment text = textFragment(argument);
  text.sql = clippedSql(text);
  text.sqlClipped = true;
  text.padded = false;
  return text;
}

Fragment length(const Fragment& argument) {
  Fragment text = textFragment(argument);
  if (text.padded) throw Untranslatable{};
  return numberFragment("length(" + text.sql + ")", text.parameters, 0, 10);
}

// SUB from a position of 1 or more counts alike in both (one character of
// code page 1252 is one character of UTF-8); blanks the column lacks only
// ever fall at the end of the part taken.
Fragment substring(const std::vector<Fragment>& arguments) {
  Fragment text = textFragment(arguments[0]);
  long long start = wholeConstant(arguments[1]);
  if (start < 1) throw Untranslatable{};
  std::vector<Value> parameters = text.parameters;
  parameters.emplace_back(start);
  std::string sql = "substr(" + text.sql + ", ?";
  if (arguments.size() > 2) {
    long long count = wholeConstant(arguments[2]);
    if (count < 0) throw Untranslatable{};
    parameters.emplace_back(count);
    sql += ", ?";
  }
  text.sql = sql + ")";
  text.parameters = std::move(parameters);
  text.sqlClipped = false;
  return text;
}

// INSTRING with step 1 from the start is instr(). A part that is found
// nowhere in C++ is found nowhere in SQL as long as it does not end in a
// blank (blanks the column lacks) and, after UPPER or LOWER, is plain ASCII.
Fragment inString(const std::vector<Fragment>& arguments, const SqlSpelling& spelling) {
  if (arguments[0].kind != Fragment::Kind::Constant) throw Untranslatable{};
  std::string part = arguments[0].constant.toString();
  Fragment text = textFragment(arguments[1]);
  long long step = arguments.size() > 2 ? wholeConstant(arguments[2]) : static_cast<long long>(part.size());
  long long start = arguments.size() > 3 ? wholeConstant(arguments[3]) : 1;
  if (part.empty() || step != 1 || start != 1) throw Untranslatable{};
  if (text.padded && part.back() == ' ') throw Untranslatable{};
  if (text.caseMapped && !isAscii(part)) throw Untranslatable{};
  return numberFragment(spelling.findFunction + "(" + text.sql + ", ?)", joined(text.parameters, {Value(part)}), 0,
                        magnitudeOfDigits(10));
}

Fragment inList(const std::vector<Fragment>& arguments, const SqlSpelling& spelling) {
  Fragment text = textFragment(arguments[0]);
  std::string sql = "(CASE " + clippedSql(text) + " " + spelling.binaryCollation;
  std::vector<Value> parameters = text.parameters;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i].kind != Fragment::Kind::Constant) throw Untranslatable{};
    std::string value = CLIP(arguments[i].constant.toString());
    if (text.caseMapped && !isAscii(value)) throw Untranslatable{};
    sql += " WHEN ? THEN " + std::to_string(i);
    parameters.emplace_back(value);
  }
  return numberFragment(sql + " ELSE 0 END)", std::move(parameters), 0, magnitudeOfDigits(10));
}

Fragment absolute(const Fragment& operand, const SqlSpelling& spelling) {
  if (operand.kind != Fragment::Kind::Number) throw Untranslatable{};
  Fragment argument = numeric(operand, spelling);
  return numberFragment("abs(" + argument.sql + ")", argument.parameters, argument.scale, argument.magnitude);
}

// Integer division in SQLite truncates toward zero, as INT does.
Fragment wholePart(const Fragment& operand, const SqlSpelling& spelling) {
  if (operand.kind != Fragment::Kind::Number) throw Untranslatable{};
  Fragment argument = numeric(operand, spelling);
  if (argument.scale == 0) return argument;
  return numberFragment("(" + argument.sql + " / " + powerOfTenSql(argument.scale) + ")",
                     argument.parameters, 0, argument.magnitude);
}

class Translator {
public:
  Translator(const Expression& expression, const SqlResolver& resolver, const SqlSpelling& spelling)
      : expression_(expression), resolver_(resolver), spelling_(spelling) {}

  Fragment translate(const ExpressionNode& node) const {
    switch (node.kind) {
      case ExpressionNode::Kind::Literal: return constantFragment(node.literal);
      case ExpressionNode::Kind::Name: return name(node);
      case ExpressionNode::Kind::Unary: return unary(node);
      case ExpressionNode::Kind::Binary: return binary(node);
      case ExpressionNode::Kind::Call: return call(node);
    }
    throw Untranslatable{};
  }

private:
  Fragment name(const ExpressionNode& node) const {
    std::optional<SqlOperand> operand = resolver_(node.upperName);
    if (!operand) throw Untranslatable{};
    if (const Value* constant = std::get_if<Value>(&*operand)) return constantFragment(*constant);
    const SqlColumn& column = std::get<SqlColumn>(*operand);
    if (column.type == SqlColumn::Type::Number) return numberFragment(column.sql, {}, column.scale, magnitudeOfDigits(column.digits));
    Fragment text;
    text.kind = Fragment::Kind::Text;
    text.sql = column.sql;
    text.padded = true;
    text.sqlClipped = column.storedClipped;
    return text;
  }

  Fragment unary(const ExpressionNode& node) const {
    Fragment operand = translate(expression_.operand(node, 0));
    if (operand.kind == Fragment::Kind::Constant) return folded([&] { return expression_ops::applyUnary(node.op, operand.constant); });
    if (node.op == ExpressionOp::Not) {
      Fragment test = condition(operand);
      return booleanFragment("(NOT " + test.sql + ")", test.parameters);
    }
    if (operand.kind != Fragment::Kind::Number) throw Untranslatable{};
    if (node.op == ExpressionOp::Plus) return operand;
    Fragment number = numeric(operand, spelling_);
    return numberFragment("(-" + number.sql + ")", number.parameters, number.scale, number.magnitude);
  }

  Fragment binary(const ExpressionNode& node) const {
    Fragment left = translate(expression_.operand(node, 0));
    Fragment right = translate(expression_.operand(node, 1));
    if (left.kind == Fragment::Kind::Constant && right.kind == Fragment::Kind::Constant)
      return folded([&] { return expression_ops::applyBinary(node.op, left.constant, right.constant); });
    switch (node.op) {
      case ExpressionOp::And:
      case ExpressionOp::Or: return logical(node.op, left, right);
      case ExpressionOp::Concat: return concatenation(left, right);
      case ExpressionOp::Add:
      case ExpressionOp::Subtract:
      case ExpressionOp::Multiply:
      case ExpressionOp::Divide:
      case ExpressionOp::Modulo: return arithmetic(node.op, left, right, spelling_);
      default: return comparison(node.op, left, right, spelling_);
    }
  }

  Fragment call(const ExpressionNode& node) const {
    std::vector<Fragment> arguments;
    bool allConstant = true;
    for (std::uint32_t i = 0; i < node.operandCount; ++i) {
      arguments.push_back(translate(expression_.operand(node, i)));
      allConstant = allConstant && arguments.back().kind == Fragment::Kind::Constant;
    }
    if (allConstant) {
      std::vector<Value> values;
      for (const Fragment& argument : arguments) values.push_back(argument.constant);
      return folded([&] { return expression_ops::callFunction(node.function, values); });
    }
    switch (node.function) {
      case ExpressionFunction::UPPER: return caseMapping("upper", arguments[0]);
      case ExpressionFunction::LOWER: return caseMapping("lower", arguments[0]);
      case ExpressionFunction::CLIP: return clip(arguments[0]);
      case ExpressionFunction::LEN: return length(arguments[0]);
      case ExpressionFunction::SUB: return substring(arguments);
      case ExpressionFunction::INSTRING: return inString(arguments, spelling_);
      case ExpressionFunction::INLIST: return inList(arguments, spelling_);
      case ExpressionFunction::ABS: return absolute(arguments[0], spelling_);
      case ExpressionFunction::INT: return wholePart(arguments[0], spelling_);
      default: throw Untranslatable{};
    }
  }

  // A part without columns is computed now, exactly as evaluation would;
  // one that fails there is left to the evaluation, which reports it.
  template <class Compute>
  static Fragment folded(Compute compute) {
    try {
      return constantFragment(compute());
    } catch (const DecimalOverflow&) {
      throw Untranslatable{};
    } catch (const ExpressionError&) {
      throw Untranslatable{};
    }
  }

  const Expression& expression_;
  const SqlResolver& resolver_;
  const SqlSpelling& spelling_;
};

}  // namespace

std::optional<SqlFilter> ToSql(const Expression& expression, const SqlResolver& resolver,
                               const SqlSpelling& spelling) {
  try {
    Fragment test = condition(Translator(expression, resolver, spelling).translate(expression.root()));
    if (test.kind == Fragment::Kind::Constant) {
      return SqlFilter{spelling.comparisonsAreNumbers ? "?" : "(? <> 0)", {Value(test.constant.isTrue() ? 1 : 0)}};
    }
    return SqlFilter{test.sql, test.parameters};
  } catch (const Untranslatable&) {
    return std::nullopt;
  }
}

}  // namespace kv
