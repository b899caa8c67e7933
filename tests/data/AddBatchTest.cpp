// Adding records in batches stores, row for row and in the same order, what
// ADD stores for each; a batch that fails stores none of its records, tells
// the failure as ADD tells it and leaves the failed record in the buffer.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/data/AddBatch.h"
#include "platform/runtime/WriteFailures.h"
#include "tests/data/DataFixture.h"
#include "tests/data/TestFiles.h"

namespace kv::testing {
namespace {

// The lines of the batches: text the code page holds beyond ASCII, blanks,
// values that change and change back from one line to the next, so that a
// parameter left bound from an earlier batch would show.
struct Line {
  ULONG lineNo;
  const char* code;
  LONG day;
  const char* amount;
  const char* note;
};
const Line lines[] = {
    {1, "A", 46000, "12.50", "caf\xe9 \x80"}, {2, "B", 46000, "12.50", "caf\xe9 \x80"}, {3, "c", 0, "0", ""},
    {4, "D", 46001, "-7.25", "  leading"},    {5, "E", 46001, "-7.25", "note"},         {6, "F", 0, "0", ""},
    {7, "G", 46000, "12.50", "caf\xe9 \x80"}, {8, "H", 45999, "999999.99", "last but one"},
    {9, "I", 45999, "0.01", "last"},
};

void fillLine(const Line& line) {
  CLEAR(TLINE);
  TLI.OrderNo = 1;
  TLI.LineNo = line.lineNo;
  TLI.Code = line.code;
  TLI.Day = line.day;
  TLI.Amount = Decimal::parse(line.amount).value();
  TLI.Note = line.note;
}

class AddBatchTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TLINE);
  }

  std::vector<std::string> storedRows() { return DataTest::storedRows("TLINE"); }
};

// Batches of 1, of 4 (two full and a rest) and of more than there are
// records, each from the first position as ADD's road stores them.
TEST_F(AddBatchTest, StoresWhatAddStoresRecordForRecord) {
  for (const Line& line : lines) {
    fillLine(line);
    ADD(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  std::int64_t lastByAdd = POSITION(TLINE);
  std::vector<std::string> byAdd = storedRows();
  ASSERT_EQ(byAdd.size(), std::size(lines));
  for (std::size_t rows : {1u, 4u, 20u}) {
    EMPTY(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    {
      AddBatch batch(TLINE, rows);
      for (const Line& line : lines) {
        fillLine(line);
        ASSERT_TRUE(batch.add()) << ERROR();
      }
      EXPECT_EQ(batch.pending(), std::size(lines) % rows);
      ASSERT_TRUE(batch.flush()) << ERROR();
      EXPECT_EQ(batch.pending(), 0u);
    }
    EXPECT_EQ(storedRows(), byAdd) << rows << " a batch";
    // The last record added is the current one: PUT changes its row.
    EXPECT_EQ(POSITION(TLINE), lastByAdd);
    TLI.Note = "changed";
    PUT(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(TLINE);
    TLI.OrderNo = 1;
    TLI.LineNo = 9;
    GET(TLINE, TLINERecord::KEYLINE);
    EXPECT_EQ(TLI.Note.str(), "changed");
  }
}

// The fourth record repeats the second one's order and code in another
// letter case: the batch of the four is undone whole inside the
// transaction, the batch written before it stays until the rollback.
TEST_F(AddBatchTest, ABatchWithARepeatedKeyStoresNoneOfItsRecordsAndLeavesTheFailedOneInTheBuffer) {
  std::size_t failuresBefore = WriteFailureCount();
  LOGOUT(5, {&TLINE});
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  AddBatch batch(TLINE, 4);
  for (std::size_t i = 0; i < 4; ++i) {
    fillLine(lines[i]);
    ASSERT_TRUE(batch.add()) << ERROR();
  }
  EXPECT_EQ(batch.pending(), 0u);
  const Line repeated[] = {{10, "J", 0, "1", "first"}, {11, "b", 0, "2", "repeats B"}, {12, "K", 0, "3", ""}};
  for (const Line& line : repeated) {
    fillLine(line);
    ASSERT_TRUE(batch.add()) << ERROR();
  }
  fillLine({13, "L", 0, "4", "fills the batch"});
  EXPECT_FALSE(batch.add());
  EXPECT_EQ(ERRORCODE(), ErrorCode::DuplicateKey);
  EXPECT_EQ(DuplicateKeyIndex(TLINE), 1) << "KEYORDERCODE";
  EXPECT_EQ(TLI.LineNo, 11u) << "the failed record is left in the buffer";
  EXPECT_EQ(batch.pending(), 0u);
  EXPECT_EQ(WriteFailureCount(), failuresBefore) << "a repeated key is a refusal, as for ADD";
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  std::vector<std::string> stored = storedRows();
  ASSERT_EQ(stored.size(), 4u) << "only the first batch";
  EXPECT_EQ(stored.back().substr(0, 4), "1:4|");
}

// Inside a transaction a batch's insert keeps the rows before a refused one
// and the batch removes them; outside one the insert undoes them itself.
// Either way, wherever the refused record lies in its batch, none of the
// batch is stored, the failed record is in the buffer, and the batches
// after it are stored as ADD would store them.
TEST_F(AddBatchTest, ARefusedRecordAnywhereInItsBatchLeavesNoneOfTheBatchInOrOutOfATransaction) {
  struct Case {
    bool inTransaction;
    std::size_t refusedAt;  // place in the second batch of four
  };
  const Case cases[] = {{true, 0}, {true, 1}, {true, 3}, {false, 0}, {false, 2}, {false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inTransaction ? "in" : "out of") + " a transaction, refused at " +
                 std::to_string(c.refusedAt));
    EMPTY(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    if (c.inTransaction) {
      LOGOUT(5, {&TLINE});
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    {
      AddBatch batch(TLINE, 4);
      for (std::size_t i = 0; i < 4; ++i) {
        fillLine(lines[i]);
        ASSERT_TRUE(batch.add()) << ERROR();
      }
      for (std::size_t i = 0; i < 4; ++i) {
        // The refused record repeats the first one's order and code.
        fillLine(i == c.refusedAt ? Line{20, "a", 0, "1", "repeats A"} : Line{ULONG(21 + i), "", 0, "2", "kept?"});
        if (i != c.refusedAt) TLI.Code = std::string(1, static_cast<char>('P' + i));
        bool added = batch.add();
        ASSERT_EQ(added, i < 3) << ERROR();
      }
      EXPECT_EQ(ERRORCODE(), ErrorCode::DuplicateKey);
      EXPECT_EQ(TLI.LineNo, 20u) << "the failed record is left in the buffer";
      for (std::size_t i = 4; i < std::size(lines); ++i) {
        fillLine(lines[i]);
        ASSERT_TRUE(batch.add()) << ERROR();
      }
      ASSERT_TRUE(batch.flush()) << ERROR();
    }
    if (c.inTransaction) {
      COMMIT();
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    std::vector<std::string> stored = storedRows();
    ASSERT_EQ(stored.size(), std::size(lines)) << "the lines, none of the refused batch";
    for (std::size_t i = 0; i < stored.size(); ++i) {
      // After the position: the order and the line number.
      EXPECT_EQ(stored[i].substr(stored[i].find('|') + 1, 8), "1:1|1:" + std::to_string(lines[i].lineNo) + "|")
          << stored[i];
    }
  }
}

// A write that fails (here a full disk, injected at the third record)
// fails the batch: nothing taken since the last write is stored, and the
// failure is kept as ADD's is.
TEST_F(AddBatchTest, AFailedWriteIsToldAndStoresNothingOfTheBatch) {
  std::size_t failuresBefore = WriteFailureCount();
  AddBatch batch(TLINE, 8);
  fillLine(lines[0]);
  ASSERT_TRUE(batch.add());
  fillLine(lines[1]);
  ASSERT_TRUE(batch.add());
  FailNext(TLINE, FileOperation::Write, ErrorCode::DriverError, "13", "database or disk is full");
  fillLine(lines[2]);
  EXPECT_FALSE(batch.add());
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
  EXPECT_EQ(batch.pending(), 0u);
  EXPECT_TRUE(batch.flush()) << "nothing is left to write";
  EXPECT_TRUE(storedRows().empty());
  ASSERT_EQ(WriteFailureCount(), failuresBefore + 1);
  EXPECT_EQ(WriteFailures().back(), "A record could not be added to TLine: database or disk is full (13).");
}

// A file closed before its batch was written cannot take it.
TEST_F(AddBatchTest, ABatchOfAClosedFileIsRefused) {
  AddBatch batch(TLINE, 8);
  fillLine(lines[0]);
  ASSERT_TRUE(batch.add());
  CLOSE(TLINE);
  EXPECT_FALSE(batch.flush());
  EXPECT_EQ(ERRORCODE(), ErrorCode::FileNotOpen);
  OPEN(TLINE);
  EXPECT_TRUE(storedRows().empty());
}

}  // namespace
}  // namespace kv::testing
