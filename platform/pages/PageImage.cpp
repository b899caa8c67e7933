/*
 * Loads picture files into the bitmaps that page records carry, and decodes such bitmaps back into
 * pixels. Size query and loader share uprightPicture, so the size reported is that of the bitmap
 * later stored. Writing produces one layout, 24 bits a pixel with the bottom row first, while
 * decoding accepts several depths and both row orders. The decoder checks every size against the
 * input before it reads a table or a row, because the reads themselves are unchecked.
 */
#include "platform/pages/PageImage.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <limits>
#include <memory>

namespace kv::pages {
namespace {

constexpr std::uint32_t InfoHeaderBytes = 40;
constexpr std::uint32_t UncompressedRgb = 0;
// A page record holds the source width and height as signed 16-bit numbers, so a longer side could
// not be written.
constexpr int LargestSide = std::numeric_limits<std::int16_t>::max();

// Gives back the one reference a PixbufPtr owns; unique_ptr does not call it for a null pointer.
struct PixbufUnref {
  void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};
using PixbufPtr = std::unique_ptr<GdkPixbuf, PixbufUnref>;

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  putU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Blends one channel with white; adding 127 rounds to the nearest value. Alpha 255 returns the
// channel unchanged, alpha 0 returns 255, and black at alpha 128 gives (0 + 32385 + 127) / 255 =
// 127.
std::uint8_t overWhite(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// A 24-bit, bottom-up bitmap of the picture, rows padded to 4 bytes.
std::vector<std::uint8_t> dibOf(const GdkPixbuf* picture) {
  int width = gdk_pixbuf_get_width(picture);
  int height = gdk_pixbuf_get_height(picture);
  int channels = gdk_pixbuf_get_n_channels(picture);
  bool alpha = gdk_pixbuf_get_has_alpha(picture);
  int rowStride = gdk_pixbuf_get_rowstride(picture);
  const guchar* pixels = gdk_pixbuf_read_pixels(picture);

  // Five pixels take 15 bytes and are padded to 16.
  std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> dib;
  dib.reserve(InfoHeaderBytes + stride * height);
  putU32(dib, InfoHeaderBytes);
  putU32(dib, static_cast<std::uint32_t>(width));
  // A positive height declares the rows bottom-up, which the loop below must match.
  putU32(dib, static_cast<std::uint32_t>(height));
  putU16(dib, 1);   // planes
  putU16(dib, 24);  // bits a pixel
  putU32(dib, UncompressedRgb);
  putU32(dib, static_cast<std::uint32_t>(stride * height));
  putU32(dib, 0);  // resolution: the page's rectangle gives the size
  putU32(dib, 0);
  putU32(dib, 0);  // colours used: no table
  putU32(dib, 0);
  for (int y = height - 1; y >= 0; --y) {
    // The pixbuf's own row stride is used because its rows can be padded too, and differently from
    // the bitmap's.
    const guchar* row = pixels + static_cast<std::size_t>(y) * rowStride;
    std::size_t written = 0;
    for (int x = 0; x < width; ++x) {
      const guchar* p = row + static_cast<std::size_t>(x) * channels;
      // Only pictures with alpha have a fourth channel; without it, p[3] would belong to the next
      // pixel or lie past the row.
      std::uint8_t a = alpha ? p[3] : 255;
      // Bitmaps store blue, green, red, the reverse of the pixbuf's order.
      dib.push_back(overWhite(p[2], a));
      dib.push_back(overWhite(p[1], a));
      dib.push_back(overWhite(p[0], a));
      written += 3;
    }
    dib.insert(dib.end(), stride - written, 0);
  }
  return dib;
}

// Little-endian reads at fixed offsets without bounds checks: the caller must first make sure that
// the whole number lies inside the span.
class DibSource {
public:
  explicit DibSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint32_t u32(std::size_t at) const {
    return u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
  }
  std::uint16_t u16(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }

private:
  std::span<const std::uint8_t> bytes_;
};

// Red goes in the high colour byte here, unlike Color::colorRef, which puts it in the lowest.
std::uint32_t opaque(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return 0xFF000000u | (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) | blue;
}

// The picture turned upright, or nothing with the reason.
PixbufPtr uprightPicture(const std::filesystem::path& file, std::string& error) {
  GError* failure = nullptr;
  PixbufPtr loaded(gdk_pixbuf_new_from_file(file.c_str(), &failure));
  if (!loaded) {
    error = "The picture " + file.string() + " could not be read";
    if (failure) error += std::string(": ") + failure->message;
    error += ".";
    // Freed only after its message has been copied into the error text.
    g_clear_error(&failure);
    return nullptr;
  }
  // Photographs carry their turn in their data; the page shows them upright.
  PixbufPtr picture(gdk_pixbuf_apply_embedded_orientation(loaded.get()));
  // When no turned picture could be made, the picture is used as loaded rather than refused.
  return picture ? std::move(picture) : std::move(loaded);
}

}  // namespace

std::optional<PictureSize> pictureSizeOf(const std::filesystem::path& file, std::string& error) {
  PixbufPtr picture = uprightPicture(file, error);
  if (!picture) return std::nullopt;
  return PictureSize{gdk_pixbuf_get_width(picture.get()), gdk_pixbuf_get_height(picture.get())};
}

std::optional<DibImage> loadImageAsDib(const std::filesystem::path& file, std::string& error) {
  PixbufPtr picture = uprightPicture(file, error);
  if (!picture) return std::nullopt;
  int width = gdk_pixbuf_get_width(picture.get());
  int height = gdk_pixbuf_get_height(picture.get());
  // Checked before dibOf, so no bitmap is built for a picture that cannot be stored.
  if (width > LargestSide || height > LargestSide) {
    error = "The picture " + file.string() + " is too large for a report page (" + std::to_string(width) + " x " +
            std::to_string(height) + " pixels).";
    return std::nullopt;
  }
  return DibImage{width, height, dibOf(picture.get())};
}

std::optional<DecodedDib> decodeDib(std::span<const std::uint8_t> dib) {
  // Covers all the fixed header reads below, the last of which ends at byte 36.
  if (dib.size() < InfoHeaderBytes) return std::nullopt;
  DibSource in(dib);
  std::uint32_t headerBytes = in.u32(0);
  auto width = static_cast<std::int32_t>(in.u32(4));
  auto height = static_cast<std::int32_t>(in.u32(8));
  std::uint16_t bitCount = in.u16(14);
  std::uint32_t compression = in.u32(16);
  std::uint32_t colorsUsed = in.u32(32);
  bool topDown = height < 0;
  // A longer header is accepted; the colour table is then looked for after its stated length, not
  // after 40 bytes.
  if (headerBytes < InfoHeaderBytes || headerBytes > dib.size() || compression != UncompressedRgb) return std::nullopt;
  // The smallest 32-bit value is ruled out before the height is negated, since its negation would
  // overflow.
  if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min() || width > LargestSide ||
      (topDown ? -height : height) > LargestSide) {
    return std::nullopt;
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return std::nullopt;
  int rows = topDown ? -height : height;

  // A count of 0 means a full table, 16 entries at 4 bits a pixel. At 24 and 32 bits a table is
  // optional and is only stepped over.
  std::size_t tableEntries = bitCount <= 8 ? (colorsUsed != 0 ? colorsUsed : (1u << bitCount)) : colorsUsed;
  // Dividing the space left avoids overflow from a huge count, and ensures that `bitsAt` stays
  // within the input, so the subtraction further down cannot wrap.
  if (tableEntries > (dib.size() - headerBytes) / 4) return std::nullopt;
  std::vector<std::uint32_t> table;
  for (std::size_t i = 0; i < tableEntries && bitCount <= 8; ++i) {
    std::size_t at = headerBytes + i * 4;
    table.push_back(opaque(dib[at + 2], dib[at + 1], dib[at]));
  }
  std::size_t bitsAt = headerBytes + tableEntries * 4;
  // Rows end on 32-bit boundaries: 10 pixels of 4 bits are 40 bits, stored in 8 bytes.
  std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
  if (stride * rows > dib.size() - bitsAt) return std::nullopt;

  DecodedDib image{width, rows, !topDown, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * rows)};
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* row = dib.data() + bitsAt + stride * static_cast<std::size_t>(r);
    // In a bottom-up bitmap of 3 rows, stored row 0 goes to output row 2.
    int y = topDown ? r : rows - 1 - r;
    std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if (bitCount >= 24) {
        // At 32 bits the fourth byte is ignored and the pixel comes out opaque.
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * (bitCount / 8);
        out[x] = opaque(p[2], p[1], p[0]);
      } else {
        std::size_t bit = static_cast<std::size_t>(x) * bitCount;
        // The leftmost pixel sits in the highest bits. At 4 bits, pixel 3 starts at bit 12: byte
        // 1, shift 8 - 4 - 4 = 0, the low half.
        unsigned index = (row[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
        // A short colour table is allowed; indexes beyond it draw black.
        out[x] = index < table.size() ? table[index] : opaque(0, 0, 0);
      }
    }
  }
  return image;
}

}  // namespace kv::pages
