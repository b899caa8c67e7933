// The money of a void: the reversing invoice or receipt carries the
// original's figures with the sign turned, and a voided invoice and the
// invoice that voids it are both settled in full, so that neither shows
// anything open.
#pragma once

#include <vector>

#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// Turns the sign of every amount of an invoice: its amount and the amount
// before tax, the five taxes, the tax on freight and the GST, the discount,
// the retention with the retention billed again and still to post, the
// freight, the miscellaneous charge and the profit. Rates stay.
void ReverseInvoiceAmounts(ARINVRecord& invoice);

// Turns the sign of a line's quantity, amount, tax and total; its prices
// and rates stay, so that quantity times price still gives the amount.
void ReverseLineAmounts(ARDETAILRecord& line);

// Turns the sign of a receipt's amount, discount taken, retention paid and
// card fee. A refund belongs to the receipt that was refunded: the
// reversing receipt carries none.
void ReverseReceiptAmounts(ARRCPTRecord& receipt);

// What a void run reports as voided: the sum of the voided documents'
// amounts (each invoice's or receipt's stored amount).
Decimal VoidedTotal(const std::vector<Decimal>& amounts);

// Marks an invoice settled in full: its retention all received, its amount
// reconciled up to its gross less the discount already taken, nothing
// pending; it reads "P" (PayStatusOf) from then on.
void SettleInvoiceInFull(ARINVRecord& invoice);

}  // namespace kv
