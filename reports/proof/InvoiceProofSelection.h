// Which unposted invoices an invoice proof listing format takes, in which
// order they print, the texts each invoice's heading shows, and the lines
// that restate the format's selection in the page footer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARLIMITS.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

// Whether the format takes the invoice: its customer range or list, its
// invoice type ("T" trade only, "P" billings only) and its job range (as
// 10-character texts) or list. Ranges include both ends.
bool ProofInvoiceSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARINVBRecord& invoice);

// A selected invoice: its type, its customer's name (30 characters), the
// order in which it was gathered, its ID and its batch.
struct ProofInvoiceRow {
  ULONG invoice = 0;
  BYTE type = 0;
  std::string name;
  long sequence = 0;
  std::string batch;
};

// Sorts the rows by batch (and, for the billings, by type first), then by
// name for print order "C" and by gathering order otherwise.
void SortTradeProofRows(std::vector<ProofInvoiceRow>& rows, const std::string& printOrder);
void SortProgressProofRows(std::vector<ProofInvoiceRow>& rows, const std::string& printOrder);

// The selection restated: the menu path, the title, the customer and job
// ranges or lists (a long list line cut at a blank and ended with "..."),
// the reference range and the invoice type; everything selected adds no
// line.
std::vector<std::string> InvoiceProofParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists);

// "901 - Acme".
std::string ProofCustomerText(const ARCUSTRecord& customer);
// "INV-1 (501)".
std::string ProofInvoiceText(const ARINVBRecord& invoice);
// The street, with the second line after "; " when there is one.
std::string ProofAddressText(const ARCUSTRecord& customer);
// "Columbus, OH  43004", or the state and ZIP code alone without a city.
std::string ProofCityText(const ARCUSTRecord& customer);
// "Prepaid" or "Open".
std::string ProofPaidStatus(const ARINVBRecord& invoice);
// "Paid on:" with `gap` blanks and the paid date as 6/5/25, for a prepaid
// invoice; "" for an open one.
std::string ProofPaidOnText(const ARINVBRecord& invoice, int gap);
// How a prepaid invoice was paid: "Card: *1111  Auth: A1B2" from its card
// authorisation's stored last four digits (never more of the number), or
// "Check#: " and its check number; "" for an open invoice.
std::string ProofPaymentText(const ARINVBRecord& invoice, bool byCard, std::string_view storedCardNumber,
                             std::string_view authorisation);
// "(OH 6.50%)": the tax code and the rate the taxes make of the taxable
// lines (no rate without tax), in parentheses; "" when both are empty.
std::string ProofTaxInformation(std::string_view taxCode, const Decimal& taxTotal, const Decimal& rate);

// A text line's rows: a carriage return and the character after it end a
// row; a blank ends a row that holds more than 75 characters (110 when it
// holds a lower-case letter); a row never ends in blanks; a row of 150
// characters without a blank ends there and the text goes on in the next.
// The last row is kept even when empty.
std::vector<std::string> WrapProofText(std::string_view text);

}  // namespace kv
