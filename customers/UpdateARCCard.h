// UpdateARCCard: the form of one card a customer keeps on file. What it
// makes of the stored expiry ("mm/yy") and how it shows the card's token.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

void UpdateARCCard();

// "03/31" gives "March"; "" when the first two characters are no month.
std::string ExpiryMonthName(std::string_view expiry);
// "03/31" gives 2031; 0 for a blank expiry.
LONG ExpiryYear(std::string_view expiry);
// "March" and 2031 give "03/31".
std::string PackExpiry(std::string_view monthName, LONG year);
// The token as the form shows it: every character but the last four
// replaced, so that the card can be told apart and the token not read.
std::string MaskedToken(std::string_view token);

}  // namespace kv
