// Which free font draws a Windows font.
//
// The common Windows faces have metric-compatible free fonts (same widths,
// same ascent), Arial Narrow a condensed one, so a report's columns and
// line breaks stay where they were planned. Other faces are drawn with the
// free font of their kind (serif, sans serif, fixed width), judged by the
// font's family bits and, when those say nothing, by its name. The choice
// depends on nothing installed besides these fonts, so pages look the same
// on every machine. A face that the installation gave a font file of its
// own (FontFiles.h) draws with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::pages {

inline constexpr std::string_view FreeSans = "Liberation Sans";
// Arial Narrow's widths: forms set in it fit their boxes only in a
// condensed face.
inline constexpr std::string_view FreeSansNarrow = "Liberation Sans Narrow";
inline constexpr std::string_view FreeSerif = "Liberation Serif";
inline constexpr std::string_view FreeMono = "Liberation Mono";

// The family name to draw `face` with (face in code page 1252 as stored).
std::string freeFontFamily(std::string_view face, std::uint8_t pitchAndFamily);

}  // namespace kv::pages
