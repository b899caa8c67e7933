/*
 * Splits a popup menu string into its entries and strips accelerator marks from captions.
 */
#include "platform/ui/UiDriver.h"

namespace kv {

std::vector<PopupItem> PopupItems(std::string_view items) {
  std::vector<PopupItem> result;
  std::size_t start = 0;
  while (start <= items.size()) {
    std::size_t bar = items.find('|', start);
    std::string_view item = items.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    // Separators and empty pieces are dropped, so "&Copy|-|~Paste" gives two entries, the second
    // greyed and without its tilde.
    if (!item.empty() && item != "-") {
      PopupItem entry;
      if (item.front() == '~') {
        entry.greyed = true;
        item.remove_prefix(1);
      }
      entry.text = std::string(item);
      result.push_back(std::move(entry));
    }
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return result;
}

std::string WithoutAccelerator(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "&&" stands for a literal ampersand.
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      // A single ampersand is dropped and the letter after it kept: "&Save" becomes "Save", "A&&B"
      // becomes "A&B".
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace kv
