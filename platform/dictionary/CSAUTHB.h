// CSAUTHB (prefix CSAB): one card transaction of an unposted invoice,
// receipt or register sale, kept by the card procedures (cards/), in the
// byte places of the shared database's layout (1235 bytes). Exactly one of
// HEADERID, RECEIPTID, POSTEDRECEIPTID, POSTEDINVOICEID and INVOICEID links
// a row to its document. No card number is ever stored: CARDNO holds
// "****" and the last four digits, EXPIRATION stays blank, and a reversal
// goes by the processor's reference, authorisation code and acquirer data.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSAUTHBRecord {
  ULONG RECORDID;
  BYTE CREDITCARDSYSTEM;                 // the card-processor setting that made the row (0 or 1 the device client)
  ULONG HEADERID;                        // the register sale (CSHEADB), or the holder of queued voids
  ULONG RECEIPTID;                       // the unposted receipt (ARRB:ReceiptNumber)
  ULONG POSTEDRECEIPTID;
  ULONG POSTEDINVOICEID;
  ULONG INVOICEID;                       // the unposted invoice (ARIB:InvoiceID)
  STRING<20> TRANTYPE;                   // card kind: "Credit", "Debit", "PrePaid", "ACH"
  STRING<20> TRANCODE;                   // "Sale", "Return", ...; "<VoiceAuth>" while a voice authorisation waits
  STRING<20> CARDTYPE;                   // the brand: "VISA", "M/C", "DCVR", "AMEX", "OTHR", "PrePaid" ...
  STRING<16> CARDNO;                     // "****" and the last four digits
  DECIMAL<15, 2> AMOUNT;
  STRING<20> CHECKNO;
  STRING<16> REFNO;                      // the processor's reference
  STRING<16> AUTHCODE;
  STRING<40> AVSRESULT;
  STRING<40> CVVRESULT;
  STRING<40> MEMO;
  STRING<40> ACQREFDATA;                 // the acquirer's reference data (its first 40 characters)
  DATE Date;
  TIME Time;
  STRING<16> TRANSACTIONID;              // the invoice or sale reference, or the gateway's transaction number
  DECIMAL<15, 2> TIPAMOUNT;
  STRING<8> EXPIRATION;                  // blank: the expiry is not kept
  STRING<60> TRANSACTIONREFERENCE;
  STRING<20> CASHIER;                    // the user who took the payment
  STRING<50> CUSTOMERREF;
  STRING<50> PAYMENTID;
  DECIMAL<15, 2> AMOUNTBALANCE;          // what is left on a gift or prepaid card
  STRING<50> AVSRESPONSETEXT;
  STRING<50> BILLINGNAME;
  STRING<50> CVVRESPONSETEXT;
  STRING<250> RESULTMESSAGE;
  CSTRING<256> SIGNATURE;
  STRING<20> TRANSACTIONTYPE;            // the processor's own word ("CreditSale", "DebitReturn" ...)
  STRING<10> ACCOUNTENTRYMETHOD;         // how the card was taken: "Swiped", "Keyed", "On File" ...
  // The gateway's transaction ID whole, as text (TRANSACTIONID keeps 16
  // characters): what reversals and queries of the payment send.
  STRING<40> GATEWAYTRANSACTIONID;

  static const Key KEYRECORDID;   // primary, numbered one above the highest
  static const Key KEYHEADERID;   // a register sale's authorisations
  static const Key KEYINVOICEID;  // an invoice's authorisations
  static const Key KEYRECEIPTID;  // a receipt's authorisations
};

KV_DECLARE_FILE(CSAUTHB, CSAB, CSAUTHBRecord)

}  // namespace kv
