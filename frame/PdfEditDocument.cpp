/*
 * Holds one PDF document in memory and edits it: pages are kept, removed or inserted, and
 * watermarks, annotations, bookmarks, protection and signatures are added before the result is
 * written. Init must come first; ReadFile then swaps in the contents of a file, and the editing
 * calls work on document_ and fail without it. Status codes pass through answer, which keeps the
 * exact code in LASTERRORCODE and hands the caller just 0 or -1. Page parameters are 1-based and
 * are lowered by one for pdf::PdfDocument, while watermark records already hold 0-based ranges.
 * Text is turned into UTF-8 on the way in unless UNICODE is 1.
 */
#include "frame/PdfEditDocument.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "frame/OpenFileWithProgram.h"
#include "frame/PdfBookmarkList.h"
#include "frame/StandardFontName.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfFiles.h"
#include "platform/pdf/PdfSigner.h"
#include "platform/pdf/PdfWatermarks.h"
#include "platform/pdf/TextEncoding.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"

namespace kv {

namespace {

// The one failure value callers see. It is also the code stored in LASTERRORCODE when a check in
// this class, not the PDF library, refuses a call.
constexpr LONG EditFailed = -1;
// Counted in bytes of the password as it arrives, before the conversion to UTF-8, so the converted
// text can be longer.
constexpr std::size_t PasswordLimit = 255;

// Never fails: code 2 and every code outside 1 to 8 give a plain Fit. AddGotoAction relies on this
// by switching on the result, not on the raw code.
pdf::Fit fitOf(LONG code) {
  switch (code) {
    case 1: return pdf::Fit::XYZ;
    case 3: return pdf::Fit::FitH;
    case 4: return pdf::Fit::FitV;
    case 5: return pdf::Fit::FitR;
    case 6: return pdf::Fit::FitB;
    case 7: return pdf::Fit::FitBH;
    case 8: return pdf::Fit::FitBV;
    default: return pdf::Fit::Fit;
  }
}

// The box is filled by position, in the order left, bottom, right, top, which differs from the way
// a screen rectangle is usually listed.
pdf::Box boxOf(const PdfRect& rect) { return {rect.PLEFT, rect.PBOTTOM, rect.PRIGHT, rect.PTOP}; }

// Tells whether a caller left the appearance at its zero defaults, in which case the annotation
// calls use annotsInfo_ instead. The dash array itself is not looked at, because with a count of 0
// none of its entries would be used.
bool isBlank(const PdfAppearance& a) {
  return a.M_OPACITY == 0 && a.M_COLOR == 0 && a.M_FLAGS == 0 && a.M_BORDER.M_WIDTH == 0 &&
         a.M_BORDER.M_TYPE == 0 && a.M_BORDER.M_DASHCOUNT == 0;
}

pdf::AnnotationLook lookOf(const PdfAppearance& a) {
  pdf::AnnotationLook look;
  look.opacity = a.M_OPACITY;
  look.color = static_cast<std::uint32_t>(a.M_COLOR);
  look.flags = a.M_FLAGS;
  look.borderWidth = a.M_BORDER.M_WIDTH;
  look.borderStyle = a.M_BORDER.M_TYPE;
  // The count is held between 0 and the array's size: a count of 5 over 3 entries copies 3. The
  // step to 0 has to come before the unsigned conversion, or -1 would become a huge number and the
  // whole array would be copied.
  std::size_t dashes = std::min<std::size_t>(std::max<LONG>(a.M_BORDER.M_DASHCOUNT, 0), a.M_BORDER.M_DASHARRAY.size());
  for (std::size_t i = 0; i < dashes; ++i) look.dashes.push_back(a.M_BORDER.M_DASHARRAY[i]);
  return look;
}

// The range check comes before the cast so that no value outside the enumeration's 0 to 9 gets
// through; anything else draws no line ending.
pdf::LineEnding endingOf(LONG code) {
  return code >= 0 && code <= 9 ? static_cast<pdf::LineEnding>(code) : pdf::LineEnding::None;
}

// A machine path for one of the system's file names.
std::string machinePath(const std::string& name) { return MapPath(name).string(); }

// The page list's pages, or nothing when an item is not a page number or a
// range, or lies outside 1..pageCount.
std::optional<std::set<LONG>> pagesOf(std::string_view pageList, LONG pageCount) {
  // A set, so repeated or overlapping items count once: "3, 1-2, 2" gives 1, 2 and 3.
  std::set<LONG> pages;
  std::size_t start = 0;
  // The comparison includes the end position so that a trailing comma is noticed: for "1," the
  // second round starts at 2, reads an empty item and refuses the list.
  while (start <= pageList.size()) {
    std::size_t comma = pageList.find(',', start);
    std::string item = TRIM(pageList.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                     : comma - start));
    std::size_t dash = item.find('-');
    std::string firstText = TRIM(item.substr(0, dash));
    // A single number is treated as a range from itself to itself, so the code below needs no
    // second case.
    std::string lastText = dash == std::string::npos ? firstText : TRIM(item.substr(dash + 1));
    // Only the first dash splits the item, so "1-2-3" leaves "2-3" as its last part and is refused
    // here, as is "-5" with its empty first part.
    bool digitsOnly = !firstText.empty() && !lastText.empty() &&
                      (firstText + lastText).find_first_not_of("0123456789") == std::string::npos;
    if (!digitsOnly) return std::nullopt;
    // Digits too many for a long make strtol return the largest long, which the comparison with
    // pageCount then refuses.
    long first = std::strtol(firstText.c_str(), nullptr, 10);
    long last = std::strtol(lastText.c_str(), nullptr, 10);
    // A reversed range is accepted: "5-2" means 2 to 5. After the swap, testing the lower end
    // against 1 and the upper end against pageCount covers both numbers.
    if (first > last) std::swap(first, last);
    if (first < 1 || last > pageCount) return std::nullopt;
    for (long page = first; page <= last; ++page) pages.insert(static_cast<LONG>(page));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return pages;
}

// The pages (0-based) a watermark record of this placement type goes on.
std::vector<int> watermarkPages(const PdfWatermarkRecord& record, int pageCount) {
  std::vector<int> pages;
  for (int page = 0; page < pageCount; ++page) {
    // A flag rather than a direct push, so a page that falls in several ranges is still listed
    // once and gets a single mark.
    bool wanted = false;
    switch (record.M_PLACETYPE) {
      case 0: wanted = true; break;
      case 1: wanted = page == 0; break;
      case 2: wanted = page == pageCount - 1; break;
      // The index is 0-based, so an even index is an odd page number: type 3 marks pages 1, 3, 5
      // and type 4 marks pages 2, 4, 6.
      case 3: wanted = page % 2 == 0; break;
      case 4: wanted = page % 2 == 1; break;
      case 5:
        for (const PdfWatermarkRecord::Range& range : record.M_RANGE) {
          // Both ends of a range are included, and both are 0-based.
          if (page >= range.LOPAGE && page <= range.HIPAGE) wanted = true;
        }
        break;
      // An unknown type selects no page, and AddWatermark then returns 0 without drawing.
      default: break;
    }
    if (wanted) pages.push_back(page);
  }
  return pages;
}

// Where an overlay page of `size` stands on a page box, by alignment.
pdf::Box alignedBox(const pdf::Box& page, double width, double height, LONG alignment) {
  // Width and height are limited separately, so an overlay that is too large in one direction is
  // shrunk in that direction alone.
  width = std::min(width, page.width());
  height = std::min(height, page.height());
  // The two lowest bits carry the horizontal choice and the next two the vertical one. A value
  // that is neither of the two edges in its direction means centred.
  int horizontal = alignment & 3;
  int vertical = alignment & 12;
  double left = horizontal == pdf::align::Left ? page.left
                : horizontal == pdf::align::Right ? page.right - width
                                                  : page.left + (page.width() - width) / 2;
  // PDF coordinates grow upwards, so a box standing on the bottom edge has its top at bottom +
  // height. Centred example: a page from 0 to 800 and an overlay 100 high give 800 - 350 = 450 as
  // the top and 350 as the bottom.
  double top = vertical == pdf::align::Top ? page.top
               : vertical == pdf::align::Bottom ? page.bottom + height
                                                : page.top - (page.height() - height) / 2;
  return {left, top - height, left + width, top};
}

// Overlay page (0-based) for each page of the document, by pattern; nothing
// for an unknown pattern.
std::optional<std::vector<std::pair<int, int>>> overlayPairs(int documentPages, int overlayPages, LONG pattern) {
  // With at least one overlay page for each document page, all patterns would pair page k with
  // overlay page k, so the pattern no longer matters. An unknown pattern is therefore refused just
  // when the overlay is the shorter one.
  if (overlayPages >= documentPages) pattern = 0;
  std::vector<std::pair<int, int>> pairs;
  if (pattern == 0) {
    for (int k = 0; k < std::min(documentPages, overlayPages); ++k) pairs.emplace_back(k, k);
  } else if (pattern == 1 || pattern == 2) {
    for (int k = 0; k < documentPages; ++k) {
      // For 5 document pages and 2 overlay pages, pattern 1 repeats the last overlay page (0, 1,
      // 1, 1, 1) and pattern 2 starts over (0, 1, 0, 1, 0). Pattern 0 above stops after the first
      // two pages. The overlay must have at least one page, which PlaceOverlay checks first.
      pairs.emplace_back(k, pattern == 1 ? std::min(k, overlayPages - 1) : k % overlayPages);
    }
  } else {
    return std::nullopt;
  }
  return pairs;
}

}  // namespace

PdfEditDocument::PdfEditDocument() = default;

// The class name is spelled out because a derived object's own part is already gone here; the
// Release called inside Kill is this class's version for the same reason.
PdfEditDocument::~PdfEditDocument() { PdfEditDocument::Kill(); }

LONG PdfEditDocument::answer(LONG status) {
  LASTERRORCODE = status;
  return status == 0 ? 0 : EditFailed;
}

// With UNICODE at 1 the text counts as UTF-8 already and passes unchanged; converting it again
// would garble its non-ASCII characters.
std::string PdfEditDocument::unicodeOf(std::string_view text) const {
  return UNICODE == 1 ? std::string(text) : toUtf8(text);
}

// File names have their own conversion, apart from the one for titles and other text, so the two
// helpers are not interchangeable.
std::string PdfEditDocument::fileNameOf(std::string_view name) const {
  return UNICODE == 1 ? std::string(name) : FileSystemName(name);
}

LONG PdfEditDocument::Init(std::optional<std::string> fileName, BYTE unicode) {
  // A held document is never replaced silently: Release or Kill has to come before a second Init.
  if (document_) return answer(EditFailed);
  document_ = std::make_unique<pdf::PdfDocument>();
  UNICODE = unicode;
  // The name is only remembered as the default for ReadFile, WriteFile and OpenInViewer; no file
  // is touched here.
  FILENAME = fileName ? TRIM(*fileName) : std::string();
  return answer(0);
}

LONG PdfEditDocument::ReadFile(std::optional<std::string> fileName, std::optional<std::string> password) {
  if (!document_) return answer(EditFailed);
  if (fileName) FILENAME = TRIM(*fileName);
  if (FILENAME.empty()) return answer(EditFailed);
  // Reading goes into a second document that takes the place of the held one only on success, so a
  // failed read leaves the current pages as they were. FILENAME has changed by then in either
  // case.
  auto read = std::make_unique<pdf::PdfDocument>();
  std::optional<std::string> unicodePassword;
  if (password) unicodePassword = unicodeOf(*password);
  LONG status = read->read(machinePath(fileNameOf(FILENAME)), unicodePassword);
  if (status == 0) document_ = std::move(read);
  return answer(status);
}

LONG PdfEditDocument::WriteFile(const WriteRequest& request) {
  if (!document_) return answer(EditFailed);
  // A name given here serves this one write; FILENAME keeps its value.
  std::string name = request.fileName ? TRIM(*request.fileName) : FILENAME;
  if (name.empty()) return answer(EditFailed);
  LONG status = document_->write(machinePath(fileNameOf(name)));
  if (status != 0) return answer(status);
  // The file is opened while the document is still held: opening needs it,
  // and a document let go first would report a written file as a failure.
  LONG opened = OpenInViewer(name, std::nullopt, request.showMode);
  // The document goes even when opening the file failed. FILENAME and LASTERRORCODE stay, so the
  // outcome can still be read, but Init is needed before further edits.
  if (request.keep == 0) document_.reset();
  return opened;
}

LONG PdfEditDocument::GetPageCount() {
  if (!document_) return answer(EditFailed);
  // Set directly, because answer would turn any page count above 0 into a failure.
  LASTERRORCODE = 0;
  return document_->pageCount();
}

LONG PdfEditDocument::KeepPages(std::string_view pageList, bool keepNothing) {
  if (!document_) return answer(EditFailed);
  LONG pageCount = document_->pageCount();
  // An empty list would remove every page, so it is refused unless the caller confirms that with
  // keepNothing.
  if (TRIM(pageList).empty() && !keepNothing) return answer(EditFailed);
  std::set<LONG> kept;
  if (!TRIM(pageList).empty()) {
    // The whole list is checked before the first page goes, so a bad item leaves the document
    // unchanged.
    std::optional<std::set<LONG>> listed = pagesOf(pageList, pageCount);
    if (!listed) return answer(EditFailed);
    kept = *listed;
  }
  // Runs from the last page down, because removing a page renumbers those after it. Keeping page 2
  // of 3 removes 3, then 1; going upwards, page 3 would already have become page 2. If a removal
  // fails, the pages removed before it stay removed.
  for (LONG page = pageCount; page >= 1; --page) {
    if (kept.count(page)) continue;
    LONG status = document_->removePage(page - 1);
    if (status != 0) return answer(status);
  }
  return answer(0);
}

LONG PdfEditDocument::RemovePage(LONG page) {
  if (!document_ || page < 1 || page > document_->pageCount()) return answer(EditFailed);
  return answer(document_->removePage(page - 1));
}

LONG PdfEditDocument::InsertPagesFrom(PdfEditDocument& source, const PageRange& range) {
  if (!document_ || !source.document_ || range.firstPage <= 0) return answer(EditFailed);
  LONG sourcePages = source.document_->pageCount();
  // A last page of -1 means up to the end of the source. Other values below firstPage, 0 included,
  // are refused on the next line.
  LONG last = range.lastPage == -1 ? sourcePages : range.lastPage;
  if (last > sourcePages || last < range.firstPage) return answer(EditFailed);
  if (range.insertBefore != -1 && (range.insertBefore < 1 || range.insertBefore > document_->pageCount())) {
    return answer(EditFailed);
  }
  // -1 is a marker and not a page number, so it is passed on without being lowered. Example: pages
  // 2 to 4 before page 1 become 1 to 3 before 0. A document with no pages accepts only the marker.
  int before = range.insertBefore == -1 ? -1 : range.insertBefore - 1;
  return answer(document_->insertPages(*source.document_, range.firstPage - 1, last - 1, before));
}

LONG PdfEditDocument::Optimize(BYTE fonts, BYTE namedDestinations, BYTE streamCompression) {
  if (!document_) return answer(EditFailed);
  // Fonts need nothing: every page drawn here embeds its fonts as subsets.
  (void)fonts;
  if (namedDestinations == 1) {
    LONG status = document_->resolveNamedDestinations();
    if (status != 0) return answer(status);
  }
  if (streamCompression == 1) document_->setCompactOutput(true);
  return answer(0);
}

LONG PdfEditDocument::SetDocumentInfo(LONG entry, std::string_view text) {
  // The position in this array is the meaning of entry, from 0 for the title to 4 for the creator.
  // The order must stay, and the limit of 4 below must follow the array's length.
  static const pdf::InfoEntry entries[] = {pdf::InfoEntry::Title, pdf::InfoEntry::Subject, pdf::InfoEntry::Author,
                                           pdf::InfoEntry::Keywords, pdf::InfoEntry::Creator};
  if (!document_ || entry < 0 || entry > 4) return answer(EditFailed);
  document_->setInfo(entries[entry], unicodeOf(TRIM(text)));
  return answer(0);
}

LONG PdfEditDocument::SetSpecVersion(LONG version, LONG compatibility) {
  (void)compatibility;  // kept by the callers, never passed on
  // The version packs the major number above the lowest four bits and the minor number in them:
  // 0x17 is 1.7 and 0x20 is 2.0, while 0x18 is refused.
  LONG major = version >> 4;
  LONG minor = version & 0x0F;
  bool known = (major == 1 && minor <= 7) || (major == 2 && minor == 0);
  if (!document_ || !known) return answer(EditFailed);
  document_->setMinimumVersion(std::to_string(major) + "." + std::to_string(minor));
  return answer(0);
}

LONG PdfEditDocument::SetPageLayout(LONG layout) {
  if (!document_ || layout < 0 || layout > 6) return answer(EditFailed);
  document_->setPageLayout(static_cast<pdf::PageLayout>(layout));
  return answer(0);
}

LONG PdfEditDocument::SetPageMode(LONG mode) {
  if (!document_ || mode < 0 || mode > 6) return answer(EditFailed);
  document_->setPageMode(static_cast<pdf::PageMode>(mode));
  return answer(0);
}

LONG PdfEditDocument::SetViewerPreferences(LONG flags) {
  if (!document_) return answer(EditFailed);
  // Keeps the six lowest flags; higher bits are dropped without an error.
  document_->setViewerPreferences(static_cast<std::uint32_t>(flags) & 63u);
  return answer(0);
}

LONG PdfEditDocument::OpenInViewer(std::optional<std::string> fileName, std::optional<std::string> program,
                                   LONG showMode) {
  // Asks the virtual hasHandle rather than document_, so a derived class that holds its content
  // elsewhere can use this method too.
  if (!hasHandle()) return answer(EditFailed);
  // This test stands before the file name check, so -1 succeeds even with no name set. Other
  // negative modes also open nothing, but they need a name first.
  if (showMode == -1) return answer(0);
  std::string file = fileName ? TRIM(*fileName) : FILENAME;
  if (file.empty()) return answer(EditFailed);
  if (showMode < 0) return answer(0);
  std::string path = machinePath(fileNameOf(file));
  std::string programText = program ? TRIM(*program) : std::string();
  // A program name of blanks counts as none given.
  OpenResult opened = programText.empty() ? OpenDocument(path) : OpenFileWithProgram(unicodeOf(programText), path);
  return answer(opened == OpenResult::Opened ? 0 : EditFailed);
}

void PdfEditDocument::Release() {
  document_.reset();
  ClearHandle();
}

// Release is virtual, so a derived class's version runs when Kill is called on a living object.
void PdfEditDocument::Kill() { Release(); }

// LASTERRORCODE goes back to 0 here, so a caller must read it before releasing. The default look
// in annotsInfo_ is kept and applies to the next document held by this object.
void PdfEditDocument::ClearHandle() {
  document_.reset();
  FILENAME.clear();
  LASTERRORCODE = 0;
}

// Being const, it reports a missing document by its return value alone and leaves LASTERRORCODE as
// it was.
LONG PdfEditDocument::GetImageCount() const { return hasHandle() ? IMAGECOUNT : EditFailed; }

LONG PdfEditDocument::SetBookmarks(const PdfBookmarkList& bookmarks) {
  if (!document_) return answer(EditFailed);
  if (bookmarks.BOOKMARKSQ.empty()) return answer(0);
  std::vector<pdf::OutlineItem> items;
  for (const PdfBookmarkRow& row : bookmarks.BOOKMARKSQ) {
    // A row without a page is waiting to be placed (by a marker) and leads nowhere yet.
    if (row.DEST.PAGENUMBER == 0) continue;
    pdf::OutlineItem item;
    item.title = unicodeOf(TRIM(row.TITLE));
    // The sign of the tree level is dropped, so -2 and 2 nest equally deep; whether the entry is
    // open comes from BOPEN.
    item.level = std::abs(row.TREELEVEL);
    item.open = row.BOPEN != 0;
    item.style = row.STYLE;
    item.color = static_cast<std::uint32_t>(row.COLOR);
    item.destination = {.page = row.DEST.PAGENUMBER - 1,
                        .fit = fitOf(row.DEST.DESTTYPE),
                        .left = row.DEST.LEFT,
                        .bottom = row.DEST.BOTTOM,
                        .right = row.DEST.RIGHT,
                        .top = row.DEST.TOP,
                        .zoom = row.DEST.ZOOM};
    items.push_back(item);
  }
  // When every row was skipped, setOutline is not called, so bookmarks already in the document
  // stay, just as with an empty list.
  if (items.empty()) return answer(0);
  return answer(document_->setOutline(items));
}

LONG PdfEditDocument::applyWatermark(const PdfWatermarkRecord& record, int page) {
  // Opacity arrives as a percentage and leaves as a fraction: 35 becomes 0.35 and 150 is first
  // limited to 100. Dividing by 100.0 matters, since whole-number division would give 0 for
  // everything below 100.
  pdf::MarkPlacement placement{.alignment = record.M_ALIGN,
                               .offsetX = record.M_XOFFSET,
                               .offsetY = record.M_YOFFSET,
                               .angle = record.M_ANGLE,
                               .opacity = std::clamp(record.M_OPACITY, 0, 100) / 100.0,
                               .behind = record.M_PLACEORDER == 1};
  if (record.M_TYPE == 1) {
    if (record.M_IMAGEPAGENUMBER != 0) return pdf::status::Unsupported;  // a PNG image has one page
    return pdf::StampImage(*document_, page,
                           {.file = machinePath(record.M_FILENAME),
                            .width = record.M_WIDTH,
                            .height = record.M_HEIGHT,
                            .keepAspect = record.M_BKEEPASPECT != 0},
                           placement);
  }
  std::string font = record.M_FONTNAME;
  // Weight and slant travel as words after the font name: Arial with weight 700 and italic set
  // becomes "Arial Bold Italic".
  if (record.M_FONTWEIGHT >= 600) font += " Bold";
  if (record.M_BITALIC != 0) font += " Italic";
  return pdf::StampText(*document_, page,
                        {.text = record.M_TEXT,
                         .font = font,
                         .size = record.M_FONTSIZE,
                         .mode = record.M_MODE,
                         .lineWidth = record.M_LINEWIDTH,
                         .colour = static_cast<std::uint32_t>(record.M_FCOLOR)},
                        placement);
}

LONG PdfEditDocument::AddWatermark(const PdfWatermarkRecord& record) {
  if (!document_) return answer(EditFailed);
  for (int page : watermarkPages(record, document_->pageCount())) {
    // Pages are marked one by one, and a failure stops the loop with the earlier pages already
    // marked.
    LONG status = applyWatermark(record, page);
    if (status != 0) return answer(status);
  }
  return answer(0);
}

LONG PdfEditDocument::AddTextWatermark(const TextWatermark& watermark) {
  PdfWatermarkRecord record;
  record.M_TYPE = 0;
  record.M_FONTNAME = StandardFontName(watermark.fontName);
  record.M_FONTSIZE = watermark.fontSize;
  record.M_MODE = watermark.textMode;
  record.M_LINEWIDTH = watermark.lineWidth;
  record.M_FCOLOR = watermark.color;
  record.M_SCOLOR = 0;
  // Converted here because applyWatermark uses the record's text as it stands; a caller that fills
  // a record for AddWatermark must supply converted text itself.
  record.M_TEXT = unicodeOf(watermark.text);
  record.M_ANGLE = watermark.angle;
  record.M_PLACETYPE = watermark.placeType;
  record.M_PLACEORDER = watermark.placeOrder;
  record.M_ALIGN = watermark.align;
  record.M_XOFFSET = watermark.xOffset;
  record.M_YOFFSET = watermark.yOffset;
  record.M_OPACITY = watermark.opacity;
  // The page matters for placement type 5 alone, where it becomes a range of one: page 3 gives 2
  // to 2.
  if (watermark.placeType == 5) record.M_RANGE.push_back({watermark.page - 1, watermark.page - 1});
  return AddWatermark(record);
}

LONG PdfEditDocument::AddImageWatermark(const ImageWatermark& watermark) {
  PdfWatermarkRecord record;
  record.M_TYPE = 1;
  record.M_FILENAME = unicodeOf(TRIM(watermark.fileName));
  // Page 1 becomes 0, the one value applyWatermark accepts for an image.
  record.M_IMAGEPAGENUMBER = watermark.imagePage - 1;
  record.M_WIDTH = watermark.width;
  record.M_HEIGHT = watermark.height;
  record.M_BKEEPASPECT = watermark.keepAspect;
  record.M_ANGLE = watermark.angle;
  record.M_PLACETYPE = watermark.placeType;
  record.M_PLACEORDER = watermark.placeOrder;
  record.M_OPACITY = watermark.opacity;
  record.M_ALIGN = watermark.align;
  record.M_XOFFSET = watermark.xOffset;
  record.M_YOFFSET = watermark.yOffset;
  if (watermark.placeType == 5) record.M_RANGE.push_back({watermark.page - 1, watermark.page - 1});
  return AddWatermark(record);
}

LONG PdfEditDocument::AddTextAnnotation(LONG page, const PdfRect& rect, std::string_view title,
                                        std::string_view contents, LONG iconType, const PdfAppearance& appearance) {
  if (!document_) return answer(EditFailed);
  // A blank appearance stands for the default look stored by SetAnnotsInfo; the other annotation
  // calls below follow the same rule.
  return answer(document_->addTextNote(page - 1, boxOf(rect), unicodeOf(title), unicodeOf(contents), iconType,
                                       lookOf(isBlank(appearance) ? annotsInfo_ : appearance)));
}

LONG PdfEditDocument::AddLink(LONG page, const PdfRect& rect, std::string_view url, const PdfAppearance& appearance) {
  if (!document_) return answer(EditFailed);
  return answer(document_->addLink(page - 1, boxOf(rect), unicodeOf(url),
                                   lookOf(isBlank(appearance) ? annotsInfo_ : appearance)));
}

LONG PdfEditDocument::AddLineAnnotation(LONG page, const PdfRect& rect, std::string_view title,
                                        std::string_view contents, const LineEnds& line,
                                        const PdfAppearance& appearance) {
  if (!document_) return answer(EditFailed);
  std::optional<std::uint32_t> interior;
  // A negative value means no interior colour. It must not become 0, which is a colour of its own.
  if (line.CINTERIOR >= 0) interior = static_cast<std::uint32_t>(line.CINTERIOR);
  return answer(document_->addLine(page - 1, boxOf(rect), unicodeOf(title), unicodeOf(contents), line.PSTARTX,
                                   line.PSTARTY, endingOf(line.SENDSTYLE), line.PENDX, line.PENDY,
                                   endingOf(line.EENDSTYLE), interior,
                                   lookOf(isBlank(appearance) ? annotsInfo_ : appearance)));
}

LONG PdfEditDocument::AddLaunchAction(LONG page, const PdfRect& rect, std::string_view file,
                                      std::string_view parameters, LONG operation, const PdfAppearance& appearance) {
  if (!document_) return answer(EditFailed);
  return answer(document_->addLaunch(page - 1, boxOf(rect), unicodeOf(file), unicodeOf(parameters), operation,
                                     lookOf(isBlank(appearance) ? annotsInfo_ : appearance)));
}

LONG PdfEditDocument::AddGotoAction(LONG page, const PdfRect& rect, LONG targetPage, LONG mode, REAL v1, REAL v2,
                                    REAL v3, REAL v4, const PdfAppearance& appearance) {
  if (!document_) return answer(EditFailed);
  pdf::Destination target{.page = targetPage - 1, .fit = fitOf(mode)};
  // What v1 to v4 mean depends on the fit: left, top and zoom for XYZ, one edge for the horizontal
  // and vertical fits, and left, bottom, right, top for FitR. Mode 3 with v1 = 700 sets the top to
  // 700 and ignores the rest. Whole-page fits take no coordinates.
  switch (target.fit) {
    case pdf::Fit::XYZ:
      target.left = v1;
      target.top = v2;
      target.zoom = v3;
      break;
    case pdf::Fit::FitH:
    case pdf::Fit::FitBH: target.top = v1; break;
    case pdf::Fit::FitV:
    case pdf::Fit::FitBV: target.left = v1; break;
    case pdf::Fit::FitR:
      target.left = v1;
      target.bottom = v2;
      target.right = v3;
      target.top = v4;
      break;
    default: break;
  }
  return answer(document_->addGoTo(page - 1, boxOf(rect), target, lookOf(isBlank(appearance) ? annotsInfo_ : appearance)));
}

LONG PdfEditDocument::Add3DAnnotation(LONG page, const PdfRect& rect, const ThreeD& model,
                                      const PdfAppearance& appearance) {
  if (!document_) return answer(EditFailed);
  // The model is read completely before the document is touched, so an unreadable file adds
  // nothing.
  std::optional<std::string> data = pdf::ReadWholeFile(machinePath(fileNameOf(TRIM(model.fileName))));
  if (!data) return answer(EditFailed);
  // The format comes from the caller's extension name, not from the file name, and upper case
  // makes "u3d" and "U3D" the same.
  std::string kind = UPPER(TRIM(model.extensionName));
  pdf::ThreeDView view{.cameraToWorld = model.cameraToWorld,
                       .centreOfOrbit = model.centreOfOrbit,
                       .fieldOfView = model.fieldOfView,
                       .background = static_cast<std::uint32_t>(model.backColor),
                       .activation = model.option};
  return answer(document_->add3D(page - 1, boxOf(rect), unicodeOf(TRIM(model.fileName)), kind, *data, view,
                                 lookOf(isBlank(appearance) ? annotsInfo_ : appearance)));
}

LONG PdfEditDocument::SetAnnotsInfo(const PdfAppearance& appearance) {
  if (!document_) return answer(EditFailed);
  annotsInfo_ = appearance;
  return answer(0);
}

LONG PdfEditDocument::PlaceOverlay(std::string_view fileName, std::optional<std::string> password, LONG pattern,
                                   LONG alignment) {
  if (!document_) return answer(EditFailed);
  int documentPages = document_->pageCount();
  if (documentPages < 1) return answer(EditFailed);
  pdf::PdfDocument overlay;
  std::optional<std::string> unicodePassword;
  if (password) unicodePassword = unicodeOf(*password);
  LONG read = overlay.read(machinePath(fileNameOf(TRIM(fileName))), unicodePassword);
  if (read != 0) return answer(read);
  int overlayPages = overlay.pageCount();
  // An overlay without pages has to be refused here, because the repeating pattern divides by the
  // overlay's page count.
  if (overlayPages < 1) return answer(EditFailed);
  std::optional<std::vector<std::pair<int, int>>> pairs = overlayPairs(documentPages, overlayPages, pattern);
  if (!pairs) return answer(EditFailed);
  for (auto [page, overlayPage] : *pairs) {
    pdf::Box size = overlay.pageBox(overlayPage);
    // The overlay keeps its own size unless it is larger than the page it goes on. Boxes are read
    // for each pair, so pages of different sizes are aligned individually.
    pdf::Box where = alignedBox(document_->pageBox(page), size.width(), size.height(), alignment);
    LONG placed = document_->placePage(page, overlay, overlayPage, where, false);
    if (placed != 0) return answer(placed);
  }
  return answer(0);
}

LONG PdfEditDocument::SetSecurity(std::string_view userPassword, std::string_view ownerPassword, LONG type,
                                  LONG keyLength, LONG permissions) {
  (void)keyLength;  // every type is written with the key length of its cipher
  if (!document_ || type < 0 || type > 3) return answer(EditFailed);
  if (type == 0) {
    document_->clearProtection();
    return answer(0);
  }
  pdf::Protection protection;
  // Types 1 and 2 both give AES-128 and type 3 gives AES-256; type 0 was handled above by removing
  // the protection.
  protection.method = type == 3 ? pdf::Encryption::Aes256 : pdf::Encryption::Aes128;
  protection.userPassword = unicodeOf(userPassword.substr(0, PasswordLimit));
  protection.ownerPassword = unicodeOf(ownerPassword.substr(0, PasswordLimit));
  protection.permissions = static_cast<std::uint32_t>(permissions);
  document_->protect(protection);
  return answer(0);
}

LONG PdfEditDocument::SignWithCertificate(LONG certificate, const SignatureLook& look) {
  if (!document_) return answer(EditFailed);
  std::shared_ptr<const pdf::SigningCertificate> installed = pdf::InstalledCertificate(certificate);
  // Has its own status, so LASTERRORCODE tells a certificate that was not found from a missing
  // document, though both return -1.
  if (!installed) return answer(pdf::status::CertificateFailed);
  return signWith(installed, look);
}

LONG PdfEditDocument::signWith(std::shared_ptr<const pdf::SigningCertificate> certificate,
                               const SignatureLook& look) {
  // Uses document_ without a check, so callers must have made sure that one is held.
  LONG pageCount = document_->pageCount();
  // -1 means the last page. In a document without pages that gives 0, which the next line refuses.
  LONG page = look.page == -1 ? pageCount : look.page;
  if (page < 1 || page > pageCount) return answer(EditFailed);
  // Converts by CODEPAGE and not by the UNICODE setting. Text that cannot be converted becomes
  // empty and the signing goes on, unlike the file name and password in SignWithPfx, where it ends
  // the call.
  auto text = [&](const std::string& value) { return pdf::ToUtf8(value, CODEPAGE).value_or(std::string()); };
  pdf::SignatureRequest request;
  request.certificate = std::move(certificate);
  request.page = page - 1;
  request.rect = boxOf(look.rect);
  request.reason = text(look.reason);
  request.location = text(look.location);
  request.contact = text(look.contact);
  // An empty image name stays empty instead of being mapped to a path.
  request.imageFile = look.imageFile.empty() ? std::string() : machinePath(text(TRIM(look.imageFile)));
  // A PDF signature covers the bytes of the finished file, so this only hands over the request,
  // and a write has to follow.
  document_->signOnWrite(request);
  return answer(0);
}

LONG PdfEditDocument::SignWithPfx(std::string_view certificateFile, std::string_view password,
                                  const SignatureLook& look) {
  if (!document_) return answer(EditFailed);
  std::optional<std::string> file = pdf::ToUtf8(TRIM(certificateFile), CODEPAGE);
  std::optional<std::string> unicodePassword = pdf::ToUtf8(password, CODEPAGE);
  if (!file || !unicodePassword) return answer(EditFailed);
  std::shared_ptr<const pdf::SigningCertificate> certificate;
  LONG loaded = pdf::SigningCertificate::load(machinePath(*file), *unicodePassword, certificate);
  // The loader's own status goes to LASTERRORCODE, and the document has not been changed at this
  // point.
  if (loaded != 0) return answer(loaded);
  return signWith(std::move(certificate), look);
}

}  // namespace kv
