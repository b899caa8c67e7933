// Every text item of a set of page files, one line each: what golden-text
// tests of reports compare.
//
//   1 x=500 y=750 Arial 10pt bold: Customer List
//   1 x=8000 y=750 Arial 8pt align=right: Page 1 of 3
//
// Pages are numbered from 1 in the order given. Within a page items are
// sorted top to bottom, then left to right (drawing order breaks ties), so a
// dump does not change when a report draws the same page in another order.
// Positions are the text's reference point (its alignment says which) in
// thousandths of an inch from the page's top-left corner, after the page's
// window mapping. The size is the font's character height in points, as the
// page asks for it. Texts are UTF-8, trailing blanks off; a text that is
// blank (a marker already blanked out) draws nothing and is left out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/pages/PageReader.h"

namespace kv::pages {

struct TextItem {
  int page = 0;
  int x = 0;  // thousandths of an inch
  int y = 0;
  std::string face;     // as the page names it, UTF-8
  double points = 0;    // rounded to a tenth
  bool bold = false;    // weight 600 or more
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int rotation = 0;     // tenths of a degree counter-clockwise
  std::uint16_t align = TextAlign::Left | TextAlign::Top;
  std::uint32_t color = 0;  // the text colour, 0x00BBGGRR
  std::string text;     // UTF-8
  friend bool operator==(const TextItem&, const TextItem&) = default;
};

// The text items of one page, as page number `pageNumber`.
std::vector<TextItem> textItemsOf(const Page& page, int pageNumber);

struct TextDumpResult {
  std::vector<TextItem> items;
  std::string error;  // names the first page file that could not be read
  explicit operator bool() const { return error.empty(); }
};

TextDumpResult collectText(std::span<const std::filesystem::path> pageFiles);

// One line per item, each ending in a line feed.
std::string formatTextItem(const TextItem& item);
std::string formatTextDump(std::span<const TextItem> items);

}  // namespace kv::pages
