/*
 * Stamps a text or PNG mark by drawing it on a temporary one-page PDF as large as the target page,
 * then placing that page over or under the content. StampText and StampImage work out the mark's
 * size and give stampDrawn a drawing callback. The callback goes through drawPlaced, which
 * positions, turns and fades whatever its paint step draws at the origin. Failures are reported
 * through the target document, not the temporary one.
 */
#include "platform/pdf/PdfWatermarks.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <functional>

#include "platform/pdf/PdfDrawing.h"

namespace kv::pdf {

namespace {

struct Size {
  double width = 0;
  double height = 0;
};

// The top-left corner of a mark of `mark` size on a page of `page` size, in
// the drawing's top-down coordinates.
std::pair<double, double> cornerOf(Size page, Size mark, const MarkPlacement& placement) {
  // The low two bits hold the horizontal choice, the next two the vertical one; a pair with both
  // bits set centres. A 100 x 20 mark on a 595 x 842 page with Right + Bottom (10) and offsets
  // -36, 36 gets x = 495 - 36 = 459 and y = 822 - 36 = 786. The y offset is subtracted because it
  // counts upwards while y grows downwards.
  int horizontal = placement.alignment & 3;
  int vertical = placement.alignment & 12;
  double x = horizontal == align::Left ? 0 : (horizontal == align::Right ? page.width - mark.width
                                                                          : (page.width - mark.width) / 2);
  double y = vertical == align::Top ? 0 : (vertical == align::Bottom ? page.height - mark.height
                                                                      : (page.height - mark.height) / 2);
  return {x + placement.offsetX, y - placement.offsetY};
}

// Draws the mark through `paint` (which draws it with its top-left corner at
// the origin) turned about its centre and with the placement's opacity.
void drawPlaced(cairo_t* cr, Size page, Size mark, const MarkPlacement& placement,
                const std::function<void(cairo_t*)>& paint) {
  auto [x, y] = cornerOf(page, mark, placement);
  // The group makes the opacity apply once to the finished mark, so a fill does not show through
  // its own outline. It also saves and restores the graphics state, which keeps the transforms
  // below from leaking out.
  cairo_push_group(cr);
  // Moves the origin to the mark's centre, turns, then steps back half the size, so the corner was
  // chosen for the unturned mark. Cairo turns clockwise for positive angles when y points down,
  // hence the minus.
  cairo_translate(cr, x + mark.width / 2, y + mark.height / 2);
  cairo_rotate(cr, -placement.angle * M_PI / 180.0);
  cairo_translate(cr, -mark.width / 2, -mark.height / 2);
  paint(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, std::clamp(placement.opacity, 0.0, 1.0));
}

Status stampDrawn(PdfDocument& document, int page, const MarkPlacement& placement,
                  const std::function<void(cairo_t*, Size)>& draw) {
  if (page < 0 || page >= document.pageCount()) {
    return document.impl().fail(status::Failed, "no page " + std::to_string(page + 1) + " for the watermark");
  }
  Box box = document.pageBox(page);
  Size size{box.width(), box.height()};
  PdfDocument stamp;
  std::string message;
  // If the drawing fails, placePage is not reached and the page keeps its content.
  Status drawn = DrawSinglePage(size.width, size.height, [&](cairo_t* cr) { draw(cr, size); }, stamp, message);
  if (drawn != status::Ok) return document.impl().fail(drawn, message);
  return document.placePage(page, stamp, 0, box, placement.behind);
}

}  // namespace

Status StampText(PdfDocument& document, int page, const TextMark& mark, const MarkPlacement& placement) {
  return stampDrawn(document, page, placement, [&](cairo_t* cr, Size pageSize) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(mark.font.c_str());
    // An absolute size is in drawing units and skips Pango's font resolution, so 48 means 48
    // points; it also overrides a size named in the font string.
    pango_font_description_set_absolute_size(font, mark.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, mark.text.c_str(), -1);
    int width = 0;
    int height = 0;
    pango_layout_get_size(layout, &width, &height);
    Size markSize{static_cast<double>(width) / PANGO_SCALE, static_cast<double>(height) / PANGO_SCALE};
    drawPlaced(cr, pageSize, markSize, placement, [&](cairo_t* c) {
      SetColour(c, mark.colour);
      cairo_move_to(c, 0, 0);
      if (mark.mode == 1 || mark.mode == 2) {
        if (mark.mode == 2) pango_cairo_show_layout(c, layout);
        // Back to the corner, since the path starts at the current point; stroking last puts the
        // outline over the fill.
        cairo_move_to(c, 0, 0);
        pango_cairo_layout_path(c, layout);
        cairo_set_line_width(c, mark.lineWidth);
        cairo_stroke(c);
      } else {
        pango_cairo_show_layout(c, layout);
      }
    });
    pango_font_description_free(font);
    g_object_unref(layout);
  });
}

Status StampImage(PdfDocument& document, int page, const ImageMark& mark, const MarkPlacement& placement) {
  cairo_surface_t* image = LoadPng(mark.file);
  if (!image) return document.impl().fail(status::Unsupported, "not a PNG image: " + mark.file);
  double naturalWidth = cairo_image_surface_get_width(image);
  double naturalHeight = cairo_image_surface_get_height(image);
  double width = mark.width > 0 ? mark.width : naturalWidth;
  double height = mark.height > 0 ? mark.height : naturalHeight;
  double scaleX = width / naturalWidth;
  double scaleY = height / naturalHeight;
  // The smaller factor fits the image inside the box: 400 x 200 in a 200 x 200 box gives factors
  // 0.5 and 1, so it is drawn at 200 x 100.
  if (mark.keepAspect) {
    scaleX = scaleY = std::min(scaleX, scaleY);
    width = naturalWidth * scaleX;
    height = naturalHeight * scaleY;
  }
  Status stamped = stampDrawn(document, page, placement, [&](cairo_t* cr, Size pageSize) {
    drawPlaced(cr, pageSize, {width, height}, placement, [&](cairo_t* c) {
      cairo_scale(c, scaleX, scaleY);
      cairo_set_source_surface(c, image, 0, 0);
      cairo_paint(c);
    });
  });
  cairo_surface_destroy(image);
  return stamped;
}

}  // namespace kv::pdf
