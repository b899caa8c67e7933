#include "frame/PdfBookmarkList.h"

#include "frame/PdfEditDocument.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr std::size_t TitleLimit = 512;

std::string titleText(std::string_view title) { return SUB(TRIM(title), 1, TitleLimit); }

}  // namespace

LONG PdfBookmarkList::Init(LONG fitType, REAL left, REAL right, REAL top, REAL bottom, REAL zoom) {
  BOOKMARKSQ.clear();
  BOOKMARKINFO.FITTYPE = fitType;
  BOOKMARKINFO.LEFT = left;
  BOOKMARKINFO.RIGHT = right;
  BOOKMARKINFO.TOP = top;
  BOOKMARKINFO.BOTTOM = bottom;
  BOOKMARKINFO.ZOOM = zoom;
  return 0;
}

LONG PdfBookmarkList::Add(std::string_view title, LONG page, LONG level) {
  PdfBookmarkRow row;
  row.TITLE = titleText(title);
  row.TREELEVEL = level;
  row.DEST.PAGENUMBER = page;
  row.DEST.DESTTYPE = BOOKMARKINFO.FITTYPE;
  row.DEST.MASK = 62;
  row.DEST.LEFT = BOOKMARKINFO.LEFT;
  row.DEST.RIGHT = BOOKMARKINFO.RIGHT;
  row.DEST.TOP = BOOKMARKINFO.TOP;
  row.DEST.BOTTOM = BOOKMARKINFO.BOTTOM;
  row.DEST.ZOOM = BOOKMARKINFO.ZOOM;
  BOOKMARKSQ.push_back(row);
  return 0;
}

LONG PdfBookmarkList::SetPage(LONG n, LONG page, std::optional<std::string> title) {
  if (n < 1 || n > Count()) return -1;
  PdfBookmarkRow& row = BOOKMARKSQ[static_cast<std::size_t>(n - 1)];
  if (row.DEST.PAGENUMBER == 0) {
    if (title) row.TITLE = titleText(*title);
    row.DEST.PAGENUMBER = page;
    return 0;
  }
  PdfBookmarkRow copy = row;
  if (title) copy.TITLE = titleText(*title);
  copy.DEST.PAGENUMBER = page;
  BOOKMARKSQ.push_back(copy);
  return 0;
}

LONG PdfBookmarkList::Apply(PdfEditDocument& document) const {
  if (BOOKMARKSQ.empty()) return -1;
  return document.SetBookmarks(*this);
}

}  // namespace kv
