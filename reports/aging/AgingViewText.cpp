#include "reports/aging/AgingViewText.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace kv {

namespace AgingViewTextInternal {

// Looks texts up without making a string of each.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// Every text the view's rows were given, for as long as the program runs:
// the elements of a node-based set stay where they are as it grows.
const std::string* kept(std::string_view text) {
  static std::mutex guard;
  static std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
  std::lock_guard lock(guard);
  auto found = texts.find(text);
  if (found == texts.end()) found = texts.emplace(text).first;
  return &*found;
}

const std::string* nothing() {
  static const std::string* empty = kept("");
  return empty;
}

}  // namespace AgingViewTextInternal

AgingViewText::AgingViewText() : text_(AgingViewTextInternal::nothing()) {}
AgingViewText::AgingViewText(std::string_view text)
    : text_(text.empty() ? AgingViewTextInternal::nothing() : AgingViewTextInternal::kept(text)) {}
AgingViewText::AgingViewText(const std::string& text) : AgingViewText(std::string_view(text)) {}
AgingViewText::AgingViewText(const char* text) : AgingViewText(std::string_view(text)) {}

}  // namespace kv
