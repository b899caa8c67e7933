// The aging rule: which bucket an amount due on a date falls in, seen on a
// day, under the company's day limits; the captions of the buckets; the
// due-date ranges of the format form; and what an aging report shows of
// an invoice and of a receipt.
#include <gtest/gtest.h>

#include "platform/runtime/DateTime.h"
#include "receivables/AgingAmounts.h"
#include "receivables/AgingRule.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// Works out aging results from values held in memory and compares them with tables of expected
// figures. The bucket tests share this one day as the day of the report, so their results do not
// depend on the clock; a due date is given as a calendar date or as this day minus a count of
// days. The bucket and invoice tables run as parameterized tests, one test per row, while the
// captions, overdue ranges and receipts are looped over inside a single test.
const LONG June1 = DATE(6, 1, 2025);

struct BucketCase {
  const char* name;
  AgingLimits limits;
  LONG due;
  AgingBucket bucket;
};

// GoogleTest finds this overload by the argument's type and prints the case name on a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const BucketCase& c, std::ostream* os) { *os << c.name; }

// Rows that subtract days need June1 to be initialized already, so it must stay above this table.
// Each range starts one day after the limit before it: limits 60, 30, 90 give 1-60, 61-30 and
// 31-90. The second holds no day, so 75 days late falls to the third. With 10, 60, 30 the third
// range, 61-30, is the empty one, and 70 days goes to the last bucket.
const BucketCase bucketCases[] = {
    {"DueTodayIsCurrent", {30, 60, 90}, DATE(6, 1, 2025), AgingBucket::Current},
    {"DueLaterIsCurrent", {30, 60, 90}, DATE(7, 4, 2025), AgingBucket::Current},
    {"OneDayPastDue", {30, 60, 90}, DATE(5, 31, 2025), AgingBucket::First},
    {"ThirtyDaysIsStillFirst", {30, 60, 90}, DATE(5, 2, 2025), AgingBucket::First},
    {"ThirtyOneDaysIsSecond", {30, 60, 90}, DATE(5, 1, 2025), AgingBucket::Second},
    {"SixtyOneDaysIsThird", {30, 60, 90}, DATE(4, 1, 2025), AgingBucket::Third},
    {"NinetyDaysIsStillThird", {30, 60, 90}, DATE(3, 3, 2025), AgingBucket::Third},
    {"NinetyOneDaysIsLast", {30, 60, 90}, DATE(3, 2, 2025), AgingBucket::Last},
    {"NoDueDateIsLast", {30, 60, 90}, 0, AgingBucket::Last},
    {"NoDueDateIsLastEvenWithWideLimits", {250, 252, 255}, 0, AgingBucket::Last},
    // Out of order: 45 days lies in both 1-60 and 31-90; the first holds it.
    {"OverlappingLimitsTakeTheFirstBucket", {60, 30, 90}, June1 - 45, AgingBucket::First},
    {"OverlappingLimitsPastTheFirstRange", {60, 30, 90}, June1 - 75, AgingBucket::Third},
    {"AllLimitsZeroPutsPastDueLast", {0, 0, 0}, June1 - 1, AgingBucket::Last},
    {"AllLimitsZeroKeepsCurrent", {0, 0, 0}, June1, AgingBucket::Current},
    {"AnEmptyMiddleRangeIsSkipped", {10, 60, 30}, June1 - 70, AgingBucket::Last},
};

class AgingBucketTest : public ::testing::TestWithParam<BucketCase> {};

TEST_P(AgingBucketTest, PlacesTheAmountInExactlyOneBucket) {
  const BucketCase& c = GetParam();
  // The bucket is asked for directly and then seen through the split amount, so the two functions
  // must agree.
  EXPECT_EQ(AgingBucketOf(c.limits, June1, c.due), c.bucket);
  AgedAmounts aged = AgeAmount(c.limits, June1, c.due, money("123.45"));
  for (std::size_t i = 0; i < AgingBucketCount; ++i) {
    // The enumerator's value serves as the index into the amounts, so the order of AgingBucket and
    // the order of the array must match.
    EXPECT_EQ(aged[i], i == static_cast<std::size_t>(c.bucket) ? money("123.45") : Decimal()) << i;
  }
  EXPECT_EQ(SumOfBuckets(aged), money("123.45"));
}

// GoogleTest builds the test's name from the case name, which must therefore be unique in the
// table and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, AgingBucketTest, ::testing::ValuesIn(bucketCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the limits, every past-due day count lands in one bucket, so a
// total of the buckets is always the total of the amounts.
TEST(AgingRule, EveryDayCountLandsSomewhereUnderAnyLimits) {
  // The sets include falling, equal and zero limits. With 5, 5, 5 the second and third ranges are
  // both 6-5 and empty, so day 6 must go straight to the last bucket.
  const AgingLimits limitSets[] = {{30, 60, 90}, {60, 30, 90}, {90, 60, 30}, {0, 0, 0}, {255, 0, 10}, {5, 5, 5}};
  for (const AgingLimits& limits : limitSets) {
    // Negative counts are amounts not yet due, and 300 passes the largest limit used, 255, so each
    // set is tried on both sides of its limits.
    for (long days = -3; days <= 300; ++days) {
      AgedAmounts aged = AgeAmount(limits, June1, June1 - days, money("1.00"));
      int filled = 0;
      for (const Decimal& a : aged) filled += a.isZero() ? 0 : 1;
      // Exactly one filled bucket rules out both a gap, which would give 0, and an amount counted
      // in two overlapping ranges, which would give 2.
      EXPECT_EQ(filled, 1) << limits.d1 << "/" << limits.d2 << "/" << limits.d3 << " days " << days;
    }
  }
}

TEST(AgingRule, CaptionsNameTheRangesAndAreCutToTheirColumns) {
  struct Case {
    AgingLimits limits;
    AgingCaptions captions;
  };
  // The first three captions are cut to ten characters, so "101-120 Days" ends as "101-120 Da",
  // while "1-100 Days" just fits. The last caption is wider: "Over 150 Days" stays whole. Limits
  // out of order are printed as they are, not sorted.
  const Case cases[] = {
      {{30, 60, 90}, {"1-30 Days", "31-60 Days", "61-90 Days", "Over 90 Days"}},
      {{60, 30, 90}, {"1-60 Days", "61-30 Days", "31-90 Days", "Over 90 Days"}},
      {{100, 120, 150}, {"1-100 Days", "101-120 Da", "121-150 Da", "Over 150 Days"}},
      {{0, 0, 0}, {"1-0 Days", "1-0 Days", "1-0 Days", "Over 0 Days"}},
  };
  for (const Case& c : cases) {
    AgingCaptions got = AgingCaptionsOf(c.limits);
    EXPECT_EQ(got.first, c.captions.first);
    EXPECT_EQ(got.second, c.captions.second);
    EXPECT_EQ(got.third, c.captions.third);
    EXPECT_EQ(got.last, c.captions.last);
  }
}

TEST(AgingRule, OverdueRangesOfTheFormatForm) {
  struct Case {
    const char* range;
    long days;
    // Empty means that the text is no range at all, which is different from false, a valid range
    // that the days lie outside.
    std::optional<bool> in;
  };
  // Both ends of a range belong to it, while "121+" starts at 121 and has no upper end. Trailing
  // blanks are ignored, but a missing first number or a stray letter makes the text no range.
  const Case cases[] = {
      {"31-60", 30, false}, {"31-60", 31, true},  {"31-60", 60, true},  {"31-60", 61, false},
      {"121+", 120, false}, {"121+", 121, true},  {"121+", 4000, true}, {"1-30      ", 5, true},
      {"User", 5, std::nullopt}, {"", 5, std::nullopt}, {"-30", 5, std::nullopt}, {"12x+", 50, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(InOverdueRange(c.range, c.days), c.in) << c.range << " " << c.days;
}

struct InvoiceCase {
  const char* name;
  BYTE type;
  const char* amount;
  const char* tax;
  const char* retention;
  const char* discount;
  const char* discountTaken;
  const char* retentionBilled;
  // Given in the order amount, discount, retention. The amount includes the retention part: 940.00
  // with 40.00 of retention pays 900.00 of the billing itself.
  Applications posted;
  const char* open;
  const char* openDiscount;
  const char* heldRetention;
  // "D" for an available discount, "R" for held retention, "B" for both, and empty for neither.
  const char* mark;
};

void PrintTo(const InvoiceCase& c, std::ostream* os) { *os << c.name; }

// Type 2 adds the tax and holds back the retention: 1000.00 + 60.00 - 150.00 leaves 910.00 open.
// Type 0 leaves the tax out of the sum. Retention still held is what was neither received nor
// billed again: 100.00 - 40.00 - 30.00 = 30.00. A discount is offered only while something is
// open, so the unused 6.00 drops to zero once the 300.00 is paid.
const InvoiceCase invoiceCases[] = {
    {"UnpaidTradeInvoice", 0, "500.00", "0", "0", "0", "0", "0", {}, "500.00", "0", "0", ""},
    {"TradeInvoiceKeepsItsTaxInItsAmount", 0, "1000.00", "60.00", "0", "0", "0", "0", {}, "1000.00", "0", "0", ""},
    {"ProgressBillingOwesItsTaxesOnTop", 2, "1000.00", "60.00", "150.00", "0", "0", "0", {}, "910.00", "0",
     "150.00", "R"},
    {"PartPaymentAndDiscountTaken", 0, "300.00", "0", "0", "0", "0", "0",
     {money("100.00"), money("5.00"), Decimal()}, "195.00", "0", "0", ""},
    {"DiscountStillAvailableWhileOpen", 0, "300.00", "0", "0", "6.00", "1.00", "0", {}, "300.00", "5.00", "0", "D"},
    {"NoDiscountOnceTheAmountIsPaid", 0, "300.00", "0", "0", "6.00", "0", "0", {money("300.00"), Decimal(), Decimal()},
     "0", "0", "0", ""},
    {"OpenOnlyByItsRetention", 2, "1000.00", "0", "100.00", "0", "0", "0", {money("900.00"), Decimal(), Decimal()}, "0",
     "0", "100.00", "R"},
    {"RetentionReceivedAndBilledAgain", 2, "1000.00", "0", "100.00", "0", "0", "30.00",
     {money("940.00"), Decimal(), money("40.00")}, "0", "0", "30.00", "R"},
    {"DiscountAndRetentionBoth", 1, "400.00", "0", "40.00", "8.00", "0", "0", {}, "360.00", "8.00", "40.00", "B"},
};

class InvoiceAgingTest : public ::testing::TestWithParam<InvoiceCase> {};

TEST_P(InvoiceAgingTest, OpenAmountDiscountAndRetention) {
  const InvoiceCase& c = GetParam();
  // The braces zero the fields that the case does not set.
  ARINVRecord invoice{};
  invoice.Type = c.type;
  invoice.Amount = money(c.amount);
  invoice.Tax1 = money(c.tax);
  invoice.Retention = money(c.retention);
  invoice.Discount = money(c.discount);
  invoice.DiscountReconciled = money(c.discountTaken);
  invoice.RetentionBillingsApplied = money(c.retentionBilled);
  AgingFigures f = InvoiceAgingFigures(invoice, c.posted);
  EXPECT_EQ(f.open, money(c.open));
  EXPECT_EQ(f.discount, money(c.openDiscount));
  EXPECT_EQ(f.retention, money(c.heldRetention));
  EXPECT_EQ(DiscountRetentionMark(f), c.mark);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvoiceAgingTest, ::testing::ValuesIn(invoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiptAging, TheUnappliedPartIsACredit) {
  struct Case {
    const char* name;
    const char* amount;
    const char* retentionPaid;
    const char* discountTaken;
    Applications applications;
    const char* refund;
    const char* refundRetention;
    // The refund lowers the credit only when this is not zero: 200.00 less 150.00 applied less
    // 50.00 refunded leaves 0, but with 0 here the credit stays at -50.00.
    LONG refundDone;
    const char* open;
    const char* retention;
    const char* discount;
  };
  // Credits are negative. Retention paid is part of the receipt's amount but is followed apart
  // from it: of 500.00 with 100.00 retention, applying 400.00 without retention leaves 0 open and
  // -100.00 of retention.
  const Case cases[] = {
      {"Unapplied", "200.00", "0", "0", {}, "0", "0", 0, "-200.00", "0", "0"},
      {"PartApplied", "200.00", "0", "0", {money("150.00"), Decimal(), Decimal()}, "0", "0", 0, "-50.00", "0", "0"},
      {"FullyApplied", "200.00", "0", "0", {money("200.00"), Decimal(), Decimal()}, "0", "0", 0, "0", "0", "0"},
      {"RefundedByCheck", "200.00", "0", "0", {money("150.00"), Decimal(), Decimal()}, "50.00", "0", 1, "0", "0",
       "0"},
      {"RefundNotYetMadeStillCredits", "200.00", "0", "0", {money("150.00"), Decimal(), Decimal()}, "50.00", "0", 0,
       "-50.00", "0", "0"},
      {"RetentionPaidAndApplied", "500.00", "100.00", "0", {money("500.00"), Decimal(), money("100.00")}, "0", "0", 0,
       "0", "0", "0"},
      {"RetentionPaidNotYetApplied", "500.00", "100.00", "0", {money("400.00"), Decimal(), Decimal()}, "0", "0", 0,
       "0", "-100.00", "0"},
      {"DiscountTakenByItsApplications", "200.00", "0", "4.00", {money("200.00"), money("4.00"), Decimal()}, "0", "0",
       0, "0", "0", "0"},
  };
  for (const Case& c : cases) {
    ARRCPTRecord receipt{};
    receipt.Amount = money(c.amount);
    receipt.RetentionPaid = money(c.retentionPaid);
    receipt.DiscountTaken = money(c.discountTaken);
    receipt.REFUNDAMOUNT = money(c.refund);
    receipt.REFUNDRETENTION = money(c.refundRetention);
    // Set apart from the refund amounts, because a receipt can carry a refund that has not been
    // made yet.
    receipt.REFUNDDONE = c.refundDone;
    AgingFigures f = ReceiptAgingFigures(receipt, c.applications);
    EXPECT_EQ(f.open, money(c.open)) << c.name;
    EXPECT_EQ(f.retention, money(c.retention)) << c.name;
    EXPECT_EQ(f.discount, money(c.discount)) << c.name;
  }
}

}  // namespace
}  // namespace kv
