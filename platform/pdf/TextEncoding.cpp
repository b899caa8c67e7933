/*
 * Converts code page text to UTF-8 or UTF-16 through iconv, except for the ANSI page, which has
 * its own routine. ToUtf16 builds on ToUtf8, so both accept the same code pages and a failure in
 * either step yields nothing.
 */
#include "platform/pdf/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "platform/runtime/Cp1252.h"

namespace kv::pdf {

namespace {

std::string iconvNameOf(long codePage) {
  switch (codePage) {
    case 65001: return "UTF-8";
    case 28591: return "ISO-8859-1";
    default: return "CP" + std::to_string(codePage);
  }
}

// Converts all of `text` with iconv; nothing when the conversion is unknown
// or meets a byte sequence that is not valid in the source.
std::optional<std::string> convert(std::string_view text, const std::string& from, const char* to) {
  iconv_t converter = iconv_open(to, from.c_str());
  // Checked before any text is read, so an unknown code page fails even for empty text.
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string result;
  std::vector<char> chunk(4096);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  bool ok = true;
  while (inLeft > 0) {
    char* out = chunk.data();
    std::size_t outLeft = chunk.size();
    std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    result.append(chunk.data(), chunk.size() - outLeft);
    // E2BIG only means the chunk is full: iconv has advanced `in`, and the loop goes on with an
    // empty chunk. Any other error, including a sequence cut off at the end, discards the partial
    // result.
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(converter);
  if (!ok) return std::nullopt;
  return result;
}

}  // namespace

std::optional<std::string> ToUtf8(std::string_view text, long codePage) {
  if (codePage == 0 || codePage == 1252) return toUtf8(text);
  return convert(text, iconvNameOf(codePage), "UTF-8");
}

std::optional<std::u16string> ToUtf16(std::string_view text, long codePage) {
  std::optional<std::string> utf8 = ToUtf8(text, codePage);
  if (!utf8) return std::nullopt;
  // Naming the byte order keeps iconv from writing a byte order mark.
  std::optional<std::string> bytes = convert(*utf8, "UTF-8", "UTF-16LE");
  if (!bytes) return std::nullopt;
  std::u16string units(bytes->size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Unsigned, so that a byte such as 0xAC is not sign-extended: AC 20 gives 0x20AC on any host.
    auto low = static_cast<unsigned char>((*bytes)[2 * i]);
    auto high = static_cast<unsigned char>((*bytes)[2 * i + 1]);
    units[i] = static_cast<char16_t>(low | (high << 8));
  }
  return units;
}

}  // namespace kv::pdf
