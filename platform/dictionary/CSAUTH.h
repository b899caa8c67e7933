// CSAUTH (prefix CSA): a card authorisation of a posted receipt or invoice,
// the posted twin of CSAUTHB, written when its document is posted. Only the
// fields the receipt printouts read are declared. The card number holds the
// processor's masked number and is shown masked all the same.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSAUTHRecord {
  ULONG RECORDID;
  ULONG HEADERID;                        // the register sale
  ULONG RECEIPTID;                       // the posted receipt (ARR:ReceiptNumber) the card paid
  ULONG INVOICEID;                       // the posted invoice the card paid
  STRING<20> TRANTYPE;                   // "Credit", "Debit", "PrePaid", "ACH"
  STRING<20> CARDTYPE;                   // the card brand ("VISA", "AMEX", ...)
  STRING<16> CARDNO;                     // masked
  DECIMAL<15, 2> AMOUNT;
  STRING<16> REFNO;                      // the processor's reference
  STRING<16> AUTHCODE;
  DATE Date;
  TIME Time;
  STRING<16> TRANSACTIONID;              // the invoice or sale reference, or the gateway's transaction number
  STRING<10> ACCOUNTENTRYMETHOD;         // how the card was taken ("Keyed", "On File", ...)

  static const Key KEYRECORDID;   // primary, numbered one above the highest
  static const Key KEYRECEIPTID;  // a posted receipt's authorisations
};

KV_DECLARE_FILE(CSAUTH, CSA, CSAUTHRecord)

}  // namespace kv
