// The fixed-width export of posted receipts for the bank's program: one
// 80-character line, ended by CR LF, for each invoice a receipt paid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// One export line without its line end; none when the receipt's customer
// number or the amount does not fit its columns.
std::optional<std::string> PostedReceiptExportLine(ULONG customer, const Decimal& amount, const std::string& invoiceNo,
                                                   LONG receiptDate, const std::string& checkNumber);

// Writes the lines of the receipts (in ascending number, each receipt's
// links in key order) to `path`, through a private temporary file beside
// it that takes the name only once it is whole. The files must be open.
// When any receipt has a line that cannot be written, nothing is written
// and `refused` names those receipts; false then, and when a write failed
// (told).
bool WritePostedReceiptExport(std::vector<ULONG> receipts, const std::string& path, std::string& refused);

}  // namespace kv
