// PathPartsClass: one file path held as its four parts (drive, folder, name,
// extension), split and joined again.
//
// The PDF writer completes output file names with it, numbers split output
// files and turns temporary names into ".pdf" names. Both `\` and `/` count
// as folder separators, so that Windows-style names from the data and this
// machine's own paths split alike; a separator the class adds follows the
// style the folder already uses (`\` when it shows none).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// The FLAGS bits, as the classic DOS path-splitting routine sets them.
namespace PathFlag {
constexpr std::int16_t WILDCARDS = 1;
constexpr std::int16_t EXTENSION = 2;
constexpr std::int16_t FILENAME = 4;
constexpr std::int16_t DIRECTORY = 8;
constexpr std::int16_t DRIVE = 16;
}  // namespace PathFlag

// The flag word with `bit` set when on is 1 and cleared otherwise.
std::int16_t SetFlagBit(std::int16_t flags, std::int16_t bit, int on);

class PathPartsClass {
public:
  static constexpr std::size_t MaxPath = 260;    // SetPath takes at most this much
  static constexpr std::size_t MaxJoined = 259;  // GetPath gives at most this much
  static constexpr std::size_t MaxPart = 255;    // folder, name, extension

  // Splits the path; with folderFlag 1 the whole text is a folder. Returns FLAGS.
  std::int16_t SetPath(std::string_view path, int folderFlag = 0);
  std::string GetPath() const;

  // 0 done, 255 refused (nothing changes).
  std::uint8_t SetDrive(std::string_view drive);
  std::uint8_t SetDirectory(std::string_view directory);
  void SetName(std::string_view name);
  std::uint8_t SetExtension(std::string_view extension);

  std::string GetDrive() const { return DRIVE; }
  std::string GetDirectory() const { return DIRECTORY; }
  std::string GetName() const { return NAME; }

  bool HasDrive() const { return !DRIVE.empty(); }
  bool HasDirectory() const { return !DIRECTORY.empty(); }
  bool HasExtension() const { return !EXT.empty(); }

  void Clear();

  std::int16_t FLAGS = 0;
  std::string DRIVE;      // "C:" (at most 2 characters)
  std::string DIRECTORY;  // ends with a separator when not empty
  std::string NAME;       // without extension
  std::string EXT;        // with its leading "."
};

// True for `\` and `/`.
bool IsPathSeparator(char c);

}  // namespace kv
