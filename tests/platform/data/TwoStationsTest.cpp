// Two stations, each a process of its own, writing one company at once:
// each transaction numbers on from what the other committed, so no number
// is handed out twice and none is lost; a number one station claims is
// refused to the other until it lets go, and a claim of a station that
// died is found left behind and taken over.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <thread>

#include "platform/data/NumberClaims.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

class TwoStationsTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TORDER, TLINE);
    CloseIdleConnections();
  }

  // Runs `work` in a process of its own, on a fresh thread (which has none
  // of this one's connections); its exit status is what `work` answers.
  template <class Work>
  static pid_t station(Work work) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      int status = 1;
      std::thread run([&] { status = work(); });
      run.join();
      _exit(status);
    }
    return child;
  }

  static int exitOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // Adds `count` orders, each numbered one above the highest on file and
  // given a line, in a transaction of its own; a transaction the other
  // station's lock keeps from beginning is tried again. 0 when every one
  // held.
  static int addOrders(int count) {
    OPEN(TORDER);
    OPEN(TLINE);
    if (ERRORCODE() != 0) return 2;
    for (int added = 0; added < count;) {
      LOGOUT(5, TORDER, TLINE);
      if (ERRORCODE() == ErrorCode::FileLocked) continue;
      if (ERRORCODE() != 0) return 3;
      SET(TOR.KEYORDERNO);
      PREVIOUS(TORDER);
      ULONG next = ERRORCODE() == 0 ? TOR.OrderNo + 1 : 1;
      CLEAR(TORDER);
      TOR.OrderNo = next;
      ADD(TORDER);
      if (ERRORCODE() != 0) return 4;
      CLEAR(TLINE);
      TLI.OrderNo = next;
      TLI.LineNo = 1;
      ADD(TLINE);
      if (ERRORCODE() != 0) return 5;
      COMMIT();
      if (ERRORCODE() != 0) return 6;
      ++added;
    }
    return 0;
  }
};

TEST_F(TwoStationsTest, NumbersFromTheHighestAreNeverHandedOutTwice) {
  constexpr int each = 40;
  pid_t first = station([] { return addOrders(each); });
  pid_t second = station([] { return addOrders(each); });
  EXPECT_EQ(exitOf(first), 0);
  EXPECT_EQ(exitOf(second), 0);
  EXPECT_EQ(RECORDS(TORDER), 2 * each);
  EXPECT_EQ(RECORDS(TLINE), 2 * each);
  std::set<ULONG> numbers;
  SET(TOR.KEYORDERNO);
  for (NEXT(TORDER); ERRORCODE() == 0; NEXT(TORDER)) numbers.insert(TOR.OrderNo);
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(2 * each));
  EXPECT_EQ(*numbers.begin(), 1u);
  EXPECT_EQ(*numbers.rbegin(), static_cast<ULONG>(2 * each));
}

TEST_F(TwoStationsTest, AClaimedNumberIsRefusedToTheOtherStationUntilItLetsGo) {
  const std::string company = folder.string();
  NumberClaim mine;
  ASSERT_TRUE(mine.take(company, TORDER, "1001")) << FILEERROR();
  pid_t other = station([&] {
    NumberClaim theirs;
    if (theirs.take(company, TORDER, "1001")) return 1;
    return FILEERROR().find("could not be claimed") != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(exitOf(other), 0);
  EXPECT_TRUE(NumberClaimHeld(company, TORDER, "1001"));

  mine.release();
  other = station([&] {
    NumberClaim theirs;
    return theirs.take(company, TORDER, "1001") ? 0 : 1;
  });
  EXPECT_EQ(exitOf(other), 0);
}

TEST_F(TwoStationsTest, AClaimOfAStationKilledIsLeftBehindAndTakenOver) {
  const std::string company = folder.string();
  pid_t killed = station([&] {
    NumberClaim theirs;
    if (!theirs.take(company, TORDER, "1002")) return 1;
    ::kill(::getpid(), SIGKILL);
    return 2;
  });
  EXPECT_EQ(exitOf(killed), 128 + SIGKILL);
  // The server may take a moment to see the connection gone.
  bool leftBehind = false;
  for (int tries = 0; tries < 100 && !leftBehind; ++tries) {
    leftBehind = NumberClaimLeftBehind(company, TORDER, "1002");
    if (!leftBehind) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(leftBehind);
  NumberClaim mine;
  EXPECT_TRUE(mine.take(company, TORDER, "1002")) << FILEERROR();
  EXPECT_FALSE(NumberClaimLeftBehind(company, TORDER, "1002"));
}

// What a start-up repair reads: the claims a killed station left are listed,
// a held one is not, and a claim forgotten is gone while a held one stays.
TEST_F(TwoStationsTest, ClaimsLeftBehindAreListedAndForgottenButHeldOnesStay) {
  const std::string company = folder.string();
  pid_t killed = station([&] {
    NumberClaim theirs;
    if (!theirs.take(company, TORDER, "1003")) return 1;
    ::kill(::getpid(), SIGKILL);
    return 2;
  });
  EXPECT_EQ(exitOf(killed), 128 + SIGKILL);
  NumberClaim mine;
  ASSERT_TRUE(mine.take(company, TORDER, "1004")) << FILEERROR();
  std::vector<std::string> left;
  for (int tries = 0; tries < 100 && left.empty(); ++tries) {
    left = NumberClaimsLeftBehind(company, TORDER);
    if (left.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(left, std::vector<std::string>{"1003"});
  ForgetNumberClaimLeftBehind(company, TORDER, "1003");
  ForgetNumberClaimLeftBehind(company, TORDER, "1004");
  EXPECT_TRUE(NumberClaimsLeftBehind(company, TORDER).empty());
  EXPECT_FALSE(NumberClaimLeftBehind(company, TORDER, "1003"));
  EXPECT_TRUE(NumberClaimHeld(company, TORDER, "1004"));
  mine.release();
  EXPECT_FALSE(NumberClaimHeld(company, TORDER, "1004"));
  EXPECT_FALSE(NumberClaimLeftBehind(company, TORDER, "1004"));
}

}  // namespace
}  // namespace kv::testing
