// Which customers and jobs a statement format selects.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"

namespace kv {

// Every customer of the format, read into the ARCUST buffer (which must be
// open) and handed to `visit`: by ID or by name as the format sorts, from
// the start of its range to its end, or only those on its customer list.
[[nodiscard]] ScanResult ScanStatementCustomers(const ARLIMITSRecord& format, const ScanVisitor& visit);

// The selection of a one-customer statement in a cleared format: that
// customer, by ID, open items only, all jobs, voided items left out.
void SetSingleCustomerSelection(ARLIMITSRecord& format, ULONG customerId);

// A one-customer statement starts from a cleared format: the ARLIMITS
// buffer keeps only its format ID and takes the one-customer selection.
// None of the format's own selection or mailing holds for it.
void StartSingleCustomerFormat(ULONG customerId);

// The customer becomes the run's mail recipient: its e-mail address ("..."
// when blank) and its name.
void SetStatementRecipient(const ARCUSTRecord& customer);

// The customer of a one-customer statement, read into the ARCUST buffer
// (which must be open) and made the recipient, whether or not its 'Print
// Statements' box is checked; false when it is not found.
bool ReadSingleStatementCustomer(ULONG customerId);

// The customers a statement run takes, in the ARCUST buffer
// (ScanStatementCustomers): one whose 'Print Statements' box is unchecked
// goes to `skipped`, any other to `visit`. With `customerConditions` a
// customer that fails the format's user-defined customer conditions is
// passed over first.
[[nodiscard]] ScanResult ScanStatementRunCustomers(const ARLIMITSRecord& format, bool customerConditions,
                                                   const std::function<void()>& skipped, const ScanVisitor& visit);

// Whether the receivables account lies in the format's account range, both
// ends included (a last account of 0 must already read as 99999999); an
// account that is no number reads as 0.
bool StatementAccountSelected(const ARLIMITSRecord& format, std::string_view account);

// Whether a customer's receipt goes on its statement: posted and not
// miscellaneous; with jobs selected, only a progress-billing receipt, of a
// selected job, or of no job when the format itemizes receipts by job; not
// voided when the format omits voids; in the account range.
bool StatementReceiptSelected(const ARLIMITSRecord& format, const std::set<std::string>& jobList,
                              const ARRCPTRecord& receipt);

// The format's job list (upper case, blanks cut) when it selects jobs by
// list. False, the user told, when LIMLIST could not be read.
bool ReadFormatJobList(const ARLIMITSRecord& format, std::set<std::string>& jobs);

}  // namespace kv
