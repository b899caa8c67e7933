// The e-mail template form: a merge field put in and left on the
// clipboard, the HTML box choosing the type without touching the text, the
// preview, and the read-only refusal.
#include <gtest/gtest.h>

#include <string>

#include "contacts/LoadFieldLists.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/contacts/DemoCompanyTest.h"
#include "tests/support/RecordedRun.h"

namespace kv {
namespace {

// Runs the e-mail template form by script, for adding and for changing, and then reads the stored
// template from CMLETTER by its title. SetUp empties the field lists and sets document opening to
// Record, so a preview can be found under "open" in the recorded run. TearDown clears the same
// globals again before the company copy goes.
class EmailTemplateTest : public testsupport::DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    MergeField.Free();
    FilterQ.Free();
  }
  void TearDown() override {
    // These lists, the file name and the read-only flag are globals that outlive the fixture, so a
    // later test would otherwise start with them.
    MergeField.Free();
    FilterQ.Free();
    ContactModule::FieldListFile = "";
    ORREADONLY = 0;
    DemoCompanyTest::TearDown();
  }

  static CMLETTERRecord templateTitled(const char* title) {
    OPEN(CMLETTER);
    CLEAR(CMLETTER);
    CML.Title = title;
    GET(CMLETTER, CMLETTERRecord::KEYTITLE);
    // The record is copied before the file is closed. A title that is not found gives a blank
    // record, which the read-only test takes as proof that nothing was saved.
    CMLETTERRecord found = ERRORCODE() == 0 ? CML : CMLETTERRecord{};
    CLOSE(CMLETTER);
    return found;
  }
};

TEST_F(EmailTemplateTest, AMergeFieldGoesInAndHtmlOnlyChangesTheType) {
  // Choosing the source fills ?LIST1, and pressing its third row puts the field in braces behind
  // the typed text. ?PREVIEW stays hidden until ?TYPEHTML is checked.
  testsupport::RecordedRun added = testsupport::RunRecorded("UpdateCMEMail", 1, R"S(
window "Adding an Email Message"
expect hidden ?PREVIEW
type ?CML:Title "Spring offer"
select ?CML:SourceFile 1
expect row ?LIST1 3 "Company Name"
type ?CML:TEXT "<p>To:"
select ?LIST1 3
press ?LIST1
expect field ?CML:TEXT "<p>To:{Company Name}"
check ?TYPEHTML
expect visible ?PREVIEW
press ?PREVIEW
press ?OK
expect closed 1
)S");
  ASSERT_EQ(added.result.status, 0) << added.result.failure << added.trace();
  CMLETTERRecord stored = templateTitled("Spring offer");
  EXPECT_EQ(CLIP(stored.TEXT.view()), "<p>To:{Company Name}");
  EXPECT_EQ(CLIP(stored.Type.view()), "H");
  EXPECT_EQ(CLIP(stored.SourceFile.view()), "Contacts");
  ASSERT_EQ(added.of("open").size(), 1u);
  EXPECT_NE(added.of("open")[0].find("preview.htm"), std::string::npos);

  // Unchecking the box turns the stored type from "H" to "E". The text keeps its "<p>", since the
  // box converts nothing.
  testsupport::RecordedRun changed = testsupport::RunRecorded("UpdateCMEMail", 2, R"S(
fetch CMLETTER KEYTITLE "Spring offer"
window "Changing an Email Message"
uncheck ?TYPEHTML
press ?OK
expect closed 1
)S");
  ASSERT_EQ(changed.result.status, 0) << changed.result.failure << changed.trace();
  stored = templateTitled("Spring offer");
  EXPECT_EQ(CLIP(stored.Type.view()), "E");
  EXPECT_EQ(CLIP(stored.TEXT.view()), "<p>To:{Company Name}");
}

TEST_F(EmailTemplateTest, AReadOnlyUserSavesNothingAndABlankDescriptionIsRefused) {
  testsupport::RecordedRun refused = testsupport::RunRecorded("UpdateCMEMail", 1, R"S(
global ORREADONLY "1"
type ?CML:Title "Never kept"
press ?OK
expect message "User ADM has read only privileges"
answer 1
press ?CANCEL
)S");
  EXPECT_EQ(refused.result.status, 0) << refused.result.failure << refused.trace();
  EXPECT_EQ(CLIP(templateTitled("Never kept").Title.view()), "");
  // The script's global is still set here. Left at 1, it would have the next form refuse for being
  // read-only and never reach the blank description.
  ORREADONLY = 0;
  // The title is still that of the add form after ?OK, which shows that the form stayed open; it
  // takes ?CANCEL to close it, with 2.
  testsupport::RecordedRun blank = testsupport::RunRecorded("UpdateCMEMail", 1, R"S(
type ?CML:TEXT "Text without a description"
press ?OK
window "Adding an Email Message"
press ?CANCEL
expect closed 2
)S");
  EXPECT_EQ(blank.result.status, 0) << blank.result.failure << blank.trace();
}

}  // namespace
}  // namespace kv
