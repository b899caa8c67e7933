/*
 * Blank-padded single-byte text is trimmed, aligned, cased, cut and searched here without any
 * state kept between calls. The loops count only the space character as a blank, so a tab is text.
 * The aligning functions share two steps, leadingBlanks for the front and clipView for the end,
 * and differ in where they put blanks back.
 */
#include "platform/runtime/Strings.h"

#include <algorithm>

#include "platform/runtime/FixedString.h"

namespace kv {

namespace {

// Code page 1252 letters: ASCII, plus the accented letters whose capital sits
// 0x20 below (0xE0-0xFE except 0xF7), and the three pairs outside that run.
unsigned char upperByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  // 0xF7 is the division sign, and 0x20 below it stands the multiplication sign, not a capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

// Undoes upperByte pair by pair; 0xDF (ß) has no capital in this code page and passes through both
// unchanged.
unsigned char lowerByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

std::size_t leadingBlanks(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && s[n] == ' ') ++n;
  return n;
}

std::string fitted(std::string text, std::size_t n) {
  text.resize(n, ' ');
  return text;
}

}  // namespace

std::string CLIP(std::string_view s) { return std::string(clipView(s)); }

std::string MaskSecret(std::string_view secret) {
  constexpr std::size_t shown = 4;
  std::string_view clipped = clipView(secret);
  if (clipped.size() <= shown) return std::string(clipped.size(), '*');
  return std::string(clipped.size() - shown, '*') + std::string(clipped.substr(clipped.size() - shown));
}

std::string LEFT(std::string_view s) {
  std::size_t lead = leadingBlanks(s);
  return std::string(s.substr(lead)) + std::string(lead, ' ');
}

std::string LEFT(std::string_view s, std::size_t n) { return fitted(LEFT(s), n); }

std::string RIGHT(std::string_view s) {
  std::string_view clipped = clipView(s);
  return std::string(s.size() - clipped.size(), ' ') + std::string(clipped);
}

std::string RIGHT(std::string_view s, std::size_t n) {
  std::string_view text = clipView(s.substr(leadingBlanks(s)));
  // Text too long loses its front, so "12345" in 3 gives "345"; CENTER keeps the front instead.
  if (text.size() >= n) return std::string(text.substr(text.size() - n));
  return std::string(n - text.size(), ' ') + std::string(text);
}

std::string CENTER(std::string_view s) { return CENTER(s, s.size()); }

std::string CENTER(std::string_view s, std::size_t n) {
  std::string_view text = clipView(s.substr(leadingBlanks(s)));
  if (text.size() >= n) return std::string(text.substr(0, n));
  // An odd blank goes behind the text: "abc" in 6 gets one before and two after.
  std::size_t before = (n - text.size()) / 2;
  return std::string(before, ' ') + std::string(text) + std::string(n - text.size() - before, ' ');
}

std::string SUB(std::string_view s, long start, long length) {
  long size = static_cast<long>(s.size());
  // -1 is the last character: with 6 characters, start -2 becomes 5.
  if (start < 0) start = size + start + 1;
  if (start < 1) {
    // The places before the first character use up length, so start 0 with length 3 gives the
    // first two characters.
    length += start - 1;
    start = 1;
  }
  if (length <= 0 || start > size) return {};
  // Comparing length with what is left, rather than adding it to start, keeps a huge length from
  // overflowing.
  long available = size - (start - 1);
  return std::string(s.substr(static_cast<std::size_t>(start - 1),
                              static_cast<std::size_t>(std::min(length, available))));
}

std::size_t INSTRING(std::string_view sub, std::string_view s, long step, long start) {
  if (sub.empty() || step == 0) return 0;
  long size = static_cast<long>(s.size());
  long width = static_cast<long>(sub.size());
  if (start < 1) start = 1;
  // A negative step walks back towards position 1. Only the places stepped on are tried: "ab" in
  // "xabab" with step 2 looks at 1 and 3, misses both and gives 0.
  for (long pos = start; pos >= 1 && pos + width - 1 <= size; pos += step) {
    if (s.compare(static_cast<std::size_t>(pos - 1), sub.size(), sub) == 0) return static_cast<std::size_t>(pos);
  }
  return 0;
}

std::string UPPER(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
  return out;
}

std::string LOWER(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(lowerByte(static_cast<unsigned char>(c)));
  return out;
}

std::size_t LEN(std::string_view s) { return s.size(); }

std::string ALL(std::string_view s, std::size_t n) {
  std::string out;
  // An empty text would never fill the loop below, so blanks are given instead.
  if (s.empty()) return std::string(n, ' ');
  out.reserve(n);
  while (out.size() < n) out += s;
  // The last copy may run over and is cut: "ab" to 5 gives "ababa".
  out.resize(n);
  return out;
}

bool NUMERIC(std::string_view s) {
  std::string_view t = clipView(s.substr(leadingBlanks(s)));
  if (t.empty()) return false;
  std::size_t i = 0;
  if (t[0] == '-' || t[0] == '+') ++i;
  bool digit = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digit = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A lone sign or point has no digit and fails, while "5." and ".5" pass.
  return digit;
}

std::string LTRIM(std::string_view s) { return std::string(s.substr(leadingBlanks(s))); }

std::string TRIM(std::string_view s) { return std::string(clipView(s.substr(leadingBlanks(s)))); }

std::string_view TrimmedView(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // The view points into the caller's text and must not outlive it.
  return s;
}

}  // namespace kv
