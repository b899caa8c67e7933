// The limits of decimal fields as a user reads them, and a value assigned
// past one: the field keeps its value and the overflow says where the field
// is, what it holds at most and what was computed.
#include <gtest/gtest.h>

#include "platform/runtime/Field.h"
#include "platform/runtime/FieldLimits.h"

namespace kv {
namespace {

TEST(FieldLimits, TheLargestValueOfAFieldIsGroupedInThousands) {
  struct Case {
    int digits, places;
    const char* limit;
  };
  for (Case c : {Case{15, 2, "9,999,999,999,999.99"}, Case{5, 2, "999.99"}, Case{3, 0, "999"},
                 Case{17, 4, "9,999,999,999,999.9999"}, Case{2, 2, "0.99"}}) {
    EXPECT_EQ(DecimalFieldLimit(c.digits, c.places), c.limit) << c.digits << "," << c.places;
  }
  EXPECT_EQ(GroupedNumber("-18000000000000.00"), "-18,000,000,000,000.00");
  EXPECT_EQ(GroupedNumber("123"), "123");
  EXPECT_EQ(GroupedNumber("no number"), "no number");
}

// At the limit a field takes the value; a cent past it throws, naming the
// field's place and size, and the field keeps what it held.
TEST(FieldLimits, AValuePastAFieldThrowsWhereAndWhatAndLeavesTheField) {
  DECIMAL<15, 2> amount;
  amount = *Decimal::parse("9999999999999.99");
  EXPECT_EQ(Decimal(amount).toString(), "9999999999999.99");
  try {
    amount = *Decimal::parse("9999999999999.99") + *Decimal::parse("0.01");
    FAIL() << "no overflow";
  } catch (const FieldOverflow& overflow) {
    EXPECT_EQ(overflow.field(), &amount);
    EXPECT_EQ(overflow.value(), "10000000000000.00");
    EXPECT_EQ(TooLargeForField("Subtotal", overflow),
              "Subtotal would be 10,000,000,000,000.00, more than it can hold (at most 9,999,999,999,999.99).");
  }
  EXPECT_EQ(Decimal(amount).toString(), "9999999999999.99");

  // The same through a field reached by name.
  FieldRef ref = fieldRef(amount);
  EXPECT_THROW(ref.set(Value(*Decimal::parse("12345678901234567890"))), FieldOverflow);
  EXPECT_TRUE(FitsDecimalField(*Decimal::parse("-9999999999999.994"), 15, 2));
  EXPECT_FALSE(FitsDecimalField(*Decimal::parse("-9999999999999.995"), 15, 2));
}

}  // namespace
}  // namespace kv
