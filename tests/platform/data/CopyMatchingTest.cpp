// Copying matching records into another file in one reading stores what
// reading each record, copying its fields and ADD store, whatever form
// another program left the values in; a value that does not fit fails both
// alike, and fields declared otherwise are refused.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/RecordCodec.h"
#include "platform/data/Scan.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

class CopyMatchingTest : public DataTest {
protected:
  // Order 1 has one line for each unusual form a value may be stored in.
  void SetUp() override {
    DataTest::SetUp();
    openNew(TLINE, TORDER, TPAY);
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"'plain'", "1250"},
        {"'trailing   '", "'12.5'"},
        {"'a note longer than its twenty characters'", "NULL"},
        {"'caf\xc3\xa9 \xe2\x82\xac'", "3.5"},
        {"NULL", "-7"},
        {"42", "'0012.50'"},
        {"''", "0"},
    };
    for (std::size_t i = 0; i < stored.size(); ++i) {
      CLEAR(TLINE);
      TLI.OrderNo = 1;
      TLI.LineNo = static_cast<ULONG>(10 - i);
      TLI.Code = "C" + std::to_string(i);
      ADD(TLINE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      std::string line = " WHERE LineNo = " + std::to_string(10 - i);
      // The server's number columns hold no text: there the note alone.
      if (!otherProgramStores("UPDATE TLINE SET Note = " + stored[i].first + ", Amount = " + stored[i].second + line))
        otherProgram("UPDATE TLINE SET Note = " + stored[i].first + line);
    }
    CLEAR(TLINE);
    TLI.OrderNo = 2;
    TLI.LineNo = 1;
    ADD(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }


  static std::size_t field(const File& file, const char* name) {
    return static_cast<std::size_t>(file.layout().fieldIndex(name));
  }

  // The record-by-record road: each line of order 1 read, `fill` copying
  // its fields into the cleared target, ADD.
  template <class Fill>
  static ScanResult copyRecordByRecord(File& to, Fill fill) {
    CLEAR(TLINE);
    TLI.OrderNo = 1;
    return ScanMatching(TLINERecord::KEYLINE, 1, [&] {
      CLEAR(to);
      fill();
      ADD(to);
      return ERRORCODE() == 0 ? ScanStep::Next : ScanStep::Fail;
    });
  }

  // Both roads in a transaction of their own, each leaving the target's
  // rows as they stored them.
  template <class Fill>
  void expectBothRoadsStoreAlike(File& to, const std::vector<FieldCopy>& copies, Fill fill) {
    LOGOUT(5, {&TLINE, &to});
    ASSERT_FALSE(copyRecordByRecord(to, fill).failed()) << ERROR();
    COMMIT();
    std::vector<std::string> byRecord = storedRows(to.table());
    EMPTY(to);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();

    LOGOUT(5, {&TLINE, &to});
    CLEAR(TLINE);
    TLI.OrderNo = 1;
    CLEAR(to);
    std::vector<std::int64_t> copied;
    ASSERT_TRUE(CopyMatching(TLINERecord::KEYLINE, 1, to, copies, copied)) << ERROR();
    COMMIT();
    EXPECT_EQ(storedRows(to.table()), byRecord);
    EXPECT_EQ(byRecord.size(), 7u);
    EXPECT_EQ(copied, PositionsMatching(TLINERecord::KEYLINE, 1, TLINE.buffer()));
  }

  // The lines copied to payments, number, order and amount.
  void expectLinesCopyToPaymentsAlike() {
    expectBothRoadsStoreAlike(TPAY,
                              {{field(TLINE, "LineNo"), field(TPAY, "PayNo")},
                               {field(TLINE, "OrderNo"), field(TPAY, "OrderNo")},
                               {field(TLINE, "Amount"), field(TPAY, "Amount")}},
                              [] {
                                TPA.PayNo = TLI.LineNo;
                                TPA.OrderNo = TLI.OrderNo;
                                TPA.Amount = TLI.Amount;
                              });
  }
};

// Records stored as this system stores them, wide decimals among them, go
// over in one statement; its result is the record-by-record road's too.
TEST_F(CopyMatchingTest, RecordsStoredAsThisSystemStoresThemAreStoredAsTheRecordsCopyStoresThem) {
  otherProgram("UPDATE TLINE SET Note = 'note ' || LineNo, Amount = LineNo * 125 - 900");
  expectLinesCopyToPaymentsAlike();
}

TEST_F(CopyMatchingTest, TextAsAnotherProgramLeftItIsStoredAsTheRecordsCopyStoresIt) {
  expectBothRoadsStoreAlike(TORDER,
                            {{field(TLINE, "LineNo"), field(TORDER, "OrderNo")},
                             {field(TLINE, "Note"), field(TORDER, "Customer")}},
                            [] {
                              TOR.OrderNo = TLI.LineNo;
                              TOR.Customer = TLI.Note;
                            });
}

TEST_F(CopyMatchingTest, NumbersAsAnotherProgramLeftThemAreStoredAsTheRecordsCopyStoresThem) {
  expectLinesCopyToPaymentsAlike();
}

// A stored value that does not fit its field fails the copy as it fails the
// scan, even in a field that is not copied.
TEST_F(CopyMatchingTest, AValueThatDoesNotFitFailsTheCopyAsItFailsTheScan) {
  otherProgram("UPDATE TLINE SET Amount = 99999999999 WHERE LineNo = 7");
  LOGOUT(5, {&TLINE, &TORDER});
  EXPECT_TRUE(copyRecordByRecord(TORDER, [] { TOR.OrderNo = TLI.LineNo; }).failed());
  int scanError = ERRORCODE();
  std::string scanDriverError = FILEERROR();
  ROLLBACK();
  LOGOUT(5, {&TLINE, &TORDER});
  CLEAR(TLINE);
  TLI.OrderNo = 1;
  CLEAR(TORDER);
  std::vector<std::int64_t> copied;
  const std::vector<FieldCopy> copies = {{field(TLINE, "LineNo"), field(TORDER, "OrderNo")}};
  EXPECT_FALSE(CopyMatching(TLINERecord::KEYLINE, 1, TORDER, copies, copied));
  EXPECT_EQ(ERRORCODE(), scanError);
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
  EXPECT_EQ(FILEERROR(), scanDriverError);
  EXPECT_NE(FILEERROR().find("Amount"), std::string::npos) << FILEERROR();
  ROLLBACK();
  EXPECT_EQ(RECORDS(TORDER), 0);
}

TEST_F(CopyMatchingTest, FieldsDeclaredOtherwiseAndAFailedWriteAddNothing) {
  CLEAR(TLINE);
  TLI.OrderNo = 1;
  CLEAR(TORDER);
  std::vector<std::int64_t> copied;
  // Code is ten characters, Customer twenty.
  const std::vector<FieldCopy> otherwise = {{field(TLINE, "LineNo"), field(TORDER, "OrderNo")},
                                            {field(TLINE, "Code"), field(TORDER, "Customer")}};
  EXPECT_FALSE(CopyMatching(TLINERecord::KEYLINE, 1, TORDER, otherwise, copied));
  EXPECT_EQ(ERRORCODE(), ErrorCode::InvalidRecordDeclaration);

  const std::vector<FieldCopy> alike = {{field(TLINE, "LineNo"), field(TORDER, "OrderNo")}};
  FailNext(TORDER, FileOperation::Write, ErrorCode::AccessDenied);
  EXPECT_FALSE(CopyMatching(TLINERecord::KEYLINE, 1, TORDER, alike, copied));
  EXPECT_EQ(ERRORCODE(), ErrorCode::AccessDenied);
  EXPECT_TRUE(copied.empty());
  EXPECT_EQ(RECORDS(TORDER), 0);
}

// The lines of several orders in one copy are the lines each order's copy
// stores in turn, in the same order and at the same positions, whether they
// go in one statement (values stored as this system stores them) or order
// by order (order 1 as another program left it).
TEST_F(CopyMatchingTest, TheLinesOfSeveralOrdersAreStoredAsEachOrdersCopyInTurnStoresThem) {
  for (bool asThisSystemStores : {true, false}) {
    SCOPED_TRACE(asThisSystemStores ? "stored as encoded" : "as another program left them");
    if (asThisSystemStores) otherProgram("UPDATE TLINE SET Note = 'note ' || LineNo, Amount = LineNo * 125 - 900");
    const std::vector<FieldCopy> copies = {{field(TLINE, "LineNo"), field(TPAY, "PayNo")},
                                           {field(TLINE, "OrderNo"), field(TPAY, "OrderNo")},
                                           {field(TLINE, "Amount"), field(TPAY, "Amount")}};
    const std::vector<std::int64_t> orders = {1, 2, 5};
    LOGOUT(5, {&TLINE, &TPAY});
    CLEAR(TPAY);
    std::vector<std::int64_t> eachInTurn;
    for (std::int64_t order : orders) {
      CLEAR(TLINE);
      TLI.OrderNo = static_cast<ULONG>(order);
      ASSERT_TRUE(CopyMatching(TLINERecord::KEYLINE, 1, TPAY, copies, eachInTurn)) << ERROR();
    }
    COMMIT();
    std::vector<std::string> byOrder = storedRows(TPAY.table());
    EMPTY(TPAY);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();

    LOGOUT(5, {&TLINE, &TPAY});
    CLEAR(TLINE);
    TLI.OrderNo = 9;
    std::vector<std::int64_t> atOnce;
    ASSERT_TRUE(CopyMatchingAny(TLINERecord::KEYLINE, orders, TPAY, copies, atOnce)) << ERROR();
    COMMIT();
    EXPECT_EQ(TLI.OrderNo, 9u);
    EXPECT_EQ(storedRows(TPAY.table()), byOrder);
    EXPECT_EQ(byOrder.size(), 8u);
    EXPECT_EQ(atOnce, eachInTurn);
    EMPTY(TPAY);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
}

// Values out of order, a key that does not start with a whole number, a
// failed write and a value that does not fit: each told, nothing added once
// the transaction is rolled back.
TEST_F(CopyMatchingTest, ACopyOfSeveralOrdersThatCannotBeDoneIsToldAndAddsNothing) {
  const std::vector<FieldCopy> copies = {{field(TLINE, "LineNo"), field(TORDER, "OrderNo")}};
  std::vector<std::int64_t> copied;
  EXPECT_FALSE(CopyMatchingAny(TLINERecord::KEYLINE, std::vector<std::int64_t>{2, 1}, TORDER, copies, copied));
  EXPECT_EQ(ERRORCODE(), ErrorCode::InvalidRecordDeclaration);
  EXPECT_FALSE(CopyMatchingAny(TLINERecord::KEYLINE, std::vector<std::int64_t>{1, 1}, TORDER, copies, copied));
  EXPECT_EQ(ERRORCODE(), ErrorCode::InvalidRecordDeclaration);
  EXPECT_FALSE(CopyMatchingAny(TLINERecord::KEYNOTE, std::vector<std::int64_t>{1}, TORDER, copies, copied));
  EXPECT_EQ(ERRORCODE(), ErrorCode::InvalidRecordDeclaration);

  FailNext(TORDER, FileOperation::Write, ErrorCode::AccessDenied);
  EXPECT_FALSE(CopyMatchingAny(TLINERecord::KEYLINE, std::vector<std::int64_t>{1, 2}, TORDER, copies, copied));
  EXPECT_EQ(ERRORCODE(), ErrorCode::AccessDenied);

  // Order 1's misfit value stops the copy part way through its lines.
  otherProgram("UPDATE TLINE SET Amount = 99999999999 WHERE LineNo = 7");
  LOGOUT(5, {&TLINE, &TORDER});
  EXPECT_FALSE(CopyMatchingAny(TLINERecord::KEYLINE, std::vector<std::int64_t>{1, 2}, TORDER, copies, copied));
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
  EXPECT_NE(FILEERROR().find("Amount"), std::string::npos) << FILEERROR();
  ROLLBACK();
  EXPECT_EQ(RECORDS(TORDER), 0);
}

// A value let through as it is stored must come back from decoding and
// encoding byte for byte; the cases are the edges of each kind of field.
TEST(StoredAsEncoded, AValueLetThroughComesBackFromItsFieldUnchanged) {
  struct Case {
    FieldDecl field;
    const char* literal;  // as SQL stores it
    bool asIs;
  };
  auto decimal = [](std::uint8_t digits, std::uint8_t places) {
    FieldDecl f;
    f.type = FieldType::Decimal;
    f.storage = sizeof(Decimal::Mantissa);
    f.digits = digits;
    f.places = places;
    return f;
  };
  auto text = [](FieldType type, std::uint32_t size) {
    FieldDecl f;
    f.type = type;
    f.size = size;
    f.storage = size;
    return f;
  };
  FieldDecl byte;
  byte.type = FieldType::Byte;
  byte.storage = 1;
  FieldDecl real;
  real.type = FieldType::Real;
  real.storage = 8;
  const Case cases[] = {
      {decimal(31, 15), "'17.000000000000000'", true},
      {decimal(31, 15), "'-3.500000000000000'", true},
      {decimal(31, 15), "'0.000000000000000'", true},
      {decimal(31, 15), "'1234567890123456.000000000000000'", true},
      {decimal(31, 15), "'12345678901234567.000000000000000'", false},  // beyond its digits
      {decimal(31, 15), "'-0.000000000000000'", false},
      {decimal(31, 15), "'017.000000000000000'", false},
      {decimal(31, 15), "'17.0'", false},
      {decimal(31, 15), "'17'", false},
      {decimal(31, 15), "'1e3'", false},
      {decimal(31, 15), "17", false},
      {decimal(20, 0), "'-42'", true},
      {decimal(20, 0), "'42.'", false},
      {decimal(9, 2), "1250", true},
      {decimal(9, 2), "1000000000", false},
      {decimal(9, 2), "'1250'", false},
      {decimal(9, 2), "12.5", false},
      {byte, "255", true},
      {byte, "256", false},
      {byte, "NULL", false},
      {real, "2.5", true},
      {real, "2", false},
      {text(FieldType::String, 5), "'abcde'", true},
      {text(FieldType::String, 5), "'abcdef'", false},
      {text(FieldType::String, 5), "'ab '", false},
      {text(FieldType::String, 5), "''", true},
      {text(FieldType::String, 5), "'cafÃ©'", false},
      {text(FieldType::String, 5), "42", false},
      {text(FieldType::CString, 5), "'abcd'", true},
      {text(FieldType::CString, 5), "'abcde'", false},
      {text(FieldType::CString, 5), "'ab ' || char(0) || 'c'", false},
  };
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  for (const Case& c : cases) {
    sqlite3_stmt* read = nullptr;
    std::string sql = std::string("SELECT ") + c.literal;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &read, nullptr), SQLITE_OK) << sql;
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    sqlite3_value* value = sqlite3_column_value(read, 0);
    EXPECT_EQ(StoredAsEncoded(value, c.field), c.asIs) << c.literal;
    std::vector<unsigned char> record(64, 0);
    if (c.asIs && ReadField(read, 0, c.field, record.data())) {
      sqlite3_stmt* again = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ?1 IS ?2 AND typeof(?1) = typeof(?2)", -1, &again, nullptr), SQLITE_OK);
      std::string scratch;
      BindField(again, 1, c.field, record.data(), scratch);
      sqlite3_bind_value(again, 2, value);
      ASSERT_EQ(sqlite3_step(again), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(again, 0), 1) << c.literal << " does not come back as it was stored";
      sqlite3_finalize(again);
    } else {
      EXPECT_FALSE(c.asIs) << c.literal << " does not fit its field";
    }
    sqlite3_finalize(read);
  }
  sqlite3_close(db);
}

}  // namespace
}  // namespace kv::testing
