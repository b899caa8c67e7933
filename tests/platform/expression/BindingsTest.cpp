/*
 * Checks the table that gives expressions their names: how a name is matched, when its value is
 * fetched, and which of several scopes answers for it. Names are bound to variables, constants or
 * getters and then looked up, mostly through valueOf, which turns a hit into text. Scopes stack on
 * top of each other, so the order of pushes, binds and pops decides what each lookup sees.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/expression/Bindings.h"

namespace kv {
namespace {

// Fetches the value anew at each call, so a bound getter runs once per call. A missing name gives
// "<unbound>", which keeps a failed lookup apart from an empty value.
std::string valueOf(const Bindings& bindings, std::string_view name) {
  const Binding* binding = bindings.find(name);
  return binding ? binding->value().toString() : "<unbound>";
}

// The prefix is part of the name: neither "ARC:Customer" nor "CustomerID" alone may find
// "ARC:CustomerID".
TEST(Bindings, NamesMatchInAnyLetterCaseAndKeepTheirSpelling) {
  Bindings bindings;
  LONG id = 7;
  bindings.bindVariable("ARC:CustomerID", id);
  ASSERT_NE(bindings.find("arc:customerid"), nullptr);
  EXPECT_EQ(bindings.find("ARC:CUSTOMERID")->name(), "ARC:CustomerID");
  EXPECT_EQ(bindings.find("ARC:Customer"), nullptr);
  EXPECT_EQ(bindings.find("CustomerID"), nullptr);
}

// The amount changes after it is bound and the new 19.99 must show, so the binding refers to the
// variable and holds no copy.
TEST(Bindings, FieldsAndGettersAreReadAtEachLookup) {
  Bindings bindings;
  DECIMAL<7, 2> amount = 10;
  int calls = 0;
  bindings.bindVariable("Amount", amount);
  bindings.bindGetter("Counter", [&] { return Value(++calls); });
  amount = Decimal::fromScaled(1999, 2);
  EXPECT_EQ(valueOf(bindings, "Amount"), "19.99");
  EXPECT_EQ(valueOf(bindings, "Counter"), "1");
  EXPECT_EQ(valueOf(bindings, "Counter"), "2");
}

// "021" in a six-character STRING comes back with three trailing spaces, while a CSTRING ends at
// its text.
TEST(Bindings, StringFieldsKeepTheirPadding) {
  Bindings bindings;
  STRING<6> zip = "021";
  CSTRING<6> code = "AB";
  bindings.bindVariable("Zip", zip);
  bindings.bindVariable("Code", code);
  EXPECT_EQ(valueOf(bindings, "Zip"), "021   ");
  EXPECT_EQ(valueOf(bindings, "Code"), "AB");
}

// "x" and "X" are one entry, so a single unbind removes it and the second reports that nothing was
// there.
TEST(Bindings, BindingAgainReplacesAndUnbindRemoves) {
  Bindings bindings;
  bindings.bindConstant("X", Value(1));
  bindings.bindConstant("x", Value("two"));
  EXPECT_EQ(valueOf(bindings, "X"), "two");
  EXPECT_TRUE(bindings.unbind("X"));
  EXPECT_EQ(bindings.find("X"), nullptr);
  EXPECT_FALSE(bindings.unbind("X"));
}

TEST(Bindings, BindFieldsPutsThePrefixBeforeEachName) {
  struct {
    LONG CustomerID = 3;
    STRING<10> City = "Boston";
  } record;
  const NamedField fields[] = {{"CustomerID", fieldRef(record.CustomerID)}, {"City", fieldRef(record.City)}};
  Bindings bindings;
  bindings.bindFields("ARC", fields);
  EXPECT_EQ(valueOf(bindings, "ARC:CustomerID"), "3");
  EXPECT_EQ(valueOf(bindings, "arc:city"), "Boston    ");
  EXPECT_EQ(bindings.find("City"), nullptr);
}

// Binding "Shared" in the inner scope covers the outer value without overwriting it, so the pop
// brings "caller" back.
TEST(Bindings, ScopeDropsItsNamesAndUncoversTheCallers) {
  Bindings bindings;
  bindings.bindConstant("Outer", Value(1));
  bindings.bindConstant("Shared", Value("caller"));
  bindings.pushScope();
  bindings.bindConstant("Inner", Value(2));
  bindings.bindConstant("Shared", Value("callee"));
  EXPECT_EQ(valueOf(bindings, "Outer"), "1");
  EXPECT_EQ(valueOf(bindings, "Shared"), "callee");
  bindings.popScope();
  EXPECT_EQ(bindings.find("Inner"), nullptr);
  EXPECT_EQ(valueOf(bindings, "Shared"), "caller");
}

// The block also holds through an ordinary scope opened on top of the empty one, and unbind cannot
// reach past it either. Each push needs its own pop before "Outer" is visible again.
TEST(Bindings, EmptyScopeHidesTheCallersNamesUntilItCloses) {
  Bindings bindings;
  bindings.bindConstant("Outer", Value(1));
  bindings.pushScope(true);
  EXPECT_EQ(bindings.find("Outer"), nullptr);
  EXPECT_FALSE(bindings.unbind("Outer"));
  bindings.pushScope();
  EXPECT_EQ(bindings.find("Outer"), nullptr);
  bindings.popScope();
  bindings.popScope();
  EXPECT_EQ(valueOf(bindings, "Outer"), "1");
}

// A pop with no matching push must leave a table that can still be bound to.
TEST(Bindings, PoppingTheOutermostScopeOnlyEmptiesIt) {
  Bindings bindings;
  bindings.bindConstant("A", Value(1));
  bindings.popScope();
  bindings.popScope();
  EXPECT_EQ(bindings.find("A"), nullptr);
  bindings.bindConstant("B", Value(2));
  EXPECT_EQ(valueOf(bindings, "B"), "2");
}

// "a" covers "A", so the pair gives one entry. The names are sorted first because the test does
// not depend on their order.
TEST(Bindings, VisibleNamesLeaveOutShadowedAndHiddenOnes) {
  Bindings bindings;
  bindings.bindConstant("Hidden", Value(1));
  bindings.pushScope(true);
  bindings.bindConstant("A", Value(1));
  bindings.pushScope();
  bindings.bindConstant("a", Value(2));
  bindings.bindConstant("B", Value(3));
  std::vector<std::string> names = bindings.visibleNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace kv
