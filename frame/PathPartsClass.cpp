#include "frame/PathPartsClass.h"

#include <cctype>

#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr std::uint8_t Done = 0;
constexpr std::uint8_t Refused = 255;

// Leading blanks off and trailing blanks dropped, as every setter but the
// drive setter prepares its text.
std::string prepared(std::string_view text) { return TRIM(text); }

bool isDriveLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool hasDrivePrefix(std::string_view text) { return text.size() >= 2 && isDriveLetter(text[0]) && text[1] == ':'; }

bool endsWithSeparator(std::string_view text) { return !text.empty() && IsPathSeparator(text.back()); }

// The separator a folder text already uses, so that a completed folder keeps
// one style; `\` for a text without any.
char separatorStyleOf(std::string_view text) {
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    if (IsPathSeparator(*it)) return *it;
  }
  return '\\';
}

std::string withTrailingSeparator(std::string text) {
  if (!text.empty() && !endsWithSeparator(text)) text += separatorStyleOf(text);
  return text;
}

std::string cut(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

}  // namespace

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::int16_t SetFlagBit(std::int16_t flags, std::int16_t bit, int on) {
  return static_cast<std::int16_t>(on == 1 ? (flags | bit) : (flags & ~bit));
}

std::int16_t PathPartsClass::SetPath(std::string_view path, int folderFlag) {
  std::string text = cut(prepared(path), MaxPath);
  if (folderFlag == 1) text = withTrailingSeparator(text);

  std::string_view rest = text;
  std::string drive;
  if (hasDrivePrefix(rest)) {
    drive = std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  std::string directory;
  std::size_t lastSeparator = rest.find_last_of("\\/");
  if (lastSeparator != std::string_view::npos) {
    directory = std::string(rest.substr(0, lastSeparator + 1));
    rest.remove_prefix(lastSeparator + 1);
  }
  std::string extension;
  std::size_t lastDot = rest.rfind('.');
  if (lastDot != std::string_view::npos) {
    extension = std::string(rest.substr(lastDot));
    rest = rest.substr(0, lastDot);
  }

  DRIVE = drive;
  DIRECTORY = cut(withTrailingSeparator(directory), MaxPart);
  NAME = cut(std::string(rest), MaxPart);
  EXT = cut(extension, MaxPart);

  std::int16_t flags = 0;
  if (text.find_first_of("*?") != std::string::npos) flags |= PathFlag::WILDCARDS;
  if (!EXT.empty()) flags |= PathFlag::EXTENSION;
  if (!NAME.empty()) flags |= PathFlag::FILENAME;
  if (!DIRECTORY.empty()) flags |= PathFlag::DIRECTORY;
  if (!DRIVE.empty()) flags |= PathFlag::DRIVE;
  FLAGS = flags;
  return FLAGS;
}

std::string PathPartsClass::GetPath() const { return cut(DRIVE + DIRECTORY + NAME + EXT, MaxJoined); }

std::uint8_t PathPartsClass::SetDrive(std::string_view drive) {
  std::string_view firstTwo = drive.substr(0, 2);
  if (TRIM(firstTwo).empty()) {
    DRIVE.clear();
  } else if (hasDrivePrefix(firstTwo)) {
    DRIVE = std::string(firstTwo);
  } else {
    return Refused;
  }
  FLAGS = SetFlagBit(FLAGS, PathFlag::DRIVE, HasDrive() ? 1 : 0);
  return Done;
}

std::uint8_t PathPartsClass::SetDirectory(std::string_view directory) {
  std::string text = prepared(directory);
  if (!text.empty()) {
    bool startsRight = text.front() == '.' || IsPathSeparator(text.front());
    if (!startsRight || !endsWithSeparator(text) || text.size() > MaxPart) return Refused;
  }
  DIRECTORY = text;
  FLAGS = SetFlagBit(FLAGS, PathFlag::DIRECTORY, HasDirectory() ? 1 : 0);
  return Done;
}

void PathPartsClass::SetName(std::string_view name) {
  NAME = cut(prepared(name), MaxPart);
  FLAGS = SetFlagBit(FLAGS, PathFlag::FILENAME, NAME.empty() ? 0 : 1);
}

std::uint8_t PathPartsClass::SetExtension(std::string_view extension) {
  std::string text = prepared(extension);
  if (!text.empty() && text.front() != '.') return Refused;
  EXT = cut(text, MaxPart);
  FLAGS = SetFlagBit(FLAGS, PathFlag::EXTENSION, HasExtension() ? 1 : 0);
  return Done;
}

void PathPartsClass::Clear() {
  DRIVE.clear();
  DIRECTORY.clear();
  NAME.clear();
  EXT.clear();
  FLAGS = 0;
}

}  // namespace kv
