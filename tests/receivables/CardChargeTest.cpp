// The amount a card pays of an invoice (its total less retention) and of a
// receipt (the amount with the card fee).
#include <gtest/gtest.h>

#include "receivables/CardCharge.h"

namespace kv::testing {
namespace {

TEST(CardChargeAmount, IsTheTotalLessRetention) {
  struct Case {
    const char *amount, *retention, *charged;
  };
  const Case cases[] = {{"1000.00", "100.00", "900.00"},
                        {"95.00", "0.00", "95.00"},
                        {"100.00", "100.00", "0.00"},
                        {"-25.00", "0.00", "-25.00"}};
  for (const Case& c : cases)
    EXPECT_EQ(CardChargeAmount(*Decimal::parse(c.amount), *Decimal::parse(c.retention)), *Decimal::parse(c.charged))
        << c.amount << " less " << c.retention;
}

TEST(ReceiptCardChargeAmount, IsTheAmountWithTheCardFee) {
  struct Case {
    const char *amount, *fee, *charged;
  };
  const Case cases[] = {{"250.00", "7.50", "257.50"}, {"60.00", "0.00", "60.00"}, {"-40.00", "0.00", "-40.00"}};
  for (const Case& c : cases)
    EXPECT_EQ(ReceiptCardChargeAmount(*Decimal::parse(c.amount), *Decimal::parse(c.fee)), *Decimal::parse(c.charged))
        << c.amount << " with " << c.fee;
}

}  // namespace
}  // namespace kv::testing
