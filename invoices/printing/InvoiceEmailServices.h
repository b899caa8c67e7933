// What every invoice layout asks of the print road per printed invoice: its
// row in the run's e-mail queue, and the combined tax rate its tax line
// shows.
#pragma once

#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct ARCUSTRecord;
struct ARINVPRTRecord;
struct InvoiceEmailRow;

// The queue row of the invoice in `header` of `customer` printed on the
// pages first to last of the run's PDF.
InvoiceEmailRow InvoiceEmailRowOf(const ARCUSTRecord& customer, const ARINVPRTRecord& header, LONG firstPage,
                                  LONG lastPage);

// Adds the row of the invoice in the ARCUST and ARINVPRT buffers to this
// thread's run and marks the run's mail as short.
void ADDTOINVOICEEMAILQ(LONG firstPage, LONG lastPage);

// The tax rates and the two extra tax amounts as one percentage of the
// taxable base, "(5.0000%)"; "" when it comes to 0. `decimals` is 2, 3 or 4;
// any other count gives "".
std::string TaxRateDisplay(const Decimal& base, const Decimal& amount2, const Decimal& amount3, const Decimal& rate4,
                           const Decimal& rate5, const Decimal& rate6, int decimals);

// The same with the count of decimals the installation's set-up names
// ("AR Tax Percent Digits", 4 when not set), read at each call.
std::string CREATETAXRATEDISPLAY(const Decimal& base, const Decimal& amount2, const Decimal& amount3,
                                 const Decimal& rate4, const Decimal& rate5, const Decimal& rate6);

}  // namespace kv
