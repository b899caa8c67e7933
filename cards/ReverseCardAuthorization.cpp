// ReverseCardAuthorization: the reversal of the authorisation in the
// CSAUTHB buffer by the processor that made it (CardReversal.h), for
// callers that reach the card procedures by name; quiet while the caller's
// CardQuietMode is set (a register void). GLOBALRESPONSE answers
// RequestCompleted when it was reversed; the caller removes or queues the
// row.
#include "cards/CardReversal.h"
#include "platform/data/OpenedFor.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"

namespace kv {

void ReverseCardAuthorization() {
  OpenedFor cards(ACCESS::CSAUTHB);
  const CSAUTHBRecord authorisation = CSAB;
  GLOBALRESPONSE = ReverseStoredCardAuthorization(authorisation, CardQuietMode != 0) ? RequestCompleted : RequestCancelled;
  CSAB = authorisation;
}

KV_EXPORTED_PROCEDURE(ReverseCardAuthorization);

}  // namespace kv
