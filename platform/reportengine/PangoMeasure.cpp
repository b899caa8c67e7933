/*
 * Makes one Pango context per thread on the first call and returns that same one afterwards; the
 * thread keeps ownership, so callers must not unref it.
 */
#include "platform/reportengine/PangoMeasure.h"

#include <pango/pangocairo.h>

namespace kv {

PangoContext* MeasuringContext() {
  thread_local PangoContextPtr context = [] {
    PangoContextPtr c(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(c.get(), options);
    // The context holds its own copy of the options by now.
    cairo_font_options_destroy(options);
    return c;
  }();
  return context.get();
}

}  // namespace kv
