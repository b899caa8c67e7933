// The steps every scan of records shares: handing a record to the visitor
// and ending the scan, failed or not, as the scan functions promise.
#pragma once

#include "platform/data/Scan.h"

namespace kv {

// `result` ended as failed, with the error now set.
ScanResult FailedScan(ScanResult result);

// Hands the record now in the buffer to the visitor; false when the scan
// ends here (`result` then says how).
bool VisitRecord(const ScanVisitor& visit, ScanResult& result);

// A successful scan leaves no error behind: neither the end of the records
// nor what the visitor's own look-ups left.
ScanResult FinishedScan(ScanResult result);

}  // namespace kv
