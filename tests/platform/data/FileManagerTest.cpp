// FILEMANAGER: open counts, creating missing files, the standard messages,
// numbering new records and the check for changes by another station.
#include <sqlite3.h>

#include <thread>

#include "platform/data/Halt.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

// Drives the file managers of TORDER and TLINE against a real database and checks three things
// after a call: the level it returned, the messages it showed and the records left in the table.
// The record buffers TOR and TLI carry data both ways, so a test fills fields, calls the manager
// and reads the result from the same buffer. The file must be open before a record is added or
// fetched. Changes made through otherStation reach the table without the manager knowing, which is
// what the update checks rely on.
class FileManagerTest : public DataTest {
protected:
  // Runs SQL on the database as another process would.
  void otherStation(const char* sql) { otherProgram(sql); }

  // Leaves the added record in TOR, and later steps build on that: the duplicate test changes only
  // the customer before inserting again, and the update tests need no fetch first. A failed ASSERT
  // here leaves only this helper, not the test that called it.
  void addOrder(ULONG number, const char* customer) {
    CLEAR(TORDER);
    TOR.OrderNo = number;
    TOR.Customer = customer;
    ASSERT_EQ(ACCESS::TORDER.Insert(), Level::Benign);
  }
};

TEST_F(FileManagerTest, OpenCountsAndCreatesAMissingFile) {
  FILEMANAGER& orders = ACCESS::TORDER;
  ASSERT_EQ(orders.Open(), Level::Benign);  // no database yet: created
  ASSERT_EQ(orders.Open(), Level::Benign);
  EXPECT_EQ(orders.OpenCount(), 2);
  // The count falls from 2 to 1, so the file has to stay open until the second Close.
  orders.Close();
  EXPECT_TRUE(IsOpen(TORDER));
  orders.Close();
  EXPECT_FALSE(IsOpen(TORDER));
  EXPECT_TRUE(messages.shown.empty());
}

// A procedure that opens and closes a file its caller already had open with
// a plain OPEN leaves it open for the caller, whether it closes as often as
// it opened or kills the manager; the caller reads on where it stood.
TEST_F(FileManagerTest, AFileTheCallerOpenedStaysOpenAfterTheManagersLastClose) {
  // This open is not in the manager's count, which is why OpenCount can reach 0 below while the
  // file is still open. The second pass of the loop also depends on the first having left it open.
  openNew(TORDER);
  addOrder(5, "Harbor Electric");
  FILEMANAGER& orders = ACCESS::TORDER;
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "closed");
    ASSERT_EQ(orders.Open(), Level::Benign);
    ASSERT_EQ(orders.Open(), Level::Benign);
    if (killed) {
      // One Kill has to bring the count from 2 to 0, where Close takes one call for each open.
      orders.Kill();
    } else {
      orders.Close();
      orders.Close();
    }
    EXPECT_EQ(orders.OpenCount(), 0);
    ASSERT_TRUE(IsOpen(TORDER));
    TOR.OrderNo = 5;
    // Reading by key shows that the file can still be used, beyond what IsOpen reports.
    GET(TORDER, TORDERRecord::KEYORDERNO);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(TOR.Customer.str(), "Harbor Electric");
  }
  // Once the caller has closed it, the manager's own open is its own again.
  CLOSE(TORDER);
  ASSERT_EQ(orders.Open(), Level::Benign);
  orders.Close();
  EXPECT_FALSE(IsOpen(TORDER));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FileManagerTest, MissingFileThatMayNotBeCreatedEndsTheApplication) {
  FILEMANAGER& orders = ACCESS::TORDER;
  orders.Create = false;
  try {
    // A fatal error does not come back as a level: Open shows its message and then throws, so the
    // next line runs only if Open returned.
    orders.Open();
    FAIL() << "the application went on";
  } catch (const ApplicationHalt& halt) {
    EXPECT_NE(halt.exitStatus(), 0);
  }
  // The manager is no local of this test, so the setting goes back before the ASSERT below can
  // leave early.
  orders.Create = true;
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "File Creation Not Allowed");
  EXPECT_EQ(messages.shown[0].text,
            "The File TOrder was not found, and creation of the file is not allowed.  Press OK to end this "
            "application.");
}

TEST_F(FileManagerTest, FetchReportsWhatTryFetchKeepsQuiet) {
  ASSERT_EQ(ACCESS::TORDER.Open(), Level::Benign);
  TOR.OrderNo = 99;
  // The file is empty, so both fetches miss and return the same level; the single message counted
  // below comes from Fetch.
  EXPECT_EQ(ACCESS::TORDER.TryFetch(TORDERRecord::KEYORDERNO), Level::Notify);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ACCESS::TORDER.Fetch(TORDERRecord::KEYORDERNO), Level::Notify);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Record Retrieval Error");
  EXPECT_EQ(messages.shown[0].text,
            "Error: (Record Not Found (35)) attempting to access a record from the TOrder file.  Returning to "
            "previous window.");
}

TEST_F(FileManagerTest, InsertOfADuplicateNamesTheKeyAndWritesNothing) {
  ASSERT_EQ(ACCESS::TORDER.Open(), Level::Benign);
  addOrder(5, "Harbor Electric");
  // TOR still holds order number 5, so this second insert collides on KEYORDERNO.
  TOR.Customer = "Someone Else";
  EXPECT_EQ(ACCESS::TORDER.Insert(), Level::Notify);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Duplicate Key Error");
  EXPECT_EQ(messages.shown[0].text, "Adding this record creates a duplicate entry for the key:TOR:KEYORDERNO");
  EXPECT_EQ(RECORDS(TORDER), 1);
}

TEST_F(FileManagerTest, PrimeRecordNumbersOneAboveTheHighestAndHoldsTheNumber) {
  ASSERT_EQ(ACCESS::TORDER.Open(), Level::Benign);
  // The higher number goes in first: numbering from the highest gives 7 + 1 = 8, while numbering
  // from the record added last would give 4.
  addOrder(7, "Cedar Mechanical");
  addOrder(3, "Birch Supply");

  ASSERT_EQ(ACCESS::TORDER.PrimeRecord(), Level::Benign);
  EXPECT_EQ(TOR.OrderNo, 8u);
  // Another station numbering meanwhile does not get the number held here.
  ULONG otherNumber = 0;
  // The number 8 is already taken by a placeholder record, so the other thread gets 9. It cancels
  // its number before closing, which keeps its placeholder out of the count below. TOR in this
  // thread must still hold 8 after the join, because the insert relies on it.
  std::thread other([&] {
    ACCESS::TORDER.Open();
    ACCESS::TORDER.PrimeRecord();
    otherNumber = TOR.OrderNo;
    ACCESS::TORDER.CancelAutoInc();
    ACCESS::TORDER.Close();
  });
  other.join();
  EXPECT_EQ(otherNumber, 9u);

  TOR.Customer = "Delta Paving";
  ASSERT_EQ(ACCESS::TORDER.Insert(), Level::Benign);  // written over its placeholder
  // Orders 7 and 3 and the filled placeholder 8 make three; a fourth would mean that Insert had
  // added a row beside the placeholder.
  EXPECT_EQ(RECORDS(TORDER), 3);
  TOR.OrderNo = 8;
  ASSERT_EQ(ACCESS::TORDER.Fetch(TORDERRecord::KEYORDERNO), Level::Benign);
  EXPECT_EQ(TOR.Customer.str(), "Delta Paving");
}

TEST_F(FileManagerTest, CancelledNumberLeavesNoRecordBehind) {
  ASSERT_EQ(ACCESS::TORDER.Open(), Level::Benign);
  addOrder(1, "Aspen Landscaping");
  ASSERT_EQ(ACCESS::TORDER.PrimeRecord(), Level::Benign);
  // The placeholder counts as a record until it is cancelled or filled.
  EXPECT_EQ(RECORDS(TORDER), 2);
  ACCESS::TORDER.CancelAutoInc();
  EXPECT_EQ(RECORDS(TORDER), 1);
}

TEST_F(FileManagerTest, LinesAreNumberedWithinTheirOrder) {
  ASSERT_EQ(ACCESS::TLINE.Open(), Level::Benign);
  // The lines are numbered 1, 2, 1 and 3 in turn, so the last one tells numbering within the order
  // (3) from numbering over the whole file (4).
  for (ULONG order : {1u, 1u, 2u, 1u}) {
    CLEAR(TLINE);
    TLI.OrderNo = order;
    TLI.Code = std::to_string(RECORDS(TLINE));
    ASSERT_EQ(ACCESS::TLINE.PrimeRecord(true), Level::Benign);
    ASSERT_EQ(ACCESS::TLINE.Insert(), Level::Benign);
  }
  EXPECT_EQ(TLI.OrderNo, 1u);
  EXPECT_EQ(TLI.LineNo, 3u);
}

TEST_F(FileManagerTest, UpdateRefusesARecordAnotherStationChanged) {
  ASSERT_EQ(ACCESS::TORDER.Open(), Level::Benign);
  addOrder(1, "Maple Roofing");
  struct Case {
    const char* otherStation;
  };
  const Case cases[] = {{"UPDATE TORDER SET Customer = 'Changed Elsewhere'"}, {"DELETE FROM TORDER"}};
  for (const Case& c : cases) {
    TOR.OrderNo = 1;
    // The fetch sets the state that Update later compares with the table, so it has to come before
    // the other station's change.
    ASSERT_EQ(ACCESS::TORDER.Fetch(TORDERRecord::KEYORDERNO), Level::Benign);
    otherStation(c.otherStation);
    TOR.Customer = "Mine";
    // Drops the message of the previous case, so that the count below is of this case alone.
    messages.shown.clear();
    EXPECT_EQ(ACCESS::TORDER.Update(), Level::Notify) << c.otherStation;
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordChanged);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "This record was changed by another station.");
    // After the first case the changed row is still there and would stand beside the one inserted
    // next; after the second there is nothing left to delete.
    otherStation("DELETE FROM TORDER");
    otherStation("INSERT INTO TORDER (OrderNo, Customer) VALUES (1, 'Maple Roofing')");
  }
}

TEST_F(FileManagerTest, UpdateOfAnUnchangedRecordSucceedsTwice) {
  ASSERT_EQ(ACCESS::TORDER.Open(), Level::Benign);
  addOrder(1, "Maple Roofing");
  TOR.Customer = "Maple Roofing Inc";
  ASSERT_EQ(ACCESS::TORDER.Update(), Level::Benign);
  TOR.Customer = "Maple Roofing LLC";
  ASSERT_EQ(ACCESS::TORDER.Update(), Level::Benign);  // compares with what it wrote last
  TOR.OrderNo = 1;
  ASSERT_EQ(ACCESS::TORDER.Fetch(TORDERRecord::KEYORDERNO), Level::Benign);
  EXPECT_EQ(TOR.Customer.str(), "Maple Roofing LLC");
}

TEST_F(FileManagerTest, WriteFaultShowsTheDriversText) {
  ASSERT_EQ(ACCESS::TORDER.Open(), Level::Benign);
  // The fault's last two arguments come back in the message as its text and the number in
  // brackets.
  FailNext(TORDER, FileOperation::Write, ErrorCode::DriverError, "13", "database or disk is full");
  CLEAR(TORDER);
  TOR.OrderNo = 1;
  EXPECT_EQ(ACCESS::TORDER.Insert(), Level::Notify);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "An error was experienced during the update of record.  Error: database or disk is full (13).");
  EXPECT_EQ(RECORDS(TORDER), 0);
}

}  // namespace
}  // namespace kv::testing
