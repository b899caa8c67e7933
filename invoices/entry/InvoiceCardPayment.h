// The card payment of an unposted invoice or billing, which the trade
// invoice form and the billing form share: the charge through the
// company's card processor and the void of what the invoice was paid.
#pragma once

#include <functional>
#include <string>

#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// Whether the invoice has a card authorisation; false with `readable`
// false when CSAUTHB could not be read.
bool InvoiceHasCardPayment(ULONG invoiceID, bool& readable);

// Charges `amount` for `invoice` through the company's processor (1 the
// card form, 2 the card client); true when it was approved and its
// authorisation is on file.
bool ChargeInvoiceByCard(const ARINVBRecord& invoice, const Decimal& amount);

// Reverses each authorisation of the invoice by the processor that took
// it; one that waits for the retry pass is told once, in `queuedText`
// under `queuedTitle`.
void VoidInvoiceCardPayments(ULONG invoiceID, const std::string& queuedText, const std::string& queuedTitle);

// What an invoice form's card button did.
enum class CardButtonOutcome { NotOffered, NothingDone, Voided, Charged };

// The texts a form's card button tells in its own words.
struct CardButtonTexts {
  std::string noAmount;     // the charge refused at 0
  std::string queuedText;   // a void left for the retry pass
  std::string queuedTitle;
};

// The card button of an unposted invoice or billing under processor 1 or 2.
// An invoice already paid by card offers to void its payment; otherwise `net`
// is charged (refused at 0), the check number becomes "Card", `lockForm`
// locks what the card paid, and the card receipt prints.
CardButtonOutcome PressInvoiceCardButton(ARINVBRecord& invoice, const Decimal& net, const CardButtonTexts& texts,
                                         const std::function<void()>& lockForm);

}  // namespace kv
