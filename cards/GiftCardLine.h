// The gift-card lines of a register sale (CSDETB). A gift card issued,
// reloaded or refunded at the register is a line whose item ID names the
// operation and whose text keeps the card transaction by position, so that
// deleting the line or voiding the sale can reverse it:
//
//   1-8     the date of the transaction ("@d01")
//   9-16    its time ("@t04")
//   17-32   the processor's reference (GLO:REFNO)
//   33-48   the authorisation code (GLO:AuthCode)
//   49-64   the register's card reference (CardInvoiceNo)
//   65-80   the card: "****" and its last four digits
//   81-179  the acquirer data (GLO:ACQREFDATA; the first 40 are read back)
//
// No card number is stored, as in CSAUTHB: the processor reverses by its
// reference, the authorisation code and the acquirer data.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

inline constexpr const char* GiftIssueItem = "**GCIssue**";
inline constexpr const char* GiftReloadItem = "**GCReload**";
inline constexpr const char* GiftRefundItem = "**GCRefund**";

// The stored transaction of a gift-card line.
struct GiftCardTransaction {
  std::string date, time;  // the texts of positions 1-16
  std::string refNo, authCode, cardReference, card, acquirerData;
};

// The void that takes back a gift-card line ("VoidIssue", "VoidReload",
// "VoidSale" for a refund), or nullptr for any other line.
const char* GiftCardVoidCode(std::string_view itemID);

// "****" and the last four digits of a card number.
std::string MaskedGiftCard(std::string_view number);

// The line text of a transaction made at `date` and `time`; a refund line
// keeps no acquirer data.
std::string GiftCardLineText(const GiftCardTransaction& transaction, LONG date, LONG time, bool withAcquirerData);

// The transaction a line's text keeps.
GiftCardTransaction GiftCardOfLine(std::string_view text);

}  // namespace kv
