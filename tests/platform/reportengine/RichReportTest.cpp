/*
 * Prints small RTF letters through a RichReport into page files, reads the text items back and
 * checks their numbers, fonts and places. The page itself does not say where one line ends, so
 * printLetter rebuilds the lines from the band heights that TrackingRichReport notes while the
 * bands are printed. The LetterTest fixture holds the report, the files and the heights between
 * the print and the checks, and its TearDown removes the files. A print finishes its report, so a
 * test that prints more than one letter has to build a new Report for each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "frame/RichReport.h"
#include "platform/pages/PageReader.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/TextMetrics.h"
#include "tests/platform/reportengine/ReportTestSupport.h"

namespace kv {
namespace {

// The tests rely on these numbers: control 1 is the band, control 2 the text inside it. The area
// starts at x 500 and the control another 500 in, so text without an indent starts at 1000, and
// the control's width of 6000 ends it at 7000.
constexpr std::string_view letterLayout = R"(module "zunar$rtftest"
report "P9$REPORT"
  font "Arial" 10
  attributes thous
  at 500,500,7500,10000
  control 1 DETAIL use=?DETAIL at=0,0,7500,_
  control 2 STRING "@s255" use=?LOC:Body var=STRING(255) parent=1 at=500,0,6000,_
end
)";

// One printed text line: its band's top and its texts left to right.
struct PrintedLine {
  int top = 0;
  std::vector<pages::TextItem> items;
  std::string text() const {
    std::string t;
    for (const pages::TextItem& i : items) t += i.text;
    return t;
  }
};

// The band tops come from the detail band's heights as they are printed.
class TrackingRichReport : public RichReport {
public:
  explicit TrackingRichReport(std::vector<int>& heights) : heights_(heights) {}
  // A band without a height is noted as 0; printLetter then makes a line of it that no item can
  // fall into, so the count of lines still matches the count of bands.
  int TakeBeforePrint(int line, int lastLine) override {
    heights_.push_back((*REPORT)[DETAIL].height.value_or(0));
    return 1;
  }

private:
  // Refers to the caller's vector, which must outlive the printer. Heights are only appended, so a
  // caller that prints twice has to clear it in between.
  std::vector<int>& heights_;
};

// Format 2 takes the text as RTF and 1 as plain text. The files and heights go back through the
// caller's vectors, so the fixture can remove the files even when a check fails.
std::vector<PrintedLine> printLetter(Report& report, std::string_view rtf, std::vector<std::string>& files,
                                     std::vector<int>& heights, int format = 2) {
  TrackingRichReport rtfPrinter(heights);
  rtfPrinter.REPORT = &report;
  // These are the control numbers of letterLayout; they have to change together with it.
  rtfPrinter.DETAIL = 1;
  rtfPrinter.CONTROL = 2;
  rtfPrinter.Init();
  rtfPrinter.SetRtf(rtf, format);
  rtfPrinter.PrintRtf(1);
  report.finish();
  // The files are taken after finish, and handed to the caller before the early return below.
  files = report.takePageFiles();
  std::vector<PrintedLine> lines;
  if (files.empty()) return lines;
  std::vector<pages::TextItem> items = testing::textOf(files);
  // The tops are a running sum: with an area top of 500 and heights of 170 and 170, the lines
  // cover 500 to 669 and 670 to 839. This holds only while the bands follow each other without a
  // gap down a single page, so the letters in these tests are kept short.
  int top = report.area.y;
  for (int height : heights) {
    PrintedLine line;
    line.top = top;
    for (const pages::TextItem& item : items) {
      // The lower edge is left out, so an item on the border of two bands belongs to the lower one
      // only.
      if (item.y >= top && item.y < top + height) line.items.push_back(item);
    }
    // The tests read front() as the leftmost item and items[1] as the one after it, which needs
    // this order.
    std::sort(line.items.begin(), line.items.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    lines.push_back(line);
    top += height;
  }
  return lines;
}

class LetterTest : public ::testing::Test {
protected:
  void TearDown() override { testing::removeFiles(files); }
  std::vector<PrintedLine> print(std::string_view rtf, int format = 2) {
    return printLetter(report, rtf, files, heights, format);
  }
  // Declared before the report, because members are initialised in order and the report is built
  // from the module's first definition.
  LayoutModule module = ParseLayout(letterLayout, "rtftest.txt");
  Report report{module.definitions.front()};
  std::vector<std::string> files;
  std::vector<int> heights;
};

// The \pntext group is the number spelled out for readers that do not know \pn; the number printed
// has to be made from the \pn group, which asks for decimal numbers from 1 with ")" after them.
constexpr const char* numbered = R"({\pntext\f0 1)\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec{\pntxta )}})";

// The same letter written both ways editors number paragraphs: a \pn group
// in each numbered paragraph, or a list table that the paragraphs name.
constexpr const char* listTables =
    R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0\levelnfcn0\levelstartat1{\leveltext\'02\'00);}{\levelnumbers\'01;}}{\listlevel\levelnfc4\levelstartat1{\leveltext\'02\'01);}{\levelnumbers\'01;}}{\listname ;}\listid7})"
    R"(}{\*\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}})";

TEST_F(LetterTest, NumberedParagraphsCountOnAndStartAgainAfterAPlainOne) {
  // In the first letter Beta and Gamma have no \pn group of their own: they keep the numbering of
  // the paragraph before until \pard ends it. In the second they keep \ls1, which leads through
  // the override table to list 7, whose first level is decimal.
  const std::pair<const char*, std::string> letters[] = {
      {"numbering groups",
       std::string(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\pard)") + numbered +
           R"(\fi-360\li360\f0\fs20 Alpha\par Beta\par Gamma\par\pard Plain text\par)" + numbered +
           R"(\fi-360\li360 Again\par})"},
      {"list table",
       std::string(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}})") + listTables +
           R"(\pard{\listtext 1)\tab}\fi-360\li360\ls1\ilvl0\f0\fs20 Alpha\par{\listtext 2)\tab}Beta\par)"
           R"({\listtext 3)\tab}Gamma\par\pard Plain text\par\pard{\listtext 1)\tab}\ls1\fi-360\li360 Again\par})"},
  };
  for (const auto& [name, rtf] : letters) {
    SCOPED_TRACE(name);
    // Removes the files of the letter before, whose names the next print overwrites in the vector.
    // On the first pass the vector is still empty.
    TearDown();
    heights.clear();
    Report fresh(module.definitions.front());
    std::vector<PrintedLine> lines = printLetter(fresh, rtf, files, heights);
    ASSERT_EQ(lines.size(), 5u);
    // "Plaintext" has no blank because the items read back from the page leave blanks out.
    const std::pair<const char*, const char*> expected[] = {
        {"1)", "Alpha"}, {"2)", "Beta"}, {"3)", "Gamma"}, {"", "Plaintext"}, {"1)", "Again"},
    };
    for (std::size_t i = 0; i < 5; ++i) {
      std::string number = expected[i].first;
      std::string text = lines[i].text();
      if (number.empty()) {
        EXPECT_EQ(text, expected[i].second) << i;
        continue;
      }
      EXPECT_EQ(lines[i].items.front().text, number) << i;
      EXPECT_EQ(text, number + expected[i].second) << i;
      // The number stands left of the text, which starts at the left indent.
      EXPECT_LT(lines[i].items.front().x, lines[i].items[1].x);
      // Area 500, control 500, and \li360, which is 360/1440 of an inch or 250 thousandths: 1250.
      // The first-line indent of -360 takes the number back to 1000.
      EXPECT_NEAR(lines[i].items[1].x, 500 + 500 + 250, 12) << i;
    }
  }
}

TEST_F(LetterTest, RomanNumberingOfTheFourthParagraphIsIv) {
  std::string roman = R"({\*\pn\pnlvlbody\pnlcrm{\pntxta )}})";
  // Only the first paragraph carries the group, so "iv)" shows both that the numbering is carried
  // on and that the count reaches 4.
  std::string rtf = R"({\rtf1\pard)" + roman + R"(\li360 a\par b\par c\par d\par})";
  std::vector<PrintedLine> lines = print(rtf);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3].items.front().text, "iv)");
  EXPECT_EQ(lines[0].items.front().text, "i)");
}

TEST_F(LetterTest, AnEmptyTextPrintsNoBand) {
  EXPECT_TRUE(print(R"({\rtf1})").empty());
  // The lines would also be empty if bands had been printed without a file coming out; the heights
  // show that no band was started at all.
  EXPECT_TRUE(heights.empty());
}

TEST_F(LetterTest, MixedSizesShareOneBaseLineAndTheBandIsAsHighAsTheLargest) {
  // \fs counts half points, so \fs20 is 10 points and \fs40 is 20.
  std::vector<PrintedLine> lines = print(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 small \fs40 LARGE})");
  ASSERT_EQ(lines.size(), 1u);
  FontExtent small = FontExtentOf("Arial", 10, 400);
  FontExtent large = FontExtentOf("Arial", 20, 400);
  const pages::TextItem* s = nullptr;
  const pages::TextItem* l = nullptr;
  for (const pages::TextItem& item : lines[0].items) {
    // Letters are printed one to an item, and "s" and "L" each occur once in the text, so each
    // pointer can only mean one item.
    if (item.text == "s") s = &item;
    if (item.text == "L") l = &item;
  }
  ASSERT_TRUE(s && l);
  EXPECT_EQ(s->points, 10);
  EXPECT_EQ(l->points, 20);
  // Base lines within a point (14 thousandths).
  EXPECT_NEAR(s->y + small.ascent, l->y + large.ascent, 14);
  EXPECT_NEAR(heights[0], large.height(), 14);
}

TEST_F(LetterTest, DoubleSpacingDoublesTheBandOfEveryLineOfItsParagraph) {
  // With \slmult1 the spacing counts in 240ths of a line, so 480 is two lines. The tolerance of 2
  // leaves room for rounding.
  std::vector<PrintedLine> lines = print(R"({\rtf1\fs20 single\par\sl480\slmult1 double\par})");
  ASSERT_GE(heights.size(), 2u);
  EXPECT_NEAR(heights[1], 2 * heights[0], 2);
}

TEST_F(LetterTest, AWrappingNumberedParagraphShowsItsNumberOnItsFirstLineOnly) {
  std::string words;
  // 200 characters of 10 points are far too wide for one line of six inches, so the paragraph has
  // to wrap.
  for (int i = 0; i < 40; ++i) words += "word ";
  std::string rtf = std::string(R"({\rtf1\pard)") + numbered + R"(\fi-360\li360\fs20 )" + words + R"(\par})";
  std::vector<PrintedLine> lines = print(rtf);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].items.front().text, "1)");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    for (const pages::TextItem& item : lines[i].items) EXPECT_NE(item.text, "1)") << i;
  }
  // Every line stays inside the control: 500 + 500 to 500 + 500 + 6000.
  for (const PrintedLine& line : lines) {
    for (const pages::TextItem& item : line.items) EXPECT_LE(item.x, 7000);
  }
}

TEST_F(LetterTest, UnderlinedWordsGetABlankUnderEveryGapSoTheLineRunsOn) {
  std::vector<PrintedLine> lines = print(R"({\rtf1\ul Hello\ulnone  there})");
  ASSERT_EQ(lines.size(), 1u);
  int underlinedLetters = 0;
  for (const pages::TextItem& item : lines[0].items) underlinedLetters += item.underline ? 1 : 0;
  EXPECT_EQ(underlinedLetters, 5);
  // A blank goes under each underlined letter after the first: the dump
  // leaves blanks out, so they are counted in the page's records.
  pages::PageReadResult page = pages::readPageFile(files.at(0));
  ASSERT_TRUE(page) << page.error;
  int blanks = 0;
  for (const pages::PageRecordAt& at : page.page->records) {
    if (const auto* text = std::get_if<pages::ExtTextOut>(&at.record); text && text->text == " ") ++blanks;
  }
  EXPECT_EQ(blanks, 4 + 1);  // four gaps inside "Hello", and the blank before "there" as a character
}

TEST_F(LetterTest, PlainTextTakesTheControlsFont) {
  // Set on the report before it prints. The 700 is the weight that the check for bold below
  // depends on.
  report["?LOC:Body"].font = LayoutFont{"Courier New", 12, 0, 0x0000FF, 700};
  std::vector<PrintedLine> lines = print("Dear customer", 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text(), "Dearcustomer");
  EXPECT_EQ(lines[0].items.front().face, "Courier New");
  EXPECT_EQ(lines[0].items.front().points, 12);
  EXPECT_TRUE(lines[0].items.front().bold);
}

TEST(ToRomanNumeral, TakesTheLargestValueFirst) {
  // Most cases need a subtracted pair such as IV or CD. 1990 goes 1000, 900, 90 and gives M, CM,
  // XC; 3999 is the largest number the usual letters can write.
  const std::pair<int, const char*> cases[] = {{1, "I"},   {4, "IV"},  {9, "IX"},  {14, "XIV"},  {40, "XL"},
                                               {90, "XC"}, {400, "CD"}, {1990, "MCMXC"}, {3999, "MMMCMXCIX"}};
  for (auto [n, roman] : cases) EXPECT_EQ(ToRomanNumeral(n), roman) << n;
}

}  // namespace
}  // namespace kv
