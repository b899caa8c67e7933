/*
 * Turns nine reserved characters into dashes, then thins each run of dots to one.
 */
#include "frame/SafeFileName.h"

namespace kv {

std::string SafeFileNamePart(std::string_view text) {
  std::string safe;
  for (char c : text) {
    bool unsafe = c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
                  c == '|';
    safe += unsafe ? '-' : c;
  }
  // Searches afresh after each removal: "a...b" becomes "a..b", then "a.b".
  for (std::size_t at = safe.find(".."); at != std::string::npos; at = safe.find("..")) safe.erase(at, 1);
  return safe;
}

}  // namespace kv
