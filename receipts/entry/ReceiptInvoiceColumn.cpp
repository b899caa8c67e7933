/*
 * The count alone picks the text; the number itself shows only for a single invoice.
 */
#include "receipts/entry/ReceiptInvoiceColumn.h"

namespace kv {

std::string ReceiptInvoiceColumn(const std::vector<std::string>& invoiceNumbers) {
  if (invoiceNumbers.empty()) return "None";
  if (invoiceNumbers.size() > 1) return "Multiple";
  return invoiceNumbers.front();
}

}  // namespace kv
