// A font file whose family no installed font has, made from an installed
// font by renaming its family in its name table: a face drawn with it can
// only have found it through its file.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kv::testsupport {

inline const std::filesystem::path InstalledMonoFont = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";
// As long as "Liberation Mono", so that the name table keeps its lengths.
inline const std::string RenamedFamily = "Kvdeposit Micro";

// Writes the renamed copy to `file`; false when the installed font is missing.
inline bool writeRenamedFont(const std::filesystem::path& file) {
  std::ifstream in(InstalledMonoFont, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto renameAll = [&bytes](const std::string& from, const std::string& to) {
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
      bytes.replace(at, from.size(), to);
    }
  };
  const std::string family = "Liberation Mono";
  auto wide = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      out += '\0';
      out += c;
    }
    return out;
  };
  renameAll(family, RenamedFamily);
  renameAll(wide(family), wide(RenamedFamily));
  std::ofstream(file, std::ios::binary) << bytes;
  return true;
}

}  // namespace kv::testsupport
