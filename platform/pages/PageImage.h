// Pictures for report pages: image files as device-independent bitmaps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv::pages {

// A bitmap as a page file stores it: info header, colour table, bits.
struct DibImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> bytes;
};

// Loads a PNG, JPEG, GIF, BMP or TIFF file as a 24-bit bitmap. Transparent
// parts are laid over white, the paper a report prints on. Nothing with an
// error message when the file cannot be read or is larger than a page file
// can hold (32,767 pixels a side).
std::optional<DibImage> loadImageAsDib(const std::filesystem::path& file, std::string& error);

// A picture's size in pixels, as a page shows it (turned upright).
struct PictureSize {
  int width = 0;
  int height = 0;
};

// The size of a picture file; nothing, with an error message, when the file
// cannot be read.
std::optional<PictureSize> pictureSizeOf(const std::filesystem::path& file, std::string& error);

// A bitmap decoded to 32-bit pixels (0xAARRGGBB, opaque), top row first.
struct DecodedDib {
  int width = 0;
  int height = 0;
  bool bottomUp = true;  // how the file kept its rows: source rectangles count from its first row
  std::vector<std::uint32_t> pixels;
};

// Decodes the bitmaps of page files: 1, 4, 8, 24 and 32 bits a pixel,
// uncompressed. Nothing when the bytes are damaged or of another kind.
std::optional<DecodedDib> decodeDib(std::span<const std::uint8_t> dib);

}  // namespace kv::pages
