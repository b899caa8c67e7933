#include "frame/ToWideString.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pdf/TextEncoding.h"

namespace kv {

LONG ToWideString(std::size_t bufferSize, char* buffer, LONG codePage) {
  if (buffer == nullptr) return -1;
  const void* terminator = std::memchr(buffer, '\0', bufferSize);
  std::size_t length = terminator ? static_cast<std::size_t>(static_cast<const char*>(terminator) - buffer) : bufferSize;
  std::optional<std::u16string> wide = pdf::ToUtf16(std::string_view(buffer, length), codePage);
  if (!wide || (wide->size() + 1) * 2 > bufferSize) return -1;
  std::size_t at = 0;
  for (char16_t unit : *wide) {
    buffer[at++] = static_cast<char>(unit & 0xFF);
    buffer[at++] = static_cast<char>(unit >> 8);
  }
  buffer[at++] = '\0';
  buffer[at] = '\0';
  return 0;
}

}  // namespace kv
