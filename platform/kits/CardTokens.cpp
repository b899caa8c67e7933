#include "platform/kits/CardTokens.h"

#include "platform/dictionary/ARCCARD.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string CardTokenOf(const ARCCARDRecord& card) {
  std::string sealed = CLIP(card.SealedToken.view());
  if (sealed.empty()) return CLIP(card.AccountToken.view());
  return OpenMailPassword(sealed).value_or("");
}

bool StoreCardToken(ARCCARDRecord& card, std::string_view token) {
  std::optional<std::string> sealed = SealMailPassword(CLIP(token));
  if (!sealed) return false;
  card.SealedToken = *sealed;
  card.AccountToken = "";
  return true;
}

}  // namespace kv
