// What a saved aging format selects: which posted invoices, receipts and
// customers an aging report takes, and the texts its work rows carry.
// The format's list rows (customers, jobs) are read once per run into
// FormatListRows; the tests here read nothing else.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Types.h"

namespace kv {

// A user-defined limit of a format: a customer's or a job's user-defined
// field, by its number, and the value asked for.
struct UserDefinedListRow {
  bool job = false;  // "JCHeaderUD" rather than "ARCustUD"
  ULONG field = 0;
  std::string value;
};

// The list rows of one format.
struct FormatListRows {
  std::set<ULONG> customers;    // "CustomerID"
  std::set<std::string> jobs;   // "JobID", upper case, trailing blanks dropped
  std::vector<ULONG> customersInOrder;
  std::vector<std::string> jobsInOrder;
  std::vector<UserDefinedListRow> userDefined;  // in list-row order, the customers' first
  bool hasCustomerUserDefined() const;
  bool hasJobUserDefined() const;
};
// Reads the format's rows from LIMLIST (which must be open).
FormatListRows ReadFormatListRows(ULONG limitId);

// The format with its open range ends closed (a last customer, account or
// period of 0 and a blank last job mean "to the end"; a last date of 0
// means 1000 days from today), and a sort choice outside 1 to 3 read as 1.
// Only the copy changes.
ARLIMITSRecord ClosedRanges(const ARLIMITSRecord& format, LONG today);

// Whether the format takes the invoice, the receipt, the customer. The
// format's ranges must be closed (ClosedRanges).
bool InvoiceSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARINVRecord& invoice, LONG today);
bool ReceiptSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARRCPTRecord& receipt);
// `stateCode` is the two-letter code of the format's state ("" none).
bool CustomerSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARCUSTRecord& customer,
                      std::string_view stateCode);

// "Inv. 1001", or "Invoice" when the invoice has no number.
std::string InvoiceReferenceText(const ARINVRecord& invoice);
// "Rcpt. Ck# 5512", "Rcpt. Ref# D-7", or "Receipt 14".
std::string ReceiptReferenceText(const ARRCPTRecord& receipt);
// A short name stays whole; a longer one becomes its initials.
std::string SalesRepInitials(std::string_view name);
// The name sort key: the name in upper case, one blank, the ID in six digits.
std::string CustomerSortName(std::string_view name, ULONG customerId);

}  // namespace kv
