/*
 * Collects cairo's PDF output in a string and reads it back as a one-page PdfDocument, so a
 * drawing needs no temporary file. It also turns a page of one document into a form XObject owned
 * by another, which is how a drawn page gets onto a real one.
 */
#include "platform/pdf/PdfDrawing.h"

#include <cairo-pdf.h>

namespace kv::pdf {

namespace {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Status DrawSinglePage(double width, double height, const std::function<void(cairo_t*)>& draw, PdfDocument& page,
                      std::string& message) {
  std::string bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &bytes, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  // Cairo writes the rest of the PDF through appendToString while finishing, so bytes is complete
  // only after this call and is moved away later. The surface's status is likewise read before the
  // surface is destroyed.
  cairo_surface_finish(surface);
  cairo_status_t finished = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (drawn != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) {
    message = cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : finished);
    return status::Failed;
  }
  Status read = page.readBytes(std::move(bytes), "drawn page");
  if (read != status::Ok) message = page.lastMessage();
  return read;
}

QPDFObjectHandle ImportPageAsForm(PdfDocument::Impl& target, const PdfDocument& source, int page) {
  std::optional<QPDFPageObjectHelper> helper = source.impl().page(page);
  if (!helper) return QPDFObjectHandle();
  QPDFObjectHandle form = helper->getFormXObjectForPage();
  target.sources.push_back(source.impl().qpdf);
  return target.qpdf->copyForeignObject(form);
}

}  // namespace kv::pdf
