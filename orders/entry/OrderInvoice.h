// A sales order made into an unposted trade invoice of an invoice batch: the
// invoice written from what has been shipped and not yet billed, removed
// again when the user cancels it in the invoice form, or, when the user
// saves it, the billed marks of the order's lines, bundles and header.
//
// Each of the three runs inside one transaction: writing the invoice in the
// one the caller started (with the customer the order is linked to in the
// same one), the marks inside the invoice form's save, the removal in one
// of its own. A failed write is told ("<error> Adding ARDetB") and ends the
// run with false; the caller rolls back.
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

struct OrderInvoiceWritten {
  ULONG invoiceID = 0;
  std::vector<MovedSerialUnit> units;
};

// Writes the invoice of `order` (whose customer is `customer`, or none when
// the order's customer ID names no record) into batch `batchID`, dated
// `invoiceDate`; `today` is its entry date. Asks about each bundle filled in
// part. Takes the company's next invoice number when it numbers invoices.
// The ARINVB buffer holds the invoice afterwards. The files it writes
// (ARINVB, ARDETB, INPURCH, ORASHD, SYSTEMS) and those it reads (ORDETAIL,
// INMASTER) must be open.
std::optional<OrderInvoiceWritten> WriteOrderInvoice(const ORHEADERRecord& order,
                                                     const std::optional<ARCUSTRecord>& customer, USHORT batchID,
                                                     LONG invoiceDate, LONG today);

// The invoice the user cancelled goes with its lines; the serial units go
// back to their order lines and the order's bundles waiting for it are
// unbilled. In a transaction of its own; false when it did not hold (told).
bool RemoveOrderInvoice(const OrderInvoiceWritten& invoice, ULONG orderID);

// The invoice was saved: each direct line billed what was shipped, a line
// billed in full is status 3, the bundles waiting for it are billed on it
// with their components, and the order's billing state follows (0 none, 1
// partly, 2 fully billed). Runs in the caller's transaction; the order's
// header is read again and written (ORH holds it afterwards).
bool MarkOrderBilled(ULONG invoiceID, ULONG orderID);

}  // namespace kv
