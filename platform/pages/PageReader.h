// Reading page files back into their records.
//
// The reader takes any placeable metafile, ours or another tool's, and never
// trusts its sizes: a damaged or cut-off file gives an error that says where
// it is damaged, never a crash or a read outside the data. A file that ends
// without its end record counts as cut off, since records would be missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pages/PageFormat.h"

namespace kv::pages {

// A record and where it stands in the file.
struct PageRecordAt {
  std::size_t offset = 0;        // byte offset of the record's size field
  std::uint32_t sizeWords = 0;   // as the record says, header included
  PageRecord record;
};

struct Page {
  bool placeable = false;     // false: no placeable header, so no known size
  Rect bounds;                // bounding box in the page's own units
  std::uint16_t unitsPerInch = 0;
  std::uint16_t objectCount = 0;  // object-table slots the header asks for
  std::vector<PageRecordAt> records;  // without the end record

  // Page size in points (1/72 inch); 0 when the page has no placeable header.
  double widthPoints() const;
  double heightPoints() const;
};

struct PageReadResult {
  std::optional<Page> page;
  std::string error;  // empty when the page was read
  explicit operator bool() const { return page.has_value(); }
};

PageReadResult readPage(std::span<const std::uint8_t> bytes);
PageReadResult readPageFile(const std::filesystem::path& file);

// Offset of the first text byte of an ExtTextOut record read from a file.
std::size_t textOffsetOf(const PageRecordAt& textRecord);

// Rewrites the text of an ExtTextOut record in its file, in place: the new
// text is cut or blank-filled to the record's character count, so the file
// keeps its length and every other byte. False with an error when the record
// is not a text record or the file cannot be written.
bool overwriteTextInPlace(const std::filesystem::path& file, const PageRecordAt& textRecord,
                          std::string_view text, std::string& error);

}  // namespace kv::pages
