#include "platform/runtime/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace kv {

namespace {

// Code points of the bytes 0x80 to 0x9F. The other bytes are Latin-1: byte
// value and code point are the same.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char kReplacement = '?';

char32_t codePointOf(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t{byte};
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The byte of a code point, or the replacement when the code page lacks it.
char byteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return kReplacement;
}

// Whether the code page has the character: byteOf gives the replacement for
// every character it lacks, and for the replacement character itself.
bool inCodePage(char32_t cp) { return cp == static_cast<char32_t>(kReplacement) || byteOf(cp) != kReplacement; }

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Reads one UTF-8 sequence at text[pos]. Returns the code point and moves pos
// past it; on a malformed sequence returns nothing and moves pos past the
// lead byte and whatever continuation bytes belonged to it, so that one bad
// sequence gives one replacement.
bool readCodePoint(std::string_view text, std::size_t& pos, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) {
    cp = lead;
    return true;
  }
  int length = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, cp = lead & 0x07;
  } else {
    return false;  // a stray continuation byte or an invalid lead byte
  }
  for (int i = 1; i < length; ++i) {
    if (pos >= text.size() || !isContinuation(static_cast<unsigned char>(text[pos]))) return false;
    cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  return cp >= minimum && cp <= 0x10FFFF && !surrogate;
}

}  // namespace

std::string toUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    out += readCodePoint(utf8, pos, cp) ? byteOf(cp) : kReplacement;
  }
  return out;
}

std::string FileSystemName(std::string_view name) {
  std::size_t pos = 0;
  char32_t cp = 0;
  while (pos < name.size()) {
    if (!readCodePoint(name, pos, cp)) return toUtf8(name);
  }
  return std::string(name);
}

std::vector<std::string> CharactersOutsideCodePage(std::string_view utf8) {
  std::vector<std::string> names;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    char32_t cp = 0;
    char name[16];
    if (!readCodePoint(utf8, pos, cp)) {
      std::snprintf(name, sizeof name, "byte 0x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[start])));
    } else if (!inCodePage(cp)) {
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    } else {
      continue;
    }
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  }
  return names;
}

}  // namespace kv
