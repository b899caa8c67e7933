// A new PDF document drawn page by page with cairo: report pages and images
// are placed on pages as pictures; text stays text and fonts are embedded as
// subsets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfStatus.h"

typedef struct _cairo cairo_t;

namespace kv::pdf {

// A web or mail address shown on a picture, and where (y downwards from the
// picture's top-left corner, in the units the picture is drawn at).
struct TextLink {
  std::string address;  // "https://...", "mailto:..."
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Something that can be drawn into a rectangle: a report page file or an image.
class CanvasPicture {
public:
  virtual ~CanvasPicture() = default;
  // Draws the picture filling width x height at the origin (y downwards).
  virtual void draw(cairo_t* cr, double width, double height) const = 0;
  // The addresses its text shows, drawn at width x height.
  virtual std::vector<TextLink> links(double width, double height) const { return {}; }
};

// Loads the pictures of a file: a report page file gives one, a PNG image
// one; other files none (the result is then Unsupported or FileNotFound).
Status LoadPictures(const std::string& path, std::vector<std::shared_ptr<const CanvasPicture>>& pictures);

class PdfCanvas {
public:
  PdfCanvas();
  ~PdfCanvas();
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  // Starts a page of the given size in points; a page in progress is ended first.
  Status beginPage(double width, double height);
  // Draws the picture with its top-left corner at (x, y) from the page's
  // top-left corner, scaled to width x height. With findLinks, the web and
  // mail addresses its text shows become links to them.
  Status place(const CanvasPicture& picture, double x, double y, double width, double height,
               bool findLinks = false);
  // How the links found look.
  void setLinkLook(const AnnotationLook& look) { linkLook_ = look; }
  Status endPage();
  int pageCount() const { return pages_; }
  // Writes the document; the canvas takes no more pages afterwards.
  Status write(const std::string& path);
  const std::string& lastMessage() const { return message_; }

private:
  struct Surface;
  struct FoundLink {
    int page = 0;
    Box box;
    std::string address;
  };
  Status addFoundLinks(std::string& bytes);

  std::unique_ptr<Surface> surface_;
  std::vector<FoundLink> links_;
  AnnotationLook linkLook_;
  double pageHeight_ = 0;
  int pages_ = 0;
  bool pageOpen_ = false;
  bool finished_ = false;
  std::string message_;
};

}  // namespace kv::pdf
