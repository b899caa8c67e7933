// CIPCARDAPPROVE: one card transaction of card-processor setting 2 through
// the card device's command-line client "cipcmd.exe", in the folder that
// the entry "ChargeItPro Folder" of the product's set-up file names. The
// client runs with an argument vector (no shell) and is awaited; its
// result file lives in a private folder of this run, is read and removed.
// A charge, refund or gift-card load the client may have sent without
// leaving a result of this run is recorded as sent with no reply, its
// reversal queued and told (CardReversal.h); the void that reverses it
// names it by the reference and amount it went with ("-br:", "-be:"),
// having no transaction ID of the client's. The client's answer is noted
// (CardAnswer.h).
//
// The registry's CIPCARDAPPROVE takes its arguments from the card globals:
// DECIMALVARIABLE the amount, CardInvoiceNo the reference, REPORTFILTER the
// source file ("ARInvB", "ARInv", "ARRcptB", "ARRcpt", "POS" or blank),
// the header in the CSAUTHB buffer's link field that the source file names
// (CSAB:INVOICEID for "ARInvB" ...), CardTranCode the transaction word
// ("GenericVoid" voids the authorisation whose record ID is in
// CSAB:RECORDID), SavedCardCustomerID the customer and SavedCardToken a
// stored card's token. It answers the exit code in DECIMALVARIABLE (-1
// approved) and leaves SavedCardCustomerID and SavedCardToken blank.
#pragma once

#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct ARRCPTBRecord;

struct CardClientCall {
  Decimal Amount;
  std::string Reference;   // the document's reference (invoice number, check number, sale)
  std::string SourceFile;  // which link the authorisation gets
  ULONG HeaderID = 0;      // the record of that document
  std::string TransType;   // the client's word; blank: a credit sale or return by the amount's sign
  ULONG AuthRecordID = 0;  // an authorisation to void
  ULONG CustomerID = 0;    // whose stored cards are offered and who may keep a new one
  std::string CardToken;   // a stored card to charge; blank: a card at the device
  bool Quiet = false;      // the retry pass: success of a void is not told
};

// The client's exit code as a signed byte (-1 approved; 255 reads as -1),
// or 0 when nothing was run (stored-card choice cancelled, a value refused)
// or nothing was approved though the client ended with -1 (its result not
// this run's, or not successful): -1 is answered for an approval read from
// this run's result only.
LONG RunCardClient(const CardClientCall& call);

// The card client's sale of an unposted receipt: its amount with the card
// fee, its check number as the reference, its customer, linked to it.
CardClientCall ReceiptCardClientCall(const ARRCPTBRecord& receipt);

// The text told for an exit code of zero or above.
std::string CardClientExitText(int code, const std::string& resultMessage);

}  // namespace kv
