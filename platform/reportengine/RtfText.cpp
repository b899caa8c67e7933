/*
 * Builds an RTF fragment byte by byte, without group or header, for placing inside a document.
 */
#include "platform/reportengine/RtfText.h"

namespace kv {

std::string EscapeRtfText(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string rtf;
  rtf.reserve(text.size());
  for (char c : text) {
    // A plain char may be negative, which would miss the 0x80 test; as unsigned, 0xE9 comes out as
    // \'e9.
    auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      rtf += '\\';
      rtf += c;
    } else if (c == '\t') {
      rtf += "\\tab ";
    } else if (byte >= 0x80) {
      rtf += "\\'";
      rtf += hex[byte >> 4];
      rtf += hex[byte & 0x0f];
    } else if (byte >= 0x20) {
      rtf += c;
    }
  }
  return rtf;
}

}  // namespace kv
