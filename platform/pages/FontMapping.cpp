#include "platform/pages/FontMapping.h"

#include <array>
#include <optional>
#include <span>
#include <utility>

#include "platform/pages/FontFiles.h"
#include "platform/pages/PageFormat.h"
#include "platform/runtime/Strings.h"

namespace kv::pages {
namespace {

// Windows faces with a metric-compatible free font, or an obvious kind. A
// face is found by its whole name before a shorter name it starts with.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> KnownFaces = {{
    {"ARIAL NARROW", FreeSansNarrow},
    {"HELVETICA NARROW", FreeSansNarrow},
    {"ARIAL", FreeSans},
    {"HELVETICA", FreeSans},
    {"MS SANS SERIF", FreeSans},
    {"MICROSOFT SANS SERIF", FreeSans},
    {"SANS SERIF", FreeSans},
    {"TIMES NEW ROMAN", FreeSerif},
    {"TIMES", FreeSerif},
    {"MS SERIF", FreeSerif},
    {"COURIER NEW", FreeMono},
    {"COURIER", FreeMono},
    {"LUCIDA CONSOLE", FreeMono},
    {"CONSOLAS", FreeMono},
    {"FIXEDSYS", FreeMono},
    {"TERMINAL", FreeMono},
}};

// Words in a face name that tell its kind when its family bits do not.
constexpr std::array<std::string_view, 5> MonoWords = {"MONO", "COURIER", "CONSOLE", "TYPEWRITER", "FIXED"};
constexpr std::array<std::string_view, 7> SerifWords = {"SERIF", "TIMES", "ROMAN", "GARAMOND", "GEORGIA",
                                                        "BOOK", "CENTURY"};

bool containsAny(const std::string& name, std::span<const std::string_view> words) {
  for (std::string_view word : words) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string_view kindByName(const std::string& name) {
  if (containsAny(name, MonoWords)) return FreeMono;
  // "Sans Serif" names hold "SERIF" too.
  if (name.find("SANS") == std::string::npos && containsAny(name, SerifWords)) return FreeSerif;
  return FreeSans;
}

}  // namespace

std::string freeFontFamily(std::string_view face, std::uint8_t pitchAndFamily) {
  if (std::optional<std::string> supplied = FontFileFamily(face)) return *supplied;
  std::string name = UPPER(TRIM(face));
  // Arial Black, Arial Rounded ... are Arial's kind; Arial Narrow has a
  // face of its own.
  for (const auto& [known, family] : KnownFaces) {
    if (name == known || (name.starts_with(known) && name.size() > known.size() && name[known.size()] == ' ')) {
      return std::string(family);
    }
  }
  if ((pitchAndFamily & 0x03) == FontFamily::FixedPitch) return std::string(FreeMono);
  switch (pitchAndFamily & 0xF0) {
    case FontFamily::Roman: return std::string(FreeSerif);
    case FontFamily::Swiss: return std::string(FreeSans);
    case FontFamily::Modern: return std::string(FreeMono);
    default: return std::string(kindByName(name));
  }
}

}  // namespace kv::pages
