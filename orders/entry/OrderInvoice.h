// A sales order made into an unposted trade invoice of an invoice batch:
// the invoice written from what has been shipped and not yet billed, and
// the billed marks of the order's lines, bundles and header, together in
// the one transaction the caller started (with the customer the order is
// linked to), so that an order is billed once whatever happens after: a
// second conversion, on this station or another, finds nothing left to
// bill. When the user cancels the invoice in the invoice form, the invoice
// goes again and the marks are put back as they were, in one transaction.
//
// A failed write is told ("<error> Adding ARDetB") and ends the run with
// nothing; the caller rolls back.
#pragma once

#include <optional>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/runtime/Types.h"

namespace kv {

// A serial unit the invoice took from an order line.
struct MovedSerialUnit {
  ULONG recordID = 0;
  ULONG orderLineID = 0;
};

// An order line (or component) as it was before the invoice billed it.
struct UnbilledLine {
  ULONG detailID = 0;
  REAL quantityBilled = 0;
  BYTE status = 0;
};

struct OrderInvoiceWritten {
  ULONG invoiceID = 0;
  std::vector<MovedSerialUnit> units;
  std::vector<UnbilledLine> lines;  // what the marks changed, to be put back
  BYTE billed = 0;                  // the order's billing state before
};

// The bundles of the order to bill, asked before any writing: a bundle
// filled whole is billed; of one filled in part, or not at all, the user is
// asked whether to bill it now. Nothing when the bundles cannot be read
// (told).
std::optional<std::vector<ULONG>> OrderBundlesToBill(ULONG orderID);

// Writes the invoice of `order` (as read in the caller's transaction; its
// customer is `customer`, or none when the order's customer ID names no
// record) into batch `batchID`, dated `invoiceDate`, `today` its entry
// date, with the bundles `bundles` that are not billed yet, and marks the
// order billed. The order's freight and miscellaneous charges go on the
// first invoice made from it only; an exempt customer's lines are not
// taxable. Takes the company's next invoice number when it numbers
// invoices. Nothing when the order has nothing left to bill (told) or a
// write failed (told). The ARINVB buffer holds the invoice afterwards. The
// files it writes (ARINVB, ARDETB, INPURCH, ORASHD, ORDETAIL, ORHEADER,
// SYSTEMS) and those it reads (INMASTER, INSERIAL) must be open.
std::optional<OrderInvoiceWritten> WriteOrderInvoice(const ORHEADERRecord& order,
                                                     const std::optional<ARCUSTRecord>& customer, USHORT batchID,
                                                     LONG invoiceDate, LONG today, const std::vector<ULONG>& bundles);

// The invoice the user cancelled goes with its lines; the serial units go
// back to their order lines and the order's marks are put back as they
// were. In a transaction of its own; false when it did not hold (told).
bool RemoveOrderInvoice(const OrderInvoiceWritten& invoice, ULONG orderID);

}  // namespace kv
