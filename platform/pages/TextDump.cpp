/*
 * Turns page files into sorted items and prints them as lines. collectText() reads the files in
 * order; textItemsOf() replays a page through PageState and makes an item from each text record
 * that is not blank, using the font, colour and mapping in force at that record. Sorting comes
 * after the replay because the state depends on the file's order.
 */
#include "platform/pages/TextDump.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/runtime/Cp1252.h"
#include "platform/pages/PageState.h"
#include "platform/runtime/Strings.h"

namespace kv::pages {
namespace {

// A font of height 0 is the player's default size.
constexpr double DefaultPoints = 12.0;

double roundedToTenth(double v) { return std::round(v * 10.0) / 10.0; }

// Prints at most one decimal and drops a zero one: 10.0 gives 10 and 10.5 gives 10.5. Working in
// whole tenths avoids floating-point noise in the dump.
std::string formatNumber(double v) {
  long tenths = std::lround(v * 10.0);
  std::string s = std::to_string(tenths / 10);
  if (tenths % 10 != 0) s += "." + std::to_string(std::labs(tenths % 10));
  // Integer division loses the sign below one: -0.3 is -3 tenths, whose whole part prints as 0.
  if (tenths < 0 && tenths / 10 == 0) s = "-" + s;
  return s;
}

// Left and top, the defaults, produce no word, so a plain text yields an empty string.
std::string alignmentWords(std::uint16_t align) {
  std::vector<std::string> words;
  // Center includes the bit of Right, and Baseline that of Bottom; testing the narrower flag first
  // would report the wrong word.
  if ((align & TextAlign::Center) == TextAlign::Center) words.emplace_back("center");
  else if ((align & TextAlign::Right) != 0) words.emplace_back("right");
  if ((align & TextAlign::Baseline) == TextAlign::Baseline) words.emplace_back("baseline");
  else if ((align & TextAlign::Bottom) != 0) words.emplace_back("bottom");
  if ((align & TextAlign::UpdateCurrentPosition) != 0) words.emplace_back("current-position");
  std::string joined;
  for (const auto& w : words) joined += (joined.empty() ? "" : ",") + w;
  return joined;
}

TextItem itemOf(const ExtTextOut& text, const PageState& state, const Page& page, int pageNumber) {
  const Font& font = state.font();
  // On a page of 1440 units per inch, position 720 becomes 500.
  double toThousandths = 1000.0 / page.unitsPerInch;
  TextItem item;
  item.page = pageNumber;
  item.x = static_cast<int>(std::lround(state.pageX(text.at.x) * toThousandths));
  item.y = static_cast<int>(std::lround(state.pageY(text.at.y) * toThousandths));
  item.face = toUtf8(font.face);
  // Height may be negative and the window flipped, so the absolute value is taken. A height of
  // -139 at scale 1 and 1000 units per inch is 10.008 points, rounded to 10.
  item.points = font.height == 0
                    ? DefaultPoints
                    : roundedToTenth(std::abs(font.height * state.scaleY()) * 72.0 / page.unitsPerInch);
  item.bold = font.weight >= 600;
  item.italic = font.italic;
  item.underline = font.underline;
  item.strikeOut = font.strikeOut;
  item.rotation = font.escapement;
  item.align = state.textAlign();
  item.color = state.textColor().colorRef();
  item.text = toUtf8(CLIP(text.text));
  return item;
}

}  // namespace

std::vector<TextItem> textItemsOf(const Page& page, int pageNumber) {
  std::vector<TextItem> items;
  if (!page.placeable) return items;
  PageState state(page);
  for (const PageRecordAt& at : page.records) {
    // The state must see each record before the text test; true means it was consumed and there is
    // nothing to draw.
    if (state.apply(at.record)) continue;
    const auto* text = std::get_if<ExtTextOut>(&at.record);
    if (!text || CLIP(text->text).empty()) continue;
    items.push_back(itemOf(*text, state, page, pageNumber));
  }
  // Only an exactly equal y counts as the same row: a text at y 750 precedes one at 751 whatever
  // their x.
  std::stable_sort(items.begin(), items.end(),
                   [](const TextItem& a, const TextItem& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return items;
}

TextDumpResult collectText(std::span<const std::filesystem::path> pageFiles) {
  TextDumpResult result;
  int pageNumber = 0;
  for (const auto& file : pageFiles) {
    // Counted before reading, so numbers follow the position in the list, starting at 1.
    ++pageNumber;
    PageReadResult read = readPageFile(file);
    if (!read) {
      result.error = read.error;
      // Items from earlier pages stay in the result, so a caller has to test it for an error
      // before using them.
      return result;
    }
    // Without this check textItemsOf() would answer an empty list and the page would pass as
    // blank.
    if (!read.page->placeable) {
      result.error = "The page file " + file.string() + " has no page size.";
      return result;
    }
    auto items = textItemsOf(*read.page, pageNumber);
    result.items.insert(result.items.end(), items.begin(), items.end());
  }
  return result;
}

std::string formatTextItem(const TextItem& item) {
  std::string line = std::to_string(item.page) + " x=" + std::to_string(item.x) + " y=" + std::to_string(item.y) +
                     " " + (item.face.empty() ? "(default)" : item.face) + " " + formatNumber(item.points) + "pt";
  if (item.bold) line += " bold";
  if (item.italic) line += " italic";
  if (item.underline) line += " underline";
  if (item.strikeOut) line += " strikeout";
  // Rotation is held in tenths of a degree: 900 prints as rotate=90.
  if (item.rotation != 0) line += " rotate=" + formatNumber(item.rotation / 10.0);
  if (std::string words = alignmentWords(item.align); !words.empty()) line += " align=" + words;
  return line + ": " + item.text + "\n";
}

std::string formatTextDump(std::span<const TextItem> items) {
  std::string dump;
  for (const TextItem& item : items) dump += formatTextItem(item);
  return dump;
}

}  // namespace kv::pages
