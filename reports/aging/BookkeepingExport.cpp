/*
 * Writes chosen invoices as comma-separated lines, under one header line. WriteBookkeepingFile
 * reads each invoice, its detail lines and its customer through the shared ARINV, ARDETAIL and
 * ARCUST buffers, and BookkeepingLines turns them into text. Each line joins an invoice part of
 * seven columns to an item part of nine, so the two parts and the header have to change together.
 */
#include "reports/aging/BookkeepingExport.h"

#include <fstream>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/WholeFile.h"
#include "platform/runtime/WriteFailures.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace BookkeepingExportInternal {

std::string clipped(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The sum of the invoice's three rates, each taken to 4 places.
Decimal rateSum(const ARINVRecord& invoice) {
  // Three REAL rates added directly could carry binary remainders into the tax code; rounding each
  // to a Decimal first keeps the sum exact.
  Decimal sum;
  for (REAL rate : {invoice.TaxRate1, invoice.TaxRate2, invoice.TaxRate3}) sum = sum + Decimal::fromDouble(rate, 4);
  return sum;
}

std::string invoicePart(const ARINVRecord& invoice, const ARCUSTRecord& customer) {
  // The empty field before the memo is the Location column. Customer and terms are written as a
  // pair of quotes when blank, while a blank number or memo leaves its field empty.
  return CsvText(invoice.InvoiceNo.view()) + "," + CsvText(customer.CustomerName.view(), true) + "," +
         CsvDate(invoice.InvoiceDate) + "," + CsvDate(invoice.DueDate) + "," +
         CsvText(customer.DueTerms.view(), true) + ",," + CsvText(invoice.Memo.view());
}

std::string tradeLine(const ARINVRecord& invoice, const ARDETAILRecord& line) {
  // The empty field after the tax amount is the Currency column.
  return CsvText(line.ItemID.view()) + "," + CsvText(line.Description.view()) + "," + CsvAmount(line.QUANTITY) +
         "," + CsvAmount(line.UNITPRICE) + "," + CsvAmount(line.TOTALAMOUNT) + "," + TradeLineTaxCode(invoice, line) +
         "," + CsvAmount(line.TaxAmount) + ",," + CsvDate(line.DATE);
}

// A billing has no quantity, rate or service date; its "Service Date" is
// written empty all the same, so that every line has the header's columns.
std::string billingLine(const ARINVRecord& invoice) {
  std::string item = IsInvoiceType(invoice.Type, InvoiceType::ProgressBilling) ? "Job Billing" : "Retention Billing";
  return item + "," + CsvText(invoice.Description.view()) + ",,," + CsvAmount(invoice.Amount) + "," +
         BillingTaxCode(invoice) + "," + CsvAmount(InvoiceTaxTotal(invoice)) + ",,";
}

// The invoice's lines in their order, read from ARDETAIL; false when the
// file could not be read to their end.
bool readLines(ULONG invoiceId, std::vector<ARDETAILRecord>& lines) {
  CLEAR(ARDETAIL);
  ARD.INVOICEID = invoiceId;
  // Each match is copied out of the ARD buffer, since the next row read replaces its contents.
  ScanResult scan = ScanMatching(ARD.KEYINVOICEID, 1, [&] { lines.push_back(ARD); });
  return !scan.failed();
}

// The customer of the invoice in the ARCUST buffer, read again only when
// the buffer holds another.
bool readCustomer(ULONG customerId) {
  if (ARC.CustomerID == customerId) return true;
  CLEAR(ARCUST);
  ARC.CustomerID = customerId;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  return ERRORCODE() == 0;
}

}  // namespace BookkeepingExportInternal

std::string CsvText(std::string_view text, bool quotedWhenBlank) {
  std::string clean = BookkeepingExportInternal::clipped(text);
  if (clean.empty() && !quotedWhenBlank) return "";
  std::string out = "\"";
  for (char c : clean) {
    out += c;
    // A quote is written twice, so the text 5" pipe becomes "5"" pipe" in the file.
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string CsvAmount(const Decimal& amount) { return amount.isZero() ? "" : amount.toString(2); }

std::string CsvDate(LONG date) { return date == 0 ? "" : FORMAT(Value(date), "@d02"); }

std::string TradeLineTaxCode(const ARINVRecord& invoice, const ARDETAILRecord& line) {
  // A line needs both a taxable mark and a tax amount other than zero; a marked line that carries
  // no tax is still "Exempt".
  bool taxed = MarkCountsTaxable(line.TAXABLE, TaxableMarks::OneOrThree) && !line.TaxAmount.value().isZero();
  if (!taxed) return "Exempt";
  // Dropping trailing zeros keeps only the places that matter: 6.25 and 0.125 add up to 6.3750 and
  // give "6.375%".
  return BookkeepingExportInternal::rateSum(invoice).normalized().toString() + "%";
}

std::string BillingTaxCode(const ARINVRecord& invoice) {
  using namespace BookkeepingExportInternal;
  // The tax amount is asked before the rates, so a billing without tax is "Exempt" even when rates
  // are set. The empty code is left for a billing that has tax but whose rates add up to zero.
  if (InvoiceTaxTotal(invoice).isZero()) return "Exempt";
  Decimal sum = rateSum(invoice);
  return sum.isZero() ? "" : sum.toString(2) + "%";
}

std::vector<std::string> BookkeepingLines(const ARINVRecord& invoice, const ARCUSTRecord& customer,
                                         const std::vector<ARDETAILRecord>& lines) {
  using namespace BookkeepingExportInternal;
  std::string head = invoicePart(invoice, customer).substr(0, 500) + ",";
  std::vector<std::string> out;
  // A billing gives one line from the invoice itself and never looks at `lines`, which is why the
  // caller can leave them unread.
  if (IsProgressBillingOrAfter(invoice.Type)) {
    out.push_back(head + billingLine(invoice));
    return out;
  }
  for (const ARDETAILRecord& line : lines) {
    // Text lines are passed over, so a trade invoice made up of nothing else gives no lines.
    if (line.TEXTFLAG != 1) out.push_back(head + tradeLine(invoice, line));
  }
  return out;
}

BookkeepingExportResult WriteBookkeepingFile(const std::filesystem::path& file, const std::vector<ULONG>& invoiceIds) {
  using namespace BookkeepingExportInternal;
  BookkeepingExportResult result;
  std::string renaming;
  result.written = WriteWhole(file, [&](const std::filesystem::path& temporary) {
    // Binary mode keeps the "\r\n" written below as it is; text mode on Windows would add a second
    // "\r".
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << BookkeepingHeader << "\r\n";
    for (ULONG id : invoiceIds) {
      CLEAR(ARINV);
      ARI.InvoiceID = id;
      GET(ARINV, ARI.KEYINVOICEID);
      if (ERRORCODE() != 0) continue;
      ARINVRecord invoice = ARI;
      std::vector<ARDETAILRecord> lines;
      // When the detail lines cannot be read to their end the whole invoice is left out, so it
      // never appears with only some of its lines.
      if (!IsProgressBillingOrAfter(invoice.Type) && !readLines(invoice.InvoiceID, lines)) continue;
      if (!readCustomer(invoice.CustomerID)) continue;
      for (const std::string& line : BookkeepingLines(invoice, ARC, lines)) {
        out << clipped(line.substr(0, 1000)) << "\r\n";
        ++result.lines;
      }
    }
    // Closing flushes what is still buffered, so a failure in that last write also shows in the
    // stream's state returned below; the destructor would close without reporting it.
    out.close();
    return static_cast<bool>(out);
  }, renaming);
  if (!result.written) {
    // The lines were counted while going into the temporary file, so the count goes back to zero
    // when that file does not become the export.
    result.lines = 0;
    TellWriteFailure("The export file " + file.string() + " could not be written.", "Export Not Written");
  }
  return result;
}

}  // namespace kv
