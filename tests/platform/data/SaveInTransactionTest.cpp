// Saving a record inside a transaction: a record read in the transaction
// still open is saved without reading it again, so every way the stored
// record can have changed since it was read must still end in error 89 and
// leave the change that came first.
#include <sqlite3.h>

#include <functional>
#include <string>

#include "platform/dictionary/ARCUST.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

class SaveInTransaction : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARCUST, ARCUSTALIAS);
    CLEAR(ARCUST);
    ARC.CustomerID = 1;
    ARC.CustomerName = "Harbor Electric";
    ARC.Contact = "Ann Lee";
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

public:
  // Runs SQL on the company's database through a connection of its own.
  void otherStation(const std::string& sql) { otherProgram(sql); }

  // A column of customer 1 as committed, read through a connection of its own.
  std::string stored(const std::string& column) {
    return firstValue("SELECT " + column + " FROM ARCUST WHERE CustomerID = 1");
  }

  static void readCustomer() {
    CLEAR(ARCUST);
    ARC.CustomerID = 1;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void begin() {
    LOGOUT(5, ARCUST, ARCUSTALIAS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void aliasRenames() {
    ARCA.CustomerID = 1;
    GET(ARCUSTALIAS, ARCA.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARCA.CustomerName = "Harbour Electric";
    PUT(ARCUSTALIAS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
};

struct ChangeSinceRead {
  const char* name;
  // Reads customer 1 into ARCUST's buffer and changes the stored record
  // behind it, leaving a transaction open.
  std::function<void(SaveInTransaction&)> readThenChange;
  const char* storedName;  // CustomerName as the first change left it
};

// The save is refused as a change by another station, and what changed the
// record first is what is kept.
TEST_F(SaveInTransaction, EveryChangeSinceTheReadIsTold) {
  const ChangeSinceRead cases[] = {
      {"an alias saved it in the same transaction",
       [](SaveInTransaction&) {
         begin();
         readCustomer();
         aliasRenames();
       },
       "Harbour Electric"},
      {"an alias saved it after it was read by NEXT",
       [](SaveInTransaction&) {
         begin();
         SET(ARCUST);
         NEXT(ARCUST);
         ASSERT_EQ(ERRORCODE(), 0) << ERROR();
         aliasRenames();
       },
       "Harbour Electric"},
      {"an alias deleted it",
       [](SaveInTransaction&) {
         begin();
         readCustomer();
         ARCA.CustomerID = 1;
         GET(ARCUSTALIAS, ARCA.KEYCUSTOMERID);
         DELETE(ARCUSTALIAS);
         ASSERT_EQ(ERRORCODE(), 0) << ERROR();
       },
       "(none)"},
      {"another station changed it before the transaction began",
       [](SaveInTransaction& t) {
         readCustomer();
         t.otherStation("UPDATE ARCUST SET CustomerName = 'Harbor Electric Co'");
         begin();
       },
       "Harbor Electric Co"},
      {"another station changed it between two transactions",
       [](SaveInTransaction& t) {
         begin();
         readCustomer();
         COMMIT();
         t.otherStation("UPDATE ARCUST SET CustomerName = 'Harbor Electric Co'");
         begin();
       },
       "Harbor Electric Co"},
      {"its own save was rolled back",
       [](SaveInTransaction&) {
         begin();
         readCustomer();
         ARC.CustomerName = "Harbor Electric Inc";
         PUT(ARCUST);
         ASSERT_EQ(ERRORCODE(), 0) << ERROR();
         ROLLBACK();
         begin();
       },
       "Harbor Electric"},
  };
  for (const ChangeSinceRead& c : cases) {
    SCOPED_TRACE(c.name);
    otherStation("DELETE FROM ARCUST; INSERT INTO ARCUST (CustomerID, CustomerName, Contact) "
                 "VALUES (1, 'Harbor Electric', 'Ann Lee')");
    c.readThenChange(*this);
    ARC.Contact = "Bob Ray";
    PUT(ARCUST);
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordChanged);
    COMMIT();
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(stored("CustomerName"), c.storedName);
    EXPECT_NE(stored("Contact"), "Bob Ray");
  }
}

// Saves in one transaction write what the program changed, each on what the
// one before left, and keep the fields they did not change as stored.
TEST_F(SaveInTransaction, SavesOnWhatTheLastSaveLeft) {
  otherStation("UPDATE ARCUST SET State = 'Texas'");  // longer than its field
  begin();
  readCustomer();
  ARC.Contact = "Bob Ray";
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARC.Phone = "555-0100";
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  PUT(ARCUST);  // nothing changed
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(stored("Contact"), "Bob Ray");
  EXPECT_EQ(stored("Phone"), "555-0100");
  EXPECT_EQ(stored("State"), "Texas");
  EXPECT_EQ(stored("CustomerName"), "Harbor Electric");
}

// A save after other writes in the transaction reads the record again; it
// then writes the fields the program changed and leaves every other column
// as stored, also one that does not come back as stored.
TEST_F(SaveInTransaction, ASaveAfterOtherWritesKeepsWhatItDidNotChange) {
  otherStation("UPDATE ARCUST SET State = 'Texas'");  // longer than its field
  begin();
  readCustomer();
  CLEAR(ARCUSTALIAS);
  ARCA.CustomerID = 2;
  ARCA.CustomerName = "Delgado Concrete";
  ADD(ARCUSTALIAS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARC.Contact = "Bob Ray";
  ARC.CurrentBalance = Decimal(120);
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(stored("Contact"), "Bob Ray");
  EXPECT_EQ(stored("CurrentBalance"), "12000");
  EXPECT_EQ(stored("State"), "Texas");
  EXPECT_EQ(stored("CustomerName"), "Harbor Electric");
}

// A save that breaks a unique key inside a transaction is refused with 40
// and names the key, as outside one.
TEST_F(SaveInTransaction, ARepeatedUniqueKeyIsRefused) {
  CLEAR(ARCUST);
  ARC.CustomerID = 2;
  ARC.CustomerName = "Delgado Concrete";
  ADD(ARCUST);
  begin();
  readCustomer();
  ARC.CustomerID = 2;
  PUT(ARCUST);
  EXPECT_EQ(ERRORCODE(), ErrorCode::DuplicateKey);
  EXPECT_EQ(DuplicateKeyIndex(ARCUST), static_cast<int>(ARC.KEYCUSTOMERID.index));
  COMMIT();
  EXPECT_EQ(stored("CustomerName"), "Harbor Electric");
}

}  // namespace
}  // namespace kv::testing
