#include "platform/data/Scan.h"

#include <cstdint>
#include <vector>

#include "platform/data/FileStatements.h"

namespace kv {

namespace {

ScanResult failedScan(ScanResult result) {
  result.end = ScanResult::End::Failed;
  result.error = SaveError();
  return result;
}

// Hands the record just read to the visitor; false when the scan ends here
// (`result` then says how).
bool visitRecord(const ScanVisitor& visit, ScanResult& result) {
  ++result.visited;
  switch (visit()) {
    case ScanStep::Next: return true;
    case ScanStep::Stop: result.end = ScanResult::End::Stopped; return false;
    case ScanStep::Fail: result = failedScan(result); return false;
  }
  return true;
}

// A successful scan leaves no error behind: neither the end of the records
// nor what the visitor's own look-ups left.
ScanResult finished(ScanResult result) {
  if (!result.failed()) ClearError();
  return result;
}

}  // namespace

ScanResult ScanMatching(const Key& key, std::size_t components, const ScanVisitor& visit) {
  File& file = *key.file;
  ScanResult result;
  std::vector<std::int64_t> positions = PositionsMatching(key, components, file.buffer());
  if (ERRORCODE() != ErrorCode::NoError) return failedScan(result);
  for (std::int64_t position : positions) {
    GET(file, position);
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    if (ERRORCODE() != ErrorCode::NoError) return failedScan(result);
    if (!visitRecord(visit, result)) return finished(result);
  }
  return finished(result);
}

ScanResult ScanFile(File& file, const ScanVisitor& visit) {
  ScanResult result;
  SET(file);
  for (;;) {
    NEXT(file);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return finished(result);
    if (ERRORCODE() != ErrorCode::NoError) return failedScan(result);
    if (!visitRecord(visit, result)) return finished(result);
  }
}

}  // namespace kv
