// A short text of the aging view's rows (a customer's name, a sales rep, a
// period label, a job, a mark, a table's name). A view of a million rows
// repeats a few thousand such texts: each is kept once for the whole
// program and a row holds only where it is, a quarter of the room of a
// string of its own. Texts compare and convert as the strings they are.
#pragma once

#include <compare>
#include <ostream>
#include <string>
#include <string_view>

namespace kv {

class AgingViewText {
public:
  AgingViewText();
  AgingViewText(std::string_view text);    // NOLINT(implicit)
  AgingViewText(const std::string& text);  // NOLINT(implicit)
  AgingViewText(const char* text);         // NOLINT(implicit)

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }  // NOLINT(implicit)
  operator std::string_view() const { return *text_; }    // NOLINT(implicit)
  bool empty() const { return text_->empty(); }

  // The same text is kept once: equal texts are the same one.
  friend bool operator==(const AgingViewText& a, const AgingViewText& b) { return a.text_ == b.text_; }
  friend std::strong_ordering operator<=>(const AgingViewText& a, const AgingViewText& b) {
    int order = a.text_->compare(*b.text_);
    return order < 0 ? std::strong_ordering::less
                     : order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }
  friend std::ostream& operator<<(std::ostream& out, const AgingViewText& t) { return out << *t.text_; }

private:
  const std::string* text_;
};

}  // namespace kv
