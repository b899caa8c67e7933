// Transactions: commit and rollback, the lock wait that runs out instead of
// hanging, concurrent writers losing no update, and a process that dies
// inside a transaction leaving nothing half-written.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <csignal>
#include <thread>

#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Opens the order and line files before each test, so that LOGOUT can name them. Tests needing a
// second writer start a thread or a forked process, which opens the files again for itself and
// competes with the test's own thread for the lock.
class TransactionTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TORDER, TLINE);
  }

  static void addOrder(ULONG number) {
    CLEAR(TORDER);
    TOR.OrderNo = number;
    ADD(TORDER);
  }
};

TEST_F(TransactionTest, RollbackUndoesEveryFileCommitKeepsThem) {
  struct Case {
    bool commit;
    std::int64_t orders;
    std::int64_t lines;
  };
  // The rollback case must come first: it leaves no rows, so order 1 can be added again under its
  // unique key and the commit case counts exactly 1.
  for (const Case& c : {Case{false, 0, 0}, Case{true, 1, 1}}) {
    LOGOUT(5, TORDER, TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addOrder(1);
    CLEAR(TLINE);
    TLI.OrderNo = 1;
    ADD(TLINE);
    c.commit ? COMMIT() : ROLLBACK();
    ASSERT_EQ(ERRORCODE(), 0);
    EXPECT_EQ(RECORDS(TORDER), c.orders);
    EXPECT_EQ(RECORDS(TLINE), c.lines);
  }
}

TEST_F(TransactionTest, StatementsOutOfTurnGiveTheRuntimesErrors) {
  COMMIT();
  EXPECT_EQ(ERRORCODE(), ErrorCode::NoLogoutActive);
  LOGOUT(5, TORDER);
  LOGOUT(5, TLINE);
  EXPECT_EQ(ERRORCODE(), ErrorCode::LogoutActive);
  // Ends the transaction of the first LOGOUT, which the refused second one left open; otherwise
  // the LOGOUT below would fail with LogoutActive instead of FileNotOpen.
  ROLLBACK();
  CLOSE(TLINE);
  LOGOUT(5, TORDER, TLINE);
  EXPECT_EQ(ERRORCODE(), ErrorCode::FileNotOpen);
  EXPECT_FALSE(InTransaction());
}

TEST_F(TransactionTest, FailedCommitRollsBackAndSaysWhy) {
  LOGOUT(5, TORDER);
  addOrder(1);
  // Set after the ADD, so that the commit is what fails. No ROLLBACK follows: the count of 0 shows
  // that COMMIT undid the order itself.
  FailNextCommit(ErrorCode::DriverError);
  COMMIT();
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(RECORDS(TORDER), 0);
}

TEST_F(TransactionTest, LockWaitRunsOutWithTheLockError) {
  std::promise<void> holding, release;
  std::thread holder([&] {
    OPEN(TORDER);
    LOGOUT(5, TORDER);
    addOrder(1);
    holding.set_value();
    release.get_future().wait();
    ROLLBACK();
    CLOSE(TORDER);
    CloseIdleConnections();
  });
  // Without this wait the LOGOUT below could get the lock before the holder does.
  holding.get_future().wait();

  Clock::time_point start = Clock::now();
  LOGOUT(1, TORDER);
  double waited = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_EQ(ERRORCODE(), ErrorCode::FileLocked);
  // LOGOUT was given one second, so a refusal at once fails here; the upper bound leaves room for
  // a slow machine.
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 4.0);
  EXPECT_FALSE(InTransaction());

  release.set_value();
  // The holder's ROLLBACK is done once the join returns, so the next LOGOUT finds the lock free.
  holder.join();
  LOGOUT(1, TORDER);
  EXPECT_EQ(ERRORCODE(), 0);
  ROLLBACK();
}

TEST_F(TransactionTest, ConcurrentWritersLoseNoUpdate) {
  addOrder(1);
  constexpr int writers = 4;
  constexpr int rounds = 25;
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w) {
    threads.emplace_back([&] {
      OPEN(TORDER);
      for (int r = 0; r < rounds; ++r) {
        // Read, change and write under one transaction, as a posting does.
        for (;;) {
          LOGOUT(10, TORDER);
          if (ERRORCODE() == 0) break;
        }
        // Read only after LOGOUT succeeds: two writers both reading 7 beforehand would both write
        // 8, and one update would be lost.
        TOR.OrderNo = 1;
        GET(TORDER, TORDERRecord::KEYORDERNO);
        // Customer serves as a counter kept as text, its empty start counting as 0; 4 writers of
        // 25 rounds must bring it to 100.
        TOR.Customer = std::to_string(std::stoi(TOR.Customer.str().empty() ? "0" : TOR.Customer.str()) + 1);
        PUT(TORDER);
        COMMIT();
      }
      CLOSE(TORDER);
      CloseIdleConnections();
    });
  }
  for (std::thread& t : threads) t.join();
  TOR.OrderNo = 1;
  GET(TORDER, TORDERRecord::KEYORDERNO);
  EXPECT_EQ(TOR.Customer.str(), std::to_string(writers * rounds));
}

TEST_F(TransactionTest, ProcessKilledInsideATransactionLeavesNothingHalfWritten) {
  addOrder(1);
  // Output still buffered would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    // A fresh thread has none of the parent's connections.
    std::thread work([] {
      OPEN(TORDER);
      OPEN(TLINE);
      LOGOUT(5, TORDER, TLINE);
      // Orders 2 to 49, each with a line, are written but uncommitted when the kill comes.
      for (ULONG n = 2; n < 50; ++n) {
        addOrder(n);
        CLEAR(TLINE);
        TLI.OrderNo = n;
        ADD(TLINE);
      }
      ::kill(::getpid(), SIGKILL);
    });
    work.join();
    // Reached only if the kill did not end the process; the parent's WIFSIGNALED check then fails.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(RECORDS(TORDER), 1);
  EXPECT_EQ(RECORDS(TLINE), 0);
  // Its locks died with it.
  LOGOUT(1, TORDER);
  EXPECT_EQ(ERRORCODE(), 0);
  // The child had added this number too, so the unique key accepts it only if nothing of the
  // child's remains.
  addOrder(2);
  COMMIT();
  EXPECT_EQ(RECORDS(TORDER), 2);
}

}  // namespace
}  // namespace kv::testing
