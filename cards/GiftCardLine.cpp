/*
 * Packs a card transaction into one line of fixed-width columns and takes it apart again by
 * position. GiftCardLineText writes the columns and GiftCardOfLine cuts them at the same offsets,
 * so a width changed in one must change in the other.
 */
#include "cards/GiftCardLine.h"

#include <algorithm>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace GiftCardLineInternal {

// The text of `from` (0-based) for `length` characters, trailing blanks cut.
std::string field(std::string_view text, std::size_t from, std::size_t length) {
  // substr throws when the start lies past the end, and a clipped line can end before its later
  // columns.
  if (from >= text.size()) return {};
  return CLIP(text.substr(from, length));
}

// `value` in a field of `width` characters, cut or filled with blanks.
std::string fixed(std::string_view value, std::size_t width) {
  std::string text(value.substr(0, std::min(value.size(), width)));
  text.resize(width, ' ');
  return text;
}

}  // namespace GiftCardLineInternal

const char* GiftCardVoidCode(std::string_view itemID) {
  if (itemID == GiftReloadItem) return "VoidReload";
  if (itemID == GiftIssueItem) return "VoidIssue";
  if (itemID == GiftRefundItem) return "VoidSale";
  return nullptr;
}

std::string MaskedGiftCard(std::string_view number) {
  const std::string clipped = CLIP(number);
  // Four characters or fewer show whole: "123" gives "****123".
  return "****" + (clipped.size() <= 4 ? clipped : clipped.substr(clipped.size() - 4));
}

std::string GiftCardLineText(const GiftCardTransaction& transaction, LONG date, LONG time, bool withAcquirerData) {
  using namespace GiftCardLineInternal;
  std::string text = fixed(FORMAT(date, "@d01"), 8) + fixed(FORMAT(time, "@t04"), 8);
  text += fixed(transaction.refNo, 16) + fixed(transaction.authCode, 16) + fixed(transaction.cardReference, 16);
  text += fixed(MaskedGiftCard(transaction.card), 16);
  if (withAcquirerData) text += fixed(transaction.acquirerData, 99);
  return CLIP(text);
}

GiftCardTransaction GiftCardOfLine(std::string_view text) {
  using namespace GiftCardLineInternal;
  GiftCardTransaction t;
  t.date = field(text, 0, 8);
  t.time = field(text, 8, 8);
  t.refNo = field(text, 16, 16);
  t.authCode = field(text, 32, 16);
  t.cardReference = field(text, 48, 16);
  t.card = field(text, 64, 16);
  // The column starts at 80, the sum of 8+8+16+16+16+16; a line written without acquirer data ends
  // by there and gives an empty text.
  t.acquirerData = field(text, 80, 40);
  return t;
}

}  // namespace kv
