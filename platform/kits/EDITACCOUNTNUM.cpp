#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string EDITACCOUNTNUM(std::string_view text) { return UPPER(TRIM(text)); }

}  // namespace kv
