/*
 * Draws watermarks into an open PDF document from two lists. WMQ holds the definitions, and
 * PlaceOnPage adds to OUTPUTQ a copy of a definition with its page filled in. Apply draws WMQ
 * first and OUTPUTQ after it, so placements must be made before Apply is called.
 */
#include "frame/PdfWatermarkList.h"

#include "frame/PdfEditDocument.h"

namespace kv {

namespace {

constexpr LONG OnOnePage = 5;

// Returns the document's result, where 0 means drawn. Type 1 takes NAMETEXT as an image file; any
// other type draws it as text.
LONG draw(PdfEditDocument& document, const PdfWatermarkRow& row, LONG page) {
  if (row.WMKTYPE == 1) {
    return document.AddImageWatermark({.fileName = row.NAMETEXT,
                                       .imagePage = row.IMAGEPAGE,
                                       .width = static_cast<REAL>(row.IMAGEWIDTH),
                                       .height = static_cast<REAL>(row.IMAGEHEIGHT),
                                       .keepAspect = row.KEEPASPECT,
                                       .angle = row.ANGLE,
                                       .placeType = row.PLACETYPE,
                                       .placeOrder = row.ORDERTYPE,
                                       .opacity = row.OPACITY,
                                       .align = row.ALIGN,
                                       .xOffset = row.HOFFSET,
                                       .yOffset = row.VOFFSET,
                                       .page = page});
  }
  return document.AddTextWatermark({.fontName = row.FONTNAME,
                                    .fontSize = row.FONTSIZE,
                                    .textMode = row.TEXTMODE,
                                    .lineWidth = row.LINEWIDTH,
                                    .color = row.COLOR,
                                    .angle = row.ANGLE,
                                    .placeType = row.PLACETYPE,
                                    .placeOrder = row.ORDERTYPE,
                                    .align = row.ALIGN,
                                    .xOffset = row.HOFFSET,
                                    .yOffset = row.VOFFSET,
                                    .opacity = row.OPACITY,
                                    .page = page,
                                    .text = row.NAMETEXT});
}

// The page a row of placement type 5 goes on: -1 is the document's last.
LONG pageOf(PdfEditDocument& document, const PdfWatermarkRow& row) {
  // The page count is asked for at drawing time, so -1 gives page 3 in a document of three pages.
  return row.PAGENO == -1 ? document.GetPageCount() : row.PAGENO;
}

}  // namespace

void PdfWatermarkList::PlaceOnPage(LONG n, LONG page) {
  // n counts from 1: with two definitions, 1 and 2 are taken, while 0 and 3 are ignored without an
  // error.
  if (n < 1 || n > Count()) return;
  const PdfWatermarkRow& definition = WMQ[static_cast<std::size_t>(n - 1)];
  if (definition.PLACETYPE != OnOnePage) return;
  // The copy leaves the definition without this page, so one template can be placed on many pages.
  PdfWatermarkRow placement = definition;
  placement.PAGENO = page;
  OUTPUTQ.push_back(placement);
}

LONG PdfWatermarkList::Apply(PdfEditDocument& document) const {
  LONG result = 0;
  for (const PdfWatermarkRow& row : WMQ) {
    // A type 5 row with page 0 is only a template; it reaches the document through its copies in
    // OUTPUTQ.
    if (row.PLACETYPE == OnOnePage && row.PAGENO == 0) continue;
    // Other placement types pass page 0, and their PAGENO is not read.
    LONG page = row.PLACETYPE == OnOnePage ? pageOf(document, row) : 0;
    // A failure is remembered and the loop goes on, so one bad row does not cost the remaining
    // watermarks.
    if (draw(document, row, page) != 0) result = -1;
  }
  for (const PdfWatermarkRow& row : OUTPUTQ) {
    if (draw(document, row, pageOf(document, row)) != 0) result = -1;
  }
  return result;
}

}  // namespace kv
