// A fault planted for the operations inside a transaction passes over the
// same operation made outside one, and is used up by the first made inside.
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

class FaultInjectionTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TORDER);
    CLEAR(TORDER);
    TOR.OrderNo = 1;
    ADD(TORDER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static int readFirst() {
    SET(TORDER);
    NEXT(TORDER);
    return ERRORCODE();
  }
};

TEST_F(FaultInjectionTest, AFaultForATransactionPassesOverReadsOutsideOne) {
  FailNextInTransaction(TORDER, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  EXPECT_EQ(readFirst(), 0);
  EXPECT_EQ(readFirst(), 0);
  LOGOUT(1, TORDER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(readFirst(), ErrorCode::DriverError);
  EXPECT_EQ(readFirst(), 0) << "the fault is used up";
  ROLLBACK();
}

TEST_F(FaultInjectionTest, APlainFaultIsTakenInsideATransactionOrOut) {
  FailNext(TORDER, FileOperation::Read, ErrorCode::AccessDenied);
  FailNext(TORDER, FileOperation::Read, ErrorCode::AccessDenied);
  EXPECT_EQ(readFirst(), ErrorCode::AccessDenied);
  LOGOUT(1, TORDER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(readFirst(), ErrorCode::AccessDenied);
  EXPECT_EQ(readFirst(), 0);
  ROLLBACK();
}

}  // namespace
}  // namespace kv::testing
