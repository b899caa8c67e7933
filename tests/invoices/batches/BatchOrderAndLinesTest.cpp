// The manual order of the batch list and the line numbering it renews when
// it opens, over small files of their own.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "invoices/batches/ManualBatchOrder.h"
#include "invoices/batches/RenumberUnpostedLines.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

using Positions = std::map<USHORT, ULONG>;  // batch ID -> ARB:SortID

// Each test starts from four batches whose IDs differ from their positions and whose positions
// have gaps, so a result shows whether a move kept the positions 1, 2, 5 and 9 or closed them up
// to 1 to 4.
class BatchOrderTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    ASSERT_EQ(ACCESS::ARBATCH.Open(), Level::Benign);
    // Batches 11, 12, 15 and 19 at positions 1, 2, 5 and 9.
    for (auto [batch, position] : Positions{{11, 1}, {12, 2}, {15, 5}, {19, 9}}) {
      // Empties the record buffer first, so that no field of the batch added before carries over
      // into this one.
      CLEAR(ARBATCH);
      ARB.BatchID = batch;
      ARB.SortID = position;
      ADD(ARBATCH);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }
  void TearDown() override {
    ACCESS::ARBATCH.Close();
    DataTest::TearDown();
  }

  // Reads the positions back from the file itself, keyed by batch ID. A failed scan fails the test
  // but still returns what was read up to then.
  static Positions positions() {
    Positions stored;
    SET(ARBATCH);
    EXPECT_FALSE(ScanFile(ARBATCH, [&] { stored[ARB.BatchID] = ARB.SortID; }).failed());
    return stored;
  }
};

// Both `from` and `to` are positions, not batch IDs: from 9 means batch 19.
struct MoveCase {
  const char* name;
  ULONG from;
  BatchMove move;
  ULONG to;
  Positions after;
};

class BatchMoves : public BatchOrderTest, public ::testing::WithParamInterface<MoveCase> {};

// The batches trade places among the positions already there. With batch 19 moved from 9 to the
// top, it takes 1, and 11, 12 and 15 each slide to the next position in use: 2, 5 and 9. A batch
// already at the end it is moved towards gives back its own position, not an empty result, and no
// message.
TEST_P(BatchMoves, KeepThePositionsInUse) {
  const MoveCase& c = GetParam();
  std::optional<ULONG> now = MoveBatch(c.from, c.move);
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(*now, c.to);
  EXPECT_EQ(positions(), c.after);
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, BatchMoves,
    ::testing::Values(MoveCase{"NinthToTheTop", 9, BatchMove::ToTop, 1, {{19, 1}, {11, 2}, {12, 5}, {15, 9}}},
                      MoveCase{"FifthUpOne", 5, BatchMove::UpOne, 2, {{11, 1}, {15, 2}, {12, 5}, {19, 9}}},
                      MoveCase{"SecondDownOne", 2, BatchMove::DownOne, 5, {{11, 1}, {15, 2}, {12, 5}, {19, 9}}},
                      MoveCase{"FirstToTheBottom", 1, BatchMove::ToBottom, 9, {{12, 1}, {15, 2}, {19, 5}, {11, 9}}},
                      MoveCase{"FirstUpStays", 1, BatchMove::UpOne, 1, {{11, 1}, {12, 2}, {15, 5}, {19, 9}}},
                      MoveCase{"LastDownStays", 9, BatchMove::DownOne, 9, {{11, 1}, {12, 2}, {15, 5}, {19, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty result is what tells a failed move from one that had nowhere to go.
TEST_F(BatchOrderTest, AFailedWriteIsToldAndRollsTheWholeMoveBack) {
  FailNext(ARBATCH, FileOperation::Write, 5);
  EXPECT_FALSE(MoveBatch(9, BatchMove::ToTop).has_value());
  EXPECT_EQ(positions(), (Positions{{11, 1}, {12, 2}, {15, 5}, {19, 9}}));
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.shown.front().text.find("Record swap error"), std::string::npos);
}

class UnpostedLineNumbers : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    ASSERT_EQ(ACCESS::ARDETB.Open(), Level::Benign);
  }
  void TearDown() override {
    ACCESS::ARDETB.Close();
    DataTest::TearDown();
  }
};

// Lines numbered 3, 7 and 20 in one invoice and 5 in another.
TEST_F(UnpostedLineNumbers, CloseTheGapsAndKeepTheOrderAcrossTheFile) {
  for (auto [detail, invoice, sequence] : std::vector<std::array<ULONG, 3>>{{1, 1, 3}, {2, 1, 7}, {3, 1, 20}, {4, 2, 5}}) {
    CLEAR(ARDETB);
    ARDB.DETAILID = detail;
    ARDB.INVOICEID = invoice;
    ARDB.SEQUENCENO = sequence;
    ADD(ARDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  EXPECT_TRUE(RenumberUnpostedLines());
  std::map<ULONG, ULONG> numbers;
  SET(ARDETB);
  ASSERT_FALSE(ScanFile(ARDETB, [&] { numbers[ARDB.DETAILID] = ARDB.SEQUENCENO; }).failed());
  EXPECT_EQ(numbers, (std::map<ULONG, ULONG>{{1, 1}, {2, 3}, {3, 4}, {4, 2}}));
}

}  // namespace
}  // namespace kv::testing
