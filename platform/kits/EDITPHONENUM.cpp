#include <optional>

#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace {

constexpr std::size_t phoneSize = 20;

// The digits of a number written with the usual separators; nullopt when it
// holds anything else (letters, an extension, a "+" of an international
// number), which is then kept as typed.
std::optional<std::string> plainDigits(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != ' ' && c != '(' && c != ')' && c != '-' && c != '.' && c != '/') {
      return std::nullopt;
    }
  }
  return digits;
}

}  // namespace

std::string EDITPHONENUM(std::string_view text) {
  std::string typed = TRIM(text);
  std::optional<std::string> digits = plainDigits(typed);
  if (digits && digits->size() == 11 && digits->front() == '1') digits->erase(0, 1);
  if (digits && digits->size() == 10)
    return "(" + digits->substr(0, 3) + ") " + digits->substr(3, 3) + "-" + digits->substr(6);
  if (digits && digits->size() == 7) return digits->substr(0, 3) + "-" + digits->substr(3);
  return typed.substr(0, phoneSize);
}

}  // namespace kv
