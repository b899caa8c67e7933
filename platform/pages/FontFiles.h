// Fonts that the installation supplies as files, for faces that no free
// font stands for: the MICR font of the deposit tickets draws the bank's
// E-13B symbols, which no other font has. A face given a file draws with
// that file's font everywhere pages are measured, drawn and written to PDF;
// every other face keeps the free font FontMapping chooses.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kv::pages {

// Makes `face` draw with the font of `file` (a TrueType or OpenType file).
// False, with `error` telling why, when the file is missing or holds no font
// that can be read; the face then keeps its free font.
bool UseFontFile(std::string_view face, const std::filesystem::path& file, std::string& error);

// The family of the font file given to `face`, when one was.
std::optional<std::string> FontFileFamily(std::string_view face);

}  // namespace kv::pages
