/*
 * Carries a scan's outcome in one ScanResult, filled in place by VisitRecord and passed by value
 * through FailedScan and FinishedScan.
 */
#include "platform/data/ScanSteps.h"

#include "platform/data/FileErrors.h"

namespace kv {

ScanResult FailedScan(ScanResult result) {
  result.end = ScanResult::End::Failed;
  result.error = SaveError();
  return result;
}

bool VisitRecord(const ScanVisitor& visit, ScanResult& result) {
  // Counted before the visit, so a record whose visit stops or fails the scan counts too.
  ++result.visited;
  switch (visit()) {
    case ScanStep::Next: return true;
    case ScanStep::Stop: result.end = ScanResult::End::Stopped; return false;
    case ScanStep::Fail: result = FailedScan(result); return false;
  }
  return true;
}

ScanResult FinishedScan(ScanResult result) {
  if (!result.failed()) ClearError();
  return result;
}

}  // namespace kv
