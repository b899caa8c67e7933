// The money of a posted invoice (ARINV): what it was for, what it still
// owes, and when a list counts it as open. The primitives every report,
// form and posting composes are here, once: the sum of the taxes, the gross
// amount, the retention still open, the discount still available.
//
// A progress billing keeps its taxes outside its amount, so its gross (its
// original amount) adds them; every other invoice's amount has its tax in
// it. Retention is money the customer holds back until the job is done: it
// is paid later (RetentionReconciled) or billed again on a retention
// billing (RetentionBillingsApplied).
#pragma once

#include <string>
#include <string_view>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The sum of an invoice's five tax amounts.
Decimal TotalOfTaxes(const Decimal (&taxes)[5]);
// The five taxes of a posted invoice.
Decimal InvoiceTaxTotal(const ARINVRecord& invoice);

// What an invoice of `type` was for: its amount, with its taxes on a
// progress billing.
Decimal GrossAmount(BYTE type, const Decimal& amount, const Decimal (&taxes)[5]);
Decimal InvoiceGross(const ARINVRecord& invoice);

// What an invoice of a job adds to the job's billed to date when it is
// posted: its amount before taxes, or with them when the job counts its
// taxes as billed (`taxesBilled`); nothing for a retention billing, which
// bills again the retention earlier invoices withheld.
Decimal JobBilledByInvoice(BYTE type, const Decimal& amount, const Decimal (&taxes)[5], bool taxesBilled);

// The retention withheld and neither received (`reconciled`) nor billed
// again on a retention billing (`billingsApplied`).
Decimal OpenRetention(const Decimal& retention, const Decimal& reconciled, const Decimal& billingsApplied);
Decimal InvoiceOpenRetention(const ARINVRecord& invoice);
// The retention no longer held: received, or billed again.
Decimal InvoiceRetentionSettled(const ARINVRecord& invoice);

// The discount the invoice still offers: its discount less what receipts
// took of it.
Decimal InvoiceDiscountAvailable(const ARINVRecord& invoice);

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
