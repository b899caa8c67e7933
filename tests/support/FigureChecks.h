// Figures looked up in a page dump, a trace line or an export line. A bare
// text search finds "0.00" inside "10.00" and "12.00" inside "-12.00", so a
// figure counts only where it stands whole: no digit, point, comma or minus
// sign right before or after it. A figure is best looked up on the line of
// its caption, which ties it to the amount it is meant to be; a caption
// counts where it begins a word, so that "TOTAL:" is not "SUBTOTAL:".
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

namespace kv::testsupport {

namespace figurechecks {

inline bool joinsFigure(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-'; }

inline bool joinsWord(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline bool beginsWordAt(const std::string& line, std::string_view caption) {
  for (std::size_t at = line.find(caption); at != std::string::npos; at = line.find(caption, at + 1)) {
    if (at == 0 || !joinsWord(line[at - 1])) return true;
  }
  return false;
}

}  // namespace figurechecks

// Whether `figure` stands whole somewhere in `text`.
inline bool hasFigure(std::string_view text, std::string_view figure) {
  for (std::size_t at = text.find(figure); at != std::string_view::npos; at = text.find(figure, at + 1)) {
    bool wholeBefore = at == 0 || !figurechecks::joinsFigure(text[at - 1]);
    std::size_t end = at + figure.size();
    bool wholeAfter = end == text.size() || !figurechecks::joinsFigure(text[end]);
    if (wholeBefore && wholeAfter) return true;
  }
  return false;
}

// The first line of `dump` where a word begins with `caption`; empty when
// none does.
inline std::string lineWith(const std::string& dump, std::string_view caption) {
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (figurechecks::beginsWordAt(line, caption)) return line;
  }
  return "";
}

// `figure` stands whole in `text`; the text is shown when it does not.
inline ::testing::AssertionResult figureIn(const std::string& text, std::string_view figure) {
  if (hasFigure(text, figure)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no figure " << figure << " in:\n" << text;
}

// `figure` stands whole on the first line of `dump` that holds `caption`.
inline ::testing::AssertionResult figureBeside(const std::string& dump, std::string_view caption,
                                               std::string_view figure) {
  std::string line = lineWith(dump, caption);
  if (line.empty()) return ::testing::AssertionFailure() << "no line with " << caption << " in:\n" << dump;
  if (hasFigure(line, figure)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no figure " << figure << " beside " << caption << " on:\n" << line;
}

}  // namespace kv::testsupport
