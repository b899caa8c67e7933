// Fixed-length text as records and the runtime hold it.
//
// STRING<N> is N bytes of single-byte (code page 1252) text, padded with
// blanks on the right and with no terminator. Assignment cuts what does not
// fit; comparisons ignore trailing blanks. CSTRING<N> is zero-ended text of
// at most N − 1 characters.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace kv {

// Trailing blanks off; the runtime's CLIP.
inline std::string_view clipView(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// Text comparison as the runtime does it: the shorter side counts as padded
// with blanks, so trailing blanks never matter.
inline int compareBlankPadded(std::string_view a, std::string_view b) {
  a = clipView(a);
  b = clipView(b);
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <std::size_t N>
class STRING {
  static_assert(N > 0);

public:
  static constexpr std::size_t size = N;

  STRING() { std::memset(data_, ' ', N); }
  STRING(std::string_view text) { assign(text); }  // NOLINT(implicit)
  STRING(const char* text) { assign(text); }       // NOLINT(implicit)
  STRING(const std::string& text) { assign(text); }  // NOLINT(implicit)
  template <std::size_t M>
  STRING(const STRING<M>& other) { assign(other.view()); }  // NOLINT(implicit)

  STRING& operator=(std::string_view text) { assign(text); return *this; }
  STRING& operator=(const char* text) { assign(text); return *this; }
  STRING& operator=(const std::string& text) { assign(text); return *this; }
  template <std::size_t M>
  STRING& operator=(const STRING<M>& other) { assign(other.view()); return *this; }

  // All N bytes, blanks included.
  std::string_view view() const { return {data_, N}; }
  // Without trailing blanks.
  std::string_view clip() const { return clipView(view()); }
  std::string str() const { return std::string(clip()); }
  operator std::string_view() const { return view(); }  // NOLINT(implicit)
  bool empty() const { return clip().empty(); }

  char* data() { return data_; }
  const char* data() const { return data_; }
  char& operator[](std::size_t i) { return data_[i]; }
  char operator[](std::size_t i) const { return data_[i]; }

  friend bool operator==(const STRING& a, std::string_view b) { return compareBlankPadded(a.view(), b) == 0; }
  friend std::strong_ordering operator<=>(const STRING& a, std::string_view b) {
    return compareBlankPadded(a.view(), b) <=> 0;
  }
  template <std::size_t M>
  friend bool operator==(const STRING& a, const STRING<M>& b) { return compareBlankPadded(a.view(), b.view()) == 0; }
  template <std::size_t M>
  friend std::strong_ordering operator<=>(const STRING& a, const STRING<M>& b) {
    return compareBlankPadded(a.view(), b.view()) <=> 0;
  }

private:
  void assign(std::string_view text) {
    std::size_t n = std::min(text.size(), N);
    // An empty view may carry no pointer at all, which memmove must not see.
    if (n > 0) std::memmove(data_, text.data(), n);
    std::memset(data_ + n, ' ', N - n);
  }
  char data_[N];
};

template <std::size_t N>
class CSTRING {
  static_assert(N > 1);

public:
  static constexpr std::size_t size = N;

  CSTRING() { data_[0] = '\0'; }
  CSTRING(std::string_view text) { assign(text); }  // NOLINT(implicit)
  CSTRING(const char* text) { assign(text); }       // NOLINT(implicit)
  CSTRING(const std::string& text) { assign(text); }  // NOLINT(implicit)
  CSTRING& operator=(std::string_view text) { assign(text); return *this; }
  CSTRING& operator=(const char* text) { assign(text); return *this; }
  CSTRING& operator=(const std::string& text) { assign(text); return *this; }

  std::string_view view() const { return {data_, std::strlen(data_)}; }
  std::string_view clip() const { return clipView(view()); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT(implicit)
  bool empty() const { return clip().empty(); }
  const char* c_str() const { return data_; }
  char* data() { return data_; }

  friend bool operator==(const CSTRING& a, std::string_view b) { return compareBlankPadded(a.view(), b) == 0; }
  friend std::strong_ordering operator<=>(const CSTRING& a, std::string_view b) {
    return compareBlankPadded(a.view(), b) <=> 0;
  }

private:
  void assign(std::string_view text) {
    std::size_t n = std::min(text.size(), N - 1);
    if (n > 0) std::memmove(data_, text.data(), n);
    data_[n] = '\0';
  }
  char data_[N];
};

}  // namespace kv
