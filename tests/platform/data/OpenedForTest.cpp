// OpenedFor: files opened for one piece of work, closed again at its end,
// and a failed open told or kept for a check to refuse with.
#include "platform/data/OpenedFor.h"

#include "platform/data/FaultInjection.h"
#include "platform/data/Halt.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

using OpenedForTest = DataTest;

// TORDER goes from 1 open to 2 and back to 1, while TLINE, closed before, is open only within the
// inner braces. The checks after the braces depend on the destructor having run.
TEST_F(OpenedForTest, ClosesWhatItOpenedAndLeavesAFileOpenBeforeOpen) {
  ASSERT_EQ(ACCESS::TORDER.Open(), Level::Benign);
  {
    OpenedFor files({&ACCESS::TORDER, &ACCESS::TLINE});
    EXPECT_TRUE(files.opened());
    EXPECT_EQ(ACCESS::TORDER.OpenCount(), 2);
    EXPECT_TRUE(IsOpen(TLINE));
  }
  EXPECT_EQ(ACCESS::TORDER.OpenCount(), 1);
  EXPECT_TRUE(IsOpen(TORDER));
  EXPECT_FALSE(IsOpen(TLINE));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OpenedForTest, AFileOpenedWithAPlainOpenIsStillOpenAfterTheWork) {
  openNew(TORDER);
  {
    OpenedFor files({&ACCESS::TORDER, &ACCESS::TLINE});
    EXPECT_TRUE(files.opened());
  }
  EXPECT_TRUE(IsOpen(TORDER));
  // Counting the records without an error shows that the caller's file still works.
  EXPECT_EQ(RECORDS(TORDER), 0);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_FALSE(IsOpen(TLINE));
}

TEST_F(OpenedForTest, AFailedOpenKeptForACheckShowsNothingAndOpensNoFurther) {
  // The fault hits the second of three files, so one list shows both sides: TORDER before it is
  // opened, TPAY after it is not tried.
  FailNext(TLINE, FileOperation::Open, ErrorCode::AccessDenied);
  {
    OpenedFor files({&ACCESS::TORDER, &ACCESS::TLINE, &ACCESS::TPAY}, OpenedFor::Failure::Kept);
    EXPECT_FALSE(files.opened());
    EXPECT_EQ(files.failure().code, ErrorCode::AccessDenied);
    EXPECT_FALSE(IsOpen(TPAY));
    // A failure that is kept does not close the earlier files at once; they stay open until the
    // scope ends.
    EXPECT_TRUE(IsOpen(TORDER));
  }
  EXPECT_FALSE(IsOpen(TORDER));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OpenedForTest, AFileThatCannotBeOpenedIsToldEndsTheRunAndClosesTheFilesBeforeIt) {
  FailNext(TLINE, FileOperation::Open, ErrorCode::AccessDenied);
  try {
    // The halt is thrown while files is still being constructed, so the object never comes to
    // exist, yet TORDER, opened first, must end up closed with a count of 0.
    OpenedFor files({&ACCESS::TORDER, &ACCESS::TLINE});
    FAIL() << "the run went on without its file";
  } catch (const ApplicationHalt& halt) {
    EXPECT_NE(halt.exitStatus(), 0);
  }
  EXPECT_FALSE(IsOpen(TORDER));
  EXPECT_EQ(ACCESS::TORDER.OpenCount(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "File Access Error");
}

TEST_F(OpenedForTest, CloseEndsTheOpenBeforeTheScopeDoesAndOnlyOnce) {
  OpenedFor orders(ACCESS::TORDER);
  ASSERT_TRUE(orders.opened());
  orders.close();
  EXPECT_FALSE(IsOpen(TORDER));
  // This open belongs to the test. Were the second close to count again, it would take this one
  // away and leave 0 instead of 1.
  ASSERT_EQ(ACCESS::TORDER.Open(), Level::Benign);
  orders.close();
  EXPECT_EQ(ACCESS::TORDER.OpenCount(), 1);
}

TEST_F(OpenedForTest, ARelationManagerClosesItsRelatedFilesToo) {
  RELATE::TORDER.SETOPENRELATED();
  {
    // Only the relation manager of TORDER is given; TLINE opens and closes through it because
    // related files were asked for above.
    OpenedFor orders(RELATE::TORDER);
    ASSERT_TRUE(orders.opened());
    EXPECT_TRUE(IsOpen(TLINE));
  }
  EXPECT_FALSE(IsOpen(TORDER));
  EXPECT_FALSE(IsOpen(TLINE));
}

}  // namespace
}  // namespace kv::testing
