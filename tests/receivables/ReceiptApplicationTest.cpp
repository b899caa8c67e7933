// The money rules of a receipt being applied to open invoices.
#include <gtest/gtest.h>

#include <vector>

#include "receivables/ReceiptApplication.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// Type stays zero, so even an invoice with a job is not a progress billing until a test sets Type
// to 2.
ARINVRecord invoiceOf(const char* amount, const char* job = "") {
  ARINVRecord invoice{};
  invoice.Amount = money(amount);
  invoice.JobID = job;
  return invoice;
}

// ---- applying one row ----

struct ApplyCase {
  const char* name;
  // Picks what the second figure means throughout the case: retention when true, discount when
  // false.
  bool billing;
  // before: pending payments, pending second (discount or retention), received old, second old, current receipt
  const char* before[4];
  // Number of the receipt holding the invoice, with 0 for none. The test applies as receipt 77.
  ULONG heldBy;
  const char* apply[2];  // received, second
  // after: pending payments, pending second
  const char* after[2];
  ULONG heldAfter;
};
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ApplyingARow : public ::testing::TestWithParam<ApplyCase> {};

// Applying replaces this receipt's earlier share instead of adding to it: the old figures come off
// the pending totals and the new ones go on. For discount_moved_to_payment that is 80 - 80 + 100 =
// 100.00 of payments and 20 - 20 + 0 = 0.00 of discounts.
TEST_P(ApplyingARow, KeepsThePendingTotalsEqualToTheLinksParts) {
  const ApplyCase& c = GetParam();
  InvoiceMarks before;
  before.currentReceipt = c.heldBy;
  before.pendingPayments = money(c.before[0]);
  (c.billing ? before.pendingRetention : before.pendingDiscounts) = money(c.before[1]);
  // Current and old figures start out equal, as for a row that has not been edited since it was
  // last applied.
  before.received = before.receivedOld = money(c.before[2]);
  before.discRet = before.discRetOld = money(c.before[3]);
  InvoiceMarks after = ApplyToMarks(before, 77, c.billing, money(c.apply[0]), money(c.apply[1]));
  EXPECT_EQ(after.pendingPayments, money(c.after[0]));
  EXPECT_EQ(c.billing ? after.pendingRetention : after.pendingDiscounts, money(c.after[1]));
  // The pending total of the other kind must stay untouched, or a discount could turn up as
  // retention or the reverse.
  EXPECT_EQ(c.billing ? after.pendingDiscounts : after.pendingRetention, Decimal());
  EXPECT_EQ(after.currentReceipt, c.heldAfter);
  // The old figures move up to what was just applied, so that a second application takes off the
  // right share. When the invoice is let go they fall back to zero together with the holder.
  EXPECT_EQ(after.receivedOld, after.currentReceipt ? money(c.apply[0]) : Decimal());
  EXPECT_EQ(after.discRetOld, after.currentReceipt ? money(c.apply[1]) : Decimal());
  LinkParts link = LinkPartsFor(c.billing, after.received, after.discRet);
  // Another receipt's pending share is the difference before; it stays.
  Decimal othersPayments = money(c.before[0]) - money(c.before[2]);
  // payment() is the link's amount without the retention it contains. For the job billing case the
  // link holds 500.00 with 50.00 of retention, and 450.00 goes to the pending payments.
  EXPECT_EQ(after.pendingPayments, othersPayments + link.payment());
}

// Zero in both figures releases the invoice, while a negative payment still counts as applied, so
// the credit of -40.00 stays held by receipt 77.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyingARow,
    ::testing::Values(
        ApplyCase{"first_application", false, {"0.00", "0.00", "0.00", "0.00"}, 0, {"80.00", "20.00"},
                  {"80.00", "20.00"}, 77},
        // Moving 20.00 from discount to payment keeps the sum of the link's
        // parts, yet each pending total must follow its own part.
        ApplyCase{"discount_moved_to_payment", false, {"80.00", "20.00", "80.00", "20.00"}, 77, {"100.00", "0.00"},
                  {"100.00", "0.00"}, 77},
        ApplyCase{"payment_lowered", false, {"300.00", "0.00", "300.00", "0.00"}, 77, {"120.00", "0.00"},
                  {"120.00", "0.00"}, 77},
        ApplyCase{"set_back_to_nothing_lets_the_invoice_go", false, {"300.00", "5.00", "300.00", "5.00"}, 77,
                  {"0.00", "0.00"}, {"0.00", "0.00"}, 0},
        ApplyCase{"retention_on_a_job_billing_receipt", true, {"0.00", "0.00", "0.00", "0.00"}, 0,
                  {"450.00", "50.00"}, {"450.00", "50.00"}, 77},
        ApplyCase{"retention_moved_to_payment", true, {"450.00", "50.00", "450.00", "50.00"}, 77, {"500.00", "0.00"},
                  {"500.00", "0.00"}, 77},
        ApplyCase{"negative_credit", false, {"0.00", "0.00", "0.00", "0.00"}, 0, {"-40.00", "0.00"},
                  {"-40.00", "0.00"}, 77}));

// On a job billing receipt the two figures are added, 450.00 + 50.00 = 500.00, and the retention
// is also told apart. On an ordinary receipt the discount stands beside the amount, which remains
// 450.00.
TEST(ReceiptLink, HoldsTheRetentionWithinTheAmountReceived) {
  EXPECT_EQ(LinkPartsFor(true, money("450.00"), money("50.00")),
            (LinkParts{money("500.00"), Decimal(), money("50.00")}));
  EXPECT_EQ(LinkPartsFor(false, money("450.00"), money("50.00")),
            (LinkParts{money("450.00"), money("50.00"), Decimal()}));
}

// Of 330.00 pending, 300.00 is this receipt's, so 30.00 stays for others; of 12.00 in discounts,
// 2.00 stays. The holder, the row's own figures and the write-off of 25.00 all go to zero.
// InvoiceMarks is filled by position here, so a change in its member order changes what this test
// says.
TEST(ReceiptWithdrawal, TakesOnlyThisReceiptsShareOffAndClearsTheWriteOff) {
  InvoiceMarks before{77, money("330.00"), money("12.00"), Decimal(), money("300.00"), money("10.00"),
                      money("300.00"), money("10.00"), money("25.00")};
  InvoiceMarks after = WithdrawFromMarks(before, false);
  EXPECT_EQ(after, (InvoiceMarks{0, money("30.00"), money("2.00"), Decimal(), Decimal(), Decimal(), Decimal(),
                                 Decimal(), Decimal()}));
}

// ---- the open figures of a listed invoice ----

TEST(OpenInvoice, SettledOnlyWhenEveryOpenFigureIsBelowOneEitherWay) {
  // The limit is strict and works in both directions: 0.99 open or 0.99 overpaid counts as
  // settled, while exactly 1.00 open does not.
  ARINVRecord invoice = invoiceOf("100.00");
  invoice.AmountReconciled = money("99.01");
  EXPECT_TRUE(InvoiceSettledForReceipts(invoice));
  invoice.AmountReconciled = money("99.00");
  EXPECT_FALSE(InvoiceSettledForReceipts(invoice));
  invoice.AmountReconciled = money("100.99");
  EXPECT_TRUE(InvoiceSettledForReceipts(invoice));
  // Open retention keeps a paid billing listed.
  ARINVRecord billing = invoiceOf("1000.00", "J1");
  // Paying 900.00 leaves the 100.00 of retention open, which is enough to keep the billing on the
  // list.
  billing.Type = 2;
  billing.Retention = money("100.00");
  billing.AmountReconciled = money("900.00");
  EXPECT_FALSE(InvoiceSettledForReceipts(billing));
  // Retention can be closed in two ways that add up: 60.00 received and 40.00 billed cover the
  // 100.00.
  billing.RetentionReconciled = money("60.00");
  billing.RetentionBillingsApplied = money("40.00");
  billing.AmountReconciled = money("1000.00");
  EXPECT_TRUE(InvoiceSettledForReceipts(billing));
}

// Type decides, not the job or the presence of taxes. The same invoice has a gross of 1000.00 at
// first and 1000 + 50 + 5 = 1055.00 once its type is 2.
TEST(OpenInvoice, ProgressBillingsCountTheirTaxInTheGross) {
  ARINVRecord invoice = invoiceOf("1000.00", "J1");
  invoice.Tax1 = money("50.00");
  invoice.Tax5 = money("5.00");
  EXPECT_EQ(InvoiceGross(invoice), money("1000.00"));
  invoice.Type = 2;
  EXPECT_EQ(InvoiceGross(invoice), money("1055.00"));
}

// An empty receiptJob on a billing receipt stands for no restriction to one job.
struct ListedCase {
  const char* name;
  const char* job;
  const char* discount;
  bool billing;
  const char* receiptJob;
  bool listed;
};
void PrintTo(const ListedCase& c, std::ostream* os) { *os << c.name; }
class ListedInvoices : public ::testing::TestWithParam<ListedCase> {};

// An invoice without a job, or one offering a discount, belongs to ordinary receipts. An invoice
// of a job without a discount belongs to job billing receipts, and then the receipt's job must
// match if it names one. No case is listed on both kinds.
TEST_P(ListedInvoices, FollowTheKindOfReceipt) {
  const ListedCase& c = GetParam();
  ARINVRecord invoice = invoiceOf("500.00", c.job);
  invoice.Discount = money(c.discount);
  EXPECT_EQ(InvoiceListedForReceipt(invoice, c.billing, c.receiptJob), c.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListedInvoices,
    ::testing::Values(ListedCase{"plain_on_ordinary", "", "0.00", false, "", true},
                      ListedCase{"plain_on_billing", "", "0.00", true, "", false},
                      ListedCase{"job_with_discount_on_ordinary", "J1", "5.00", false, "", true},
                      ListedCase{"job_with_discount_on_billing", "J1", "5.00", true, "", false},
                      ListedCase{"job_without_discount_on_ordinary", "J1", "0.00", false, "", false},
                      ListedCase{"job_without_discount_on_billing_any_job", "J1", "0.00", true, "", true},
                      ListedCase{"job_on_billing_for_that_job", "J1", "0.00", true, "J1", true},
                      ListedCase{"job_on_billing_for_another_job", "J1", "0.00", true, "J2", false}));

// Discounts lower what remains just as payments do: 1000 - 100 - 200 - 10 - 5 = 685.00. The
// discount still on offer is 30 - 10 - 5 = 15.00.
TEST(OpenInvoice, RowFiguresOfAnOrdinaryReceiptTakeThePendingTotalsOff) {
  ARINVRecord invoice = invoiceOf("1000.00");
  invoice.AmountReconciled = money("100.00");
  invoice.PendingPayments = money("200.00");
  invoice.Discount = money("30.00");
  invoice.DiscountReconciled = money("10.00");
  invoice.PendingDiscounts = money("5.00");
  OpenInvoiceFigures figures = OpenInvoiceFiguresOf(invoice, false);
  EXPECT_EQ(figures.original, money("1000.00"));
  EXPECT_EQ(figures.remaining, money("685.00"));
  EXPECT_EQ(figures.discountOrRetention, money("15.00"));
}

// The original figure is 1000 + 100 of tax - 100 of retention. The reconciled 330.00 contains
// 30.00 of retention, which has to come out before it is set against a net figure. The second
// column keeps the whole retention of 100.00, while the open part is 100 - 30 - 20 = 50.00.
TEST(OpenInvoice, RowFiguresOfAJobBillingReceiptAreNetOfRetention) {
  ARINVRecord invoice = invoiceOf("1000.00", "J1");
  invoice.Type = 2;
  invoice.Tax1 = money("100.00");
  invoice.Retention = money("100.00");
  invoice.AmountReconciled = money("330.00");
  invoice.RetentionReconciled = money("30.00");
  invoice.PendingPayments = money("200.00");
  invoice.PendingRetention = money("20.00");
  OpenInvoiceFigures figures = OpenInvoiceFiguresOf(invoice, true);
  EXPECT_EQ(figures.original, money("1000.00"));
  EXPECT_EQ(figures.remaining, money("500.00"));  // 1000 - 200 - (330 - 30)
  EXPECT_EQ(figures.discountOrRetention, money("100.00"));
  EXPECT_EQ(figures.retentionRemaining, money("50.00"));
}

// The text comes from the expiry day less the current day, and the day of expiry itself still
// counts. A discount already taken in full, or an expiry of 0, gives n/a whatever the day.
TEST(OpenInvoice, DiscountExpiryIsToldInDays) {
  ARINVRecord invoice = invoiceOf("100.00");
  invoice.Discount = money("2.00");
  invoice.DiscountExpires = 1000;
  EXPECT_EQ(DiscountExpiryText(invoice, 1000), "Today");
  EXPECT_EQ(DiscountExpiryText(invoice, 999), "1 Day");
  EXPECT_EQ(DiscountExpiryText(invoice, 997), "3 Days");
  EXPECT_EQ(DiscountExpiryText(invoice, 1001), "Expired");
  invoice.DiscountReconciled = money("2.00");
  EXPECT_EQ(DiscountExpiryText(invoice, 997), "n/a");
  // Offers the discount again, so that the next n/a can come from the missing expiry day alone.
  invoice.DiscountReconciled = Decimal();
  invoice.DiscountExpires = 0;
  EXPECT_EQ(DiscountExpiryText(invoice, 997), "n/a");
}

// The arguments are the payment, the discount or retention, and what remains. Either of the first
// two makes the row a started one, and it becomes state 3 when nothing remains.
TEST(OpenInvoice, RowStateTellsNothingPartAndFull) {
  EXPECT_EQ(OpenInvoiceRowState(Decimal(), Decimal(), money("5.00")), 1);
  EXPECT_EQ(OpenInvoiceRowState(money("1.00"), Decimal(), money("5.00")), 2);
  EXPECT_EQ(OpenInvoiceRowState(Decimal(), money("1.00"), Decimal()), 3);
}

// ---- distribution ----

std::vector<DistributionRow> rowsOpen(std::vector<const char*> open) {
  std::vector<DistributionRow> rows;
  // Each row is eligible and has the same open amount for exact matching and for filling, so the
  // cases do not depend on how those two differ.
  for (const char* amount : open) rows.push_back({true, money(amount), money(amount)});
  return rows;
}

// remaining is the part of the amount that found no row.
struct DistributeCase {
  const char* name;
  DistributionMode mode;
  const char* amount;
  std::vector<const char*> open;
  std::vector<const char*> shares;
  const char* remaining;
};
void PrintTo(const DistributeCase& c, std::ostream* os) { *os << c.name; }
class Distributing : public ::testing::TestWithParam<DistributeCase> {};

TEST_P(Distributing, GivesEachRowItsShare) {
  const DistributeCase& c = GetParam();
  Distribution result = DistributeAmount(c.mode, money(c.amount), rowsOpen(c.open));
  // Fatal on purpose: the loop below indexes both lists and would run past the shorter one if the
  // sizes differed.
  ASSERT_EQ(result.shares.size(), c.shares.size());
  for (std::size_t i = 0; i < c.shares.size(); ++i) EXPECT_EQ(result.shares[i], money(c.shares[i])) << i;
  EXPECT_EQ(result.remaining, money(c.remaining));
}

using M = DistributionMode;
// Full looks for an exact match before it fills. With 400.00 over rows of 300.00 and 400.00 the
// second row takes it all, where plain filling would give 300.00 and 100.00. Exact pays one
// matching row or nothing, so 450.00 without a match stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, Distributing,
    ::testing::Values(
        DistributeCase{"full_fills_in_list_order", M::Full, "500.00", {"300.00", "400.00"}, {"300.00", "200.00"},
                       "0.00"},
        DistributeCase{"full_exact_match_comes_first", M::Full, "400.00", {"300.00", "400.00"}, {"0.00", "400.00"},
                       "0.00"},
        DistributeCase{"full_more_than_open_leaves_the_rest", M::Full, "1000.00", {"300.00", "400.00"},
                       {"300.00", "400.00"}, "300.00"},
        DistributeCase{"exact_takes_only_the_match", M::Exact, "500.00", {"300.00", "500.00"}, {"0.00", "500.00"},
                       "0.00"},
        DistributeCase{"exact_without_a_match_gives_nothing", M::Exact, "450.00", {"300.00", "500.00"},
                       {"0.00", "0.00"}, "450.00"},
        DistributeCase{"two_matches_the_first_takes_it", M::Exact, "300.00", {"300.00", "300.00"},
                       {"300.00", "0.00"}, "0.00"},
        DistributeCase{"none_gives_nothing", M::None, "300.00", {"300.00"}, {"0.00"}, "300.00"}));

// A row that is passed over still has its place in the result with a zero share. Shares therefore
// line up with the rows by index, and the amount flows on as 300.00 and 200.00.
TEST(Distribution, PassesOverRowsOfAnotherAccount) {
  std::vector<DistributionRow> rows = rowsOpen({"500.00", "300.00", "400.00"});
  rows[0].eligible = false;
  Distribution result = DistributeAmount(M::Full, money("500.00"), rows);
  EXPECT_EQ(result.shares[0], Decimal());
  EXPECT_EQ(result.shares[1], money("300.00"));
  EXPECT_EQ(result.shares[2], money("200.00"));
}

// Pending payments of 150.00 include 50.00 from this receipt, so 100.00 is held by others and 500
// - 100 - 100 = 300.00 is open. For the job invoice the exact figure drops the whole retention,
// 1000 - 100 = 900.00, but the fill figure drops just the part still open, 1000 - (100 - 40) =
// 940.00.
TEST(Distribution, RowOpenAmountsLeaveThisReceiptsOwnShareOut) {
  ARINVRecord invoice = invoiceOf("500.00");
  invoice.AmountReconciled = money("100.00");
  invoice.PendingPayments = money("150.00");
  EXPECT_EQ(DistributionRowOf(invoice, money("50.00")).exactOpen, money("300.00"));
  ARINVRecord job = invoiceOf("1000.00", "J1");
  job.Retention = money("100.00");
  job.RetentionReconciled = money("40.00");
  DistributionRow row = DistributionRowOf(job, Decimal());
  EXPECT_EQ(row.exactOpen, money("900.00"));
  EXPECT_EQ(row.fillOpen, money("940.00"));
}

// Retention paid is spread separately, so it must come off first or it would be handed out twice.
TEST(Distribution, SpreadsTheAmountLessTheRetentionItPays) {
  ARRCPTBRecord receipt{};
  receipt.AMOUNT = money("1000.00");
  receipt.RETENTIONPAID = money("150.00");
  EXPECT_EQ(AmountToDistribute(receipt), money("850.00"));
}

TEST(Distribution, RetentionAndDiscountOpenLeaveOutWhatOtherReceiptsHoldPending) {
  struct Case {
    const char *pending, *own, *retentionOpen, *discountOpen;
  };
  // An invoice holding 100.00 of retention (40.00 reconciled) and a discount
  // of 30.00 (10.00 reconciled).
  const Case cases[] = {
      {"0", "0", "60.00", "20.00"},       // nothing pending
      {"25.00", "25.00", "60.00", "20.00"},  // all pending is this receipt's
      {"25.00", "5.00", "40.00", "0.00"},    // 20.00 is another receipt's
      {"25.00", "0", "35.00", "-5.00"},      // another's holds more than is open
  };
  for (const Case& c : cases) {
    ARINVRecord invoice = invoiceOf("1000.00", "J1");
    invoice.Retention = money("100.00");
    invoice.RetentionReconciled = money("40.00");
    invoice.Discount = money("30.00");
    invoice.DiscountReconciled = money("10.00");
    invoice.PendingRetention = money(c.pending);
    invoice.PendingDiscounts = money(c.pending);
    EXPECT_EQ(RetentionOpenForReceipt(invoice, money(c.own)), money(c.retentionOpen)) << c.pending << " " << c.own;
    EXPECT_EQ(DiscountOpenForReceipt(invoice, money(c.own)), money(c.discountOpen)) << c.pending << " " << c.own;
  }
}

// Every condition must hold: the same receivable account, something still open, and an invoice of
// the kind and job the receipt takes. An empty job on a billing receipt accepts the invoice of any
// job.
TEST(Distribution, EligibleOnlyForTheReceiptsAccountKindAndJob) {
  ARINVRecord invoice = invoiceOf("500.00");
  invoice.ARAccount = "1200";
  EXPECT_TRUE(DistributionEligible(invoice, "1200", false, ""));
  EXPECT_FALSE(DistributionEligible(invoice, "1210", false, ""));
  // Paid in full, the invoice drops out even though its account and kind still fit.
  invoice.AmountReconciled = money("500.00");
  EXPECT_FALSE(DistributionEligible(invoice, "1200", false, ""));
  ARINVRecord job = invoiceOf("500.00", "J1");
  job.ARAccount = "1200";
  EXPECT_FALSE(DistributionEligible(job, "1200", false, ""));
  EXPECT_TRUE(DistributionEligible(job, "1200", true, ""));
  EXPECT_TRUE(DistributionEligible(job, "1200", true, "J1"));
  EXPECT_FALSE(DistributionEligible(job, "1200", true, "J2"));
}

// Filling goes in list order and passes through a row with nothing open: 90.00 becomes 40.00, 0
// and 50.00. An exact distribution needs one row of that very amount, so 90.00 finds none and
// comes back whole as remaining.
TEST(Distribution, RetentionFillsOrMatchesExactly) {
  std::vector<Decimal> open{money("40.00"), money("0.00"), money("100.00")};
  Distribution full = DistributeRetentionAmount(M::Full, money("90.00"), open);
  EXPECT_EQ(full.shares, (std::vector<Decimal>{money("40.00"), Decimal(), money("50.00")}));
  Distribution exact = DistributeRetentionAmount(M::Exact, money("100.00"), open);
  EXPECT_EQ(exact.shares, (std::vector<Decimal>{Decimal(), Decimal(), money("100.00")}));
  EXPECT_EQ(DistributeRetentionAmount(M::Exact, money("90.00"), open).remaining, money("90.00"));
}

// Each invoice takes up to what it offers, in order: 20.00 first, then the 10.00 that is left of
// the second one's 25.00.
TEST(Distribution, DiscountSpreadsOverWhatEachInvoiceOffers) {
  Distribution spread = SpreadDiscount(money("30.00"), {money("20.00"), money("25.00")});
  EXPECT_EQ(spread.shares, (std::vector<Decimal>{money("20.00"), money("10.00")}));
  EXPECT_EQ(spread.remaining, Decimal());
}

// ---- the reconcile window ----

// Receipt entry and the reconciling of a posted receipt work out what is
// not yet reconciled, and a row reconciled whole, by one rule.
TEST(ReconcilingRows, NotYetReconciledIsTheAmountNetOfRetentionAndTheDiscountOrRetentionLessTheRows) {
  // An ordinary receipt compares its discount with the rows: 1000 - 600 = 400.00 and 20 - 15 =
  // 5.00.
  NotYetReconciled ordinary = ReceiptNotYetReconciled(money("1000.00"), money("0.00"), money("20.00"), false,
                                                      money("600.00"), money("15.00"));
  EXPECT_EQ(ordinary.amount, money("400.00"));
  EXPECT_EQ(ordinary.discount, money("5.00"));
  // For job billing the retention first comes out of the amount, 1000 - 100 - 900 = 0.00, and then
  // forms the second figure itself, 100 - 40 = 60.00. The discount of 20.00 plays no part.
  NotYetReconciled billing = ReceiptNotYetReconciled(money("1000.00"), money("100.00"), money("20.00"), true,
                                                     money("900.00"), money("40.00"));
  EXPECT_EQ(billing.amount, money("0.00"));
  EXPECT_EQ(billing.discount, money("60.00")) << "a job billing receipt's second figure is its retention";
}

// The discount comes out of the amount open, so the two results add up to the row's 500.00 in each
// case, for instance 496.00 + 4.00.
TEST(ReconcilingRows, ARowReconciledWholeTakesTheDiscountStillOfferedAsDiscount) {
  const LONG today = 90000;
  struct Case {
    const char* name;
    const char* job;
    const char* rowDiscount;
    LONG expires;
    const char* discountTaken;  // of the invoice's 10.00
    const char* received;
    const char* discRet;
  };
  // The last day of the offer still earns the discount. It is lost when the offer has run out,
  // when the row shows none, when earlier receipts took all 10.00, or when the invoice has a job.
  const Case cases[] = {
      {"OfferedAndRunning", "", "10.00", today, "0.00", "490.00", "10.00"},
      {"PartTakenBefore", "", "4.00", today + 3, "6.00", "496.00", "4.00"},
      {"Expired", "", "10.00", today - 1, "0.00", "500.00", "0"},
      {"RowShowsNone", "", "0.00", today, "0.00", "500.00", "0"},
      {"AllTakenBefore", "", "10.00", today, "10.00", "500.00", "0"},
      {"InvoiceOfAJob", "J1", "10.00", today, "0.00", "500.00", "0"},
  };
  for (const Case& c : cases) {
    ARINVRecord invoice = invoiceOf("500.00", c.job);
    invoice.Discount = money("10.00");
    invoice.DiscountReconciled = money(c.discountTaken);
    invoice.DiscountExpires = c.expires;
    // The open amount is 500.00 for each case, so differences in the result come from the discount
    // alone.
    ReconcileRowTake take = ReconcileWholeRow(invoice, money("500.00"), money(c.rowDiscount), today);
    EXPECT_EQ(take.received, money(c.received)) << c.name;
    EXPECT_EQ(take.discRet, money(c.discRet)) << c.name;
  }
}

// A check smaller than the invoice pays part of it, as money: no discount
// without payment in full. A check that covers the invoice less its discount
// takes the whole row; one with nothing left asks first.
TEST(ReconcilingRows, ReconcileAppliesNoMoreThanTheReceiptHasLeft) {
  struct Case {
    const char* name;
    const char *received, *discRet;  // the whole row
    const char *amount, *notYet;
    const char *takesReceived, *takesDiscRet;
    // partial tells that the row was cut down to what the receipt has left. asks tells that the
    // user must confirm before the take is used.
    bool partial, asks;
  };
  // The limit applies to a positive row on a positive receipt. Credits and refunds pass whole, and
  // so does a row on a receipt whose amount is still zero. NothingLeft differs from that last case
  // by its entered amount of 300.00: it also proposes the whole 400.00, but asks.
  const Case cases[] = {
      {"PartPayment", "2904.08", "56.28", "1000.00", "1000.00", "1000.00", "0.00", true, false},
      {"PaysInFullWithinTerms", "2904.08", "56.28", "2904.08", "2904.08", "2904.08", "56.28", false, false},
      {"MoreThanTheRowNeeds", "2904.08", "56.28", "3000.00", "3000.00", "2904.08", "56.28", false, false},
      {"SecondInvoiceGetsWhatIsLeft", "400.00", "0.00", "500.00", "200.00", "200.00", "0.00", true, false},
      {"NothingLeft", "400.00", "0.00", "300.00", "0.00", "400.00", "0.00", false, true},
      {"NoAmountEnteredYet", "400.00", "0.00", "0.00", "0.00", "400.00", "0.00", false, false},
      {"ACreditRow", "-50.00", "0.00", "100.00", "20.00", "-50.00", "0.00", false, false},
      {"ARefund", "400.00", "0.00", "-100.00", "-100.00", "400.00", "0.00", false, false},
  };
  for (const Case& c : cases) {
    ReconcileRowChoice choice =
        ReconcileRowWithin({money(c.received), money(c.discRet)}, money(c.amount), money(c.notYet));
    EXPECT_EQ(choice.take.received, money(c.takesReceived)) << c.name;
    EXPECT_EQ(choice.take.discRet, money(c.takesDiscRet)) << c.name;
    EXPECT_EQ(choice.partial, c.partial) << c.name;
    EXPECT_EQ(choice.asks, c.asks) << c.name;
  }
}

// Two figures must both be closed: the amount less what was paid, and the retention less what was
// received or billed. A discount does not help close the first, so 990.00 paid with 10.00 of
// discount leaves the invoice in the list.
TEST(ReconcilingRows, APostedReceiptLeavesOutAnInvoiceWithNothingOpen) {
  struct Case {
    const char *paid, *discount, *retentionPaid, *retentionBilled;
    bool settled;
  };
  const Case cases[] = {
      {"1000.00", "0.00", "100.00", "0.00", true},
      {"990.00", "10.00", "100.00", "0.00", false},  // the net still shows the discount as open
      {"900.00", "0.00", "0.00", "0.00", false},     // the retention is still held
      {"1000.00", "0.00", "60.00", "40.00", true},
  };
  for (const Case& c : cases) {
    ARINVRecord invoice = invoiceOf("1000.00");
    invoice.AmountReconciled = money(c.paid);
    invoice.DiscountReconciled = money(c.discount);
    invoice.Retention = money("100.00");
    invoice.RetentionReconciled = money(c.retentionPaid);
    invoice.RetentionBillingsApplied = money(c.retentionBilled);
    EXPECT_EQ(InvoiceSettledForReconciling(invoice), c.settled) << c.paid << " " << c.retentionPaid;
  }
}

// The arguments are what the row already has, what the receipt has unapplied and what the invoice
// has open. No proposal is made when nothing is unapplied or the row already has a positive
// amount. For a credit the smaller one is that nearer to zero, so -20.00 is chosen over -30.00.
TEST(ReconcileWindow, ProposesTheSmallerOfUnappliedAndOpen) {
  EXPECT_EQ(ProposedReconcileAmount(Decimal(), money("100.00"), money("250.00")), money("100.00"));
  EXPECT_EQ(ProposedReconcileAmount(Decimal(), money("300.00"), money("250.00")), money("250.00"));
  EXPECT_EQ(ProposedReconcileAmount(Decimal(), Decimal(), money("250.00")), std::nullopt);
  EXPECT_EQ(ProposedReconcileAmount(money("10.00"), money("300.00"), money("250.00")), std::nullopt);
  // A credit gets a proposal even with something applied already.
  EXPECT_EQ(ProposedReconcileAmount(money("-5.00"), money("-30.00"), money("-20.00")), money("-20.00"));
}

// The write-off is what remains after payment and discount: 250 - 200 - 20 = 30.00. The remaining
// figure still shows those 30.00 beside it.
TEST(ReconcileWindow, WritesOffWhatStaysOpenAfterTheDiscount) {
  ReconcileVisit visit;
  visit.original = money("250.00");
  visit.remainingAtOpening = money("250.00");
  visit.received = money("200.00");
  visit.discRet = money("20.00");
  visit.writeOffTicked = true;
  ReconcileOutcome outcome = FinishReconcileVisit(visit);
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(outcome.remaining, money("30.00"));
  EXPECT_EQ(outcome.writeOff, money("30.00"));
}

TEST(ReconcileWindow, RetentionLowersTheOpenRetentionOnceOnly) {
  ReconcileVisit visit;
  visit.billing = true;
  visit.original = money("900.00");
  visit.remainingAtOpening = money("900.00");
  visit.retentionRemainingAtOpening = money("100.00");
  visit.discRet = money("50.00");
  ReconcileOutcome first = FinishReconcileVisit(visit);
  EXPECT_EQ(first.retentionRemaining, money("50.00"));
  EXPECT_EQ(first.remaining, money("900.00"));
  // Opens the window a second time on the result of the first. Since the retention entered equals
  // the one at opening, the difference is zero and the open retention stays 50.00 instead of
  // sinking to 0.
  visit.retentionRemainingAtOpening = first.retentionRemaining;
  visit.discRetAtOpening = money("50.00");
  ReconcileOutcome again = FinishReconcileVisit(visit);
  EXPECT_FALSE(again.changed);
  EXPECT_EQ(again.retentionRemaining, money("50.00"));
}

// A change is judged against the figures at opening, not against zero. The 200.00 was there
// before, so finishing without an edit reports none. Ticking the write-off then counts by itself
// and writes off the 50.00 still open.
TEST(ReconcileWindow, TickingTheWriteOffAloneIsAChangeAndNothingElseIsNot) {
  ReconcileVisit visit;
  visit.original = money("250.00");
  visit.remainingAtOpening = money("50.00");
  visit.receivedAtOpening = visit.received = money("200.00");
  EXPECT_FALSE(FinishReconcileVisit(visit).changed);
  visit.writeOffTicked = true;
  ReconcileOutcome outcome = FinishReconcileVisit(visit);
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(outcome.writeOff, money("50.00"));
}

// ---- the open invoice search ----

std::vector<SearchRowAmounts> searchRows(std::vector<const char*> netRemaining) {
  std::vector<SearchRowAmounts> rows;
  // The amount under test goes in the second column. The others hold zero or a figure far from
  // those searched for, so a match can come from that column alone.
  for (const char* amount : netRemaining) rows.push_back({Decimal(), money(amount), Decimal(), money("99999.00")});
  return rows;
}

// Rows are counted from 1. The search begins below the highlighted row and wraps to the top, so
// repeating it goes from 1 to 2, then 4, then back to 2.
TEST(OpenInvoiceSearch, AlternatesBetweenTwoRowsOfTheSameAmount) {
  std::vector<SearchRowAmounts> rows = searchRows({"10.00", "75.00", "20.00", "75.00"});
  long row = NextRowWithAmount(rows, 1, money("75.00"));
  EXPECT_EQ(row, 2);
  row = NextRowWithAmount(rows, row, money("75.00"));
  EXPECT_EQ(row, 4);
  EXPECT_EQ(NextRowWithAmount(rows, row, money("75.00")), 2);
}

// Zero has two meanings: as an argument no row is highlighted, as a result nothing matched. The
// first call returns 0 although row 1 holds 75.00, because that row is the highlighted one. An
// empty list gives 0 as well.
TEST(OpenInvoiceSearch, NeverTestsTheHighlightedRowAndTestsAllWithoutOne) {
  std::vector<SearchRowAmounts> rows = searchRows({"75.00", "10.00"});
  EXPECT_EQ(NextRowWithAmount(rows, 1, money("75.00")), 0);
  EXPECT_EQ(NextRowWithAmount(rows, 0, money("75.00")), 1);
  EXPECT_EQ(NextRowWithAmount({}, 0, money("75.00")), 0);
}

// For a job the net remaining leaves out just the retention still open: 1000 - (100 - 30) =
// 930.00, more than the net original of 900.00. The search for 70.00 succeeds through the
// retention column.
TEST(OpenInvoiceSearch, MatchesTheRetentionColumnsToo) {
  ARINVRecord job = invoiceOf("1000.00", "J1");
  job.Retention = money("100.00");
  job.RetentionReconciled = money("30.00");
  SearchRowAmounts amounts = SearchRowAmountsOf(job);
  EXPECT_EQ(amounts.netOriginal, money("900.00"));
  EXPECT_EQ(amounts.netRemaining, money("930.00"));
  EXPECT_EQ(amounts.retentionRemaining, money("70.00"));
  EXPECT_EQ(NextRowWithAmount({amounts}, 0, money("70.00")), 1);
  // Without a job the retention shows in the original column but none counts as remaining. The
  // discount taken lowers the net: 500 - 5 = 495.00.
  ARINVRecord plain = invoiceOf("500.00");
  plain.Retention = money("20.00");
  plain.DiscountReconciled = money("5.00");
  SearchRowAmounts plainAmounts = SearchRowAmountsOf(plain);
  EXPECT_EQ(plainAmounts.retentionOriginal, money("20.00"));
  EXPECT_EQ(plainAmounts.retentionRemaining, Decimal());
  EXPECT_EQ(plainAmounts.netRemaining, money("495.00"));
}

// ---- save checks ----

TEST(ReceiptSaveChecks, ImproperlyReconciledBySignOfTheAmount) {
  // What is left over may not have the opposite sign to the receipt, and either leftover figure is
  // enough to fail it. A receipt of 50.00 left over from 100.00 is merely unfinished. A zero
  // amount has no sign to go against, so a leftover of -50.00 passes.
  EXPECT_TRUE(ReceiptImproperlyReconciled(money("100.00"), money("-400.00"), Decimal()));
  EXPECT_TRUE(ReceiptImproperlyReconciled(money("100.00"), Decimal(), money("-1.00")));
  EXPECT_FALSE(ReceiptImproperlyReconciled(money("100.00"), money("50.00"), Decimal()));
  EXPECT_TRUE(ReceiptImproperlyReconciled(money("-100.00"), money("50.00"), Decimal()));
  EXPECT_FALSE(ReceiptImproperlyReconciled(Decimal(), money("-50.00"), Decimal()));
}

// Zero retention agrees with either sign. Size is compared without the sign, so -100.00 of
// retention fits within a receipt of -500.00 although it is the greater number.
TEST(ReceiptSaveChecks, RetentionAgainstTheAmount) {
  EXPECT_TRUE(RetentionSignDiffers(money("-100.00"), money("100.00")));
  EXPECT_TRUE(RetentionSignDiffers(money("100.00"), money("-1.00")));
  EXPECT_FALSE(RetentionSignDiffers(money("100.00"), Decimal()));
  EXPECT_TRUE(RetentionLargerThanAmount(money("100.00"), money("500.00")));
  EXPECT_FALSE(RetentionLargerThanAmount(money("-500.00"), money("-100.00")));
}

// The answer is the account another receipt already uses with the same reference, ready to be
// shown to the user, or nothing when there is no conflict. A reference not used so far and a blank
// one both give nothing.
TEST(ReceiptSaveChecks, DepositReferenceKeepsToOneAccountAmongTheOtherReceipts) {
  std::vector<DepositUse> uses{{5, "D1", "1010"}, {9, "D2", "1020"}};
  EXPECT_EQ(ConflictingDepositAccount(uses, 12, "D1", "1020"), "1010");
  EXPECT_EQ(ConflictingDepositAccount(uses, 12, "D1", "1010"), std::nullopt);
  EXPECT_EQ(ConflictingDepositAccount(uses, 12, "D3", "1020"), std::nullopt);
  EXPECT_EQ(ConflictingDepositAccount(uses, 12, "", "1020"), std::nullopt);
  // The receipt's own stored pair does not hold its account.
  EXPECT_EQ(ConflictingDepositAccount(uses, 5, "D1", "1020"), std::nullopt);
}

}  // namespace
}  // namespace kv
