// Writing a receipt's applications to invoices and links: one transaction
// each, never over an invoice another receipt holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "receipts/entry/ReceiptApplications.h"

namespace kv {
namespace {

// Applications are written, changed, withdrawn, snapshotted and restored for two receipts of one
// customer, and after each step the invoice's marks and the link record in ARINVREB are read back,
// since the two must agree. The helpers work through the shared record buffers ARI and ARIRB, so
// reading an invoice or link replaces what a test had put there. Later tests cover passes that
// hand invoices to a callback through that same buffer, the snapshot's exact round trip, and the
// deposits of other receipts.
constexpr ULONG customer = 4711;
constexpr ULONG ours = 80001;
constexpr ULONG other = 80002;

class ReceiptApplicationsTest : public ReceiptBatchTest {
protected:
  // The invoices are added first because addOpenInvoice opens and closes ARINV itself. The three
  // files then stay open until TearDown, which closes them before the base fixture is taken down.
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    addOpenInvoice(9101, "A-1", "300.00", "");
    addOpenInvoice(9102, "A-2", "400.00", "");
    addOpenInvoice(9103, "A-3", "250.00", "");
    openMade(ARINV);
    openMade(ARINVREB);
    openMade(ARRCPTB);
  }
  void TearDown() override {
    CLOSE(ARINV);
    CLOSE(ARINVREB);
    CLOSE(ARRCPTB);
    ReceiptBatchTest::TearDown();
  }

  // SetUp passes a blank account, which the snapshot tests rely on to see the default account
  // filled in.
  static void addOpenInvoice(ULONG id, const char* number, const char* amount, const char* account) {
    openMade(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = customer;
    ARI.InvoiceNo = number;
    ARI.PayStatusFlag = "O";
    ARI.Amount = money(amount);
    ARI.ARAccount = account;
    ADD(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  // Reads through ARI and returns a copy, so the result outlives the next read. A test that needs
  // its own values in ARI must set them after this call.
  static ARINVRecord invoice(ULONG id) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return ARI;
  }

  // The receipt's link to the invoice; nullopt when there is none.
  static std::optional<LinkParts> link(ULONG receipt, ULONG invoiceId) {
    // The key has two parts, invoice and receipt, and both must be set before GET. Any error from
    // the read counts as no link.
    CLEAR(ARINVREB);
    ARIRB.InvoiceID = invoiceId;
    ARIRB.ReceiptNumber = receipt;
    GET(ARINVREB, ARIRB.KEYINVOICERECEIPT);
    if (ERRORCODE() != 0) return std::nullopt;
    return LinkParts{ARIRB.AmountReceived, ARIRB.DiscountTaken, ARIRB.RetentionReceived};
  }

  // Writes a single application. The amounts are the new totals for this receipt on the invoice,
  // not additions to what it had, so zeros let the invoice go.
  static ApplyOutcome apply(ULONG receipt, ULONG invoiceId, const char* received, const char* discount,
                            const char* writeOff = "0.00") {
    return WriteApplications({receipt, customer, false},
                             {{invoiceId, money(received), money(discount), money(writeOff)}});
  }
};

TEST_F(ReceiptApplicationsTest, AnApplicationMarksTheInvoiceAndWritesItsLink) {
  ASSERT_EQ(apply(ours, 9101, "280.00", "20.00", "5.00"), ApplyOutcome::Applied);
  ARINVRecord marked = invoice(9101);
  EXPECT_EQ(marked.CurrentReceipt, ours);
  EXPECT_EQ(Decimal(marked.PendingPayments), money("280.00"));
  EXPECT_EQ(Decimal(marked.PendingDiscounts), money("20.00"));
  EXPECT_EQ(Decimal(marked.WriteOffThisReceipt), money("5.00"));
  // The write-off of 5.00 is kept on the invoice only; the link holds 280.00 received, 20.00
  // discount and no retention.
  EXPECT_EQ(link(ours, 9101), (LinkParts{money("280.00"), money("20.00"), Decimal()}));
  CLEAR(ARINVREB);
  ARIRB.InvoiceID = 9101;
  ARIRB.ReceiptNumber = ours;
  GET(ARINVREB, ARIRB.KEYINVOICERECEIPT);
  EXPECT_EQ(ARIRB.CustomerID, customer);
  EXPECT_NE(ARIRB.RECORDID, 0u);

  // With zero amounts the invoice is released: its receipt number returns to 0, the earlier
  // write-off is cleared and the link record is removed.
  ASSERT_EQ(apply(ours, 9101, "0.00", "0.00"), ApplyOutcome::Applied);
  ARINVRecord released = invoice(9101);
  EXPECT_EQ(released.CurrentReceipt, 0u);
  EXPECT_EQ(Decimal(released.PendingPayments), Decimal());
  EXPECT_EQ(Decimal(released.PendingDiscounts), Decimal());
  EXPECT_EQ(Decimal(released.WriteOffThisReceipt), Decimal());
  EXPECT_EQ(link(ours, 9101), std::nullopt);
}

TEST_F(ReceiptApplicationsTest, MovingTheDiscountToThePaymentMovesThePendingTotals) {
  ASSERT_EQ(apply(ours, 9101, "80.00", "20.00"), ApplyOutcome::Applied);
  // The second writing replaces the first. Had the amounts been added up, the pending payments
  // would be 180.00 and the discounts 20.00.
  ASSERT_EQ(apply(ours, 9101, "100.00", "0.00"), ApplyOutcome::Applied);
  ARINVRecord marked = invoice(9101);
  EXPECT_EQ(Decimal(marked.PendingPayments), money("100.00"));
  EXPECT_EQ(Decimal(marked.PendingDiscounts), Decimal());
  EXPECT_EQ(link(ours, 9101), (LinkParts{money("100.00"), Decimal(), Decimal()}));
}

TEST_F(ReceiptApplicationsTest, AnInvoiceHeldByAnotherReceiptStopsTheWholeStep) {
  ASSERT_EQ(apply(other, 9102, "50.00", "0.00"), ApplyOutcome::Applied);
  // The free invoice 9101 comes first in the list, so its application precedes the refusal at 9102
  // and there is something to undo.
  ApplyOutcome outcome = WriteApplications(
      {ours, customer, false}, {{9101, money("300.00"), Decimal(), Decimal()}, {9102, money("200.00"), Decimal(), Decimal()}});
  EXPECT_EQ(outcome, ApplyOutcome::HeldByOther);
  // The first application was rolled back with the refused one.
  EXPECT_EQ(invoice(9101).CurrentReceipt, 0u);
  EXPECT_EQ(Decimal(invoice(9101).PendingPayments), Decimal());
  EXPECT_EQ(link(ours, 9101), std::nullopt);
  ARINVRecord held = invoice(9102);
  EXPECT_EQ(held.CurrentReceipt, other);
  EXPECT_EQ(Decimal(held.PendingPayments), money("50.00"));
}

TEST_F(ReceiptApplicationsTest, WithdrawingTakesOffOnlyThisReceiptsApplications) {
  ASSERT_EQ(apply(ours, 9101, "300.00", "0.00"), ApplyOutcome::Applied);
  ASSERT_EQ(apply(ours, 9103, "200.00", "20.00", "30.00"), ApplyOutcome::Applied);
  ASSERT_EQ(apply(other, 9102, "50.00", "0.00"), ApplyOutcome::Applied);
  ASSERT_TRUE(WithdrawReceipt({ours, customer, false}));
  for (ULONG id : {9101u, 9103u}) {
    ARINVRecord released = invoice(id);
    // Comparing with default marks covers the amounts and the receipt number at once, including
    // the 30.00 write-off on 9103.
    EXPECT_EQ(MarksOf(released), InvoiceMarks{}) << id;
    EXPECT_EQ(link(ours, id), std::nullopt) << id;
  }
  ARINVRecord held = invoice(9102);
  EXPECT_EQ(held.CurrentReceipt, other);
  EXPECT_EQ(Decimal(held.PendingPayments), money("50.00"));
  EXPECT_EQ(link(other, 9102), (LinkParts{money("50.00"), Decimal(), Decimal()}));
}

TEST_F(ReceiptApplicationsTest, RestoringTheSnapshotUndoesOnlyWhatThisReceiptStillHolds) {
  // An amount is applied before the snapshot so that restoring has to bring back 120.00, not
  // merely clear the invoice.
  ASSERT_EQ(apply(ours, 9101, "120.00", "0.00"), ApplyOutcome::Applied);
  ReceiptBeingApplied receipt{ours, customer, false};
  std::vector<InvoiceMarkSnapshot> snapshot = SnapshotInvoiceMarks(receipt, "1200");
  ARINVRecord atSnapshot = invoice(9101);

  ASSERT_EQ(apply(ours, 9101, "300.00", "0.00"), ApplyOutcome::Applied);
  ASSERT_EQ(apply(ours, 9102, "400.00", "0.00"), ApplyOutcome::Applied);
  // Our receipt must let 9102 go first; while it held the invoice, the other receipt's application
  // would be refused.
  ASSERT_EQ(apply(ours, 9102, "0.00", "0.00"), ApplyOutcome::Applied);
  // Another receipt takes the let-go invoice meanwhile.
  ASSERT_EQ(apply(other, 9102, "75.00", "0.00"), ApplyOutcome::Applied);
  RestoreInvoiceMarks(receipt, snapshot);

  // 9101 is still ours, so its 300.00 goes back to 120.00 on the invoice and in the link. 9102 now
  // belongs to the other receipt and keeps its 75.00.
  EXPECT_EQ(MarksOf(invoice(9101)), MarksOf(atSnapshot));
  EXPECT_EQ(link(ours, 9101), (LinkParts{money("120.00"), Decimal(), Decimal()}));
  ARINVRecord taken = invoice(9102);
  EXPECT_EQ(taken.CurrentReceipt, other);
  EXPECT_EQ(Decimal(taken.PendingPayments), money("75.00"));
  EXPECT_EQ(link(other, 9102), (LinkParts{money("75.00"), Decimal(), Decimal()}));
}

TEST_F(ReceiptApplicationsTest, TheSnapshotMendsStalePendingTotalsAndBlankAccounts) {
  ARINVRecord stale = invoice(9103);
  // No link backs this 40.00, which is what makes the pending total stale.
  stale.PendingPayments = money("40.00");
  ARI = stale;
  // PUT names no record, so it relies on the read just made by invoice(9103).
  PUT(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  std::vector<InvoiceMarkSnapshot> snapshot = SnapshotInvoiceMarks({ours, customer, false}, "1200");
  // The three invoices are in the snapshot although this receipt has applied nothing to them.
  EXPECT_EQ(snapshot.size(), 3u);
  ARINVRecord mended = invoice(9103);
  EXPECT_EQ(Decimal(mended.PendingPayments), Decimal());
  EXPECT_EQ(CLIP(mended.ARAccount.view()), "1200");
}

// The reading that takes the snapshot hands each invoice on as it is once
// mended, and leaves the caller's invoice buffer as it was.
TEST_F(ReceiptApplicationsTest, TheSnapshotHandsOnEachInvoiceAsMended) {
  ARINVRecord stale = invoice(9103);
  stale.PendingPayments = money("40.00");
  ARI = stale;
  PUT(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(ARINV);
  // A number that none of the invoices has, so the check at the end can tell whether the buffer
  // was put back after the pass.
  ARI.InvoiceID = 4242;
  std::vector<InvoiceMarkSnapshot> snapshot;
  std::vector<std::string> seen;
  // The callback takes no argument and finds the current invoice in ARI, so it must copy what it
  // needs before the next one is read.
  ASSERT_TRUE(SnapshotInvoiceMarks({ours, customer, false}, "1200", snapshot, [&] {
    seen.push_back(std::to_string(ARI.InvoiceID) + ":" + CLIP(ARI.ARAccount.view()) + ":" +
                   Decimal(ARI.PendingPayments).toString());
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"9101:1200:0.00", "9102:1200:0.00", "9103:1200:0.00"}));
  EXPECT_EQ(snapshot.size(), 3u);
  EXPECT_EQ(ARI.InvoiceID, 4242u);
}

// A pass over the list reads each listed invoice once, at its place in
// the list, with the fields asked for and the marks; one that has since
// gone to another customer is read by its number. Invoices of the customer
// that are not listed are left out, and the caller's buffer is left alone.
TEST_F(ReceiptApplicationsTest, APassReadsEachListedInvoiceAtItsPlace) {
  ASSERT_EQ(apply(ours, 9103, "50.00", "0.00"), ApplyOutcome::Applied);
  ARINVRecord moved = invoice(9102);
  moved.CustomerID = customer + 1;
  ARI = moved;
  PUT(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(ARINV);
  ARI.InvoiceID = 4242;
  // Listed against number order, to show that the index passed on is the place in the list and not
  // the order of reading. 9101 is left out, and 9102 now belongs to customer 4712, so a reading by
  // customer alone would miss it.
  const std::vector<ULONG> listed{9103, 9102};
  std::vector<std::string> seen(listed.size());
  ASSERT_TRUE(ReadListedInvoices(customer, listed, {&ARI.InvoiceNo, &ARI.Amount}, [&](std::size_t i) {
    // Text is appended, so an invoice read twice would show up doubled, and at() throws on an
    // index outside the list. The receipt and pending payments are not among the fields asked for,
    // yet must be filled in.
    seen.at(i) += std::to_string(ARI.InvoiceID) + ":" + CLIP(ARI.InvoiceNo.view()) + ":" +
                  Decimal(ARI.Amount).toString() + ":" + std::to_string(ARI.CurrentReceipt) + ":" +
                  Decimal(ARI.PendingPayments).toString();
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"9103:A-3:250.00:80001:50.00", "9102:A-2:400.00:0:0.00"}));
  EXPECT_EQ(ARI.InvoiceID, 4242u);
}

TEST_F(ReceiptApplicationsTest, APassOverAnInvoiceThatIsGoneIsTold) {
  // Counted beforehand so that only the failure added by this pass is judged, whatever was
  // recorded earlier.
  const std::size_t told = WriteFailureCount();
  std::vector<std::size_t> seen;
  EXPECT_FALSE(ReadListedInvoices(customer, {9101, 9999}, {}, [&](std::size_t i) { seen.push_back(i); }));
  // The invoice that exists is still handed on at place 0, so a caller may have taken in part of
  // the list by the time false comes back.
  EXPECT_EQ(seen, std::vector<std::size_t>{0});
  // ASSERT, because back() below needs a list that is not empty.
  ASSERT_EQ(WriteFailureCount(), told + 1);
  EXPECT_NE(WriteFailures().back().find("Reading ARInv Record"), std::string::npos) << WriteFailures().back();
}

// The snapshot keeps each invoice's marks in a smaller form than the marks
// themselves (the amounts only when one is not zero): it gives them back
// exactly, at the largest amounts the record holds, below zero and all zero,
// and a change of any one mark by a cent is told.
TEST(InvoiceMarkSnapshot, GivesBackExactlyTheMarksItKeptAndTellsAChangeOfAnyOne) {
  // Each amount differs from the others, so two marks swapped in storing or giving back would be
  // noticed.
  InvoiceMarks full;
  full.currentReceipt = ours;
  full.pendingPayments = money("9999999999999.99");
  full.pendingDiscounts = money("-9999999999999.99");
  full.pendingRetention = money("0.01");
  full.received = money("123.45");
  full.discRet = money("-0.01");
  full.receivedOld = money("5000.00");
  full.discRetOld = money("7.77");
  full.writeOff = money("-42.10");
  // The amounts are all zero but the receipt number is not, so the number must be kept even when
  // no amounts are.
  InvoiceMarks heldWithNothingApplied;
  heldWithNothingApplied.currentReceipt = ours;
  InvoiceMarks onlyWrittenOff;
  onlyWrittenOff.writeOff = money("-0.05");
  const std::vector<std::pair<const char*, InvoiceMarks>> cases = {
      {"every mark", full}, {"none", InvoiceMarks{}}, {"held, nothing applied", heldWithNothingApplied},
      {"only a write-off", onlyWrittenOff}};

  const Decimal cent = money("0.01");
  // Each entry alters one mark. Pending payments go down by the cent because the first case
  // already has them at the largest amount, where adding would overflow the field; the receipt
  // number ignores the cent and goes up by one.
  const std::vector<std::pair<const char*, void (*)(InvoiceMarks&, const Decimal&)>> changes = {
      {"receipt", [](InvoiceMarks& m, const Decimal&) { ++m.currentReceipt; }},
      {"pending payments", [](InvoiceMarks& m, const Decimal& c) { m.pendingPayments -= c; }},
      {"pending discounts", [](InvoiceMarks& m, const Decimal& c) { m.pendingDiscounts += c; }},
      {"pending retention", [](InvoiceMarks& m, const Decimal& c) { m.pendingRetention += c; }},
      {"received", [](InvoiceMarks& m, const Decimal& c) { m.received += c; }},
      {"discount or retention", [](InvoiceMarks& m, const Decimal& c) { m.discRet += c; }},
      {"received as linked", [](InvoiceMarks& m, const Decimal& c) { m.receivedOld += c; }},
      {"discount or retention as linked", [](InvoiceMarks& m, const Decimal& c) { m.discRetOld += c; }},
      {"write-off", [](InvoiceMarks& m, const Decimal& c) { m.writeOff += c; }},
  };
  for (const auto& [kept, marks] : cases) {
    ARINVRecord invoice{};
    invoice.InvoiceID = 9101;
    PutMarks(invoice, marks);
    const InvoiceMarkSnapshot snapshot(invoice);
    EXPECT_EQ(snapshot.invoice(), 9101u) << kept;
    EXPECT_EQ(snapshot.marks(), marks) << kept;
    // Compared as text as well, so the digits after the point must agree and not just the value.
    EXPECT_EQ(snapshot.marks().receivedOld.toString(), Decimal(invoice.ReceivedThisReceiptOld).toString()) << kept;
    EXPECT_TRUE(snapshot.matches(invoice)) << kept;
    for (const auto& [name, change] : changes) {
      ARINVRecord changed = invoice;
      // Hides the receipt constant of the same name within this loop.
      InvoiceMarks other = marks;
      change(other, cent);
      PutMarks(changed, other);
      EXPECT_FALSE(snapshot.matches(changed)) << kept << ", " << name;
      // Writing the kept marks over the changed record must undo the change, whichever mark it
      // was, so the loop tests restoring as well as telling.
      PutMarks(changed, snapshot.marks());
      EXPECT_TRUE(snapshot.matches(changed)) << kept << ", " << name;
      EXPECT_EQ(MarksOf(changed), marks) << kept << ", " << name;
    }
  }
}

TEST_F(ReceiptApplicationsTest, OtherDepositsLeaveTheReceiptsOwnOut) {
  // SetUp left ARRCPTB open; it is closed while the receipts are added and opened again for the
  // reads below and for TearDown to close.
  CLOSE(ARRCPTB);
  addReceipt(ours, 30, customer, "", 0, "10.00");
  addReceipt(other, 30, customer, "", 0, "10.00");
  openMade(ARRCPTB);
  for (ULONG receipt : {ours, other}) {
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = receipt;
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    ARRB.DepositRef = "D1";
    // Both receipts share the deposit reference D1 but name different accounts, which is what
    // makes a conflict.
    ARRB.GLACCOUNT = receipt == ours ? "1020" : "1010";
    PUT(ARRCPTB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  std::vector<DepositUse> uses;
  ASSERT_TRUE(OtherReceiptDeposits(ours, uses));
  for (const DepositUse& use : uses) EXPECT_NE(use.receipt, ours);
  // Looks for the other receipt rather than counting entries, so further receipts on file do not
  // disturb the test.
  EXPECT_TRUE(std::any_of(uses.begin(), uses.end(), [](const DepositUse& use) { return use.receipt == other; }));
  // Our receipt wants D1 on 1020 while the other has used it on 1010, so the account returned is
  // the other's.
  EXPECT_EQ(ConflictingDepositAccount(uses, ours, "D1", "1020"), "1010");
}

}  // namespace
}  // namespace kv
