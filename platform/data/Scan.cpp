#include "platform/data/Scan.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ScanSteps.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace {

// The records of a scan inside the thread's transaction: every position,
// and the records of one turn read whole (RecordsReadTogether of them).
// Each record read whole is handed over as read unless its row was
// written since (or the transaction ended, or a write went unseen): then
// it is read again, or passed over when it is gone.
class ListedRecords {
public:
  explicit ListedRecords(FileState& s) : s_(s), size_(s.file.layout().recordSize()) {
    watch_.table = &s.file.table();
    s.connection->watchWrites(&watch_);
  }
  ~ListedRecords() { s_.connection->unwatchWrites(&watch_); }
  ListedRecords(const ListedRecords&) = delete;
  ListedRecords& operator=(const ListedRecords&) = delete;

  // Lists the matching records, reading the first turn of them whole;
  // false with the error set when the listing fails.
  bool list(const Key& key, std::size_t components) {
    if (TakeFault(key.file, FileOperation::Read)) return false;
    serial_ = s_.connection->transactionSerial();
    Statement* statement = s_.leadingRowsStatement(key.index, components);
    if (!statement) return false;
    bindComponents(statement, key, components);
    startTurn(0);
    Step result;
    while ((result = statement->step()) == Step::Row) {
      positions.push_back(statement->columnInteger(0));
      holdRow(statement, positions.size() - 1);
    }
    if (result != Step::Done) statement->tellError(key.file);
    statement->reset();
    statement->clearBindings();
    if (result != Step::Done) return false;
    if (positions.size() < RecordsReadTogether) return true;
    // More may follow: their positions now, their records turn by turn.
    return listPositions(key, components);
  }

  // Whether the record at `index` is held as it is stored; false when it
  // must be read.
  bool held(std::size_t index) {
    if (!sameTransaction()) return false;
    if (index >= first_ + held_.size() && !readTurn(index)) return false;
    return held_[index - first_] && s_.connection->unwatchedChanges() == unwatched_ &&
           !watch_.written.contains(positions[index]);
  }

  // Puts the held record at `index` into the buffer as the current record.
  void take(std::size_t index) {
    std::memcpy(s_.file.buffer(), records_.data() + (index - first_) * size_, size_);
    s_.rememberCurrent(positions[index]);
  }

  std::vector<std::int64_t> positions;

private:
  bool sameTransaction() const {
    return s_.connection->inTransaction() && s_.connection->transactionSerial() == serial_;
  }

  void bindComponents(Statement* statement, const Key& key, std::size_t components) {
    const KeyDecl& k = key.decl();
    auto fields = s_.file.layout().fields();
    texts_.resize(components);
    for (std::size_t i = 0; i < components; ++i)
      statement->bindField(static_cast<int>(i) + 1, fields[k.components[i].field], bufferOf(s_.file), texts_[i]);
  }

  bool listPositions(const Key& key, std::size_t components) {
    Statement* statement = s_.leadingStatement(key.index, components);
    if (!statement) return false;
    bindComponents(statement, key, components);
    positions.clear();
    Step result;
    while ((result = statement->step()) == Step::Row) positions.push_back(statement->columnInteger(0));
    if (result != Step::Done) statement->tellError(key.file);
    statement->reset();
    statement->clearBindings();
    return result == Step::Done;
  }

  // A new turn from `index` on: what is held from now is as stored now.
  void startTurn(std::size_t index) {
    first_ = index;
    held_.assign(std::min(RecordsReadTogether, positions.size() > index ? positions.size() - index : 0), false);
    records_.resize(held_.size() * size_);
    watch_.written.clear();
    unwatched_ = s_.connection->unwatchedChanges();
  }

  // Decodes the statement's row into the turn's place `index`. A value that
  // does not fit its field is left for the read of its record, which tells
  // it when the scan comes to it.
  void holdRow(Statement* statement, std::size_t index) {
    std::size_t at = index - first_;
    if (at >= held_.size()) {
      held_.resize(at + 1, false);
      records_.resize(held_.size() * size_);
    }
    held_[at] = statement->readRecord(1, s_.file.layout().fields(), records_.data() + at * size_);
  }

  // Reads the records of the turn that starts at `index` whole; false when
  // the statement could not be had (each record is then read alone).
  bool readTurn(std::size_t index) {
    Statement* statement = s_.positionsRowsStatement();
    if (!statement) {
      ClearError();
      return false;
    }
    startTurn(index);
    std::vector<std::pair<std::int64_t, std::size_t>> order;
    order.reserve(held_.size());
    for (std::size_t i = 0; i < held_.size(); ++i) {
      order.emplace_back(positions[index + i], index + i);
      statement->bindInteger(static_cast<int>(i) + 1, positions[index + i]);
    }
    std::sort(order.begin(), order.end());
    Step result;
    while ((result = statement->step()) == Step::Row) {
      std::int64_t position = statement->columnInteger(0);
      auto found = std::lower_bound(order.begin(), order.end(), std::pair{position, std::size_t{0}});
      if (found != order.end() && found->first == position) holdRow(statement, found->second);
    }
    statement->reset();
    statement->clearBindings();
    if (result != Step::Done) {
      // Each record is read alone, which tells what fails.
      held_.assign(held_.size(), false);
    }
    return true;
  }

  FileState& s_;
  const std::size_t size_;
  RowWatch watch_;
  unsigned long long serial_ = 0;
  std::int64_t unwatched_ = 0;
  std::size_t first_ = 0;
  std::vector<bool> held_;
  std::vector<unsigned char> records_;
  std::vector<std::string> texts_;
};

// Inside the thread's transaction the listing reads the records too, so
// that each is not read again unless its row was written meanwhile.
ScanResult scanInTransaction(FileState& s, const Key& key, std::size_t components, const ScanVisitor& visit) {
  ScanResult result;
  ClearError();
  ListedRecords listed(s);
  if (!listed.list(key, components)) return FailedScan(result);
  File& file = *key.file;
  for (std::size_t i = 0; i < listed.positions.size(); ++i) {
    if (listed.held(i)) {
      ClearError();
      if (TakeFault(&file, FileOperation::Read)) return FailedScan(result);
      listed.take(i);
    } else {
      GET(file, listed.positions[i]);
      if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
      if (ERRORCODE() != ErrorCode::NoError) return FailedScan(result);
    }
    if (!VisitRecord(visit, result)) return FinishedScan(result);
  }
  return FinishedScan(result);
}

ScanResult scanMatching(const Key& key, std::size_t components, const ScanVisitor& visit) {
  File& file = *key.file;
  ScanResult result;
  FileState& state = StateOf(file);
  if (state.open && state.connection->inTransaction()) {
    return scanInTransaction(state, key, components, visit);
  }
  std::vector<std::int64_t> positions = PositionsMatching(key, components, file.buffer());
  if (ERRORCODE() != ErrorCode::NoError) return FailedScan(result);
  for (std::int64_t position : positions) {
    GET(file, position);
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    if (ERRORCODE() != ErrorCode::NoError) return FailedScan(result);
    if (!VisitRecord(visit, result)) return FinishedScan(result);
  }
  return FinishedScan(result);
}

}  // namespace

ScanResult ScanMatching(const Key& key, std::size_t components, const ScanVisitor& visit) {
  return scanMatching(key, components, visit);
}

ScanResult ScanFile(File& file, const ScanVisitor& visit) {
  ScanResult result;
  SET(file);
  for (;;) {
    NEXT(file);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return FinishedScan(result);
    if (ERRORCODE() != ErrorCode::NoError) return FailedScan(result);
    if (!VisitRecord(visit, result)) return FinishedScan(result);
  }
}

}  // namespace kv
