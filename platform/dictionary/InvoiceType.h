// The kinds of invoice that the type byte of an invoice record names
// (ARIB:TYPE of an invoice being entered, ARI:Type of a posted one, the
// print row's type): a trade invoice, a time-and-material billing, a
// progress billing, which keeps its taxes outside its amount, and a
// retention billing, which bills the retention earlier invoices withheld.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

enum class InvoiceType : BYTE { Trade = 0, TimeAndMaterial = 1, ProgressBilling = 2, RetentionBilling = 3 };

// The type byte a record of `kind` holds.
constexpr BYTE TypeByte(InvoiceType kind) { return static_cast<BYTE>(kind); }

// Whether a record's type byte names `kind`.
constexpr bool IsInvoiceType(BYTE type, InvoiceType kind) { return type == TypeByte(kind); }

// Whether a record's type byte names a job billing: a progress billing or a
// retention billing.
constexpr bool IsJobBilling(BYTE type) {
  return IsInvoiceType(type, InvoiceType::ProgressBilling) || IsInvoiceType(type, InvoiceType::RetentionBilling);
}

// Whether a record's type byte stands at or after the progress billing's in
// the order of the kinds: the job billings, and a kind numbered after them,
// which the checks written this way count with the billings.
constexpr bool IsProgressBillingOrAfter(BYTE type) { return type >= TypeByte(InvoiceType::ProgressBilling); }

}  // namespace kv
