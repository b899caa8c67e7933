// The export of a batch's unposted invoices as a comma-delimited file of
// "H" and "D" records in the layout of the built-in import source, which
// another installation reads back: one H record an invoice, a D record
// each of its lines. Pre-paid invoices are left out and counted.
#pragma once

#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct InvoiceExportResult {
  bool written = false;
  int invoices = 0;  // invoices written
  int skipped = 0;   // pre-paid invoices left out
  std::string failure;
};

// Writes the batch's invoices to `path`, through a file of its own beside
// it that takes the name only once it is whole: the file is written whole
// or not at all. Reads ARINVB and ARDETB.
InvoiceExportResult WriteInvoiceExport(USHORT batchID, const std::string& path);

// The fields as the export writes them: a number in its shortest form, a
// date as month/day/year with a blank before a one-digit month or day (an
// empty date as nothing), a text in quotes with its quotes doubled.
std::string ExportNumber(const Decimal& value);
std::string ExportDate(LONG date);
std::string ExportText(std::string_view text);

}  // namespace kv
