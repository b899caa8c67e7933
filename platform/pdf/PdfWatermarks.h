// Watermarks: a text or a picture drawn on a page of a document, over or
// under its content, turned, see-through, and placed by an alignment and an
// offset.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pdf/PdfDocument.h"

namespace kv::pdf {

// Where a mark sits on its page: one horizontal and one vertical choice,
// added together. 0 centres the mark both ways.
namespace align {
constexpr int Centre = 0;
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 0;
constexpr int Top = 4;
constexpr int Bottom = 8;
}  // namespace align

struct MarkPlacement {
  int alignment = align::Centre | align::Middle;
  double offsetX = 0;  // points to the right
  double offsetY = 0;  // points upwards
  double angle = 0;    // degrees, counter-clockwise about the mark's centre
  double opacity = 1;  // 0 to 1
  bool behind = false; // under the page's content instead of over it
};

struct TextMark {
  std::string text;
  std::string font = "Helvetica";  // family and style words: "Times New Roman Bold Italic"
  double size = 48;                // points
  int mode = 0;                    // 0 filled, 1 outlined, 2 filled and outlined
  double lineWidth = 1;            // outline width, points
  std::uint32_t colour = 0;        // 0x00BBGGRR
};

struct ImageMark {
  std::string file;  // a PNG image
  double width = 0;  // points; 0 takes the image's own size at 72 dots an inch
  double height = 0;
  bool keepAspect = true;
};

Status StampText(PdfDocument& document, int page, const TextMark& mark, const MarkPlacement& placement);
Status StampImage(PdfDocument& document, int page, const ImageMark& mark, const MarkPlacement& placement);

}  // namespace kv::pdf
