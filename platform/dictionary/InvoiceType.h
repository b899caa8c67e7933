// The kinds of invoice that the type byte of an invoice record names
// (ARIB:TYPE of an invoice being entered, ARI:Type of a posted one, the
// print row's type): a trade invoice, a time-and-material billing, a
// progress billing, which keeps its taxes outside its amount, and a
// retention billing, which bills the retention earlier invoices withheld.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

enum class InvoiceType : BYTE { Trade = 0, TimeAndMaterial = 1, ProgressBilling = 2, RetentionBilling = 3 };

// Whether a record's type byte names `kind`.
constexpr bool IsInvoiceType(BYTE type, InvoiceType kind) { return type == static_cast<BYTE>(kind); }

}  // namespace kv
