// The keyed scan that reads its records whole in one statement answers as
// ScanMatching does: the same records in key order, the visitor's own
// writes seen by the records still to come, and a listing or read that
// fails ending the scan as failed with its error.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/ScanMatchingRows.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

class ScanMatchingRowsTest : public DataTest {
protected:
  // Order 1 has lines 1 to 3, order 2 lines 1 and 2.
  void SetUp() override {
    DataTest::SetUp();
    openNew(TLINE);
    for (auto [order, lines] : {std::pair{1u, 3u}, {2u, 2u}}) {
      for (ULONG line = 1; line <= lines; ++line) {
        CLEAR(TLINE);
        TLI.OrderNo = order;
        TLI.LineNo = line;
        TLI.Code = std::to_string(order * 10 + line);
        ADD(TLINE);
        ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      }
    }
  }

  static void primeOrder(ULONG order) {
    CLEAR(TLINE);
    TLI.OrderNo = order;
  }
  static void changeLine(ULONG line, const char* code) {
    primeOrder(1);
    TLI.LineNo = line;
    GET(TLINE, TLINERecord::KEYLINE);
    TLI.Code = code;
    PUT(TLINE);
  }
  static void deleteLine(ULONG line) {
    primeOrder(1);
    TLI.LineNo = line;
    GET(TLINE, TLINERecord::KEYLINE);
    DELETE(TLINE);
  }
  static std::string code() { return std::string(TLI.Code.view().substr(0, 2)); }
};

TEST_F(ScanMatchingRowsTest, VisitsWhatScanMatchingVisitsAsTheVisitorWrites) {
  struct Case {
    const char* name;
    ULONG order;
    std::function<ScanStep(std::size_t visited)> visitor;  // after the record's code is taken
    std::vector<std::string> visited;
    ScanResult::End end;
  };
  auto next = [](std::size_t) { return ScanStep::Next; };
  const Case cases[] = {
      {"every record of the order, in key order", 1, next, {"11", "12", "13"}, ScanResult::End::AllRead},
      {"an order without records", 7, next, {}, ScanResult::End::AllRead},
      {"the visitor stops", 1, [](std::size_t n) { return n == 2 ? ScanStep::Stop : ScanStep::Next; }, {"11", "12"},
       ScanResult::End::Stopped},
      {"a later record changed",
       1,
       [](std::size_t n) {
         if (n == 1) changeLine(3, "99");
         return ScanStep::Next;
       },
       {"11", "12", "99"},
       ScanResult::End::AllRead},
      {"a later record deleted",
       1,
       [](std::size_t n) {
         if (n == 1) deleteLine(2);
         return ScanStep::Next;
       },
       {"11", "99"},  // line 3 as the case before left it
       ScanResult::End::AllRead},
      {"the visited record saved",
       2,
       [](std::size_t n) {
         TLI.Code = "7" + std::to_string(n);
         PUT(TLINE);
         EXPECT_EQ(ERRORCODE(), 0) << ERROR();
         return ScanStep::Next;
       },
       {"21", "22"},
       ScanResult::End::AllRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> codes;
    primeOrder(c.order);
    ScanResult scan = ScanMatchingRows(TLINERecord::KEYLINE, 1, [&] {
      codes.push_back(code());
      return c.visitor(codes.size());
    });
    EXPECT_EQ(codes, c.visited);
    EXPECT_EQ(scan.end, c.end);
    EXPECT_EQ(scan.visited, c.visited.size());
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The saves of the visited records were kept.
  std::vector<std::string> saved;
  primeOrder(2);
  ASSERT_FALSE(ScanMatching(TLINERecord::KEYLINE, 1, [&] { saved.push_back(code()); }).failed());
  EXPECT_EQ(saved, (std::vector<std::string>{"71", "72"}));
}

// A failure at the listing or at any record ends the scan there with its
// error, which the thread's error state still tells.
TEST_F(ScanMatchingRowsTest, AFailedReadEndsTheScanWithItsError) {
  for (std::size_t failAfter : {0u, 1u, 2u}) {
    SCOPED_TRACE(failAfter);
    std::size_t taken = 0;
    if (failAfter == 0) FailNext(TLINE, FileOperation::Read, ErrorCode::DriverError, "11", "malformed");
    primeOrder(1);
    ScanResult scan = ScanMatchingRows(TLINERecord::KEYLINE, 1, [&] {
      if (++taken == failAfter) FailNext(TLINE, FileOperation::Read, ErrorCode::AccessDenied);
    });
    EXPECT_TRUE(scan.failed());
    EXPECT_EQ(scan.visited, failAfter);
    EXPECT_EQ(scan.error.code, failAfter == 0 ? ErrorCode::DriverError : ErrorCode::AccessDenied);
    EXPECT_EQ(ERRORCODE(), scan.error.code);
    EXPECT_EQ(scan.error.file, &TLINE);
    ClearFaults();
  }
  CLOSE(TLINE);
  primeOrder(1);
  ScanResult closed = ScanMatchingRows(TLINERecord::KEYLINE, 1, [] {});
  EXPECT_TRUE(closed.failed()) << "a file that is not open is never taken for an empty one";
  EXPECT_EQ(closed.error.code, ErrorCode::FileNotOpen);
}

// A stored value that does not fit its field fails the scan at its record,
// after the records before it were visited.
TEST_F(ScanMatchingRowsTest, AValueThatDoesNotFitFailsAtItsRecord) {
  otherProgram("UPDATE TLINE SET Day = 99999999999 WHERE OrderNo = 1 AND LineNo = 2");
  std::vector<std::string> codes;
  primeOrder(1);
  ScanResult scan = ScanMatchingRows(TLINERecord::KEYLINE, 1, [&] { codes.push_back(code()); });
  EXPECT_TRUE(scan.failed());
  EXPECT_EQ(codes, std::vector<std::string>{"11"});
  EXPECT_EQ(scan.error.code, ErrorCode::DriverError);
}

}  // namespace
}  // namespace kv::testing
