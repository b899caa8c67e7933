// PdfWatermarkList: watermark definitions (a text or an image, where and how
// it is drawn) and their placements on single pages. The codes of the rows
// are told in PdfRecords.h.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

class PdfEditDocument;

struct PdfWatermarkRow {
  std::string DESCRIPTION;
  BYTE WMKTYPE = 0;  // 0 text, 1 image
  LONG PLACETYPE = 0;  // 5: on one given page (without a page: a template for placements)
  BYTE ORDERTYPE = 0;
  LONG OPACITY = 100;
  LONG ALIGN = 0;
  REAL HOFFSET = 0;
  REAL VOFFSET = 0;
  LONG PAGENO = 0;  // 1-based; -1 the last page
  std::string FONTNAME;  // a font name or a standard font number
  LONG FONTSIZE = 48;
  LONG TEXTMODE = 0;
  REAL LINEWIDTH = 1;
  LONG COLOR = 0;
  LONG IMAGEPAGE = 1;
  LONG IMAGEWIDTH = 0;
  LONG IMAGEHEIGHT = 0;
  LONG KEEPASPECT = 1;
  LONG ANGLE = 0;
  std::string NAMETEXT;  // the text, or the image file
};

class PdfWatermarkList {
public:
  LONG Count() const { return static_cast<LONG>(WMQ.size()); }
  // Places definition n (of placement type 5) on a page once more.
  void PlaceOnPage(LONG n, LONG page);
  // Draws every definition and then every placement; -1 when one of them
  // could not be drawn (the others are drawn still).
  LONG Apply(PdfEditDocument& document) const;

  std::vector<PdfWatermarkRow> WMQ;
  std::vector<PdfWatermarkRow> OUTPUTQ;
};

}  // namespace kv
