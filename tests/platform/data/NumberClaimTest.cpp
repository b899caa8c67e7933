// The claim on a reserved number lasts until the record written into its
// placeholder is committed: a program killed between the write and the
// commit leaves the placeholder with a claim nobody holds, which the
// batch list's start removes, never a blank record that looks like one
// being entered. A rollback gives the number back to the form that
// reserved it, still claimed.
#include "platform/dictionary/ARINVB.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

class NumberClaimTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    CREATE(ARINVB);
    OPEN(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ARINVB);
    ASSERT_TRUE(ReserveAutoNumber(ARINVB)) << ERROR();
    number = ARIB.InvoiceID;
    ARIB.CustomerID = 9;
  }
  ULONG number = 0;
};

TEST_F(NumberClaimTest, ARecordWrittenInATransactionKeepsItsClaimUntilTheCommit) {
  EXPECT_TRUE(ReservedNumberHeld(ARINVB, number));
  LOGOUT(1, ARINVB);
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_FALSE(HasReservedNumber(ARINVB));
  EXPECT_TRUE(ReservedNumberHeld(ARINVB, number));
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_FALSE(ReservedNumberHeld(ARINVB, number));
  EXPECT_FALSE(ReservedNumberLeftBehind(ARINVB, number));
}

TEST_F(NumberClaimTest, ARollbackGivesTheReservationBackStillClaimed) {
  LOGOUT(1, ARINVB);
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ROLLBACK();
  EXPECT_TRUE(HasReservedNumber(ARINVB));
  EXPECT_TRUE(ReservedNumberHeld(ARINVB, number));
  // The next save writes into the placeholder that came back.
  ARIB.InvoiceID = number;
  ARIB.CustomerID = 9;
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(RECORDS(ARINVB), 1);
  EXPECT_FALSE(ReservedNumberHeld(ARINVB, number));
}

TEST_F(NumberClaimTest, AWriteOutsideATransactionLetsGoAtOnce) {
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_FALSE(ReservedNumberHeld(ARINVB, number));
  EXPECT_TRUE(ReservedNumbersLeftBehind(ARINVB).empty());
}

}  // namespace
}  // namespace kv::testing
