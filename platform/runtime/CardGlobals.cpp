/*
 * Defines the per-thread values that card procedures and their callers share, and the routine that
 * resets the card entry among them.
 */
#include "platform/runtime/CardGlobals.h"

namespace kv {

thread_local STRING<20> CardTranCode;
thread_local STRING<16> CardInvoiceNo;
thread_local STRING<200> CardSwipeData;
thread_local STRING<200> CardTrackText;
thread_local STRING<2> CardExpMonth;
thread_local STRING<2> CardExpYear;
thread_local BYTE CardQuietMode = 0;
thread_local STRING<50> SavedCardToken;
thread_local ULONG SavedCardCustomerID = 0;
thread_local BYTE CardApproved = 0;
thread_local STRING<50> CardOperatorID;
thread_local BYTE CardSwipeWaiting = 0;
thread_local DECIMAL<13, 2> CardPaymentLimit;
thread_local STRING<16> CurrentSaleInvoiceNo;
thread_local LONG TEST = 0;
thread_local CardEntryGlobals MOD;
thread_local STRING<100> ReceiptPrinterName;

void ClearCardEntry() {
  // Assigning a fresh value resets the whole entry, so a member added to the struct later is
  // covered too.
  MOD = CardEntryGlobals{};
  CardSwipeData = "";
  CardExpMonth = "";
  CardExpYear = "";
}

}  // namespace kv
