// PdfBookmarkList: the bookmarks a PDF file gets, as rows with a tree level
// and a destination (fit types: PdfRecords.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/PdfRecords.h"

namespace kv {

class PdfEditDocument;

class PdfBookmarkList {
public:
  // Empties the list and sets the destination new rows get.
  LONG Init(LONG fitType, REAL left, REAL right, REAL top, REAL bottom, REAL zoom);
  // A row for a page (1-based; 0 = placed later by SetPage) at a level (1 = top).
  LONG Add(std::string_view title, LONG page, LONG level);
  // Places row n on a page: a row without a page takes it; a row that has one
  // keeps it, and a copy of it (with the new title when one is given) goes on
  // the new page. -1 when there is no row n.
  LONG SetPage(LONG n, LONG page, std::optional<std::string> title = std::nullopt);
  LONG Count() const { return static_cast<LONG>(BOOKMARKSQ.size()); }
  void Clear() { BOOKMARKSQ.clear(); }
  // -1 when there are no rows; otherwise the document replaces its bookmarks
  // with these.
  LONG Apply(PdfEditDocument& document) const;

  struct {
    LONG MASK = 62;
    LONG FITTYPE = 2;
    REAL LEFT = 0;
    REAL RIGHT = 0;
    REAL TOP = 0;
    REAL BOTTOM = 0;
    REAL ZOOM = 0;
  } BOOKMARKINFO;
  std::vector<PdfBookmarkRow> BOOKMARKSQ;
};

}  // namespace kv
