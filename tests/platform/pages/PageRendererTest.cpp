/*
 * Draws pages made with PageWriter and checks the outcome in three forms: pixels in memory, a PNG
 * file and a PDF. Most pixel tests go through drawn, which turns the page into bytes, reads it
 * back and renders it, so writer, reader and renderer are tested as one chain. Pages have 1000
 * units to the inch, and expected positions are worked out from that and the resolution. Text
 * tests reduce the raster to the box around its dark pixels and compare that with font measures.
 * PDF tests share two saved pages and question the finished file with poppler's tools.
 */
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "platform/pages/PageReader.h"
#include "platform/pages/PageRenderer.h"
#include "platform/pages/PageWriter.h"
#include "platform/pages/TextDump.h"
#include "tests/platform/pages/PageTestSupport.h"

namespace kv::pages {
namespace {

constexpr std::uint32_t Black = 0xFF000000;

// Problems are recorded with EXPECT because ASSERT works only in functions that return nothing. If
// drawing fails, the caller gets an empty raster.
PageRaster drawn(const PageWriter& page, double dotsPerInch) {
  PageReadResult read = readPage(page.bytes());
  EXPECT_TRUE(read) << read.error;
  std::string error;
  auto raster = renderRaster(*read.page, dotsPerInch, error);
  EXPECT_TRUE(raster) << error;
  return raster ? *raster : PageRaster{};
}

// A 2-inch square page drawn at 100 dots per inch: one pixel is 10 units.
PageWriter redShapesPage() {
  PageWriter page(2000, 2000);
  page.selectObject(page.createBrush({BrushStyle::Solid, {255, 0, 0}}));
  // Without an outline, pixels close to a shape's edge show the brush alone.
  page.selectObject(page.createPen({PenStyle::Null, 0, {}}));
  return page;
}

struct Probe {
  int x;
  int y;
  std::uint32_t color;
};

struct ShapeCase {
  const char* name;
  std::function<void(PageWriter&)> draw;
  std::vector<Probe> probes;
};

// The boxes span pixels 50 to 150. For the ellipse, (55, 55) is 45 pixels off the centre each way,
// about 64 in all and beyond the radius of 50. The round corners are 600 units across, a radius of
// 30 pixels around (80, 80), so (52, 52), about 40 away, stays white. The triangle points upward:
// at row 60 it is only 5 pixels wide on each side of the middle. Each of the two picture pixels is
// stretched over 50 columns.
const ShapeCase ShapeCases[] = {
    {"Rectangle", [](PageWriter& p) { p.rectangle({500, 500, 1500, 1500}); },
     {{100, 100, Red}, {52, 52, Red}, {40, 100, White}, {100, 160, White}}},
    {"Ellipse", [](PageWriter& p) { p.ellipse({500, 500, 1500, 1500}); },
     {{100, 100, Red}, {100, 52, Red}, {55, 55, White}, {145, 145, White}}},
    {"RoundRect", [](PageWriter& p) { p.roundRect({500, 500, 1500, 1500}, 600, 600); },
     {{100, 100, Red}, {100, 52, Red}, {52, 100, Red}, {52, 52, White}, {148, 148, White}}},
    {"Polygon", [](PageWriter& p) { p.polygon(std::vector<Point>{{500, 1500}, {1500, 1500}, {1000, 500}}); },
     {{100, 140, Red}, {100, 60, Red}, {60, 60, White}, {140, 60, White}}},
    {"ImageFillsItsRectangle",
     [](PageWriter& p) {
       // Two pixels, red then blue, stretched over a 1000 x 500 box.
       p.image({500, 500, 1500, 1000}, {2, 1, testing::twoPixelDib()});
     },
     {{70, 75, Red}, {130, 75, 0xFF0000FF}, {100, 110, White}, {40, 75, White}}},
};

class Shape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shape, FillsWhereItStandsAndNowhereElse) {
  PageWriter page = redShapesPage();
  GetParam().draw(page);
  PageRaster raster = drawn(page, 100);
  // The probes are given in pixels of a 200-pixel page, so a wrong size stops the test before they
  // are read.
  ASSERT_EQ(raster.width, 200);
  for (const Probe& probe : GetParam().probes) {
    EXPECT_EQ(raster.pixel(probe.x, probe.y), probe.color) << "at " << probe.x << "," << probe.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Shape, ::testing::ValuesIn(ShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageRenderer, LineTakesThePensWidthAndColour) {
  PageWriter page(2000, 2000);
  // 50 units are 5 pixels, centred on the line: rows 97.5 to 102.5 around row 100, which leaves
  // row 90 white.
  page.selectObject(page.createPen({PenStyle::Solid, 50, {0, 0, 0}}));
  page.moveTo({200, 1000});
  page.lineTo({1800, 1000});
  page.lineTo({1800, 1800});  // from where the last line ended
  PageRaster raster = drawn(page, 100);
  EXPECT_EQ(raster.pixel(100, 100), Black);
  EXPECT_EQ(raster.pixel(100, 90), White);
  EXPECT_EQ(raster.pixel(180, 150), Black);
  EXPECT_EQ(raster.pixel(150, 150), White);
}

// Counts columns from `from` up to but not including `to`. Only the blue byte is looked at, which
// is enough for black on white; red or yellow would count as dark too.
int blackPixelsInRow(const PageRaster& raster, int y, int from, int to) {
  int n = 0;
  for (int x = from; x < to; ++x) n += (raster.pixel(x, y) & 0xFF) < 128 ? 1 : 0;
  return n;
}

TEST(PageRenderer, DashedPenLeavesGaps) {
  PageWriter page(2000, 2000);
  page.selectObject(page.createPen({PenStyle::Dash, 20, {0, 0, 0}}));
  page.moveTo({0, 1000});
  page.lineTo({2000, 1000});
  PageRaster raster = drawn(page, 100);
  int black = blackPixelsInRow(raster, 100, 0, 200);
  // A solid line would darken about 200 pixels and a missing one none. The wide limits allow for
  // different dash lengths.
  EXPECT_GT(black, 80);
  EXPECT_LT(black, 180);
}

TEST(PageRenderer, HatchedBrushCoversPartOfTheBoxOverItsBackground) {
  PageWriter page = redShapesPage();
  // Replaces the red brush, while the null pen stays selected and adds no outline.
  page.selectObject(page.createBrush({BrushStyle::Hatched, {0, 0, 0}, Hatch::Cross}));
  page.setBkMode(BkMode::Opaque);
  page.setBkColor({255, 255, 0});
  page.rectangle({0, 0, 2000, 2000});
  PageRaster raster = drawn(page, 100);
  int black = 0, yellow = 0;
  for (std::uint32_t p : raster.pixels) {
    // The colour is compared as one number, so the red byte weighs most. That works here because
    // pixels blended between black and yellow rise in red and green together. The page has 200 x
    // 200 = 40000 pixels, so yellow has to cover more than half of it.
    black += (p & 0xFFFFFF) < 0x404040 ? 1 : 0;
    yellow += p == 0xFFFFFF00 ? 1 : 0;
  }
  EXPECT_GT(black, 1000);
  EXPECT_GT(yellow, 20000);
}

// ---- text: where it lands ----

struct InkBox {
  // The start values lose against any real pixel, so the first dark one sets all four sides. Right
  // and bottom lie one past the last dark pixel, which makes right - left the width. On a page
  // without ink, right stays -1.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

InkBox inkOf(const PageRaster& raster) {
  InkBox box;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if ((raster.pixel(x, y) & 0xFF) >= 128) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x + 1);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

// "HHH" in Arial is drawn with its metric twin: the H is 0.722 em wide with
// even side bearings, its ink stands on the baseline, and the cell has an
// ascent of 0.905 em and a descent of 0.212 em.
constexpr double Em = 139;  // 10 points in thousandths of an inch
// One pixel is about 3.33 units, and the tolerance of one point, about 13.9 units, is a little
// over 4 pixels.
constexpr double Dpi = 300;
constexpr double UnitsPerPixel = 1000 / Dpi;
constexpr double OnePoint = 1000.0 / 72;

struct AlignCase {
  const char* name;
  std::uint16_t align;
  double inkCenterFromX;     // em
  double inkBottomFromY;     // em
};

// Three letters of 0.722 em are 2.166 em wide, so the ink's centre is half of that, 1.083 em, to
// the right of a left-aligned point and as far to the left of a right-aligned one. Under Top the
// baseline is the ascent below the point; under Bottom it is the descent above it, hence the minus
// sign.
const AlignCase AlignCases[] = {
    {"LeftTop", TextAlign::Left | TextAlign::Top, 1.083, 0.905},
    {"RightTop", TextAlign::Right | TextAlign::Top, -1.083, 0.905},
    {"CenterBaseline", TextAlign::Center | TextAlign::Baseline, 0, 0},
    {"LeftBottom", TextAlign::Left | TextAlign::Bottom, 1.083, -0.212},
};

class TextPlacement : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextPlacement, InkStandsWithinAPointOfWhereTheDumpSays) {
  PageWriter page(4000, 1000);
  page.setBkMode(BkMode::Transparent);
  page.selectObject(page.createFont({.height = heightForPoints(10), .face = "Arial"}));
  page.setTextAlign(GetParam().align);
  page.textOut({2000, 500}, "HHH");

  auto items = textItemsOf(*readPage(page.bytes()).page, 1);
  // The count must hold before items[0] is read below.
  ASSERT_EQ(items.size(), 1u);
  InkBox ink = inkOf(drawn(page, Dpi));
  ASSERT_GE(ink.right, 0) << "nothing drawn";

  double inkCenter = (ink.left + ink.right) / 2.0 * UnitsPerPixel;
  double inkBottom = ink.bottom * UnitsPerPixel;
  // The dump's own position is the starting point, so this fails when dump and drawing disagree.
  // For LeftTop the centre belongs 1.083 x 139, about 151 units, to the right of it.
  EXPECT_NEAR(inkCenter, items[0].x + GetParam().inkCenterFromX * Em, OnePoint);
  EXPECT_NEAR(inkBottom, items[0].y + GetParam().inkBottomFromY * Em, OnePoint);
  // The ink is narrower than the three advances by the outer bearings, 0.079 em on each side:
  // 2.008 em, or about 279 units.
  EXPECT_NEAR((ink.right - ink.left) * UnitsPerPixel, (3 * 0.722 - 2 * 0.079) * Em, OnePoint);
}

INSTANTIATE_TEST_SUITE_P(Table, TextPlacement, ::testing::ValuesIn(AlignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageRenderer, RotatedTextRunsUpwardFromItsPoint) {
  PageWriter page(2000, 2000);
  page.setBkMode(BkMode::Transparent);
  // The escapement is in tenths of a degree, so 900 is a quarter turn anticlockwise.
  page.selectObject(page.createFont({.height = heightForPoints(10), .escapement = 900, .face = "Arial"}));
  page.textOut({1000, 1500}, "HHH");
  InkBox ink = inkOf(drawn(page, Dpi));
  // The baseline turns into a vertical line right of the point, the text above it.
  EXPECT_NEAR(ink.right * UnitsPerPixel, 1000 + 0.905 * Em, OnePoint);
  // Along the upward line the first letter's bearing moves the ink's lower end up by 11 units to
  // 1489, and the far end of the third letter comes to about 1210.
  EXPECT_NEAR(ink.bottom * UnitsPerPixel, 1500 - 0.079 * Em, OnePoint);
  EXPECT_NEAR(ink.top * UnitsPerPixel, 1500 - (3 * 0.722 - 0.079) * Em, OnePoint);
}

// Rows dark across the whole ink width: underline and strike-out rows (the
// gaps between the letters keep every other row from counting).
int fullWidthRows(const PageRaster& raster) {
  // A row counts when at least nine tenths of the ink's width is dark. The crossbars of "HHH" do
  // not reach that: two gaps of 0.158 em in 2.008 em of ink leave about 84 percent. Without ink
  // the loop does not run and the result is 0.
  InkBox ink = inkOf(raster);
  int rows = 0;
  for (int y = ink.top; y < ink.bottom; ++y) {
    int dark = blackPixelsInRow(raster, y, ink.left, ink.right);
    rows += dark * 10 >= (ink.right - ink.left) * 9 ? 1 : 0;
  }
  return rows;
}

// The limits are ranges because the thickness in whole pixels depends on how a line falls on the
// pixel grid. "Both" doubles the limits of a single line.
struct TextLineCase {
  const char* name;
  bool underline;
  bool strikeOut;
  int fewestRows;
  int mostRows;
};

// A line is about 0.07 em thick: 2 to 3 pixels of a 10-point font at 300 dpi.
const TextLineCase TextLineCases[] = {
    {"Plain", false, false, 0, 0},
    {"Underline", true, false, 1, 5},
    {"StrikeOut", false, true, 1, 5},
    {"Both", true, true, 2, 10},
};

class TextLines : public ::testing::TestWithParam<TextLineCase> {};

TEST_P(TextLines, AreThinLinesAcrossTheText) {
  PageWriter page(4000, 1000);
  page.setBkMode(BkMode::Transparent);
  page.selectObject(page.createFont({.height = heightForPoints(10), .underline = GetParam().underline,
                                     .strikeOut = GetParam().strikeOut, .face = "Arial"}));
  page.textOut({1000, 300}, "HHH");
  int rows = fullWidthRows(drawn(page, Dpi));
  EXPECT_GE(rows, GetParam().fewestRows);
  EXPECT_LE(rows, GetParam().mostRows);
}

INSTANTIATE_TEST_SUITE_P(Table, TextLines, ::testing::ValuesIn(TextLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageRenderer, CellHeightFontIsSizedByItsAscentAndDescent) {
  // A positive height is the cell: 1.117 em for this font, so 155 units of
  // cell make the same 139-unit character as a height of -139.
  PageWriter byCell(4000, 1000), byEm(4000, 1000);
  // The pairs hold pointers, so the loop writes to the two pages themselves and not to copies.
  for (auto [page, height] : {std::pair{&byCell, 155}, std::pair{&byEm, -139}}) {
    page->setBkMode(BkMode::Transparent);
    page->selectObject(page->createFont({.height = static_cast<std::int16_t>(height), .face = "Arial"}));
    page->textOut({1000, 300}, "HHH");
  }
  InkBox cell = inkOf(drawn(byCell, Dpi));
  InkBox em = inkOf(drawn(byEm, Dpi));
  EXPECT_NEAR(cell.right - cell.left, em.right - em.left, 2);
  EXPECT_NEAR(cell.bottom, em.bottom, 2);
}

TEST(PageRenderer, OpaqueBackgroundFillsTheTextCellOnly) {
  PageWriter page(2000, 1000);
  page.selectObject(page.createFont({.height = heightForPoints(10), .face = "Arial"}));
  page.setBkColor({255, 255, 0});  // the background mode starts opaque
  page.textOut({500, 500}, "HHH");
  PageRaster raster = drawn(page, 100);
  // Turns units into pixels at 10 units each and drops the fraction. The cell ends at 500 + 1.117
  // x 139, about 655 units, so its last probe is row 64. The text ends near 802 units, and column
  // 82 is already paper.
  auto px = [](double units) { return static_cast<int>(units / 10); };
  EXPECT_EQ(raster.pixel(px(500) + 1, px(500) + 1), 0xFFFFFF00);           // cell's top-left corner
  EXPECT_EQ(raster.pixel(px(500) + 1, px(500 + 1.117 * Em) - 1), 0xFFFFFF00);  // its bottom-left
  EXPECT_EQ(raster.pixel(px(500) + 1, px(500) - 2), White);
  EXPECT_EQ(raster.pixel(px(500 + 2.17 * Em) + 2, px(520)), White);
}

TEST(PageRenderer, ClippedTextStopsAtItsRectangle) {
  PageWriter page(4000, 1000);
  page.setBkMode(BkMode::Transparent);
  page.selectObject(page.createFont({.height = heightForPoints(10), .face = "Arial"}));
  // Ten letters would run about 1004 units, far past the rectangle's right side at 1200.
  page.textOut({1000, 500}, "HHHHHHHHHH", {1000, 500, 1200, 700});
  InkBox ink = inkOf(drawn(page, Dpi));
  // One extra pixel is allowed for an edge that falls inside a pixel. The lower limit of 1150
  // makes sure that the text was cut and not left out.
  EXPECT_LE(ink.right * UnitsPerPixel, 1200 + UnitsPerPixel);
  EXPECT_GT(ink.right * UnitsPerPixel, 1150);
}

// Reports print on threads of their own; each thread's drawing must come
// out as it does alone.
TEST(PageRenderer, PagesDrawnOnSeveralThreadsComeOutTheSame) {
  PageWriter page = redShapesPage();
  page.ellipse({200, 200, 900, 900});
  page.selectObject(page.createFont({.height = heightForPoints(14), .underline = true, .face = "Times New Roman"}));
  page.textOut({200, 1200}, "Statement of Account");
  // The page is copied out because the read result is a temporary that is gone after this
  // statement.
  Page parsed = *readPage(page.bytes()).page;
  std::string error;
  PageRaster alone = *renderRaster(parsed, 100, error);

  // Several threads may add to this at once, so it has to be atomic.
  std::atomic<int> differing = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The threads share the page and the first raster by reference and only read them; the error
    // text and the new raster belong to each thread. The references stay good because the threads
    // are joined before the test ends.
    threads.emplace_back([&] {
      for (int round = 0; round < 3; ++round) {
        std::string threadError;
        auto raster = renderRaster(parsed, 100, threadError);
        if (!raster || raster->pixels != alone.pixels) ++differing;
      }
    });
  }
  // Joining comes before the count is read, and a thread object destroyed while still joinable
  // would end the program.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(differing, 0);
}

// 8.5 by 11 inches at 50 dots per inch are 425 by 550 pixels. The black box covers the top-left
// quarter, about 212 by 275, so (100, 100) is inside it and (300, 400) is outside.
TEST(PageRenderer, PngHasThePageSizeAtItsResolution) {
  testing::ScratchFolder folder;
  PageWriter page(8500, 11000);
  page.selectObject(page.createBrush({BrushStyle::Solid, {0, 0, 0}}));
  page.rectangle({0, 0, 4250, 5500});
  std::string error;
  ASSERT_TRUE(page.save(folder / "p.wmf", error));
  ASSERT_TRUE(renderPng(folder / "p.wmf", folder / "p.png", 50, error)) << error;
  cairo_surface_t* png = cairo_image_surface_create_from_png((folder / "p.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 425);
  EXPECT_EQ(cairo_image_surface_get_height(png), 550);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(png));
  // Cairo gives the stride in bytes; divided by 4 it steps through 32-bit pixels. The top byte is
  // masked off below because it means nothing in a picture without alpha.
  int stride = cairo_image_surface_get_stride(png) / 4;
  EXPECT_EQ(data[100 * stride + 100] & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(data[400 * stride + 300] & 0xFFFFFF, 0xFFFFFFu);
  cairo_surface_destroy(png);
}

TEST(PageRenderer, PngOfADamagedPageSaysWhichFile) {
  testing::ScratchFolder folder;
  std::ofstream(folder / "bad.wmf") << "not a page";
  std::string error;
  EXPECT_FALSE(renderPng(folder / "bad.wmf", folder / "bad.png", 50, error));
  EXPECT_NE(error.find((folder / "bad.wmf").string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder / "bad.png"));
}

// ---- PDF ----

class PdfOfPages : public ::testing::Test {
protected:
  // The two pages differ in paper direction and font, which lets the tests tell them apart by page
  // size and by embedded font.
  void SetUp() override {
    PageWriter portrait(8500, 11000);
    portrait.setBkMode(BkMode::Transparent);
    portrait.selectObject(portrait.createFont({.height = heightForPoints(12), .face = "Arial"}));
    portrait.textOut({1000, 1000}, "Customer List");
    PageWriter landscape(11000, 8500);
    landscape.setBkMode(BkMode::Transparent);
    landscape.selectObject(landscape.createFont({.height = heightForPoints(12), .face = "Times New Roman"}));
    // The bytes are Windows-1252: E9 is é, 80 the euro sign and 96 an en dash. The literal is
    // split after \x80 because the escape would otherwise take in the 5 that follows.
    landscape.textOut({1000, 1000}, "Caf\xE9 \x80" "5 \x96 done");
    std::string error;
    ASSERT_TRUE(portrait.save(folder / "1.wmf", error)) << error;
    ASSERT_TRUE(landscape.save(folder / "2.wmf", error)) << error;
    pages = {folder / "1.wmf", folder / "2.wmf"};
  }

  // Runs a poppler tool on the PDF; `after` follows the file name ("-" sends text to standard output).
  std::string tool(const std::string& command, const std::string& after = "") {
    return testing::commandOutput(command + " " + testing::quoted(pdf) + " " + after);
  }

  // Must stay above `pdf`, whose initial value is built from it; members are initialised in the
  // order they are declared.
  testing::ScratchFolder folder;
  std::vector<std::filesystem::path> pages;
  std::filesystem::path pdf = folder / "report.pdf";
};

TEST_F(PdfOfPages, OnePageAFileEachOfItsOwnSize) {
  std::string error;
  ASSERT_TRUE(renderPdf(pages, pdf, error)) << error;
  // The page range makes pdfinfo list a size for each page. At 72 points to the inch, 8500 units
  // are 612 points and 11000 are 792.
  std::string info = tool("pdfinfo -f 1 -l 2");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page +1 size: +612 x 792 pts)"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page +2 size: +792 x 612 pts)"))) << info;
}

TEST_F(PdfOfPages, TextStaysTextInEmbeddedSubsetFonts) {
  std::string error;
  ASSERT_TRUE(renderPdf(pages, pdf, error)) << error;
  EXPECT_NE(tool("pdftotext -f 1 -l 1", "-").find("Customer List"), std::string::npos);
  EXPECT_NE(tool("pdftotext -f 2 -l 2", "-").find("Café €5 – done"), std::string::npos);
  std::string fonts = tool("pdffonts");
  // The plus sign follows the tag that a PDF puts before the name of a subset font.
  EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(\+LiberationSans\S*\s.*yes\s+yes)"))) << fonts;
  EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(\+LiberationSerif\S*\s.*yes\s+yes)"))) << fonts;
}

TEST_F(PdfOfPages, WordsStandWhereThePageSaysWithinAPoint) {
  std::string error;
  ASSERT_TRUE(renderPdf(pages, pdf, error)) << error;
  std::string boxes = tool("pdftotext -f 1 -l 1 -bbox", "-");
  std::smatch word;
  // The pattern contains a bracket followed by a quote, which would end a plain raw string, so
  // this one has the delimiter xx.
  ASSERT_TRUE(std::regex_search(boxes, word, std::regex(R"xx(xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>Customer<)xx")))
      << boxes;
  // One inch from the left and the top; the word box starts at the cell's top.
  EXPECT_NEAR(std::stod(word[1]), 72.0, 1.0);
  EXPECT_NEAR(std::stod(word[2]), 72.0, 1.0);
}

TEST_F(PdfOfPages, LogoRepeatedOnEveryPageIsStoredOnce) {
  std::vector<std::filesystem::path> logoPages;
  for (int i = 1; i <= 3; ++i) {
    PageWriter page(8500, 11000);
    page.image({500, 500, 2500, 1500}, {2, 1, testing::twoPixelDib()});
    // A second, different picture: one grey pixel of 24 bits with its padding byte. With two
    // pictures the test also shows that sharing does not merge unlike ones.
    page.image({500, 2000, 2500, 3000}, {1, 1, {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 0}});
    std::string error;
    logoPages.push_back(folder / (std::to_string(i) + "-logo.wmf"));
    ASSERT_TRUE(page.save(logoPages.back(), error));
  }
  std::string error;
  ASSERT_TRUE(renderPdf(logoPages, pdf, error)) << error;
  // pdfimages lists each use of a picture with the object that holds it.
  std::string list = tool("pdfimages -list");
  std::set<std::string> objects;
  // Seven columns stand between the word "image" and the object number, which is the part
  // captured. The heading lines do not match and are passed over.
  std::regex row(R"(^\s*\d+\s+\d+\s+image\s+(?:\S+\s+){7}(\d+)\s+0\s)");
  std::istringstream lines(list);
  int uses = 0;
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row)) {
      ++uses;
      objects.insert(m[1]);
    }
  }
  // Two pictures on three pages make 6 uses, which must lead to just 2 stored objects.
  EXPECT_EQ(uses, 6) << list;
  EXPECT_EQ(objects.size(), 2u) << list;
}

TEST_F(PdfOfPages, DamagedPageLeavesNoPdfBehind) {
  // Only the second page is spoiled, so the failure comes with a good page ahead of it. Neither
  // the PDF nor its ".part" file may remain.
  std::ofstream(folder / "2.wmf", std::ios::trunc) << "damaged";
  std::string error;
  EXPECT_FALSE(renderPdf(pages, pdf, error));
  EXPECT_NE(error.find((folder / "2.wmf").string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_FALSE(std::filesystem::exists(folder / "report.pdf.part"));
}

TEST_F(PdfOfPages, UnwritableTargetIsAnError) {
  std::string error;
  // The folder "missing" is never created, so the file cannot be opened there.
  EXPECT_FALSE(renderPdf(pages, folder / "missing" / "report.pdf", error));
  EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
}

TEST_F(PdfOfPages, DrawnIntoAnotherPaperSizeThePageFillsIt) {
  // What the PDF writer does with a paper size of its own: the page scales to it.
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 595, 842);
  cairo_t* cr = cairo_create(surface);
  drawPage(cr, *readPageFile(pages[0]).page, 595, 842);
  cairo_show_page(cr);
  cairo_destroy(cr);
  // Destroying the surface finishes the PDF on disk, so it has to happen before the tools read the
  // file.
  cairo_surface_destroy(surface);
  std::string boxes = tool("pdftotext -bbox", "-");
  std::smatch word;
  ASSERT_TRUE(std::regex_search(boxes, word, std::regex(R"xx(xMin="([0-9.]+)"[^>]*>Customer<)xx"))) << boxes;
  // The page is 612 points wide and is squeezed to 595, so one inch from the left becomes 72 x 595
  // / 612 = 70 points.
  EXPECT_NEAR(std::stod(word[1]), 72.0 * 595 / 612, 1.0);
  EXPECT_TRUE(std::regex_search(tool("pdfinfo"), std::regex(R"(595 x 842 pts \(A4\))")));
}

}  // namespace
}  // namespace kv::pages
