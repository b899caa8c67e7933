#include "platform/data/ScanMatchingFields.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileState.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ScanSteps.h"
#include "platform/data/SqlText.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace ScanMatchingFieldsInternal {

// How one listed column is read into its field. A whole number or a
// decimal kept as an integer column (most of what a partial scan reads) is
// read here, with the range check ReadField makes, without going through
// its choice of type for every value; any other field goes to ReadField.
class ColumnReader {
public:
  static ColumnReader For(const FieldDecl& field) {
    switch (field.type) {
      case FieldType::Byte: return whole<BYTE>(Kind::Byte);
      case FieldType::Short: return whole<SHORT>(Kind::Short);
      case FieldType::UShort: return whole<USHORT>(Kind::UShort);
      case FieldType::Long:
      case FieldType::Date:
      case FieldType::Time: return whole<LONG>(Kind::Long);
      case FieldType::ULong: return whole<ULONG>(Kind::ULong);
      case FieldType::Decimal:
        if (field.digits <= MaxIntegerColumnDigits) {
          std::int64_t limit = 1;
          for (int i = 0; i < field.digits; ++i) limit *= 10;
          // Within the field's digits: strictly between -10^digits and 10^digits.
          return {Kind::Decimal, -limit + 1, limit - 1};
        }
        return {};
      default: return {};
    }
  }

  bool read(sqlite3_stmt* statement, int column, const FieldDecl& field, unsigned char* row) const {
    if (kind_ == Kind::Other) return ReadField(statement, column, field, row);
    sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < low_ || value > high_) return false;
    unsigned char* at = row + field.offset;
    switch (kind_) {
      case Kind::Byte: return store<BYTE>(value, at);
      case Kind::Short: return store<SHORT>(value, at);
      case Kind::UShort: return store<USHORT>(value, at);
      case Kind::Long: return store<LONG>(value, at);
      case Kind::ULong: return store<ULONG>(value, at);
      case Kind::Decimal: return store<Decimal::Mantissa>(value, at);
      case Kind::Other: break;
    }
    return false;
  }

private:
  enum class Kind : std::uint8_t { Other, Byte, Short, UShort, Long, ULong, Decimal };

  ColumnReader() = default;
  ColumnReader(Kind kind, sqlite3_int64 low, sqlite3_int64 high) : kind_(kind), low_(low), high_(high) {}

  template <class T>
  static ColumnReader whole(Kind kind) {
    return {kind, static_cast<sqlite3_int64>(std::numeric_limits<T>::min()),
            static_cast<sqlite3_int64>(std::numeric_limits<T>::max())};
  }

  template <class T>
  static bool store(sqlite3_int64 value, unsigned char* at) {
    T v = static_cast<T>(value);
    std::memcpy(at, &v, sizeof v);
    return true;
  }

  Kind kind_ = Kind::Other;
  sqlite3_int64 low_ = 0;
  sqlite3_int64 high_ = 0;
};

// The fields a scan reads, as indexes into the file's layout, and the place
// each has in a row held packed: a held row keeps those fields alone, in
// the order of the layout, so that holding a customer's records costs the
// few bytes read of each and not its whole record.
class FieldSelection {
public:
  // Whole records (not partial) when a member is not one of the file's fields.
  FieldSelection(const File& file, const FieldsRead& members) : fields_(file.layout().fields()) {
    std::vector<bool> chosen(fields_.size(), false);
    for (const void* member : members) {
      auto offset = static_cast<const unsigned char*>(member) - bufferOf(file);
      auto found = std::find_if(fields_.begin(), fields_.end(),
                                [&](const FieldDecl& f) { return static_cast<std::ptrdiff_t>(f.offset) == offset; });
      if (found == fields_.end()) return;
      chosen[static_cast<std::size_t>(found - fields_.begin())] = true;
    }
    cleared_.assign(file.layout().recordSize(), 0);
    ClearRecord(fields_, cleared_.data());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (!chosen[i]) {
        unlisted_.push_back(fields_[i]);
        continue;
      }
      listed_.push_back(i);
      FieldDecl packed = fields_[i];
      packed.offset = static_cast<std::uint32_t>(rowSize_);
      packed_.push_back(packed);
      readers_.push_back(ColumnReader::For(packed));
      addToRuns(fields_[i].offset, packed.offset, fields_[i].storage);
      rowSize_ += fields_[i].storage;
    }
    partial_ = true;
  }

  bool partial() const { return partial_; }
  const std::vector<std::size_t>& listed() const { return listed_; }
  std::size_t rowSize() const { return rowSize_; }

  // Reads the listed columns of a statement made for this selection (its
  // position first) into the packed `row`; false when a value does not
  // fit its field. Each field is written whole, so the row needs no
  // clearing first.
  bool hold(sqlite3_stmt* statement, unsigned char* row) const {
    for (std::size_t j = 0; j < packed_.size(); ++j) {
      if (!readers_[j].read(statement, static_cast<int>(j) + 1, packed_[j], row)) return false;
    }
    return true;
  }

  // Puts a packed row into `record`: its fields as held, the others cleared.
  void unpack(const unsigned char* row, unsigned char* record) const {
    std::memcpy(record, cleared_.data(), cleared_.size());
    for (const Run& run : runs_) std::memcpy(record + run.recordOffset, row + run.rowOffset, run.size);
  }

  // Clears the fields not listed in a record read whole.
  void keepListed(unsigned char* record) const { ClearRecord(unlisted_, record); }

private:
  // Listed fields that lie next to each other in the record lie next to
  // each other in a packed row too: each such run is put back in one copy.
  struct Run {
    std::uint32_t recordOffset;
    std::uint32_t rowOffset;
    std::uint32_t size;
  };

  void addToRuns(std::uint32_t recordOffset, std::uint32_t rowOffset, std::uint32_t size) {
    if (!runs_.empty() && runs_.back().recordOffset + runs_.back().size == recordOffset &&
        runs_.back().rowOffset + runs_.back().size == rowOffset) {
      runs_.back().size += size;
      return;
    }
    runs_.push_back({recordOffset, rowOffset, size});
  }

  std::span<const FieldDecl> fields_;
  bool partial_ = false;
  std::vector<std::size_t> listed_;
  std::vector<FieldDecl> packed_;  // the listed fields, placed in a packed row
  std::vector<ColumnReader> readers_;  // one for each of packed_
  std::vector<Run> runs_;
  std::vector<FieldDecl> unlisted_;
  std::vector<unsigned char> cleared_;     // a record as CLEAR leaves it
  std::size_t rowSize_ = 0;                // the bytes of a packed row
};

// The matching records of a scan inside the thread's transaction, listed
// and read by one statement before the first of them is visited (a visitor
// that writes then never writes under a statement still stepping). Each is
// handed over as held unless its row was written since (or the
// transaction ended, or a write went unseen): then it is read again, or
// passed over when it is gone.
class HeldRows {
public:
  HeldRows(FileState& s, const FieldSelection& selection) : s_(s), selection_(selection) {
    watch_.table = &s.file.table();
    s.connection->watchWrites(&watch_);
  }
  ~HeldRows() { s_.connection->unwatchWrites(&watch_); }
  HeldRows(const HeldRows&) = delete;
  HeldRows& operator=(const HeldRows&) = delete;

  // Lists the matching records with their fields; false with the error
  // set when the listing fails.
  bool list(const Key& key, std::size_t components) {
    if (TakeFault(key.file, FileOperation::Read)) return false;
    serial_ = s_.connection->transactionSerial();
    statement_ = s_.listedFieldsStatement(key.index, components, selection_.listed());
    if (!statement_) return false;
    bindComponents(key, components);
    int result;
    while ((result = sqlite3_step(statement_)) == SQLITE_ROW) {
      positions.push_back(sqlite3_column_int64(statement_, 0));
      held_.push_back(selection_.hold(statement_, newRow(positions.size() - 1)));
    }
    if (result != SQLITE_DONE) SetSqliteError(s_.connection->handle(), result, key.file);
    // It ends before the first visit, so a scan made by a visit may use it
    // again; its bound texts end with this listing.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    statement_ = nullptr;
    unwatched_ = s_.connection->unwatchedChanges();
    return result == SQLITE_DONE;
  }

  // Whether the record at `index` is held as it is stored; false when it
  // must be read.
  bool held(std::size_t index) const {
    return held_[index] && s_.connection->inTransaction() && s_.connection->transactionSerial() == serial_ &&
           s_.connection->unwatchedChanges() == unwatched_ && !watch_.written.contains(positions[index]);
  }

  // Puts the held record at `index` into the buffer as the current record.
  void take(std::size_t index) {
    selection_.unpack(row(index), bufferOf(s_.file));
    s_.rememberCurrent(positions[index]);
  }

  std::vector<std::int64_t> positions;

private:
  // Held rows are kept in blocks of RowsPerBlock, so that holding more
  // never moves those already held. Blocks are small because most scans
  // are of one customer's few records, run once per customer.
  static constexpr std::size_t RowsPerBlock = 32;

  unsigned char* newRow(std::size_t index) {
    if (index % RowsPerBlock == 0) {
      blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(RowsPerBlock * selection_.rowSize()));
    }
    return row(index);
  }

  unsigned char* row(std::size_t index) const {
    return blocks_[index / RowsPerBlock].get() + (index % RowsPerBlock) * selection_.rowSize();
  }

  void bindComponents(const Key& key, std::size_t components) {
    const KeyDecl& k = key.decl();
    auto fields = s_.file.layout().fields();
    texts_.resize(components);
    for (std::size_t i = 0; i < components; ++i)
      BindField(statement_, static_cast<int>(i) + 1, fields[k.components[i].field], bufferOf(s_.file), texts_[i]);
  }

  FileState& s_;
  const FieldSelection& selection_;
  sqlite3_stmt* statement_ = nullptr;
  RowWatch watch_;
  unsigned long long serial_ = 0;
  sqlite3_int64 unwatched_ = 0;
  std::vector<bool> held_;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  std::vector<std::string> texts_;
};

ScanResult scanHeld(FileState& s, const Key& key, std::size_t components, const FieldSelection& selection,
                    const ScanVisitor& visit) {
  ScanResult result;
  ClearError();
  HeldRows rows(s, selection);
  if (!rows.list(key, components)) return FailedScan(result);
  File& file = *key.file;
  for (std::size_t i = 0; i < rows.positions.size(); ++i) {
    if (rows.held(i)) {
      ClearError();
      if (TakeFault(&file, FileOperation::Read)) return FailedScan(result);
      rows.take(i);
    } else {
      GET(file, rows.positions[i]);
      if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
      if (ERRORCODE() != ErrorCode::NoError) return FailedScan(result);
      selection.keepListed(bufferOf(file));
    }
    if (!VisitRecord(visit, result)) return FinishedScan(result);
  }
  return FinishedScan(result);
}

// The selection of a set of fields of a file, worked out once per thread:
// a run scans the same few ways once per customer, and working a selection
// out costs more than scanning a customer of few records. Files are never
// given up and their numbers never reused, so a kept selection stays right.
const FieldSelection& selectionOf(const File& file, const FieldsRead& fields) {
  thread_local std::vector<std::map<FieldsRead, std::unique_ptr<const FieldSelection>>> kept;  // by File::id()
  if (kept.size() <= file.id()) kept.resize(file.id() + 1);
  std::unique_ptr<const FieldSelection>& selection = kept[file.id()][fields];
  if (!selection) selection = std::make_unique<const FieldSelection>(file, fields);
  return *selection;
}

}  // namespace ScanMatchingFieldsInternal

ScanResult ScanMatchingFields(const Key& key, std::size_t components, const FieldsRead& fields,
                              const ScanVisitor& visit) {
  using namespace ScanMatchingFieldsInternal;
  File& file = *key.file;
  const FieldSelection& selection = selectionOf(file, fields);
  FileState& state = StateOf(file);
  if (selection.partial() && state.open && state.connection->inTransaction()) {
    return scanHeld(state, key, components, selection, visit);
  }
  // Outside a transaction each record is read alone all the same: whole,
  // with the fields not asked for cleared.
  return ScanMatching(key, components, ScanVisitor([&] {
                        selection.keepListed(bufferOf(file));
                        return visit();
                      }));
}

}  // namespace kv
