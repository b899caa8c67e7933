#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string EDITCURRENCY(const Decimal& value, std::string_view kind, std::string_view symbol) {
  std::string_view picture = kind == "Amount" ? "@n-17.2" : "@n-21.4";
  return std::string(symbol) + TRIM(FORMAT(value, picture));
}

}  // namespace kv
