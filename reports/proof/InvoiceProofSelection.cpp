/*
 * Decides which invoices a proof listing format takes, puts them in printing order and builds
 * their texts. An invoice must pass the customer, type and job tests together; the two sorts share
 * one comparison and differ only in whether the type leads. The text functions work from the
 * records they are given and read no file, so a cleared customer record simply gives empty texts.
 */
#include "reports/proof/InvoiceProofSelection.h"

#include <algorithm>
#include <cctype>

#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatJobSelection.h"
#include "reports/formats/FormatKinds.h"
#include "reports/proof/ProofSelection.h"

namespace kv {

namespace InvoiceProofSelectionInternal {

constexpr std::size_t LastFour = 4;
constexpr std::size_t PlainRowLength = 75;
constexpr std::size_t LowerCaseRowLength = 110;
constexpr std::size_t LongestRow = 150;

std::string invoiceType(const ARLIMITSRecord& f) {
  // The format wrapper is built over a copy, so the caller's const record is left alone.
  ARLIMITSRecord copy = f;
  return InvoiceProofFormat(copy).InvoiceType().str();
}

bool typeSelected(const ARLIMITSRecord& f, BYTE type) {
  std::string wanted = invoiceType(f);
  if (wanted == "P") return IsJobBilling(type);
  if (wanted == "T") return !IsJobBilling(type);
  // Any other value, a blank included, takes both kinds of invoice.
  return true;
}

// The cast is needed because toupper is undefined for negative values, which a plain char above
// 127 can be.
bool lowerCase(char c) { return std::toupper(static_cast<unsigned char>(c)) != c; }

void sortRows(std::vector<ProofInvoiceRow>& rows, const std::string& printOrder, bool byType) {
  bool byName = printOrder == "C";
  std::stable_sort(rows.begin(), rows.end(), [byName, byType](const ProofInvoiceRow& a, const ProofInvoiceRow& b) {
    if (byType && a.type != b.type) return a.type < b.type;
    // Batches compare as text here, so "10" comes before "9". A caller that wants them in number
    // order has to walk the batches itself and use this order only within each.
    if (a.batch != b.batch) return a.batch < b.batch;
    if (byName && a.name != b.name) return a.name < b.name;
    return a.sequence < b.sequence;
  });
}

}  // namespace InvoiceProofSelectionInternal

bool ProofInvoiceSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARINVBRecord& invoice) {
  using namespace InvoiceProofSelectionInternal;
  return ProofCustomerSelected(format, lists, invoice.CustomerID) && typeSelected(format, invoice.TYPE) &&
         FormatJobSelected(format, lists.jobs, invoice.JobID.view());
}

void SortTradeProofRows(std::vector<ProofInvoiceRow>& rows, const std::string& printOrder) {
  InvoiceProofSelectionInternal::sortRows(rows, printOrder, false);
}

void SortProgressProofRows(std::vector<ProofInvoiceRow>& rows, const std::string& printOrder) {
  InvoiceProofSelectionInternal::sortRows(rows, printOrder, true);
}

std::vector<std::string> InvoiceProofParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists) {
  return ProofSelectionLines(f, lists, "Accounts Receivable > Invoices > Proof List Tagged Batches",
                             InvoiceProofSelectionInternal::invoiceType(f));
}

std::string ProofCustomerText(const ARCUSTRecord& customer) {
  if (customer.CustomerID == 0) return "";
  return std::to_string(customer.CustomerID) + " - " + CLIP(customer.CustomerName.view());
}

std::string ProofInvoiceText(const ARINVBRecord& invoice) {
  return CLIP(invoice.InvoiceNo.view()) + " (" + std::to_string(invoice.InvoiceID) + ")";
}

std::string ProofAddressText(const ARCUSTRecord& customer) {
  std::string address = CLIP(customer.Address.view());
  if (TRIM(customer.Address2.view()).empty()) return address;
  return address + "; " + CLIP(customer.Address2.view());
}

std::string ProofCityText(const ARCUSTRecord& customer) {
  std::string stateZip = CLIP(customer.State.view()) + "  " + CLIP(customer.Zip.view());
  // Trimming removes the two joining blanks when the state or the ZIP code is empty.
  if (TRIM(customer.City.view()).empty()) return TRIM(stateZip);
  return CLIP(customer.City.view()) + ", " + stateZip;
}

std::string ProofPaidStatus(const ARINVBRecord& invoice) { return invoice.PREPAID == 1 ? "Prepaid" : "Open"; }

std::string ProofPaidOnText(const ARINVBRecord& invoice, int gap) {
  if (invoice.PREPAID != 1) return "";
  LONG paid = invoice.PAIDDATE;
  // The remainder drops a leading zero, which the next line puts back: 2005 gives 5, then "05".
  std::string year = std::to_string(YEAR(paid) % 100);
  if (year.size() < 2) year = "0" + year;
  return "Paid on:" + std::string(static_cast<std::size_t>(gap), ' ') + std::to_string(MONTH(paid)) + "/" +
         std::to_string(DAY(paid)) + "/" + year;
}

std::string ProofPaymentText(const ARINVBRecord& invoice, bool byCard, std::string_view storedCardNumber,
                             std::string_view authorisation) {
  using namespace InvoiceProofSelectionInternal;
  if (invoice.PREPAID != 1) return "";
  if (!byCard) return "Check#: " + CLIP(invoice.CheckNo.view());
  std::string number = CLIP(storedCardNumber);
  // A text of four characters or fewer is taken whole, since the subtraction would wrap below zero
  // for a shorter one.
  std::string lastFour = number.size() > LastFour ? number.substr(number.size() - LastFour) : number;
  return "Card: *" + lastFour + "  Auth: " + CLIP(authorisation);
}

std::string ProofTaxInformation(std::string_view taxCode, const Decimal& taxTotal, const Decimal& rate) {
  std::string rateText = taxTotal.isZero() ? "" : LTRIM(FORMAT(rate, "@n7.2~%~"));
  std::string code = CLIP(taxCode);
  // The outer CLIP drops the joining blank when there is no rate, so code OH without tax gives
  // "(OH)".
  std::string text = code.empty() ? rateText : CLIP(code + " " + rateText);
  return text.empty() ? "" : "(" + text + ")";
}

std::vector<std::string> WrapProofText(std::string_view text) {
  using namespace InvoiceProofSelectionInternal;
  std::string clipped = CLIP(text);
  std::vector<std::string> rows;
  std::string row;
  // Blanks are counted here and written only when another character follows in the same row, which
  // is how a row never ends in blanks.
  std::size_t pending = 0;
  bool hasLowerCase = false;
  auto endRow = [&] {
    rows.push_back(row);
    row.clear();
    pending = 0;
    hasLowerCase = false;
  };
  for (std::size_t i = 0; i < clipped.size(); ++i) {
    char c = clipped[i];
    if (c == '\r') {
      endRow();
      ++i;  // the line feed after it
      continue;
    }
    if (c == ' ') {
      std::size_t limit = hasLowerCase ? LowerCaseRowLength : PlainRowLength;
      // The blank that ends a row is dropped. With no lower-case letter, a row of 75 characters
      // goes on past a blank, and one of 76 ends there.
      if (row.size() > limit) endRow();
      else ++pending;
      continue;
    }
    // The 1 is the character about to be added: a full row of 150 would reach 151, so it ends
    // first, and any held blanks are dropped with it.
    if (row.size() + pending + 1 > LongestRow) endRow();
    row.append(pending, ' ');
    pending = 0;
    row.push_back(c);
    if (lowerCase(c)) hasLowerCase = true;
  }
  rows.push_back(row);
  return rows;
}

}  // namespace kv
