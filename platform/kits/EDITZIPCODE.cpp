#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace {

constexpr std::size_t zipSize = 10;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string withoutBlanksAndDashes(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ' && c != '-') kept += c;
  }
  return kept;
}

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// Letter, digit, letter, digit, letter, digit.
bool isCanadianCode(std::string_view text) {
  if (text.size() != 6) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i % 2 == 0 ? !isLetter(text[i]) : !isDigit(text[i])) return false;
  }
  return true;
}

}  // namespace

std::string EDITZIPCODE(std::string_view text) {
  std::string typed = TRIM(text);
  std::string packed = withoutBlanksAndDashes(typed);
  if (packed.size() == 9 && allDigits(packed)) return packed.substr(0, 5) + "-" + packed.substr(5);
  if (isCanadianCode(packed)) return UPPER(packed.substr(0, 3)) + " " + UPPER(packed.substr(3));
  return typed.substr(0, zipSize);
}

}  // namespace kv
