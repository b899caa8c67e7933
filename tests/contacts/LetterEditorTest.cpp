// The letter editor's toolbar and the templates list's view of a letter,
// run by script on a copy of the demo company with a letter of its own:
// "A Thank-You Note", one paragraph of RTF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/reportengine/RtfDocument.h"
#include "platform/reportengine/RtfToolbar.h"
#include "platform/runtime/Strings.h"
#include "tests/contacts/DemoCompanyTest.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/RecordedRun.h"

namespace kv {
namespace {

// In RTF a brace opens or closes a group, so the merge field is written as \{Contact\} to stay
// literal text. The raw string keeps each backslash single. Shown as plain text, the note reads
// Dear {Contact}, thanks for the order.
constexpr const char* NoteText =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0 Calibri;}}\f0\fs22 Dear \{Contact\}, thanks for the order.})";

// Each test starts with letter 60 on file, drives the form through edit() and reads the outcome
// back with storedText(), so the checks cover what OK wrote and not just what the window
// displayed.
class LetterEditorTest : public testsupport::DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    OPEN(CMLETTER);
    CLEAR(CMLETTER);
    CML.LETTERID = 60;
    CML.Title = "A Thank-You Note";
    CML.Type = "L";
    CML.SourceFile = "Contacts";
    for (DECIMAL<5, 2>* margin : {&CML.TOPMARGIN, &CML.LEFTMARGIN, &CML.RIGHTMARGIN, &CML.BOTTOMMARGIN}) *margin = 1;
    CML.TEXT = NoteText;
    ADD(CMLETTER);
    // A fatal failure in SetUp keeps the test body from running, so no script starts without its
    // letter.
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CMLETTER);
  }

  // Finds the letter by its key: the key field is filled in the cleared buffer first, then GET
  // reads the record. The text is copied to a std::string before the file is closed.
  static std::string storedText() {
    OPEN(CMLETTER);
    CLEAR(CMLETTER);
    CML.LETTERID = 60;
    GET(CMLETTER, CMLETTERRecord::KEYLETTERID);
    std::string text = CLIP(CML.TEXT.view());
    CLOSE(CMLETTER);
    return text;
  }

  // Runs the letter form with request 2, which changes a record. The letter is fetched and the
  // window's title checked ahead of every script, so the steps passed in start inside the open
  // form.
  Run edit(const std::string& steps) {
    return testsupport::RunRecorded("UpdateCMLetter", 2, "fetch CMLETTER KEYLETTERID \"60\"\nwindow \"Changing a Letter\"\n" +
                                                             steps);
  }
};

// The list's view of the highlighted template shows the letter's text.
TEST_F(LetterEditorTest, TheTemplatesListShowsTheLettersTextNotItsRtf) {
  // The row is selected first because the field follows the highlighted row. The expected text has
  // bare braces and no control words, so it shows that the RTF was turned into plain text.
  Run r = testsupport::RunRecorded("BrowseCMLetter", 0, R"S(
window "Messages"
expect row ?BROWSE:1 1 "A Thank-You Note"
select ?BROWSE:1 1
expect field ?CML:TEXT "Dear {Contact}, thanks for the order."
press ?CLOSE
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
}

// The word found is the selection the format commands change.
TEST_F(LetterEditorTest, TheToolbarFormatsTheWordFound) {
  // THANKS has to find thanks, so the search ignores letter case. The selection must outlive the
  // Find window, since the format buttons are pressed after it closes. The shown text is expected
  // unchanged at the end: formatting may alter the RTF but not the words.
  Run r = edit(R"S(expect field ?CML:TEXT "Dear {Contact}, thanks for the order."
press ?RTFTOOLFIND
window "Find"
expect hidden ?REPLACETEXT
type ?FINDTEXT "THANKS"
press ?FINDNEXT
press ?CLOSE
window "Changing a Letter"
press ?RTFTOOLBOLD
select ?RTFTOOLFONTNAME 5
select ?RTFTOOLFONTSCRIPT 4
select ?RTFTOOLFONTCOLOR 11
select ?RTFTOOLFONTBKCOLOR 13
select ?RTFTOOLBULLETSTYLE 2
press ?RTFTOOLBULLETS
expect field ?CML:TEXT "Dear {Contact}, thanks for the order."
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::string stored = storedText();
  // Checked on the raw RTF: if the rewritten letter lost the backslashes, the field name would
  // become an RTF group and drop out of the text.
  EXPECT_NE(stored.find("\\{Contact\\}"), std::string::npos) << stored;
  std::optional<RtfDocument> letter = ParseRtf(stored);
  // The optional is tested before it is dereferenced, and the paragraph count below before
  // paragraph 0 is used.
  ASSERT_TRUE(letter);
  ASSERT_EQ(letter->paragraphs.size(), 1u);
  // Choice 2 of the bullet styles is Arabic numbering. It belongs to the paragraph, while the font
  // choices belong to the run of the found word.
  EXPECT_EQ(letter->paragraphs[0].format.numbering, RtfNumbering::Arabic);
  // Without this flag the loop would pass on a letter in which no run is exactly the found word.
  bool found = false;
  for (const RtfRun& run : letter->paragraphs[0].runs) {
    // The formatted word must stand in a run of its own. Text before and after it is in other
    // runs, and those must not have turned bold.
    if (run.text != "thanks") {
      EXPECT_FALSE(run.format.bold) << run.text;
      continue;
    }
    found = true;
    EXPECT_TRUE(run.format.bold);
    EXPECT_EQ(run.format.face, "Georgia");
    EXPECT_EQ(run.format.charset, 161);
    EXPECT_EQ(run.format.color, 0x0000FF);
    EXPECT_EQ(run.format.background, 0x00FFFF);
  }
  EXPECT_TRUE(found) << stored;
}

// Replace, undo and redo it, cut a word and paste it back, start over and
// undo that; a text not in the letter is said to be missing.
TEST_F(LetterEditorTest, TheEditingCommandsChangeTheTextAndUndoTakesEachBack) {
  // Cutting the word leaves the blanks on both sides, hence the two blanks after the comma.
  // Pasting leaves the caret behind the pasted word, so the second paste of " a lot" follows
  // thanks directly. The undo after New has to bring back the whole letter, and the failed search
  // for invoice must leave it unchanged for OK to store.
  Run r = edit(R"S(press ?RTFTOOLFINDANDREPLACE
window "Find and Replace"
type ?FINDTEXT "the order"
type ?REPLACETEXT "your order"
press ?REPLACEALL
expect message "1 place was replaced."
answer 1
press ?CLOSE
window "Changing a Letter"
expect field ?CML:TEXT "Dear {Contact}, thanks for your order."
press ?RTFTOOLUNDO
expect field ?CML:TEXT "Dear {Contact}, thanks for the order."
press ?RTFTOOLREDO
expect field ?CML:TEXT "Dear {Contact}, thanks for your order."
press ?RTFTOOLFIND
window "Find"
type ?FINDTEXT "thanks"
press ?FINDNEXT
press ?CLOSE
press ?RTFTOOLCUT
expect field ?CML:TEXT "Dear {Contact},  for your order."
press ?RTFTOOLPASTE
expect field ?CML:TEXT "Dear {Contact}, thanks for your order."
clipboard " a lot"
press ?RTFTOOLPASTE
expect field ?CML:TEXT "Dear {Contact}, thanks a lot for your order."
press ?RTFTOOLUNDO
press ?RTFTOOLNEW
expect message "Start the letter over?"
answer 1
expect field ?CML:TEXT ""
press ?RTFTOOLUNDO
expect field ?CML:TEXT "Dear {Contact}, thanks for your order."
press ?RTFTOOLFIND
window "Find"
type ?FINDTEXT "invoice"
press ?FINDNEXT
expect message "\"invoice\" is not in the letter."
answer 1
press ?CLOSE
window "Changing a Letter"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  // Compares the plain text, because the editor is free to write the RTF itself differently from
  // NoteText.
  EXPECT_EQ(ShownRtfText(storedText()), "Dear {Contact}, thanks for your order.");
}

// Tab stops and indents go on the paragraph; Save writes the letter to a
// file, Open reads a text file in, and Print shows the letter as it stands.
TEST_F(LetterEditorTest, TabsIndentsAndTheFileAndPrintCommands) {
  std::filesystem::path saved = std::filesystem::path(folder) / "Thank-you.rtf";
  // The entry "1, x" is refused and the Tab Stops window stays open, so the next entry is typed
  // into the same window. The stops are then given out of order on purpose. The path of the saved
  // file is spliced in between the two raw strings.
  Run r = edit(R"S(press ?RTFTOOLTABS
window "Tab Stops"
type ?TABSTOPS "1, x"
press ?OK
expect message "Tab stops are inches from the left margin"
answer 1
type ?TABSTOPS "2.5, 1"
press ?OK
window "Changing a Letter"
press ?RTFTOOLPARA
window "Paragraph Indents"
type ?LEFTINDENT "0.5"
type ?FIRSTINDENT "-0.25"
press ?OK
window "Changing a Letter"
press ?RTFTOOLSAVE
file ")S" + saved.string() + R"S("
press ?RTFTOOLPRINT
window "Generating Report"
preview close
window "Changing a Letter"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::optional<RtfDocument> letter = ParseRtf(storedText());
  ASSERT_TRUE(letter);
  const RtfParagraphFormat& paragraph = letter->paragraphs.at(0).format;
  // RTF measures in twips, 1440 to the inch: 1 and 2.5 inches become 1440 and 3600, sorted
  // although 2.5 was typed first. Likewise 0.5 gives 720 and -0.25 gives -360.
  EXPECT_EQ(paragraph.tabs, (std::vector<int>{1440, 3600}));
  EXPECT_EQ(paragraph.leftIndent, 720);
  EXPECT_EQ(paragraph.firstIndent, -360);
  EXPECT_EQ(ShownRtfText(testsupport::ReadWholeFile(saved)), "Dear {Contact}, thanks for the order.");
  ASSERT_EQ(r.of("preview").size(), 1u);
  EXPECT_NE(r.of("preview")[0].find("\"pages\":1"), std::string::npos) << r.of("preview")[0];

  std::filesystem::path plain = std::filesystem::path(folder) / "note.txt";
  // The file holds UTF-8. The literal is split before the e because e is a hex digit and would
  // otherwise be read as part of the escape \x9F. The temporary stream is closed at the end of
  // this statement, so the file is complete before the script opens it.
  std::ofstream(plain) << "Gr\xC3\xBC\xC3\x9F"
                          "e an alle";
  Run opened = edit(R"S(press ?RTFTOOLOPEN
file ")S" + plain.string() + R"S("
press ?OK
expect closed 1
)S");
  ASSERT_EQ(opened.result.status, 0) << opened.result.failure << opened.trace();
  // Each two-byte UTF-8 letter has become one byte, C3 BC to FC and C3 9F to DF, and the file's
  // text has replaced the whole letter.
  EXPECT_EQ(ShownRtfText(storedText()), "Gr\xFC\xDF"
                                        "e an alle");
}

}  // namespace
}  // namespace kv
