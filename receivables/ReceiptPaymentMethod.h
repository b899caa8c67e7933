// How a receipt was paid, read from its check-number field, and how a card
// number prints on receipt printouts. The receipt forms write "Card" for a
// card payment, or "Card: " and the masked number when a stored card paid;
// "CASH" in any letter case marks cash; anything else is a check number.
// Every printout (proof listing, cash receipt, deposit tickets) asks here so
// that one receipt is never a card on one of them and a check on another.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// "Card" alone or "Card: ..." in any letter case, blanks at either end
// ignored. "CARD7" is a check numbered CARD7.
bool IsCardCheckNumber(std::string_view checkNumber);

// "CASH" in any letter case, blanks at either end ignored.
bool IsCashCheckNumber(std::string_view checkNumber);

// The card number as a printout shows it: never more than its last four
// characters. American Express numbers ("AM..." card types, any letter case)
// are grouped 4-6-5, the others 4-4-4-4: "xxxx-xxxxxx-x4242" and
// "xxxx-xxxx-xxxx-4242". The number is the stored masked number; blanks at
// its end are not counted.
std::string PrintedCardNumber(std::string_view cardType, std::string_view storedNumber);

}  // namespace kv
