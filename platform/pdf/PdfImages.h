// Cairo images and colours for the PDF writers. Not for use outside
// platform/pdf. It names nothing of qpdf, so that a writer that only draws
// (PdfCanvas.cpp) compiles without qpdf's headers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace kv::pdf {

// A PNG file as a cairo image; nothing (a null surface) when it cannot be read.
cairo_surface_t* LoadPng(const std::string& path);
// Sets a 0x00BBGGRR colour with an opacity.
void SetColour(cairo_t* cr, std::uint32_t colour, double opacity = 1);

}  // namespace kv::pdf
