// The runtime's expression language: filters, sort orders and the formulas
// of user-designed forms.
//
//   "(LOC:HideVoids=0 OR ARI1:Voided=0)"
//   "ARIB:CustomerID=12 and UPPER(ARIB:JobID) NOT= ''"
//   "INSTRING('ROOF',CLIP(UPPER(ARI1:Description)),1,1)"
//
// An expression is compiled once and evaluated many times against Bindings.
// The language, from the loosest binding to the tightest:
//
//   OR
//   AND
//   NOT x, ~x                 (NOT binds looser than a comparison:
//                              "NOT a = b" is "NOT (a = b)")
//   =  <> ~= NOT=  <  >  <= =<  >= =>  ~< NOT<  ~> NOT>
//   &                         text concatenation
//   +  -
//   *  /  %
//   -x +x                     (and NOT/~ written inside an operand)
//   literals, names, FUNCTION(...), ( ... )
//
// Keywords and function names are matched in any letter case. Texts stand in
// single quotes with '' for a quote; numbers are exact decimals ("12",
// "1234.50", ".5"). A comparison and NOT give the number 1 or 0; AND and OR
// treat a non-zero number or a text that is not all blanks as true.
// Comparison follows Value::compare: two texts compare with trailing blanks
// ignored and letter case observed; when either side is a number both are
// compared as numbers. Arithmetic is exact: x / 0 and x % 0 give 0.
//
// Functions: UPPER(t), LOWER(t), CLIP(t), LEN(t), LEFT(t[,n]), RIGHT(t[,n]),
// SUB(t,start[,n]) (to the end without n), INSTRING(part,t[,step[,start]])
// (the step defaults to the length of the part, as in the runtime),
// NUMERIC(t), INLIST(t,v1,v2...) (the position of t among the values as
// texts, 0 when absent), TODAY(), DATE(month,day,year), YEAR(d), MONTH(d),
// DAY(d), ABS(n), INT(n) (toward zero), ROUND(n,order) (to the nearest
// multiple of order, half away from zero: ROUND(x,.01) gives cents).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/expression/Bindings.h"
#include "platform/runtime/Value.h"

namespace kv {

// Error codes of the expression language.
namespace ExpressionErrorCode {
constexpr int Syntax = 800;       // malformed text, unknown function, wrong argument count
constexpr int UnboundName = 801;  // a name that no binding knows
constexpr int Evaluation = 802;   // a number past 31 digits, an argument out of range
}  // namespace ExpressionErrorCode

class ExpressionError : public std::runtime_error {
public:
  // `position` is the 1-based character of the text where the fault lies,
  // 0 when it concerns no one place.
  ExpressionError(int code, const std::string& message, std::size_t position = 0)
      : std::runtime_error(message), code_(code), position_(position) {}
  int code() const { return code_; }
  std::size_t position() const { return position_; }

private:
  int code_;
  std::size_t position_;
};

enum class ExpressionOp : std::uint8_t {
  Add, Subtract, Multiply, Divide, Modulo, Concat,
  Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
  And, Or,
  Negate, Plus, Not,
};

enum class ExpressionFunction : std::uint8_t {
  UPPER, LOWER, CLIP, LEN, LEFT, RIGHT, SUB, INSTRING, NUMERIC, INLIST,
  TODAY, DATE, YEAR, MONTH, DAY, ABS, INT, ROUND,
};

// One node of a compiled expression. The data layer walks these to decide
// what it can hand to SQL.
struct ExpressionNode {
  enum class Kind : std::uint8_t { Literal, Name, Unary, Binary, Call };

  Kind kind = Kind::Literal;
  ExpressionOp op = ExpressionOp::Add;                     // Unary, Binary
  ExpressionFunction function = ExpressionFunction::UPPER;  // Call
  Value literal;                                           // Literal
  std::string text;      // Name: as written; Call: the function name as written
  std::string upperName; // Name: in upper case, the key of the lookup
  // Operands (Unary 1, Binary 2, Call its arguments) are reached through
  // Expression::operand(node, i).
  std::uint32_t firstOperand = 0;
  std::uint32_t operandCount = 0;
  std::uint32_t position = 0;      // 1-based character in the source text
};

class Expression {
public:
  // Compiles the text. Throws ExpressionError (code Syntax) with the
  // position for malformed text. With `bindings`, every name must be bound
  // already (code UnboundName otherwise).
  static Expression compile(std::string_view text);
  static Expression compile(std::string_view text, const Bindings& bindings);

  // Evaluates against the current values of the bound names. Throws
  // ExpressionError: UnboundName ("Unbound name: ARC:FOO") or Evaluation.
  // Every operand is evaluated: an unbound name is reported wherever it
  // stands, not only on the branch that decides the result.
  Value evaluate(const Bindings& bindings) const;
  // The result taken as a condition.
  bool test(const Bindings& bindings) const { return evaluate(bindings).isTrue(); }

  const std::string& text() const;
  const ExpressionNode& root() const;
  const ExpressionNode& operand(const ExpressionNode& node, std::size_t index) const;
  // The names the expression uses, as written, each once.
  std::vector<std::string> names() const;
  // The first name that `bindings` does not know; empty when all are bound.
  std::string firstUnboundName(const Bindings& bindings) const;

  // The compiled form, as compile() and ParseOrder() build it.
  struct Tree {
    std::string text;
    std::vector<ExpressionNode> nodes;
    std::vector<std::uint32_t> operands;
    std::uint32_t root = 0;
  };
  explicit Expression(std::shared_ptr<const Tree> tree) : tree_(std::move(tree)) {}

private:
  // Immutable once compiled: copies share it, and threads may evaluate one
  // expression at the same time against their own bindings.
  std::shared_ptr<const Tree> tree_;
};

// One term of a sort order: "-ARI:InvoiceDate" is the expression
// ARI:InvoiceDate, descending.
struct OrderTerm {
  Expression expression;
  bool descending = false;
};

// "-ARI:InvoiceDate,+ARI:InvoiceNo", "UPPER(ARC:CustomerName)",
// "CSH:BillToLine1, -CSH:Date": terms separated by commas, each with an
// optional + (ascending, the default) or - (descending). An empty text is an
// empty order. Throws ExpressionError as compile() does.
std::vector<OrderTerm> ParseOrder(std::string_view text);

// A text as a literal of the language: "O'Brien" becomes "'O''Brien'". Use
// it whenever a filter is built from what a user typed, so that the text
// stays a text whatever it contains.
std::string QuoteLiteral(std::string_view text);

// The calling thread's names: what its procedures bind, and what its
// filters and EVALUATE see unless they are given other bindings.
Bindings& ThreadBindings();

// The runtime's statements on the calling thread's names.
template <class T>
  requires(!std::is_same_v<std::remove_cv_t<T>, FieldRef>)
void BIND(std::string_view name, T& variable) {
  ThreadBindings().bindVariable(name, variable);
}
inline void BIND(std::string_view name, const FieldRef& field) { ThreadBindings().bindField(name, field); }
inline void UNBIND(std::string_view name) { ThreadBindings().unbind(name); }
// Opens a scope whose names vanish with POPBIND; `hideCallerNames` also hides
// the names bound before it until then.
inline void PUSHBIND(bool hideCallerNames = false) { ThreadBindings().pushScope(hideCallerNames); }
inline void POPBIND() { ThreadBindings().popScope(); }

// The runtime's EVALUATE: compiles (cached per thread) and evaluates the
// text, giving the result as text ("1"/"0" for a condition, "12.5" for a
// number). On failure it gives "" and records the error, which
// EvaluateErrorCode() and EvaluateError() report until the next EVALUATE;
// after a success they give 0 and "".
std::string EVALUATE(std::string_view text, const Bindings& bindings);
std::string EVALUATE(std::string_view text);  // against ThreadBindings()
int EvaluateErrorCode();
const std::string& EvaluateError();

}  // namespace kv
