#include "frame/RichReport.h"

namespace kv {

std::string ToRomanNumeral(int n) {
  struct Step {
    int value;
    const char* letters;
  };
  static constexpr Step steps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                                   {40, "XL"},  {10, "X"},   {9, "IX"},   {5, "V"},    {4, "IV"},   {1, "I"}};
  std::string roman;
  for (const Step& step : steps) {
    while (n >= step.value) {
      roman += step.letters;
      n -= step.value;
    }
  }
  return roman;
}

}  // namespace kv
