// The customer form run as a user runs it: `korvane run UpdateARCust` with
// a script, and what `korvane dump` then shows of the company's files.
#include "tests/customers/UpdateARCustTestSupport.h"

namespace kv::testing {
namespace {

constexpr const char* nameChange = R"script(
window "Changing a Customer  (Customer 4)"
type ?ARC:CustomerName "B"
press ?OK
expect closed 1
)script";

using UpdateARCustScripts = CustomerFormTest;

TEST_F(UpdateARCustScripts, ANewCustomerTakesTheLowestFreeNumber) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 1, R"script(
window "Adding a Customer  (New)"
type ?ARC:CustomerName "Harbor Electric Supply"
press ?OK
close
expect closed 1
expect value ARC:CustomerID "3"
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"1", "2", "3", "4", "7"}));
  DumpRow added = dump("ARCUST")[2];
  EXPECT_EQ(added["CustomerName"], "Harbor Electric Supply");
  // The company's defaults of a new customer.
  EXPECT_EQ(added["DueTerms"], "Net 30");
  EXPECT_EQ(added["Type"], "O");
  EXPECT_EQ(added["Active"], "1");
}

TEST_F(UpdateARCustScripts, ANewCustomerKeepsTheNextNumberWhenTheCompanyAsks) {
  seed({1, 2, 4, 7}, 1, 1);
  ProgramRun r = run("UpdateARCust", 1, R"script(
type ?ARC:CustomerName "Harbor Electric Supply"
press ?OK
close
expect closed 1
expect value ARC:CustomerID "8"
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"1", "2", "4", "7", "8"}));
}

TEST_F(UpdateARCustScripts, TheFormStaysForTheNextCustomerWithTheNextFreeNumber) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 1, R"script(
type ?ARC:CustomerName "First New"
press ?OK
expect field ?ARC:CustomerName ""
type ?ARC:CustomerName "Second New"
press ?OK
close
expect closed 1
expect value ARC:CustomerName "Second New"
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerName"),
            (std::vector<std::string>{"Customer 1", "Customer 2", "First New", "Customer 4", "Second New", "Customer 7"}));
}

TEST_F(UpdateARCustScripts, TheNameIsRequiredAndACancelledCustomerLeavesNothing) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 1, R"script(
press ?OK
expect message "Customer Name is Required"
answer 1
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"1", "2", "4", "7"}));
}

TEST_F(UpdateARCustScripts, ChangingTheNameWritesTheChangeNote) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 2, std::string("fetch ARCUST KEYCUSTOMERID \"4\"\n") + nameChange);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<DumpRow> notes = dump("NOTES");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]["Filename"], "ARCust");
  EXPECT_EQ(notes[0]["EntityID"], "4");
  EXPECT_EQ(notes[0]["HEADING"], "Changes to Customer");
  EXPECT_EQ(notes[0]["USERID"], "ADM");
  EXPECT_EQ(notes[0]["NOTE"],
            "The following change was made to this customer record:\\r\\n"
            "> Customer Name changed from 'Customer 4' to 'B.'\\r\\n");
  EXPECT_EQ(column("ARCUST", "CustomerName")[2], "B");
}

struct AskedNote {
  BYTE setting;
  const char* answer;
  std::size_t notes;
};

class ChangeNoteQuestion : public CustomerFormTest, public ::testing::WithParamInterface<AskedNote> {};

// Any setting but "none" and "always" asks first.
TEST_P(ChangeNoteQuestion, IsAskedAndAnswered) {
  seed({1, 2, 4, 7}, GetParam().setting);
  ProgramRun r = run("UpdateARCust", 2, std::string(R"script(
fetch ARCUST KEYCUSTOMERID "4"
type ?ARC:CustomerName "B"
press ?OK
expect message "Add a note describing changes to this Customer?"
answer ")script") + GetParam().answer + R"script("
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump("NOTES").size(), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Settings, ChangeNoteQuestion,
                         ::testing::Values(AskedNote{2, "Yes", 1}, AskedNote{2, "No", 0}, AskedNote{7, "Yes", 1}));

TEST_F(UpdateARCustScripts, NoNoteIsWrittenWhenTheCompanyKeepsNone) {
  seed({1, 2, 4, 7}, 0);
  ProgramRun r = run("UpdateARCust", 2, std::string("fetch ARCUST KEYCUSTOMERID \"4\"\n") + nameChange);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dump("NOTES").empty());
}

TEST_F(UpdateARCustScripts, SavingAnUnchangedCustomerWritesNoNoteAndLogsNothing) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 2, R"script(
global GLO:LOGUSERACTIVITY "2"
fetch ARCUST KEYCUSTOMERID "4"
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dump("NOTES").empty());
  EXPECT_TRUE(dump("USERLOG").empty());
}

TEST_F(UpdateARCustScripts, AddingAndChangingAreLogged) {
  seed({1, 2, 4, 7});
  ProgramRun added = run("UpdateARCust", 1, R"script(
global GLO:LOGUSERACTIVITY "2"
type ?ARC:CustomerName "Harbor Electric Supply"
press ?OK
close
expect closed 1
)script");
  ASSERT_EQ(added.status, 0) << added.err;
  ProgramRun changed = run("UpdateARCust", 2, std::string("global GLO:LOGUSERACTIVITY \"2\"\n") +
                                                  "fetch ARCUST KEYCUSTOMERID \"4\"\n" + nameChange);
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_EQ(column("USERLOG", "Action"),
            (std::vector<std::string>{"Added customer (3) Harbor Electric Supply", "Changed customer (4) B"}));
  EXPECT_EQ(column("USERLOG", "Title"), (std::vector<std::string>{"AR Customers", "AR Customers"}));
}

TEST_F(UpdateARCustScripts, ViewModeWritesNothing) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 6, R"script(
global GLO:LOGUSERACTIVITY "2"
fetch ARCUST KEYCUSTOMERID "4"
window "Viewing a Customer"
expect field ?ARC:CustomerName "Customer 4"
type ?ARC:CustomerName "B"
key F10
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerName")[2], "Customer 4");
  EXPECT_TRUE(dump("NOTES").empty());
  EXPECT_TRUE(dump("USERLOG").empty());
}

TEST_F(UpdateARCustScripts, AReadOnlyUserIsRefused) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 2, R"script(
global ARREADONLY "1"
fetch ARCUST KEYCUSTOMERID "4"
type ?ARC:CustomerName "B"
press ?OK
expect message "User ADM has read only privileges|in the Accounts Receivable module."
answer 1
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerName")[2], "Customer 4");
  EXPECT_TRUE(dump("NOTES").empty());
}

TEST_F(UpdateARCustScripts, DeletingRemovesTheCustomer) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 3, R"script(
fetch ARCUST KEYCUSTOMERID "7"
window "Deleting a Customer  (Customer 7)"
press ?OK
expect message "delete the highlighted record"
answer "OK"
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"1", "2", "4"}));
}

struct AccountCase {
  const char* account;
  const char* lookUp;  // what the look-up of a typed account asks
  const char* message;
};

class ReceivablesAccount : public CustomerFormTest, public ::testing::WithParamInterface<AccountCase> {};

// An account that is not a receivable one, or that the ledger does not
// have, keeps the customer from being saved, and the user is told why. An
// account the ledger does not have is looked up in the account pick list
// first.
TEST_P(ReceivablesAccount, IsRefusedWithItsReason) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 2, std::string(R"script(
fetch ARCUST KEYCUSTOMERID "4"
type ?ARC:CustomerName "B"
press ?NEXT
type ?ARC:ARAccount ")script") + GetParam().account + "\"\n" + GetParam().lookUp + R"script(
press ?BACK
press ?OK
expect message ")script" + GetParam().message + R"script("
answer 1
expect visible ?ARC:ARAccount
expect field ?TABTITLE "Miscellaneous"
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerName")[2], "Customer 4");
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, ReceivablesAccount,
    ::testing::Values(AccountCase{"4000-00", "",
                                  "The A/R Account specified (4000-00) is not designated|as a Receivable"},
                      AccountCase{"9999-00", "window \"Select a General Ledger Account\"\nclose\n",
                                  "The A/R Account specified (9999-00) does not exist|in Account Setup."}));

class ReceivablesAccountPick : public CustomerFormTest {
protected:
  void SetUp() override {
    CustomerFormTest::SetUp();
    seed({1, 2, 4, 7});
    use(GLMASTER);
    CLEAR(GLMASTER);
    GLM.Account = "1210-00";
    GLM.Description = "Retention Receivable";
    GLM.DesignationCode = "R";
    add(GLMASTER);
    CLOSE(GLMASTER);
  }
};

// An account the ledger does not have opens the account list on the first
// account at or after it; the account chosen there is the customer's.
TEST_F(ReceivablesAccountPick, ATypedAccountNotOnFileIsPickedFromTheLedgerList) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 2
type ?ARC:ARAccount "1205"
window "Select a General Ledger Account"
expect field ?LOC:LOCATEACCOUNT "1205"
expect rows ?BROWSE:1 3
press ?SELECT:2
expect field ?ARC:ARAccount "1210-00"
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump("ARCUST")[2]["ARAccount"], "1210-00");
}

// The look-up button opens the list on the account the field holds, and a
// closed list leaves the field as it was.
TEST_F(ReceivablesAccountPick, TheLookUpButtonOpensTheListOnTheFieldsAccount) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 2
type ?ARC:ARAccount "1200-00"
press ?CALLLOOKUP:3
window "Select a General Ledger Account"
close
expect field ?ARC:ARAccount "1200-00"
press ?CALLLOOKUP:3
select ?BROWSE:1 2
press ?SELECT:2
expect field ?ARC:ARAccount "1210-00"
press ?CALLLOOKUP:2
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "4000-00"
close
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump("ARCUST")[2]["ARAccount"], "1210-00");
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

TEST_F(UpdateARCustScripts, EditedCaptionsAreKeptAndNameTheirFieldsInTheNote) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 4
expect field ?USD:U1:2 "Account Manager"
check ?EDITUSERDEFINED
expect visible ?USD:U2
type ?USD:U2 "Trade"
type ?ARC:UD2 "Electrical"
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump("USERDEF")[0]["U2"], "Trade");
  EXPECT_EQ(dump("NOTES")[0]["NOTE"],
            "The following change was made to this customer record:\\r\\n> Trade changed from  to Electrical\\r\\n");
}

// The wizard switch lasts from one use of the form to the next.
TEST_F(UpdateARCustScripts, TheWizardIsOnUntilTheUserTurnsItOff) {
  seed({1, 2, 4, 7});
  ProgramRun first = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
expect visible ?BACK
expect field ?OK "&Finish"
expect field ?TABTITLE "General Information"
press ?NEXT
expect field ?TABTITLE "Miscellaneous"
uncheck ?ENTRYWIZARD
expect hidden ?BACK
expect field ?OK "&OK"
close
expect closed 2
)script");
  ASSERT_EQ(first.status, 0) << first.err;
  ProgramRun second = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
expect hidden ?NEXT
expect field ?OK "&OK"
close
)script");
  ASSERT_EQ(second.status, 0) << second.err;
}

// The user's record hides the pages he may not see; the wizard steps over them.
TEST_F(UpdateARCustScripts, PagesTheUserMayNotSeeAreHiddenAndSkipped) {
  seed({1, 2, 4, 7});
  use(USERFILE);
  CLEAR(USERFILE);
  USR.RECORDID = 1;
  USR.USERID = "ADM";
  USR.CustomerFormTabs = "1101111";
  add(USERFILE);
  CLOSE(USERFILE);
  CloseIdleConnections();
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch USERFILE KEYUSERID "ADM"
fetch ARCUST KEYCUSTOMERID "4"
expect hidden ?TAB:3
press ?NEXT
press ?NEXT
expect field ?TABTITLE "Notes / User Defined"
close
)script");
  ASSERT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace kv::testing
