#include "platform/data/Scan.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ThreadFiles.h"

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

// Records a listing read whole, for a scan inside the thread's transaction.
struct ListedRecords {
  std::vector<std::int64_t> positions;
  // The first records' fields, one record after another; the others are
  // read when they are visited.
  std::vector<unsigned char> records;
  std::size_t whole = 0;
  // The connection's transaction serial and rows written after the listing.
  unsigned long long serial = 0;
  sqlite3_int64 rowsWritten = 0;
};

// At most this many records of a listing are held whole: a scan over many
// records reads the rest one at a time rather than hold them all.
constexpr std::size_t wholeRecordsHeld = 512;

// Lists the matching records reading the first of them whole; false with
// the error set when the listing fails.
bool listWhole(FileState& s, const Key& key, std::size_t components, ListedRecords& listed) {
  if (TakeFault(key.file, FileOperation::Read)) return false;
  sqlite3_stmt* statement = s.leadingRowsStatement(key.index, components);
  if (!statement) return false;
  const KeyDecl& k = key.decl();
  auto fields = s.file.layout().fields();
  std::vector<std::string> texts(components);
  for (std::size_t i = 0; i < components; ++i)
    BindField(statement, static_cast<int>(i) + 1, fields[k.components[i].field], bufferOf(s.file), texts[i]);
  const std::size_t size = s.file.layout().recordSize();
  bool readingWhole = true;
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    listed.positions.push_back(sqlite3_column_int64(statement, 0));
    if (!readingWhole) continue;
    listed.records.resize((listed.whole + 1) * size);
    // A value that does not fit its field is left for the read of its
    // record, which tells it when the scan comes to it.
    readingWhole = listed.whole + 1 < wholeRecordsHeld &&
                   ReadRecord(statement, 1, fields, listed.records.data() + listed.whole * size);
    if (readingWhole) ++listed.whole;
  }
  listed.records.resize(listed.whole * size);
  if (result != SQLITE_DONE) SetSqliteError(s.connection->handle(), result, key.file);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  listed.serial = s.connection->transactionSerial();
  listed.rowsWritten = s.connection->rowsWritten();
  return result == SQLITE_DONE;
}

// Whether the record listed whole is still stored as listed: nothing was
// written through the connection since, in the transaction still open
// (which keeps other stations from writing).
bool stillAsListed(const FileState& s, const ListedRecords& listed) {
  return s.connection->inTransaction() && s.connection->transactionSerial() == listed.serial &&
         s.connection->rowsWritten() == listed.rowsWritten;
}

// Inside the thread's transaction the listing reads the records too, so
// that each is not read again unless something was written meanwhile.
ScanResult scanInTransaction(FileState& s, const Key& key, std::size_t components, const ScanVisitor& visit) {
  ScanResult result;
  ClearError();
  ListedRecords listed;
  if (!listWhole(s, key, components, listed)) return failedScan(result);
  File& file = *key.file;
  const std::size_t size = file.layout().recordSize();
  for (std::size_t i = 0; i < listed.positions.size(); ++i) {
    if (i < listed.whole && stillAsListed(s, listed)) {
      ClearError();
      if (TakeFault(&file, FileOperation::Read)) return failedScan(result);
      std::memcpy(file.buffer(), listed.records.data() + i * size, size);
      s.rememberCurrent(listed.positions[i]);
    } else {
      GET(file, listed.positions[i]);
      if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
      if (ERRORCODE() != ErrorCode::NoError) return failedScan(result);
    }
    if (!visitRecord(visit, result)) return finished(result);
  }
  return finished(result);
}

}  // namespace

ScanResult ScanMatching(const Key& key, std::size_t components, const ScanVisitor& visit) {
  File& file = *key.file;
  ScanResult result;
  FileState& state = StateOf(file);
  if (state.open && state.connection->inTransaction()) return scanInTransaction(state, key, components, visit);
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
