/*
 * Writes a page file, runs WmfMarkerParser over it and checks both what the parser hands out and
 * what it leaves in the file. Each test starts from a fresh page with a heading and three markers,
 * and from a parser that knows the three marker prefixes. Parsing can rewrite the file in place,
 * so the texts are read back from disk afterwards. Page places are written in thousandths of an
 * inch from the top, while the parser answers in points, 72 to the inch, from the bottom.
 */
#include <gtest/gtest.h>

#include "frame/WmfMarkerParser.h"
#include "platform/pages/PageReader.h"
#include "platform/pages/PageWriter.h"
#include "tests/support/PdfTestSupport.h"

namespace kv {
namespace {

using pdftest::ScratchFolder;

// The texts of a page file as it stands now, in drawing order.
std::vector<std::string> textsOf(const std::string& file) {
  std::vector<std::string> texts;
  pages::PageReadResult page = pages::readPageFile(file);
  for (const pages::PageRecordAt& at : page.page->records) {
    // Records of other kinds are passed over, so an index counts texts and not records.
    if (const auto* text = std::get_if<pages::ExtTextOut>(&at.record)) texts.push_back(text->text);
  }
  return texts;
}

class MarkerParser : public testing::Test {
protected:
  // A Letter page with a heading and markers at 1 inch from the left, 2, 3
  // and 4 inches down.
  void SetUp() override {
    pages::PageWriter page(8500, 11000);
    page.textOut({1000, 500}, "Statement");
    page.marker({1000, 2000}, "@BM@Acme Supply");
    page.marker({1000, 3000}, "@WM@COPY");
    page.marker({1000, 4000}, "@FN@F/srv/out/acme.pdf");
    std::string error;
    ASSERT_TRUE(page.save(file, error)) << error;
    // A definition is matched by the text's leading characters, and what follows them is the
    // value: "@BM@Acme Supply" gives "Acme Supply".
    parser.WMFMARKQ = {{.TYPE = WmfMarkerType::Bookmark, .USER = 2, .MARKER = "@BM@"},
                       {.TYPE = WmfMarkerType::Watermark, .USER = 1, .MARKER = "@WM@"},
                       {.TYPE = WmfMarkerType::OutputFileName, .MARKER = "@FN@"}};
  }

  // Declared before the file name, which is built from it; members are initialized in order of
  // declaration.
  ScratchFolder folder;
  std::string file = folder / "page.wmf";
  WmfMarkerParser parser;
  REAL width = 0;
  REAL height = 0;
  // Starts at 9 so that a 0 after parsing shows the parser set it.
  REAL horizontalMargin = 9;
  REAL verticalMargin = 9;
};

TEST_F(MarkerParser, FindsMarkersWithTheirPlaceAndBlanksThemOut) {
  ASSERT_EQ(parser.ParseFile(file, 3, width, height, horizontalMargin, verticalMargin), 0);
  // A width of 8500 is 8.5 inches, times 72 is 612; 11000 gives 792 in the same way.
  EXPECT_DOUBLE_EQ(width, 612);
  EXPECT_DOUBLE_EQ(height, 792);
  EXPECT_EQ(horizontalMargin, 0);
  // Three markers are on the page but two are counted: the output file name is not listed and
  // comes from GetLastFileName instead.
  ASSERT_EQ(parser.MarkerCount(), 2);

  LONG type = 0;
  LONG page = 0;
  LONG user = 0;
  REAL x = 0;
  REAL y = 0;
  std::string value;
  ASSERT_EQ(parser.GetMarker(1, type, page, user, x, y, value), 0);
  EXPECT_EQ(type, WmfMarkerType::Bookmark);
  EXPECT_EQ(page, 3);
  EXPECT_EQ(user, 2);
  EXPECT_DOUBLE_EQ(x, 72);
  EXPECT_DOUBLE_EQ(y, 792 - 144);  // measured up from the bottom edge
  EXPECT_EQ(value, "Acme Supply");
  ASSERT_EQ(parser.GetMarker(2, type, page, user, x, y, value), 0);
  EXPECT_EQ(type, WmfMarkerType::Watermark);
  EXPECT_EQ(value, "COPY");
  // Markers are numbered from 1, so 3 is past the end of two and gives -1.
  EXPECT_EQ(parser.GetMarker(3, type, page, user, x, y, value), -1);
  EXPECT_EQ(parser.GetLastFileName(), "F/srv/out/acme.pdf");

  // A watermark marker keeps its value on the page; the others leave blanks
  // of the same length, and the file keeps its size.
  std::vector<std::string> texts = textsOf(file);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Statement");
  // Four characters of prefix and eleven of value make 15 blanks; the watermark's "COPY" moves to
  // the front and four blanks fill the place of its prefix.
  EXPECT_EQ(texts[1], std::string(15, ' '));
  EXPECT_EQ(texts[2], "COPY    ");
  EXPECT_EQ(texts[3], std::string(22, ' '));
}

TEST_F(MarkerParser, KeepsAGivenSizeAndReadsNothingMoreWithoutDefinitions) {
  parser.ClearMarkers();
  // A size that is not zero on entry is kept, here 500 by 700 and not the page's own 612 by 792.
  width = 500;
  height = 700;
  ASSERT_EQ(parser.ParseFile(file, 1, width, height, horizontalMargin, verticalMargin), 0);
  EXPECT_EQ(width, 500);
  EXPECT_EQ(height, 700);
  EXPECT_EQ(parser.MarkerCount(), 0);
  EXPECT_EQ(textsOf(file)[1], "@BM@Acme Supply");
}

TEST_F(MarkerParser, ParseAllTakesEveryTextAndChangesNothing) {
  // With this set, the definitions are not applied: all four texts are listed whole, prefixes
  // included, and the page keeps them. The queue is indexed from 0 here, unlike GetMarker.
  parser.PARSEALL = 1;
  ASSERT_EQ(parser.ParseFile(file, 1, width, height, horizontalMargin, verticalMargin), 0);
  ASSERT_EQ(parser.MarkerCount(), 4);
  EXPECT_EQ(parser.WMFOBJQ[0].OBJTYPE, 0);
  EXPECT_EQ(parser.WMFOBJQ[0].TEXTFIELD, "Statement");
  EXPECT_EQ(parser.WMFOBJQ[1].TEXTFIELD, "@BM@Acme Supply");
  EXPECT_EQ(textsOf(file)[1], "@BM@Acme Supply");
}

TEST_F(MarkerParser, RefusesAFileWithoutThePlaceableHeader) {
  std::string other = folder / "other.wmf";
  pdftest::run("printf 'not a page file at all' > " + pdftest::shellQuoted(other));
  width = 0;
  // A file of other content and a missing file both give -1, and the first leaves the width at 0.
  EXPECT_EQ(parser.ParseFile(other, 1, width, height, horizontalMargin, verticalMargin), -1);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(parser.ParseFile(folder / "missing.wmf", 1, width, height, horizontalMargin, verticalMargin), -1);
}

}  // namespace
}  // namespace kv
