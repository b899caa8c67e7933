// The open posted invoices of a customer that the miscellaneous receipt
// form warns of: money for an open invoice belongs on an invoice receipt.
// The list is this thread's; the form fills it and UpdateARMiscReceiptWarning
// shows it.
#pragma once

#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"
#include "receivables/PayStatus.h"

namespace kv {

struct OpenInvoiceWarningRow {
  STRING<20> InvoiceNo;
  DATE InvoiceDate;
  DATE DueDate;
  STRING<60> Description;
  DECIMAL<15, 2> OpenAmount;
  DECIMAL<15, 2> OpenRetention;
  ULONG InvoiceID = 0;
  std::vector<FieldRef> kvFields();
};

// What of a posted invoice the list counts open is OpenPartsOfStoredAmount
// (receivables/PayStatus.h); a negative part (an over-paid invoice) counts
// as open too.

Queue<OpenInvoiceWarningRow>& OpenInvoiceWarningList();

// Fills the list with the customer's open posted invoices (ARINV, open),
// in invoice-number order as text; the number of rows.
long FillOpenInvoiceWarningList(ULONG customerID);

void UpdateARMiscReceiptWarning();

}  // namespace kv
