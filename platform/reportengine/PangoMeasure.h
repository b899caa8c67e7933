// Pango objects that the report engine measures text with: owning pointers
// and the thread's measuring context, unhinted as the page renderer draws,
// so that measured widths do not depend on a resolution.
#pragma once

#include <pango/pango.h>

#include <memory>

namespace kv {

struct GObjectUnref {
  void operator()(void* o) const { g_object_unref(o); }
};
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectUnref>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// One context per thread: Pango contexts are not shared between threads.
PangoContext* MeasuringContext();

}  // namespace kv
