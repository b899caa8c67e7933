/*
 * Sorts a check-number field into card, cash or neither, and masks a card number for print. Both
 * tests trim the field first and then share the case-blind comparisons below, so blanks and letter
 * case cannot make them disagree.
 */
#include "receivables/ReceiptPaymentMethod.h"

#include <cctype>

#include "platform/runtime/Strings.h"

namespace kv {

namespace ReceiptPaymentMethodInternal {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // Keeps the loop from reading past the end of a shorter text.
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // The cast is needed because toupper is undefined for negative char values other than EOF.
    const auto a = std::toupper(static_cast<unsigned char>(text[i]));
    const auto b = std::toupper(static_cast<unsigned char>(prefix[i]));
    if (a != b) return false;
  }
  return true;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return text.size() == word.size() && StartsWithIgnoringCase(text, word);
}

}  // namespace ReceiptPaymentMethodInternal

bool IsCardCheckNumber(std::string_view checkNumber) {
  using namespace ReceiptPaymentMethodInternal;
  const std::string_view text = TrimmedView(checkNumber);
  return EqualsIgnoringCase(text, "CARD") || StartsWithIgnoringCase(text, "CARD:");
}

bool IsCashCheckNumber(std::string_view checkNumber) {
  return ReceiptPaymentMethodInternal::EqualsIgnoringCase(TrimmedView(checkNumber), "CASH");
}

std::string PrintedCardNumber(std::string_view cardType, std::string_view storedNumber) {
  using namespace ReceiptPaymentMethodInternal;
  const std::string_view number = TrimmedView(storedNumber);
  // Four characters or fewer are used as they are, so an empty number prints only the mask.
  const std::string_view lastFour = number.size() > 4 ? number.substr(number.size() - 4) : number;
  const bool amex = StartsWithIgnoringCase(TrimmedView(cardType), "AM");
  // The last American Express group has five places, so its mask ends in one more x before the
  // four.
  return std::string(amex ? "xxxx-xxxxxx-x" : "xxxx-xxxx-xxxx-") + std::string(lastFour);
}

}  // namespace kv
