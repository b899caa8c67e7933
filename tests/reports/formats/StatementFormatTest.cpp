// The statement format form's checks of the customers a format names, the
// e-mail switch of a company that prints statements on its own form, what
// another user may change in a locked format, and the work rows the list
// clears.
#include <gtest/gtest.h>

#include <string>

#include "FormatsFixture.h"
#include "platform/data/Declare.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Globals.h"
#include "reports/statements/StatementFlagCheck.h"
#include "reports/statements/StatementWorkRows.h"

namespace kv {

// A work file of the statement runs' shape: rows that carry their user.
struct TSTWORKRecord {
  ULONG RecordID;
  STRING<3> UserID;
  static const Key KEYRECORDID;
};
KV_DECLARE_FILE(TSTWORK, TSW, TSTWORKRecord)

namespace {

RecordLayout tstworkLayout{std::type_identity<TSTWORKRecord>{}, KV_RECORD_FIELDS(TSTWORKRecord, RecordID, UserID)};

}  // namespace

KV_DEFINE_FILE(TSTWORK, TSW, TSTWORKRecord, "TstWork", tstworkLayout)
const Key TSTWORKRecord::KEYRECORDID =
    TSTWORK.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&TSTWORKRecord::RecordID));

namespace {

using StatementForm = FormatsCompanyTest;

// The demo's list format names customers 1, 3 and 10; 3 and 10 get no
// statements. No keeps the form open and writes nothing; Yes saves.
TEST_F(StatementForm, OkNamesTheListedCustomersWithoutStatementsAndNoWritesNothing) {
  std::string before = dump("ARLIMITS", "ARL:LimitID=32");
  Run no = run("UpdateARStatementLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "32"
window "Changing a Statement Report  (Statements - Selected Customers)"
press ?OK
expect message "will not have a statement printed"
answer "No"
window "Changing a Statement Report"
press ?Cancel
expect closed 2
)S");
  EXPECT_EQ(no.result.status, 0) << no.result.failure;
  ASSERT_EQ(no.of("message").size(), 1u);
  const std::string question = no.of("message").front();
  EXPECT_NE(question.find("customer record:||      (3) Bayside Electrical Services|      (10) Eastside Glass & "
                          "Glazing||Do you still wish to proceed?"),
            std::string::npos)
      << question;
  EXPECT_EQ(question.find("(1) "), std::string::npos);
  EXPECT_EQ(dump("ARLIMITS", "ARL:LimitID=32"), before);
  Run yes = run("UpdateARStatementLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "32"
press ?OK
expect message "will not have a statement printed"
answer "Yes"
expect closed 1
)S");
  EXPECT_EQ(yes.result.status, 0) << yes.result.failure;
}

// A one-customer range whose customer gets no statements is refused; a
// range of several is not looked at.
TEST_F(StatementForm, AOneCustomerRangeWithoutStatementsIsRefused) {
  Run r = run("UpdateARStatementLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "31"
select ?ARL:PRINTORDER 1
select ?ARL:SELECTEDCUSTOMERS 2
type ?ARL:CUSTOMERFROM "3"
press ?OK
expect message "No statement will be printed for the selected customer"
answer 1
type ?ARL:CUSTOMERTO "10"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_NE(dump("ARLIMITS", "ARL:LimitID=31").find("\t1\t3\t10\t"), std::string::npos);
}

// A company that prints statements on its own form cannot mail them: OK
// turns "Send via Email" off.
TEST_F(StatementForm, OkTurnsEmailOffForStatementsOnTheCompanysOwnForm) {
  setStatementForm("Quillet");
  Run r = run("UpdateARStatementLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "31"
check ?ARL:TRADEINVOICES
press ?OK
expect message "Quillet forms cannot be |emailed"
answer 1
expect closed 1
expect value ARL:TRADEINVOICES "0"
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// Another user may change only "Send via Email" and the miscellaneous
// options of a locked format; his OK writes just those, undated.
TEST_F(StatementForm, AnotherUserChangesOnlyWhatTheLockLeavesHim) {
  UserID = "ADM";
  Run lock = run("UpdateARStatementLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "31"
check ?ARL:LOCKED
press ?OK
expect closed 1
)S");
  ASSERT_EQ(lock.result.status, 0) << lock.result.failure;
  std::string locked = dump("ARLIMITS", "ARL:LimitID=31");
  UserID = "JD";
  Run r = run("UpdateARStatementLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "31"
check ?ARL:TRADEINVOICES
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  std::string after = dump("ARLIMITS", "ARL:LimitID=31");
  EXPECT_NE(after, locked);
  // The e-mail switch is the only difference: the modify date stays.
  std::size_t at = locked.find("\t0\t0\t0\t0\t1\t0\t0\tU\t");
  ASSERT_NE(at, std::string::npos) << locked;
  std::string expected = locked;
  expected.replace(at, 9, "\t1\t0\t0\t0\t");
  EXPECT_EQ(after, expected);
}

// Opening the statement list clears the user's own work rows only.
TEST_F(StatementForm, TheUsersOwnWorkRowsAreClearedAndNoOthers) {
  OPEN(TSTWORK);
  if (ERRORCODE() != 0) {
    CREATE(TSTWORK);
    OPEN(TSTWORK);
  }
  ULONG id = 0;
  for (const char* user : {"JD", "ADM", "jd", "KLM"}) {
    CLEAR(TSTWORK);
    TSW.RecordID = ++id;
    TSW.UserID = user;
    ADD(TSTWORK);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(TSTWORK);
  EXPECT_TRUE(RemoveUserWorkRows("TSTWORK", "JD"));
  std::string rows;
  OPEN(TSTWORK);
  SET(TSTWORK);
  for (NEXT(TSTWORK); ERRORCODE() == 0; NEXT(TSTWORK)) rows += std::to_string(TSW.RecordID) + "\t" + TSW.UserID.str() + "\n";
  CLOSE(TSTWORK);
  EXPECT_EQ(rows.find("\tJD"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("\tjd"), std::string::npos) << rows;
  EXPECT_NE(rows.find("2\tADM"), std::string::npos) << rows;
  EXPECT_NE(rows.find("4\tKLM"), std::string::npos) << rows;
}

TEST(NoStatementLines, EachCustomerOnALineCutAtAThousandCharacters) {
  EXPECT_EQ(NoStatementLines({{3, "Bayside Electrical Services"}, {10, "Eastside Glass"}}),
            "      (3) Bayside Electrical Services|      (10) Eastside Glass|");
  std::vector<NoStatementCustomer> many(40, {12345, std::string(30, 'x')});
  EXPECT_EQ(NoStatementLines(many).size(), 1000u);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A customer list that cannot be read keeps the format from being saved:
// the check cannot tell who would get no statement.
TEST_F(StatementForm, AnUnreadableCustomerListSavesNothing) {
  std::string before = dump("ARLIMITS", "ARL:LimitID=32");
  FailNext(ARCUST, FileOperation::Read, 90);
  Run r = run("UpdateARStatementLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "32"
press ?OK
expect message "Reading the customer list"
answer 1
press ?Cancel
expect closed 2
)S");
  ClearFaults();
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ARLIMITS", "ARL:LimitID=32"), before);
}

}  // namespace
}  // namespace kv
