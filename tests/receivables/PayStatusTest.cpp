// The pay-status flag of a posted invoice, and its agreement with the aging
// rule: no invoice that the aging report shows as owing may read "P".
#include <gtest/gtest.h>

#include "receivables/AgingAmounts.h"
#include "receivables/PayStatus.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// One invoice, with the open parts and the flag expected for it. The open trade part is what is
// owed apart from retention; it may be negative, when more was received than billed or when the
// invoice is a credit.
struct PayStatusCase {
  const char* name;
  BYTE type;
  const char* amount;
  const char* retention;
  const char* received;  // AmountReconciled: retention included
  const char* retentionReceived;
  const char* discount;
  const char* tax;       // Tax1
  const char* openTrade;
  const char* openRetention;
  char flag;
  // Being last and having a default, this can be left out of a row, which then stands for an
  // invoice whose retention was not billed again.
  const char* retentionBilled = "0";  // on later retention billings; in `received` too
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const PayStatusCase& c, std::ostream* os) { *os << c.name; }

// The record starts value-initialised, so fields that a case does not name hold no stray values
// when the rules read them.
ARINVRecord payStatusInvoiceOf(const PayStatusCase& c) {
  ARINVRecord invoice{};
  invoice.Type = c.type;
  invoice.Amount = money(c.amount);
  invoice.Retention = money(c.retention);
  invoice.AmountReconciled = money(c.received);
  invoice.RetentionReconciled = money(c.retentionReceived);
  invoice.DiscountReconciled = money(c.discount);
  invoice.Tax1 = money(c.tax);
  invoice.RetentionBillingsApplied = money(c.retentionBilled);
  return invoice;
}

class PayStatusCases : public ::testing::TestWithParam<PayStatusCase> {};

// The two open parts are checked before the flag, so a failure shows whether the amounts or the
// choice of flag went wrong.
TEST_P(PayStatusCases, FollowWhatIsStillOpen) {
  const PayStatusCase& c = GetParam();
  ARINVRecord invoice = payStatusInvoiceOf(c);
  InvoiceOpenParts open = OpenPartsOfInvoice(invoice);
  EXPECT_EQ(open.trade, money(c.openTrade));
  EXPECT_EQ(open.retention, money(c.openRetention));
  EXPECT_EQ(PayStatusOf(invoice), c.flag);
}

// The aging report's open amount, from the same money as applications:
// retention billed again is no receipt's.
TEST_P(PayStatusCases, NeverMarkPaidWhatTheAgingRuleShowsOpen) {
  const PayStatusCase& c = GetParam();
  ARINVRecord invoice = payStatusInvoiceOf(c);
  // For retention_billed_again_in_part this passes 1040.00 - 40.00 = 1000.00 as the money
  // received.
  Applications posted{money(c.received) - money(c.retentionBilled), money(c.discount), money(c.retentionReceived)};
  AgingFigures aging = InvoiceAgingFigures(invoice, posted);
  // The check runs one way: a row with nothing open by the aging rule asserts nothing here, and
  // its flag rests on the test above.
  if (!aging.open.isZero()) EXPECT_EQ(PayStatusOf(invoice), 'O');
}

INSTANTIATE_TEST_SUITE_P(
    Invoices, PayStatusCases,
    ::testing::Values(
        PayStatusCase{"nothing_received", 0, "500.00", "0", "0", "0", "0", "0", "500.00", "0", 'O'},
        PayStatusCase{"settled", 0, "500.00", "0", "500.00", "0", "0", "0", "0", "0", 'P'},
        PayStatusCase{"settled_but_for_retention", 1, "110.00", "10.00", "100.00", "0", "0", "0", "0", "10.00", 'O'},
        PayStatusCase{"retention_received_too", 1, "110.00", "10.00", "110.00", "10.00", "0", "0", "0", "0", 'P'},
        PayStatusCase{"over_paid", 0, "500.00", "0", "520.00", "0", "0", "0", "-20.00", "0", 'O'},
        PayStatusCase{"settled_with_discount_taken", 0, "500.00", "0", "490.00", "0", "10.00", "0", "0", "0", 'P'},
        PayStatusCase{"discount_taken_part_paid", 0, "500.00", "0", "400.00", "0", "10.00", "0", "90.00", "0", 'O'},
        PayStatusCase{"progress_billing_tax_owed", 2, "1000.00", "100.00", "900.00", "0", "0", "60.00", "60.00",
                      "100.00", 'O'},
        PayStatusCase{"progress_billing_paid_with_tax", 2, "1000.00", "100.00", "1060.00", "100.00", "0", "60.00", "0",
                      "0", 'P'},
        PayStatusCase{"credit_memo_open", 0, "-50.00", "0", "0", "0", "0", "0", "-50.00", "0", 'O'},
        PayStatusCase{"zero_invoice", 0, "0", "0", "0", "0", "0", "0", "0", "0", 'P'},
        PayStatusCase{"retention_billed_again_settles_it", 1, "1100.00", "100.00", "1100.00", "0", "0", "0", "0",
                      "0", 'P', "100.00"},
        PayStatusCase{"retention_billed_again_in_part", 1, "1100.00", "100.00", "1040.00", "0", "0", "0", "0",
                      "60.00", 'O', "40.00"},
        PayStatusCase{"retention_billed_again_trade_short", 1, "1100.00", "100.00", "1000.00", "0", "0", "0",
                      "100.00", "0", 'O', "100.00"},
        PayStatusCase{"retention_part_received_part_billed_again", 1, "1100.00", "100.00", "1100.00", "60.00", "0",
                      "0", "0", "0", 'P', "40.00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
