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

#include "cards/GiftCardLine.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Types.h"

namespace kv {

inline constexpr ULONG VoidQueueRegister = 100;

enum class CardVoid { Reversed, Queued, Failed };

// How the processor took a reversal sent to it.
enum class ReversalOutcome {
  Reversed,  // carried out
  Refused,   // read and turned down
  NotSent,   // no processor reached, no answer read, or none can reverse it
};

// Sends the reversal of `authorisation` to the processor that made it.
// The row itself is not touched (the card client of setting 2 deletes it
// on its own when it voided it). A "<VoiceAuth>" row was never sent and is
// reversed with no request. `quiet` keeps the device client's messages
// back (the retry pass).
ReversalOutcome SendStoredCardReversal(const CSAUTHBRecord& authorisation, bool quiet);
// True when the processor reversed it.
bool ReverseStoredCardAuthorization(const CSAUTHBRecord& authorisation, bool quiet);

// Reverses the authorisation, then removes it (Reversed) or queues it
// (Queued). Failed, with `failure` saying what, when neither could be
// written; the row is then left as it was. CSAUTHB and CSHEADBALIAS must be
// open and SYSTEMS read.
CardVoid VoidCardPayment(const CSAUTHBRecord& authorisation, std::string& failure);

// Takes back the gift card of a sale line (GiftCardLine.h) through the
// company's gift-card processor: the device client (setting 1) or the
// integrator control (setting 2, ProcessCardTransaction2 by name). Under
// any other setting no processor can take it back and the line stays owed
// (NotSent). `quiet` keeps the device client's messages back.
ReversalOutcome SendGiftCardLineReversal(const CSDETBRecord& line, bool quiet);
// True when the processor answered a reference.
bool ReverseGiftCardLine(const CSDETBRecord& line, bool quiet);

// Removes a row without a processor call (a voice authorisation never
// sent). False with `failure` ("CSAuthB Delete Error <code>||<error>").
bool DropCardAuthorisation(const CSAUTHBRecord& authorisation, std::string& failure);

// Voids each of a document's rows: a voice authorisation (never sent) just
// goes, every other row through VoidCardPayment. A row that could be
// neither removed nor queued is told. True when at least one row was
// queued for the retry pass (the caller tells it in its own words).
bool VoidCardPayments(const std::vector<CSAUTHBRecord>& rows);

// A request that takes money from a card, puts it back or loads a gift
// card and reached the processor with no reply it could read may have been
// carried out. It is recorded as sent with no reply under the holder sale
// of register 100, so that the retry pass sends its reversal as for any
// reversal that could not be sent, and the cashier is told that the card
// may have been charged (refunded, loaded) and that the reversal waits, so
// that taking it again never takes it twice. A charge is a CSAUTHB row,
// reversed by what it was sent with (the reference, the amount, the
// gateway's numbers) as its processor has no reply of its own to name; a
// gift-card issue or reload is a gift-card line of the holder. When the
// processor later refuses that reversal it took no such charge: the retry
// pass ends it and tells so.
inline constexpr const char* UnansweredChargeMark = "No reply from the card processor";
inline constexpr const char* UnansweredGiftLoadMark = "No reply: ";
inline bool IsUnansweredCharge(const CSAUTHBRecord& row) {
  return CLIP(row.RESULTMESSAGE.view()) == UnansweredChargeMark;
}
inline bool IsUnansweredGiftLoad(const CSDETBRecord& line) {
  return CLIP(line.Description.view()).rfind(UnansweredGiftLoadMark, 0) == 0;
}

// `charge` (what was sent: the processor, the card kind and transaction,
// the signed amount, the masked card as far as it is known, the reference
// and the numbers it was sent with) is marked, queued and told, `why`
// first ("The card processor did not answer."). Opens the files it needs
// and leaves the CSAUTHB and CSHEADBALIAS buffers as they were.
void RecordUnansweredCharge(CSAUTHBRecord charge, const std::string& why);
// A gift card issued or reloaded (`item` GiftIssueItem or GiftReloadItem)
// for `amount`, sent with `sent` (the reference, the card reference and
// the card): queued and told as a charge is. Leaves the CSDETB and
// CSHEADBALIAS buffers as they were.
void RecordUnansweredGiftLoad(const char* item, const Decimal& amount, const GiftCardTransaction& sent,
                              const std::string& why);

// The queueing of RecordUnansweredCharge without its message: false with
// `failure` when it could not be written.
bool QueueUnansweredCharge(CSAUTHBRecord charge, std::string& failure);

// What the retry pass tells of the reversals it ended: each one a line as
// `DescribeUnanswered` gives it ("a charge of 10.00 to the card ending
// 1111, sent 03/16/26 (reference 9701)").
std::string DescribeUnanswered(const CSAUTHBRecord& charge);
std::string DescribeUnanswered(const CSDETBRecord& load);
std::string UnansweredReversalsEndedText(const std::vector<std::string>& ended);
inline constexpr const char* UnansweredReversalsEndedCaption = "Card Reversal Ended";

// The message for one or more queued reversals of a run.
inline constexpr const char* CardVoidQueuedText =
    "A card transaction was not successful and|will be processed automatically at a later time.";

// The retry pass: the queued reversals and gift-card lines are sent
// again, the holder goes once it is empty, and the sales waiting for a voice authorisation send it
// and return to their register. Opens the files it needs. Errors are told
// and the pass goes on.
void RetryQueuedCardTransactions();

}  // namespace kv
