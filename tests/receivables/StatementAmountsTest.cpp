// The statement's arithmetic: bucket captions, the aging ranges a format
// keeps, what an invoice and a receipt show, and the days past due, all
// from the statement date.
#include <gtest/gtest.h>

#include "platform/runtime/DateTime.h"
#include "receivables/StatementAmounts.h"
#include "tests/support/Money.h"

namespace kv {
namespace StatementAmountsTestInternal {

using testsupport::money;

// Compares hand-worked figures with what the statement functions return. The larger tables feed
// parameterized tests, whose bodies build a zeroed record from one row, call the function under
// test and check the resulting figures; the smaller tests loop over a local table or make single
// calls. Dates are day numbers, so a day past due is plain subtraction from one fixed statement
// date that is passed in. Amounts are written as text and turned into decimals by money, which
// keeps the cents exact in every comparison.
const LONG March15 = DATE(3, 15, 2026);

TEST(StatementCaptions, SpellTheRangesOut) {
  // Each caption begins one day after the limit before it, so 30 and 60 give lower ends of 31 and
  // 61. The last caption has no upper end and names the third limit itself.
  AgingCaptions c = StatementAgingCaptionsOf({30, 60, 90});
  EXPECT_EQ(c.first, "1 to 30 Days");
  EXPECT_EQ(c.second, "31 to 60 Days");
  EXPECT_EQ(c.third, "61 to 90 Days");
  EXPECT_EQ(c.last, "Over 90 Days");
  // Uneven limits show that the captions follow the numbers given: 7 makes the second bucket start
  // at 8, and 200 moves into the last caption.
  AgingCaptions wide = StatementAgingCaptionsOf({7, 120, 200});
  EXPECT_EQ(wide.second, "8 to 120 Days");
  EXPECT_EQ(wide.last, "Over 200 Days");
}

TEST(StatementAgingDay, IsTheStatementDateElseToday) {
  // A statement date that is set wins even though the other day is 20 days later. 0 means no
  // statement date, and the second argument takes its place.
  EXPECT_EQ(StatementAgingDay(March15, March15 + 20), March15);
  EXPECT_EQ(StatementAgingDay(0, March15 + 20), March15 + 20);
}

// daysPastDue is negative for an item that is not yet due; kept is the expected answer for that
// range code.
struct RangeCase {
  const char* name;
  BYTE range;
  long daysPastDue;
  bool kept;
};
// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// struct. A failure then prints the row's name instead of raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// A range leaves out the limit below it and takes in its own: day 30 belongs to range 1 and day 31
// to range 2, day 120 to range 4 and day 121 to range 5. Range 9 needs at least one day past due,
// so an item due on the day itself drops out. Range 0 and the unlisted code 7 keep even what is
// not yet due.
const RangeCase rangeCases[] = {
    {"AllKeepsCurrent", 0, -5, true},
    {"FirstDropsCurrent", 1, 0, false},
    {"FirstKeepsOneDay", 1, 1, true},
    {"FirstKeepsD1", 1, 30, true},
    {"SecondStartsAfterD1", 2, 31, true},
    {"SecondDropsD1", 2, 30, false},
    {"SecondKeeps45", 2, 45, true},
    {"ThirdEndsAtD3", 3, 90, true},
    {"ThirdDropsPastD3", 3, 91, false},
    {"FourthStartsAfterD3", 4, 91, true},
    {"FourthEndsAtD4", 4, 120, true},
    {"FifthStartsAfterD4", 5, 121, true},
    {"FifthDropsD4", 5, 120, false},
    {"PastDueKeepsOneDay", 9, 1, true},
    {"PastDueDropsDueToday", 9, 0, false},
    {"UnknownRangeKeepsAll", 7, -30, true},
};

class StatementRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(StatementRangeTest, CountsDaysFromTheAgingDay) {
  const RangeCase& c = GetParam();
  // The 120 stands apart from the three bucket limits. In the table it separates range 4 from
  // range 5, which share the days after 90.
  StatementLimits limits{{30, 60, 90}, 120};
  // The item's date is worked back from the statement date: 45 gives a date 45 days before it, and
  // -5 one five days after it. The cast brings the long result back to LONG.
  EXPECT_EQ(InStatementAgingRange(c.range, limits, March15, static_cast<LONG>(March15 - c.daysPastDue)), c.kept);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Cases, StatementRangeTest, ::testing::ValuesIn(rangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The amounts up to paid fill the records, and billed, retained and balance are expected results.
// paid is both: it goes in as input and must come back unchanged.
struct InvoiceCase {
  const char* name;
  BYTE type;
  const char *amount, *tax, *retention, *retentionReconciled, *retentionBilled, *discountReconciled, *paid;
  const char *billed, *retained, *balance;
  bool open;
};
void PrintTo(const InvoiceCase& c, std::ostream* os) { *os << c.name; }

const InvoiceCase invoiceCases[] = {
    {"Unpaid", 0, "500.00", "0", "0", "0", "0", "0", "0", "500.00", "0", "500.00", true},
    {"PartlyPaid", 0, "500.00", "0", "0", "0", "0", "0", "200.00", "500.00", "0", "300.00", true},
    // A trade invoice's amount already holds its tax.
    {"TradeTaxIsInTheAmount", 0, "500.00", "40.00", "0", "0", "0", "0", "0", "500.00", "0", "500.00", true},
    {"ProgressBillingAddsItsTaxes", 2, "1000.00", "80.00", "0", "0", "0", "0", "0", "1080.00", "0", "1080.00", true},
    {"RetentionIsHeldOutOfTheBalance", 2, "1000.00", "0", "100.00", "0", "0", "0", "900.00", "1000.00", "100.00",
     "0.00", true},
    {"RetentionBilledLeavesBoth", 2, "1000.00", "0", "100.00", "0", "100.00", "0", "0", "900.00", "0.00", "900.00",
     true},
    {"DiscountReconciledIsNotOwed", 0, "500.00", "0", "0", "0", "0", "10.00", "490.00", "490.00", "0", "0.00",
     false},
};

class StatementInvoiceTest : public ::testing::TestWithParam<InvoiceCase> {};

TEST_P(StatementInvoiceTest, ShowsBilledRetainedPaidAndBalance) {
  const InvoiceCase& c = GetParam();
  ARINVRecord invoice{};
  invoice.Type = c.type;
  invoice.Amount = money(c.amount);
  invoice.Tax1 = money(c.tax);
  invoice.Retention = money(c.retention);
  invoice.RetentionReconciled = money(c.retentionReconciled);
  invoice.RetentionBillingsApplied = money(c.retentionBilled);
  invoice.DiscountReconciled = money(c.discountReconciled);
  // The paid amount is given twice and must agree: StatementInvoiceOpen sees only the invoice
  // record, while the figures are also handed the posted applications.
  invoice.AmountReconciled = money(c.paid);
  Applications posted;
  posted.amount = money(c.paid);
  StatementInvoiceFigures f = StatementInvoiceFiguresOf(invoice, posted);
  EXPECT_EQ(f.billed, money(c.billed));
  EXPECT_EQ(f.retained, money(c.retained));
  EXPECT_EQ(f.paid, money(c.paid));
  EXPECT_EQ(f.balance, money(c.balance));
  EXPECT_EQ(StatementInvoiceOpen(invoice), c.open);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatementInvoiceTest, ::testing::ValuesIn(invoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The invoice section's discount total adds an invoice's whole discount
// while the invoice is open, whatever was taken of it, and nothing once it
// is paid: on paper and in the workbook alike.
TEST(StatementInvoiceDiscount, IsTheWholeDiscountOfAnOpenInvoice) {
  struct Case {
    const char* payStatus;
    const char* discount;
    const char* taken;
    const char* retention;
    const char* counted;
  };
  const Case cases[] = {
      {"O", "20.00", "0", "0", "20.00"},
      {"O", "20.00", "10.00", "0", "20.00"},
      {"O", "20.00", "0", "50.00", "20.00"},
      {"P", "20.00", "20.00", "0", "0.00"},
      {"O", "0", "0", "0", "0.00"},
  };
  for (const Case& c : cases) {
    ARINVRecord invoice{};
    invoice.Amount = money("1000.00");
    invoice.PayStatusFlag = c.payStatus;
    invoice.Discount = money(c.discount);
    invoice.Retention = money(c.retention);
    Applications posted;
    posted.discount = money(c.taken);
    // Only the invoice's own discount may count here; the 10.00 taken and the 50.00 of retention
    // in the rows are there to show that neither lowers the 20.00.
    Decimal counted = StatementInvoiceFiguresOf(invoice, posted).openDiscount;
    EXPECT_EQ(counted, money(c.counted)) << c.payStatus << " " << c.discount << " " << c.taken << " " << c.retention;
    // The text is checked besides the value, so a discount of 0 has to come out as 0.00.
    EXPECT_EQ(counted.toString(), std::string(c.counted)) << "two places, as the amounts have";
  }
}

// discount and retention are stored on the receipt, linkDiscount and linkRetention on its
// applications. They are separate inputs because the discount column depends on how far the two
// sides differ.
struct ReceiptCase {
  const char* name;
  const char *amount, *fee, *refund, *applied, *discount, *retention, *linkDiscount, *linkRetention;
  const char *unapplied, *received, *allocated, *column;
};
void PrintTo(const ReceiptCase& c, std::ostream* os) { *os << c.name; }

const ReceiptCase receiptCases[] = {
    {"Unapplied", "100.00", "0", "0", "0", "0", "0", "0", "0", "100.00", "100.00", "0", "0"},
    // The card fee is on top of the amount: it never reduces what is unapplied.
    {"CardFeeIsNotTakenOff", "1000.00", "30.00", "0", "600.00", "0", "0", "0", "0", "400.00", "1030.00", "600.00",
     "0"},
    {"RefundIsTakenOff", "1000.00", "0", "150.00", "600.00", "0", "0", "0", "0", "250.00", "1000.00", "750.00", "0"},
    {"FullyApplied", "500.00", "0", "0", "500.00", "0", "0", "0", "0", "0", "500.00", "500.00", "0"},
    {"DiscountOnly", "490.00", "0", "0", "490.00", "10.00", "0", "10.00", "0", "0", "490.00", "490.00", "0.00"},
    {"DiscountNotAllOnLinks", "490.00", "0", "0", "490.00", "10.00", "0", "4.00", "0", "0", "490.00", "490.00",
     "-6.00"},
    {"RetentionOnly", "900.00", "0", "0", "900.00", "0", "100.00", "0", "60.00", "0", "900.00", "900.00", "-40.00"},
    {"DiscountAndRetention", "900.00", "0", "0", "900.00", "10.00", "100.00", "10.00", "100.00", "0", "900.00",
     "900.00", "-110.00"},
};

class StatementReceiptTest : public ::testing::TestWithParam<ReceiptCase> {};

TEST_P(StatementReceiptTest, ShowsUnappliedAsAmountLessAppliedAndRefund) {
  const ReceiptCase& c = GetParam();
  ARRCPTRecord receipt{};
  receipt.Amount = money(c.amount);
  receipt.CreditCardFee = money(c.fee);
  receipt.REFUNDAMOUNT = money(c.refund);
  receipt.DiscountTaken = money(c.discount);
  receipt.RetentionPaid = money(c.retention);
  Applications links;
  links.amount = money(c.applied);
  links.discount = money(c.linkDiscount);
  links.retention = money(c.linkRetention);
  StatementReceiptFigures f = StatementReceiptFiguresOf(receipt, links);
  EXPECT_EQ(f.unapplied, money(c.unapplied));
  // What is unapplied ages as a credit, so 400.00 left over enters the buckets as -400.00.
  EXPECT_EQ(f.aged, -money(c.unapplied));
  EXPECT_EQ(f.received, money(c.received));
  EXPECT_EQ(f.allocated, money(c.allocated));
  EXPECT_EQ(f.discountColumn, money(c.column));
  EXPECT_EQ(f.fee, money(c.fee));
  EXPECT_EQ(f.refunded, money(c.refund));
}

INSTANTIATE_TEST_SUITE_P(Cases, StatementReceiptTest, ::testing::ValuesIn(receiptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatementJobAllocation, AddsTheAmountReceivedOfEachLinkLeavingDiscountAndRetentionOut) {
  Decimal allocated;
  // 600.00 + 150.50 - 50.00 gives 700.50, a negative link lowering the sum. Had the discount and
  // retention of the three links been added, the result would be 790.50.
  for (const char* received : {"600.00", "150.50", "-50.00"}) {
    ARINVRECRecord link{};
    link.AmountReceived = money(received);
    link.DiscountTaken = money("10.00");
    link.RetentionReceived = money("20.00");
    AddJobAllocation(allocated, link);
  }
  EXPECT_EQ(allocated, money("700.50"));
}

TEST(StatementDaysPastDue, CountFromTheStatementDateWhileSomethingIsOwed) {
  EXPECT_EQ(StatementDaysPastDue(March15, March15 - 10, money("5.00")), 10);
  EXPECT_EQ(StatementDaysPastDue(March15, March15, money("5.00")), 0);
  // An item due three days after the statement date counts 0 days, not -3.
  EXPECT_EQ(StatementDaysPastDue(March15, March15 + 3, money("5.00")), 0);
  // A default Decimal is zero: with nothing owed, ten days late still counts as 0.
  EXPECT_EQ(StatementDaysPastDue(March15, March15 - 10, Decimal()), 0);
}

// A receipt of 100.00 dated 45 days before the statement date lies in the
// second bucket as a credit.
TEST(StatementReceiptAging, AgesByTheStatementDate) {
  // From 29 January there are 2 days to the end of the month, 28 in February and 15 in March,
  // which makes 45 and falls between 31 and 60. The negative sign is carried into the bucket.
  AgedAmounts aged = AgeAmount({30, 60, 90}, March15, DATE(1, 29, 2026), money("-100.00"));
  EXPECT_EQ(aged[static_cast<std::size_t>(AgingBucket::Second)], money("-100.00"));
}

// The stamp shows for more days past due than the format's count, never
// for exactly the count; it reads in days.
TEST(StatementPastDueStamp, ShowsForMoreDaysThanTheCount) {
  struct Case {
    bool on;
    USHORT days, count;
    bool shown;
  };
  // A count of 0 shows the stamp from the first day past due but not on day 0. When the stamp is
  // switched off, even 90 days against 30 do not show it.
  const Case cases[] = {{true, 30, 30, false}, {true, 31, 30, true},  {true, 1, 1, false},
                        {true, 2, 1, true},    {true, 1, 0, true},    {true, 0, 0, false},
                        {false, 90, 30, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(PastDueStampShown(c.on, c.days, c.count), c.shown) << c.on << " " << c.days << " " << c.count;
  }
  EXPECT_EQ(PastDueStampText(1), "1 DAY");
  EXPECT_EQ(PastDueStampText(42), "42 DAYS");
}


}  // namespace StatementAmountsTestInternal
}  // namespace kv
