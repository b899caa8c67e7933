// The money of a posted receipt: what the list shows as received and as not
// applied, what the balance takes as paid on account, whether it is
// reconciled; and its applications read from ARINVREC.
#include <gtest/gtest.h>

#include "platform/data/ViewManager.h"
#include "receivables/ReceiptAmounts.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// Amounts are kept as text so that a case can be written at compile time and turned into Decimal
// by record(). A case names just the fields it cares about, and the rest stay zero. Designated
// initializers must follow the order of declaration, so moving a member here can stop the cases
// below from compiling.
struct ReceiptRow {
  const char* amount = "0";
  const char* fee = "0";
  BYTE misc = 0;
  const char* refund = "0";
  const char* refundRetention = "0";
  LONG refundDone = 0;
  const char* retentionPaid = "0";
};

// Starts from a zeroed record and leaves ReceiptNumber unset. A test that stores the result has to
// put the number in afterwards.
ARRCPTRecord record(const ReceiptRow& row) {
  ARRCPTRecord receipt{};
  receipt.Amount = money(row.amount);
  receipt.CreditCardFee = money(row.fee);
  receipt.MiscReceipt = row.misc;
  receipt.REFUNDAMOUNT = money(row.refund);
  receipt.REFUNDRETENTION = money(row.refundRetention);
  receipt.REFUNDDONE = row.refundDone;
  receipt.RetentionPaid = money(row.retentionPaid);
  return receipt;
}

// The last two figures part ways over refunds. With 150.00 received, 100.00 applied and a refund
// of 50.00 that includes 20.00 of retention, the list shows 150 - 100 - 50 = 0, while the balance
// takes 150 - 100 - (50 - 20) = 20.00.
struct ReceiptCase {
  const char* name;
  ReceiptRow receipt;
  const char* applied;
  const char* withFee;
  const char* unapplied;  // as the receipt list shows it
  const char* onAccount;  // as the balance takes it
};

// googletest finds this through the namespace of the argument and prints the case name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const ReceiptCase& c, std::ostream* os) { *os << c.name; }

class ReceiptAmountsCases : public ::testing::TestWithParam<ReceiptCase> {};

// The card fee enters the first figure alone: 100.00 with a fee of 3.50 is shown as 103.50, yet
// with 100.00 applied nothing is left unapplied or on account.
TEST_P(ReceiptAmountsCases, AreWorkedOutFromTheRecordAndWhatItApplied) {
  ARRCPTRecord receipt = record(GetParam().receipt);
  Decimal applied = money(GetParam().applied);
  EXPECT_EQ(ReceiptAmountWithFee(receipt), money(GetParam().withFee));
  EXPECT_EQ(ReceiptUnappliedAmount(receipt, applied), money(GetParam().unapplied));
  EXPECT_EQ(ReceiptOnAccountAmount(receipt, applied), money(GetParam().onAccount));
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, ReceiptAmountsCases,
    ::testing::Values(
        ReceiptCase{"FullyApplied", {.amount = "100.00"}, "100.00", "100.00", "0", "0"},
        ReceiptCase{"NotWhollyApplied", {.amount = "100.00"}, "60.00", "100.00", "40.00", "40.00"},
        ReceiptCase{"CardFeeIsShownWithTheAmountOnly", {.amount = "100.00", .fee = "3.50"}, "100.00", "103.50", "0",
                    "0"},
        ReceiptCase{"OverpaymentKeptOnAccount", {.amount = "150.00"}, "100.00", "150.00", "50.00", "50.00"},
        ReceiptCase{"OverpaymentRefunded", {.amount = "150.00", .refund = "50.00", .refundDone = 1}, "100.00",
                    "150.00", "0", "0"},
        // The list takes the refund off before its check went out; the balance only after.
        ReceiptCase{"RefundCheckNotYetWritten", {.amount = "150.00", .refund = "50.00"}, "100.00", "150.00", "0",
                    "50.00"},
        ReceiptCase{"RefundIncludingRetention",
                    {.amount = "150.00", .refund = "50.00", .refundRetention = "20.00", .refundDone = 1}, "100.00",
                    "150.00", "0", "20.00"},
        ReceiptCase{"MiscellaneousReceiptPaysNothingOwed", {.amount = "25.00", .misc = 1}, "0", "25.00", "0", "0"},
        ReceiptCase{"NothingApplied", {.amount = "80.00"}, "0", "80.00", "80.00", "80.00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReconcileCase {
  const char* name;
  ReceiptRow receipt;
  Applications applied;
  bool reconciled;
};

void PrintTo(const ReconcileCase& c, std::ostream* os) { *os << c.name; }

class ReceiptReconciliation : public ::testing::TestWithParam<ReconcileCase> {};

// Both halves must match. With 100.00 received and applied but 10.00 of retention paid, the
// receipt stays open until the links carry that 10.00 as well. A refund does not fill the gap:
// 150.00 received with 100.00 applied is still unreconciled after 50.00 was paid back.
TEST_P(ReceiptReconciliation, NeedsAmountAndRetentionAccountedFor) {
  EXPECT_EQ(ReceiptReconciled(record(GetParam().receipt), GetParam().applied), GetParam().reconciled);
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, ReceiptReconciliation,
    ::testing::Values(
        ReconcileCase{"WhollyApplied", {.amount = "100.00"}, {money("100.00"), {}, {}}, true},
        ReconcileCase{"NotWhollyApplied", {.amount = "100.00"}, {money("60.00"), {}, {}}, false},
        ReconcileCase{"DiscountsDoNotCount", {.amount = "100.00"}, {money("100.00"), money("5.00"), {}}, true},
        ReconcileCase{"RetentionNotApplied", {.amount = "100.00", .retentionPaid = "10.00"}, {money("100.00"), {}, {}},
                      false},
        ReconcileCase{"RetentionApplied",
                      {.amount = "100.00", .retentionPaid = "10.00"},
                      {money("100.00"), {}, money("10.00")},
                      true},
        ReconcileCase{"ARefundDoesNotReconcile", {.amount = "150.00", .refund = "50.00", .refundDone = 1},
                      {money("100.00"), {}, {}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The refund figure includes the retention part, so 150.00 less 40.00 leaves 110.00. A record
// without a refund gives zero.
TEST(RefundOtherThanRetention, IsWhatTheCheckPaidBackBesidesRetention) {
  EXPECT_EQ(RefundOtherThanRetention(record({.refund = "150.00", .refundRetention = "40.00"})), money("110.00"));
  EXPECT_EQ(RefundOtherThanRetention(record({})), money("0"));
}

// AddApplication adds to the running totals, so the same link record can be refilled and passed
// again. The settled amount is payment plus discount, 100.00 + 2.00; the 10.00 of retention is not
// added on top.
TEST(Applications, AddUpAndSettleWithTheirDiscounts) {
  Applications applications;
  ARINVRECRecord link{};
  link.AmountReceived = money("60.00");
  link.DiscountTaken = money("1.20");
  link.RetentionReceived = money("6.00");
  AddApplication(applications, link);
  link.AmountReceived = money("40.00");
  link.DiscountTaken = money("0.80");
  link.RetentionReceived = money("4.00");
  AddApplication(applications, link);
  EXPECT_EQ(applications.amount, money("100.00"));
  EXPECT_EQ(applications.discount, money("2.00"));
  EXPECT_EQ(applications.retention, money("10.00"));
  EXPECT_EQ(SettledAmount(applications), money("102.00"));
}

}  // namespace

namespace testing {
namespace {

// Receipt 50 paid invoices 7 and 8 in periods 3, 4 and 5; receipt 51 paid
// invoice 7 too.
class ApplicationsOnFile : public DataTest {
protected:
  // The base fixture has to be set up before a table can be created. A fatal assertion in here
  // makes googletest skip the test body, so no test runs on half-filled links.
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARINVREC);
    struct Link {
      ULONG receipt, invoice;
      USHORT period;
      const char* amount;
      const char* discount;
    };
    ULONG id = 0;
    for (const Link& l : {Link{50, 7, 3, "100.00", "2.00"}, Link{50, 8, 4, "30.00", "0"},
                          Link{50, 7, 5, "5.00", "0"}, Link{51, 7, 4, "45.00", "1.00"}}) {
      // Clears the shared record buffer, so fields not assigned below do not carry over from the
      // link added before.
      CLEAR(ARINVREC);
      ARIR.RECORDID = ++id;
      ARIR.ReceiptNumber = l.receipt;
      ARIR.InvoiceID = l.invoice;
      ARIR.FiscalPeriod = l.period;
      ARIR.AmountReceived = testsupport::money(l.amount);
      ARIR.DiscountTaken = testsupport::money(l.discount);
      ADD(ARINVREC);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }
};

// byReceipt decides whether number is a receipt or an invoice. An empty throughPeriod sets no
// limit.
struct ReadCase {
  const char* name;
  bool byReceipt;
  ULONG number;
  PeriodLimit throughPeriod;
  const char* amount;
  const char* discount;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ApplicationsRead : public ApplicationsOnFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ApplicationsRead, AddUpTheLinksOfTheDocumentInThePeriods) {
  const ReadCase& c = GetParam();
  Applications applied;
  ScanResult scan = c.byReceipt ? ReadApplicationsOfReceipt(c.number, c.throughPeriod, applied)
                                : ReadApplicationsToInvoice(c.number, c.throughPeriod, applied);
  ASSERT_FALSE(scan.failed()) << ERROR();
  EXPECT_EQ(applied.amount, testsupport::money(c.amount));
  EXPECT_EQ(applied.discount, testsupport::money(c.discount));
}

INSTANTIATE_TEST_SUITE_P(
    Links, ApplicationsRead,
    ::testing::Values(ReadCase{"ReceiptEveryPeriod", true, 50, std::nullopt, "135.00", "2.00"},
                      ReadCase{"ReceiptThroughPeriod4", true, 50, USHORT{4}, "130.00", "2.00"},
                      ReadCase{"ReceiptThroughPeriod2", true, 50, USHORT{2}, "0", "0"},
                      ReadCase{"InvoiceEveryPeriod", false, 7, std::nullopt, "150.00", "3.00"},
                      ReadCase{"InvoiceThroughPeriod4", false, 7, USHORT{4}, "145.00", "3.00"},
                      ReadCase{"NoLinks", false, 9, std::nullopt, "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A document without links also leaves zero totals but succeeds, as the NoLinks case shows.
// Callers therefore have to test failed() before they believe a zero, and can take the cause from
// the scan's error.
TEST_F(ApplicationsOnFile, AFailedReadIsAFailureAndNeverNoApplications) {
  Applications applied;
  FailNext(ARINVREC, FileOperation::Read, ErrorCode::DriverError, "11", "database disk image is malformed");
  ScanResult scan = ReadApplicationsOfReceipt(50, std::nullopt, applied);
  EXPECT_TRUE(scan.failed());
  EXPECT_EQ(scan.error.driverMessage, "database disk image is malformed");
  EXPECT_EQ(ERRORFILE(), "ARInvRec");
}

// The SQL form of the unapplied amount, which the database sums over a list
// of receipts, gives what the rule gives each receipt from the
// applications it reads: every application of every period, the refund
// taken off, nothing for a miscellaneous receipt even with a link.
TEST_F(ApplicationsOnFile, TheSqlFormOfTheUnappliedAmountIsTheRule) {
  openNew(ARRCPT);
  CLEAR(ARINVREC);
  // The fixture already used record ids 1 to 4, so this link takes one well clear of them.
  ARIR.RECORDID = 99;
  ARIR.ReceiptNumber = 53;
  ARIR.InvoiceID = 10;
  ARIR.AmountReceived = money("5.00");
  ADD(ARINVREC);
  struct Stored {
    ULONG number;
    ReceiptRow row;
  };
  // By the rule these leave 65.00, -10.00, 80.00, 0, 100.00 and -12.34. The refund is taken off
  // whether or not refundDone is set, so receipt 51 goes below zero: 45.00 - 45.00 - 10.00.
  const Stored receipts[] = {
      {50, {.amount = "200.00"}},                    // 135.00 applied over three periods
      {51, {.amount = "45.00", .refund = "10.00"}},  // applied in full, then refunded
      {52, {.amount = "80.00"}},                     // nothing applied
      {53, {.amount = "25.00", .misc = 1}},          // miscellaneous, with a link all the same
      {54, {.amount = "150.00", .refund = "50.00", .refundDone = 1}},
      {55, {.amount = "-12.34"}},
  };
  Decimal total;
  for (const Stored& r : receipts) {
    ARR = record(r.row);
    // The assignment replaces the whole record, so the number must be set after it.
    ARR.ReceiptNumber = r.number;
    ADD(ARRCPT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The same sum definition serves the views of one receipt and the view of them all, so both
  // totals come from one expression.
  std::vector<ViewSum> sums = {ViewSum::OfSql(ReceiptUnappliedAmountSql("p."), ReceiptUnappliedAmountSqlPlaces)};
  for (const Stored& r : receipts) {
    Applications applied;
    ASSERT_FALSE(ReadApplicationsOfReceipt(r.number, std::nullopt, applied).failed());
    ARRCPTRecord receipt = record(r.row);
    // Just the applied amount is passed. The 2.00 discount on receipt 50 has no part in what is
    // left unapplied.
    Decimal byRule = ReceiptUnappliedAmount(receipt, applied.amount);
    total = total + byRule;
    // A fresh view for each receipt keeps the range of one from narrowing the next.
    VIEWMANAGER view(ARRCPT);
    view.AddRange("ARR:ReceiptNumber", Value(static_cast<long long>(r.number)));
    ASSERT_EQ(view.Open(), Level::Benign);
    std::optional<ViewTotals> bySql = view.Totals(sums);
    ASSERT_TRUE(bySql) << ERROR();
    EXPECT_EQ(bySql->sums[0], byRule) << "receipt " << r.number;
  }
  // Without a range the view covers the whole table, so the count must equal the number of
  // receipts stored above.
  VIEWMANAGER every(ARRCPT);
  ASSERT_EQ(every.Open(), Level::Benign);
  std::optional<ViewTotals> all = every.Totals(sums);
  ASSERT_TRUE(all) << ERROR();
  EXPECT_EQ(all->count, std::size(receipts));
  EXPECT_EQ(all->sums[0], total);
  // Pins the total to figures worked out by hand, 222.66 in all. Otherwise the rule and its SQL
  // form could drift together and still agree. Receipt 53 is left out of the sum because it
  // contributes zero.
  EXPECT_EQ(total, money("65.00") + money("-10.00") + money("80.00") + money("100.00") + money("-12.34"));
}

}  // namespace
}  // namespace testing
}  // namespace kv
