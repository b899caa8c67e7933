// What a print request code (DECIMALVARIABLE) asks of the print driver.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

enum class PrintRequestKind {
  TaggedBatches,      // 0: the batches in TAGQUE, trade pass then progress pass
  Reprint,            // 99.99: posted invoices of one customer, or of the reprint list
  AlignmentBoth,      // 999998888
  AlignmentTrade,     // 999999999
  AlignmentProgress,  // 888888888
  OneUnposted,        // a value with a fraction: the whole part is the ARINVB invoice ID
  OnePosted,          // any other whole number: the ARINV invoice ID
};

struct PrintRequest {
  PrintRequestKind kind = PrintRequestKind::TaggedBatches;
  BYTE pastDueStamp = 0;   // .10: 1 past-due notice, .20: 2 paid stamp
  Decimal code;            // the request once the mode fraction is cut off
  ULONG invoiceID = 0;     // for the two single-invoice kinds
};

// Reads a request: exactly .10 and .20 are mode fractions and are cut off
// first; what is left selects the request.
PrintRequest ReadPrintRequest(const Decimal& code);

// The kind of what the fill is asked, from the code as the driver left it.
PrintRequestKind RequestKindOf(const Decimal& code);

}  // namespace kv
