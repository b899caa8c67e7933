// What posting a receipt's link does to the totals of the invoice it pays.
#include <gtest/gtest.h>

#include "receivables/ReceiptPostingAmounts.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

struct LinkPostingCase {
  const char* name;
  // before: reconciled amount, discount, retention; pending payments, discounts, retention
  const char* before[6];
  // the link: amount received, discount, retention
  const char* link[3];
  const char* after[6];
};

void PrintTo(const LinkPostingCase& c, std::ostream* os) { *os << c.name; }

InvoiceReceiptTotals totalsOf(const char* const (&v)[6]) {
  return {money(v[0]), money(v[1]), money(v[2]), money(v[3]), money(v[4]), money(v[5])};
}

class LinkPosting : public ::testing::TestWithParam<LinkPostingCase> {};

TEST_P(LinkPosting, MovesTheLinkFromPendingToReconciled) {
  const LinkPostingCase& c = GetParam();
  InvoiceReceiptTotals after =
      PostLinkToInvoice(totalsOf(c.before), {money(c.link[0]), money(c.link[1]), money(c.link[2])});
  InvoiceReceiptTotals expected = totalsOf(c.after);
  EXPECT_EQ(after.amountReconciled, expected.amountReconciled);
  EXPECT_EQ(after.discountReconciled, expected.discountReconciled);
  EXPECT_EQ(after.retentionReconciled, expected.retentionReconciled);
  EXPECT_EQ(after.pendingPayments, expected.pendingPayments);
  EXPECT_EQ(after.pendingDiscounts, expected.pendingDiscounts);
  EXPECT_EQ(after.pendingRetention, expected.pendingRetention);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkPosting,
    ::testing::Values(
        LinkPostingCase{"ordinary_payment_with_discount",
                        {"100.00", "0.00", "0.00", "300.00", "10.00", "0.00"},
                        {"300.00", "10.00", "0.00"},
                        {"400.00", "10.00", "0.00", "0.00", "0.00", "0.00"}},
        // The retention is part of the money received but not of the pending payments.
        LinkPostingCase{"job_billing_with_retention",
                        {"0.00", "0.00", "0.00", "450.00", "0.00", "50.00"},
                        {"500.00", "0.00", "50.00"},
                        {"500.00", "0.00", "50.00", "0.00", "0.00", "0.00"}},
        // Another receipt's pending share stays.
        LinkPostingCase{"part_of_the_pending",
                        {"0.00", "0.00", "0.00", "700.00", "0.00", "0.00"},
                        {"250.00", "0.00", "0.00"},
                        {"250.00", "0.00", "0.00", "450.00", "0.00", "0.00"}},
        LinkPostingCase{"stale_pending_does_not_go_negative",
                        {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
                        {"120.00", "5.00", "0.00"},
                        {"120.00", "5.00", "0.00", "0.00", "0.00", "0.00"}}),
    [](const ::testing::TestParamInfo<LinkPostingCase>& info) { return std::string(info.param.name); });

// A link posted with its receipt's write-off mark: a write-off settles the
// rest as discount, an increase raises the invoice and is applied as money.
struct WriteOffCase {
  const char* name;
  const char* writeOff;  // the mark: above 0 written off, below 0 raised
  const char* before[6];
  const char* link[3];
  const char* after[6];
  const char* postedLink[3];
  const char* invoiceRaise;
  const char* writtenOff;
};

void PrintTo(const WriteOffCase& c, std::ostream* os) { *os << c.name; }

class WriteOffPosting : public ::testing::TestWithParam<WriteOffCase> {};

TEST_P(WriteOffPosting, GoesIntoTheLinkTheInvoiceAndTheReceipt) {
  const WriteOffCase& c = GetParam();
  ReceiptLinkPosting posted = PostReceiptLink(
      totalsOf(c.before), {money(c.link[0]), money(c.link[1]), money(c.link[2])}, money(c.writeOff));
  InvoiceReceiptTotals expected = totalsOf(c.after);
  EXPECT_EQ(posted.invoice.amountReconciled, expected.amountReconciled);
  EXPECT_EQ(posted.invoice.discountReconciled, expected.discountReconciled);
  EXPECT_EQ(posted.invoice.retentionReconciled, expected.retentionReconciled);
  EXPECT_EQ(posted.invoice.pendingPayments, expected.pendingPayments);
  EXPECT_EQ(posted.invoice.pendingDiscounts, expected.pendingDiscounts);
  EXPECT_EQ(posted.invoice.pendingRetention, expected.pendingRetention);
  EXPECT_EQ(posted.link.amountReceived, money(c.postedLink[0]));
  EXPECT_EQ(posted.link.discountTaken, money(c.postedLink[1]));
  EXPECT_EQ(posted.link.retentionReceived, money(c.postedLink[2]));
  EXPECT_EQ(posted.invoiceRaise, money(c.invoiceRaise));
  EXPECT_EQ(posted.writtenOff, money(c.writtenOff));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteOffPosting,
    ::testing::Values(
        WriteOffCase{"no_mark", "0.00",
                     {"0.00", "0.00", "0.00", "300.00", "6.00", "0.00"}, {"300.00", "6.00", "0.00"},
                     {"300.00", "6.00", "0.00", "0.00", "0.00", "0.00"}, {"300.00", "6.00", "0.00"}, "0.00", "0.00"},
        // 3,300.00 paid on 3,310.75 and the 10.75 left written off.
        WriteOffCase{"write_off_of_the_rest", "10.75",
                     {"0.00", "0.00", "0.00", "3300.00", "0.00", "0.00"}, {"3300.00", "0.00", "0.00"},
                     {"3300.00", "10.75", "0.00", "0.00", "0.00", "0.00"}, {"3300.00", "10.75", "0.00"}, "0.00",
                     "10.75"},
        // A discount taken and the rest written off: both are discount.
        WriteOffCase{"write_off_after_a_discount", "4.00",
                     {"100.00", "0.00", "0.00", "190.00", "6.00", "0.00"}, {"190.00", "6.00", "0.00"},
                     {"290.00", "10.00", "0.00", "0.00", "0.00", "0.00"}, {"190.00", "10.00", "0.00"}, "0.00",
                     "4.00"},
        // 440.00 received on a 400.00 invoice: the invoice is raised by 40.00
        // and the link applies all 440.00.
        WriteOffCase{"increase_by_the_over_payment", "-40.00",
                     {"0.00", "0.00", "0.00", "400.00", "0.00", "0.00"}, {"400.00", "0.00", "0.00"},
                     {"440.00", "0.00", "0.00", "0.00", "0.00", "0.00"}, {"440.00", "0.00", "0.00"}, "40.00",
                     "0.00"},
        // On a job billing the retention received stays what it was.
        WriteOffCase{"increase_of_a_job_billing", "-25.00",
                     {"0.00", "0.00", "0.00", "450.00", "0.00", "50.00"}, {"500.00", "0.00", "50.00"},
                     {"525.00", "0.00", "50.00", "0.00", "0.00", "0.00"}, {"525.00", "0.00", "50.00"}, "25.00",
                     "0.00"}),
    [](const ::testing::TestParamInfo<WriteOffCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
