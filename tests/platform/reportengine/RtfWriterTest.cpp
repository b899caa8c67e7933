/*
 * Checks the writer by reading its RTF back with ParseRtf and comparing the documents, then the
 * toolbar functions by applying them to a stored body. Results of the toolbar are turned into
 * compact strings by shown and formats, so a case can state the whole expected document in one
 * line. Selections count shown characters, with the end exclusive and a paragraph end as one
 * character, whatever the RTF around them looks like. Both halves read through ParseRtf, so a
 * change in the parser can make tests fail here too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/reportengine/RtfDocument.h"
#include "platform/reportengine/RtfToolbar.h"
#include "platform/reportengine/RtfWriter.h"

namespace kv {
namespace {

// Ten points differ from RTF's default of 12, so the size comes back only if the writer puts it
// in.
RtfCharFormat font(double points = 10) {
  RtfCharFormat format;
  format.points = points;
  return format;
}

RtfParagraph paragraph(std::vector<RtfRun> runs, RtfParagraphFormat format = {}, bool ended = true) {
  RtfParagraph p;
  p.runs = std::move(runs);
  p.format = std::move(format);
  p.ended = ended;
  // The mark keeps the plain font whatever the runs have. After a bold last run, the writer has to
  // switch back before the paragraph ends, or the mark would read back as bold.
  p.endFormat = font();
  return p;
}

// The ASSERTs guard the indexing that follows them. They leave only this function, so the caller
// goes on with its next document.
void expectSameDocument(const RtfDocument& read, const RtfDocument& written, const std::string& name) {
  ASSERT_EQ(read.paragraphs.size(), written.paragraphs.size()) << name;
  for (std::size_t i = 0; i < read.paragraphs.size(); ++i) {
    const RtfParagraph& got = read.paragraphs[i];
    const RtfParagraph& want = written.paragraphs[i];
    EXPECT_TRUE(got.format == want.format) << name << ", paragraph " << i;
    EXPECT_EQ(got.ended, want.ended) << name << ", paragraph " << i;
    EXPECT_TRUE(got.endFormat == want.endFormat) << name << ", mark of paragraph " << i;
    // The number of runs has to match as well: text that comes back right but cut differently
    // fails.
    ASSERT_EQ(got.runs.size(), want.runs.size()) << name << ", paragraph " << i;
    for (std::size_t r = 0; r < got.runs.size(); ++r) {
      EXPECT_EQ(got.runs[r].text, want.runs[r].text) << name << ", paragraph " << i;
      EXPECT_TRUE(got.runs[r].format == want.runs[r].format) << name << ", run " << r << " of paragraph " << i;
    }
  }
}

struct RoundTrip {
  std::string name;
  RtfDocument document;
};

std::vector<RoundTrip> roundTrips() {
  RtfCharFormat bold = font(), italic = font(), underline = font(), struck = font(), raised = font(), lowered = font();
  bold.bold = true;
  italic.italic = true;
  underline.underline = true;
  struck.strikeOut = true;
  raised.superscript = true;
  raised.offsetPoints = 3;
  lowered.subscript = true;
  // Half a point is the smallest step RTF can hold for this, so -2.5 is written as 5 half points
  // down. The 10.5 of the size below tests the same for fonts.
  lowered.offsetPoints = -2.5;
  RtfCharFormat times = font(10.5), red = font(72);
  times.face = "Times New Roman";
  // Charset and family stand in the font table rather than beside the text, so they come back only
  // if the face gets its own entry there.
  times.charset = 238;
  times.pitchAndFamily = 0x10;
  red.color = 0x0000FF;
  red.face = "Calibri";

  RtfParagraphFormat centred, indented, numbered, spaced;
  centred.align = RtfAlign::Center;
  indented.align = RtfAlign::Right;
  indented.leftIndent = 720;
  indented.rightIndent = 360;
  indented.firstIndent = -360;
  indented.spaceBefore = 120;
  indented.spaceAfter = 240;
  indented.tabs = {1440, 2880};
  numbered.numbering = RtfNumbering::Bullet;
  spaced.align = RtfAlign::Justify;

  // In the paragraph with many runs, neighbours differ in format, so each has a reason to come
  // back as a run of its own.
  std::vector<RoundTrip> trips = {
      {"text the writer must escape",
       {{paragraph({{"Dear Lee {Jr}, C:\\letters", font()}})}}},
      {"characters beyond ASCII, tabs and line breaks",
       {{paragraph({{"Caf\xE9 \x80" "5\tdue\vnext line", font()}})}}},
      {"every character format",
       {{paragraph({{"b", bold}, {"i", italic}, {"u", underline}, {"s", struck}, {"up", raised}, {"dn", lowered},
                    {"times", times}, {"red", red}})}}},
      {"alignment, indents, spacing and tabs",
       {{paragraph({{"centred", font()}}, centred), paragraph({{"indented", font()}}, indented),
         paragraph({{"justified", font()}}, spaced)}}},
      {"an empty paragraph between two", {{paragraph({{"one", font()}}), paragraph({}), paragraph({{"two", font()}})}}},
      {"a last paragraph without its mark keeps its format",
       {{paragraph({{"first", font()}}), paragraph({{"centred last", bold}}, centred, false)}}},
  };
  // Each kind gets a document of its own, so a failure names the kind by its enum number.
  for (RtfNumbering numbering : {RtfNumbering::Bullet, RtfNumbering::Arabic, RtfNumbering::LowerLetter,
                                 RtfNumbering::UpperLetter, RtfNumbering::LowerRoman, RtfNumbering::UpperRoman}) {
    numbered.numbering = numbering;
    trips.push_back({"numbering " + std::to_string(static_cast<int>(numbering)),
                     {{paragraph({{"item", font()}}, numbered)}}});
  }
  // Line spacing rules: single (as a multiple), one and a half, double, at
  // least, exactly, and a multiple.
  for (auto [rule, spacing] : std::vector<std::pair<int, int>>{{0, 20}, {1, 30}, {2, 40}, {3, 300}, {4, 280}, {5, 50}}) {
    RtfParagraphFormat lines;
    lines.lineSpacingRule = rule;
    lines.lineSpacing = spacing;
    trips.push_back({"line spacing rule " + std::to_string(rule), {{paragraph({{"lines", font()}}, lines)}}});
  }
  return trips;
}

TEST(RtfWriter, WhatItWritesReadsBackAsTheSameDocument) {
  for (const RoundTrip& trip : roundTrips()) {
    std::string rtf = WriteRtf(trip.document);
    std::optional<RtfDocument> read = ParseRtf(rtf);
    ASSERT_TRUE(read) << trip.name;
    // The written RTF goes along with the name, so a failure shows what was read.
    expectSameDocument(*read, trip.document, trip.name + "\n" + rtf);
  }
}

// A paragraph as "align|text<flags>|text<flags>", flags b, i, u and the size
// when it is not RTF's default 12 points.
std::string shown(const std::string& rtf) {
  std::optional<RtfDocument> doc = ParseRtf(rtf);
  // Returned as text, so that the comparison fails with something readable instead of reading an
  // empty optional.
  if (!doc) return "not RTF";
  std::string text;
  for (const RtfParagraph& p : doc->paragraphs) {
    if (!text.empty()) text += " / ";
    // The letter is picked by the enum's value, so the string has to keep the order of RtfAlign:
    // left, right, centre, justify.
    text += "LRCJ"[static_cast<int>(p.format.align)];
    for (const RtfRun& run : p.runs) {
      std::string flags = std::string(run.format.bold ? "b" : "") + (run.format.italic ? "i" : "") +
                          (run.format.underline ? "u" : "");
      // The size is cut to a whole number; 10.5 would show as 10.
      if (run.format.points != 12) flags += std::to_string(static_cast<int>(run.format.points));
      text += "|" + run.text + "<" + flags + ">";
    }
  }
  return text;
}

TEST(RtfToolbar, CommandsChangeTheSelectionOnly) {
  // "Hello world" takes positions 0 to 10, the paragraph end 11, and "Second" 12 to 17, so {0, 18}
  // is everything.
  const std::string body = R"({\rtf1\ansi Hello world\par {\b Second}})";
  struct Case {
    const char* name;
    RtfSelection selection;
    RtfToolbarCommand command;
    // Only the FontSize cases use this; the others pass 0.
    double points;
    const char* expected;
  };
  // A character command turns its format off only when the whole selection has it. {12, 15} is all
  // bold and loses it, while {8, 15} takes in "rld", which is not, so all of it becomes bold. An
  // empty selection changes no characters, but an alignment still applies to the paragraph the
  // cursor is in, and one that touches two paragraphs changes both in full.
  const Case cases[] = {
      {"bold on a word", {0, 5}, RtfToolbarCommand::Bold, 0, "L|Hello<b>| world<> / L|Second<b>"},
      {"bold off where all is bold", {12, 15}, RtfToolbarCommand::Bold, 0, "L|Hello world<> / L|Sec<>|ond<b>"},
      {"bold on where part is bold", {8, 15}, RtfToolbarCommand::Bold, 0, "L|Hello wo<>|rld<b> / L|Second<b>"},
      {"italic across a paragraph end", {6, 14}, RtfToolbarCommand::Italic, 0,
       "L|Hello <>|world<i> / L|Se<bi>|cond<b>"},
      {"underline of nothing selected", {3, 3}, RtfToolbarCommand::Underline, 0, "L|Hello world<> / L|Second<b>"},
      {"a size on part of a word", {1, 3}, RtfToolbarCommand::FontSize, 14, "L|H<>|el<14>|lo world<> / L|Second<b>"},
      {"the largest size", {0, 18}, RtfToolbarCommand::FontSize, 72, "L|Hello world<72> / L|Second<b72>"},
      {"centre at the cursor", {13, 13}, RtfToolbarCommand::AlignCenter, 0, "L|Hello world<> / C|Second<b>"},
      {"right over both paragraphs", {3, 14}, RtfToolbarCommand::AlignRight, 0, "R|Hello world<> / R|Second<b>"},
      {"justify the first", {0, 2}, RtfToolbarCommand::AlignJustify, 0, "J|Hello world<> / L|Second<b>"},
      {"a selection made backwards", {5, 0}, RtfToolbarCommand::Underline, 0, "L|Hello<u>| world<> / L|Second<b>"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> changed = ApplyRtfToolbarCommand(body, c.selection, c.command, c.points);
    ASSERT_TRUE(changed) << c.name;
    EXPECT_EQ(shown(*changed), c.expected) << c.name;
  }
}

TEST(RtfToolbar, SizesOutsideTheToolbarsRangeAreRefused) {
  // A refusal comes back as an empty optional. 72 is still accepted, as a case in the test above
  // shows, and 72.5 is not.
  for (double points : {7.0, 72.5, 0.0}) {
    EXPECT_FALSE(ApplyRtfToolbarCommand(R"({\rtf1 Hello})", {0, 5}, RtfToolbarCommand::FontSize, points)) << points;
  }
}

TEST(RtfToolbar, PlainTextBecomesRtfWithTheChange) {
  // The braces are ordinary characters here, the \r\n starts a new paragraph, and text without a
  // size of its own comes out at 10 points.
  std::optional<std::string> changed = ApplyRtfToolbarCommand("Dear {Contact},\r\nThanks", {0, 4},
                                                              RtfToolbarCommand::Bold);
  ASSERT_TRUE(changed);
  EXPECT_EQ(shown(*changed), "L|Dear<b10>| {Contact},<10> / L|Thanks<10>");
}

TEST(RtfToolbar, TheWrittenBodyKeepsEscapedBracesAndOtherText) {
  const std::string body = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Calibri;}}\f0\fs22 Dear \{Contact\},\par caf\'e9})";
  std::optional<std::string> changed = ApplyRtfToolbarCommand(body, {0, 4}, RtfToolbarCommand::Italic);
  ASSERT_TRUE(changed);
  // Looks at the stored text, because shown works on the parsed document, where the escapes are
  // already gone.
  EXPECT_NE(changed->find("\\{Contact\\}"), std::string::npos) << *changed;
  EXPECT_EQ(shown(*changed), "L|Dear<i11>| {Contact},<11> / L|caf\xE9<11>");
}

// A position in the stored RTF counts as the characters shown before it: the
// header, control words and group braces count nothing, an escaped brace
// one, a paragraph end one; plain text counts as it stands.
TEST(RtfToolbar, StoredPositionsCountTheCharactersShownBeforeThem) {
  // "Dear " is 5 characters, "{Contact}" 9 and the comma 1, which makes 15; the paragraph end
  // makes 16, and "Thanks" ends at 22.
  const std::string body = R"({\rtf1\ansi{\fonttbl{\f0 Calibri;}}\f0 Dear \{Contact\},\par {\b Thanks}})";
  struct Case {
    const char* name;
    std::string before;  // the stored text before the position
    std::size_t shown;
  };
  const Case cases[] = {
      {"in the header", R"({\rtf1\ansi{\fonttbl{\f0 Cal)", 0},
      {"before the first word", R"({\rtf1\ansi{\fonttbl{\f0 Calibri;}}\f0 )", 0},
      {"after an escaped brace", R"({\rtf1\ansi{\fonttbl{\f0 Calibri;}}\f0 Dear \{)", 6},
      {"after the paragraph end", R"({\rtf1\ansi{\fonttbl{\f0 Calibri;}}\f0 Dear \{Contact\},\par )", 16},
      {"inside a bold group", R"({\rtf1\ansi{\fonttbl{\f0 Calibri;}}\f0 Dear \{Contact\},\par {\b Tha)", 19},
      {"the whole text", body, 22},
  };
  for (const Case& c : cases) {
    // Makes sure that the case's text really is the start of the body, since only its length is
    // used below.
    ASSERT_EQ(body.substr(0, c.before.size()), c.before) << c.name;
    EXPECT_EQ(ShownRtfPosition(body, c.before.size()), c.shown) << c.name;
  }
  // Without an RTF header nothing is skipped, so the brace at 5 does not change the count.
  EXPECT_EQ(ShownRtfPosition("Dear {Contact}", 5), 5u);
  // The bold command on the stored selection of "Thanks" bolds that word.
  std::size_t start = body.find("Thanks");
  RtfSelection selection{ShownRtfPosition(body, start), ShownRtfPosition(body, start + 6)};
  std::optional<std::string> changed = ApplyRtfToolbarCommand(body, selection, RtfToolbarCommand::Bold);
  ASSERT_TRUE(changed);
  // "Thanks" is bold in the body, so the command takes that off. The empty flags on a single run
  // show that the selection covered the whole word and nothing else. The search from the end cuts
  // off all but the last paragraph.
  EXPECT_EQ(shown(*changed).substr(shown(*changed).rfind('/')), "/ L|Thanks<>");
}

// The formats a selection takes from the rest of the toolbar, each run as
// "text<face,charset,color,background>" and each paragraph with its
// numbering, indents and tabs.
std::string formats(const std::string& rtf) {
  std::optional<RtfDocument> doc = ParseRtf(rtf);
  if (!doc) return "not RTF";
  std::string text;
  for (const RtfParagraph& p : doc->paragraphs) {
    if (!text.empty()) text += " / ";
    text += "n" + std::to_string(static_cast<int>(p.format.numbering)) + " " + std::to_string(p.format.leftIndent) +
            "," + std::to_string(p.format.rightIndent) + "," + std::to_string(p.format.firstIndent);
    for (int tab : p.format.tabs) text += " t" + std::to_string(tab);
    for (const RtfRun& run : p.runs) {
      // A background of -1 means none, which keeps it apart from black, whose value is 0.
      text += "|" + run.text + "<" + run.format.face + "," + std::to_string(run.format.charset) + "," +
              std::to_string(run.format.color) + "," + std::to_string(run.format.background) + ">";
    }
  }
  return text;
}

TEST(RtfToolbar, FontsColoursNumberingIndentsAndTabsGoWhereTheToolbarSays) {
  // "One" takes positions 0 to 2, its paragraph end 3 and "Two" 4 to 6. So {4, 6} is "Tw", and {1,
  // 5} touches both paragraphs.
  const std::string body = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 One\par Two})";
  struct Case {
    const char* name;
    RtfSelection selection;
    RtfToolbarCommand command;
    RtfToolbarValue value;
    const char* expected;
  };
  // Each value fills only the fields that its own command uses.
  RtfToolbarValue face;
  face.face = "Georgia";
  RtfToolbarValue greek;
  greek.charset = 161;
  RtfToolbarValue red;
  red.color = 0x0000FF;
  RtfToolbarValue black;
  // Zero is a real colour and must not be taken for a value that was left out.
  black.color = 0;
  RtfToolbarValue numbers;
  numbers.numbering = RtfNumbering::UpperRoman;
  RtfToolbarValue indents;
  indents.leftIndent = 720;
  indents.rightIndent = 360;
  indents.firstIndent = -360;
  RtfToolbarValue tabs;
  // Out of order and with 1440 twice on purpose; the command has to store 1440, 2880.
  tabs.tabs = {2880, 1440, 1440};
  const Case cases[] = {
      {"a face on a word", {0, 3}, RtfToolbarCommand::FontName, face,
       "n0 0,0,0|One<Georgia,0,0,-1> / n0 0,0,0|Two<Arial,0,0,-1>"},
      {"a charset on part", {4, 6}, RtfToolbarCommand::Charset, greek,
       "n0 0,0,0|One<Arial,0,0,-1> / n0 0,0,0|Tw<Arial,161,0,-1>|o<Arial,0,0,-1>"},
      {"a colour", {1, 2}, RtfToolbarCommand::FontColor, red,
       "n0 0,0,0|O<Arial,0,0,-1>|n<Arial,0,255,-1>|e<Arial,0,0,-1> / n0 0,0,0|Two<Arial,0,0,-1>"},
      {"a black background", {0, 3}, RtfToolbarCommand::BackgroundColor, black,
       "n0 0,0,0|One<Arial,0,0,0> / n0 0,0,0|Two<Arial,0,0,-1>"},
      {"upper Roman numbers on both", {1, 5}, RtfToolbarCommand::Numbering, numbers,
       "n6 0,0,0|One<Arial,0,0,-1> / n6 0,0,0|Two<Arial,0,0,-1>"},
      {"indents at the cursor", {5, 5}, RtfToolbarCommand::Indents, indents,
       "n0 0,0,0|One<Arial,0,0,-1> / n0 720,360,-360|Two<Arial,0,0,-1>"},
      {"tab stops in order, once each", {0, 0}, RtfToolbarCommand::Tabs, tabs,
       "n0 0,0,0 t1440 t2880|One<Arial,0,0,-1> / n0 0,0,0|Two<Arial,0,0,-1>"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> changed = ApplyRtfToolbarCommand(body, c.selection, c.command, c.value);
    ASSERT_TRUE(changed) << c.name;
    EXPECT_EQ(formats(*changed), c.expected) << c.name << "\n" << *changed;
  }
  // A numbering every paragraph touched has already comes off.
  std::string numbered = *ApplyRtfToolbarCommand(body, {0, 5}, RtfToolbarCommand::Numbering, numbers);
  EXPECT_EQ(formats(*ApplyRtfToolbarCommand(numbered, {0, 5}, RtfToolbarCommand::Numbering, numbers)),
            "n0 0,0,0|One<Arial,0,0,-1> / n0 0,0,0|Two<Arial,0,0,-1>");
}

TEST(RtfToolbar, TheEditingCommandsWorkOnTheTextShown) {
  const std::string body = R"({\rtf1\ansi Dear \{Contact\},\par {\b Thanks} for the order.})";
  // The text handed out has \r\n at a paragraph end, two characters, while positions count that
  // end as one. An index into this string is therefore no position once a paragraph end has been
  // passed.
  EXPECT_EQ(ShownRtfText(body), "Dear {Contact},\r\nThanks for the order.");
  EXPECT_EQ(ShownRtfText("Plain\r\ntext"), "Plain\r\ntext");
  EXPECT_EQ(SelectedRtfText(body, {5, 22}), "{Contact},\r\nThanks");
  // Cut: the selection goes, the paragraphs either side join.
  std::optional<std::string> cut = ReplaceRtfSelection(body, {15, 16}, "", 8000);
  ASSERT_TRUE(cut);
  EXPECT_EQ(ShownRtfText(*cut), "Dear {Contact},Thanks for the order.");
  // Paste: a line end in the pasted text makes a paragraph; the pasted
  // words take the format before them (bold after "Thanks").
  std::optional<std::string> pasted = ReplaceRtfSelection(body, {22, 22}, " a lot\r\nAgain", 8000);
  ASSERT_TRUE(pasted);
  EXPECT_EQ(shown(*pasted), "L|Dear {Contact},<> / L|Thanks a lot<b> / L|Again<b>| for the order.<>");
  // The last argument limits the length of the stored body; a result over it is refused as a whole
  // instead of being cut short.
  EXPECT_FALSE(ReplaceRtfSelection(body, {0, 0}, std::string(9000, 'x'), 8000)) << "too long for the body";
  // Find, from a place on and round once, in any letter case.
  EXPECT_EQ(FindInRtf(body, "THE", 0)->start, 27u);
  // The search starts behind the only match and finds it after going round to the beginning.
  EXPECT_EQ(FindInRtf(body, "dear", 3)->start, 0u);
  // The comma is at 14. The \r\n in the searched text matches the paragraph end.
  EXPECT_EQ(FindInRtf(body, ",\r\nThanks", 0)->start, 14u);
  EXPECT_FALSE(FindInRtf(body, "invoice", 0));
  // Replace all: each place takes the format of its first character.
  std::optional<RtfReplacement> replaced = ReplaceAllInRtf(body, "thanks", "Many thanks", 8000);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->count, 1u);
  EXPECT_EQ(shown(replaced->rtf), "L|Dear {Contact},<> / L|Many thanks<b>| for the order.<>");
  // Finding nothing is not a failure: a result still comes back, with a count of 0.
  EXPECT_EQ(ReplaceAllInRtf(body, "invoice", "x", 8000)->count, 0u);
  // The search text is given as shown, without backslashes, and the replacement is stored with its
  // braces escaped.
  EXPECT_NE(ReplaceAllInRtf(body, "{Contact}", "{Company Name}", 8000)->rtf.find("\\{Company Name\\}"), std::string::npos);
  // The stored place of a shown one, which the editor selects.
  std::size_t raw = RawRtfPosition(body, 16);
  EXPECT_EQ(ShownRtfPosition(body, raw), 16u);
  EXPECT_EQ(body.substr(raw - 4, 4), "\\par") << body.substr(raw);
  EXPECT_EQ(RawRtfPosition("Plain", 3), 3u);
}

}  // namespace
}  // namespace kv
