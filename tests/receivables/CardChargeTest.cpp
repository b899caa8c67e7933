// The amount a card pays of an invoice: its total less retention.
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

}  // namespace
}  // namespace kv::testing
