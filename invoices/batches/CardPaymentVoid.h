// Reversing the card payment of an invoice that is deleted. The reversal
// itself belongs to the card procedures, reached by name: with the
// company's first processor ProcessCardTransaction voids the sale (or the
// return), with the second CIPCARDAPPROVE. A reversal that does not go
// through is queued under the holding register sale (register 100), where
// the batch list retries it when it opens.
#pragma once

#include <string>

#include "platform/dictionary/CSAUTHB.h"

namespace kv {

enum class CardVoid { Reversed, Queued, Failed };

// Reverses the authorisation, then removes it (reversed) or parks it under
// the holding register sale with its invoice link cleared (queued). Failed,
// with `failure` saying what, when neither could be written; the
// authorisation is then left as it was. SYSTEMS must be read (the
// processor setting) and CSAUTHB and CSHEADBALIAS open.
CardVoid VoidInvoiceCardPayment(const CSAUTHBRecord& authorisation, std::string& failure);

// Removes a voice authorisation, which was never sent to a processor.
// False with `failure` ("CSAuthB Delete Error <code>||<error>").
bool DropCardAuthorisation(const CSAUTHBRecord& authorisation, std::string& failure);

}  // namespace kv
