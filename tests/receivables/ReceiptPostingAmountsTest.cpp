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

}  // namespace
}  // namespace kv
