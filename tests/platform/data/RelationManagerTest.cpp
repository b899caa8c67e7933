// RELATIONMANAGER: opening related files together and keeping the
// relations on update and delete (cascade, clear, restrict).
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

// Checks that RELATE::TORDER keeps two related files in step with an order: its lines follow it
// when it is renumbered or deleted, while a payment blocks the delete and loses its order number
// on a renumbering. Each test starts from two orders of two lines and no payments. A test opens
// the files, fetches an order into TOR, calls Update or Delete on it and then counts what is left.
class RelationManagerTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TORDER, TLINE, TPAY);
    for (ULONG order : {1u, 2u}) {
      CLEAR(TORDER);
      TOR.OrderNo = order;
      ADD(TORDER);
      for (ULONG line : {1u, 2u}) {
        CLEAR(TLINE);
        TLI.OrderNo = order;
        TLI.LineNo = line;
        // Gives the four lines the codes 11, 12, 21 and 22, so no two are alike.
        TLI.Code = std::to_string(order * 10 + line);
        ADD(TLINE);
      }
    }
    ASSERT_EQ(ERRORCODE(), 0);
    // A file left open here would stay open after the manager's last close, and the tests that
    // expect closed files would fail.
    CLOSE(TORDER);
    CLOSE(TLINE);
    CLOSE(TPAY);
  }

  // Update and Delete work on the record in TOR, so this has to run before them; the fetched
  // number is also the old value a renumbering starts from.
  void fetchOrder(ULONG order) {
    TOR.OrderNo = order;
    ASSERT_EQ(ACCESS::TORDER.Fetch(TORDERRecord::KEYORDERNO), Level::Benign);
  }

  void addPayment(ULONG order) {
    CLEAR(TPAY);
    // Payments are numbered from the record count, so the first is number 1, which the renumbering
    // test reads back.
    TPA.PayNo = static_cast<ULONG>(RECORDS(TPAY) + 1);
    TPA.OrderNo = order;
    ADD(TPAY);
    ASSERT_EQ(ERRORCODE(), 0);
  }

  // Overwrites TLI, and finds the lines by the first field of KEYLINE alone, whatever their line
  // number.
  std::int64_t linesOf(ULONG order) {
    CLEAR(TLINE);
    TLI.OrderNo = order;
    return static_cast<std::int64_t>(PositionsMatching(TLINERecord::KEYLINE, 1, &TLI).size());
  }
};

TEST_F(RelationManagerTest, OpenRelatedOpensTheWholeTreeAndCloseClosesIt) {
  RELATE::TORDER.SETOPENRELATED();
  ASSERT_EQ(RELATE::TORDER.Open(), Level::Benign);
  EXPECT_TRUE(IsOpen(TLINE));
  EXPECT_TRUE(IsOpen(TPAY));
  RELATE::TORDER.Close();
  EXPECT_FALSE(IsOpen(TORDER));
  EXPECT_FALSE(IsOpen(TLINE));
  EXPECT_FALSE(IsOpen(TPAY));
}

TEST_F(RelationManagerTest, DeleteTakesTheLinesAlong) {
  RELATE::TORDER.SETOPENRELATED();
  ASSERT_EQ(RELATE::TORDER.Open(), Level::Benign);
  fetchOrder(1);
  // Passing false skips the question to the user, so no answer has to be prepared.
  ASSERT_EQ(RELATE::TORDER.Delete(false), Level::Benign);
  EXPECT_EQ(RECORDS(TORDER), 1);
  EXPECT_EQ(linesOf(1), 0);
  EXPECT_EQ(linesOf(2), 2);
}

TEST_F(RelationManagerTest, DeleteIsRefusedWhilePaymentsExistAndNothingGoes) {
  RELATE::TORDER.SETOPENRELATED();
  ASSERT_EQ(RELATE::TORDER.Open(), Level::Benign);
  // One relation lets the delete go on to the lines and the other forbids it, so a refusal has to
  // undo work already done.
  addPayment(1);
  fetchOrder(1);
  EXPECT_EQ(RELATE::TORDER.Delete(false), Level::Notify);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Referential Integrity Delete Error");
  EXPECT_EQ(messages.shown[0].text,
            "This record is referenced from the file TPay.  This record cannot be deleted while these references "
            "exist.");
  EXPECT_EQ(RECORDS(TORDER), 2);
  EXPECT_EQ(linesOf(1), 2);  // the lines deleted before the refusal came back
}

TEST_F(RelationManagerTest, DeleteAsksFirstAndCancelKeepsTheRecord) {
  RELATE::TORDER.SETOPENRELATED();
  ASSERT_EQ(RELATE::TORDER.Open(), Level::Benign);
  fetchOrder(2);
  // The answer has to be in place before Delete shows its question.
  messages.answers = {Button::CANCEL};
  EXPECT_EQ(RELATE::TORDER.Delete(), Level::Cancel);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Confirm Delete");
  EXPECT_EQ(RECORDS(TORDER), 2);
}

TEST_F(RelationManagerTest, NewOrderNumberMovesTheLinesAndClearsThePayments) {
  RELATE::TORDER.SETOPENRELATED();
  ASSERT_EQ(RELATE::TORDER.Open(), Level::Benign);
  addPayment(1);
  fetchOrder(1);
  // Only the buffer changes here; Update has to move the lines from 1 to 5 and write the order
  // itself.
  TOR.OrderNo = 5;
  ASSERT_EQ(RELATE::TORDER.Update(), Level::Benign);
  EXPECT_EQ(linesOf(1), 0);
  EXPECT_EQ(linesOf(5), 2);
  TPA.PayNo = 1;
  GET(TPAY, TPAYRecord::KEYPAYNO);
  EXPECT_EQ(TPA.OrderNo, 0u);
}

// Inside the caller's transaction an update and a delete take part in it:
// a read that ran off the end of a file before them is no failure of
// theirs, and the caller's rollback undoes them with its own writes.
TEST_F(RelationManagerTest, UpdateAndDeleteTakePartInTheCallersTransaction) {
  RELATE::TORDER.SETOPENRELATED();
  ASSERT_EQ(RELATE::TORDER.Open(), Level::Benign);
  LOGOUT(1, TORDER, TLINE, TPAY);
  ASSERT_EQ(ERRORCODE(), 0);
  addPayment(2);
  fetchOrder(1);
  TOR.OrderNo = 5;
  SET(TLINERecord::KEYLINE);
  while (ERRORCODE() == 0) NEXT(TLINE);
  ASSERT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable);
  EXPECT_EQ(RELATE::TORDER.Update(), Level::Benign);
  EXPECT_EQ(linesOf(5), 2);
  fetchOrder(5);
  NEXT(TLINE);
  EXPECT_EQ(RELATE::TORDER.Delete(false), Level::Benign);
  // Order 2 is left, which shows the delete at work inside the transaction before it is undone.
  EXPECT_EQ(RECORDS(TORDER), 1);
  ROLLBACK();
  EXPECT_TRUE(messages.shown.empty());
  // The rollback has to undo the payment, the renumbering and the delete together: two orders, two
  // lines under number 1 and no payment.
  EXPECT_EQ(RECORDS(TORDER), 2);
  EXPECT_EQ(linesOf(1), 2);
  EXPECT_EQ(RECORDS(TPAY), 0);
}

TEST_F(RelationManagerTest, RelatedFilesNotOpenAreOpenedForTheWorkAndClosedAgain) {
  ASSERT_EQ(RELATE::TORDER.Open(), Level::Benign);  // without its related files
  fetchOrder(2);
  ASSERT_EQ(RELATE::TORDER.Delete(false), Level::Benign);
  EXPECT_FALSE(IsOpen(TLINE));
  // The delete has closed TLINE again, so it must be opened here before its lines can be counted.
  OPEN(TLINE);
  EXPECT_EQ(linesOf(2), 0);
}

}  // namespace
}  // namespace kv::testing
