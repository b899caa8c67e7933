// The group form and "Communicate with Groups", run by script on a copy of
// the demo company with three roofing customers added.
#include <gtest/gtest.h>

#include <filesystem>

#include "contacts/BrowseCMGroup.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/PrintFormLetter.h"
#include "frame/ReportFrame.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/PathMap.h"
#include "tests/support/PdfTestSupport.h"
#include "contacts/UpdateCMGroup.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMGRPMEM.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/contacts/DemoCompanyTest.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/RecordBuilders.h"
#include "tests/support/RecordedRun.h"

namespace kv {
namespace {

// Drives the group windows with recorded scripts and then checks both what the script saw and what
// was left in the files. A test prepares records and globals, RunRecorded() plays the script
// against the named window, and a result status of 0 means that its expectations held. Helpers
// open and close their files themselves. Settings such as the source label, the list type and the
// read-only flag travel in globals, so they have to be set before the run that depends on them.
class GroupWindowsTest : public testsupport::DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    // The scripts read the record count fields of the list windows. TearDown() sets this global
    // back to 0.
    GLO.RECORDCOUNTS = 1;
    FilterQ.Free();
    GLOGroupQue.Free();
  }

  void TearDown() override {
    FilterQ.Free();
    MergeField.Free();
    GLOGroupQue.Free();
    ContactModule::FieldListFile = "";
    GLO.RECORDCOUNTS = 0;
    DemoCompanyTest::TearDown();
  }

  // Two of the three are in MA or NH, and Roofco in TX is there to be left out by the state test
  // of the filters below.
  void addRoofers() {
    OPEN(ARCUST);
    testsupport::addCustomer({.id = 9001, .name = "Acme Roofing", .state = "MA", .contact = "Ann Acme"});
    testsupport::addCustomer({.id = 9002, .name = "Top Roof", .state = "NH", .contact = "Ted Top"});
    testsupport::addCustomer({.id = 9003, .name = "Roofco", .state = "TX", .contact = "Rita Roofco"});
    CLOSE(ARCUST);
  }

  void addGroup(ULONG id, const char* name, const char* type, const char* source, const char* filter) {
    OPEN(CMGROUP);
    CLEAR(CMGROUP);
    CMG.GROUPID = id;
    CMG.GroupName = name;
    CMG.TYPE = type;
    CMG.SOURCEFILE = source;
    CMG.FILTER = filter;
    ADD(CMGROUP);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CMGROUP);
  }

  // Fills in the group number and positions on the key, so reading starts at that group's first
  // row. The number is compared again after every NEXT, because reading simply runs on into the
  // following group.
  static long memberRows(ULONG group) {
    OPEN(CMGRPMEM);
    long rows = 0;
    CLEAR(CMGRPMEM);
    CMGM.GroupID = group;
    SET(CMGRPMEMRecord::KEYGROUPID, CMGRPMEMRecord::KEYGROUPID);
    for (NEXT(CMGRPMEM); ERRORCODE() == 0 && CMGM.GroupID == group; NEXT(CMGRPMEM)) ++rows;
    CLOSE(CMGRPMEM);
    return rows;
  }

};

TEST_F(GroupWindowsTest, AHandPickedGroupKeepsItsMembersUntilItsSourceChanges) {
  // The 1 opens the form to add a record, the 2 further down to change one. After one click on the
  // header Abbott Mechanical stands in row 1, after another in row 2, as it would in a column
  // sorted up and then down.
  Run added = testsupport::RunRecorded("UpdateCMGroup", 1, R"S(
window "Adding a Group  (New)"
type ?CMG:GroupName "Best Clients"
select ?SOURCELIST 1
press ?ADD
select ?SOURCELIST 1
press ?ADD
expect rows ?MEMBERLIST 2
header ?MEMBERLIST 1
expect row ?MEMBERLIST 1 "Abbott Mechanical"
header ?MEMBERLIST 1
expect row ?MEMBERLIST 2 "Abbott Mechanical"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(added.result.status, 0) << added.result.failure << added.trace();
  EXPECT_EQ(memberRows(3), 2) << added.trace();  // the demo company has groups 1 and 2

  // The fetch puts group 3 in the buffer before the form opens. Choosing another source empties
  // the member list, and OK carries that through to the stored rows.
  Run changed = testsupport::RunRecorded("UpdateCMGroup", 2, R"S(
fetch CMGROUP KEYGROUPID "3"
window "Changing a Group  (Best Clients)"
expect rows ?MEMBERLIST 2
select ?CMG:SOURCEFILE 3
expect rows ?MEMBERLIST 0
press ?OK
expect closed 1
)S");
  ASSERT_EQ(changed.result.status, 0) << changed.result.failure << changed.trace();
  EXPECT_EQ(memberRows(3), 0);
}

TEST_F(GroupWindowsTest, TheBuilderPutsTokensAtTheInsertionPointAndSavesTheFilter) {
  // Pressing a list inserts its selected row as a token: row 1 of LIST3 is {Customer Name}, rows 3
  // and 4 of LIST6 are "=" and "contains". The first filter is built and cleared, so only the
  // second may reach the file.
  Run r = testsupport::RunRecorded("UpdateCMGroup", 1, R"S(
type ?CMG:GroupName "Roofers"
select ?CMG:TYPE 2
select ?CMG:SOURCEFILE 3
select ?LIST3 1
press ?LIST3
select ?LIST6 4
press ?LIST6
press ?QUOTE
press ?CALC7
press ?QUOTE
expect field ?LOCALFILTER "{Customer Name} contains \"7\""
press ?CLEARFILTER
expect field ?LOCALFILTER ""
select ?LIST3 1
press ?LIST3
select ?LIST6 3
press ?LIST6
press ?QUOTE
press ?CALC1
press ?QUOTE
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  OPEN(CMGROUP);
  CLEAR(CMGROUP);
  CMG.GROUPID = 3;
  GET(CMGROUP, CMGROUPRecord::KEYGROUPID);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(CLIP(CMG.FILTER.view()), "{Customer Name}=\"1\"");
  EXPECT_EQ(CLIP(CMG.TYPE.view()), "F");
  CLOSE(CMGROUP);
  // A filter group stores no member rows, since its members are worked out from the filter.
  EXPECT_EQ(memberRows(3), 0);
}

TEST_F(GroupWindowsTest, HighlightingAFilterGroupListsTheCustomersItAdmits) {
  addRoofers();
  // A group of type L with no members, to show that the list empties when the highlight moves to
  // it.
  addGroup(101, "Hand Picked", "L", "ARCust", "");
  addGroup(102, "Roofers North East", "F", "ARCust",
           "{Customer Name} contains 'roof' AND List({State},\"MA\",\"NH\")");
  addGroup(103, "Broken", "F", "ARCust", "({State}='MA'");
  // The list is in name order: Architects and Prospects, Broken, Customers in Colorado and Texas,
  // Hand Picked, Roofers North East. That is why row 5 is the working filter, row 2 the broken one
  // and row 4 the empty group.
  Run r = testsupport::RunRecorded("BrowseCMGroup", 0, R"S(
window "Communicate with Groups"
expect field ?LOC:RECORDCOUNTDISPLAY "5 Records"
expect row ?LIST 1 "Architects and Prospects"
expect rows ?LIST3 3
select ?LIST 5
expect rows ?LIST3 2
expect row ?LIST3 1 "Acme Roofing"
expect row ?LIST3 2 "Top Roof"
expect field ?NUMBEROFRECORDS "2 Contacts"
expect field ?LOC:RECORDCOUNTDISPLAY2 "2 Records"
select ?LIST 2
expect message "PROBLEM: Missing Parenthesis"
answer 1
expect rows ?LIST3 0
select ?LIST 4
expect rows ?LIST3 0
expect field ?NUMBEROFRECORDS ""
expect field ?LOC:RECORDCOUNTDISPLAY2 "0 Records"
press ?CLOSE
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
}

// Deleting a group takes its members and its notes with it.
TEST_F(GroupWindowsTest, DeletingAGroupRemovesItsMembersAndNotes) {
  OPEN(NOTES);
  CLEAR(NOTES);
  NOTE.RECORDID = 9001;
  NOTE.Filename = "CMGroup";
  // The note belongs to group 1 through the file name and this number written as text.
  NOTE.EntityID = "1";
  NOTE.HEADING = "Call before spring";
  ADD(NOTES);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(NOTES);
  // Checked beforehand, so that the 0 after the run proves a removal and not an empty start.
  ASSERT_EQ(memberRows(1), 3);
  Run r = testsupport::RunRecorded("BrowseCMGroup", 0, R"S(
window "Communicate with Groups"
select ?LIST 1
press ?DELETE
expect message "Are you sure you want to delete the highlighted record?"
answer 1
window "Update the JCLimits File"
press ?OK
expect field ?LOC:RECORDCOUNTDISPLAY "1 Record"
expect row ?LIST 1 "Customers in Colorado and Texas"
press ?CLOSE
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(memberRows(1), 0);
  OPEN(NOTES);
  CLEAR(NOTES);
  NOTE.RECORDID = 9001;
  GET(NOTES, NOTESRecord::KEYRECORDID);
  // An error is the wanted outcome here: the key lookup must no longer find the note.
  EXPECT_NE(ERRORCODE(), 0);
  CLOSE(NOTES);
}

TEST_F(GroupWindowsTest, AReadOnlyUserAddsAndSavesNoGroup) {
  ORREADONLY = 1;
  Run list = testsupport::RunRecorded("BrowseCMGroup", 0, R"S(
window "Communicate with Groups"
press ?INSERT
expect message "has read only privileges|in the Contact Manager module."
answer 1
press ?DELETE
expect message "has read only privileges"
answer 1
press ?CLOSE
)S");
  EXPECT_EQ(list.result.status, 0) << list.result.failure << list.trace();
  // Remove All works on the form's list alone. OK is refused, the form is cancelled, and the three
  // stored members must survive.
  Run form = testsupport::RunRecorded("UpdateCMGroup", 2, R"S(
fetch CMGROUP KEYGROUPID "1"
window "Changing a Group  (Architects and Prospects)"
press ?REMOVEALL
press ?OK
expect message "has read only privileges"
answer 1
press ?CANCEL
expect closed 2
)S");
  // Put back straight after the runs, because the flag is a global that other tests would meet.
  ORREADONLY = 0;
  EXPECT_EQ(form.result.status, 0) << form.result.failure << form.trace();
  EXPECT_EQ(memberRows(1), 3);
}

// Picking a letter for a group lists only the letters written for its
// recipients; opened from the menu the list shows every template.
TEST_F(GroupWindowsTest, TheTemplatesListOffersTheLettersOfTheGroupsSource) {
  // Source and type limit the list when it is opened for picking, which is the 4 passed below.
  ContactModule::SourceFile = "Customers";
  SType = "L";
  Run picking = testsupport::RunRecorded("BrowseCMLetter", 4, R"S(
window "Messages"
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "Spring Maintenance Offer"
expect row ?BROWSE:1 1 "~SmLtr.ico"
press ?SELECT:2
expect closed 1
)S");
  EXPECT_EQ(picking.result.status, 0) << picking.result.failure << picking.trace();
  // Both globals are still set, yet a run with 0 shows all four templates, so it is the way the
  // window is opened that turns the limits on.
  Run all = testsupport::RunRecorded("BrowseCMLetter", 0, R"S(
window "Messages"
expect rows ?BROWSE:1 4
expect row ?BROWSE:1 1 "Follow-up Call"
expect row ?BROWSE:1 2 "Introduction"
expect field ?LOC:RECORDCOUNTDISPLAY "4 Records"
press ?CLOSE
)S");
  EXPECT_EQ(all.result.status, 0) << all.result.failure << all.trace();
  // The send window asks for e-mail templates, plain or HTML, of any source.
  SType = "E";
  // The source still says Customers, but for type E it does not narrow the list.
  Run email = testsupport::RunRecorded("BrowseCMLetter", 4, R"S(
window "Messages"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "Follow-up Call"
expect row ?BROWSE:1 2 "Service Reminder"
press ?CLOSE
)S");
  EXPECT_EQ(email.result.status, 0) << email.result.failure << email.trace();
}

// A letter to a filter group prints one page per member, each opening with
// that member's contact person, in the template's margins.
TEST_F(GroupWindowsTest, AFormLetterToAFilterGroupPrintsAPageForEachMember) {
  addRoofers();
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 9001;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  // The braces check that a value from the file is escaped on its way into the letter and cannot
  // act as RTF.
  ARC.Contact = "Lee {Jr}";
  PUT(ARCUST);
  CLOSE(ARCUST);
  OPEN(CMLETTER);
  CLEAR(CMLETTER);
  CML.LETTERID = 50;
  CML.Title = "Roof Check";
  CML.Type = "L";
  CML.SourceFile = "Customers";
  for (DECIMAL<5, 2>* margin : {&CML.TOPMARGIN, &CML.LEFTMARGIN, &CML.RIGHTMARGIN, &CML.BOTTOMMARGIN}) *margin = 1;
  // \line is used on purpose: printing has to turn it into a paragraph, which is checked in the
  // stored template at the end.
  CML.TEXT = "{\\rtf1\\ansi Dear \\{Contact\\},\\line We will call on \\{Company Name\\}.\\par}";
  ADD(CMLETTER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(CMLETTER);

  // GatherGroupMembers() is called directly here, without its window, so the test opens the files
  // for it. The group itself is set up only in the buffer.
  OPEN(CMGROUP);
  OPEN(CMGRPMEM);
  OPEN(ARCUST);
  CLEAR(CMGROUP);
  CMG.TYPE = "F";
  CMG.SOURCEFILE = "ARCust";
  CMG.FILTER = "{Customer Name} contains 'roof' AND List({State},\"MA\",\"NH\")";
  GatherGroupMembers();
  CLOSE(ARCUST);
  CLOSE(CMGRPMEM);
  CLOSE(CMGROUP);
  // The letter prints from this queue, so its count sets the number of pages expected below.
  ASSERT_EQ(GLOGroupQue.Records(), 2);

  // Sends the PDF to the test's own folder. The old path is put back before the assertions, so a
  // failing one cannot leave it changed.
  std::string savedPdf = PDFPATH.str();
  PDFPATH = folder;
  UNIVERSALREPORT = 1;
  // Carries the number of the letter to print, the LETTERID given to the template above.
  DECIMALVARIABLE = 50;
  REPORTFILTER = "";
  ContactModule::SourceFile = "Customers";
  PrintFormLetter();
  UNIVERSALREPORT = 0;
  PDFPATH = savedPdf;
  std::filesystem::path pdf = MapPath(CLIP(PDFFILENAME.view()));
  ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
  EXPECT_EQ(pdf.filename(), "Letter.pdf");
  std::vector<std::string> pages = pdftest::pageTexts(pdf.string());
  ASSERT_EQ(pages.size(), 2u);
  // Pages follow the order of the queue: Acme Roofing first, then Top Roof.
  EXPECT_NE(pages[0].find("Dear Lee {Jr},"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("We will call on Acme Roofing."), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Dear Ted Top,"), std::string::npos) << pages[1];

  // The stored template keeps its line break as a paragraph from now on.
  OPEN(CMLETTER);
  CLEAR(CMLETTER);
  CML.LETTERID = 50;
  // Read again by key, so the check sees the stored row and not whatever printing left in the
  // buffer.
  GET(CMLETTER, CMLETTERRecord::KEYLETTERID);
  EXPECT_NE(std::string(CML.TEXT.view()).find("\\par\r\nWe will"), std::string::npos);
  CLOSE(CMLETTER);
}

}  // namespace
}  // namespace kv
