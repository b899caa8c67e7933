// Reversing stored card authorisations, and the queue of reversals that
// did not go through.
//
// A stored authorisation (CSAUTHB) is reversed by the processor that made
// it (CSAB:CREDITCARDSYSTEM, rows of older versions with 0 being the
// device client's), whatever the company's setting is now. A reversal
// that fails is queued: the row is linked to the holder sale of register
// 100 with its document link cleared, and the retry pass that the register
// list, the receipts list and the invoice batch list run when they open
// sends it again. A queued row is claimed in a transaction while it is
// sent, so that two lists opening at once never send one void twice.
// Sales waiting for a voice authorisation stand under their register plus
// 100, and the pass sends their authorisation too.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/runtime/Types.h"

namespace kv {

inline constexpr ULONG VoidQueueRegister = 100;

enum class CardVoid { Reversed, Queued, Failed };

// Sends the reversal of `authorisation` to the processor that made it.
// True when the processor reversed it; the row itself is not touched
// (the card client of setting 2 deletes it on its own). A "<VoiceAuth>"
// row was never sent and is reversed with no request. `quiet` keeps the
// device client's messages back (the retry pass).
bool ReverseStoredCardAuthorization(const CSAUTHBRecord& authorisation, bool quiet);

// Reverses the authorisation, then removes it (Reversed) or queues it
// (Queued). Failed, with `failure` saying what, when neither could be
// written; the row is then left as it was. CSAUTHB and CSHEADBALIAS must be
// open and SYSTEMS read.
CardVoid VoidCardPayment(const CSAUTHBRecord& authorisation, std::string& failure);

// Takes back the gift card of a sale line (GiftCardLine.h) through the
// company's gift-card processor: the device client (setting 1) or the
// integrator control (setting 2, ProcessCardTransaction2 by name). True
// when the processor answered a reference. Under any other setting no
// processor can take it back and the line stays owed (false). `quiet`
// keeps the device client's messages back.
bool ReverseGiftCardLine(const CSDETBRecord& line, bool quiet);

// Removes a row without a processor call (a voice authorisation never
// sent). False with `failure` ("CSAuthB Delete Error <code>||<error>").
bool DropCardAuthorisation(const CSAUTHBRecord& authorisation, std::string& failure);

// Voids each of a document's rows: a voice authorisation (never sent) just
// goes, every other row through VoidCardPayment. A row that could be
// neither removed nor queued is told. True when at least one row was
// queued for the retry pass (the caller tells it in its own words).
bool VoidCardPayments(const std::vector<CSAUTHBRecord>& rows);

// A charge the processor may have carried out without a reply coming back:
// `charge` (what was sent: the card kind, the transaction, the amount, the
// masked card, the reference and invoice sent) is recorded as sent with no
// reply under the holder sale of register 100, so that the retry pass
// sends its reversal as for any reversal that could not be sent. Opens the
// files it needs and leaves the CSAUTHB and CSHEADBALIAS buffers as they
// were; false with `failure` when it could not be written.
bool QueueUnansweredCharge(CSAUTHBRecord charge, std::string& failure);

// The message for one or more queued reversals of a run.
inline constexpr const char* CardVoidQueuedText =
    "A card transaction was not successful and|will be processed automatically at a later time.";

// The retry pass: the queued reversals and gift-card lines are sent
// again, the holder goes once it is empty, and the sales waiting for a voice authorisation send it
// and return to their register. Opens the files it needs. Errors are told
// and the pass goes on.
void RetryQueuedCardTransactions();

}  // namespace kv
