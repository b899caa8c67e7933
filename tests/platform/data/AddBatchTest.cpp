// Adding records in batches stores, row for row and in the same order, what
// ADD stores for each; a batch that fails stores none of its records, tells
// the failure as ADD tells it and leaves the failed record in the buffer.
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/AddBatch.h"
#include "platform/runtime/WriteFailures.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {

// A field of every kind, the last one within the record's last 8 bytes.
struct TKINDSRecord {
  ULONG No;
  BYTE Flag;
  SHORT Delta;
  USHORT Count;
  LONG Signed;
  DATE Day;
  TIME At;
  REAL Rate;
  DECIMAL<9, 2> Amount;
  DECIMAL<24, 4> Wide;
  STRING<3> Code;
  STRING<30> Note;
  CSTRING<6> Tag;
  RESERVED<5> Spare;
  STRING<1> Mark;
  static const Key KEYNO;
};

namespace {
RecordLayout kindsLayout{std::type_identity<TKINDSRecord>{},
                         KV_RECORD_FIELDS(TKINDSRecord, No, Flag, Delta, Count, Signed, Day, At, Rate, Amount, Wide,
                                          Code, Note, Tag, Spare, Mark)};
}  // namespace

KV_DECLARE_FILE(TKINDS, TKI, TKINDSRecord)
KV_DEFINE_FILE(TKINDS, TKI, TKINDSRecord, "TKinds", kindsLayout)
const Key TKINDSRecord::KEYNO = TKINDS.key("KEYNO", KeyFlag::Primary, Asc(&TKINDSRecord::No));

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

// Values one field takes in turn, each written as its bytes into the
// buffer; from one to the next the field changes in its first bytes or only
// in its last (a whole number's high byte, a real's sign, a wide decimal's
// upper word, a text's last character), and the last is where it began.
std::vector<std::vector<unsigned char>> valuesOf(const FieldDecl& field) {
  auto number = [&](std::uint64_t low, std::uint64_t high = 0) {
    std::vector<unsigned char> bytes(field.storage);
    std::memcpy(bytes.data(), &low, std::min<std::size_t>(field.storage, 8));
    if (field.storage > 8) std::memcpy(bytes.data() + 8, &high, field.storage - 8);
    return bytes;
  };
  auto real = [&](double v) { return number(std::bit_cast<std::uint64_t>(v)); };
  auto text = [&](const std::string& value) {
    std::vector<unsigned char> bytes(field.storage, field.type == FieldType::String ? ' ' : 0);
    std::memcpy(bytes.data(), value.data(), value.size());
    return bytes;
  };
  switch (field.type) {
    case FieldType::Byte: return {number(1), number(0x81), number(0)};
    case FieldType::Short:
    case FieldType::UShort: return {number(1), number(0x4001), number(0)};
    case FieldType::Long:
    case FieldType::ULong:
    case FieldType::Date:
    case FieldType::Time: return {number(1), number(0x40000001), number(0)};
    case FieldType::Real: return {real(1), real(std::nextafter(1.0, 2.0)), real(-std::nextafter(1.0, 2.0)), real(0)};
    case FieldType::Decimal: {
      // 1, 257 and -257 in the last place; 2^64 + 1 in a wide field.
      std::vector<std::vector<unsigned char>> values = {number(1), number(257), number(~std::uint64_t{256}, ~0ULL)};
      if (field.digits > MaxIntegerColumnDigits) values.push_back(number(1, 1));
      values.push_back(number(0));
      return values;
    }
    case FieldType::String:
    case FieldType::CString: {
      std::string full(field.type == FieldType::CString ? field.size - 1 : field.size, 'm');
      full.front() = 'A';
      std::string lastChanged = full;
      lastChanged.back() = 'Z';
      return {text("A"), text(full), text(lastChanged), text("")};
    }
    case FieldType::Bytes: return {number(1), number(0x0100000001), number(0)};
  }
  return {};
}

// A batch binds again only the fields whose bytes changed since the row's
// parameters were last bound. Each record here changes one field from the
// record before: a comparison that missed a byte of a field would leave
// the value of an earlier record in it. The rows are those ADD stores,
// and read back every field is the record added.
TEST_F(AddBatchTest, EachFieldChangedInAnyOfItsBytesIsStoredAsAddStoresIt) {
  openNew(TKINDS);
  auto fields = TKINDS.layout().fields();
  ASSERT_GT(fields.back().offset + 8, TKINDS.layout().recordSize()) << "the last field lies in the record's last 8 bytes";
  std::vector<TKINDSRecord> records;
  CLEAR(TKINDS);
  for (const FieldDecl& field : fields.subspan(1)) {
    for (const auto& value : valuesOf(field)) {
      std::memcpy(reinterpret_cast<unsigned char*>(&TKI) + field.offset, value.data(), value.size());
      TKI.No = static_cast<ULONG>(records.size() + 1);
      records.push_back(TKI);
    }
  }
  for (const TKINDSRecord& record : records) {
    TKI = record;
    ADD(TKINDS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  std::vector<std::string> byAdd = DataTest::storedRows("TKINDS");
  for (std::size_t rows : {1u, 3u}) {
    SCOPED_TRACE(std::to_string(rows) + " a batch");
    EMPTY(TKINDS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    {
      AddBatch batch(TKINDS, rows);
      for (const TKINDSRecord& record : records) {
        TKI = record;
        ASSERT_TRUE(batch.add()) << ERROR();
      }
      ASSERT_TRUE(batch.flush()) << ERROR();
    }
    EXPECT_EQ(DataTest::storedRows("TKINDS"), byAdd);
    for (const TKINDSRecord& record : records) {
      CLEAR(TKINDS);
      TKI.No = record.No;
      GET(TKINDS, TKINDSRecord::KEYNO);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      for (const FieldDecl& field : fields) {
        EXPECT_EQ(std::memcmp(reinterpret_cast<const unsigned char*>(&TKI) + field.offset,
                              reinterpret_cast<const unsigned char*>(&record) + field.offset, field.storage),
                  0)
            << "record " << record.No << ", " << field.name;
      }
    }
  }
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
