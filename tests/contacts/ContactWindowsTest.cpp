// The contact form, the contacts list and the type-of-contact window, run
// by script on a copy of the demo company (customer 1 has contact 1).
#include <gtest/gtest.h>

#include <filesystem>

#include "contacts/BrowseCMMasterAct.h"
#include "contacts/ContactLinks.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/SearchContact.h"
#include "contacts/SelectMessageType.h"
#include "contacts/UpdateCMAct.h"
#include "platform/dictionary/CMACT.h"
#include "platform/runtime/DateTime.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/contacts/DemoCompanyTest.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/RecordedRun.h"

namespace kv {
namespace {

// Drives the contact windows with scripts and checks the files, messages and globals they leave
// behind. RunRecorded takes a procedure name, a request number and a script that fetches a record,
// acts as a user would and states what must appear; the tests expect status 0 and print the
// failure and trace otherwise. Afterwards they open the files themselves or compare dumps taken
// before and after. FilterQ and MergeField are globals that outlive a run, so the tests that check
// them also free them. The plain TEST cases call the date, text and search functions directly and
// need no company folder.
class ContactWindowsTest : public testsupport::DemoCompanyTest {
protected:
  // Customer 1042 Smith Electric, whose contact person is `person`, and its
  // contact 100 as the contact manager last saw it.
  void addSmithElectric(const char* person) {
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = 1042;
    ARC.CustomerName = "Smith Electric";
    ARC.Address = "77 Volt Ave";
    ARC.City = "Dayton";
    ARC.Contact = person;
    ARC.Active = 1;
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARCUST);
    OPEN(CMMASTER);
    CLEAR(CMMASTER);
    CMM.RecordID = 100;
    CMM.Type = "C";
    CMM.EntityID = 1042;
    // The contact is stored without a contact person or any name parts. Whatever name the form
    // shows for contact 100 must therefore come from the customer record.
    CMM.Name = "Smith Electric";
    ADD(CMMASTER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CMMASTER);
  }

  std::string customerContact(ULONG id) {
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    std::string contact = CLIP(ARC.Contact.view());
    CLOSE(ARCUST);
    return contact;
  }

  // Comparing two of these dumps notices a change in fields that a test would not think to check
  // one by one.
  std::string dumped(const char* label) { return testsupport::DumpInProcess({label, "--data", folder}).out; }

};

TEST_F(ContactWindowsTest, AViewedContactAnswers2AndWritesNothing) {
  std::string before = dumped("ARCUST");
  // Request 6 opens the form for viewing. OK then closes it with 2, the same answer that Cancel
  // gives elsewhere, so a caller does not take it for a saved change.
  Run r = testsupport::RunRecorded("UpdateCMMaster", 6, R"S(
fetch CMMASTER KEYRECORDID "1"
window "View Record"
press ?OK
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(r.result.response, 2);
  EXPECT_EQ(dumped("ARCUST"), before);
}

TEST_F(ContactWindowsTest, OkWithoutEditsLeavesTheCustomersContactPersonAsTheCustomerFormSetIt) {
  addSmithElectric("Mary Ann Lee Smith");
  // The form shows "Mary", "A" and "Smith" for a customer whose contact person is "Mary Ann Lee
  // Smith". If OK wrote these parts back without an edit, the customer would lose part of the
  // name.
  Run r = testsupport::RunRecorded("UpdateCMMaster", 2, R"S(
fetch CMMASTER KEYRECORDID "100"
window "Changing a Contact  (Smith Electric) (Customer 1042)"
expect field ?CMM:ContactFirstName "Mary"
expect field ?CMM:ContactMiddleName "A"
expect field ?CMM:ContactLastName "Smith"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(customerContact(1042), "Mary Ann Lee Smith");
}

TEST_F(ContactWindowsTest, AnEditedNameReachesTheCustomerOnlyAfterEditInformation) {
  addSmithElectric("Mary Smith");
  // The name fields are typed into only after ?EDITDATA is checked. "Mary Smith" has no middle
  // part, so the customer's contact person becomes exactly the two typed words, "Joan Goldsmith".
  Run r = testsupport::RunRecorded("UpdateCMMaster", 2, R"S(
fetch CMMASTER KEYRECORDID "100"
check ?EDITDATA
type ?CMM:ContactFirstName "Joan"
type ?CMM:ContactLastName "Goldsmith"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(customerContact(1042), "Joan Goldsmith");
}

// The letter-case menu sets how a field is typed, the date editor's keys
// and F2 set the contact dates, and a caption the user gives a contact
// field is the name a group filter offers for it.
TEST_F(ContactWindowsTest, TheContactFormsLetterCaseDateKeysAndCaptions) {
  // With today fixed, the T key has a known result, 12/18/26. The fixture's TearDown resets the
  // clock, so the date does not carry over into other tests.
  clock::fixToday(DATE(12, 18, 2026));
  // The file name has to be set before LoadFieldLists runs, because it tells which file's fields
  // to list.
  ContactModule::FieldListFile = "CMMaster";
  LoadFieldLists();
  Run r = testsupport::RunRecorded("UpdateCMMaster", 2, R"S(
fetch CMMASTER KEYRECORDID "1"
focus ?CMM:UD2
key Ctrl+MouseLeft
popup "ALL CAPS"
type ?CMM:UD2 "net 30"
expect field ?CMM:UD2 "NET 30"
focus ?CMM:FirstContact
key T
expect field ?CMM:FirstContact "12/18/26"
focus ?CMM:NextContact
key F2
calendar "2027-01-04"
expect field ?CMM:NextContact "01/04/27"
check ?EDITPROMPTS
type ?USD:U1 "Trade"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  OPEN(CMMASTER);
  CLEAR(CMMASTER);
  CMM.RecordID = 1;
  GET(CMMASTER, CMMASTERRecord::KEYRECORDID);
  // The stored value is checked as well as the field on screen, which shows that the capitals are
  // saved and are not just a way of displaying "net 30".
  EXPECT_EQ(CLIP(CMM.UD2.view()), "NET 30");
  EXPECT_EQ(clock::isoDate(CMM.FirstContact), "2026-12-18");
  EXPECT_EQ(clock::isoDate(CMM.NextContact), "2027-01-04");
  CLOSE(CMMASTER);
  // Entry 16 stands for CMM:UD1. The caption typed in the form changes the name offered to the
  // user, while the real name still leads to the same field.
  FilterQ.Get(16);
  EXPECT_EQ(CLIP(FilterQ.FQNAME.view()), "Trade");
  EXPECT_EQ(CLIP(FilterQ.FQREALNAME.view()), "CMM:UD1");
  FilterQ.Free();
  MergeField.Free();
}

// The history key puts back, in the focused field, what the last contact
// saved on this thread had there.
TEST_F(ContactWindowsTest, TheHistoryKeyRestoresAFieldOfTheLastSavedContact) {
  // Both forms run inside one procedure because the history belongs to the thread; two separate
  // runs would not show that the second form sees what the first one saved. The request is set
  // before each call so that both forms open for changing.
  ProcedureInfo twice{"TwoContacts", ProcedureKind::Internal, [] {
                        for (int i = 0; i < 2; ++i) {
                          GLOBALREQUEST = 2;
                          CallProcedure("UpdateCMMaster");
                        }
                      }};
  // The steps after the first ?OK act on the second form. UD3 and UD4 are both emptied there, but
  // the key is pressed with UD3 focused, so only that field gets its value back. Closing without
  // OK gives the answer 2.
  Script script = ParseScript(R"S(
fetch CMMASTER KEYRECORDID "1"
type ?CMM:UD3 "Gold"
press ?OK
type ?CMM:UD3 ""
type ?CMM:UD4 ""
focus ?CMM:UD3
key Ctrl+'
expect field ?CMM:UD3 "Gold"
expect field ?CMM:UD4 ""
close
expect closed 2
)S");
  // RunRecorded is given a procedure by name, and this one exists only here, so the driver,
  // session and thread run are put together by hand.
  ScriptedDriver driver(script, ReadNamedValue);
  UiSession session(driver);
  ProcedureRunResult result = RunProcedureOnThread(twice, 2, session, &script, &driver);
  EXPECT_EQ(result.status, 0) << result.failure;
}

// An activity's description takes the case the user chose for it, and its
// date moves with the date editor's keys.
TEST_F(ContactWindowsTest, AnActivitysLetterCaseAndDateKeys) {
  clock::fixToday(DATE(12, 18, 2026));
  // The M key goes to the first day of the month, so the fixed 12/18/26 becomes 12/01/26. The form
  // is closed without OK, and nothing of this is saved.
  Run r = testsupport::RunRecorded("UpdateCMAct", 1, R"S(
fetch CMMASTER KEYRECORDID "1"
focus ?CMA:Heading
key Ctrl+MouseLeft
popup "Capitalized Text"
type ?CMA:Heading "spring schedule"
expect field ?CMA:Heading "Spring Schedule"
focus ?CMA:Date
key M
expect field ?CMA:Date "12/01/26"
close
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
}

TEST_F(ContactWindowsTest, AReadOnlyUserSavesNothing) {
  addSmithElectric("Mary Smith");
  // The refusal comes when OK is pressed, not while typing, and the form stays open after it. The
  // script therefore has to cancel, and the customer is read again to show that the typed "Joan"
  // went no further.
  Run r = testsupport::RunRecorded("UpdateCMMaster", 2, R"S(
global ORREADONLY "1"
fetch CMMASTER KEYRECORDID "100"
check ?EDITDATA
type ?CMM:ContactFirstName "Joan"
press ?OK
expect message "has read only privileges"
answer 1
press ?CANCEL
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(customerContact(1042), "Mary Smith");
}

TEST_F(ContactWindowsTest, TheContactsPickListAnswersTheChosenContact) {
  // Request 4 opens the list for choosing. The answer to the caller is the record left in the CMM
  // buffer, which the script checks by its RecordID; closing without a choice gives 2, as the
  // second run shows.
  Run r = testsupport::RunRecorded("BrowseCMMaster", 4, R"S(
window "Contacts"
expect row ?BROWSE:1 1 "Abbott Mechanical Contractors"
select ?BROWSE:1 1
press ?SELECT
expect closed 1
expect value CMM:RecordID "1"
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  Run closed = testsupport::RunRecorded("BrowseCMMaster", 4, "press ?CLOSE\nexpect closed 2");
  EXPECT_EQ(closed.result.response, 2);
}

TEST_F(ContactWindowsTest, RetrieveAllCustomersGivesEveryOtherCustomerAContact) {
  Run r = testsupport::RunRecorded("SelectEntity", 0, R"S(
press ?ALLCUSTOMERS
expect message "look for Customers who do not have a corresponding record"
answer 1
expect message "records were added to the contact file."
answer 1
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<std::string> shown = r.messages();
  ASSERT_EQ(shown.size(), 2u);
  // rfind from position 0 can match only at the very start, so this tests the beginning of the
  // text. The number of added records is left out of the comparison.
  EXPECT_EQ(shown[1].rfind("Process Complete: ", 0), 0u) << shown[1];
}

TEST_F(ContactWindowsTest, CopyingEveryEmployeeNeedsTheEmployeeRight) {
  // The first answer belongs to the message that comes before the copying; the refusal is the
  // second message and needs its own answer.
  Run r = testsupport::RunRecorded("SelectEntity", 0, R"S(
press ?ALLEMPLOYEES
answer 1
expect message "may not copy employees"
answer 1
close
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
}

TEST_F(ContactWindowsTest, SearchFindsCompaniesAndContactPeopleAndOkLeavesTheChosenContact) {
  addSmithElectric("Mary Smith");
  // Cleared first, so that the 100 found after the run can only come from this search.
  FoundContactID = 0;
  // "smith" finds row 1 through its contact person, Goldsmith, and row 2 through its company name.
  // Choosing row 2 must leave the contact's RecordID, 100, and not its place in the list.
  Run r = testsupport::RunRecorded("SearchContact", 0, R"S(
window "Search for Contact"
type ?SearchText "smith"
expect row ?LIST1 1 "Arrowhead Architects	Joan Goldsmith"
expect row ?LIST1 2 "Smith Electric"
select ?LIST1 2
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(FoundContactID, 100);
}

TEST_F(ContactWindowsTest, AnActivityNextWeekOnAContactWithoutDatesStartsAndMovesItsDates) {
  clock::fixToday(DATE(12, 18, 2026));
  addSmithElectric("Mary Smith");
  // Contact 100 has no dates yet, so the form starts both at the fixed today, 12/18/26. Saving an
  // activity for 12/25/26 moves the last contact there and leaves the first contact at 12/18.
  Run r = testsupport::RunRecorded("UpdateCMAct", 1, R"S(
fetch CMMASTER KEYRECORDID "100"
window "Adding an Activity"
expect field ?LOC:FIRSTCONTACT "12/18/26"
expect field ?LOC:LASTCONTACT "12/18/26"
type ?CMA:Date "12/25/26"
type ?CMA:Heading "Quote follow-up"
type ?CMA:Type "Phone Call"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  OPEN(CMMASTER);
  CLEAR(CMMASTER);
  CMM.RecordID = 100;
  GET(CMMASTER, CMMASTERRecord::KEYRECORDID);
  EXPECT_EQ(clock::isoDate(CMM.FirstContact), "2026-12-18");
  EXPECT_EQ(clock::isoDate(CMM.LastContact), "2026-12-25");
  CLOSE(CMMASTER);
  OPEN(CMACT);
  std::vector<std::string> saved;
  SET(CMACT);
  for (NEXT(CMACT); ERRORCODE() == 0; NEXT(CMACT)) {
    // Only activities of contact 100 are kept, since the demo company has others. Comparing the
    // whole vector also makes a second saved copy fail; "ADM" is the user set by the fixture.
    if (CMA.CMMID == 100) saved.push_back(CLIP(CMA.UserID.view()) + " " + clock::isoDate(CMA.Date) + " " +
                                          CLIP(CMA.Type.view()) + " - " + CLIP(CMA.Heading.view()));
  }
  CLOSE(CMACT);
  EXPECT_EQ(saved, std::vector<std::string>{"ADM 2026-12-25 Phone Call - Quote follow-up"});
}

TEST_F(ContactWindowsTest, AnEmailNeedsAnAddressAndAViewedActivityWritesNothing) {
  addSmithElectric("Mary Smith");
  std::string before = dumped("CMMASTER");
  // Contact 100 was stored without an e-mail address, which brings up the message. The form is
  // opened for viewing, so even OK must leave the contact's dates alone, and the equal dumps show
  // it.
  Run r = testsupport::RunRecorded("UpdateCMAct", 6, R"S(
fetch CMMASTER KEYRECORDID "100"
press ?EMAIL
expect message "Cannot send Email without a valid Email address."
answer 1
press ?OK
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(r.messages(), std::vector<std::string>{"Missing Email Address: Cannot send Email without a valid Email address."});
  EXPECT_EQ(dumped("CMMASTER"), before);
}

TEST(ContactDates, EnteringStartsTheFirstContactAndSavingNeverMovesTheLastOneBack) {
  LONG today = DATE(12, 18, 2026);
  // The members are given in the order first, last, next. A first contact of 0 becomes today, a
  // last contact of January 20 lies ahead and is brought back to today, and the next contact
  // passes through unchanged.
  ContactDates shown = DatesWhileEntering({0, DATE(1, 20, 2027), DATE(1, 5, 2027)}, today);
  EXPECT_EQ(shown.first, today);
  EXPECT_EQ(shown.last, today);  // a last contact next month shows today
  EXPECT_EQ(shown.next, static_cast<LONG>(DATE(1, 5, 2027)));
  EXPECT_EQ(DatesWhileEntering({DATE(3, 1, 2025), 0, 0}, today).first, static_cast<LONG>(DATE(3, 1, 2025)));
  // Saving takes the later of the two dates: an activity 7 days ahead moves the last contact, one
  // dated 3 days ago leaves it at today.
  EXPECT_EQ(DatesOnSaving(shown, today + 7).last, today + 7);
  EXPECT_EQ(DatesOnSaving(shown, today - 3).last, today);
}

TEST_F(ContactWindowsTest, TheMainWindowRefusesASecondContactForACustomer) {
  // After ?CUSTOMERBUTTON, ?BROWSE:1 is the list of customers to pick from and no longer the
  // contacts list. The chosen customer already has a contact, so the message appears and control
  // returns to the main window, which closes normally.
  Run r = testsupport::RunRecorded("BrowseCMMasterAct", 0, R"S(
window "Contacts / Activities"
expect row ?BROWSE:1 1 "Abbott Mechanical Contractors"
press ?INSERTCONTACT
window "Type of Contact"
press ?CUSTOMERBUTTON
select ?BROWSE:1 1
press ?SELECT
expect message "This contact has already been created."
answer 1
press ?CLOSE
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(r.messages(), std::vector<std::string>{"Unable to Create Contact: This contact has already been created."});
}

TEST_F(ContactWindowsTest, TheMainWindowShowsTheSignedOnUsersActivitiesNewestFirstAndKeepsItsOwnTags) {
  // The activities list starts with one row for the signed-on user and has two after ?USERIDLIMIT
  // is changed, the newer 03/05/25 on top. While the contacts list shows tagged rows only,
  // removing the tags empties it at once, and the export then has nothing to work on.
  Run r = testsupport::RunRecorded("BrowseCMMasterAct", 0, R"S(
expect rows ?LIST 1
expect row ?LIST 1 "02/10/25"
expect row ?LIST 1 "Phone Call - Spring schedule"
select ?USERIDLIMIT 1
expect rows ?LIST 2
expect row ?LIST 1 "03/05/25"
press ?DASTAG
expect row ?BROWSE:1 1 "~checkon.ico"
press ?DASSHOWTAG
expect rows ?BROWSE:1 1
press ?DASUNTAGALL
expect rows ?BROWSE:1 0
press ?EXPORT
expect message "No contacts have been tagged for export."
answer 1
press ?CLOSE
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  // The tags set in this window must not turn up in the global TAGQUE.
  EXPECT_EQ(TAGQUE.Records(), 0);
}

// Users who asked for record counts see how many contacts and activities
// the lists hold; the window readies the contacts' filter and merge fields.
TEST_F(ContactWindowsTest, TheMainWindowCountsItsListsAndReadiesTheContactFields) {
  // Emptied before the run, so the 30 entries counted afterwards were all put there by this
  // window.
  FilterQ.Free();
  // The counts follow what the lists show at the moment: 25 contacts drop to 1 when only tagged
  // ones are shown, and a count of one reads "Record" without the plural.
  Run r = testsupport::RunRecorded("BrowseCMMasterAct", 0, R"S(
global GLO:RECORDCOUNTS "1"
expect field ?LOC:RECORDCOUNTDISPLAY "25 Records"
expect field ?LOC:RECORDCOUNTDISPLAY2 "1 Record"
select ?USERIDLIMIT 1
expect field ?LOC:RECORDCOUNTDISPLAY2 "2 Records"
press ?DASTAG
press ?DASSHOWTAG
expect field ?LOC:RECORDCOUNTDISPLAY "1 Record"
press ?CLOSE
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(FilterQ.Records(), 30);
  EXPECT_EQ(MergeField.Records(), 37);
  EXPECT_EQ(CLIP(ContactModule::FieldListFile.view()), "CMMaster");
  FilterQ.Free();
  MergeField.Free();
}

TEST_F(ContactWindowsTest, TheMessageTypeIsALetterAnEmailOrLeftAsItWas) {
  struct Case {
    const char* script;
    const char* type;
  };
  for (const Case& c : {Case{"press ?LETTER", "L"}, Case{"press ?EMAIL", "E"}, Case{"key Esc", ""}}) {
    // Reset in each pass; otherwise the Esc case, which leaves the value alone, would still hold
    // the "E" of the pass before it.
    SelectedMessageType = "";
    Run r = testsupport::RunRecorded("SelectMessageType", 0, std::string("window \"Message Type\"\n") + c.script);
    EXPECT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(SelectedMessageType, c.type) << c.script;
  }
}

TEST(ContactDetails, TheNextContactDateIsColouredByHowSoonItIsDue) {
  LONG today = DATE(12, 18, 2026);
  struct Case {
    LONG next;
    long color;
  };
  // Today and overdue dates have their own colours, days 1 to 6 ahead share one, and day 7 begins
  // the last group. A date of 0 means none is set and gives -1; it has to be told apart first,
  // because as a number it also lies before today.
  for (const Case& c : {Case{today, 0x0000FF}, Case{today - 1, 0xFF0000}, Case{today + 1, 0x008000},
                        Case{today + 6, 0x008000}, Case{today + 7, 0x000000}, Case{0, -1}}) {
    EXPECT_EQ(NextContactColor(c.next, today), c.color) << c.next - today;
  }
  // The separators appear only between two filled parts: a blank type or heading drops the dash,
  // and a blank city drops the comma. Trailing spaces of "Meeting  " are cut as well.
  EXPECT_EQ(ActivityHeadingOf("Phone Call", "Quote follow-up"), "Phone Call - Quote follow-up");
  EXPECT_EQ(ActivityHeadingOf("", "Quote follow-up"), "Quote follow-up");
  EXPECT_EQ(ActivityHeadingOf("Meeting  ", ""), "Meeting");
  EXPECT_EQ(CityStateZipLine("Tulsa", "OK", "74103"), "Tulsa, OK  74103");
  EXPECT_EQ(CityStateZipLine("", "OK", "74103"), "OK  74103");
}

TEST(ContactSearch, MatchesByCompanyOrContactInAnyLetterCase) {
  std::vector<ContactSearchRow> all{{"Smith Electric", "", 1}, {"Walker Supply", "Joan Goldsmith", 2},
                                    {"Ace Plumbing", "Tom Ace", 3}};
  struct Case {
    const char* typed;
    std::vector<LONG> found;
  };
  // Trailing spaces are ignored but a leading one counts. "SMITH  " finds rows 1 and 2, while "
  // smith" finds none because no name has a space before it; " ace" matches "Tom Ace" and not the
  // start of "Ace Plumbing". Typing nothing keeps every row in its order.
  for (const Case& c : {Case{"", {1, 2, 3}}, Case{"SMITH  ", {1, 2}}, Case{" smith", {}}, Case{" ace", {3}},
                        Case{"zzz", {}}}) {
    std::vector<LONG> ids;
    for (const ContactSearchRow& row : MatchingContacts(all, c.typed)) ids.push_back(row.recordId);
    EXPECT_EQ(ids, c.found) << "\"" << c.typed << "\"";
  }
}

}  // namespace
}  // namespace kv
