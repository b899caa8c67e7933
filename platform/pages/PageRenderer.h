// Drawing page files for people and tests: PDF pages and PNG images.
//
// Text stays text (Pango on cairo); cairo embeds and subsets the fonts in a
// PDF. Windows font names are drawn with metric-compatible free fonts
// (FontMapping.h), so text takes the room the report planned for it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pages/PageReader.h"

namespace kv::pages {

// Draws a page with its top-left corner at cairo's current origin, scaled to
// fill width × height of cairo's user units (a Letter page into 612 × 792 on
// a PDF surface keeps its size; the PDF writer passes its paper size).
// The page's records change nothing outside the call (save/restore).
void drawPage(cairo_t* cr, const Page& page, double width, double height);

// One PDF page per page file, each of the size its file gives, in order.
// False with a message naming the page file that could not be read, or the
// PDF file that could not be written.
bool renderPdf(std::span<const std::filesystem::path> pageFiles, const std::filesystem::path& pdf,
               std::string& error);

// A page as pixels: white paper, 0xAARRGGBB, top row first.
struct PageRaster {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Renders at a resolution; the image is the page size × dots per inch
// (rounded up). Nothing with an error for a page without a size or one too
// large to hold in memory.
std::optional<PageRaster> renderRaster(const Page& page, double dotsPerInch, std::string& error);

// Renders a page file into a PNG image at a resolution.
bool renderPng(const std::filesystem::path& pageFile, const std::filesystem::path& png, double dotsPerInch,
               std::string& error);

}  // namespace kv::pages
