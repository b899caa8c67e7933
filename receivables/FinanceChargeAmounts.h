// The money of a finance charge: what a customer owes on overdue posted
// invoices, and the price of the charge on it. The invoice form's
// finance-charge line and the finance-charge billing of a whole batch both
// take them from here, so that one customer is never charged two ways.
//
// An invoice is overdue on a day when it is posted (its posting flag is
// 1), not marked paid, and fell due before that day. What it adds is its
// stored amount less what receipts paid and the discounts they took, less
// the retention it still holds back, which is not due yet. The taxes a
// progress billing keeps outside its amount are not charged on.
#pragma once

#include <optional>

#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

bool InvoiceOverdue(const ARINVRecord& invoice, LONG today);
// What an overdue invoice adds to the overdue balance.
Decimal OverdueOpenAmount(const ARINVRecord& invoice);

// The customer's overdue balance on `today`, read from ARINV (which must be
// open) through this thread's ARINV buffer; nothing when the file cannot
// be read to the customer's last invoice.
std::optional<Decimal> CustomerOverdueBalance(ULONG customerID, LONG today);

// The unit price of a finance-charge line: one twelfth of the annual rate
// (in percent) on the basis, kept to the 15 places of a unit price, and at
// least the company's minimum when it has one (not 0).
Decimal FinanceChargePrice(const Decimal& basis, const Decimal& annualRate, const Decimal& minimum);

// The finance charges an invoice stores are the amounts of its
// finance-charge lines: a line adds its amount when it is one.
void AddFinanceChargeLine(Decimal& charges, const ARDETBRecord& line);

}  // namespace kv
