/*
 * Loads PNG files as cairo surfaces and sets packed colours as cairo's source.
 */
#include "platform/pdf/PdfImages.h"

namespace kv::pdf {

cairo_surface_t* LoadPng(const std::string& path) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return nullptr;
  }
  return image;
}

void SetColour(cairo_t* cr, std::uint32_t colour, double opacity) {
  // Red is the lowest byte: 0x0080FF gives red 1.0, green about 0.5 and blue 0.
  cairo_set_source_rgba(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0,
                        opacity);
}

}  // namespace kv::pdf
