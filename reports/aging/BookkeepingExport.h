// The posted invoices of the aging and history view written as lines of a
// comma-separated file laid out for import into the outside bookkeeping program
// ("QBARInvoices.csv"): one line per non-text line of a trade invoice, one
// line per billing, each with the header's 16 columns.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

inline constexpr std::string_view BookkeepingHeader =
    "*InvoiceNo,*Customer,*InvoiceDate,*DueDate,Terms,Location,Memo,Item(Product/Service),ItemDescription,"
    "ItemQuantity,ItemRate,*ItemAmount,*ItemTaxCode,ItemTaxAmount,Currency,Service Date";

// A text between double quotes, trailing blanks removed and every quote
// inside doubled, so that a quote in a memo cannot end the field early.
// A blank text is an empty field unless `quotedWhenBlank`.
std::string CsvText(std::string_view text, bool quotedWhenBlank = false);
// "-12.50": two places, no separators; an empty field for zero.
std::string CsvAmount(const Decimal& amount);
// MM/DD/YYYY; an empty field for no date.
std::string CsvDate(LONG date);

// The tax code of a trade invoice line: the sum of the invoice's rates,
// each taken to 4 places first so that rates kept in binary floating point
// add up to what was typed (6.25 + 1 + 0.75 is "8%"), in plain notation.
std::string TradeLineTaxCode(const ARINVRecord& invoice, const ARDETAILRecord& line);
// The tax code of a billing: the same sum with two places ("6.00%"), empty
// when no rate is set, "Exempt" when the billing carries no tax.
std::string BillingTaxCode(const ARINVRecord& invoice);

// The lines one invoice writes, in order: a trade invoice (types 0 and 1)
// one per line that is not a text line, a billing one.
std::vector<std::string> BookkeepingLines(const ARINVRecord& invoice, const ARCUSTRecord& customer,
                                         const std::vector<ARDETAILRecord>& lines);

// Writes the header line and the lines of the invoices `invoiceIds`, in
// that order, into `file` (replacing it), reading ARINV, ARDETAIL and
// ARCUST, which must be open. An invoice or customer that can no longer be
// read writes nothing. A file that cannot be written is told to the user.
struct BookkeepingExportResult {
  bool written = false;     // the file holds everything asked
  std::size_t lines = 0;    // invoice lines written, the header not counted
};
BookkeepingExportResult WriteBookkeepingFile(const std::filesystem::path& file, const std::vector<ULONG>& invoiceIds);

}  // namespace kv
