// The figures of the invoice proof listing: the rate an invoice's taxes make
// of its taxable lines, the per cents that must not divide by zero, the
// trade totals, and a progress or retention billing counted into its job.
#include <gtest/gtest.h>

#include <vector>

#include "receivables/InvoiceProofFigures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Builds a detail line from a zeroed record, so the amount and TAXABLE are the two fields a case
// can vary. TAXABLE is a BYTE rather than a bool because the cases below also pass 3.
ARDETBRecord line(const char* amount, BYTE taxable) {
  ARDETBRecord l{};
  l.AMOUNT = money(amount);
  l.TAXABLE = taxable;
  return l;
}

// Amounts stay as text until the test body turns them into decimals with money(). The name becomes
// part of the generated test name, so it must be unique in the suite and hold just letters, digits
// and underscores.
struct RateCase {
  const char* name;
  std::vector<ARDETBRecord> lines;
  const char* tax;
  const char* rate;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as RateCase. A failing case then prints its name instead of the bytes of the struct.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class ProofTaxRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(ProofTaxRateTest, IsTheTaxOverTheTaxableLines) {
  const RateCase& c = GetParam();
  // The two functions are tested as a chain: the taxable subtotal of the lines is the base that
  // the tax is divided by, and the result is a per cent (6.50 over 100.00 is 6.5, not 0.065).
  EXPECT_EQ(ProofTaxRate(money(c.tax), ProofTaxableSubtotal(c.lines)), money(c.rate));
}

// Counting the untaxed 50.00 would give 6.50 / 150.00 = 4.3333 instead of 6.5. A TAXABLE of 3 is
// taxed just as 1 is: 13.00 / 200.00 = 6.5. With no taxable line the base is zero, and the rate is
// 0 although tax was charged. 20.00 / 300.00 fixes the rounding at four decimals, 6.6667.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProofTaxRateTest,
    ::testing::Values(RateCase{"one_taxable_line", {line("100.00", 1)}, "6.50", "6.5"},
                      RateCase{"untaxed_line_left_out", {line("100.00", 1), line("50.00", 0)}, "6.50", "6.5"},
                      RateCase{"taxable_3_counts", {line("200.00", 3)}, "13.00", "6.5"},
                      RateCase{"no_taxable_line_gives_0", {line("100.00", 0)}, "6.50", "0"},
                      RateCase{"four_places", {line("300.00", 1)}, "20.00", "6.6667"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProofPercentTest, IsZeroOverAZeroWhole) {
  // The part comes first and the whole second. A zero whole gives 0 whatever the part is.
  EXPECT_EQ(ProofPercent(money("200.00"), money("0")), money("0"));
  EXPECT_EQ(ProofPercent(money("2100.00"), money("10000.00")), money("21"));
  // The sign of the part carries through, so a credit shows a negative per cent.
  EXPECT_EQ(ProofPercent(money("-50.00"), money("200.00")), money("-25"));
}

TEST(TradeProofTotalsTest, AddEveryInvoiceWithItsLinesAndBillTheNetAmount) {
  ARINVBRecord invoice{};
  invoice.AMOUNT = money("106.50");
  invoice.TAX1 = money("4.00");
  invoice.Tax2 = money("2.50");
  invoice.FREIGHT = money("10.00");
  invoice.MISCCHARGE = money("1.00");
  invoice.PROFIT = money("12.00");
  invoice.RETENTION = money("5.00");
  TradeProofTotals totals;
  totals.add(invoice, {line("60.00", 1), line("40.00", 0)});
  // The second add passes the same invoice without lines. The subtotal stays at 60.00 + 40.00 =
  // 100.00, which shows it is summed from the lines, taxable or not, while the other totals come
  // from the invoice and double: tax is 2 x (4.00 + 2.50) = 13.00.
  totals.add(invoice, {});
  EXPECT_EQ(totals.subtotal, money("100.00"));
  EXPECT_EQ(totals.tax, money("13.00"));
  EXPECT_EQ(totals.shipping, money("20.00"));
  EXPECT_EQ(totals.other, money("2.00"));
  EXPECT_EQ(totals.profit, money("24.00"));
  EXPECT_EQ(totals.retention, money("10.00"));
  EXPECT_EQ(totals.billed, money("203.00")) << "106.50 less 5.00 retention, twice";
}

// The first four values after the name are the input. The rest is expected output, first the job's
// running figures and then the listing line, in the order in which the test body compares them.
struct BillingCase {
  const char* name;
  BYTE type;
  const char* contract;
  const char* amount;
  const char* retention;
  // the job afterwards and the line
  const char* billed;
  const char* retained;
  const char* reconciledToDate;
  const char* current;
  const char* reconciled;
  const char* currentPercent;
  const char* toDatePercent;
  const char* retainedPercent;
};

void PrintTo(const BillingCase& c, std::ostream* os) { *os << c.name; }

class CountProgressBillingTest : public ::testing::TestWithParam<BillingCase> {};

// The job starts billed 1,000.00 with 100.00 retained and 50.00 of its
// retention reconciled; the billing carries 10.00 of tax.
TEST_P(CountProgressBillingTest, CountsTheBillingIntoTheJob) {
  const BillingCase& c = GetParam();
  ProofJobFigures job{money(c.contract), money("1000.00"), money("100.00"), money("50.00")};
  ARINVBRecord invoice{};
  invoice.TYPE = c.type;
  invoice.AMOUNT = money(c.amount);
  invoice.RETENTION = money(c.retention);
  invoice.TAX1 = money("10.00");
  // The job is changed in place and the line is returned, so the line's to-date per cents already
  // include this billing.
  ProgressProofLine l = CountProgressBilling(job, invoice);
  EXPECT_EQ(job.billed, money(c.billed));
  EXPECT_EQ(job.retained, money(c.retained));
  EXPECT_EQ(job.retentionReconciled, money(c.reconciledToDate));
  EXPECT_EQ(l.current, money(c.current));
  EXPECT_EQ(l.reconciled, money(c.reconciled));
  EXPECT_EQ(l.tax, money("10.00"));
  EXPECT_EQ(l.retention, money(c.retention));
  EXPECT_EQ(l.currentPercent, money(c.currentPercent));
  EXPECT_EQ(l.toDatePercent, money(c.toDatePercent));
  EXPECT_EQ(l.retainedPercent, money(c.retainedPercent));
}

// Progress: 1,000.00 of 10,000.00 is 10 % now, 2,000.00 is 20 % to date, and 200.00 retained of
// 2,000.00 billed is 10 %. A retention billing (type 3) leaves billed at 1,000.00 and moves its
// 100.00 into the reconciled retention, 50.00 to 150.00. With a zero contract the retained per
// cent is 0 too, although 200.00 of 2,000.00 is retained.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountProgressBillingTest,
    ::testing::Values(BillingCase{"progress", 2, "10000.00", "1000.00", "100.00", "2000.00", "200.00", "50.00",
                                  "1000.00", "0", "10", "20", "10"},
                      BillingCase{"retention_billing_bills_nothing", 3, "10000.00", "100.00", "0", "1000.00",
                                  "100.00", "150.00", "0", "100.00", "0", "10", "10"},
                      BillingCase{"zero_contract_gives_no_percent", 2, "0", "1000.00", "100.00", "2000.00", "200.00",
                                  "50.00", "1000.00", "0", "0", "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressProofTotalsTest, PercentagesOfTheTotalsAreZeroWithoutAContractOrBilling) {
  ProgressProofTotals totals;
  EXPECT_EQ(totals.currentPercent(), money("0"));
  EXPECT_EQ(totals.retainedPercent(), money("0"));
  ProgressProofLine l;
  l.current = money("2000.00");
  l.retention = money("200.00");
  // The contract comes from the job figures, the billing and its retention from the line: 2,000.00
  // / 10,000.00 is 20 % and 200.00 / 2,000.00 is 10 %. The job's own retained figure is left at
  // zero here and does not affect the result.
  totals.add(l, ProofJobFigures{money("10000.00"), {}, {}, {}});
  EXPECT_EQ(totals.currentPercent(), money("20"));
  EXPECT_EQ(totals.retainedPercent(), money("10"));
}

}  // namespace
}  // namespace kv::testing
