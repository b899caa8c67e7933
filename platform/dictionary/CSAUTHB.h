// CSAUTHB (prefix CSAB): a card authorisation not yet posted, kept by the
// card library: one for a register sale (HEADERID) or for an invoice paid
// by card (INVOICEID, HEADERID 0). Only the fields the invoice procedures
// touch are declared. The card number and expiry are stored enciphered and
// are shown masked all the same.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSAUTHBRecord {
  ULONG RECORDID;
  ULONG HEADERID;                        // the register sale (CSHEADB); 0 for an invoice's card payment
  ULONG INVOICEID;                       // the invoice (ARIB:InvoiceID) the card paid
  STRING<20> CARDTYPE;                   // "Credit", "Debit", "PrePaid"
  STRING<20> TRANTYPE;                   // "<VoiceAuth>" while a voice authorisation waits
  STRING<16> CARDNO;                     // enciphered
  DECIMAL<15, 2> AMOUNT;
  STRING<16> REFNO;                      // the processor's reference
  STRING<16> AUTHCODE;
  STRING<40> RESULTMESSAGE;
  STRING<40> RESULTTEXT;
  STRING<40> ACQREFDATA;                 // the acquirer's reference data
  DATE Date;
  TIME Time;
  STRING<16> TRANSACTIONREFERENCE;
  STRING<8> EXPIRATION;                  // enciphered
  ULONG RECEIPTID;                       // the unposted receipt (ARRB:ReceiptNumber) the card paid
  STRING<16> TRANSACTIONID;              // the invoice or sale reference, or the gateway's transaction number
  STRING<10> ACCOUNTENTRYMETHOD;         // how the card was taken ("Keyed", "On File", ...)

  static const Key KEYRECORDID;   // primary, numbered one above the highest
  static const Key KEYHEADERID;   // a register sale's authorisations
  static const Key KEYINVOICEID;  // an invoice's authorisations
  static const Key KEYRECEIPTID;  // a receipt's authorisations
};

KV_DECLARE_FILE(CSAUTHB, CSAB, CSAUTHBRecord)

}  // namespace kv
