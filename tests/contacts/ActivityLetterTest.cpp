// "Send a Letter" of the activity form, run by script on a copy of the demo
// company: the letters written for contacts are offered, the chosen one
// prints for the contact, and the notes say which letter went out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/contacts/DemoCompanyTest.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/RecordedRun.h"

namespace kv {
namespace {

class ActivityLetterTest : public testsupport::DemoCompanyTest {
protected:
  ULONG contactNamed(const char* company) {
    OPEN(CMMASTER);
    CLEAR(CMMASTER);
    CMM.Name = company;
    GET(CMMASTER, CMMASTERRecord::KEYCOMPANY);
    EXPECT_EQ(ERRORCODE(), 0) << company;
    ULONG id = CMM.RecordID;
    CLOSE(CMMASTER);
    return id;
  }

  // The notes of the contact's activities, newest record last.
  std::vector<std::string> notesOf(ULONG contact) {
    std::vector<std::string> notes;
    OPEN(CMACT);
    SET(CMACT);
    for (NEXT(CMACT); ERRORCODE() == 0; NEXT(CMACT)) {
      if (CMA.CMMID == contact) notes.push_back(CLIP(CMA.BODY.view()));
    }
    CLOSE(CMACT);
    return notes;
  }

  CMMASTERRecord contact(ULONG id) {
    OPEN(CMMASTER);
    CLEAR(CMMASTER);
    CMM.RecordID = id;
    GET(CMMASTER, CMMASTERRecord::KEYRECORDID);
    CMMASTERRecord record = CMM;
    CLOSE(CMMASTER);
    return record;
  }
};

TEST_F(ActivityLetterTest, ALetterPrintsForTheContactAndTheNotesSayItWasSent) {
  clock::fixToday(DATE(3, 26, 2025));
  ULONG id = contactNamed("Arrowhead Architects");
  std::string pdf = (std::filesystem::path(folder) / "Arrowhead letter.pdf").string();
  Run r = testsupport::RunRecorded("UpdateCMAct", 1, R"S(
fetch CMMASTER KEYRECORDID ")S" + std::to_string(id) + R"S("
window "Adding an Activity"
type ?CMA:Heading "Introduction"
type ?CMA:BODY "Met Joan at the trade show."
press ?LETTER
window "Messages"
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "Introduction"
press ?SELECT:2
window "Generating Report"
preview pdf
file ")S" + pdf + R"S("
expect message "view the PDF"
answer 2
window "Adding an Activity"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<std::string> pages = pdftest::pageTexts(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Ms. Joan Goldsmith"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Dear Joan,"), std::string::npos) << pages[0];
  EXPECT_EQ(notesOf(id).back(), "Met Joan at the trade show.\r\nSent Letter: Introduction");
  EXPECT_EQ(clock::isoDate(contact(id).LastContact), "2025-03-26");
}

// A letter given up in the templates list prints nothing and adds no line,
// but the contact keeps the dates the form opened with.
TEST_F(ActivityLetterTest, ALetterGivenUpLeavesTheNotesAsTheyWere) {
  clock::fixToday(DATE(3, 26, 2025));
  ULONG id = contactNamed("Arrowhead Architects");
  std::vector<std::string> before = notesOf(id);
  Run r = testsupport::RunRecorded("UpdateCMAct", 1, R"S(
fetch CMMASTER KEYRECORDID ")S" + std::to_string(id) + R"S("
type ?CMA:BODY "Left a message."
press ?LETTER
window "Messages"
press ?CLOSE
window "Adding an Activity"
press ?CANCEL
expect closed 2
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(r.of("preview").empty());
  EXPECT_EQ(notesOf(id), before);
  EXPECT_EQ(clock::isoDate(contact(id).LastContact), "2025-03-26");
}

TEST_F(ActivityLetterTest, TheLettersPreviewOffersToMailTheLetter) {
  ULONG id = contactNamed("Arrowhead Architects");
  Run r = testsupport::RunRecorded("PrintFormLetter", 0, R"S(
global DECIMALVARIABLE "2"
global REPORTFILTER ")S" + std::to_string(id) + R"S("
window "Generating Report"
preview close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(r.of("preview").size(), 1u);
  EXPECT_NE(r.of("preview")[0].find(R"J("buttons":["Generate PDF File","Email Letter (pdf)"])J"), std::string::npos)
      << r.of("preview")[0];
}

}  // namespace
}  // namespace kv
