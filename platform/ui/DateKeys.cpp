#include <string_view>

#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"

namespace kv {

const std::vector<int>& DateKeys() {
  static const std::vector<int> keys = [] {
    // "+", "-" (and their keypad keys), "'", ";", "[", "]" and the letters
    // that move a date (ZUNMISC's EDITDATE tells what each does).
    std::vector<int> k{187, 187 + KeyCode::Shift, 107, 189, 189 + KeyCode::Shift, 109, KeyCode::Quote, 186, 219, 221};
    for (char letter : std::string_view("TDMHWKY")) {
      k.push_back(letter);
      k.push_back(letter + KeyCode::Shift);
    }
    return k;
  }();
  return keys;
}

}  // namespace kv
