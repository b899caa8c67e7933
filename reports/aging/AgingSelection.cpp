/*
 * Decides which invoices, receipts and customers a saved aging format takes, and builds the short
 * texts that stand for them in the report. ReadFormatListRows gathers the format's list rows and
 * ClosedRanges gives a copy of the format with its open ends filled. Both results then go into the
 * three tests, which reject at the first limit that fails. The ranges have to be closed first,
 * because the tests compare against the last value as it stands.
 */
#include "reports/aging/AgingSelection.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/AgingFamilySelection.h"
#include "reports/formats/FormatJobSelection.h"

namespace kv {

namespace AgingSelectionInternal {

constexpr BYTE ListRange = 1;
constexpr BYTE ListRows = 2;
constexpr int DaysAheadOfAnOpenDate = 1000;

}  // namespace AgingSelectionInternal

bool FormatListRows::hasCustomerUserDefined() const {
  return std::any_of(userDefined.begin(), userDefined.end(), [](const UserDefinedListRow& r) { return !r.job; });
}
bool FormatListRows::hasJobUserDefined() const {
  return std::any_of(userDefined.begin(), userDefined.end(), [](const UserDefinedListRow& r) { return r.job; });
}

// Clears the buffer and fills in the source and format number, so that SET starts at the format's
// first row. NEXT then walks forward in key order, and the first row of another format or source
// ends the loop.
FormatListRows ReadFormatListRows(ULONG limitId) {
  FormatListRows rows;
  CLEAR(LIMLIST);
  LL.Source = ARLimitsSource;
  LL.LimitID = limitId;
  SET(LL.KEYLIMIT, LL.KEYLIMIT);
  for (NEXT(LIMLIST); ERRORCODE() == 0; NEXT(LIMLIST)) {
    if (LL.LimitID != limitId || LL.Source.str() != ARLimitsSource) break;
    std::string list = LL.ListName.str();
    if (list == "CustomerID") {
      // The set answers membership tests and drops duplicates; the vector keeps each row in the
      // order read, repeats included.
      rows.customers.insert(LL.NumericValue);
      rows.customersInOrder.push_back(LL.NumericValue);
    } else if (list == "JobID") {
      // Only the set's entry goes through FormatJobListKey; the ordered list keeps the job's own
      // letter case.
      rows.jobs.insert(FormatJobListKey(LL.TextValue.view()));
      rows.jobsInOrder.push_back(CLIP(LL.TextValue.view()));
    } else if (list == "ARCustUD" || list == "JCHeaderUD") {
      // The cut to 30 characters comes before CLIP, so blanks left at the end by the cut are
      // dropped too.
      rows.userDefined.push_back({list == "JCHeaderUD", LL.NumericValue, CLIP(LL.TextValue.str().substr(0, 30))});
    }
  }
  return rows;
}

ARLIMITSRecord ClosedRanges(const ARLIMITSRecord& format, LONG today) {
  using namespace AgingSelectionInternal;
  ARLIMITSRecord f = format;
  // Customers from 500 to 0 would take nobody, since 500 is already greater than 0; the filled end
  // makes it 500 to 99999999. Each end is filled only while its range is switched on.
  if (f.SELECTEDCUSTOMERS == ListRange && f.CUSTOMERTO == 0) f.CUSTOMERTO = 99999999;
  if (f.SELECTEDJOBS == ListRange && TRIM(f.JobTo.view()).empty()) f.JobTo = "ZZZZZZZZZZ";
  if (f.SELECTEDREF == 1 && Decimal(f.REFTO).isZero()) f.REFTO = Decimal(99999999);
  if (f.SELECTEDDATES == 1 && static_cast<LONG>(f.DATETO) == 0) f.DATETO = today + DaysAheadOfAnOpenDate;
  if (f.SELECTEDFP == 1 && Decimal(f.FPTO).isZero()) f.FPTO = Decimal(99999);
  if (f.SORTDETAILBYJOB < 1 || f.SORTDETAILBYJOB > 3) f.SORTDETAILBYJOB = 1;
  return f;
}

bool InvoiceSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARINVRecord& invoice, LONG today) {
  if (!FormatInvoiceLimitsPass(f, lists, invoice, today)) return false;
  return invoice.PayStatusFlag.str() != "P" && invoice.Voided == 0;
}

bool ReceiptSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARRCPTRecord& receipt) {
  if (receipt.MiscReceipt != 0) return false;
  if (!FormatJobSelected(f, lists.jobs, receipt.JobID.view())) return false;
  // The receipt's kind picks the one switch that counts: a progress billing receipt is judged by
  // PROGRESSBILLINGRECEIPTS alone, and a receipt with any other flag value by INVOICERECEIPTS
  // alone.
  if (receipt.ProgressBillingReceipt == 1 ? f.PROGRESSBILLINGRECEIPTS == 0 : f.INVOICERECEIPTS == 0) return false;
  if (!FormatAccountSelected(f, receipt.ARAccount.view()) || !FormatReceiptDatesPass(f, receipt)) return false;
  return receipt.Posted == 1 && receipt.VoidID == 0;
}

bool CustomerSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARCUSTRecord& customer,
                      std::string_view stateCode) {
  using namespace AgingSelectionInternal;
  // Both ends belong to the range: 500 to 600 takes customers 500 and 600.
  if (f.SELECTEDCUSTOMERS == ListRange && (customer.CustomerID < f.CUSTOMERFROM || customer.CustomerID > f.CUSTOMERTO))
    return false;
  // With list rows chosen and no customer listed, every customer is rejected.
  if (f.SELECTEDCUSTOMERS == ListRows && lists.customers.count(customer.CustomerID) == 0) return false;
  std::string type = f.CUSTOMERTYPE.str();
  // Only "B" and "O" narrow the choice; any other type in the format lets customers of all types
  // through.
  if ((type == "B" || type == "O") && customer.Type.str() != type) return false;
  if (!stateCode.empty() && UPPER(customer.State.str()) != UPPER(stateCode)) return false;
  return true;
}

std::string InvoiceReferenceText(const ARINVRecord& invoice) {
  std::string number = TRIM(invoice.InvoiceNo.view());
  return number.empty() ? "Invoice" : "Inv. " + number;
}

// The first text that is not blank wins: check number, then deposit reference, then the receipt's
// own number.
std::string ReceiptReferenceText(const ARRCPTRecord& receipt) {
  std::string check = TRIM(receipt.CheckNumber.view());
  if (!check.empty()) return "Rcpt. Ck# " + check;
  std::string deposit = TRIM(receipt.DepositRef.view());
  if (!deposit.empty()) return "Rcpt. Ref# " + deposit;
  return "Receipt " + std::to_string(receipt.ReceiptNumber);
}

std::string SalesRepInitials(std::string_view name) {
  std::string_view clipped = clipView(name);
  // Names under four characters, the empty one included, return here. What is left ends in a
  // character other than a blank, so the search for the first such character below cannot fail.
  if (clipped.size() < 4) return std::string(clipped);
  std::string_view text = clipped.substr(clipped.find_first_not_of(' '));
  std::string initials(1, text.front());
  // Adds each character that follows a blank and is not one itself, so a double blank adds nothing
  // extra: "Mary  Ann Lee" gives "MAL".
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == ' ' && text[i + 1] != ' ') initials += text[i + 1];
  }
  return initials;
}

std::string CustomerSortName(std::string_view name, ULONG customerId) {
  char id[16];
  // The leading zeros make equal names sort by number when compared as text: 42 becomes "000042"
  // and stands before "000107".
  std::snprintf(id, sizeof id, "%06lu", static_cast<unsigned long>(customerId));
  return UPPER(CLIP(name)) + " " + id;
}

}  // namespace kv
