/*
 * Checks how an order text such as "-A,+B" is split into terms, each an expression with a
 * direction. Accepted texts are parsed and written back as one line to compare, and a separate
 * test evaluates the parsed expressions. Refused texts must throw an ExpressionError whose
 * position counts from 1 over the whole order, not from the start of the failing term.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/expression/Expression.h"

namespace kv {
namespace {

// A term written back as "-TEXT" or "+TEXT", so that a whole order compares
// as one line.
std::string describe(const std::vector<OrderTerm>& terms) {
  std::string out;
  for (const OrderTerm& term : terms) {
    if (!out.empty()) out += " | ";
    out += (term.descending ? "-" : "+") + term.expression.text();
  }
  return out;
}

struct OrderCase {
  const char* text;
  const char* terms;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.text; }


class ParsesOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ParsesOrder, Terms) { EXPECT_EQ(describe(ParseOrder(GetParam().text)), GetParam().terms); }

// Only the first sign of a term gives its direction: "--ARI:Amount" is descending by the
// expression "-ARI:Amount". A comma inside parentheses or quotes does not split, a missing sign
// means ascending, and a blank text yields no terms.
INSTANTIATE_TEST_SUITE_P(Orders, ParsesOrder, ::testing::Values(
    OrderCase{"-ARI1:InvoiceDate", "-ARI1:InvoiceDate"},
    OrderCase{"-ARI:InvoiceDate,+ARI:InvoiceNo", "-ARI:InvoiceDate | +ARI:InvoiceNo"},
    OrderCase{"+ARC:CustomerName,-ARC:CustomerID", "+ARC:CustomerName | -ARC:CustomerID"},
    OrderCase{"CSH:BillToLine1, -CSH:Date", "+CSH:BillToLine1 | -CSH:Date"},
    OrderCase{"-CMA:Date,-CMA:Time", "-CMA:Date | -CMA:Time"},
    OrderCase{"UPPER(ARC:CustomerName)", "+UPPER(ARC:CustomerName)"},
    OrderCase{"-SUB(ARC:Zip,1,5), ARC:City & ','", "-SUB(ARC:Zip,1,5) | +ARC:City & ','"},
    OrderCase{"--ARI:Amount", "--ARI:Amount"},
    OrderCase{"   ", ""}));

TEST(ParseOrder, TermExpressionsEvaluate) {
  Bindings bindings;
  bindings.bindConstant("ARC:CustomerName", Value("acme"));
  std::vector<OrderTerm> terms = ParseOrder("-UPPER(ARC:CustomerName), --2");
  ASSERT_EQ(terms.size(), 2u);
  EXPECT_EQ(terms[0].expression.evaluate(bindings).toString(), "ACME");
  EXPECT_TRUE(terms[0].descending);
  EXPECT_EQ(terms[1].expression.evaluate(bindings).toString(), "-2");
  EXPECT_TRUE(terms[1].descending);
}

struct OrderErrorCase {
  const char* text;
  std::size_t position;  // in the whole order text
};
void PrintTo(const OrderErrorCase& c, std::ostream* os) { *os << c.text; }


class RefusesOrder : public ::testing::TestWithParam<OrderErrorCase> {};

TEST_P(RefusesOrder, WithThePositionInTheWholeText) {
  try {
    ParseOrder(GetParam().text);
    // Reached only when nothing was thrown; without it an accepted text would pass the test
    // unnoticed.
    ADD_FAILURE() << "accepted " << GetParam().text;
  } catch (const ExpressionError& error) {
    EXPECT_EQ(error.code(), ExpressionErrorCode::Syntax);
    EXPECT_EQ(error.position(), GetParam().position) << error.what();
    EXPECT_NE(std::string(error.what()).find("position " + std::to_string(GetParam().position)), std::string::npos)
        << error.what();
  }
}

// In "A, B C" the unexpected C is character 6. An order that ends too early is refused one past
// its end: "A," has two characters, so 3.
INSTANTIATE_TEST_SUITE_P(Errors, RefusesOrder, ::testing::Values(
    OrderErrorCase{"A,,B", 3},
    OrderErrorCase{"A,", 3},
    OrderErrorCase{"A, -", 5},
    OrderErrorCase{"A, -(B", 7},
    OrderErrorCase{"A, B C", 6},
    OrderErrorCase{"A, 'x", 4}));

}  // namespace
}  // namespace kv
