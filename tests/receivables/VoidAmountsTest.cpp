// The money of a void: a reversing document turns every amount's sign, and
// the voided invoice and its reversal are settled in full, whatever kind of
// invoice they are.
#include <gtest/gtest.h>

#include "receivables/InvoiceAmounts.h"
#include "receivables/PayStatus.h"
#include "receivables/VoidAmounts.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// Checks the two halves of a void: turning the signs of an invoice, a line or a receipt, and
// marking an invoice as settled in full. The table runs each kind of invoice through settlement
// twice, as it stands and reversed, and expects the same figures with opposite signs. The later
// tests take the reversal alone, field by field, and show which fields must not simply change
// sign.
struct SettleCase {
  const char* name;
  BYTE type;
  const char* amount;
  const char* tax;
  const char* retention;
  const char* retentionBilled;
  const char* reconciled;         // AmountReconciled once settled
  const char* retentionReconciled;
};

void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

class SettleInFullTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettleInFullTest, LeavesNothingOpenEitherWay) {
  const SettleCase& c = GetParam();
  // The expected values are written once, for the original; the reversal is checked against the
  // same row with the sign turned.
  for (bool reversed : {false, true}) {
    ARINVRecord invoice{};
    invoice.Type = c.type;
    invoice.Amount = money(c.amount);
    invoice.Tax1 = money(c.tax);
    invoice.Retention = money(c.retention);
    invoice.RetentionBillingsApplied = money(c.retentionBilled);
    // A pending payment is planted so that the check for zero below proves that settling clears
    // it.
    invoice.PendingPayments = money("5.00");
    // Reversal comes before settlement, so settling has to work from negative amounts and fill in
    // negative reconciled ones.
    if (reversed) ReverseInvoiceAmounts(invoice);
    SettleInvoiceInFull(invoice);
    Decimal sign = reversed ? Decimal(-1) : Decimal(1);
    EXPECT_EQ(Decimal(invoice.AmountReconciled), money(c.reconciled) * sign) << (reversed ? "reversal" : "original");
    EXPECT_EQ(Decimal(invoice.RetentionReconciled), money(c.retentionReconciled) * sign);
    EXPECT_TRUE(Decimal(invoice.PendingPayments).isZero());
    // Settlement is looked at in three ways: the open parts worked out from the amounts, the
    // status derived from the record, and the stored flag. They must agree, or an invoice could be
    // marked paid while part of it is open.
    EXPECT_FALSE(OpenPartsOfInvoice(invoice).open()) << (reversed ? "reversal" : "original");
    EXPECT_EQ(PayStatusOf(invoice), 'P');
    EXPECT_EQ(invoice.PayStatusFlag.view(), "P");
  }
}

// The trade invoice's 432.00 already holds its 32.00 of tax, while the type 2 billing adds it:
// 1000.00 + 80.00 = 1080.00. Retention is not taken off the reconciled amount. Where 40.00 of
// 100.00 retention was billed again, only 60.00 is reconciled as retention.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SettleInFullTest,
    ::testing::Values(SettleCase{"Trade", 0, "432.00", "32.00", "0", "0", "432.00", "0.00"},
                      SettleCase{"ProgressBillingAddsItsTaxes", 2, "1000.00", "80.00", "100.00", "0",
                                 "1080.00", "100.00"},
                      SettleCase{"RetentionBilledAgainIsNotReceived", 2, "1000.00", "0", "100.00", "40.00",
                                 "1000.00", "60.00"}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

TEST(VoidAmountsTest, AReversedInvoiceTurnsEveryAmountAndKeepsItsRates) {
  ARINVRecord invoice{};
  invoice.Amount = money("108.00");
  invoice.PreTaxAmount = money("100.00");
  invoice.Tax1 = money("5.00");
  invoice.Tax2 = money("2.00");
  invoice.Tax3 = money("1.00");
  invoice.TaxOnFreight = money("0.40");
  invoice.Freight = money("4.00");
  invoice.MiscCharge = money("3.00");
  invoice.Discount = money("2.16");
  invoice.Retention = money("10.00");
  invoice.Profit = money("30.00");
  // A rate is no amount: if it turned sign along with the tax, a tax worked out again from the
  // negative base would come out positive.
  invoice.TaxRate1 = 5.0;
  ReverseInvoiceAmounts(invoice);
  EXPECT_EQ(Decimal(invoice.Amount), money("-108.00"));
  EXPECT_EQ(Decimal(invoice.PreTaxAmount), money("-100.00"));
  // The total covers Tax1 to Tax3, 5.00 + 2.00 + 1.00 = 8.00; the 0.40 of tax on freight is not
  // part of it and is checked separately.
  EXPECT_EQ(InvoiceTaxTotal(invoice), money("-8.00"));
  EXPECT_EQ(Decimal(invoice.TaxOnFreight), money("-0.40"));
  EXPECT_EQ(Decimal(invoice.Freight), money("-4.00"));
  EXPECT_EQ(Decimal(invoice.MiscCharge), money("-3.00"));
  EXPECT_EQ(Decimal(invoice.Discount), money("-2.16"));
  EXPECT_EQ(Decimal(invoice.Retention), money("-10.00"));
  EXPECT_EQ(Decimal(invoice.Profit), money("-30.00"));
  EXPECT_EQ(invoice.TaxRate1, 5.0);
  // Reversing twice must bring the original amount back.
  ReverseInvoiceAmounts(invoice);
  EXPECT_EQ(Decimal(invoice.Amount), money("108.00"));
}

TEST(VoidAmountsTest, AReversedLineStillMultipliesOut) {
  ARDETAILRecord line{};
  line.QUANTITY = 3;
  line.UNITPRICE = money("12.50");
  line.AMOUNT = money("37.50");
  line.TaxAmount = money("3.00");
  line.TOTALAMOUNT = money("40.50");
  ReverseLineAmounts(line);
  // Only one factor may change sign: -37.50 needs either -3 x 12.50 or 3 x -12.50, and turning
  // both would give +37.50. The test accepts either choice and asks only that the product match
  // the line's amount.
  EXPECT_EQ(Decimal(line.QUANTITY) * Decimal(line.UNITPRICE), Decimal(line.AMOUNT));
  EXPECT_EQ(Decimal(line.AMOUNT), money("-37.50"));
  EXPECT_EQ(Decimal(line.TaxAmount), money("-3.00"));
  EXPECT_EQ(Decimal(line.TOTALAMOUNT), money("-40.50"));
}

TEST(VoidAmountsTest, AReversedReceiptTurnsItsAmountsAndCarriesNoRefund) {
  ARRCPTRecord receipt{};
  receipt.Amount = money("300.00");
  receipt.DiscountTaken = money("6.00");
  receipt.RetentionPaid = money("50.00");
  receipt.CreditCardFee = money("9.00");
  // The refund fields start with values so that clearing them can be seen. They are reset to zero
  // instead of being turned, so the reversing receipt shows neither a refund of -20.00 nor the
  // original's REFUNDDONE.
  receipt.REFUNDAMOUNT = money("20.00");
  receipt.REFUNDDONE = 17;
  ReverseReceiptAmounts(receipt);
  EXPECT_EQ(Decimal(receipt.Amount), money("-300.00"));
  EXPECT_EQ(Decimal(receipt.DiscountTaken), money("-6.00"));
  EXPECT_EQ(Decimal(receipt.RetentionPaid), money("-50.00"));
  EXPECT_EQ(Decimal(receipt.CreditCardFee), money("-9.00"));
  EXPECT_TRUE(Decimal(receipt.REFUNDAMOUNT).isZero());
  EXPECT_EQ(receipt.REFUNDDONE, 0);
}

}  // namespace
}  // namespace kv
