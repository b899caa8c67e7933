// Drawing with cairo into small one-page documents (watermarks, signature
// boxes), and placing such pages onto the pages of a document. Not for use
// outside platform/pdf.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "platform/pdf/PdfDocumentImpl.h"
#include "platform/pdf/PdfImages.h"

namespace kv::pdf {

// One page of the given size (points), drawn by `draw` with y growing
// downwards from the top edge, as a new document.
Status DrawSinglePage(double width, double height, const std::function<void(cairo_t*)>& draw, PdfDocument& page,
                      std::string& message);
// A form XObject of the source's page, made part of the target's file; an
// uninitialised handle when the source has no such page.
QPDFObjectHandle ImportPageAsForm(PdfDocument::Impl& target, const PdfDocument& source, int page);

}  // namespace kv::pdf
