#include "platform/data/ScanMatchingFields.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FieldSelection.h"
#include "platform/data/FileState.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ScanSteps.h"
#include "platform/data/SqlText.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace ScanMatchingFieldsInternal {

// The matching records of a scan inside the thread's transaction, listed
// by one statement with their fields. The statement lists a few rows at a
// time and waits while they are visited, so that a scan of many records
// keeps only a few held at once, in the same memory. Before the
// connection changes anything, or when a scan made by a visit wants the
// same statement, it lists every row left (PausedListing): a visitor that
// writes then never writes under a statement still stepping, and the scan
// visits what was stored when it began. Each record is handed over as held
// unless its row was written since (or the transaction ended, or a write
// went unseen): then it is read again, or passed over when it is gone.
//
// The statement hands each record's listed values to take() (as the row
// sink of kv_hold_row), which packs them into a row of its own and answers
// that row's number, or NotHeld when a value does not fit its field; the
// stepped row then carries only the position and that number. A listing
// that SQLite sorts hands over every row at its first step.
class HeldRows final : public RowSink, public PausedListing {
public:
  HeldRows(FileState& s, SqliteConnection& connection, const FieldSelection& selection)
      : s_(s), connection_(connection), selection_(selection) {
    watch_.table = &s.file.table();
    connection_.watchWrites(&watch_);
  }
  ~HeldRows() {
    end();
    connection_.unwatchWrites(&watch_);
  }
  HeldRows(const HeldRows&) = delete;
  HeldRows& operator=(const HeldRows&) = delete;

  // Starts listing the matching records with their fields; false with the
  // error set when the listing cannot start.
  bool start(const Key& key, std::size_t components) {
    if (TakeFault(key.file, FileOperation::Read)) return false;
    serial_ = connection_.transactionSerial();
    unwatched_ = connection_.unwatchedChanges();
    Statement* statement = s_.listedFieldsStatement(key.index, components, selection_.listed());
    if (!statement) return false;
    statement_ = SqliteConnection::handleOf(*statement);
    // A scan whose visit made this one lists its own rest first.
    if (sqlite3_stmt_busy(statement_)) connection_.listPausedRest();
    bindComponents(key, components);
    sqlite3_bind_pointer(statement_, static_cast<int>(components) + 1, static_cast<RowSink*>(this), RowSinkPointer,
                         nullptr);
    connection_.addPausedListing(this);
    return true;
  }

  // Lists the next records, once those listed before have been visited;
  // false when none is left or the listing failed (failed() tells).
  bool listMore() {
    positions.clear();
    rowOf_.clear();
    while (statement_ && positions.size() < RowsPerStep) step();
    return !failure_ && !positions.empty();
  }

  // Lists every record left, before the connection changes anything.
  void listRest() override {
    ErrorSnapshot error = SaveError();
    while (statement_) step();
    RestoreError(error);
  }

  // The error that ended the listing, when it failed.
  const std::optional<ErrorSnapshot>& failure() const { return failure_; }

  void take(sqlite3_context* result, int count, sqlite3_value** values) override {
    unsigned char* row = newRow(rowsHeld_);
    if (static_cast<std::size_t>(count) != selection_.packed().size() ||
        selection_.hold(0, selection_.packed().size(), values, row) != FieldSelection::AllFit) {
      sqlite3_result_int64(result, NotHeld);
      return;
    }
    ++rowsLeft_[rowsHeld_ / RowsPerBlock];
    sqlite3_result_int64(result, static_cast<sqlite3_int64>(rowsHeld_++));
  }

  // Whether the record at `index` is held as it is stored; false when it
  // must be read.
  bool held(std::size_t index) const {
    return rowOf_[index] != NotHeld && s_.connection->inTransaction() && s_.connection->transactionSerial() == serial_ &&
           s_.connection->unwatchedChanges() == unwatched_ && !watch_.written.contains(positions[index]);
  }

  // Puts the held record at `index` into the buffer as the current record.
  // When the file's saved record is the last one put there by a scan of the
  // same fields, only those fields change: the record is made there and
  // copied to the buffer once, rather than copied there from a cleared one
  // and then remembered in a second copy of the whole record.
  void unpack(std::size_t index) {
    const unsigned char* held = row(static_cast<std::size_t>(rowOf_[index]));
    if (unsigned char* saved = s_.savedInShape(&selection_)) {
      selection_.putListed(held, saved);
      s_.rememberFromSaved(positions[index]);
      return;
    }
    selection_.unpack(held, bufferOf(s_.file));
    s_.rememberInShape(positions[index], &selection_);
  }

  // Gives the block of the record at `index` to the rows still to come
  // once each of its held rows has been visited or passed over.
  void letGo(std::size_t index) {
    if (rowOf_[index] == NotHeld) return;
    std::size_t block = static_cast<std::size_t>(rowOf_[index]) / RowsPerBlock;
    bool filled = block < rowsHeld_ / RowsPerBlock;
    if (--rowsLeft_[block] == 0 && filled) {
      spare_.push_back(blocks_[block]);
      blocks_[block] = nullptr;
    }
  }

  // The listed records not visited yet, by position.
  std::vector<std::int64_t> positions;

private:
  static constexpr std::int64_t NotHeld = -1;

  // Held rows are kept in blocks of RowsPerBlock, so that holding more
  // never moves those already held. Blocks are small because most scans
  // are of one customer's few records, run once per customer.
  static constexpr std::size_t RowsPerBlock = 32;
  // The rows listed at a time: two blocks' worth, so that the rows visited
  // give their blocks to the next ones.
  static constexpr std::size_t RowsPerStep = 2 * RowsPerBlock;

  // Lists one row; the listing ends at its last row or when it fails.
  void step() {
    int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
      positions.push_back(sqlite3_column_int64(statement_, 0));
      rowOf_.push_back(sqlite3_column_int64(statement_, 1));
      return;
    }
    if (result != SQLITE_DONE) {
      SetSqliteError(connection_.handle(), result, &s_.file);
      failure_ = SaveError();
    }
    end();
  }

  // Ends the listing; its bound texts and sink end with it, and a scan made
  // later may use its statement again.
  void end() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    statement_ = nullptr;
    connection_.removePausedListing(this);
  }

  // Row `index`, made when it is the first of a block not made yet (a row
  // that did not fit is made again for the next record).
  unsigned char* newRow(std::size_t index) {
    if (index / RowsPerBlock == blocks_.size()) {
      blocks_.push_back(spareBlock());
      rowsLeft_.push_back(0);
    }
    return row(index);
  }

  unsigned char* spareBlock() {
    if (spare_.empty()) {
      made_.push_back(std::make_unique_for_overwrite<unsigned char[]>(RowsPerBlock * selection_.rowSize()));
      return made_.back().get();
    }
    unsigned char* block = spare_.back();
    spare_.pop_back();
    return block;
  }

  unsigned char* row(std::size_t index) const {
    return blocks_[index / RowsPerBlock] + (index % RowsPerBlock) * selection_.rowSize();
  }

  // The values are copied: the statement compares its rows with them at
  // each step, and the visits between steps fill the buffer with each
  // record visited.
  void bindComponents(const Key& key, std::size_t components) {
    const KeyDecl& k = key.decl();
    auto fields = s_.file.layout().fields();
    for (std::size_t i = 0; i < components; ++i)
      BindFieldCopy(statement_, static_cast<int>(i) + 1, fields[k.components[i].field], bufferOf(s_.file));
  }

  FileState& s_;
  SqliteConnection& connection_;
  const FieldSelection& selection_;
  sqlite3_stmt* statement_ = nullptr;
  RowWatch watch_;
  unsigned long long serial_ = 0;
  std::int64_t unwatched_ = 0;
  std::optional<ErrorSnapshot> failure_;
  std::vector<std::int64_t> rowOf_;  // by listed record not visited yet: its held row, or NotHeld
  std::size_t rowsHeld_ = 0;
  std::vector<unsigned char*> blocks_;  // by block number; none once given to later rows
  std::vector<std::size_t> rowsLeft_;   // by block number: its held rows not visited yet
  std::vector<unsigned char*> spare_;   // blocks whose rows were all visited
  std::vector<std::unique_ptr<unsigned char[]>> made_;
};

ScanResult scanHeld(FileState& s, SqliteConnection& connection, const Key& key, std::size_t components,
                    const FieldSelection& selection, const ScanVisitor& visit) {
  ScanResult result;
  ClearError();
  HeldRows rows(s, connection, selection);
  if (!rows.start(key, components)) return FailedScan(result);
  File& file = *key.file;
  while (rows.listMore()) {
    // A visit may list the rest, which joins the rows still to visit.
    for (std::size_t i = 0; i < rows.positions.size(); ++i) {
      if (rows.held(i)) {
        ClearError();
        if (TakeFault(&file, FileOperation::Read)) return FailedScan(result);
        rows.unpack(i);
        rows.letGo(i);
      } else {
        rows.letGo(i);
        GET(file, rows.positions[i]);
        if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
        if (ERRORCODE() != ErrorCode::NoError) return FailedScan(result);
        selection.keepListed(bufferOf(file));
      }
      if (!VisitRecord(visit, result)) return FinishedScan(result);
      if (rows.failure()) break;
    }
  }
  if (rows.failure()) {
    RestoreError(*rows.failure());
    return FailedScan(result);
  }
  return FinishedScan(result);
}

// Whether kv_hold_row takes the sink and every listed field in one call.
bool fitsOneCall(const FieldSelection& selection, sqlite3* db) {
  return selection.listed().size() + 1 <= static_cast<std::size_t>(sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, -1));
}

}  // namespace ScanMatchingFieldsInternal

ScanResult ScanMatchingFields(const Key& key, std::size_t components, const FieldsRead& fields,
                              const ScanVisitor& visit) {
  using namespace ScanMatchingFieldsInternal;
  File& file = *key.file;
  const FieldSelection& selection = KeptFieldSelection(file, fields);
  FileState& state = StateOf(file);
  SqliteConnection* sqlite = state.open ? state.connection->sqlite() : nullptr;
  if (selection.partial() && sqlite && sqlite->inTransaction() && fitsOneCall(selection, sqlite->handle())) {
    return scanHeld(state, *sqlite, key, components, selection, visit);
  }
  // Outside a transaction (or with more fields than one call of
  // kv_hold_row takes, or on an engine without it) each record is read
  // alone all the same: whole, with the fields not asked for cleared.
  return ScanMatching(key, components, ScanVisitor([&] {
                        selection.keepListed(bufferOf(file));
                        return visit();
                      }));
}

}  // namespace kv
