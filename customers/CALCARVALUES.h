// CALCARVALUES: a customer's receivable balance and the date and amount of
// its last invoice and last receipt, worked out from the posted invoices
// (ARINV), the posted receipts (ARRCPT) and the receipts' applications to
// invoices (ARINVREC). It writes nothing and asks nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct ARValues {
  Decimal balance;
  LONG lastInvoiceDate = 0;  // day number; 0 when the customer has no dated invoice
  Decimal lastInvoiceAmount;
  LONG lastReceiptDate = 0;  // day number; 0 when the customer has no dated receipt
  Decimal lastReceiptAmount;
};

// The customer's figures. With a non-zero `periodLimit` only the
// applications of fiscal periods up to ARL:HISTORICALFP of this thread's
// ARLIMITS buffer count; invoices, receipts and refunds count whatever their
// period.
//
// When one of the three files cannot be opened or read there are no figures
// (nullopt), never figures made of what happened to be read: the runtime's
// error state (ERRORCODE(), ERRORFILE()) then tells what failed. Leaves this
// thread's ARINV, ARINVREC and ARRCPT buffers holding the last records read.
std::optional<ARValues> CalcARValues(ULONG customerId, USHORT periodLimit);

// The figures as one text for callers that take them so: balance, last
// invoice date, last invoice amount, last receipt date, last receipt amount,
// joined by commas ("1170.00,82184,20.00,82190,20.00"); dates as day numbers,
// 0 for none. An empty text when there are no figures (see CalcARValues), so
// that a failure cannot pass for a zero balance.
std::string CALCARVALUES(ULONG customerId, USHORT periodLimit);

// The text of a set of figures, as CALCARVALUES gives it.
std::string ARValuesText(const ARValues& values);

}  // namespace kv
