// StandardFontName: the font a watermark's font text stands for.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// A font name stays as it is; a number names a standard font: 1 "Courier New
// Bold", 2 "Courier New Italic", 3 "Courier New Bold Italic", 4 "Helvetica",
// 5 "Helvetica Bold", 6 "Helvetica Italic", 7 "Helvetica Bold Italic",
// 8 "Times New Roman", 9 "Times New Roman Bold", 10 "Times New Roman Italic",
// 11 "Times New Roman Bold Italic", 12 "Symbol", 13 "Zapf Dingbats", any
// other number "Arial". A text whose numeric value is 0 counts as a name.
std::string StandardFontName(std::string_view fontText);

}  // namespace kv
