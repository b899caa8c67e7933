// A record goes into its table and comes back unchanged, every field and
// every reserved byte, and is stored the documented way.
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// Writes customer records through the file functions and checks them from both sides: read back
// into the buffer and compared with a copy, or looked at in the table with plain SQL. Some tests
// go the other way, changing the table through otherProgram and checking how a read takes values
// that do not fit the field. ARC is the one buffer used for writing and reading, so it is cleared
// before a read back whose result has to come from the table.
class RecordStorageTest : public DataTest {};

// Sets only some of the fields and leaves the others as they are, so the callers clear the buffer
// first.
void fillCustomer(ARCUSTRecord& c) {
  c.CustomerID = 4711;
  c.ExternalID = "EXT-1";
  // Neighbouring bytes differ, so a byte lost or shifted in storage shows up in the comparison.
  for (std::size_t i = 0; i < c.Reserved3.bytes.size(); ++i) c.Reserved3.bytes[i] = static_cast<unsigned char>(i + 1);
  c.CustomerName = "Caf\xE9 M\xFCller Plumbing";  // code page 1252 letters
  c.Address = "  12 Leading Blank Rd";
  c.TaxRate = 8.375;
  c.CurrentBalance = *Decimal::parse("-1234.56");
  c.CreditLimit = *Decimal::parse("9999999999999.99");  // 15 digits, the most the field holds
  c.DiscountRate = *Decimal::parse("2.5");
  c.DateLastPayment = DATE(2, 29, 2024);
  c.DueDays = 255;
  // Only the last byte is set, which would be lost if the storage dropped the end of a mostly zero
  // block.
  c.Reserved91.bytes.back() = 0xFF;
  c.TAXEXEMPT = 1;
}

TEST_F(RecordStorageTest, RecordComesBackByteForByte) {
  openNew(ARCUST);
  CLEAR(ARCUST);
  fillCustomer(ARC);
  // The copy is taken before ADD, so it holds what was meant to be written whatever the call does
  // to the buffer.
  ARCUSTRecord written = ARC;
  ADD(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR() << FILEERROR();

  CLEAR(ARCUST);
  ARC.CustomerID = 4711;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // Comparing field by field, by offset and size, lets a failure name its field and leaves out
  // bytes between fields.
  for (const FieldDecl& f : ARCUST.layout().fields()) {
    EXPECT_EQ(std::memcmp(reinterpret_cast<unsigned char*>(&ARC) + f.offset,
                          reinterpret_cast<unsigned char*>(&written) + f.offset, f.storage),
              0)
        << f.name;
  }
}

// Records added one after the other, with reads and saves between them,
// each come back whole: also the fields that differ from the record added
// before only in part, or not at all.
TEST_F(RecordStorageTest, EachRecordAddedComesBackWhole) {
  openNew(ARCUST);
  std::vector<ARCUSTRecord> added;
  auto add = [&](const std::function<void(ARCUSTRecord&)>& change) {
    // Each record starts as a copy of the one added before it, so whatever the change does not
    // touch is equal in both. The first starts from the filled customer instead.
    ARCUSTRecord next = added.empty() ? ARCUSTRecord{} : added.back();
    if (added.empty()) {
      CLEAR(ARCUST);
      fillCustomer(ARC);
      next = ARC;
    }
    change(next);
    // The whole buffer is replaced, because readAndSave may have left another record in it.
    ARC = next;
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR() << FILEERROR();
    added.push_back(next);
  };
  // A read by a key of text beyond ASCII and a save of such text: the
  // record read is the first one added.
  auto readAndSave = [&](const char* city) {
    CLEAR(ARCUST);
    // Both 4711 and 4712 bear this name when the read is made, so the key has duplicates; the
    // expected values below are kept in added[0] for that reason.
    ARC.CustomerName = "Caf\xE9 M\xFCller Plumbing";
    GET(ARCUST, ARC.KEYCUSTOMERNAME);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // breaks, the letter e after DF would become part of the number.
    ARC.Address = "\xC4u\xDF" "ere Stra\xDF" "e 1";
    ARC.City = city;
    PUT(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // The expected copy follows the save, or the final comparison would look for the old address
    // and city.
    added[0].Address = ARC.Address;
    added[0].City = ARC.City;
  };
  add([](ARCUSTRecord&) {});
  add([](ARCUSTRecord& c) { c.CustomerID = 4712; });
  readAndSave("K\xF6ln");
  // The new name differs from the one before only near its end, while the address and the balance
  // become empty and zero and a single reserved byte changes.
  add([](ARCUSTRecord& c) {
    c.CustomerID = 4713;
    c.CustomerName = "Caf\xE9 M\xFCller Plumbers";
    c.Address = "";
    c.Reserved3.bytes[0] = 0;
    c.CurrentBalance = Decimal();
  });
  readAndSave("M\xFCnchen");
  add([](ARCUSTRecord& c) { c.CustomerID = 4714; });
  // Reading starts only after the last write, so damage done to an earlier record by a later add
  // or save is found too.
  for (const ARCUSTRecord& written : added) {
    CLEAR(ARCUST);
    ARC.CustomerID = written.CustomerID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    for (const FieldDecl& f : ARCUST.layout().fields()) {
      EXPECT_EQ(std::memcmp(reinterpret_cast<unsigned char*>(&ARC) + f.offset,
                            reinterpret_cast<const unsigned char*>(&written) + f.offset, f.storage),
                0)
          << written.CustomerID << " " << f.name;
    }
  }
}

TEST_F(RecordStorageTest, ColumnsHoldTheDocumentedForms) {
  openNew(ARCUST);
  CLEAR(ARCUST);
  fillCustomer(ARC);
  ADD(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0);

  EXPECT_EQ(firstValue("SELECT CustomerName FROM ARCUST"), "Café Müller Plumbing");  // UTF-8
  EXPECT_EQ(storedType("ARCUST", "CurrentBalance"), "integer");
  EXPECT_EQ(firstValue("SELECT CurrentBalance FROM ARCUST"), "-123456");  // scaled by its two places
  EXPECT_EQ(firstValue("SELECT DateLastPayment FROM ARCUST"), std::to_string(DATE(2, 29, 2024).serial()));
  EXPECT_EQ(firstValue("SELECT Address FROM ARCUST"), "  12 Leading Blank Rd");
  // fillCustomer does not touch this field, so it is still zero from CLEAR.
  EXPECT_EQ(storedType("ARCUST", "Reserved13"), "null");  // all-zero reserved bytes
  EXPECT_EQ(firstValue("SELECT CreditLimit FROM ARCUST"), "999999999999999");
}

TEST_F(RecordStorageTest, StoredValueOutsideItsFieldIsAnErrorNotAWrap) {
  openNew(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 1;
  ADD(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0);
  struct Case {
    const char* update;
    const char* field;
  };
  // Each value lies just outside its field: 256 is one more than a byte holds, 100000 stands for
  // 1000.00 with two decimal places, and a negative number does not fit an unsigned field.
  const Case cases[] = {
      {"UPDATE ARCUST SET DueDays = 256", "DueDays"},
      {"UPDATE ARCUST SET DiscountRate = 100000", "DiscountRate"},  // 1000.00 needs 6 digits of DECIMAL(5,2)
      {"UPDATE ARCUST SET CustomerID = -1", "CustomerID"},
  };
  for (const Case& c : cases) {
    // Brings all three columns back into range, so that the error can come only from the column
    // changed next.
    otherProgram("UPDATE ARCUST SET DueDays = 0, DiscountRate = 0, CustomerID = 1");
    otherProgram(c.update);
    // Reads by position and not by key, so the row is found even in the case that changes
    // CustomerID.
    GET(ARCUST, 1);
    EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError) << c.update;
    EXPECT_NE(FILEERROR().find(c.field), std::string::npos) << FILEERROR();
  }
}

TEST_F(RecordStorageTest, StoredTextLongerThanItsFieldIsCut) {
  openNew(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 1;
  ADD(ARCUST);
  otherProgram("UPDATE ARCUST SET State = 'Texas', City = 'Zürich and a long tail of more text'");
  GET(ARCUST, 1);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(std::string(ARC.State.view()), "Te");
  // The cut comes after 30 characters of code page 1252, where the u with two dots is one byte.
  // Counted in UTF-8, where it takes two, the text would end one letter earlier.
  EXPECT_EQ(std::string(ARC.City.view()), "Z\xFCrich and a long tail of more");
}

TEST_F(RecordStorageTest, AliasIsAnotherStationOnTheSameRecords) {
  openNew(ARCUST, ARCUSTALIAS);
  CLEAR(ARCUST);
  ARC.CustomerID = 7;
  ARC.CustomerName = "Harbor Electric";
  ADD(ARCUST);
  // The alias has a buffer of its own, so changing ARCA leaves ARC with the old name.
  ARCA.CustomerID = 7;
  GET(ARCUSTALIAS, ARCA.KEYCUSTOMERID);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(ARCA.CustomerName.str(), "Harbor Electric");
  ARCA.CustomerName = "Harbour Electric";
  PUT(ARCUSTALIAS);
  ASSERT_EQ(ERRORCODE(), 0);
  // Only the phone is changed here, yet the save is refused: the name in the table is no longer
  // the one ARC was written with.
  ARC.Phone = "555-0100";
  PUT(ARCUST);  // still holds the name as it read it
  EXPECT_EQ(ERRORCODE(), ErrorCode::RecordChanged);
}

TEST_F(RecordStorageTest, OlderDatabaseGetsTheNewColumnsAndKeys) {
  // The table as an older version made it, on each engine: two columns and
  // no index.
  otherProgram(testsupport::CompaniesOnServer()
                   ? "CREATE TABLE ARCUST (rowid BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                     "CustomerID BIGINT, CustomerName TEXT COLLATE \"C\")"
                   : "CREATE TABLE ARCUST (CustomerID INTEGER, CustomerName TEXT)");
  otherProgram("INSERT INTO ARCUST (CustomerID, CustomerName) VALUES (12, 'Granite State Paving Co.')");
  // Opening the file is the step that brings the old table up to date; no other call is made for
  // it.
  OPEN(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR() << FILEERROR();
  ARC.CustomerID = 12;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(ARC.CustomerName.str(), "Granite State Paving Co.");
  // The row is older than these columns, so they have to read as empty and as zero.
  EXPECT_TRUE(ARC.UD15.empty());
  EXPECT_EQ(ARC.CurrentBalance.value(), Decimal(0));
  // The server's count leaves out the index of the primary key on rowid, which is not one of the
  // file's keys. The server folds unquoted names to lower case, hence arcust.
  std::string indexes = testsupport::CompaniesOnServer()
                            ? "SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND "
                              "tablename = 'arcust' AND indexname <> 'arcust_pkey'"
                            : "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ARCUST'";
  EXPECT_EQ(firstValue(indexes), std::to_string(ARCUST.layout().keys().size()));
}

TEST_F(RecordStorageTest, DriverCommandsAreAccepted) {
  openNew(ARCUST);
  EXPECT_EQ(SEND(ARCUST, "Recover=10"), "10");
  EXPECT_EQ(SEND(ARCUST, "QUICKSCAN=on"), "on");
  // An unknown command is not an error either: the error code checked below stays 0.
  EXPECT_EQ(SEND(ARCUST, "NOSUCHCOMMAND=1"), "");
  EXPECT_EQ(ERRORCODE(), 0);
}

}  // namespace
}  // namespace kv::testing
