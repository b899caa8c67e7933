// The money of a posted invoice (ARINV): what it was for, what it still
// owes, and when a list counts it as open.
//
// A progress billing (type 2) keeps its taxes outside its amount, so its
// original amount adds them; every other invoice's amount has its tax in
// it. Retention is money the customer holds back until the job is done: it
// is paid later (RetentionReconciled) or billed again on a retention
// billing (RetentionBillingsApplied).
#pragma once

#include <string>
#include <string_view>

#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The figures of one invoice that its amounts are worked out from.
struct InvoiceAmounts {
  BYTE type = 0;
  Decimal amount, tax[5], discountReconciled, amountReconciled, retention, retentionReconciled,
      retentionBillingsApplied;
};
InvoiceAmounts InvoiceAmountsOf(const ARINVRecord& invoice);

// What the invoice was for: its amount, with its taxes on a progress billing.
Decimal InvoiceOriginalAmount(const InvoiceAmounts& invoice);
// What it still owes: the original amount less what was paid and the
// discounts taken, less the retention it still holds back.
Decimal InvoiceOpenAmount(const InvoiceAmounts& invoice);

// Whether the list of open invoices shows it: some of its original amount
// is not paid (discounts do not count as paid here), or some of its
// retention is neither paid nor billed again.
bool InvoiceListedAsOpen(const InvoiceAmounts& invoice);
// The same rule as a condition of the expression language on the fields of
// the file with `prefix` ("ARI1"), for the list's filter.
std::string InvoiceListedAsOpenCondition(std::string_view prefix);

// Whether its stored amount or its retention is unsettled, as the history
// page's captions ask it: the taxes a progress billing keeps outside its
// amount do not count here, nor do discounts.
bool InvoiceAmountOrRetentionUnsettled(const InvoiceAmounts& invoice);

// Whether posting marked it open (not yet paid off).
bool InvoiceMarkedOpen(const ARINVRecord& invoice);

// The open-invoice total of a list of invoices: what their stored amounts
// still owe, less the retention they still hold back.
struct InvoiceTotals {
  Decimal amount, reconciled, retentionReconciled, retentionBillingsApplied, retention, discountReconciled;
};
Decimal TotalOpenAmount(const InvoiceTotals& totals);

}  // namespace kv
