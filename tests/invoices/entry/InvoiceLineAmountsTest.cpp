// The amounts of one invoice line, worked out as the line form, the paste
// and the finance-charge line work them out.
#include <gtest/gtest.h>

#include "invoices/entry/InvoiceLineAmounts.h"
#include "platform/dictionary/ARDETB.h"

namespace kv::testing {
namespace {

Decimal d(const char* text) { return *Decimal::parse(text); }

// The values as the line's fields keep them.
std::string stored(const ItemLineAmounts& line) {
  DECIMAL<17, 4> quantity = line.quantity;
  DECIMAL<31, 15> price = line.unitPrice;
  DECIMAL<15, 2> amount = line.amount;
  return Decimal(quantity).toString() + " x " + Decimal(price).toString() + " = " + Decimal(amount).toString();
}

TEST(InvoiceLineAmounts, QuantityTimesPriceIsBroughtToTheAmountsPlaces) {
  EXPECT_EQ(LineAmount(d("3"), d("33.333333333333333")).toString(), "100.00");
  EXPECT_EQ(LineAmount(d("2.5"), d("0.333")).toString(), "0.83");
  EXPECT_EQ(LineAmount(d("-1"), d("12.345")).toString(), "-12.35");
}

// The typed total gives the price on a quantity, else the quantity on a
// price, else quantity 1 at the total.
TEST(InvoiceLineAmounts, ATypedAmountGivesThePriceOrTheQuantity) {
  struct Case {
    const char* amount;
    const char* quantity;
    const char* price;
    const char* line;
  };
  const Case cases[] = {
      {"100.00", "3", "0", "3.0000 x 33.333333333333333 = 100.00"},
      {"100.00", "3", "12", "3.0000 x 33.333333333333333 = 100.00"},
      {"100.00", "0", "0", "1.0000 x 100.000000000000000 = 100.00"},
      {"100.00", "0", "8", "12.5000 x 8.000000000000000 = 100.00"},
      {"10.00", "0", "3", "3.3333 x 3.000000000000000 = 10.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stored(LineFromTypedAmount(d(c.amount), d(c.quantity), d(c.price))), c.line)
        << c.amount << " on " << c.quantity << " x " << c.price;
  }
}

TEST(InvoiceLineAmounts, ADrawLinesAmountIsItsShareOfTheContract) {
  DrawInvoiceLineAmounts draw = DrawLineFromCurrentPercent(d("10000.00"), d("12.5"), d("40"));
  EXPECT_EQ(draw.amount.toString(2), "1250.00");
  EXPECT_EQ(draw.percentComplete.toString(2), "52.50");

  DrawInvoiceLineAmounts typed = DrawLineFromAmount(d("30000.00"), d("1000.00"), d("10"));
  EXPECT_EQ(typed.currentPercent.toString(2), "3.33");
  EXPECT_EQ(typed.percentComplete.toString(2), "13.33");
  EXPECT_EQ(typed.amount.toString(2), "1000.00");
}

// A contract of 0 gives no share at all, rather than a division by zero.
TEST(InvoiceLineAmounts, ADrawLineWithoutAContractHasNoShare) {
  EXPECT_EQ(DrawLineFromAmount(d("0"), d("500.00"), d("20")).currentPercent, Decimal(0));
  EXPECT_EQ(DrawLineFromAmount(d("0"), d("500.00"), d("20")).percentComplete.toString(2), "20.00");
  EXPECT_EQ(DrawLineFromCurrentPercent(d("0"), d("15"), d("0")).amount, Decimal(0));
}

TEST(InvoiceLineAmounts, APastedLineIsCompletedFromTheValuesGiven) {
  struct Case {
    const char* amount;
    const char* quantity;
    const char* price;
    const char* line;
    bool mismatch;
  };
  const Case cases[] = {
      {"10", "2", "0", "2.0000 x 5.000000000000000 = 10.00", false},
      {"10", "0", "4", "2.5000 x 4.000000000000000 = 10.00", false},
      {"0", "3", "1.5", "3.0000 x 1.500000000000000 = 4.50", false},
      {"7", "0", "0", "1.0000 x 7.000000000000000 = 7.00", false},
      {"0", "0", "9", "1.0000 x 9.000000000000000 = 9.00", false},
      {"0", "4", "0", "4.0000 x 0.000000000000000 = 0.00", false},
      {"6", "2", "3", "2.0000 x 3.000000000000000 = 6.00", false},
      // Three values that disagree stay as pasted and are listed.
      {"1.00", "3", "0.333", "3.0000 x 0.333000000000000 = 1.00", true},
  };
  for (const Case& c : cases) {
    PastedLineAmounts pasted = CompletePastedAmounts(d(c.amount), d(c.quantity), d(c.price));
    EXPECT_EQ(stored(pasted.values), c.line) << c.amount << ", " << c.quantity << ", " << c.price;
    EXPECT_EQ(pasted.mismatch, c.mismatch) << c.amount << ", " << c.quantity << ", " << c.price;
  }
}

}  // namespace
}  // namespace kv::testing
