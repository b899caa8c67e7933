#include "frame/PdfBuildDocument.h"

#include "platform/pdf/PdfCanvas.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr LONG BuildFailed = -1;

// A size in points, or nothing for a unit code other than the three.
std::optional<REAL> inPoints(LONG unit, REAL value) {
  switch (unit) {
    case PdfUnits::ThousandthsOfAnInch: return value * 72.0 / 1000.0;
    case PdfUnits::Millimetres: return value * 72.0 / 25.4;
    case PdfUnits::Points: return value;
    default: return std::nullopt;
  }
}

// Links the analyzer makes: opaque, black, without a border.
pdf::AnnotationLook defaultLinkLook() {
  pdf::AnnotationLook look;
  look.borderWidth = 0;
  return look;
}

}  // namespace

PdfBuildDocument::PdfBuildDocument() = default;

PdfBuildDocument::~PdfBuildDocument() { PdfBuildDocument::Kill(); }

bool PdfBuildDocument::hasHandle() const { return canvas_ != nullptr; }

LONG PdfBuildDocument::Init(std::optional<std::string> fileName, LONG option) {
  (void)option;
  if (canvas_) return answer(BuildFailed);
  canvas_ = std::make_unique<pdf::PdfCanvas>();
  canvas_->setLinkLook(defaultLinkLook());
  FILENAME = fileName ? std::string(*fileName) : std::string();
  images_.clear();
  IMAGECOUNT = 0;
  return answer(0);
}

LONG PdfBuildDocument::SetPageFormat(BYTE orientation, LONG unit, REAL width, REAL height, REAL leftRightMargin,
                                     REAL topBottomMargin) {
  if (orientation > 1 || width <= 0 || height <= 0 || leftRightMargin < 0 || topBottomMargin < 0) {
    return answer(BuildFailed);
  }
  if (inPoints(unit, 0)) {
    PAGEWIDTH = *inPoints(unit, width);
    PAGEHEIGHT = *inPoints(unit, height);
    PAGELRMARGIN = *inPoints(unit, leftRightMargin);
    PAGETBMARGIN = *inPoints(unit, topBottomMargin);
  }
  PAGEORIENTATION = orientation;
  PAGEINIT = 1;
  return answer(0);
}

LONG PdfBuildDocument::AddPage() {
  if (!canvas_ || PAGEINIT != 1) return answer(BuildFailed);
  bool landscape = PAGEORIENTATION == 1;
  LONG status = canvas_->beginPage(landscape ? PAGEHEIGHT : PAGEWIDTH, landscape ? PAGEWIDTH : PAGEHEIGHT);
  if (status != 0) return answer(status);
  pageOpen_ = true;
  LASTPAGEID = canvas_->pageCount() + 1;
  return answer(0);
}

LONG PdfBuildDocument::NewPage(BYTE orientation, LONG unit, REAL width, REAL height, REAL leftRightMargin,
                               REAL topBottomMargin) {
  LONG formatted = SetPageFormat(orientation, unit, width, height, leftRightMargin, topBottomMargin);
  return formatted == 0 ? AddPage() : formatted;
}

LONG PdfBuildDocument::AddImageFile(std::string_view fileName) {
  images_.clear();
  IMAGECOUNT = 0;
  if (!canvas_) return answer(BuildFailed);
  std::vector<std::shared_ptr<const pdf::CanvasPicture>> pictures;
  LONG status = pdf::LoadPictures(MapPath(fileNameOf(TRIM(fileName))).string(), pictures);
  if (status != 0) return answer(status);
  images_ = std::move(pictures);
  IMAGECOUNT = static_cast<LONG>(images_.size());
  return answer(0);
}

LONG PdfBuildDocument::GetImageId(LONG n) const { return n >= 1 && n <= IMAGECOUNT ? n : BuildFailed; }

LONG PdfBuildDocument::PlaceImage(LONG n, REAL x, REAL y, REAL width, REAL height) {
  if (!canvas_ || !pageOpen_ || x < 0 || y < 0 || n < 1 || n > IMAGECOUNT) return answer(BuildFailed);
  REAL pageHeight = PAGEORIENTATION == 1 ? PAGEWIDTH : PAGEHEIGHT;
  // The canvas measures from the top edge, as WINCOMPATY 1 does.
  REAL top = WINCOMPATY == 1 ? y : pageHeight - y;
  return answer(canvas_->place(*images_[static_cast<std::size_t>(n - 1)], x, top, width, height, findLinks_));
}

LONG PdfBuildDocument::EndPage() {
  if (!canvas_ || PAGEINIT != 1 || !pageOpen_) return answer(BuildFailed);
  pageOpen_ = false;
  return answer(canvas_->endPage());
}

LONG PdfBuildDocument::SetCompression(LONG apply, LONG text, LONG ascii, LONG colour, LONG jpegQuality, LONG indexed,
                                      LONG mono) {
  (void)apply, (void)text, (void)ascii, (void)colour, (void)jpegQuality, (void)indexed, (void)mono;
  return answer(canvas_ ? 0 : BuildFailed);
}

LONG PdfBuildDocument::EnableLinkAnalyzer(LONG on) {
  if (!canvas_) return answer(BuildFailed);
  findLinks_ = on != 0;
  return answer(0);
}

LONG PdfBuildDocument::SetEmbeddingOptions(BYTE allow, BYTE force, BYTE third) {
  if (!canvas_ || allow > 1 || force > 1 || third > 1) return answer(BuildFailed);
  return answer(0);
}

LONG PdfBuildDocument::ClearNoEmbedList() { return answer(canvas_ ? 0 : BuildFailed); }

LONG PdfBuildDocument::SetFontEmbedding(std::string_view fontName, LONG mode) {
  if (!canvas_ || TRIM(fontName).empty() || (mode != 1 && mode != 2)) return answer(BuildFailed);
  return answer(0);
}

LONG PdfBuildDocument::SetAnnotationStyle(LONG opacity, LONG color, LONG flags, REAL borderWidth, LONG borderType,
                                          LONG dashCount, const std::vector<LONG>& dashArray) {
  if (!canvas_) return answer(BuildFailed);
  pdf::AnnotationLook look;
  look.opacity = opacity / 255.0;
  look.color = static_cast<std::uint32_t>(color);
  look.flags = flags;
  look.borderWidth = borderWidth;
  look.borderStyle = borderType;
  for (LONG i = 0; i < dashCount && i < static_cast<LONG>(dashArray.size()); ++i) look.dashes.push_back(dashArray[i]);
  canvas_->setLinkLook(look);
  return answer(0);
}

LONG PdfBuildDocument::WriteFile(std::optional<std::string> fileName, LONG flags, LONG option) {
  (void)flags, (void)option;
  std::string name = fileName ? TRIM(*fileName) : FILENAME;
  if (!canvas_ || name.empty()) return answer(BuildFailed);
  if (pageOpen_) EndPage();
  return answer(canvas_->write(MapPath(fileNameOf(name)).string()));
}

void PdfBuildDocument::Release() {
  images_.clear();
  IMAGECOUNT = 0;
  canvas_.reset();
  pageOpen_ = false;
  PdfEditDocument::Release();
}

void PdfBuildDocument::Kill() { PdfBuildDocument::Release(); }

}  // namespace kv
