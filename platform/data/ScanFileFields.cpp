#include "platform/data/ScanFileFields.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileState.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/SqlText.h"
#include "platform/data/ScanSteps.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace ScanFileFieldsInternal {

// The indexes of the fields named by `members`, in the layout's order;
// every field when a member is none of the file's.
std::vector<std::size_t> fieldIndexesOf(const File& file, const FieldsRead& members) {
  auto fields = file.layout().fields();
  std::vector<bool> chosen(fields.size(), false);
  for (const void* member : members) {
    auto offset = static_cast<const unsigned char*>(member) - bufferOf(file);
    auto found = std::find_if(fields.begin(), fields.end(),
                              [&](const FieldDecl& f) { return static_cast<std::ptrdiff_t>(f.offset) == offset; });
    if (found == fields.end()) {
      chosen.assign(fields.size(), true);
      break;
    }
    chosen[static_cast<std::size_t>(found - fields.begin())] = true;
  }
  std::vector<std::size_t> indexes;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (chosen[i]) indexes.push_back(i);
  }
  return indexes;
}

// A statement prepared for one scan, finalized when the scan ends.
class ScanStatement {
public:
  ScanStatement(sqlite3* db, const std::string& text) {
    result_ = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement_, nullptr);
  }
  ~ScanStatement() { sqlite3_finalize(statement_); }
  ScanStatement(const ScanStatement&) = delete;
  ScanStatement& operator=(const ScanStatement&) = delete;

  sqlite3_stmt* get() const { return result_ == SQLITE_OK ? statement_ : nullptr; }
  int result() const { return result_; }

private:
  sqlite3_stmt* statement_ = nullptr;
  int result_ = SQLITE_OK;
};

}  // namespace ScanFileFieldsInternal

ScanResult ScanFileFields(File& file, const FieldsRead& members, const ScanVisitor& visit) {
  using namespace ScanFileFieldsInternal;
  ScanResult result;
  ClearError();
  FileState& s = StateOf(file);
  if (!s.open) {
    SetError(ErrorCode::FileNotOpen, &file);
    return FailedScan(result);
  }
  auto fields = file.layout().fields();
  std::vector<std::size_t> listed = fieldIndexesOf(file, members);
  std::vector<unsigned char> cleared(file.layout().recordSize(), 0);
  ClearRecord(fields, cleared.data());
  ScanStatement statement(s.connection->handle(),
                          "SELECT " + sql::selectFields(file, listed) + " FROM " + QuoteIdentifier(file.table()) +
                              " ORDER BY rowid");
  if (!statement.get()) {
    SetSqliteError(s.connection->handle(), statement.result(), &file);
    return FailedScan(result);
  }
  // The buffer is about to hold records read in part: none of them may be
  // taken for the file's current record.
  s.current = false;
  unsigned char* record = bufferOf(file);
  int step;
  while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
    // Each record is a read of its own, as NEXT's would be.
    if (TakeFault(&file, FileOperation::Read)) return FailedScan(result);
    std::memcpy(record, cleared.data(), cleared.size());
    for (std::size_t j = 0; j < listed.size(); ++j) {
      const FieldDecl& field = fields[listed[j]];
      if (!ReadField(statement.get(), static_cast<int>(j) + 1, field, record)) {
        SetDriverError("0", "the stored value of " + std::string(field.name) + " does not fit the field", &file);
        return FailedScan(result);
      }
    }
    if (!VisitRecord(visit, result)) return FinishedScan(result);
  }
  if (step != SQLITE_DONE) {
    SetSqliteError(s.connection->handle(), step, &file);
    return FailedScan(result);
  }
  return FinishedScan(result);
}

}  // namespace kv
