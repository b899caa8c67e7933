/*
 * Follows pictures from a file to a drawn page: files written with gdk-pixbuf or cairo go through
 * loadImageAsDib, and the bitmap it gives is either put on a page and drawn by renderRaster or
 * unpacked by decodeDib. A second group skips the files and hands decodeDib bitmaps put together
 * byte by byte, both good and damaged. Colours are compared as 0xAARRGGBB numbers throughout.
 * Files are made in a scratch folder that each test creates for itself.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fstream>

#include "platform/pages/PageImage.h"
#include "platform/pages/PageReader.h"
#include "platform/pages/PageRenderer.h"
#include "platform/pages/PageWriter.h"
#include "tests/platform/pages/PageTestSupport.h"

namespace kv::pages {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Both have full alpha, as decoded and drawn pixels do, so they can be compared with whole pixels
// without a mask.
constexpr std::uint32_t Green = 0xFF00FF00;
constexpr std::uint32_t Blue = 0xFF0000FF;

// A picture of four 8-pixel quadrants: red, green above blue, white.
void writeQuadrants(const std::filesystem::path& file, const char* type) {
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16);
  guchar* pixels = gdk_pixbuf_get_pixels(picture);
  int stride = gdk_pixbuf_get_rowstride(picture);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Rows are reached through the stride because gdk-pixbuf may pad them. A pixel takes three
      // bytes, red first, since the picture was made without alpha.
      guchar* p = pixels + y * stride + x * 3;
      std::uint32_t c = y < 8 ? (x < 8 ? Red : Green) : (x < 8 ? Blue : White);
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
    }
  }
  // The options are key and value pairs ended by a null. For png and bmp the key itself is null,
  // so the list ends before "100" is looked at; for jpeg the pair asks for quality 100, which
  // keeps the colours close.
  ASSERT_TRUE(gdk_pixbuf_save(picture, file.c_str(), type, nullptr, type == std::string("jpeg") ? "quality" : nullptr,
                              "100", nullptr));
  g_object_unref(picture);
}

// Which of the four colours a pixel is closest to (JPEG shifts them a little).
std::uint32_t nearest(std::uint32_t pixel) {
  std::uint32_t best = 0;
  // Larger than the greatest possible distance, 3 x 255 = 765, so the first colour tried is always
  // taken.
  int bestDistance = 1 << 30;
  for (std::uint32_t c : {Red, Green, Blue, White}) {
    int d = 0;
    // The distance is the sum of the differences in red, green and blue; alpha is left out. A
    // pixel 0xFFFE0100 is 1 + 1 + 0 = 2 away from pure red. On a tie the earlier colour stays.
    for (int shift : {16, 8, 0}) d += std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((c >> shift) & 0xFF));
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

// The parameter serves both as the file's extension and as the type name given to gdk-pixbuf, so
// it must be a name that library knows: "jpeg", not "jpg".
class PictureFile : public ::testing::TestWithParam<const char*> {};

TEST_P(PictureFile, LandsUprightInItsRectangle) {
  testing::ScratchFolder folder;
  auto file = folder / (std::string("logo.") + GetParam());
  writeQuadrants(file, GetParam());
  std::string error;
  auto picture = loadImageAsDib(file, error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 16);
  EXPECT_EQ(picture->height, 16);

  // At 100 dots per inch a pixel is 10 units, so the box covers pixels 50 to 150 each way and the
  // quadrants meet at 100. The probes at 70 and 130 lie well inside a quadrant, away from blending
  // at the seams.
  PageWriter page(2000, 2000);
  page.image({500, 500, 1500, 1500}, *picture);
  auto raster = renderRaster(*readPage(page.bytes()).page, 100, error);
  ASSERT_TRUE(raster) << error;
  EXPECT_EQ(nearest(raster->pixel(70, 70)), Red);
  EXPECT_EQ(nearest(raster->pixel(130, 70)), Green);
  EXPECT_EQ(nearest(raster->pixel(70, 130)), Blue);
  EXPECT_EQ(nearest(raster->pixel(130, 130)), White);
  // This point is left of the box. It is compared exactly, without nearest, because no picture
  // touches the paper there.
  EXPECT_EQ(raster->pixel(30, 100), White);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureFile, ::testing::Values("png", "jpeg", "bmp"));

TEST(PageImage, TransparentPartsLieOverWhitePaper) {
  testing::ScratchFolder folder;
  auto file = folder / "clear.png";
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_rectangle(cr, 0, 0, 1, 1);
  cairo_set_source_rgba(cr, 0, 0, 1, 1);
  cairo_fill(cr);
  cairo_rectangle(cr, 1, 0, 1, 1);
  // Half of 0 plus half of white's 255 is 127.5, so the check below allows 2 either way for
  // rounding. The opaque blue pixel beside it must come through unchanged.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);

  std::string error;
  auto picture = loadImageAsDib(file, error);
  ASSERT_TRUE(picture) << error;
  auto decoded = decodeDib(picture->bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels[0], Blue);
  EXPECT_NEAR(decoded->pixels[1] & 0xFF, 128, 2);  // half-clear black over white is middle grey
}

// Two failures are told apart by their paths: a file that exists but is no picture, and one that
// does not exist.
TEST(PageImage, UnreadablePictureIsNamed) {
  testing::ScratchFolder folder;
  std::ofstream(folder / "logo.png") << "not a picture";
  std::string error;
  EXPECT_FALSE(loadImageAsDib(folder / "logo.png", error));
  EXPECT_NE(error.find((folder / "logo.png").string()), std::string::npos);
  EXPECT_FALSE(loadImageAsDib(folder / "missing.png", error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
}

// The size is read across and down, not as a square or the other way round.
TEST(PageImage, PictureSizeIsItsPixelsAcrossAndDown) {
  testing::ScratchFolder folder;
  auto file = folder / "wide.png";
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 48, 24);
  // A new pixbuf's memory is not cleared, so it is filled before it is saved.
  gdk_pixbuf_fill(picture, 0xFFFFFFFF);
  ASSERT_TRUE(gdk_pixbuf_save(picture, file.c_str(), "png", nullptr, nullptr));
  g_object_unref(picture);
  std::string error;
  auto size = pictureSizeOf(file, error);
  ASSERT_TRUE(size) << error;
  EXPECT_EQ(size->width, 48);
  EXPECT_EQ(size->height, 24);
  EXPECT_FALSE(pictureSizeOf(folder / "missing.png", error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
}

// A bitmap from its parts: info header, colour table, rows as given.
Bytes bitmap(int width, int height, int bits, std::vector<std::uint32_t> table, Bytes rows,
             std::uint32_t compression = 0) {
  // Fields are written low byte first, as the format wants. A negative height goes in as its two's
  // complement, -2 becoming 0xFFFFFFFE, and means that the top row comes first. The table's length
  // lands at offset 32, which the HugeColourTable case overwrites. The rows must already be padded
  // to four bytes by the caller.
  Bytes b;
  auto u16 = [&](std::uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  u32(40);
  u32(static_cast<std::uint32_t>(width));
  u32(static_cast<std::uint32_t>(height));
  u16(1);
  u16(static_cast<std::uint16_t>(bits));
  u32(compression);
  u32(static_cast<std::uint32_t>(rows.size()));
  u32(0);
  u32(0);
  u32(static_cast<std::uint32_t>(table.size()));
  u32(0);
  for (std::uint32_t c : table) u32(c);  // stored blue, green, red, 0: the same number as 0x00RRGGBB
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

struct DibCase {
  const char* name;
  Bytes dib;
  std::vector<std::uint32_t> pixels;  // top row first; empty: refused
};

// In OneBit the leading bits 1, 0, 1 pick red, black, red; in FourBits the half-bytes 1, 2, 0 pick
// green, blue, black. EightBitsBottomUp stores index 1 first, which is the bottom row, so green
// comes out last. HugeColourTable claims 0x7F0000FF colours with none present.
const DibCase DibCases[] = {
    {"OneBit", bitmap(3, 1, 1, {0x000000, 0xFF0000}, {0b10100000, 0, 0, 0}), {Red, 0xFF000000, Red}},
    {"FourBits", bitmap(3, 1, 4, {0, 0x00FF00, 0x0000FF}, {0x12, 0x00, 0, 0}), {Green, Blue, 0xFF000000}},
    {"EightBitsBottomUp", bitmap(1, 2, 8, {0xFF0000, 0x00FF00}, {1, 0, 0, 0, 0, 0, 0, 0}), {Red, Green}},
    {"TwentyFourBitsTopDown", bitmap(1, -2, 24, {}, {0, 0, 255, 0, 0, 255, 0, 0}), {Red, Green}},
    {"ThirtyTwoBits", bitmap(1, 1, 32, {}, {255, 0, 0, 0}), {Blue}},
    {"IndexBeyondTableIsBlack", bitmap(1, 1, 8, {0xFF0000}, {5, 0, 0, 0}), {0xFF000000}},
    {"RowsMissing", bitmap(4, 4, 24, {}, {1, 2, 3}), {}},
    {"CompressedKind", bitmap(1, 1, 8, {0}, {0, 0, 0, 0}, 1), {}},
    {"SixteenBits", bitmap(1, 1, 16, {}, {0, 0, 0, 0}), {}},
    {"HugeColourTable", [] { Bytes b = bitmap(1, 1, 8, {}, {0, 0, 0, 0}); b[32] = 0xFF; b[35] = 0x7F; return b; }(),
     {}},
    {"ZeroWidth", bitmap(0, 1, 24, {}, {0, 0, 0, 0}), {}},
    {"ShortHeader", Bytes(39, 0), {}},
};

class Bitmap : public ::testing::TestWithParam<DibCase> {};

TEST_P(Bitmap, DecodesOrRefuses) {
  auto decoded = decodeDib(GetParam().dib);
  // A refused case ends here, since the checks below need a decoded picture.
  if (GetParam().pixels.empty()) {
    EXPECT_FALSE(decoded);
    return;
  }
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels, GetParam().pixels);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Bitmap, ::testing::ValuesIn(DibCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::pages
