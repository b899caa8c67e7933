#include "platform/data/ScanMatchingRows.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ScanSteps.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace ScanMatchingRowsInternal {

// At most this many records are held whole; the rest of a long listing is
// read record by record, so that a scan over a whole file holds little.
constexpr std::size_t wholeRecordsHeld = 512;

struct Listing {
  std::vector<std::int64_t> positions;
  std::vector<unsigned char> records;  // the first `whole` records, one after another
  std::size_t whole = 0;
  std::int64_t rowsWritten = 0;        // the connection's writes when listed
};

// Runs the key's statement once; false with the error set when it fails.
bool list(FileState& s, const Key& key, std::size_t components, Listing& listing) {
  if (TakeFault(key.file, FileOperation::Read)) return false;
  Statement* statement = s.leadingRowsStatement(key.index, components);
  if (!statement) return false;
  const KeyDecl& k = key.decl();
  auto fields = s.file.layout().fields();
  std::vector<std::string> texts(components);
  for (std::size_t i = 0; i < components; ++i)
    statement->bindField(static_cast<int>(i) + 1, fields[k.components[i].field], bufferOf(s.file), texts[i]);
  const std::size_t size = s.file.layout().recordSize();
  bool readingWhole = true;
  Step result;
  while ((result = statement->step()) == Step::Row) {
    listing.positions.push_back(statement->columnInteger(0));
    if (!readingWhole) continue;
    listing.records.resize((listing.whole + 1) * size);
    // A value that does not fit its field is left for the read of its
    // record by position, which tells it when the scan comes to it.
    readingWhole = listing.whole + 1 < wholeRecordsHeld &&
                   statement->readRecord(1, fields, listing.records.data() + listing.whole * size);
    if (readingWhole) ++listing.whole;
  }
  listing.records.resize(listing.whole * size);
  if (result != Step::Done) statement->tellError(key.file);
  statement->reset();
  statement->clearBindings();
  listing.rowsWritten = s.connection->rowsWritten();
  return result == Step::Done;
}

}  // namespace ScanMatchingRowsInternal

ScanResult ScanMatchingRows(const Key& key, std::size_t components, const ScanVisitor& visit) {
  using namespace ScanMatchingRowsInternal;
  File& file = *key.file;
  FileState& s = StateOf(file);
  ScanResult result;
  ClearError();
  if (!s.open) {
    SetError(ErrorCode::FileNotOpen, &file);
    return FailedScan(result);
  }
  // Inside a transaction ScanMatching reads the records whole already.
  if (s.connection->inTransaction()) return ScanMatching(key, components, visit);
  Listing listing;
  if (!list(s, key, components, listing)) return FailedScan(result);
  const std::size_t size = file.layout().recordSize();
  for (std::size_t i = 0; i < listing.positions.size(); ++i) {
    if (i < listing.whole && s.connection->rowsWritten() == listing.rowsWritten) {
      ClearError();
      if (TakeFault(&file, FileOperation::Read)) return FailedScan(result);
      std::memcpy(file.buffer(), listing.records.data() + i * size, size);
      s.rememberCurrent(listing.positions[i]);
    } else {
      GET(file, listing.positions[i]);
      if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
      if (ERRORCODE() != ErrorCode::NoError) return FailedScan(result);
    }
    if (!VisitRecord(visit, result)) break;
  }
  return FinishedScan(result);
}

}  // namespace kv
