/*
 * Turns script text into steps through ParseScript and compares the fields of the result, or
 * expects a ScriptFailure that carries the line at fault and a reason. Two tables drive the
 * parameterized tests, one of single lines that parse and one of scripts that are refused. The
 * separate tests cover what the tables do not compare, such as key codes, fetch values, columns,
 * drag targets, colours and the encoding of texts. The last one goes through ReadScriptFile, which
 * must refuse a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/Keys.h"
#include "platform/ui/Script.h"

namespace kv {
namespace {

using Verb = ScriptStep::Verb;

// One script line and the step it must become. Fields the verb does not use are expected empty or
// 0, so a row also fails when a value lands in the wrong field.
struct GoodStep {
  const char* line;
  Verb verb;
  const char* use;
  const char* text;
  int number;
  const char* name;
};

class ScriptSteps : public ::testing::TestWithParam<GoodStep> {};

TEST_P(ScriptSteps, ReadAsWritten) {
  const GoodStep& c = GetParam();
  Script script = ParseScript(c.line);
  // An ASSERT, because the next line reads steps[0], which does not exist when nothing was parsed.
  ASSERT_EQ(script.steps.size(), 1u);
  const ScriptStep& s = script.steps[0];
  EXPECT_EQ(s.verb, c.verb);
  EXPECT_EQ(s.use, c.use);
  EXPECT_EQ(s.text, c.text);
  EXPECT_EQ(s.number, c.number);
  EXPECT_EQ(s.name, c.name);
  EXPECT_EQ(s.line, 1);
}

// The rows also fix the finer points of the syntax: \" inside a text is a plain quote, a # after
// the step starts a comment, and several dropped paths end up in one text with line breaks between
// them. Answer and popup take a number or a caption: popup 3 gives number 3 and an empty text,
// popup "Cu&t" gives the text and number 0.
INSTANTIATE_TEST_SUITE_P(
    Verbs, ScriptSteps,
    ::testing::Values(
        GoodStep{"window \"Ship To\"", Verb::Window, "", "Ship To", 0, ""},
        GoodStep{"type ?ARS:Name \"Acme \\\"North\\\" Yard\"", Verb::Type, "?ARS:Name", "Acme \"North\" Yard", 0, ""},
        GoodStep{"press ?OK   # the OK button", Verb::Press, "?OK", "", 0, ""},
        GoodStep{"select ?BROWSE:1 2", Verb::Select, "?BROWSE:1", "", 2, ""},
        GoodStep{"check ?LOC:HideVoids", Verb::Check, "?LOC:HideVoids", "", 0, ""},
        GoodStep{"uncheck ?LOC:HideVoids", Verb::Uncheck, "?LOC:HideVoids", "", 0, ""},
        GoodStep{"rightclick ?ARS:City", Verb::RightClick, "?ARS:City", "", 0, ""},
        GoodStep{"drop ?IMAGE \"/tmp/a b.pdf\"", Verb::Drop, "?IMAGE", "/tmp/a b.pdf", 0, ""},
        GoodStep{"drop ?IMAGE \"/tmp/a b.pdf\" \"/tmp/c.jpeg\" \"/tmp/README\"", Verb::Drop, "?IMAGE",
                 "/tmp/a b.pdf\n/tmp/c.jpeg\n/tmp/README", 0, ""},
        GoodStep{"expect message \"read only\"", Verb::ExpectMessage, "", "read only", 0, ""},
        GoodStep{"answer 2", Verb::Answer, "", "", 2, ""},
        GoodStep{"answer \"&Yes\"", Verb::Answer, "", "&Yes", 0, ""},
        GoodStep{"popup \"Cu&t\"", Verb::Popup, "", "Cu&t", 0, ""},
        GoodStep{"popup 3", Verb::Popup, "", "", 3, ""},
        GoodStep{"file \"\"", Verb::File, "", "", 0, ""},
        GoodStep{"close", Verb::Close, "", "", 0, ""},
        GoodStep{"expect closed 1", Verb::ExpectClosed, "", "", 1, ""},
        GoodStep{"global GLOBALREPORTLIMIT \"12\"", Verb::Global, "", "12", 0, "GLOBALREPORTLIMIT"},
        GoodStep{"expect field ?TAXCODEDESC \"\"", Verb::ExpectField, "?TAXCODEDESC", "", 0, ""},
        GoodStep{"expect value ARS:Name \"Acme\"", Verb::ExpectValue, "", "Acme", 0, "ARS:Name"},
        GoodStep{"expect row ?BROWSE:1 2 \"Denver\"", Verb::ExpectRow, "?BROWSE:1", "Denver", 2, ""},
        GoodStep{"header ?BROWSE:1 3", Verb::Header, "?BROWSE:1", "", 3, ""},
        GoodStep{"drag ?BROWSE:1 ?BROWSE:4 2", Verb::Drag, "?BROWSE:1", "", 2, ""},
        GoodStep{"spell \"receive\"", Verb::Spell, "", "receive", 0, ""}));

TEST(Script, KeysAndFetchesKeepTheirParts) {
  Script script = ParseScript("fetch ARCUST KEYCUSTOMERID \"1002\"\nkey Ctrl+'\n\n# done\nkey F7\n");
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].name, "ARCUST");
  EXPECT_EQ(script.steps[0].key, "KEYCUSTOMERID");
  EXPECT_EQ(script.steps[0].values, std::vector<std::string>{"1002"});
  EXPECT_EQ(script.steps[1].keyCode, 734);
  EXPECT_EQ(script.steps[2].keyCode, 118);
  EXPECT_EQ(script.steps[2].line, 5);
}

// Scripts are UTF-8 files; the system's texts are code page 1252.
TEST(Script, TextsBecomeTheSystemsCodePage) {
  Script script = ParseScript("expect field ?ARS:Name \"Caf\xC3\xA9\"\nanswer \"Caf\xC3\xA9\"");
  // The two UTF-8 bytes C3 A9 have become the single byte E9.
  EXPECT_EQ(script.steps[0].text, "Caf\xE9");
  EXPECT_EQ(script.steps[1].text, "Caf\xE9");
}

// What is typed reaches the window as written, which refuses what the code
// page cannot hold; paths stay as the file system spells them.
TEST(Script, TypedTextsAndPathsStayAsWritten) {
  const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC";
  // The literal is split before the d because a hex escape takes in all hex digits that follow it:
  // \xB3d would be read as one escape.
  Script script = ParseScript("type ?ARC:City \"\xC5\x81\xC3\xB3" "d\xC5\xBA\"\nfile \"/tmp/" + japanese +
                              ".pdf\"\ndrop ?IMAGELIST \"/tmp/Caf\xC3\xA9.txt\"");
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].text, "\xC5\x81\xC3\xB3" "d\xC5\xBA");
  EXPECT_EQ(script.steps[1].text, "/tmp/" + japanese + ".pdf");
  // Code page 1252 could hold this letter, yet it keeps its two bytes: a path is not converted
  // even where it could be.
  EXPECT_EQ(script.steps[2].text, "/tmp/Caf\xC3\xA9.txt");
}

// A script to refuse, the line the failure must name, counted from 1, and a part of its message.
struct BadScript {
  const char* text;
  int line;
  const char* reason;
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, NameTheLineAndWhy) {
  const BadScript& c = GetParam();
  try {
    ParseScript(c.text);
    // FAIL returns from the test instead of throwing a ScriptFailure, so the catch below does not
    // swallow it.
    FAIL() << "accepted: " << c.text;
  } catch (const ScriptFailure& e) {
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadScripts,
    ::testing::Values(BadScript{"press ?OK\nfrobnicate ?OK", 2, "unknown step 'frobnicate'"},
                      BadScript{"type ?ARS:Name Acme", 1, "in double quotes"},
                      BadScript{"type ARS:Name \"Acme\"", 1, "?USE"},
                      BadScript{"window \"open", 1, "no closing quote"},
                      BadScript{"select ?BROWSE:1 0", 1, "count from 1"},
                      BadScript{"select ?BROWSE:1 two", 1, "a row, item or tab number"},
                      BadScript{"key F13", 1, "unknown key 'F13'"},
                      BadScript{"press ?OK extra", 1, "unexpected 'extra'"},
                      BadScript{"expect nothing", 1, "expect what?"},
                      BadScript{"fetch ARCUST KEYCUSTOMERID", 1, "needs the key's values"},
                      BadScript{"press ?OK\nglobal GLOBALREQUEST \"1\"", 2, "put them first"},
                      BadScript{"answer", 1, "missing a button number or caption"},
                      BadScript{"drag ?BROWSE:1 ?BROWSE:4 0", 1, "rows count from 1"},
                      BadScript{"drag ?BROWSE:1 ?BROWSE:4 2 shift", 1, "alone or with ctrl"},
                      BadScript{"select ?BROWSE:1 2 col 1", 1, "alone or with column C"},
                      BadScript{"select ?BROWSE:1 2 column 0", 1, "columns count from 1"},
                      BadScript{"expect colors ?BROWSE:1 1 \"ink=0x008000\"", 1, "not 'ink=0x008000'"},
                      BadScript{"expect colors ?BROWSE:1 1 \"text=green\"", 1, "a colour is 0xBBGGRR"},
                      BadScript{"expect colors ?BROWSE:1 1 \"\"", 1, "at least one colour"},
                      BadScript{"expect colors ?BROWSE:1 1 col 2 \"text=0\"", 1, "or column C"},
                      BadScript{"expect heading ?LIST 0 \"Item\"", 1, "columns count from 1"}));

// The colours a row must show, by name, with the column when one is given.
TEST(Script, ExpectColorsKeepsEachColourAskedFor) {
  // Names of parts are read in any case: SelectedText here, selectedtext in the driver's tests.
  // Colours are 0xBBGGRR, so 0x0000FF is red, and default is kept as -1, which no such colour can
  // equal.
  Script s = ParseScript("expect colors ?BROWSE:1 2 column 1 \"text=0x0000FF SelectedText=0x8080FF background=default\"");
  const ScriptStep& step = s.steps.at(0);
  EXPECT_EQ(step.verb, ScriptStep::Verb::ExpectColors);
  EXPECT_EQ(step.number, 2);
  EXPECT_EQ(step.column, 1);
  ASSERT_EQ(step.colors.size(), 3u);
  EXPECT_EQ(step.colors[0].part, ExpectedColor::Part::Text);
  EXPECT_EQ(step.colors[0].color, 0x0000FF);
  EXPECT_EQ(step.colors[1].part, ExpectedColor::Part::SelectedText);
  EXPECT_EQ(step.colors[1].color, 0x8080FF);
  EXPECT_EQ(step.colors[2].part, ExpectedColor::Part::Background);
  EXPECT_EQ(step.colors[2].color, -1);
}

// A row chosen by a click keeps the column the click hit; one chosen
// otherwise names none.
TEST(Script, ASelectKeepsTheColumnClicked) {
  Script script = ParseScript("select ?LIST:3 2 column 1\nselect ?LIST:3 2");
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].number, 2);
  EXPECT_EQ(script.steps[0].column, 1);
  // 0 can stand for "no column" because the parser refuses column 0 in a script.
  EXPECT_EQ(script.steps[1].column, 0);
}

// The drop's target and the key held at the drop are kept.
TEST(Script, ADragKeepsItsTargetAndCtrl) {
  Script script = ParseScript("drag ?BROWSE:1 ?BROWSE:4 3 ctrl\ndrag ?BROWSE:1 ?BROWSE:4 1");
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].target, "?BROWSE:4");
  // A drag keeps its held key in the same field in which a key step keeps its code; 0 means none
  // was held.
  EXPECT_EQ(script.steps[0].keyCode, KeyCode::Ctrl);
  EXPECT_EQ(script.steps[1].keyCode, 0);
}

TEST(Script, ALineHoldingNulIsRefusedAndShownWhole) {
  using namespace std::string_literals;
  // The s suffix builds the string with its full length; a plain literal would end at the NUL when
  // converted, and the parser would never see the rest.
  std::string text = "press ?OK\nwindow \"Cust\0omers\" later"s;
  try {
    ParseScript(text);
    FAIL() << "a NUL was accepted";
  } catch (const ScriptFailure& e) {
    // The text of what() ends at the first NUL, so the failure has to spell the character as a
    // backslash and a 0 for the words after it to be seen.
    std::string what = e.what();
    EXPECT_EQ(e.line(), 2);
    // Nothing after the NUL is lost from the failure's text.
    EXPECT_NE(what.find("window \"Cust\\0omers\" later: a script line cannot hold a NUL character"), std::string::npos)
        << what;
  }
}

TEST(Script, AFolderIsNoScript) {
  std::filesystem::path folder = std::filesystem::temp_directory_path();
  try {
    // On Linux a folder can be opened for reading and fails only when it is read, so without a
    // check of its own it could pass for an empty script, which parses without error.
    ReadScriptFile(folder.string());
    FAIL() << "a folder was read as a script";
  } catch (const ScriptFailure& e) {
    EXPECT_NE(std::string(e.what()).find(folder.string() + " is a folder"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kv
