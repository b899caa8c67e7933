#include "frame/LetterCase.h"

#include <array>

#include "platform/kits/ZunMisc.h"
#include "platform/ui/Control.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace {

struct LetterCaseChoice {
  const char* setting;
  const char* text;
};

constexpr std::array<LetterCaseChoice, 3> choices{{{"DEF", "small text"}, {"CAP", "Capitalized Text"}, {"UPR", "ALL CAPS"}}};

// The bullet of code page 1252 and a blank mark the current choice; the
// others are indented to line up with it.
constexpr const char* marked = "\x95 ";
constexpr const char* unmarked = "   ";

}  // namespace

std::string ReadLetterCase(std::string_view fieldName) {
  return GETCASE("000" + std::string(fieldName));
}

void StoreLetterCase(std::string_view setting, std::string_view fieldName) {
  GETCASE(std::string(setting) + std::string(fieldName));
}

void ApplyLetterCase(Control& control, std::string_view setting) {
  control.upper = setting == "UPR";
  control.cap = setting == "CAP";
}

std::string AskLetterCase(std::string_view current) {
  std::string menu;
  for (const LetterCaseChoice& c : choices) {
    if (!menu.empty()) menu += '|';
    menu += (current == c.setting ? marked : unmarked);
    menu += c.text;
  }
  int choice = POPUP(menu);
  if (choice < 1 || choice > static_cast<int>(choices.size())) return {};
  return choices[choice - 1].setting;
}

}  // namespace kv
