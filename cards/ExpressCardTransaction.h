// ProcessCardTransaction5: the card window of card-processor setting 5, the
// XML card gateway (ExpressGateway.h). One window takes a payment (the
// gateway's hosted page, or a card the customer has on file), reverses an
// earlier payment (reversal, then void, then return), shows the gateway's
// record of a transaction, or adds or deletes a customer's stored card, as
// its arguments choose. The result word is left in REPORTFILTER: "Approved"
// (with the new CSAUTHB row in its buffer), "Success", "Added", "Deleted",
// "Not Deleted", or empty. A stored card charged, or a hosted payment
// approved whose confirmation never came, that got no reply is recorded as
// sent with no reply, its reversal queued and told (CardReversal.h); such a
// reversal goes by the payment's numbers alone (AuthRecordID with no
// TransactionID).
//
// The registry's ProcessCardTransaction5 takes no arguments and opens the
// window to add a card to no customer; forms call this entry.
#pragma once

#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct ExpressCardCall {
  Decimal Amount;           // to charge; for a reversal the amount of the payment
  LONG CustomerID = 0;      // whose stored cards show and get new cards; 0 none
  std::string SourceFile;   // "ARRcptB" (receipt), "CSHeadB" (register sale) or empty
  LONG HeaderID = 0;        // the receipt's or sale's record ID
  std::string TransactionID;  // the gateway's ID of a payment to reverse or query, whole; "" none
  std::string TokenOrQuery;   // with TransactionID: "" reverse, "TransactionQuery"; else a token to delete
  LONG AuthRecordID = 0;      // CSAB:RECORDID of the payment to reverse; reverses even with no TransactionID
};

void ProcessCardTransaction5(const ExpressCardCall& call);
// The virtual-terminal gateway of card processor 6 (JSON, bearer token):
// starts a modal credit sale for the amount and shows the gateway's reply.
// REPORTFILTER is left empty: no payment is recorded yet.
void ProcessCardTransaction6(const ExpressCardCall& call);
// The OAuth 2 gateway of card processor 7: obtains the access token and
// shows whether the service took the company's credentials. REPORTFILTER
// is left empty: no payment is recorded yet.
void ProcessCardTransaction7(const ExpressCardCall& call);

// The gateway's transaction ID of a stored authorisation: the whole one
// kept beside it, else the field of older rows.
std::string GatewayTransactionIDOf(std::string_view whole, std::string_view shortened);

}  // namespace kv
