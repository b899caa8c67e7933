// The records the PDF classes of the frame hand each other: an annotation's
// appearance and rectangle, a bookmark row with its destination, and a
// watermark record.
//
// Codes that the callers pass through unchanged mean here:
// - fit types (`DESTTYPE`, `FITTYPE`, the go-to action's mode): 1 the point
//   (left, top) at a zoom, 2 the whole page, 3 the page's width at a top,
//   4 its height at a left, 5 a rectangle, 6 the whole content, 7 the
//   content's width at a top, 8 its height at a left; any other code the
//   whole page;
// - colours are 0x00BBGGRR; bookmark styles: 1 italic, 2 bold;
// - annotation flags are the PDF format's (4 print, 2 hidden, 128 locked ...);
//   border types: 0 solid, 1 dashed, 2 beveled, 3 inset, 4 underline;
// - watermark placement types: 0 every page, 1 the first, 2 the last, 3 odd
//   pages, 4 even pages, 5 one given page; order 0 over the page's content,
//   1 under it; alignment: horizontal 0 centre, 1 left, 2 right, plus
//   vertical 0 middle, 4 top, 8 bottom; opacity in percent; text modes 0
//   filled, 1 outlined, 2 both; angles in degrees counter-clockwise.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// An annotation's look: the appearance record (`PINFO`, `INFO_GRP`).
struct PdfAppearance {
  REAL M_OPACITY = 1;  // 0 to 1
  LONG M_COLOR = 0;
  LONG M_FLAGS = 0;
  struct {
    REAL M_WIDTH = 0;
    LONG M_TYPE = 0;
    LONG M_DASHCOUNT = 0;
    std::vector<LONG> M_DASHARRAY;  // the first M_DASHCOUNT entries count
  } M_BORDER;
};

// A rectangle in points, y measured up from the bottom edge.
struct PdfRect {
  REAL PLEFT = 0;
  REAL PTOP = 0;
  REAL PRIGHT = 0;
  REAL PBOTTOM = 0;
};

struct PdfDestination {
  LONG DESTTYPE = 2;
  LONG MASK = 62;
  LONG PAGENUMBER = 0;  // 1-based; 0 = not placed
  REAL LEFT = 0;
  REAL TOP = 0;
  REAL RIGHT = 0;
  REAL BOTTOM = 0;
  REAL ZOOM = 0;
  LONG URL = 0;
  LONG LENGTHOFURL = 0;
};

struct PdfBookmarkRow {
  std::string TITLE;  // at most 512 characters
  LONG TREELEVEL = 1;
  LONG BOPEN = 0;
  LONG STYLE = 0;
  LONG COLOR = 0;
  PdfDestination DEST;
};

// What draws a watermark on the pages it is placed on (the watermark
// record of the tools library, with its texts as texts).
struct PdfWatermarkRecord {
  LONG M_TYPE = 0;  // 0 text, 1 image
  std::string M_FONTNAME;
  LONG M_FONTWEIGHT = 400;
  LONG M_BITALIC = 0;
  REAL M_FONTSIZE = 48;
  LONG M_MODE = 0;
  REAL M_LINEWIDTH = 1;
  LONG M_FCOLOR = 0;
  LONG M_SCOLOR = 0;
  std::string M_TEXT;      // UTF-8
  std::string M_FILENAME;  // the image file
  LONG M_TRANSCOLOR = -1;
  REAL M_WIDTH = 0;
  REAL M_HEIGHT = 0;
  LONG M_BKEEPASPECT = 1;
  LONG M_ALIGN = 0;
  REAL M_XOFFSET = 0;
  REAL M_YOFFSET = 0;
  REAL M_ANGLE = 0;
  LONG M_OPACITY = 100;
  LONG M_PLACEORDER = 0;
  LONG M_PLACETYPE = 0;
  struct Range {
    LONG LOPAGE = 0;  // 0-based
    LONG HIPAGE = 0;
  };
  std::vector<Range> M_RANGE;  // pages of placement type 5
  LONG M_IMAGEPAGENUMBER = 0;  // 0-based
};

}  // namespace kv
