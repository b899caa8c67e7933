/*
 * Feeds short RTF strings to ParseRtf and checks the paragraphs, runs, formats and list numbering
 * that come out, then how PlainTextDocument splits text that is not RTF. Most tests go through
 * parsed, which throws when the text is refused, so they can use the document without checking it
 * first. Where only the words matter, paragraphText joins the runs, so those checks do not depend
 * on how the text is cut into runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/reportengine/RtfDocument.h"

namespace kv {
namespace {

std::string paragraphText(const RtfParagraph& p) {
  std::string text;
  for (const RtfRun& run : p.runs) text += run.text;
  return text;
}

RtfDocument parsed(std::string_view rtf) {
  std::optional<RtfDocument> doc = ParseRtf(rtf);
  // An ASSERT cannot stand in a function that returns a value; googletest reports the exception as
  // a failure of the running test instead.
  if (!doc) throw std::runtime_error("not read as RTF");
  return *doc;
}

TEST(RtfDocument, TextComesThroughEscapesAndPastGroupsThatAreNotShown) {
  struct Case {
    const char* rtf;
    std::vector<std::string> paragraphs;
  };
  const Case cases[] = {
      {R"({\rtf1\ansi Hello\par World})", {"Hello", "World"}},
      {R"({\rtf1 caf\'e9 costs \u8364? 5})", {"caf\xE9 costs \x80 5"}},
      {R"({\rtf1\uc2 a\u8212\'97\'97b})", {"a\x97" "b"}},
      {R"({\rtf1{\*\generator Msftedit 5.41;}{\info{\title Secret}}{\stylesheet{\s0 Normal;}}Shown})", {"Shown"}},
      {R"({\rtf1 one\line two\tab three})", {"one\vtwo\tthree"}},
      {R"({\rtf1 \{braces\} and \\ back\~slash})", {"{braces} and \\ back\xA0slash"}},
      {R"({\rtf1 {\pntext\f0 1)\tab}{\*\pn\pnlvlbody\pndec}Item\par})", {"Item"}},
      {R"({\rtf1 \ldblquote Hi\rdblquote  \endash{} \bullet})", {"\x93Hi\x94 \x96 \x95"}},
  };
  for (const Case& c : cases) {
    RtfDocument doc = parsed(c.rtf);
    std::vector<std::string> texts;
    for (const RtfParagraph& p : doc.paragraphs) texts.push_back(paragraphText(p));
    EXPECT_EQ(texts, c.paragraphs) << c.rtf;
  }
}

TEST(RtfDocument, CharacterFormatsFollowTheControlWordsAndTheTables) {
  // Entry 0 of the colour table is the empty one before the first semicolon, so \cf1 is the red
  // and \cf2 the dark blue.
  RtfDocument doc = parsed(
      R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}})"
      R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue128;})"
      R"(\f1\fs28\cf1 Red \b bold\b0  \i\ul it\ulnone\i0  \strike gone\strike0  x\super 2\nosupersub  H\sub 2\nosupersub O\up6 up\up0\cf2  navy})");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  const std::vector<RtfRun>& runs = doc.paragraphs[0].runs;
  // Finds the first run whose text matches exactly, blanks included, so "Red " needs its blank.
  // The reference points into doc and is good as long as doc is.
  auto runWith = [&runs](const std::string& text) -> const RtfRun& {
    for (const RtfRun& r : runs) {
      if (r.text == text) return r;
    }
    throw std::runtime_error("no run " + text);
  };
  EXPECT_EQ(runWith("Red ").format.face, "Times New Roman");
  // \fs28 is in half points.
  EXPECT_EQ(runWith("Red ").format.points, 14);
  // Colours hold red in the lowest byte: red 255 is 0x0000FF, and the blue of 128 further down is
  // 0x800000.
  EXPECT_EQ(runWith("Red ").format.color, 0x0000FF);
  EXPECT_EQ(runWith("Red ").format.pitchAndFamily, 0x10);
  EXPECT_TRUE(runWith("bold").format.bold);
  EXPECT_FALSE(runWith("Red ").format.bold);
  EXPECT_TRUE(runWith("it").format.italic);
  EXPECT_TRUE(runWith("it").format.underline);
  EXPECT_TRUE(runWith("gone").format.strikeOut);
  EXPECT_TRUE(runWith("2").format.superscript);
  // Two runs read "2" and runWith stops at the superscript one, so the subscript one has to be
  // searched for by its format too.
  EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const RtfRun& r) { return r.text == "2" && r.format.subscript; }));
  EXPECT_EQ(runWith("up").format.offsetPoints, 3);
  EXPECT_EQ(runWith(" navy").format.color, 0x800000);
}

TEST(RtfDocument, ParagraphFormatsHoldAlignmentIndentsSpacingAndNumbering) {
  // Each later paragraph starts with \pard, which drops what the one before had set; the last has
  // nothing else and so shows the defaults.
  RtfDocument doc = parsed(
      R"({\rtf1\pard\qc\li720\ri360\fi-360\sb120\sa240\sl480\slmult1\tx1440\tx2880 Centred\par)"
      R"(\pard\qr\sl360\slmult1 Right\par)"
      R"(\pard\sl300\slmult1{\*\pn\pnlvlblt\pnf1{\pntxtb\'B7}}Dot\par)"
      R"(\pard\sl-300{\*\pn\pnlvlbody\pnlcrm{\pntxta )}}Roman\par)"
      R"(\pard Plain})");
  ASSERT_EQ(doc.paragraphs.size(), 5u);
  const RtfParagraphFormat& centred = doc.paragraphs[0].format;
  EXPECT_EQ(centred.align, RtfAlign::Center);
  EXPECT_EQ(centred.leftIndent, 720);
  EXPECT_EQ(centred.rightIndent, 360);
  EXPECT_EQ(centred.firstIndent, -360);
  EXPECT_EQ(centred.spaceBefore, 120);
  EXPECT_EQ(centred.spaceAfter, 240);
  // 480 is twice 240, the height of one line under \slmult1, and is read as the double rule 2; 360
  // below gives the one-and-a-half rule 1.
  EXPECT_EQ(centred.lineSpacingRule, 2);
  EXPECT_EQ(centred.tabs, (std::vector<int>{1440, 2880}));
  EXPECT_EQ(doc.paragraphs[1].format.align, RtfAlign::Right);
  EXPECT_EQ(doc.paragraphs[1].format.lineSpacingRule, 1);
  EXPECT_EQ(doc.paragraphs[2].format.numbering, RtfNumbering::Bullet);
  EXPECT_EQ(doc.paragraphs[2].format.lineSpacingRule, 5);
  // 300/240 is 1.25 lines, which no rule of its own covers, so it is kept in twentieths of a line:
  // 25.
  EXPECT_EQ(doc.paragraphs[2].format.lineSpacing, 25);
  EXPECT_EQ(doc.paragraphs[3].format.numbering, RtfNumbering::LowerRoman);
  // A negative \sl asks for exactly that height, whatever the font needs.
  EXPECT_EQ(doc.paragraphs[3].format.lineSpacingRule, 4);
  EXPECT_EQ(doc.paragraphs[4].format.numbering, RtfNumbering::None);
  EXPECT_EQ(doc.paragraphs[4].format.align, RtfAlign::Left);
  EXPECT_FALSE(doc.paragraphs[4].ended);
  EXPECT_TRUE(doc.paragraphs[3].ended);
}

TEST(RtfDocument, ListParagraphsTakeTheNumberFormatOfTheirListsLevel) {
  // Two lists: 3 has a bullet level then an upper-roman one, 5 lower letters;
  // the override table names them 1 and 2.
  const std::string tables =
      R"({\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}}{\listlevel\levelnfc1{\leveltext\'02\'01.;}}\listid3})"
      R"({\list{\listlevel\levelnfc4\levelnfcn4{\leveltext\'02\'00);}{\levelnumbers\'01;}}\listid5}})"
      R"({\*\listoverridetable{\listoverride\listid3\ls1}{\listoverride\listid5\ls2}})";
  struct Case {
    const char* paragraph;
    RtfNumbering numbering;
  };
  // \ls and \ilvl come in either order, so the level can only be looked up with both known. A
  // paragraph without \ilvl takes the first level.
  const Case cases[] = {
      {R"(\pard\ls1 {\listtext\'b7\tab}Item)", RtfNumbering::Bullet},
      {R"(\pard\ls1\ilvl1 {\listtext I.\tab}Item)", RtfNumbering::UpperRoman},
      {R"(\pard\ilvl1\ls1 {\listtext II.\tab}Item)", RtfNumbering::UpperRoman},
      {R"(\pard\ls2 {\listtext a)\tab}Item)", RtfNumbering::LowerLetter},
      {R"(\pard\ls9 Item)", RtfNumbering::None},          // a list the tables do not have
      {R"(\pard\ls2\ilvl4 Item)", RtfNumbering::None},    // a level the list does not have
      {R"(\pard\ls2\pard Item)", RtfNumbering::None},     // \pard ends the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paragraph);
    RtfDocument doc = parsed(R"({\rtf1)" + tables + c.paragraph + R"(\par})");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    EXPECT_EQ(doc.paragraphs[0].format.numbering, c.numbering);
    EXPECT_EQ(paragraphText(doc.paragraphs[0]), "Item");  // the list text is the printer's to make
  }
}

TEST(RtfDocument, TextThatIsNotRtfIsRefusedAndPlainTextSplitsAtLineEnds) {
  EXPECT_FALSE(ParseRtf("Dear customer,").has_value());
  EXPECT_FALSE(ParseRtf("").has_value());
  RtfCharFormat format;
  format.face = "Courier New";
  // \r\n counts as one line end, not two. The last piece has no line end after it and so is not
  // marked as ended.
  RtfDocument plain = PlainTextDocument("one\r\ntwo\nthree", format);
  ASSERT_EQ(plain.paragraphs.size(), 3u);
  EXPECT_EQ(paragraphText(plain.paragraphs[2]), "three");
  EXPECT_EQ(plain.paragraphs[1].runs[0].format.face, "Courier New");
  EXPECT_TRUE(plain.paragraphs[0].ended);
  EXPECT_FALSE(plain.paragraphs[2].ended);
}

TEST(RtfDocument, ALastParagraphWithoutItsMarkHasTheFormatsInForceAtTheEnd) {
  // \qc and \b stand inside the group that the last brace closes; the paragraph has to be taken
  // before that brace puts the earlier formats back.
  RtfDocument doc = parsed(R"({\rtf1 First\par\qc\b Last})");
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  EXPECT_EQ(doc.paragraphs[1].format.align, RtfAlign::Center);
  EXPECT_TRUE(doc.paragraphs[1].endFormat.bold);
  EXPECT_FALSE(doc.paragraphs[1].ended);
}

}  // namespace
}  // namespace kv
