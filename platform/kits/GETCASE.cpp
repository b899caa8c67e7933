#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace {

constexpr std::string_view section = "Letter Case";

bool isLetterCase(std::string_view text) { return text == "DEF" || text == "CAP" || text == "UPR"; }

}  // namespace

std::string GETCASE(std::string_view text) {
  if (text.size() <= 3) return {};
  std::string request = UPPER(text.substr(0, 3));
  std::string field = TRIM(text.substr(3));
  if (field.empty()) return {};
  IniFile store(LetterCaseStore());
  if (request == "000") {
    // A hand-edited store may hold anything; only the three settings count.
    std::string stored = UPPER(store.get(section, field));
    return isLetterCase(stored) ? stored : std::string();
  }
  if (!isLetterCase(request)) return {};
  // The answer says whether the setting was kept; the forms go on either way.
  return store.put(section, field, request) ? request : std::string();
}

}  // namespace kv
