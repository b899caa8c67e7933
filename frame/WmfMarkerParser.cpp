#include "frame/WmfMarkerParser.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/pages/PageFormat.h"
#include "platform/pages/PageReader.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr std::size_t PrefixLimit = 20;
constexpr std::size_t MarkerFileNameLimit = 270;

struct PlaceableHeader {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::uint16_t unitsPerInch = 0;
};

std::uint16_t word(const std::array<unsigned char, 22>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The placeable header of a page file; nothing when the file has none.
std::optional<PlaceableHeader> placeableHeaderOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 22> bytes{};
  if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
  std::uint32_t key = word(bytes, 0) | (static_cast<std::uint32_t>(word(bytes, 2)) << 16);
  if (key != pages::PlaceableKey) return std::nullopt;
  PlaceableHeader header;
  header.left = static_cast<std::int16_t>(word(bytes, 6));
  header.top = static_cast<std::int16_t>(word(bytes, 8));
  header.right = static_cast<std::int16_t>(word(bytes, 10));
  header.bottom = static_cast<std::int16_t>(word(bytes, 12));
  header.unitsPerInch = word(bytes, 14);
  return header;
}

const WmfMarkerDefinition* definitionMatching(const std::vector<WmfMarkerDefinition>& definitions,
                                              const std::string& text) {
  for (const WmfMarkerDefinition& definition : definitions) {
    std::string prefix = definition.MARKER.substr(0, PrefixLimit);
    if (!prefix.empty() && text.compare(0, prefix.size(), prefix) == 0) return &definition;
  }
  return nullptr;
}

}  // namespace

LONG WmfMarkerParser::ParseFile(std::string_view pageFile, LONG pageNumber, REAL& width, REAL& height,
                                REAL& horizontalMargin, REAL& verticalMargin) {
  std::filesystem::path file = MapPath(pageFile);
  std::optional<PlaceableHeader> header = placeableHeaderOf(file);
  if (!header || header->unitsPerInch == 0) return -1;
  double scale = header->unitsPerInch;
  if (width == 0) width = (header->right - header->left) * 72.0 / scale;
  if (height == 0) height = (header->bottom - header->top) * 72.0 / scale;
  horizontalMargin = 0;
  verticalMargin = 0;
  if (PARSEALL == 0 && WMFMARKQ.empty()) return 0;

  pages::PageReadResult page = pages::readPageFile(file);
  if (!page) return -1;
  bool rewritten = true;
  for (const pages::PageRecordAt& at : page.page->records) {
    const auto* text = std::get_if<pages::ExtTextOut>(&at.record);
    if (!text) continue;
    if (PARSEALL == 1) {
      WmfFoundMarker found;
      found.PAGENO = pageNumber;
      found.PAGEWIDTH = width;
      found.PAGEHEIGHT = height;
      found.TEXTFIELD = TRIM(text->text);
      WMFOBJQ.push_back(found);
      continue;
    }
    const WmfMarkerDefinition* definition = definitionMatching(WMFMARKQ, text->text);
    if (!definition) continue;
    std::string prefix = definition->MARKER.substr(0, PrefixLimit);
    std::string value = TRIM(text->text.substr(prefix.size()));
    if (definition->TYPE == WmfMarkerType::OutputFileName) {
      LASTFILENAME = value.substr(0, MarkerFileNameLimit);
    } else {
      WmfFoundMarker found;
      found.OBJTYPE = definition->TYPE;
      found.PAGENO = pageNumber;
      found.XPOS = (text->at.x + header->left) * 72.0 / scale + horizontalMargin;
      found.YPOS = height - (text->at.y + header->top) * 72.0 / scale - verticalMargin;
      found.TOPMARGIN = verticalMargin;
      found.LEFTMARGIN = horizontalMargin;
      found.PAGEWIDTH = width;
      found.PAGEHEIGHT = height;
      found.USER = definition->USER;
      found.MARKER = prefix;
      found.TEXTFIELD = value;
      WMFOBJQ.push_back(found);
    }
    // A watermark marker keeps its value on the page; any other marker
    // leaves nothing visible.
    std::string shown = definition->TYPE == WmfMarkerType::Watermark ? value : std::string();
    std::string error;
    if (!pages::overwriteTextInPlace(file, at, shown, error)) rewritten = false;
  }
  return rewritten ? 0 : -1;
}

LONG WmfMarkerParser::GetMarker(LONG n, LONG& type, LONG& page, LONG& user, REAL& x, REAL& y,
                                std::string& value) const {
  if (n < 1 || n > MarkerCount()) return -1;
  const WmfFoundMarker& found = WMFOBJQ[static_cast<std::size_t>(n - 1)];
  type = found.OBJTYPE;
  page = found.PAGENO;
  user = found.USER;
  x = found.XPOS;
  y = found.YPOS;
  value = found.TEXTFIELD;
  return 0;
}

std::string WmfMarkerParser::GetLastFileName() const { return CLIP(LASTFILENAME); }

}  // namespace kv
