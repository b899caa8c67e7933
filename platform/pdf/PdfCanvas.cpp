#include "platform/pdf/PdfCanvas.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <pango/pangocairo.h>

#include <filesystem>

#include "platform/pages/FontMapping.h"
#include "platform/pages/PageReader.h"
#include "platform/pages/PageRenderer.h"
#include "platform/pages/TextDump.h"
#include "platform/pdf/PdfFiles.h"
#include "platform/pdf/PdfImages.h"

namespace kv::pdf {

struct PdfCanvas::Surface {
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  ~Surface() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

class PngPicture : public CanvasPicture {
public:
  explicit PngPicture(cairo_surface_t* image) : image_(image) {}
  ~PngPicture() override { cairo_surface_destroy(image_); }
  void draw(cairo_t* cr, double width, double height) const override {
    cairo_save(cr);
    cairo_scale(cr, width / cairo_image_surface_get_width(image_), height / cairo_image_surface_get_height(image_));
    cairo_set_source_surface(cr, image_, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }

private:
  cairo_surface_t* image_;
};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool looksLikeAddress(std::string_view word) {
  if (startsWith(word, "http://") || startsWith(word, "https://") || startsWith(word, "www.") ||
      startsWith(word, "mailto:")) {
    return true;
  }
  std::size_t at = word.find('@');
  return at != std::string_view::npos && at > 0 && word.find('.', at) != std::string_view::npos &&
         word.back() != '.';
}

// Web and mail addresses in a text (words of it, without the punctuation
// that may follow them), with their first character and length.
std::vector<std::pair<std::size_t, std::size_t>> addressesIn(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  std::size_t start = 0;
  while (start < text.size()) {
    start = text.find_first_not_of(" \t", start);
    if (start == std::string::npos) break;
    std::size_t end = text.find_first_of(" \t", start);
    if (end == std::string::npos) end = text.size();
    std::string_view word(text.data() + start, end - start);
    while (!word.empty() && std::string_view(".,;:)]>\"'").find(word.back()) != std::string_view::npos) {
      word.remove_suffix(1);
    }
    if (looksLikeAddress(word)) found.emplace_back(start, word.size());
    start = end;
  }
  return found;
}

std::string linkTarget(const std::string& shown) {
  if (shown.rfind("www.", 0) == 0) return "http://" + shown;
  if (shown.find("://") == std::string::npos && shown.rfind("mailto:", 0) != 0) return "mailto:" + shown;
  return shown;
}

// Width in points of a part of a text item, in the free font its face is drawn with.
double measuredWidth(const pages::TextItem& item, const std::string& part) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, pages::freeFontFamily(item.face, 0).c_str());
  pango_font_description_set_absolute_size(font, item.points * PANGO_SCALE);
  pango_font_description_set_weight(font, item.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, part.c_str(), -1);
  int width = 0;
  int height = 0;
  pango_layout_get_size(layout, &width, &height);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return static_cast<double>(width) / PANGO_SCALE;
}

class PagePicture : public CanvasPicture {
public:
  explicit PagePicture(pages::Page page) : page_(std::move(page)) {}
  void draw(cairo_t* cr, double width, double height) const override { pages::drawPage(cr, page_, width, height); }

  std::vector<TextLink> links(double width, double height) const override {
    std::vector<TextLink> links;
    double pageWidth = page_.widthPoints();
    double pageHeight = page_.heightPoints();
    if (pageWidth <= 0 || pageHeight <= 0) return links;
    double scaleX = width / pageWidth;
    double scaleY = height / pageHeight;
    for (const pages::TextItem& item : pages::textItemsOf(page_, 1)) {
      if (item.rotation != 0) continue;
      double x = item.x * 72.0 / 1000.0;
      double top = item.y * 72.0 / 1000.0;
      double whole = measuredWidth(item, item.text);
      if ((item.align & 6) == pages::TextAlign::Right) x -= whole;
      if ((item.align & 6) == pages::TextAlign::Center) x -= whole / 2;
      if ((item.align & 24) == pages::TextAlign::Baseline) top -= item.points * 0.8;
      if ((item.align & 24) == pages::TextAlign::Bottom) top -= item.points;
      for (auto [start, length] : addressesIn(item.text)) {
        double before = measuredWidth(item, item.text.substr(0, start));
        double span = measuredWidth(item, item.text.substr(start, length));
        links.push_back({linkTarget(item.text.substr(start, length)), (x + before) * scaleX, top * scaleY,
                         span * scaleX, item.points * 1.2 * scaleY});
      }
    }
    return links;
  }

private:
  pages::Page page_;
};

}  // namespace

PdfCanvas::PdfCanvas() = default;
PdfCanvas::~PdfCanvas() = default;

Status PdfCanvas::beginPage(double width, double height) {
  if (finished_ || width <= 0 || height <= 0) {
    message_ = finished_ ? "the document is already written" : "a page needs a size";
    return status::Failed;
  }
  if (pageOpen_) endPage();
  if (!surface_) {
    surface_ = std::make_unique<Surface>();
    surface_->surface = cairo_pdf_surface_create_for_stream(appendBytes, &surface_->bytes, width, height);
    surface_->cr = cairo_create(surface_->surface);
  } else {
    cairo_pdf_surface_set_size(surface_->surface, width, height);
  }
  pageOpen_ = true;
  pageHeight_ = height;
  return status::Ok;
}

Status PdfCanvas::place(const CanvasPicture& picture, double x, double y, double width, double height,
                        bool findLinks) {
  if (!pageOpen_) {
    message_ = "no page to place a picture on";
    return status::Failed;
  }
  cairo_t* cr = surface_->cr;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  picture.draw(cr, width, height);
  cairo_restore(cr);
  if (findLinks) {
    for (const TextLink& link : picture.links(width, height)) {
      double left = x + link.left;
      double top = pageHeight_ - (y + link.top);
      links_.push_back({pages_, {left, top - link.height, left + link.width, top}, link.address});
    }
  }
  return status::Ok;
}

Status PdfCanvas::endPage() {
  if (!pageOpen_) {
    message_ = "no page to end";
    return status::Failed;
  }
  cairo_show_page(surface_->cr);
  pageOpen_ = false;
  ++pages_;
  return status::Ok;
}

Status PdfCanvas::write(const std::string& path) {
  if (pageOpen_) endPage();
  if (!surface_ || pages_ == 0 || finished_) {
    message_ = finished_ ? "the document is already written" : "the document has no page";
    return status::Failed;
  }
  finished_ = true;
  cairo_status_t drawn = cairo_status(surface_->cr);
  cairo_surface_finish(surface_->surface);
  cairo_status_t finished = cairo_surface_status(surface_->surface);
  if (drawn != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) {
    message_ = cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : finished);
    return status::WriteFailed;
  }
  if (!links_.empty()) {
    Status linked = addFoundLinks(surface_->bytes);
    if (linked != status::Ok) return linked;
  }
  return WriteFileAtomically(path, surface_->bytes, message_);
}

Status PdfCanvas::addFoundLinks(std::string& bytes) {
  PdfDocument document;
  Status result = document.readBytes(bytes, "drawn document");
  for (const FoundLink& link : links_) {
    if (result != status::Ok) break;
    result = document.addLink(link.page, link.box, link.address, linkLook_);
  }
  if (result == status::Ok) result = document.writeBytes(bytes);
  if (result != status::Ok) message_ = document.lastMessage();
  return result;
}

Status LoadPictures(const std::string& path, std::vector<std::shared_ptr<const CanvasPicture>>& pictures) {
  pictures.clear();
  pages::PageReadResult page = pages::readPageFile(path);
  if (page) {
    pictures.push_back(std::make_shared<PagePicture>(std::move(*page.page)));
    return status::Ok;
  }
  if (cairo_surface_t* image = LoadPng(path)) {
    pictures.push_back(std::make_shared<PngPicture>(image));
    return status::Ok;
  }
  std::error_code error;
  return std::filesystem::exists(path, error) ? status::Unsupported : status::FileNotFound;
}

}  // namespace kv::pdf
