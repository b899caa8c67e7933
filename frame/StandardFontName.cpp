#include "frame/StandardFontName.h"

#include "platform/runtime/Value.h"

namespace kv {

std::string StandardFontName(std::string_view fontText) {
  static const char* const standardFonts[] = {
      "Courier New Bold",     "Courier New Italic",          "Courier New Bold Italic",
      "Helvetica",            "Helvetica Bold",              "Helvetica Italic",
      "Helvetica Bold Italic", "Times New Roman",            "Times New Roman Bold",
      "Times New Roman Italic", "Times New Roman Bold Italic", "Symbol",
      "Zapf Dingbats"};
  long long number = Value(fontText).toInt64();
  if (number == 0) return std::string(fontText);
  if (number >= 1 && number <= 13) return standardFonts[number - 1];
  return "Arial";
}

}  // namespace kv
