// The card request and result globals of this library, which every caller
// of a card procedure shares with it (the card-result members of GLO and
// the mailboxes REPORTFILTER and DECIMALVARIABLE are in Globals.h).
//
// They are per thread, like the other request globals: a card procedure
// runs on its caller's thread, so caller and procedure see the same
// values, while two windows on two threads cannot take each other's card
// request. One card transaction at a time is assumed per thread.
//
// Card data (the swipe, a keyed number, the expiry) lives in them only while
// the card form is open: the form clears them when it closes, and they are
// never logged or traced.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

// The request of a card transaction.
extern thread_local STRING<20> CardTranCode;     // "Sale", "Return", "VoidSale" ...; rewritten for negative amounts
extern thread_local STRING<16> CardInvoiceNo;    // the invoice or sale reference of the transaction
extern thread_local STRING<200> CardSwipeData;   // the swiped text; blank when keyed
extern thread_local STRING<200> CardTrackText;   // a whole gift-card swipe (track 2, from ";"); blank when keyed
extern thread_local STRING<2> CardExpMonth;      // the expiry of a keyed card, two digits each
extern thread_local STRING<2> CardExpYear;
extern thread_local BYTE CardQuietMode;          // 1: a queued reversal is retried, most messages kept back
extern thread_local BYTE CardApproved;           // into the approval window: 1 approved, 0 declined
extern thread_local STRING<50> CardOperatorID;   // the operator of device-client requests
extern thread_local STRING<50> SavedCardToken;     // a stored card's token to charge; "Cancel" when its choice was cancelled
extern thread_local ULONG SavedCardCustomerID;     // the customer whose stored cards are offered

// The card form's entry, shared with the register's sale total, which may
// capture a swipe before it opens the form.
extern thread_local BYTE CardSwipeWaiting;           // 1 or 2: a swipe waits in MOD:CardNumber
extern thread_local DECIMAL<13, 2> CardPaymentLimit;  // the most the card may take; negative: a refund; 99999999 none
extern thread_local STRING<16> CurrentSaleInvoiceNo;  // the register sale being rung up; blank elsewhere
extern thread_local LONG TEST;                       // 99999: a receivables caller opened the card form

struct CardEntryGlobals {
  STRING<200> CardNumber;  // the card number; the whole swipe until it is parsed
  STRING<20> FirstName;
  STRING<20> LastName;
  STRING<2> ExpirationMonth;
  STRING<2> ExpirationYear;
  STRING<5> SecurityCode;
};
extern thread_local CardEntryGlobals MOD;

// The receipt printer chosen since the program started (card receipts).
extern thread_local STRING<100> ReceiptPrinterName;

// The card number, names, expiry, security code and swipe of the last card
// entry, blanked.
void ClearCardEntry();

}  // namespace kv
