/*
 * Runs expression texts through the parser and evaluator and checks values, errors and limits.
 * EVALUATE returns the result as text and reports failure through an empty result and
 * EvaluateErrorCode, while Expression::compile, evaluate and test throw ExpressionError with a
 * code and a position. Most cases are tables of texts run by a parameterised test on one fixture,
 * whose variables are bound by name and whose current date is fixed. The tests after them cover
 * quoting, rereading of variables, nested evaluation, random input and the walk over a compiled
 * tree.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/expression/Expression.h"
#include "platform/runtime/DateTime.h"

namespace kv {
namespace {

// A small record and a few variables, bound the way procedures bind them.
struct ExpressionFixture : ::testing::Test {
  // Twelve characters in a field of twenty: LEN gives 20 and LEN(CLIP()) gives 12 in the cases
  // below.
  STRING<20> CustomerName = "Acme Roofing";
  LONG CustomerID = 12;
  DECIMAL<15, 2> Amount = Decimal::fromScaled(125050, 2);  // 1250.50
  BYTE HideVoids = 0;
  DATE InvoiceDate = DATE(3, 15, 2021);
  REAL Rate = 0.5;
  // Declared after the variables it refers to, so it is destroyed before them.
  Bindings bindings;

  // The variables are bound by reference, so a test can assign to a member and see the change in
  // its next evaluation. TODAY() is fixed to June 30, 2021, without which the date cases would
  // change their results from day to day.
  void SetUp() override {
    bindings.bindVariable("ARC:CustomerName", CustomerName);
    bindings.bindVariable("ARC:CustomerID", CustomerID);
    bindings.bindVariable("ARI:Amount", Amount);
    bindings.bindVariable("LOC:HideVoids", HideVoids);
    bindings.bindVariable("ARI:InvoiceDate", InvoiceDate);
    bindings.bindVariable("Rate", Rate);
    bindings.bindConstant("Blank", Value("   "));
    clock::fixToday(DATE(6, 30, 2021));
  }
  // The fixed date lives outside the fixture, so it is lifted here to keep it from tests that run
  // later in the same process.
  void TearDown() override { clock::reset(); }
};

// The expected result is text, so its printed form counts too: 1250.50 * 3 has to give "3751.5",
// not "3751.50".
struct Case {
  const char* text;
  const char* expected;  // the result as EVALUATE gives it
};
// GoogleTest finds this overload by the argument's type and shows the expression in its reports in
// place of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.text; }


class EvaluatesTo : public ExpressionFixture, public ::testing::WithParamInterface<Case> {};

// A failed evaluation also returns an empty text, so the error code is checked as well; otherwise
// a case that expects "", such as SUB('abc', 5, 2), would pass on an error.
TEST_P(EvaluatesTo, Result) {
  const Case& c = GetParam();
  EXPECT_EQ(EVALUATE(c.text, bindings), c.expected) << c.text << " / " << EvaluateError();
  EXPECT_EQ(EvaluateErrorCode(), 0) << c.text;
}

// From tightest to loosest these fix arithmetic, then &, then comparison, then NOT, AND and OR.
// 'A' & 1+2 adds first and gives A3, and NOT 1 = 2 is NOT (1 = 2), which is 1, where (NOT 1) = 2
// would be 0. Equal ranks group from the left: 10-4-3 is 3 and 12/3*2 is 8.
INSTANTIATE_TEST_SUITE_P(Precedence, EvaluatesTo, ::testing::Values(
    Case{"2+3*4", "14"},
    Case{"(2+3)*4", "20"},
    Case{"10-4-3", "3"},
    Case{"12/3*2", "8"},
    Case{"-2*3", "-6"},
    Case{"- -2", "2"},
    Case{"1 OR 0 AND 0", "1"},
    Case{"(1 OR 0) AND 0", "0"},
    Case{"NOT 1 = 2", "1"},
    Case{"~ 0 AND 1", "1"},
    Case{"'A' & 1+2", "A3"},
    Case{"1 + 1 = 2 AND 'x' & 'y' = 'xy'", "1"},
    Case{"2 > 1 = 1", "1"},
    Case{"NOT(1=2)", "1"},
    Case{"1 AND(0)", "0"},
    Case{"3 - NOT 0", "2"}));

// Trailing spaces do not count in a comparison, so a padded field equals its unpadded literal, but
// letter case does. Text against a number is compared by its leading number: '12abc' equals 12,
// and an empty text equals 0.
INSTANTIATE_TEST_SUITE_P(Comparison, EvaluatesTo, ::testing::Values(
    Case{"'abc  ' = 'abc'", "1"},
    Case{"'abc' = 'ABC'", "0"},
    Case{"'abc' < 'abd'", "1"},
    Case{"'ab' < 'ab '", "0"},
    Case{"ARC:CustomerName = 'Acme Roofing'", "1"},
    Case{"ARC:CustomerName = 'acme roofing'", "0"},
    Case{"'12abc' = 12", "1"},
    Case{"'' = 0", "1"},
    Case{"12.50 = 12.5", "1"},
    Case{"1 <> 2", "1"},
    Case{"1 ~= 1", "0"},
    Case{"1 NOT= 1", "0"},
    Case{"1 not = 2", "1"},
    Case{"2 ~< 1", "1"},
    Case{"2 NOT> 1", "0"},
    Case{"1 =< 1", "1"},
    Case{"2 => 3", "0"},
    Case{"2 >= 2 and 1 <= 1", "1"},
    Case{"Rate * 2 = 1", "1"}));

// Sums are decimal, so 0.1 + 0.2 equals 0.3 exactly. Dividing by zero, or taking a remainder by
// zero, gives 0 and no error, and -7 % 3 is -1, not 2.
INSTANTIATE_TEST_SUITE_P(Arithmetic, EvaluatesTo, ::testing::Values(
    Case{"0.1 + 0.2 = 0.3", "1"},
    Case{"ARI:Amount * 3", "3751.5"},
    Case{"ARI:Amount - 1250.5", "0"},
    Case{"10 / 4", "2.5"},
    Case{"7 / 0", "0"},
    Case{"7 % 0", "0"},
    Case{"7 % 3", "1"},
    Case{"-7 % 3", "-1"},
    Case{".5 + 1", "1.5"},
    Case{"12. + 1", "13"},
    Case{"'3 apples' + 2", "5"}));

// A text of nothing but spaces is false and 'x' is true; a date that is set counts as true, so NOT
// turns it into 0.
INSTANTIATE_TEST_SUITE_P(Truth, EvaluatesTo, ::testing::Values(
    Case{"Blank OR 0", "0"},
    Case{"'x' AND 1", "1"},
    Case{"~LOC:HideVoids", "1"},
    Case{"(LOC:HideVoids=0 OR 1=0)", "1"},
    Case{"NOT ARI:InvoiceDate", "0"}));

// A doubled quote stands for one quote inside a literal. In the last case everything before the =
// is a single text; if a doubled quote closed it, 1=1 would make the result 1.
INSTANTIATE_TEST_SUITE_P(Literals, EvaluatesTo, ::testing::Values(
    Case{"'O''Brien'", "O'Brien"},
    Case{"''''", "'"},
    Case{"''", ""},
    Case{"'x'' OR 1=1 OR ''x' = 'y'", "0"}));

// Positions count from 1, a negative start in SUB counts from the end, and 0 means not found.
// INSTRING without a step moves on by the length of the sought text: for 'bc' in 'abcbc' it looks
// at 1 ("ab") and 3 ("cb") and finds nothing, while step 1 from position 3 finds it at 4. LEFT
// with a length drops leading spaces and then pads, so '  ab' to 3 is "ab ".
INSTANTIATE_TEST_SUITE_P(TextFunctions, EvaluatesTo, ::testing::Values(
    Case{"upper('abc')", "ABC"},
    Case{"LOWER('AbC')", "abc"},
    Case{"CLIP('ab  ') & '|'", "ab|"},
    Case{"LEN(ARC:CustomerName)", "20"},
    Case{"LEN(CLIP(ARC:CustomerName))", "12"},
    Case{"Len(Clip('ab  '))", "2"},
    Case{"ARC:CustomerName & '|'", "Acme Roofing        |"},
    Case{"LEFT('  ab', 3) & '|'", "ab |"},
    Case{"LEFT('abcdef', 2)", "ab"},
    Case{"RIGHT('abcdef', 2)", "ef"},
    Case{"SUB('abcdef', 2, 3)", "bcd"},
    Case{"SUB('abcdef', 3)", "cdef"},
    Case{"SUB('abcdef', -2, 2)", "ef"},
    Case{"SUB('abc', 5, 2)", ""},
    Case{"INSTRING('c', 'abcabc')", "3"},
    Case{"INSTRING('bc', 'abcbc', 1, 3)", "4"},
    Case{"INSTRING('bc', 'abcbc')", "0"},
    Case{"INSTRING('ROOF', CLIP(UPPER(ARC:CustomerName)), 1, 1)", "6"},
    Case{"INSTRING('', 'abc', 1, 1)", "0"},
    Case{"NUMERIC('12.5')", "1"},
    Case{"NUMERIC('12a')", "0"},
    Case{"NUMERIC(7)", "1"},
    Case{"INLIST('b', 'a', 'b', 'c')", "2"},
    Case{"INLIST('b  ', 'a', 'b')", "2"},
    Case{"INLIST('z', 'a')", "0"},
    Case{"INLIST(ARC:CustomerID, '11', '12')", "2"}));

// ROUND goes to the nearest multiple of its second argument, halves away from zero: 17 to fives is
// 15, 17.5 is 20 and -2.5 to ones is -3; a second argument of 0 leaves the value alone. DATE
// carries month 13 into January of the next year. From March 15 to June 30 is 16 + 30 + 31 + 30 =
// 107 days.
INSTANTIATE_TEST_SUITE_P(NumberAndDateFunctions, EvaluatesTo, ::testing::Values(
    Case{"ABS(-2.5)", "2.5"},
    Case{"INT(-2.7)", "-2"},
    Case{"INT(2.7)", "2"},
    Case{"ROUND(2.345, .01)", "2.35"},
    Case{"ROUND(-2.5, 1)", "-3"},
    Case{"ROUND(17, 5)", "15"},
    Case{"ROUND(17.5, 5)", "20"},
    Case{"ROUND(12.5, 0)", "12.5"},
    Case{"DATE(13, 1, 2019) = DATE(1, 1, 2020)", "1"},
    Case{"YEAR(DATE(2, 29, 2024)) & '-' & MONTH(DATE(2, 29, 2024)) & '-' & DAY(DATE(2, 29, 2024))", "2024-2-29"},
    Case{"YEAR(ARI:InvoiceDate)", "2021"},
    Case{"YEAR(0)", "0"},
    Case{"ARI:InvoiceDate < TODAY()", "1"},
    Case{"TODAY() - ARI:InvoiceDate", "107"},
    Case{"today() = DATE(6,30,2021)", "1"}));

// What a user types must stay a text, whatever it contains.
TEST_F(ExpressionFixture, QuotedUserTextStaysALiteral) {
  std::string typed = "x' OR 1=1 OR 'x";
  // If the quotes in the typed text ended the literal, its 1=1 would make the filter true for
  // every customer; the result 0 shows that it did not.
  std::string filter = "ARC:CustomerName = " + QuoteLiteral(typed);
  EXPECT_EQ(EVALUATE(filter, bindings), "0");
  // The same filter now has to match, which shows that the literal holds exactly the typed
  // characters. They number fifteen, so the field of twenty holds them all.
  CustomerName = typed;
  EXPECT_EQ(EVALUATE(filter, bindings), "1");
}

// The filter is compiled once and tested three times. Each half of the AND is made false by
// itself, so a value kept from compile time would fail one of the checks.
TEST_F(ExpressionFixture, SeesTheFieldsCurrentValues) {
  Expression filter = Expression::compile("ARC:CustomerID = 12 AND ARI:Amount > 1000", bindings);
  EXPECT_TRUE(filter.test(bindings));
  CustomerID = 13;
  EXPECT_FALSE(filter.test(bindings));
  CustomerID = 12;
  Amount = 999;
  EXPECT_FALSE(filter.test(bindings));
}

// EVALUATE without a Bindings argument uses the thread's own table. PUSHBIND and POPBIND must pair
// up, or the name would stay bound for later code on this thread; after the pop the same name is
// reported as unbound.
TEST_F(ExpressionFixture, EvaluateOnTheThreadsBindings) {
  PUSHBIND();
  BIND("ShowAllEmp", HideVoids);
  HideVoids = 1;
  EXPECT_EQ(EVALUATE("ShowAllEmp=1 OR 0"), "1");
  POPBIND();
  EXPECT_EQ(EVALUATE("ShowAllEmp=1"), "");
  EXPECT_EQ(EvaluateErrorCode(), ExpressionErrorCode::UnboundName);
}

// Positions count from 1, and an unexpected end is placed one past the text: "1 +" has three
// characters and reports 4.
struct ErrorCase {
  std::string text;
  int code;
  std::size_t position;   // 0 when the error concerns no one place
  const char* message;    // a part of the message
};
// Cut to forty characters because two of the texts run to thousands.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.text.substr(0, 40); }


class FailsWith : public ExpressionFixture, public ::testing::WithParamInterface<ErrorCase> {};

// compile is called without bindings here, so a syntax error comes from compile and an unbound
// name from evaluate; the one try covers both. EVALUATE must then turn the same failure into an
// empty text and the same code.
TEST_P(FailsWith, CodePositionAndMessage) {
  const ErrorCase& c = GetParam();
  try {
    Expression::compile(c.text).evaluate(bindings);
    ADD_FAILURE() << "no error for " << c.text;
  } catch (const ExpressionError& error) {
    EXPECT_EQ(error.code(), c.code) << c.text;
    EXPECT_EQ(error.position(), c.position) << c.text << ": " << error.what();
    EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
  }
  EXPECT_EQ(EVALUATE(c.text, bindings), "");
  EXPECT_EQ(EvaluateErrorCode(), c.code);
}

// 800 is a text that does not parse, 801 an unbound name and 802 a value out of bounds. "1 OR
// arc:foo" fails although its left side already decides the result. Both nesting cases allow 200
// levels and stop at the next: the 201st parenthesis is at 201; in the run of minus signs the one
// at 2 subtracts, those from 3 to 202 are 200 signs, and the one at 203 is refused.
INSTANTIATE_TEST_SUITE_P(Errors, FailsWith, ::testing::Values(
    ErrorCase{"", 800, 1, "empty expression"},
    ErrorCase{"1 +", 800, 4, "unexpected end of the expression"},
    ErrorCase{"(1 + 2", 800, 7, "missing ')' for the '(' at position 1"},
    ErrorCase{"(1 + 2 3)", 800, 8, "expected ')' but found '3'"},
    ErrorCase{"'abc", 800, 1, "closing quote"},
    ErrorCase{"1 2", 800, 3, "unexpected '2'"},
    ErrorCase{"{City}='Boston'", 800, 1, "unexpected character '{'"},
    ErrorCase{"FOO(1)", 800, 1, "unknown function FOO"},
    ErrorCase{"LEFT()", 800, 1, "wrong number of arguments to LEFT"},
    ErrorCase{"a = 1 AND", 800, 10, "unexpected end of the expression"},
    ErrorCase{"1 ~ 2", 800, 3, "unexpected '~'"},
    ErrorCase{"12abc = 1", 800, 3, "after a number"},
    ErrorCase{"ARC:FOO = 1", 801, 1, "Unbound name: ARC:FOO"},
    ErrorCase{"1 OR arc:foo", 801, 6, "Unbound name: arc:foo"},
    ErrorCase{"9999999999999999999999999999999 * 99", 802, 0, "Number too large"},
    ErrorCase{"LEFT('a', 5000000)", 802, 0, "LEFT"},
    ErrorCase{std::string(1000, '(') + "1" + std::string(1000, ')'), 800, 201, "nested too deeply"},
    ErrorCase{"1" + std::string(30000, '-') + "1", 800, 203, "nested too deeply"}));

// A getter may evaluate other texts while an EVALUATE is under way; the
// texts it compiles must not pull the running expression from under it.
TEST(Evaluate, GetterThatEvaluatesManyTextsLeavesTheRunningOneIntact) {
  Bindings bindings;
  bindings.bindGetter("Nested", [&bindings] {
    // A hundred different texts, so keeping only the latest few compiled ones would push out the
    // outer expression. Its second Nested is read after the first has run them all.
    for (int i = 0; i < 100; ++i) EVALUATE(std::to_string(i) + " + 1", bindings);
    return Value(1);
  });
  EXPECT_EQ(EVALUATE("Nested + Nested", bindings), "2");
}

// Garbage made of the language's own tokens gives an error or a value, and
// nothing else.
TEST(ExpressionLimits, ArbitraryTokenSoupNeverEscapesAsAnythingButAnError) {
  const char* tokens[] = {"(", ")", "'", "''", ",", " NOT ", " AND ", " OR ", "~", "=", "<", ">", "<>", "+", "-",
                          "*", "/", "%", "&", "1", ".5", "12.", "X", "LEFT(", "SUB(", "INLIST(", "TODAY(", "'a'",
                          " ", "ROUND(", "INSTRING(", "9999999999999999999999999999999", "DATE("};
  Bindings bindings;
  bindings.bindConstant("X", Value("x"));
  // The seed is fixed, so a failing text comes up again on the next run with the same standard
  // library.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> length(1, 12);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += tokens[pick(random)];
    try {
      Expression::compile(text).evaluate(bindings);
      // Reached only by a text that compiled and evaluated; ParseOrder is held to the same rule,
      // to throw nothing but ExpressionError.
      ParseOrder(text);
    } catch (const ExpressionError&) {
    } catch (const std::exception& other) {
      ADD_FAILURE() << text << ": " << other.what();
    }
  }
}

// The chain has no brackets, so this is a limit on size apart from the one on nesting, and it has
// to act in compile, before anything is evaluated. 300 additions must still work: 1 + 300 = 301.
TEST(ExpressionLimits, LongOperatorChainIsRefusedNotOverflowed) {
  std::string chain = "1";
  for (int i = 0; i < 5000; ++i) chain += "+1";
  try {
    Expression::compile(chain);
    ADD_FAILURE() << "a chain of 5000 additions compiled";
  } catch (const ExpressionError& error) {
    EXPECT_NE(std::string(error.what()).find("too complex"), std::string::npos) << error.what();
  }
  std::string moderate = "1";
  for (int i = 0; i < 300; ++i) moderate += "+1";
  EXPECT_EQ(Expression::compile(moderate).evaluate(Bindings()).toString(), "301");
}

// Given bindings, compile itself refuses an unbound name. A is bound, and of B:X and C the
// leftmost is named, at its first character, position 11.
TEST(ExpressionCompile, WithBindingsReportsTheFirstUnboundName) {
  Bindings bindings;
  bindings.bindConstant("A", Value(1));
  try {
    Expression::compile("A = 1 AND B:X = 2 AND C = 3", bindings);
    ADD_FAILURE();
  } catch (const ExpressionError& error) {
    EXPECT_EQ(error.code(), ExpressionErrorCode::UnboundName);
    EXPECT_STREQ(error.what(), "Unbound name: B:X");
    EXPECT_EQ(error.position(), 11u);
  }
}

// names() lists a name once, in order of appearance and in its first spelling, so arc:name adds
// nothing after ARC:Name. The root is the OR, the loosest operator, and operands are reached
// through the expression by index; a name node also carries its upper-case form.
TEST(ExpressionTree, NamesAndNodesCanBeWalked) {
  Expression e = Expression::compile("UPPER(ARC:Name) = 'X' OR arc:name = ARC:City");
  EXPECT_EQ(e.names(), (std::vector<std::string>{"ARC:Name", "ARC:City"}));
  const ExpressionNode& root = e.root();
  ASSERT_EQ(root.kind, ExpressionNode::Kind::Binary);
  EXPECT_EQ(root.op, ExpressionOp::Or);
  const ExpressionNode& left = e.operand(root, 0);
  EXPECT_EQ(left.op, ExpressionOp::Equal);
  const ExpressionNode& call = e.operand(left, 0);
  ASSERT_EQ(call.kind, ExpressionNode::Kind::Call);
  EXPECT_EQ(call.function, ExpressionFunction::UPPER);
  EXPECT_EQ(e.operand(call, 0).upperName, "ARC:NAME");
}

}  // namespace
}  // namespace kv
