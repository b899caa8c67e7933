// What follows the save of a customer, and what must not follow a save that
// failed: the contact kept in step, the change note, the activity log.
#include <sqlite3.h>

#include <fstream>

#include "customers/UpdateARCust.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/CMMASTER.h"
#include "tests/customers/UpdateARCustTestSupport.h"

namespace kv {
void UpdateARCust();
}

namespace kv::testing {
namespace {

class UpdateARCustSaving : public CustomerFormTest {
protected:
  void SetUp() override {
    CustomerFormTest::SetUp();
    seed({1, 2, 4, 7});
    use(CMMASTER);
    CLEAR(CMMASTER);
    CMM.RecordID = 1;
    CMM.Type = "C";
    CMM.EntityID = 4;
    CMM.Name = "Customer 4";
    CMM.Contact = "Old Contact";
    add(CMMASTER);
    CLOSE(CMMASTER);
    CloseIdleConnections();
  }

  void TearDown() override {
    ClearFaults();
    CustomerFormTest::TearDown();
  }
};

constexpr const char* changeContact = R"script(
global GLO:LOGUSERACTIVITY "2"
fetch ARCUST KEYCUSTOMERID "4"
type ?ARC:CustomerName "Delgado Masonry"
type ?ARC:City "San Antonio"
type ?ARC:Contact "Mary Ann Lee Brown"
press ?OK
)script";

TEST_F(UpdateARCustSaving, ASavedCustomerKeepsItsContactInStep) {
  std::string failure = runHere(&UpdateARCust, ChangeRecord, std::string(changeContact) + "expect closed 1\n");
  ASSERT_EQ(failure, "");
  std::vector<DumpRow> contacts = dump("CMMASTER");
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0]["Name"], "Delgado Masonry");
  EXPECT_EQ(contacts[0]["City"], "San Antonio");
  EXPECT_EQ(contacts[0]["Contact"], "Mary Ann Lee Brown");
  EXPECT_EQ(contacts[0]["ContactFirstName"], "Mary");
  EXPECT_EQ(contacts[0]["ContactMiddleName"], "A");
  EXPECT_EQ(contacts[0]["ContactLastName"], "Brown");
  EXPECT_EQ(dump("NOTES").size(), 1u);
  EXPECT_EQ(column("USERLOG", "Action"), (std::vector<std::string>{"Changed customer (4) Delgado Masonry"}));
}

// The save fails: the customer stays as it was, and neither its contact, a
// change note nor the log tells of a change that was not made.
TEST_F(UpdateARCustSaving, ACustomerThatCouldNotBeSavedChangesNothingElse) {
  FailNext(ARCUST, FileOperation::Write, 89);
  std::string failure = runHere(&UpdateARCust, ChangeRecord, std::string(changeContact) + R"script(
expect message "This record was changed by another station."
answer 1
close
expect closed 2
)script");
  ASSERT_EQ(failure, "");
  EXPECT_EQ(column("ARCUST", "CustomerName")[2], "Customer 4");
  EXPECT_EQ(column("CMMASTER", "Contact"), (std::vector<std::string>{"Old Contact"}));
  EXPECT_TRUE(dump("NOTES").empty());
  EXPECT_TRUE(dump("USERLOG").empty());
}

// A company set-up that cannot be read when a changed customer is saved
// refuses the save, rather than save the change and lose its note, and the
// run ends in failure.
TEST_F(UpdateARCustSaving, ASetUpThatCannotBeReadRefusesTheSave) {
  // Every read of the set-up fails, the form's own as it opens as well.
  for (int i = 0; i < 20; ++i) FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  ProgramRun r = run("UpdateARCust", ChangeRecord, std::string(changeContact) + R"script(
expect message "Getting Systems|The customer was not saved."
answer 1
close
expect closed 2
)script");
  ClearFaults();
  EXPECT_NE(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("a write failed: File System Error Getting Systems"), std::string::npos) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerName")[2], "Customer 4");
  EXPECT_EQ(column("CMMASTER", "Contact"), (std::vector<std::string>{"Old Contact"}));
  EXPECT_TRUE(dump("NOTES").empty());
  EXPECT_TRUE(dump("USERLOG").empty());
}

TEST_F(UpdateARCustSaving, ANewCustomerWhoseNumberIsTakenIsNeitherSavedNorLogged) {
  ProgramRun r = run("UpdateARCust", InsertRecord, R"script(
global GLO:LOGUSERACTIVITY "2"
select ?CUSTOMERPICKLIST 5
expect visible ?ARC:CustomerID
type ?ARC:CustomerID "4"
type ?ARC:CustomerName "Harbor Electric Supply"
press ?OK
expect message "Adding this record creates a duplicate entry"
answer 1
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerName"),
            (std::vector<std::string>{"Customer 1", "Customer 2", "Customer 4", "Customer 7"}));
  EXPECT_TRUE(dump("USERLOG").empty());
}

// The form goes on to the next customer once one is saved: the user is told
// the number the saved one took.
TEST_F(UpdateARCustSaving, ANewCustomerSavedIsToldByItsNumber) {
  ProgramRun r = run("UpdateARCust", InsertRecord, R"script(
select ?CUSTOMERPICKLIST 5
type ?ARC:CustomerID "12"
type ?ARC:CustomerName "Harbor Electric Supply"
press ?OK
close
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream trace(root / "trace.jsonl");
  std::string line, notice;
  while (std::getline(trace, line)) {
    if (line.find("\"kind\":\"notice\"") != std::string::npos) notice = line;
  }
  EXPECT_EQ(notice, R"({"kind":"notice","caption":"Customer Saved","text":"Customer 12, Harbor Electric Supply, is saved."})");
}

// A customer that another program left with a trailing blank in its contact
// and its credit limit as text opens, takes a change and saves: neither form
// is taken for a change by another station, and both stay as they were.
TEST_F(UpdateARCustSaving, ACustomerStoredInFormsThisSystemWouldNotWriteSaves) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DatabasePath(data.string()).c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE ARCUST SET Contact = 'Ann Lee ', CreditLimit = '12.5' WHERE CustomerID = 4",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ProgramRun r = run("UpdateARCust", ChangeRecord, R"script(
fetch ARCUST KEYCUSTOMERID "4"
type ?ARC:City "San Antonio"
press ?OK
expect closed 1
)script");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "City")[2], "San Antonio");
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Contact, typeof(CreditLimit), CreditLimit FROM ARCUST WHERE CustomerID = 4",
                               -1, &s, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "Ann Lee ");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), "real");
  EXPECT_EQ(sqlite3_column_double(s, 2), 12.5);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

}  // namespace
}  // namespace kv::testing
