// Page-of-pages numbering: placeholders in the text of page files replaced
// after the run, when the number of pages is known.
#include <filesystem>

#include "platform/pages/PageReader.h"
#include "platform/pages/PageWriter.h"
#include "platform/reportengine/PreviewerKit.h"

namespace kv {

namespace {

struct Replacement {
  std::string placeholder;
  std::string text;
};

bool replaceIn(std::string& text, const std::vector<Replacement>& replacements) {
  bool changed = false;
  for (const Replacement& r : replacements) {
    if (r.placeholder.empty()) continue;
    for (std::size_t at = text.find(r.placeholder); at != std::string::npos; at = text.find(r.placeholder, at + r.text.size())) {
      text.replace(at, r.placeholder.size(), r.text);
      changed = true;
    }
  }
  return changed;
}

// The page written again with its texts replaced. The page is rebuilt rather
// than patched in place, so that a number longer than its placeholder keeps
// every character and a right-aligned number keeps its right edge.
bool rewritePage(const std::string& file, const std::vector<Replacement>& replacements, std::string& error) {
  pages::PageReadResult read = pages::readPageFile(file);
  if (!read) {
    error = read.error;
    return false;
  }
  const pages::Page& page = *read.page;
  bool changed = false;
  std::vector<pages::PageRecord> records;
  for (const pages::PageRecordAt& at : page.records) {
    pages::PageRecord record = at.record;
    if (auto* text = std::get_if<pages::ExtTextOut>(&record); text && replaceIn(text->text, replacements)) {
      text->dx.clear();  // spacing of the old characters no longer fits
      changed = true;
    }
    records.push_back(std::move(record));
  }
  if (!changed) return true;
  int width = page.bounds.right - page.bounds.left;
  int height = page.bounds.bottom - page.bounds.top;
  pages::PageWriter writer(width, height, page.unitsPerInch);
  std::size_t first = 0;
  // The writer starts with the window it was made with; the page's own
  // window records follow it.
  for (; first < records.size() && first < 2; ++first) {
    const auto* origin = std::get_if<pages::SetWindowOrg>(&records[first]);
    const auto* extent = std::get_if<pages::SetWindowExt>(&records[first]);
    bool constructorOrigin = origin && origin->origin == pages::Point{0, 0};
    bool constructorExtent = extent && extent->extent.x == width && extent->extent.y == height;
    if (!constructorOrigin && !constructorExtent) break;
  }
  for (std::size_t i = first; i < records.size(); ++i) writer.append(records[i]);
  return writer.save(file, error);
}

}  // namespace

bool ASSGNPGOFPG(std::span<const std::string> pages, std::string& error) {
  std::string count = std::to_string(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!rewritePage(pages[i], {{"?CP?", std::to_string(i + 1)}, {"?PP?", count}}, error)) return false;
  }
  return true;
}

bool ASSGNPGOFPG(std::span<const std::string> pages, std::size_t index, std::string_view placeholder,
                 std::string_view text, std::string& error) {
  if (index >= pages.size()) {
    error = "There is no page " + std::to_string(index + 1) + " among " + std::to_string(pages.size());
    return false;
  }
  return rewritePage(pages[index], {{std::string(placeholder), std::string(text)}}, error);
}

}  // namespace kv
