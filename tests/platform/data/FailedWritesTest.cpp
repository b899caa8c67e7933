// The data layer keeps every write, transaction and commit that failed
// among the process's write failures, so that a run of any procedure that
// had one ends in failure; a refusal (a repeated key, a record another
// station changed) is not a failure. KORVANE_LOCK_WAIT caps the wait for
// another station's lock.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/FailedWrites.h"
#include "platform/runtime/WriteFailures.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"
#include "tests/support/OtherStation.h"
#include "tests/support/ScopedVariable.h"

namespace kv::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The outcome is left in ERRORCODE unchecked, because one case below adds an order that already
// exists and needs the error.
void addOrder(ULONG number) {
  CLEAR(TORDER);
  TOR.OrderNo = number;
  ADD(TORDER);
}

// Leaves the order in the buffer as the record that a following PUT or DELETE works on. A failed
// ASSERT returns from this helper only, not from the calling test.
void readOrder(ULONG number) {
  CLEAR(TORDER);
  TOR.OrderNo = number;
  GET(TORDER, TORDERRecord::KEYORDERNO);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

// The failures belong to the whole process and may already hold those of earlier tests, so each
// test marks their count once its files are ready and looks only at what came after.
class FailedWritesTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TORDER, TLINE);
    addOrder(1);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // Taken last, so that nothing from the setup counts as the test's own.
    before = WriteFailureCount();
  }

  // The failures kept since the test began.
  std::vector<std::string> kept() const {
    // With 3 failures before the test and 4 now, this gives the fourth alone. It relies on the
    // list only growing while a test runs.
    std::vector<std::string> all = WriteFailures();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  std::size_t before = 0;
};

struct FailureCase {
  const char* name;
  std::function<void()> write;
  const char* kept;  // the failure's text, or nullptr for a refusal
};

class EachWrite : public FailedWritesTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EachWrite, IsKeptUnlessRefused) {
  GetParam().write();
  // The case's last call must be the one that fails, since ERRORCODE is read only after the whole
  // case has run.
  EXPECT_NE(ERRORCODE(), 0) << "the write was to fail";
  if (GetParam().kept) {
    // Comparing the whole list also catches a failure that was kept twice.
    EXPECT_EQ(kept(), std::vector<std::string>{GetParam().kept});
  } else {
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(kept().empty()) << kept().front();
  }
}

const FailureCase writes[] = {
    {"AddToAFullDisk",
     [] {
       // The driver's own code and text are given here, and the kept sentence must carry them in
       // place of the error code's usual words.
       FailNext(TORDER, FileOperation::Write, ErrorCode::DriverError, "13", "database or disk is full");
       CLEAR(TORDER);
       TOR.OrderNo = 2;
       ADD(TORDER);
     },
     "A record could not be added to TOrder: database or disk is full (13)."},
    {"ChangeOfAFileOpenForReading",
     [] {
       // No fault is injected: opening the file for reading only is what makes PUT fail.
       CLOSE(TORDER);
       OPEN(TORDER, AccessMode::ReadOnly);
       readOrder(1);
       PUT(TORDER);
     },
     "A record of TOrder could not be changed: Access Denied (5)."},
    {"DeleteUnderALock",
     [] {
       // The read comes before the fault is set, so that DELETE has a record to work on and is the
       // write that meets the fault.
       readOrder(1);
       FailNext(TORDER, FileOperation::Write, ErrorCode::FileLocked);
       DELETE(TORDER);
     },
     "A record of TOrder could not be deleted: File Is Already Locked (32)."},
    {"DeletingTheRecordsOfAKey",
     [] {
       FailNext(TORDER, FileOperation::Write, ErrorCode::FileLocked);
       CLEAR(TORDER);
       TOR.OrderNo = 1;
       DeleteMatching(TORDERRecord::KEYORDERNO, 1);
     },
     "Records of TOrder could not be deleted: File Is Already Locked (32)."},
    {"EmptyingAFile",
     [] {
       FailNext(TORDER, FileOperation::Write, ErrorCode::AccessDenied);
       EMPTY(TORDER);
     },
     "The records of TOrder could not be removed: Access Denied (5)."},
    {"NumberingANewRecord",
     [] {
       FailNext(TORDER, FileOperation::Write, ErrorCode::FileLocked);
       ReserveAutoNumber(TORDER);
     },
     "A new record of TOrder could not be numbered: File Is Already Locked (32)."},
    {"TransactionOnAClosedFile",
     [] {
       // Only TLINE is closed, yet the kept sentence names both files of the transaction.
       CLOSE(TLINE);
       LOGOUT(1, TORDER, TLINE);
     },
     "A transaction on TOrder, TLine could not begin: File Not Open (37)."},
    {"Commit",
     [] {
       LOGOUT(1, TORDER, TLINE);
       // This write succeeds inside the transaction, so the one failure kept is the commit's,
       // which also tells that the write was undone.
       addOrder(2);
       FailNextCommit(ErrorCode::DriverError);
       COMMIT();
     },
     "The transaction on TOrder, TLine could not be committed; its writes were undone: injected driver fault (0)."},
    {"CommitWithoutATransaction", [] { COMMIT(); },
     "A commit without a transaction was refused: No Logout Active (91)."},
    {"RepeatedKey", [] { addOrder(1); }, nullptr},
    {"RecordChangedByAnotherStation",
     [] {
       readOrder(1);
       FailNext(TORDER, FileOperation::Write, ErrorCode::RecordChanged);
       PUT(TORDER);
     },
     nullptr},
    {"RecordGoneMeanwhile",
     [] {
       readOrder(1);
       DELETE(TORDER);
       // The first DELETE has to succeed; the second then finds its record gone, which is a
       // refusal and not a failure.
       ASSERT_EQ(ERRORCODE(), 0);
       DELETE(TORDER);
     },
     nullptr},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Writes, EachWrite, ::testing::ValuesIn(writes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailedWritesTest, ATransactionUnderAnotherStationsLockIsKept) {
  OtherStation other(folder);
  other.lock();
  // Nothing in the test releases the other station's lock, so LOGOUT gives up after its 0.2
  // seconds and no transaction is left open.
  LOGOUT(0.2, TORDER);
  EXPECT_EQ(ERRORCODE(), ErrorCode::FileLocked);
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(kept(), std::vector<std::string>{"A transaction on TOrder could not begin: File Is Already Locked (32)."});
}

// The setting caps a wait longer than itself and leaves a shorter one alone.
TEST_F(FailedWritesTest, TheLockWaitSettingCapsEveryWait) {
  OtherStation other(folder);
  other.lock();
  testsupport::ScopedVariable lockWait("KORVANE_LOCK_WAIT", "0.3");
  struct Wait {
    double asked;
    double atLeast;
    double below;
  };
  // Asked for 30 seconds, the wait ends near the setting's 0.3. Asked for 0.1, it must end before
  // 0.25, which shows that the setting does not lengthen a short wait.
  for (Wait w : {Wait{30, 0.25, 3.0}, Wait{0.1, 0.05, 0.25}}) {
    Clock::time_point start = Clock::now();
    LOGOUT(w.asked, TORDER);
    double waited = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(ERRORCODE(), ErrorCode::FileLocked);
    EXPECT_GE(waited, w.atLeast) << w.asked;
    EXPECT_LT(waited, w.below) << w.asked;
  }
  // A write outside a transaction waits no longer than the setting either.
  readOrder(1);
  // Reading the order works in spite of the lock and is left out of the timing. PUT takes no wait
  // of its own, so the setting alone is what limits it here.
  Clock::time_point start = Clock::now();
  PUT(TORDER);
  EXPECT_EQ(ERRORCODE(), ErrorCode::FileLocked);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 3.0);
}

TEST(WriteRefusal, IsARepeatedKeyOrAnotherStationsChange) {
  for (int code : {ErrorCode::DuplicateKey, ErrorCode::RecordChanged, ErrorCode::RecordNotAvailable})
    EXPECT_TRUE(IsWriteRefusal(code)) << code;
  // A lock held by another station counts as a failure, although a record changed by one is only a
  // refusal.
  for (int code : {ErrorCode::AccessDenied, ErrorCode::FileLocked, ErrorCode::FileNotOpen, ErrorCode::DriverError,
                   ErrorCode::NoLogoutActive})
    EXPECT_FALSE(IsWriteRefusal(code)) << code;
}

}  // namespace
}  // namespace kv::testing
