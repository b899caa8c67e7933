// The invoice format a batch prints with: its own, or the company's when it
// names none. Invoices of several batches print in one run only when their
// batches print with the same format and the same user-designed forms.
#pragma once

#include <optional>
#include <string>

#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/SYSTEMS.h"

namespace kv {

struct BatchInvoiceFormat {
  std::string code;         // "13006", "Blank Page", "Quillet" ...
  std::string invoiceForm;  // the user-designed forms, only for "Quillet"
  std::string billingForm;
  bool operator==(const BatchInvoiceFormat&) const = default;
};

// The batch's own format unless it is blank or "Default", else the
// company's; the form files go with the format only when it is "Quillet".
BatchInvoiceFormat EffectiveInvoiceFormat(const ARBATCHRecord& batch, const SYSTEMSRecord& company);

// Whether the batches in TAGQUE print with one format. Nothing when
// ARBATCH or SYSTEMS cannot be read (the thread's error state says why);
// both must be open. The buffers are kept.
std::optional<bool> TaggedBatchesShareOneFormat();

}  // namespace kv
