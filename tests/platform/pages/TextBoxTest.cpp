// A dumped text's box holds the ink the renderer draws for it, whatever its
// alignment, and hugs it: overlap checks built on it find texts that run
// into each other on paper, and no others.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/pages/PageReader.h"
#include "platform/pages/PageRenderer.h"
#include "platform/pages/PageWriter.h"
#include "platform/pages/TextBox.h"
#include "platform/pages/TextDump.h"
#include "tests/platform/pages/PageTestSupport.h"

namespace kv::pages {
namespace TextBoxTestInternal {

constexpr double Dpi = 200;
constexpr double ThousandthsPerPixel = 1000.0 / Dpi;

struct BoxCase {
  const char* face;
  int points;
  bool bold;
  std::uint16_t align;
  const char* text;
};

const BoxCase BoxCases[] = {
    {"Arial", 10, false, TextAlign::Left | TextAlign::Top, "Invoice #:"},
    {"Arial", 12, true, TextAlign::Right | TextAlign::Top, "Redstone Builders Supply"},
    {"Arial Narrow", 9, false, TextAlign::Center | TextAlign::Baseline, "Page 1 of 12"},
    {"Times New Roman", 14, false, TextAlign::Left | TextAlign::Bottom, "Wall Street"},
    {"Courier New", 8, true, TextAlign::Right | TextAlign::Baseline, "B92101"},
    {"Arial", 10, false, TextAlign::Left | TextAlign::Top, "   0.00%  "},
};

// The smallest rectangle of the raster holding every dark pixel, in
// thousandths of an inch.
TextBox inkOf(const PageRaster& raster) {
  int left = raster.width, top = raster.height, right = -1, bottom = -1;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if ((raster.pixel(x, y) & 0xFF) > 0x80) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  return {left * ThousandthsPerPixel, top * ThousandthsPerPixel, right * ThousandthsPerPixel,
          bottom * ThousandthsPerPixel};
}

class TextBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(TextBoxes, HoldTheInkOfTheTextAsTheRendererDrawsIt) {
  const BoxCase& c = GetParam();
  PageWriter writer(8500, 2000);
  writer.setBkMode(BkMode::Transparent);
  writer.selectObject(writer.createFont({.height = heightForPoints(c.points),
                                         .weight = c.bold ? FontWeight::Bold : FontWeight::Normal,
                                         .face = c.face}));
  writer.setTextAlign(c.align);
  writer.textOut({4000, 1000}, c.text);
  std::vector<std::uint8_t> bytes = writer.bytes();
  PageReadResult read = readPage(bytes);
  ASSERT_TRUE(read) << read.error;
  std::vector<TextItem> items = textItemsOf(*read.page, 1);
  ASSERT_EQ(items.size(), 1u);
  std::string error;
  std::optional<PageRaster> raster = renderRaster(*read.page, Dpi, error);
  ASSERT_TRUE(raster) << error;

  TextBox box = textBoxOf(items[0]);
  TextBox ink = inkOf(*raster);
  // Two pixels allow for the raster's rounding.
  constexpr double Slack = 2 * ThousandthsPerPixel;
  EXPECT_LE(box.left, ink.left + Slack);
  EXPECT_GE(box.right, ink.right - Slack);
  EXPECT_LE(box.top, ink.top + Slack);
  EXPECT_GE(box.bottom, ink.bottom - Slack);
  // The box is the text's own: its sides lie near the ink's, blanks left
  // out.
  EXPECT_NEAR(box.left, ink.left, 4 * ThousandthsPerPixel);
  EXPECT_NEAR(box.right, ink.right, 4 * ThousandthsPerPixel);
}

INSTANTIATE_TEST_SUITE_P(Table, TextBoxes, ::testing::ValuesIn(BoxCases));

// Arial Narrow is drawn condensed: the same words take about four fifths of
// Arial's width, as on the forms that were laid out in it.
TEST(TextBox, ArialNarrowIsDrawnCondensed) {
  TextItem wide{.face = "Arial", .points = 10, .text = "Invoice #: B92101"};
  TextItem narrow = wide;
  narrow.face = "Arial Narrow";
  double ratio = textBoxOf(narrow).width() / textBoxOf(wide).width();
  EXPECT_GT(ratio, 0.75);
  EXPECT_LT(ratio, 0.88);
}

}  // namespace TextBoxTestInternal
}  // namespace kv::pages
