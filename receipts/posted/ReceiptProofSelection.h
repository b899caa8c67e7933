// Which unposted receipts a receipt proof listing format takes, in which
// order they print, and the lines that restate the format's selection in
// the page footer and at the end of the export.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPTB.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

// Whether the format takes the receipt: its customer range or list, its
// job range (as 10-character texts) or list, its receipt-number range and
// its receipt type. Ranges include both ends and are used as entered.
bool ProofReceiptSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARRCPTBRecord& receipt);

// A selected receipt: its payer's name (30 characters), the order in which
// it was gathered, its number and its batch.
struct ProofReceiptRow {
  std::string name;
  long sequence = 0;
  ULONG receipt = 0;
  USHORT batch = 0;
};

// Sorts the rows by batch, then by name for print order "C" and by
// gathering order otherwise; receipts of equal names keep their gathering
// order.
void SortProofRows(std::vector<ProofReceiptRow>& rows, const std::string& printOrder);

// The selection restated: the menu path, the title, the customer and job
// ranges or lists (a list line longer than 99 characters is cut at a blank
// from position 90 to 100 and ended with "..."), the receipt-number range
// and the receipt type; a selection of everything adds no line.
std::vector<std::string> ProofParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists);

}  // namespace kv
