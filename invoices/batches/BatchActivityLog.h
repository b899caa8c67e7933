// The user-log rows of the invoice batch list (module "AR Invoices"),
// written through LogUserActivity when activity logging is on.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

inline constexpr std::string_view InvoicesModule = "AR Invoices";

// "Deleted invoice #1002 for customer (9) Delgado Concrete & Masonry for
// $50.00": the number part only when the invoice has a number; the amount
// with its minus sign before the currency sign.
std::string DeletedInvoiceAction(std::string_view invoiceNo, ULONG customerID, std::string_view customerName,
                                 const Decimal& amount);

// "Deleted invoice batch (4) Monthly service".
std::string DeletedBatchAction(USHORT batchID, std::string_view description);

// Logs the deleted invoice now in the ARINVB buffer, naming its customer as
// ARCUST holds it.
void LogDeletedInvoice();

}  // namespace kv
