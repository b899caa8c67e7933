// The rows an order owns, found by key before any changes: the walk stops at
// the first row of another order, at the end of the file, and at a read
// that fails, keeping what it found before; or, by the key's first fields,
// the rows that match them.
#include "platform/data/KeyPositions.h"

#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

class KeyPositionsTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TLINE);
    for (auto [order, line] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}}) {
      CLEAR(TLINE);
      TLI.OrderNo = static_cast<ULONG>(order);
      TLI.LineNo = static_cast<ULONG>(line);
      TLI.Code = "L" + std::to_string(line);
      ADD(TLINE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // The lines of the order, read back through their positions.
  static KeyPositions linesOf(ULONG order) {
    CLEAR(TLINE);
    TLI.OrderNo = order;
    return PositionsWhile(TLINERecord::KEYLINE, TLINE, [&] { return TLI.OrderNo == order; });
  }

  static std::vector<ULONG> lineNumbersAt(const std::vector<std::int64_t>& positions) {
    std::vector<ULONG> lines;
    for (std::int64_t position : positions) {
      GET(TLINE, position);
      lines.push_back(TLI.LineNo);
    }
    return lines;
  }
};

TEST_F(KeyPositionsTest, EachOrderFindsItsOwnLinesAndNoOthers) {
  struct Case {
    ULONG order;
    std::vector<ULONG> lines;
  };
  for (const Case& c : {Case{1, {1, 2}}, Case{2, {1, 2, 3}}, Case{3, {1}}, Case{4, {}}}) {
    KeyPositions found = linesOf(c.order);
    EXPECT_FALSE(found.failed) << c.order;
    EXPECT_EQ(lineNumbersAt(found.positions), c.lines) << "order " << c.order;
    CLEAR(TLINE);
    TLI.OrderNo = c.order;
    KeyPositions matching = MatchingPositions(TLINERecord::KEYLINE, 1);
    EXPECT_FALSE(matching.failed) << c.order;
    EXPECT_EQ(lineNumbersAt(matching.positions), c.lines) << "order " << c.order << " by its key's first field";
  }
}

TEST_F(KeyPositionsTest, AMatchingReadThatFailsIsTold) {
  CLEAR(TLINE);
  TLI.OrderNo = 2;
  FailNext(TLINE, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  KeyPositions found = MatchingPositions(TLINERecord::KEYLINE, 1);
  EXPECT_TRUE(found.failed);
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
}

TEST_F(KeyPositionsTest, AReadThatFailsIsToldWithTheRowsFoundBeforeIt) {
  CLEAR(TLINE);
  TLI.OrderNo = 2;
  int reads = 0;
  KeyPositions found = PositionsWhile(TLINERecord::KEYLINE, TLINE, [&] {
    if (++reads == 2) FailNext(TLINE, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
    return TLI.OrderNo == 2;
  });
  EXPECT_TRUE(found.failed);
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
  EXPECT_EQ(lineNumbersAt(found.positions), (std::vector<ULONG>{1, 2}));
}

}  // namespace
}  // namespace kv::testing
