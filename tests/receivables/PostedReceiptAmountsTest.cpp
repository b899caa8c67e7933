// What a posted receipt still has to apply, how its refund check splits,
// and how posting or removing an application moves an invoice.
#include <gtest/gtest.h>

#include <vector>

#include "receivables/PostedReceiptAmounts.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// A receipt already marked posted, not voided and not refunded; tests change just the fields they
// are about. The amount includes the retention, so 600.00 with 60.00 means 600.00 in total.
ARRCPTRecord postedReceipt(const char* amount, const char* retention = "0", const char* discount = "0") {
  ARRCPTRecord r{};
  r.ReceiptNumber = 5001;
  r.Posted = 1;
  r.Amount = money(amount);
  r.RetentionPaid = money(retention);
  r.DiscountTaken = money(discount);
  return r;
}

TEST(PostedReceiptOpenToReconcile, LeavesOutWhatCannotBeReconciled) {
  struct Case {
    const char* name;
    BYTE posted;
    BYTE misc;
    ULONG voidID;
    const char* refund;
    bool open;
  };
  // A refund closes the receipt only when it reaches the whole amount: 500.00 of 500.00 does,
  // 100.00 does not. REFUNDDONE stays 0 in these rows, so the full refund counts here even before
  // it is marked done, unlike in UnreconciledOf below.
  for (const Case& c : {Case{"posted", 1, 0, 0, "0", true}, Case{"unposted", 0, 0, 0, "0", false},
                        Case{"miscellaneous", 1, 1, 0, "0", false}, Case{"voided", 1, 0, 7, "0", false},
                        Case{"refunded in full", 1, 0, 0, "500.00", false},
                        Case{"refunded in part", 1, 0, 0, "100.00", true}}) {
    // Built anew for each case, so no field set for one row carries over to the next.
    ARRCPTRecord r = postedReceipt("500.00");
    r.Posted = c.posted;
    r.MiscReceipt = c.misc;
    r.VoidID = c.voidID;
    r.REFUNDAMOUNT = money(c.refund);
    EXPECT_EQ(PostedReceiptOpenToReconcile(r), c.open) << c.name;
  }
}

// The refund counts only once REFUNDDONE is set, while the waiting check is passed in separately
// and comes off the amount alone.
TEST(UnreconciledOf, TakesOffLinksRefundsAndWaitingChecks) {
  struct Case {
    const char* name;
    std::vector<PostedLinkFigures> links;
    LONG refundDone;
    const char* refund;
    const char* refundRetention;
    const char* waiting;
    const char* amount;
    const char* retention;
    bool inProcess;
    bool listed;
  };
  PostedLinkFigures confirmed{.amountReceived = money("200.00"), .retentionReceived = money("20.00")};
  // A link of 250.00 of which 50.00 (retention 5.00) is this reconciliation's pending part.
  PostedLinkFigures pending{.amountReceived = money("250.00"),
                            .retentionReceived = money("25.00"),
                            .inProcess = true,
                            .receivedThisReceipt = money("50.00"),
                            .discRetThisReceipt = money("5.00")};
  // The pending link counts for 250.00 - 50.00 = 200.00 and retention 25.00 - 5.00 = 20.00,
  // leaving 400.00 and 40.00 just as the confirmed link does; only inProcess differs. The posted
  // refund takes off 100.00 less its 10.00 retention: 600.00 - 200.00 - 90.00 = 310.00. The
  // waiting check gives 400.00 - 360.00 = 40.00. With both figures at zero the receipt is no
  // longer listed.
  for (const Case& c : {
           Case{"unapplied", {}, 0, "0", "0", "0", "600.00", "60.00", false, true},
           Case{"one confirmed link", {confirmed}, 0, "0", "0", "0", "400.00", "40.00", false, true},
           Case{"pending parts count as not applied", {pending}, 0, "0", "0", "0", "400.00", "40.00", true, true},
           Case{"a posted refund", {confirmed}, 9, "100.00", "10.00", "0", "310.00", "30.00", false, true},
           Case{"a marked refund not yet posted counts nothing", {confirmed}, 0, "100.00", "10.00", "0", "400.00",
                "40.00", false, true},
           Case{"a check waiting in the ledger", {confirmed}, 0, "0", "0", "360.00", "40.00", "40.00", false, true},
           Case{"all applied", {PostedLinkFigures{.amountReceived = money("600.00"), .retentionReceived = money("60.00")}},
                0, "0", "0", "0", "0.00", "0.00", false, false},
       }) {
    ARRCPTRecord r = postedReceipt("600.00", "60.00");
    r.REFUNDDONE = c.refundDone;
    r.REFUNDAMOUNT = money(c.refund);
    r.REFUNDRETENTION = money(c.refundRetention);
    UnreconciledAmounts left = UnreconciledOf(r, c.links, money(c.waiting));
    EXPECT_EQ(left.amount, money(c.amount)) << c.name;
    EXPECT_EQ(left.retention, money(c.retention)) << c.name;
    EXPECT_EQ(left.inProcess, c.inProcess) << c.name;
    EXPECT_EQ(left.listed(), c.listed) << c.name;
  }
}

// The remainder is not held at zero: 1000.00 - 600.00 - 450.00 gives -50.00, so links that take
// too much show as a negative amount. Retention and discount are worked out on their own, the
// discount as 20.00 - 15.00 - 5.00 = 0. Without links the whole amount is left.
TEST(RemainingAfterLinks, TakesEveryLinksPartsOffTheReceipts) {
  ARRCPTRecord receipt = postedReceipt("1000.00", "100.00", "20.00");
  EXPECT_EQ(RemainingAfterLinks(receipt, {}).amount, money("1000.00"));
  std::vector<ARINVRECRecord> links(2);
  links[0].AmountReceived = money("600.00");
  links[0].RetentionReceived = money("100.00");
  links[0].DiscountTaken = money("15.00");
  links[1].AmountReceived = money("450.00");
  links[1].DiscountTaken = money("5.00");
  ReceiptRemainder left = RemainingAfterLinks(receipt, links);
  EXPECT_EQ(left.amount, money("-50.00"));
  EXPECT_EQ(left.retention, money("0.00"));
  EXPECT_EQ(left.discount, money("0.00"));
}

// The retention is part of the check, not an addition to it: 300.00 with 50.00 retention debits
// 250.00 to receivables and 50.00 to retention. The two debits must equal the check or the entry
// would not balance.
TEST(RefundLinesOf, DebitsAddUpToTheCheck) {
  RefundLineAmounts job = RefundLinesOf(money("300.00"), money("50.00"));
  EXPECT_EQ(job.check, money("300.00"));
  EXPECT_EQ(job.receivable, money("250.00"));
  EXPECT_EQ(job.retention, money("50.00"));
  EXPECT_EQ(job.receivable + job.retention, job.check);
  RefundLineAmounts plain = RefundLinesOf(money("75.25"), money("0"));
  EXPECT_EQ(plain.receivable, money("75.25"));
  EXPECT_TRUE(plain.retention.isZero());
}

// An unpaid invoice held by the given receipt, or by none when heldBy is 0. The pending money is
// written to three fields together, so tests can check that posting or removal clears the marks
// and not just PendingPayments.
ARINVRecord invoiceOf(const char* amount, const char* reconciled, ULONG heldBy, const char* pending) {
  ARINVRecord i{};
  i.InvoiceID = 801;
  i.Amount = money(amount);
  i.AmountReconciled = money(reconciled);
  i.PayStatusFlag = "O";
  i.CurrentReceipt = heldBy;
  i.PendingPayments = money(pending);
  i.ReceivedThisReceipt = money(pending);
  i.ReceivedThisReceiptOld = money(pending);
  return i;
}

// Pending money is added to what was reconciled earlier, and the flag follows the new total:
// 250.00 + 150.00 = 400.00 pays the invoice of 400.00, while 200.00 of 400.00 leaves it open. The
// receipt's hold and its pending amounts must go in the same step, or the same money could be
// posted twice.
TEST(PostPendingIntoInvoice, PaysInFullOrLeavesOpenAndClearsTheMarks) {
  struct Case {
    const char* name;
    const char* amount;
    const char* reconciled;
    const char* pending;
    const char* after;
    char flag;
  };
  for (const Case& c : {Case{"in full", "300.00", "0", "300.00", "300.00", 'P'},
                        Case{"in part", "400.00", "0", "200.00", "200.00", 'O'},
                        Case{"the rest after an earlier posting", "400.00", "250.00", "150.00", "400.00", 'P'}}) {
    ARINVRecord i = invoiceOf(c.amount, c.reconciled, 5001, c.pending);
    PostPendingIntoInvoice(i);
    EXPECT_EQ(Decimal(i.AmountReconciled), money(c.after)) << c.name;
    EXPECT_EQ(i.PayStatusFlag.view()[0], c.flag) << c.name;
    EXPECT_EQ(i.CurrentReceipt, 0u) << c.name;
    EXPECT_TRUE(Decimal(i.PendingPayments).isZero()) << c.name;
    EXPECT_TRUE(Decimal(i.ReceivedThisReceiptOld).isZero()) << c.name;
  }
}

TEST(PostPendingIntoInvoice, RetentionPaysOnlyWithTheRetentionBilledLater) {
  ARINVRecord i = invoiceOf("1000.00", "800.00", 5003, "0");
  i.Retention = money("100.00");
  i.RetentionReconciled = money("0");
  i.RetentionBillingsApplied = money("40.00");
  i.PendingPayments = money("140.00");
  i.PendingRetention = money("60.00");
  PostPendingIntoInvoice(i);
  EXPECT_EQ(Decimal(i.AmountReconciled), money("1000.00"));
  EXPECT_EQ(Decimal(i.RetentionReconciled), money("60.00"));
  EXPECT_EQ(i.PayStatusFlag.view(), "P");
}

// The amounts passed after the receipt number are payment, discount and retention, in that order.
// No receipt holds this invoice, so the full 200.00 comes off the reconciled 400.00; the paid date
// has to go along with the flag.
TEST(TakeLinkOffInvoice, ReopensWhenAnyReceiptLeavesItShort) {
  // Paid by two receipts of 200.00 each: removing one reopens it.
  ARINVRecord i = invoiceOf("400.00", "400.00", 0, "0");
  i.PayStatusFlag = "P";
  i.PaidDate = 45000;
  TakeLinkOffInvoice(i, 5001, money("200.00"), money("0"), money("0"));
  EXPECT_EQ(Decimal(i.AmountReconciled), money("200.00"));
  EXPECT_EQ(i.PayStatusFlag.view(), "O");
  EXPECT_EQ(i.PaidDate, 0);
}

TEST(TakeLinkOffInvoice, ClearsEveryMarkOfTheReceiptAndKeepsOnlyConfirmedAmounts) {
  // The link of 300.00 holds 100.00 confirmed and 200.00 pending of receipt 5001.
  ARINVRecord i = invoiceOf("500.00", "100.00", 5001, "200.00");
  i.PendingDiscounts = money("2.00");
  TakeLinkOffInvoice(i, 5001, money("300.00"), money("2.00"), money("0"));
  EXPECT_TRUE(Decimal(i.AmountReconciled).isZero());
  EXPECT_TRUE(Decimal(i.DiscountReconciled).isZero());
  EXPECT_EQ(i.CurrentReceipt, 0u);
  EXPECT_TRUE(Decimal(i.PendingPayments).isZero());
  EXPECT_TRUE(Decimal(i.PendingDiscounts).isZero());
  EXPECT_TRUE(Decimal(i.ReceivedThisReceiptOld).isZero());
}

// The marks belong to the receipt in CurrentReceipt. Here that is 5009, so removing a link of 5001
// must leave the hold and the pending 50.00 alone.
TEST(TakeLinkOffInvoice, LeavesAnotherReceiptsMarks) {
  ARINVRecord i = invoiceOf("500.00", "300.00", 5009, "50.00");
  TakeLinkOffInvoice(i, 5001, money("300.00"), money("0"), money("0"));
  EXPECT_EQ(i.CurrentReceipt, 5009u);
  EXPECT_EQ(Decimal(i.PendingPayments), money("50.00"));
}

// Either condition is enough. In the third row just 600.00 of 1000.00 is reconciled, yet the
// invoice counts as settled because 60.00 received and 40.00 billed later cover the retention of
// 100.00. Without the 40.00 neither condition holds.
TEST(InvoiceSettledForCleanUp, WhenTheAmountIsReconciledOrARetentionAllReceivedOrBilled) {
  struct Case {
    const char *amountReconciled, *retention, *retentionReconciled, *retentionBilled;
    bool settled;
  };
  const Case cases[] = {
      {"1000.00", "0.00", "0.00", "0.00", true},
      {"600.00", "0.00", "0.00", "0.00", false},  // no retention at all settles nothing
      {"600.00", "100.00", "60.00", "40.00", true},
      {"600.00", "100.00", "60.00", "0.00", false},
  };
  for (const Case& c : cases) {
    ARINVRecord invoice{};
    invoice.Amount = money("1000.00");
    invoice.AmountReconciled = money(c.amountReconciled);
    invoice.Retention = money(c.retention);
    invoice.RetentionReconciled = money(c.retentionReconciled);
    invoice.RetentionBillingsApplied = money(c.retentionBilled);
    EXPECT_EQ(InvoiceSettledForCleanUp(invoice), c.settled) << c.amountReconciled << " " << c.retention;
  }
}

// The reconciled amount falls back to the 40.00 of retention billed later, not to zero, because
// that part did not come from a receipt. What receipts brought, their retention and the hold are
// cleared.
TEST(ResetInvoiceReconciliation, KeepsRetentionBilledLaterAndReopens) {
  ARINVRecord i = invoiceOf("1000.00", "1000.00", 5001, "10.00");
  i.RetentionBillingsApplied = money("40.00");
  i.RetentionReconciled = money("60.00");
  i.PayStatusFlag = "P";
  ResetInvoiceReconciliation(i);
  EXPECT_EQ(Decimal(i.AmountReconciled), money("40.00"));
  EXPECT_TRUE(Decimal(i.RetentionReconciled).isZero());
  EXPECT_EQ(i.PayStatusFlag.view(), "O");
  EXPECT_EQ(i.CurrentReceipt, 0u);
  EXPECT_TRUE(Decimal(i.PendingPayments).isZero());
}

// The text has a fixed width of ten characters, padded with zeros on the left. 9999999.99 is the
// largest amount that fits; a larger or negative one gives no text at all, not a cut-off or signed
// one.
TEST(ExportAmountText, SevenDigitsPointTwoOrNone) {
  struct Case {
    const char* amount;
    std::optional<std::string> text;
  };
  for (const Case& c : {Case{"1234.50", "0001234.50"}, Case{"65.5", "0000065.50"}, Case{"0", "0000000.00"},
                        Case{"9999999.99", "9999999.99"}, Case{"10000000.00", std::nullopt},
                        Case{"-0.01", std::nullopt}}) {
    EXPECT_EQ(ExportAmountText(money(c.amount)), c.text) << c.amount;
  }
}

}  // namespace
}  // namespace kv
