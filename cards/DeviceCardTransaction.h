// One credit-card or gift-card transaction of card-processor setting 1
// through the device client (CardDeviceClient.h), the work of
// ProcessCardTransaction and of its twin ProcessCardTransaction4, which
// differ only in their names and windows.
//
// The request comes in the card globals (CardGlobals.h: CardTranCode,
// CardInvoiceNo, CardSwipeData, CardExpMonth, CardExpYear, CardQuietMode),
// the card kind in REPORTFILTER ("Credit Card", "Gift Card"; any other text
// asks), the amount in DECIMALVARIABLE (negative: money back to the card)
// and the card number, reference, code and acquirer data in GLO. The
// outcome is told to the user and left in GLO: a reference in GLO:REFNO
// means done, an empty one failed. A negative amount rewrites CardTranCode
// ("Sale" to "Return" ...). An approved gift-card "NoNSFSale" leaves the
// amount approved and "PrePaid" in the CSAUTHB buffer for the caller to
// store. A charge, refund or gift-card load that reached the processor with
// no reply that can be read is told as one the card may have been charged
// for (refunded, loaded), and recorded with its reversal queued
// (CardReversal.h). The processor's answer is noted (CardAnswer.h).
// REPORTFILTER is emptied at the end.
#pragma once

#include <string_view>

namespace kv {

// Runs the transaction in the window `label` of `module`, whose position is
// kept under `procedure`.
void RunDeviceCardTransaction(std::string_view procedure, std::string_view module, std::string_view label);

}  // namespace kv
