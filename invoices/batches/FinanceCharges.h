// Finance charges: for every customer with a balance and a finance-charge
// rate, one twelfth of the yearly rate of what is overdue on the customer's
// posted invoices (less the finance charges already billed and still open,
// unless interest is compounded on them) is billed as a trade invoice with
// a "FINANCE" line and a line of text saying what it is based on. The
// invoices are ordinary unposted invoices of the chosen batch.
//
// The whole run is one transaction: an invoice that cannot be written
// leaves no invoice of the run behind, and the company's invoice number is
// advanced only with the invoices that keep it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct FinanceChargeRun {
  USHORT batchID = 0;
  bool selectCustomers = false;  // only the customers from ... to
  ULONG customerFrom = 0, customerTo = 0;
  bool compoundInterest = false;  // charge interest on the open finance charges too
  bool numberInvoices = false;    // number the invoices from the company's next number
  LONG today = 0;
};

struct FinanceChargeInvoice {
  ULONG invoiceID = 0;
  ULONG customerID = 0;
  std::string customerName;
  std::string invoiceNo;
  Decimal amount;
};

struct FinanceChargeResult {
  std::vector<FinanceChargeInvoice> invoices;
  std::string failure;  // empty when the run held
};

// The overdue balance and the charge's price are those of
// receivables/FinanceChargeAmounts.h.

// "Finance Charge is based on current outstanding balance of $1,150.00 and
// an annual percentage rate of  12.00%."
std::string FinanceChargeText(const Decimal& balance, const Decimal& yearlyRate);

// Runs the billing; `progress`, when given, hears the share of customers
// done (0 to 100). ARCUST, ARINV, ARBATCH, SYSTEMS, ARINVB and ARDETB are
// opened here when they are not open.
FinanceChargeResult BillFinanceCharges(const FinanceChargeRun& run,
                                       const std::function<void(double)>& progress = {});

}  // namespace kv
