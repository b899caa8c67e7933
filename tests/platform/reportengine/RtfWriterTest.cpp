#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/reportengine/RtfDocument.h"
#include "platform/reportengine/RtfToolbar.h"
#include "platform/reportengine/RtfWriter.h"

namespace kv {
namespace {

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
  p.endFormat = font();
  return p;
}

void expectSameDocument(const RtfDocument& read, const RtfDocument& written, const std::string& name) {
  ASSERT_EQ(read.paragraphs.size(), written.paragraphs.size()) << name;
  for (std::size_t i = 0; i < read.paragraphs.size(); ++i) {
    const RtfParagraph& got = read.paragraphs[i];
    const RtfParagraph& want = written.paragraphs[i];
    EXPECT_TRUE(got.format == want.format) << name << ", paragraph " << i;
    EXPECT_EQ(got.ended, want.ended) << name << ", paragraph " << i;
    EXPECT_TRUE(got.endFormat == want.endFormat) << name << ", mark of paragraph " << i;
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
  lowered.offsetPoints = -2.5;
  RtfCharFormat times = font(10.5), red = font(72);
  times.face = "Times New Roman";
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
    expectSameDocument(*read, trip.document, trip.name + "\n" + rtf);
  }
}

// A paragraph as "align|text<flags>|text<flags>", flags b, i, u and the size
// when it is not RTF's default 12 points.
std::string shown(const std::string& rtf) {
  std::optional<RtfDocument> doc = ParseRtf(rtf);
  if (!doc) return "not RTF";
  std::string text;
  for (const RtfParagraph& p : doc->paragraphs) {
    if (!text.empty()) text += " / ";
    text += "LRCJ"[static_cast<int>(p.format.align)];
    for (const RtfRun& run : p.runs) {
      std::string flags = std::string(run.format.bold ? "b" : "") + (run.format.italic ? "i" : "") +
                          (run.format.underline ? "u" : "");
      if (run.format.points != 12) flags += std::to_string(static_cast<int>(run.format.points));
      text += "|" + run.text + "<" + flags + ">";
    }
  }
  return text;
}

TEST(RtfToolbar, CommandsChangeTheSelectionOnly) {
  const std::string body = R"({\rtf1\ansi Hello world\par {\b Second}})";
  struct Case {
    const char* name;
    RtfSelection selection;
    RtfToolbarCommand command;
    double points;
    const char* expected;
  };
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
  for (double points : {7.0, 72.5, 0.0}) {
    EXPECT_FALSE(ApplyRtfToolbarCommand(R"({\rtf1 Hello})", {0, 5}, RtfToolbarCommand::FontSize, points)) << points;
  }
}

TEST(RtfToolbar, PlainTextBecomesRtfWithTheChange) {
  std::optional<std::string> changed = ApplyRtfToolbarCommand("Dear {Contact},\r\nThanks", {0, 4},
                                                              RtfToolbarCommand::Bold);
  ASSERT_TRUE(changed);
  EXPECT_EQ(shown(*changed), "L|Dear<b10>| {Contact},<10> / L|Thanks<10>");
}

TEST(RtfToolbar, TheWrittenBodyKeepsEscapedBracesAndOtherText) {
  const std::string body = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Calibri;}}\f0\fs22 Dear \{Contact\},\par caf\'e9})";
  std::optional<std::string> changed = ApplyRtfToolbarCommand(body, {0, 4}, RtfToolbarCommand::Italic);
  ASSERT_TRUE(changed);
  EXPECT_NE(changed->find("\\{Contact\\}"), std::string::npos) << *changed;
  EXPECT_EQ(shown(*changed), "L|Dear<i11>| {Contact},<11> / L|caf\xE9<11>");
}

// A position in the stored RTF counts as the characters shown before it: the
// header, control words and group braces count nothing, an escaped brace
// one, a paragraph end one; plain text counts as it stands.
TEST(RtfToolbar, StoredPositionsCountTheCharactersShownBeforeThem) {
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
    ASSERT_EQ(body.substr(0, c.before.size()), c.before) << c.name;
    EXPECT_EQ(ShownRtfPosition(body, c.before.size()), c.shown) << c.name;
  }
  EXPECT_EQ(ShownRtfPosition("Dear {Contact}", 5), 5u);
  // The bold command on the stored selection of "Thanks" bolds that word.
  std::size_t start = body.find("Thanks");
  RtfSelection selection{ShownRtfPosition(body, start), ShownRtfPosition(body, start + 6)};
  std::optional<std::string> changed = ApplyRtfToolbarCommand(body, selection, RtfToolbarCommand::Bold);
  ASSERT_TRUE(changed);
  EXPECT_EQ(shown(*changed).substr(shown(*changed).rfind('/')), "/ L|Thanks<>");
}

}  // namespace
}  // namespace kv
