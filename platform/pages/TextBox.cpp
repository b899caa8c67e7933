/*
 * Measures a dumped text with Pango and answers the box it covers on the page. textBoxOf() lays
 * the text out as one line in a shared context, then shifts the result from the item's reference
 * point according to its alignment. One layout unit stands for a thousandth of an inch throughout,
 * so no conversion is needed at the end.
 */
#include "platform/pages/TextBox.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

#include "platform/pages/FontMapping.h"

namespace kv::pages {

namespace TextBoxInternal {

// Takes a void pointer so that one deleter serves both contexts and layouts.
struct GObjectUnref {
  void operator()(void* o) const { g_object_unref(o); }
};

// The renderer's measuring context: untransformed, without hinting, so that
// sizes come out in the units asked for.
PangoContext* measuringContext() {
  // Built once per thread on first use and owned here; callers must not unref it.
  thread_local std::unique_ptr<PangoContext, GObjectUnref> context = [] {
    std::unique_ptr<PangoContext, GObjectUnref> made(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(made.get(), options);
    // Pango keeps its own copy of the options, so ours can go.
    cairo_font_options_destroy(options);
    return made;
  }();
  return context.get();
}

}  // namespace TextBoxInternal

TextBox textBoxOf(const TextItem& item) {
  // The em height in thousandths of an inch.
  double em = item.points * 1000.0 / 72.0;
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, freeFontFamily(item.face, 0).c_str());
  pango_font_description_set_weight(description, item.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description, item.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // An absolute size bypasses the context's resolution, and the lower bound keeps the size
  // positive for an item of 0 points.
  pango_font_description_set_absolute_size(description, std::max(em, 0.01) * PANGO_SCALE);
  std::unique_ptr<PangoLayout, TextBoxInternal::GObjectUnref> layout(
      pango_layout_new(TextBoxInternal::measuringContext()));
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);
  // Line breaks in the text do not start a new line, so the height stays that of one line.
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  pango_layout_set_text(layout.get(), item.text.c_str(), static_cast<int>(item.text.size()));
  PangoRectangle ink;
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), &ink, &logical);
  auto units = [](int v) { return static_cast<double>(v) / PANGO_SCALE; };
  double width = units(logical.width);
  double height = units(logical.height);
  double baseline = units(pango_layout_get_baseline(layout.get()));

  // The alignment places the text's advance; the ink lies within it.
  double left = item.x;
  // Center and Baseline share bits with Right and Bottom, so they are compared whole and tested
  // first. A text 600 wide at x 4000 starts at 3700 when centered and at 3400 when right-aligned.
  if ((item.align & TextAlign::Center) == TextAlign::Center) left -= width / 2;
  else if ((item.align & TextAlign::Right) != 0) left -= width;
  double top = item.y;
  if ((item.align & TextAlign::Baseline) == TextAlign::Baseline) top -= baseline;
  else if ((item.align & TextAlign::Bottom) != 0) top -= height;
  TextBox box;
  // The ink offset counts from the layout's left edge, which leaves leading blanks outside the
  // box.
  box.left = left + units(ink.x);
  box.right = box.left + units(ink.width);
  box.top = top;
  box.bottom = top + height;
  return box;
}

}  // namespace kv::pages
