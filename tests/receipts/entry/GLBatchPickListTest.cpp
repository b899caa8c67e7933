// The GL batch pick list of refund checks, and the ledger records it reads.
#include <gtest/gtest.h>

#include <string>

#include "ReceiptBatchFixture.h"
#include "platform/dictionary/GLBATCH.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "tests/platform/dictionary/RecordPlaces.h"

namespace kv {
namespace {

// The ledger reads a transaction group by byte place.
TEST(GLTransGroupRecord, FieldsStandAtTheirBytePlaces) {
  // A named struct rather than bare pairs lets the failure message below print the field whose
  // place moved.
  struct Place {
    const char* field;
    long expected;
  };
  // The places follow from the widths before them: DebitTotal at 30 and CreditTotal at 38 stand
  // eight bytes apart. A field widened or inserted moves every field after it, so the first
  // failure in the list is the place to look.
  for (const Place& p : {Place{"BatchID", 2}, Place{"FiscalPeriod", 12}, Place{"EntryDate", 19}, Place{"Journal", 23},
                         Place{"DebitTotal", 30}, Place{"CreditTotal", 38}, Place{"InstantCheck", 47},
                         Place{"CustomerRefund", 48}, Place{"CheckNumber", 49}, Place{"CheckAmount", 69},
                         Place{"CashAccount", 77}, Place{"PayeeName", 89}, Place{"PayeeAddress3", 239},
                         Place{"CustomerID", 343}, Place{"ReceiptNumber", 353}, Place{"Memo", 357}}) {
    EXPECT_EQ(testing::place(GLTRANSGROUP, p.field), p.expected) << p.field;
  }
}

class GLBatchPickListTest : public ReceiptBatchTest {
protected:
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    openMade(GLBATCH);
    EMPTY(GLBATCH);
    // 12 is also how the text of 120 begins, so a count that matched on the beginning of the ID
    // would give batch 12 five entries instead of two. Batch 15 gets no entries at all.
    for (USHORT id : {12, 15, 120}) {
      CLEAR(GLBATCH);
      GLB.BATCHID = id;
      GLB.DESCRIPTION = "Batch " + std::to_string(id);
      ADD(GLBATCH);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(GLBATCH);
    openMade(GLTRANSGROUP);
    EMPTY(GLTRANSGROUP);
    // The entries of the two batches are interleaved, so a count that stopped at the first entry
    // of another batch would come out short. The batch is text here but a number in GLBATCH.
    for (const char* batch : {"12", "120", "12", "120", "120"}) {
      CLEAR(GLTRANSGROUP);
      // The table was just emptied and grows by one with each ADD, so the group IDs run from 1 to
      // 5 without a duplicate.
      GLTG.GroupID = static_cast<USHORT>(RECORDS(GLTRANSGROUP) + 1);
      GLTG.BatchID = batch;
      ADD(GLTRANSGROUP);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(GLTRANSGROUP);
  }
};

TEST_F(GLBatchPickListTest, EachBatchShowsItsOwnEntriesInBoldAndTheChosenOneIsHandedBack) {
  CloseIdleConnections();
  // Rows are expected in numeric order, 12, 15, 120; as text 120 would come before 15. Bold marks
  // a batch with entries, regular one without. Choosing row 3 must leave batch 120 in the GLB
  // record, where the caller reads it.
  Run r = run("SelectGLBatch", 4, R"S(
window "Select a GLTransaction Batch"
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "Batch 12	2"
expect bold ?BROWSE:1 1
expect row ?BROWSE:1 2 "Batch 15	0"
expect regular ?BROWSE:1 2
expect row ?BROWSE:1 3 "Batch 120	3"
expect bold ?BROWSE:1 3
select ?BROWSE:1 3
press ?SELECT:2
expect closed 1
expect value GLB:BATCHID "120"
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(GLBatchPickListTest, ClosingChoosesNothing) {
  CloseIdleConnections();
  // Row 2 is highlighted before Close is pressed, so the cancelled answer shows that a highlight
  // alone does not count as a choice.
  Run r = run("SelectGLBatch", 4, "select ?BROWSE:1 2\npress ?CLOSE\nexpect closed 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
