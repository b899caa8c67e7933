// PdfBuildDocument: a new PDF document built page by page from page images
// (report page files, PNG images), for the PDF writer.
//
// Fonts are always embedded as subsets, and streams always compressed, so
// the compression and font-embedding settings are checked and kept but
// change nothing in the file. Image positions are from the page's top edge
// while WINCOMPATY is 1 (from its bottom edge otherwise).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/PdfEditDocument.h"

namespace kv {

namespace pdf {
class PdfCanvas;
class CanvasPicture;
}  // namespace pdf

// Units of SetPageFormat (the report engine's measurement units).
namespace PdfUnits {
constexpr LONG Millimetres = 31772;
constexpr LONG ThousandthsOfAnInch = 31773;
constexpr LONG Points = 31774;
}  // namespace PdfUnits

class PdfBuildDocument : public PdfEditDocument {
public:
  PdfBuildDocument();
  ~PdfBuildDocument() override;

  // Starts a new document; fails when the object holds one.
  virtual LONG Init(std::optional<std::string> fileName = std::nullopt, LONG option = 0);
  LONG SetPageFormat(BYTE orientation, LONG unit, REAL width, REAL height, REAL leftRightMargin,
                     REAL topBottomMargin);
  LONG AddPage();
  LONG NewPage(BYTE orientation, LONG unit, REAL width, REAL height, REAL leftRightMargin, REAL topBottomMargin);
  // Loads the images of a file (a page file or a PNG image has one).
  LONG AddImageFile(std::string_view fileName);
  LONG GetImageId(LONG n) const;
  LONG PlaceImage(LONG n, REAL x, REAL y, REAL width, REAL height);
  LONG EndPage();
  LONG SetCompression(LONG apply, LONG text, LONG ascii, LONG colour, LONG jpegQuality, LONG indexed, LONG mono);
  // With links on, web and mail addresses on placed page files become links.
  LONG EnableLinkAnalyzer(LONG on);
  LONG SetEmbeddingOptions(BYTE allow, BYTE force, BYTE third);
  LONG ClearNoEmbedList();
  LONG SetFontEmbedding(std::string_view fontName, LONG mode);
  // How the links the analyzer makes look; opacity 0 to 255.
  LONG SetAnnotationStyle(LONG opacity, LONG color, LONG flags, REAL borderWidth, LONG borderType, LONG dashCount,
                          const std::vector<LONG>& dashArray);
  LONG WriteFile(std::optional<std::string> fileName = std::nullopt, LONG flags = 0, LONG option = -1);

  void Release() override;
  void Kill() override;

  BYTE PAGEINIT = 0;
  BYTE PAGEORIENTATION = 0;
  REAL PAGEWIDTH = 0;
  REAL PAGEHEIGHT = 0;
  REAL PAGELRMARGIN = 0;
  REAL PAGETBMARGIN = 0;
  LONG LASTPAGEID = 0;

protected:
  bool hasHandle() const override;

private:
  std::unique_ptr<pdf::PdfCanvas> canvas_;
  std::vector<std::shared_ptr<const pdf::CanvasPicture>> images_;
  bool pageOpen_ = false;
  bool findLinks_ = false;
};

}  // namespace kv
