// Which customers and jobs a statement format selects.
#pragma once

#include <set>
#include <string>

#include "platform/data/Scan.h"
#include "platform/dictionary/ARLIMITS.h"

namespace kv {

// Every customer of the format, read into the ARCUST buffer (which must be
// open) and handed to `visit`: by ID or by name as the format sorts, from
// the start of its range to its end, or only those on its customer list.
[[nodiscard]] ScanResult ScanStatementCustomers(const ARLIMITSRecord& format, const ScanVisitor& visit);

// The selection of a one-customer statement in a cleared format: that
// customer, by ID, open items only, all jobs, voided items left out.
void SetSingleCustomerSelection(ARLIMITSRecord& format, ULONG customerId);

// The format's job list (upper case, blanks cut) when it selects jobs by
// list. False, the user told, when LIMLIST could not be read.
bool ReadFormatJobList(const ARLIMITSRecord& format, std::set<std::string>& jobs);

}  // namespace kv
