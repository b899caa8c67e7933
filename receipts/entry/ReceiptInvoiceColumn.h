// The text of a receipt's "Invoice #" column in the receipts list.
#pragma once

#include <string>
#include <vector>

namespace kv {

// The invoice number when the receipt pays one invoice, "Multiple" when it
// pays more, "None" when it pays none.
std::string ReceiptInvoiceColumn(const std::vector<std::string>& invoiceNumbers);

}  // namespace kv
