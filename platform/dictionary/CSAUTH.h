// CSAUTH (prefix CSA): a card transaction of a posted receipt, invoice or
// register sale, the posted twin of CSAUTHB that posting writes, in the
// byte places of the shared database's layout (1286 bytes): after HEADERID
// only the posted receipt and the posted invoice link it, and the acquirer
// data keeps its 99 characters. CARDNO holds "****" and the last four
// digits (older rows are masked when the receipts list opens).
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSAUTHRecord {
  ULONG RECORDID;
  BYTE CREDITCARDSYSTEM;
  ULONG HEADERID;                        // the register sale
  ULONG RECEIPTID;                       // the posted receipt (ARR:ReceiptNumber)
  ULONG INVOICEID;                       // the posted invoice
  STRING<20> TRANTYPE;                   // card kind: "Credit", "Debit", "PrePaid", "ACH"
  STRING<20> TRANCODE;
  STRING<20> CARDTYPE;                   // the brand ("VISA", "AMEX", ...)
  STRING<16> CARDNO;                     // masked
  DECIMAL<15, 2> AMOUNT;
  STRING<20> CHECKNO;
  STRING<16> REFNO;                      // the processor's reference
  STRING<16> AUTHCODE;
  STRING<40> AVSRESULT;
  STRING<40> CVVRESULT;
  STRING<40> MEMO;
  STRING<99> ACQREFDATA;
  DATE Date;
  TIME Time;
  STRING<16> TRANSACTIONID;              // the invoice or sale reference, or the gateway's transaction number
  DECIMAL<15, 2> TIPAMOUNT;
  STRING<8> EXPIRATION;
  STRING<60> TRANSACTIONREFERENCE;
  STRING<20> CASHIER;
  STRING<50> CUSTOMERREF;
  STRING<50> PAYMENTID;
  DECIMAL<15, 2> AMOUNTBALANCE;
  STRING<50> AVSRESPONSETEXT;
  STRING<50> BILLINGNAME;
  STRING<50> CVVRESPONSETEXT;
  STRING<250> RESULTMESSAGE;
  CSTRING<256> SIGNATURE;
  STRING<20> TRANSACTIONTYPE;
  STRING<10> ACCOUNTENTRYMETHOD;         // how the card was taken ("Swiped", "Keyed", "On File", ...)
  // The gateway's transaction ID whole, as text (TRANSACTIONID keeps 16
  // characters): what reversals and queries of the payment send.
  STRING<40> GATEWAYTRANSACTIONID;

  static const Key KEYRECORDID;   // primary, numbered one above the highest
  static const Key KEYRECEIPTID;  // a posted receipt's authorisations
  static const Key KEYHEADERID;   // a posted register sale's authorisations
};

KV_DECLARE_FILE(CSAUTH, CSA, CSAUTHRecord)

}  // namespace kv
