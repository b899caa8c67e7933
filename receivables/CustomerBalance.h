// A customer's receivable balance and the date and amount of its last
// invoice and last receipt, worked out from its posted invoices (ARINV), its
// posted receipts (ARRCPT) and the receipts' applications to invoices
// (ARINVREC).
//
// The balance is what the invoices were for, less the retention billed
// again on retention billings, less what receipts settled of them (money
// and discounts), less what the receipts paid on account (received but
// neither applied nor refunded). Voided invoices and receipts count for
// nothing: both documents of a void carry the other's ID. A miscellaneous
// receipt pays nothing owed, though it can be the last receipt.
#pragma once

#include <optional>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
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

// Whether the document counts in its customer's figures: it is not voided.
bool InvoiceCountsInBalance(const ARINVRecord& invoice);
bool ReceiptCountsInBalance(const ARRCPTRecord& receipt);

// Takes one invoice into the figures, with what receipts settled of it.
// Of invoices (and of receipts) with the same date, the first taken is the
// last one.
void AddInvoiceToFigures(ARValues& values, const ARINVRecord& invoice, const Decimal& settled);
// Takes one receipt into the figures, with what it applied to invoices.
void AddReceiptToFigures(ARValues& values, const ARRCPTRecord& receipt, const Decimal& applied);

// The customer's figures, read from the three files (opened here and closed
// again; an open that fails is reported as every open of the framework
// is). With a non-zero `periodLimit` only the applications of fiscal
// periods up to ARL:HISTORICALFP of this thread's ARLIMITS buffer count;
// invoices, receipts and refunds count whatever their period.
//
// When one of the three files cannot be opened or read there are no figures
// (nullopt), never figures made of what happened to be read: the runtime's
// error state (ERRORCODE(), ERRORFILE()) then tells what failed. Leaves this
// thread's ARINV, ARINVREC and ARRCPT buffers holding the last records read.
std::optional<ARValues> CalcARValues(ULONG customerId, USHORT periodLimit);

// The same figures, reading of each invoice and receipt only the fields
// they take, for runs that work out many customers' figures (a posting's).
// The ARINV and ARRCPT buffers are left holding those fields of the last
// records read, the others cleared.
std::optional<ARValues> CalcARValuesOfFigureFields(ULONG customerId, USHORT periodLimit);

}  // namespace kv
