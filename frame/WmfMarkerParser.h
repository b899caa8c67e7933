// WmfMarkerParser: finds marker texts on report page files for the PDF
// writer and blanks them out.
//
// A marker is a text drawn on a page whose beginning is the prefix of a
// registered definition; the rest of the text is its value. Bookmark,
// annotation and watermark markers say where their row lands in the PDF; a
// file-name marker says which output file its page belongs to. A matched
// marker's text is rewritten in the page file (blanks, or for a watermark
// marker its value), so no prefix ever shows in the PDF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

namespace WmfMarkerType {
constexpr LONG Bookmark = 1;
constexpr LONG Annotation = 2;
constexpr LONG Watermark = 3;
constexpr LONG OutputFileName = 4;
}  // namespace WmfMarkerType

// A registered marker: its type, the bookmark, annotation or watermark row it
// places, and its prefix (at most 20 characters).
struct WmfMarkerDefinition {
  LONG TYPE = 0;
  LONG USER = 0;
  std::string MARKER;
};

struct WmfFoundMarker {
  LONG OBJTYPE = 0;
  LONG PAGENO = 0;  // within the output file, from 1
  REAL XPOS = 0;    // points from the left edge
  REAL YPOS = 0;    // points up from the bottom edge
  REAL TOPMARGIN = 0;
  REAL LEFTMARGIN = 0;
  REAL PAGEWIDTH = 0;
  REAL PAGEHEIGHT = 0;
  LONG USER = 0;
  std::string MARKER;
  std::string TEXTFIELD;  // the value
};

class WmfMarkerParser {
public:
  void ClearMarkers() { WMFMARKQ.clear(); }
  // Reads a page file: a width or height of 0 becomes the page's own size in
  // points; markers found are collected and blanked out. -1 when the file is
  // not a page file with its placeable header (the size stays as it was), or
  // when its records cannot be read or a marker cannot be blanked out.
  LONG ParseFile(std::string_view pageFile, LONG pageNumber, REAL& width, REAL& height, REAL& horizontalMargin,
                 REAL& verticalMargin);
  LONG MarkerCount() const { return static_cast<LONG>(WMFOBJQ.size()); }
  // Found marker n; -1 when there is none.
  LONG GetMarker(LONG n, LONG& type, LONG& page, LONG& user, REAL& x, REAL& y, std::string& value) const;
  std::string GetLastFileName() const;

  std::vector<WmfMarkerDefinition> WMFMARKQ;
  std::vector<WmfFoundMarker> WMFOBJQ;
  LONG LASTINDEX = 0;
  BYTE PARSEALL = 0;  // 1: every text becomes a found marker of type 0, and nothing is rewritten
  std::string LASTFILENAME;  // the value of the last file-name marker read
};

}  // namespace kv
