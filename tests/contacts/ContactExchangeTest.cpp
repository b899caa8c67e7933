// The contact exchange file: how its lines are split and its dates read, a
// round trip of two contacts through export and import (a comma, quotes and
// a line break kept), a second import adding nothing, the import's edge
// cases, and the two windows run once each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contacts/ContactExchange.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/contacts/DemoCompanyTest.h"
#include "tests/support/RecordedRun.h"

namespace kv {
namespace {

// Checks the contact exchange format from single lines up to whole windows. The first tests call
// the line, date and record readers directly and need no company. The fixture's tests work on a
// demo company with both contact files open, so that they can add records, export or import, and
// read the results back through the same record buffers. The window tests close files before the
// script runs, and the import one opens them again to look at the outcome. Dates are compared as
// day serials, 81527 being March 15, 2024.
TEST(ContactExchangeLines, FieldsAreSplitAsWrittenAndQuotesReadBack) {
  struct Case {
    const char* record;
    std::size_t count;
    std::vector<std::string> fields;
  };
  // The count is the number of fields wanted, and missing ones come back empty: the first record
  // has three fields, so asking for four adds "". Commas and line breaks inside quotes belong to
  // the field, and a doubled quote is read as one.
  const Case cases[] = {
      {R"(C,"Acme, Inc.",12 Main)", 4, {"C", "Acme, Inc.", "12 Main", ""}},
      {R"(A,81527,3600001,ADM,"Call","He said ""call"" back",Phone)", 7,
       {"A", "81527", "3600001", "ADM", "Call", "He said \"call\" back", "Phone"}},
      {"A,,,", 5, {"A", "", "", "", ""}},
      {"\"C\",\"x\"\"\"", 3, {"C", "x\"", ""}},
      {"A,\"line one\r\nline two\",end", 3, {"A", "line one\r\nline two", "end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExchangeFields(c.record, c.count), c.fields) << c.record;
}

TEST(ContactExchangeLines, KindsDatesAndRecordsAcrossLineBreaks) {
  // The kind is recognised with or without quotes and in either case.
  EXPECT_TRUE(IsContactLine("C,\"Acme\""));
  EXPECT_TRUE(IsContactLine("\"c\",\"Acme\""));
  EXPECT_FALSE(IsContactLine("A,81527"));
  const LONG march15 = DATE(3, 15, 2024).serial();
  EXPECT_EQ(march15, 81527);
  // A date may be a serial or month/day/year; a two-digit 24 means 2024, and blanks around the
  // value are ignored.
  for (const char* field : {"81527", "03/15/2024", "3/15/24", " 81527 "}) EXPECT_EQ(ExchangeDate(field), march15) << field;
  // Zero is the answer for what cannot be read as a date: nothing, a word, month 13, or a date
  // without its year.
  for (const char* field : {"", "soon", "13/01/2024", "3/15"}) EXPECT_EQ(ExchangeDate(field), 0) << field;
  // A line break inside quotes does not end a record, blank lines are skipped, and a lone newline
  // ends a record just as a carriage return and newline do. The last record needs no line end.
  EXPECT_EQ(ExchangeRecords("C,\"A\"\r\n\r\n   \r\nA,1,2,ADM,\"x\r\ny\",\"\",T\nA,2"),
            (std::vector<std::string>{"C,\"A\"", "A,1,2,ADM,\"x\r\ny\",\"\",T", "A,2"}));
}

class ContactExchangeTest : public testsupport::DemoCompanyTest {
protected:
  // The base class sets up the company first, as the files opened here belong to it; TearDown
  // closes them before the base cleans up.
  void SetUp() override {
    DemoCompanyTest::SetUp();
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    OPEN(CMMASTER);
    OPEN(CMACT);
  }
  void TearDown() override {
    CLOSE(CMACT);
    CLOSE(CMMASTER);
    DemoCompanyTest::TearDown();
  }

  // The caller chooses the number. Type and EntityID are filled in so that the round trip can show
  // that an import does not carry the link over.
  static ULONG addContact(ULONG id, const char* company, const char* phone) {
    CLEAR(CMMASTER);
    CMM.RecordID = id;
    CMM.Type = "C";
    CMM.EntityID = 77;
    CMM.Name = company;
    CMM.State = "MA";
    CMM.Phone = phone;
    CMM.Contact = "Ann Lee";
    CMM.ContactFirstName = "Ann";
    CMM.UD2 = "Gold";
    CMM.NextContact = DATE(4, 2, 2024);
    ADD(CMMASTER);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return id;
  }
  static void addActivity(ULONG id, ULONG contact, LONG date, LONG time, const char* notes) {
    CLEAR(CMACT);
    CMA.RECORDID = id;
    CMA.CMMID = contact;
    CMA.Date = date;
    CMA.Time = time;
    CMA.UserID = "ADM";
    CMA.Heading = "Call";
    CMA.Type = "Phone";
    CMA.BODY = notes;
    ADD(CMACT);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Starts again from the first record after each deletion and ends when NEXT finds none. The
  // assertion also ends the loop: a record that could not be deleted would otherwise be read again
  // forever.
  static void emptyFile(File& file) {
    for (;;) {
      SET(file);
      NEXT(file);
      if (ERRORCODE() != 0) return;
      DELETE(file);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }
  static std::vector<std::string> companies() {
    std::vector<std::string> names;
    SET(CMMASTERRecord::KEYCOMPANY);
    for (NEXT(CMMASTER); ERRORCODE() == 0; NEXT(CMMASTER)) names.push_back(CLIP(CMM.Name.view()));
    return names;
  }
  // Gives each note after its date serial, newest first, and by time within one day. The loop must
  // check CMMID because the records that follow belong to other contacts. An unknown company gives
  // an empty list, the same as one without activities.
  static std::vector<std::string> notesOf(const std::string& company) {
    CLEAR(CMMASTER);
    CMM.Name = company;
    GET(CMMASTER, CMMASTERRecord::KEYCOMPANY);
    std::vector<std::string> notes;
    if (ERRORCODE() != 0) return notes;
    ULONG id = CMM.RecordID;
    SetToContactActivities(id);
    for (NEXT(CMACT); ERRORCODE() == 0 && CMA.CMMID == id; NEXT(CMACT))
      notes.push_back(std::to_string(CMA.Date.serial()) + " " + CLIP(CMA.BODY.view()));
    return notes;
  }
  // Read as binary so that the carriage returns the tests look for are not translated.
  static std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(ContactExchangeTest, ExportedContactsComeBackWholeIntoAnEmptyCompanyAndOnlyOnce) {
  addContact(9201, "Acme, Inc.", "555-0100 ext 1234");
  addContact(9202, "Brook Supply", "555-0200");
  const std::string notes = "He said \"call\"\r\nback on Monday";
  addActivity(9301, 9201, 81527, 3600001, notes.c_str());
  addActivity(9302, 9201, 81530, 0, "Sent the quote");
  std::filesystem::path file = std::filesystem::path(folder) / "activity.txt";
  // No contact 999999 was added; the export passes over it and still reports success with an empty
  // text.
  ASSERT_EQ(ExportContactExchange({9201, 9202, 999999}, file), "");
  std::string text = fileText(file);
  EXPECT_NE(text.find("C,\"Acme, Inc.\","), std::string::npos) << text;
  EXPECT_NE(text.find("A,81527,3600001,ADM,\"Call\",\"He said \"\"call\"\"\r\nback on Monday\",Phone"), std::string::npos)
      << text;
  // After a successful export no partial file with this process's number may be left beside the
  // finished one.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part" + std::to_string(::getpid())));

  // The exported text is already in memory, so emptying both files leaves the import as the only
  // source of what is found below.
  emptyFile(CMACT);
  emptyFile(CMMASTER);
  ExchangeFile read = ReadContactExchange(text);
  ImportCounts first = ImportContactExchange(read);
  EXPECT_TRUE(first.started);
  EXPECT_TRUE(first.failures.empty());
  EXPECT_EQ(first.newContacts, 2);
  EXPECT_EQ(first.newActivities, 2);
  EXPECT_EQ(companies(), (std::vector<std::string>{"Acme, Inc.", "Brook Supply"}));
  EXPECT_EQ(notesOf("Acme, Inc."), (std::vector<std::string>{"81530 Sent the quote", "81527 " + notes}));
  CLEAR(CMMASTER);
  CMM.Name = "Acme, Inc.";
  GET(CMMASTER, CMMASTERRecord::KEYCOMPANY);
  EXPECT_EQ(CLIP(CMM.Type.view()), "");  // imported contacts are linked to nothing
  EXPECT_EQ(CMM.EntityID, 0u);
  // The 17 characters written come back as the first 14.
  EXPECT_EQ(CLIP(CMM.Phone.view()), "555-0100 ext 1");  // the width an import keeps
  EXPECT_EQ(CLIP(CMM.UD2.view()), "Gold");
  EXPECT_EQ(CMM.NextContact.serial(), DATE(4, 2, 2024).serial());

  // The same parsed file is imported a second time: the contacts are found by company and their
  // activities are already there, so nothing is added.
  ImportCounts again = ImportContactExchange(read);
  EXPECT_EQ(again.newContacts, 0);
  EXPECT_EQ(again.newActivities, 0);
}

TEST_F(ContactExchangeTest, ActivitiesGoToTheContactAboveThemOrNowhere) {
  emptyFile(CMACT);
  emptyFile(CMMASTER);
  addContact(9201, "Acme, Inc.", "");
  // Of the six activity lines, the first has no contact above it and "Same time" repeats the date
  // and time of "First" for the same contact, which leaves four. Of the three contact lines, Acme
  // is on file and the second "New Firm" matches the one just added, which leaves one new contact.
  // The second "New Firm" line still takes the activity below it.
  std::string text =
      "A,81500,1,ADM,\"Orphan\",\"never imported\",Phone\r\n"
      "C,\"Acme, Inc.\"\r\n"
      "A,03/15/2024,5,ADM,\"Visit\",\"to the existing contact\",Visit\r\n"
      "C,\"New Firm\",\"1 Elm\"\r\n"
      "A,81527,7,KL,\"First\",\"a\",Phone\r\n"
      "A,81527,7,KL,\"Same time\",\"b\",Phone\r\n"
      "A,81527,8,KL,\"Later\",\"c\",Phone\r\n"
      "C,\"New Firm\"\r\n"
      "A,81528,1,KL,\"Second line\",\"d\",Phone\r\n";
  ExchangeFile read = ReadContactExchange(text);
  EXPECT_EQ(read.orphans, 1);
  std::vector<double> progress;
  ImportCounts counts = ImportContactExchange(read, [&](double percent) { progress.push_back(percent); });
  EXPECT_EQ(counts.newContacts, 1);
  EXPECT_EQ(counts.newActivities, 4);
  // One step for each contact line, whether it was added or already on file.
  ASSERT_EQ(progress.size(), 3u);
  // Three contact lines make steps of 100 / 3.
  EXPECT_NEAR(progress[0], 33.33, 0.01);
  EXPECT_DOUBLE_EQ(progress[2], 100.0);
  EXPECT_EQ(notesOf("Acme, Inc."), (std::vector<std::string>{"81527 to the existing contact"}));
  // "b" is missing as the repeat; "c" comes before "a" because its time, 8, is later than 7.
  EXPECT_EQ(notesOf("New Firm"), (std::vector<std::string>{"81528 d", "81527 c", "81527 a"}));
  CLEAR(CMMASTER);
  CMM.Name = "New Firm";
  GET(CMMASTER, CMMASTERRecord::KEYCOMPANY);
  EXPECT_EQ(CLIP(CMM.Address1.view()), "1 Elm");
  // The line ended after the address, so the fields it did not give are stored empty.
  EXPECT_EQ(CLIP(CMM.City.view()), "");
}

TEST_F(ContactExchangeTest, AnExportThatCannotBeWrittenSaysSoAndLeavesNothing) {
  addContact(9201, "Acme, Inc.", "");
  std::filesystem::path file = std::filesystem::path(folder) / "no such folder" / "activity.txt";
  EXPECT_NE(ExportContactExchange({9201}, file), "");
  // The export must not create the missing folder either.
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

// A file that could not be written is told, and the export never says it
// is complete.
TEST_F(ContactExchangeTest, TheExportWindowSaysCompleteOnlyAfterAWholeFile) {
  addContact(9201, "Acme, Inc.", "");
  CLOSE(CMMASTER);
  std::string destination = (std::filesystem::path(folder) / "no such folder" / "out.txt").string();
  testsupport::RecordedRun run = testsupport::RunRecorded("ExportContacts", 0, R"S(
global TAGQUE "9201"
window "Export Activity"
type ?LOC:DESTINATION ")S" + destination + R"S("
press ?SAVE
expect message "Nothing was exported."
answer 1
press ?CANCEL
expect closed 2
)S");
  EXPECT_NE(run.result.status, 0) << "a failed write fails the run";
  for (const std::string& message : run.messages()) EXPECT_EQ(message.find("Export Process Complete"), std::string::npos);
  // A file that was not written must not be opened for the user.
  EXPECT_TRUE(run.of("open").empty());
}

TEST_F(ContactExchangeTest, TheWindowsExportTheTaggedContactsAndImportAFile) {
  addContact(9201, "Acme, Inc.", "");
  addActivity(9301, 9201, 81527, 3600001, "Called");
  // Closed only after both records are added; notesOf at the end needs the files open again.
  CLOSE(CMACT);
  CLOSE(CMMASTER);
  std::string destination = (std::filesystem::path(folder) / "out.txt").string();
  testsupport::RecordedRun exported = testsupport::RunRecorded("ExportContacts", 0, R"S(
global TAGQUE "9201"
window "Export Activity"
type ?LOC:DESTINATION ")S" + destination + R"S("
press ?SAVE
expect message "Export Process Complete"
answer 1
expect closed 1
)S");
  ASSERT_EQ(exported.result.status, 0) << exported.result.failure << exported.trace();
  ASSERT_EQ(exported.of("open").size(), 1u);
  EXPECT_NE(exported.of("open")[0].find("Notepad.exe"), std::string::npos);
  std::string text = fileText(destination);
  ASSERT_NE(text.find("C,\"Acme, Inc.\""), std::string::npos);

  // The temporary stream is destroyed at the end of this statement, which writes and closes the
  // file before the import reads it.
  std::ofstream(destination, std::ios::app) << "C,\"Zed Works\"\r\nA,81530,1,ADM,\"Met\",\"notes\",Visit\r\n";
  // The four rows are the exported contact and activity plus the two lines appended above. Acme
  // and its call are already on file, so only Zed Works and its visit count as new.
  testsupport::RecordedRun imported = testsupport::RunRecorded("ImportContacts", 0, R"S(
window "Import Contacts & Activities"
press ?IMPORT
press ?FILELOOKUP
file ")S" + destination + R"S("
expect rows ?LIST1 4
expect row ?LIST1 2 "A		"
expect row ?LIST1 3 "C	Zed Works"
press ?IMPORT
expect message "New Contacts: 1|     New Activities: 1"
answer 1
expect closed 1
)S");
  ASSERT_EQ(imported.result.status, 0) << imported.result.failure << imported.trace();
  OPEN(CMMASTER);
  OPEN(CMACT);
  EXPECT_EQ(notesOf("Zed Works"), (std::vector<std::string>{"81530 notes"}));
}

}  // namespace
}  // namespace kv
