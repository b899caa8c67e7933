// Undoing the payments of a sale total that is closed without finishing
// the sale: the cashier is asked to confirm when cards were taken, told
// what cash to hand back, and every card authorisation of the sale is
// reversed at the card processor. A reversal that does not go through is
// parked under the holding sale of register 100, where the register list
// retries it when it opens.
//
// The reversal itself belongs to the card procedures: the authorisation in
// the CSAUTHB buffer is handed to ReverseCardAuthorization by name, which
// answers GLOBALRESPONSE 1 when the processor reversed it. A gift card
// issued, reloaded or refunded on a sale line is taken back by the card
// procedures' gift-card reversal (cards/CardReversal.h).
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Decimal.h"

namespace kv::SaleCardReversal {

enum class Outcome { Kept, Undone };

// For the sale in the CSHEADB buffer. Kept when the cashier answered No
// to "Confirm Cancel": nothing was changed. SYSTEMS must be read.
Outcome UndoTenders();

// The message for `failures` reversals that were parked ("" for none).
std::string FailureMessage(int failures);

// The card authorisations of the sale `headerID` (CSAUTHB must be open).
std::vector<CSAUTHBRecord> SaleAuthorisations(ULONG headerID);

// Whether a voice authorisation taken by telephone and never sent.
bool IsVoiceAuthorisation(const CSAUTHBRecord& row);

// Sends the reversal of `row` to the card processor; true when reversed.
bool ReverseAuthorisation(const CSAUTHBRecord& row);

// The reminder to hand back cash taken on a sale that is undone.
std::string CashRefundText(const Decimal& cash, const Decimal& change, bool withCards);

}  // namespace kv::SaleCardReversal
