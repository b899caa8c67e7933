/*
 * Tests PdfBuildDocument by building PDF files from page files and reading the results back with
 * external tools. A document goes through Init, AddImageFile, NewPage, PlaceImage, EndPage and
 * WriteFile in that order, and calls that come too early or carry bad arguments return -1. Sizes
 * may arrive in several units, but the document holds them in points. One test also turns
 * addresses in the page text into link annotations.
 */
#include <gtest/gtest.h>

#include "frame/PdfBuildDocument.h"
#include "platform/pdf/PdfStatus.h"
#include "tests/support/PdfTestSupport.h"

namespace kv {
namespace {

using pdftest::ScratchFolder;

struct FormatCase {
  BYTE orientation;
  LONG unit;
  REAL width;
  REAL height;
  LONG result;
  // There are 72 points to an inch: 8500 thousandths are 8.5 × 72 = 612, and 210 millimetres are
  // 210 / 25.4 × 72 = 595.276.
  REAL pointsWide;  // PAGEWIDTH afterwards
  REAL pointsHigh;
};

class PageFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(PageFormat, ConvertsItsUnitsOrRefusesTheFormat) {
  const FormatCase& c = GetParam();
  PdfBuildDocument document;
  document.Init();
  // Sets a known earlier size, so that a refused format or an unknown unit can be seen to leave
  // 100 by 200 in place.
  document.SetPageFormat(0, PdfUnits::Points, 100, 200, 0, 0);
  EXPECT_EQ(document.SetPageFormat(c.orientation, c.unit, c.width, c.height, 0, 0), c.result);
  EXPECT_NEAR(document.PAGEWIDTH, c.pointsWide, 0.001);
  EXPECT_NEAR(document.PAGEHEIGHT, c.pointsHigh, 0.001);
}

// An unknown unit still returns 0, whereas orientation 2 or a zero width returns -1. Orientation 1
// does not swap the stored width and height, as the millimetre row shows.
INSTANTIATE_TEST_SUITE_P(
    Units, PageFormat,
    testing::Values(FormatCase{0, PdfUnits::ThousandthsOfAnInch, 8500, 11000, 0, 612, 792},
                    FormatCase{1, PdfUnits::Millimetres, 210, 297, 0, 595.276, 841.89},
                    FormatCase{0, PdfUnits::Points, 300, 400, 0, 300, 400},
                    FormatCase{0, 12345, 300, 400, 0, 100, 200},  // other units keep the earlier size
                    FormatCase{2, PdfUnits::Points, 300, 400, -1, 100, 200},
                    FormatCase{0, PdfUnits::Points, 0, 400, -1, 100, 200}));

class BuildDocument : public testing::Test {
protected:
  ScratchFolder folder;
  std::string page = folder / "page.wmf";
  std::string out = folder / "built.pdf";
};

TEST_F(BuildDocument, DrawsAPageFileOntoALandscapePage) {
  pdftest::writePageFile(page, "Quarterly summary", 11000, 8500);
  PdfBuildDocument document;
  ASSERT_EQ(document.Init(), 0);
  EXPECT_EQ(document.Init(), -1);
  ASSERT_EQ(document.AddImageFile(page), 0);
  EXPECT_EQ(document.GetImageCount(), 1);
  // Image numbers start at 1, so with one image loaded 2 is already out of range, here and in
  // PlaceImage.
  EXPECT_EQ(document.GetImageId(1), 1);
  EXPECT_EQ(document.GetImageId(2), -1);
  // The size is given upright and orientation 1 turns the page, so the file shows 792 x 612 and
  // the image is placed in a box of that shape.
  ASSERT_EQ(document.NewPage(1, PdfUnits::ThousandthsOfAnInch, 8500, 11000, 0, 0), 0);
  EXPECT_EQ(document.PlaceImage(2, 0, 0, 792, 612), -1);
  EXPECT_EQ(document.PlaceImage(1, -1, 0, 792, 612), -1);
  ASSERT_EQ(document.PlaceImage(1, 0, 0, 792, 612), 0);
  ASSERT_EQ(document.EndPage(), 0);
  ASSERT_EQ(document.WriteFile(out), 0);
  EXPECT_EQ(pdftest::pageSize(out, 1), "792 x 612");
  EXPECT_NE(pdftest::pageTexts(out).front().find("Quarterly summary"), std::string::npos);
  EXPECT_TRUE(pdftest::checksClean(out));
  // Text stays text and its font is embedded.
  EXPECT_NE(pdftest::run("pdffonts " + pdftest::shellQuoted(out)).output.find(" yes "), std::string::npos);
}

TEST_F(BuildDocument, RefusesPagesWithoutAFormatAndFilesItCannotRead) {
  PdfBuildDocument document;
  EXPECT_EQ(document.AddPage(), -1);
  document.Init();
  // Init alone is not enough: a page also needs a format, which NewPage or SetPageFormat supplies.
  EXPECT_EQ(document.AddPage(), -1);
  EXPECT_EQ(document.AddImageFile(folder / "missing.wmf"), -1);
  EXPECT_EQ(document.GetLastError(), pdf::status::FileNotFound);
  EXPECT_EQ(document.GetImageCount(), 0);
  EXPECT_EQ(document.WriteFile(), -1);  // no name, and no page either
  EXPECT_EQ(document.SetFontEmbedding("", 1), -1);
  // The embedding option 3 is out of range, while 2 is accepted at the end of this test.
  EXPECT_EQ(document.SetFontEmbedding("Arial", 3), -1);
  EXPECT_EQ(document.SetEmbeddingOptions(0, 2, 0), -1);
  EXPECT_EQ(document.SetFontEmbedding("Arial", 2), 0);
}

TEST_F(BuildDocument, TurnsAddressesOnItsPagesIntoLinksWhenAsked) {
  // The writer works in thousandths of an inch, so a text at 1000 lies one inch, or 72 points,
  // from the edge.
  pages::PageWriter writer(8500, 11000);
  std::uint16_t font = writer.createFont({.height = pages::heightForPoints(12), .face = "Arial"});
  writer.selectObject(font);
  writer.textOut({1000, 1000}, "Pay online at https://pay.example.com/acme today.");
  writer.textOut({1000, 2000}, "Questions: billing@example.com");
  writer.textOut({1000, 3000}, "No address on this line.");
  std::string error;
  ASSERT_TRUE(writer.save(page, error));

  PdfBuildDocument document;
  document.Init();
  document.EnableLinkAnalyzer(1);
  document.AddImageFile(page);
  document.NewPage(0, PdfUnits::Points, 612, 792, 0, 0);
  document.PlaceImage(1, 0, 0, 612, 792);
  document.EndPage();
  ASSERT_EQ(document.WriteFile(out), 0);
  EXPECT_TRUE(pdftest::checksClean(out));

  std::vector<std::vector<nlohmann::json>> annotations = pdftest::pageAnnotations(out);
  ASSERT_EQ(annotations.size(), 1u);
  // Two of the three lines hold an address, so the third must not produce a link.
  ASSERT_EQ(annotations[0].size(), 2u);
  // The u: prefix belongs to qpdf's JSON form of a text string and not to the link. An e-mail
  // address gains the mailto: scheme.
  EXPECT_EQ(annotations[0][0]["/A"]["/URI"], "u:https://pay.example.com/acme");
  EXPECT_EQ(annotations[0][1]["/A"]["/URI"], "u:mailto:billing@example.com");
  // The first link lies on the first line (an inch down), right of its start.
  nlohmann::json rect = annotations[0][0]["/Rect"];
  // PDF coordinates rise from the bottom of the page, so the line one inch down lies at 792 - 72 =
  // 720. The rectangle must reach above about 718 and begin below 720, and start more than 60
  // points past the margin because words come before the address.
  EXPECT_GT(rect[0].get<double>(), 72 + 60);
  EXPECT_GT(rect[3].get<double>(), 792 - 72 - 2);
  EXPECT_LT(rect[1].get<double>(), 792 - 72);
}

}  // namespace
}  // namespace kv
