#include "platform/data/AddBatch.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>

#include "platform/data/FailedWrites.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace AddBatchInternal {

// "INSERT INTO t (c1, c2 ...) VALUES (?1, ?2 ...), (...)": `rows` rows of
// every field, numbered row after row; "INSERT OR FAIL" when it keeps the
// rows before a refused one.
std::string insertText(const File& file, std::size_t rows, bool keepsRows) {
  std::string names, values;
  int n = 0;
  for (const FieldDecl& field : file.layout().fields()) {
    if (!names.empty()) names += ", ";
    names += QuoteIdentifier(field.name);
  }
  for (std::size_t row = 0; row < rows; ++row) {
    values += row ? ", (" : "(";
    for (std::size_t i = 0; i < file.layout().fields().size(); ++i) {
      if (i) values += ", ";
      values += '?';
      values += std::to_string(++n);
    }
    values += ')';
  }
  return std::string(keepsRows ? "INSERT OR FAIL INTO " : "INSERT INTO ") + QuoteIdentifier(file.table()) + " (" +
         names + ") VALUES " + values;
}

void noteFailure(const File& file) { NoteFailedWrite("A record could not be added to " + std::string(file.name())); }

}  // namespace AddBatchInternal

using namespace AddBatchInternal;

AddBatch::AddBatch(File& file, std::size_t rowsPerInsert)
    : file_(file), rowsPerInsert_(rowsPerInsert == 0 ? 1 : rowsPerInsert), recordSize_(file.layout().recordSize()) {
  records_.resize(recordSize_ * rowsPerInsert_);
}

AddBatch::~AddBatch() {
  for (auto& [kind, insert] : inserts_) sqlite3_finalize(insert->statement);
  sqlite3_finalize(lastPosition_);
}

AddBatch::Insert* AddBatch::insertOf(std::size_t rows, bool keepsRows) {
  auto found = inserts_.find({rows, keepsRows});
  if (found != inserts_.end()) return found->second.get();
  FileState& s = StateOf(file_);
  auto insert = std::make_unique<Insert>();
  std::string text = insertText(file_, rows, keepsRows);
  int result = sqlite3_prepare_v3(s.connection->handle(), text.c_str(), static_cast<int>(text.size()) + 1,
                                  SQLITE_PREPARE_PERSISTENT, &insert->statement, nullptr);
  if (result != SQLITE_OK) {
    sqlite3_finalize(insert->statement);
    SetSqliteError(s.connection->handle(), result, &file_);
    return nullptr;
  }
  insert->bound.resize(recordSize_ * rows);
  insert->scratch.resize(file_.layout().fields().size() * rows);
  return inserts_.emplace(std::pair{rows, keepsRows}, std::move(insert)).first->second.get();
}

bool AddBatch::lastPosition(sqlite3_int64& last) {
  sqlite3* db = StateOf(file_).connection->handle();
  if (!lastPosition_) {
    std::string text = "SELECT max(rowid) FROM " + QuoteIdentifier(file_.table());
    int result = sqlite3_prepare_v3(db, text.c_str(), static_cast<int>(text.size()) + 1, SQLITE_PREPARE_PERSISTENT,
                                    &lastPosition_, nullptr);
    if (result != SQLITE_OK) {
      sqlite3_finalize(lastPosition_);
      lastPosition_ = nullptr;
      SetSqliteError(db, result, &file_);
      return false;
    }
  }
  int result = sqlite3_step(lastPosition_);
  last = result == SQLITE_ROW ? sqlite3_column_int64(lastPosition_, 0) : 0;
  sqlite3_reset(lastPosition_);
  if (result == SQLITE_ROW) return true;
  SetSqliteError(db, result, &file_);
  return false;
}

bool AddBatch::removeRowsAfter(sqlite3_int64 last) {
  sqlite3* db = StateOf(file_).connection->handle();
  std::string text = "DELETE FROM " + QuoteIdentifier(file_.table()) + " WHERE rowid > ?1";
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()) + 1, &statement, nullptr);
  if (result == SQLITE_OK) {
    sqlite3_bind_int64(statement, 1, last);
    result = sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  if (result == SQLITE_DONE) return true;
  SetSqliteError(db, result, &file_);
  return false;
}

namespace AddBatchInternal {

// Whether `n` bytes at `a` and `b` are the same. Nearly every field is 16
// bytes or fewer; those are compared in two loads of each that overlap,
// without a call for each field of each row.
bool sameBytes(const unsigned char* a, const unsigned char* b, std::size_t n) {
  auto differ = [&](auto word) {
    decltype(word) x, y, u, v;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    std::memcpy(&u, a + n - sizeof u, sizeof u);
    std::memcpy(&v, b + n - sizeof v, sizeof v);
    return ((x ^ y) | (u ^ v)) != 0;
  };
  if (n >= 8 && n <= 16) return !differ(std::uint64_t{});
  if (n >= 4 && n < 8) return !differ(std::uint32_t{});
  if (n >= 2 && n < 4) return !differ(std::uint16_t{});
  if (n == 1) return *a == *b;
  return std::memcmp(a, b, n) == 0;
}

// Binds the record to the parameters of row `row`: only the fields whose
// bytes differ from what that row's parameters hold from the last time.
void bindRow(sqlite3_stmt* statement, std::span<const FieldDecl> fields, std::size_t row, const unsigned char* record,
             unsigned char* bound, std::string* scratch, bool everBound) {
  int first = static_cast<int>(row * fields.size()) + 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDecl& field = fields[i];
    if (everBound && sameBytes(record + field.offset, bound + field.offset, field.storage)) continue;
    std::memcpy(bound + field.offset, record + field.offset, field.storage);
    BindField(statement, first + static_cast<int>(i), field, bound, scratch[i]);
  }
}

}  // namespace AddBatchInternal

// One statement for the records `first` ... `first + rows - 1`; false with
// the error set, none of its rows stored.
bool AddBatch::writeRows(std::size_t first, std::size_t rows) {
  FileState& s = StateOf(file_);
  // A single row needs no journal of its own. The rows that an insert keeps
  // are those past the last one before it, as long as SQLite numbers them
  // on from it: it numbers a row at random once the largest number is taken.
  sqlite3_int64 last = 0;
  bool keepsRows = rows > 1 && s.connection->inTransaction();
  if (keepsRows && !lastPosition(last)) return false;
  keepsRows = keepsRows && last <= std::numeric_limits<sqlite3_int64>::max() - static_cast<sqlite3_int64>(rows);
  Insert* insert = insertOf(rows, keepsRows);
  if (!insert) return false;
  auto fields = file_.layout().fields();
  for (std::size_t row = 0; row < rows; ++row) {
    bindRow(insert->statement, fields, row, records_.data() + (first + row) * recordSize_,
            insert->bound.data() + row * recordSize_, insert->scratch.data() + row * fields.size(), insert->everBound);
  }
  insert->everBound = true;
  int result = sqlite3_step(insert->statement);
  sqlite3_reset(insert->statement);
  if (result == SQLITE_DONE) return true;
  SetSqliteError(s.connection->handle(), result, &file_);
  // A failure other than a refusal may have ended the transaction, and its
  // rows with it.
  if (keepsRows && s.connection->inTransaction()) {
    ErrorSnapshot refusal = SaveError();
    if (!removeRowsAfter(last)) return false;
    RestoreError(refusal);
  }
  return false;
}

// Finds which record fails on its own: each is written alone inside a
// savepoint that is then undone, so that nothing stays stored. The buffer
// is left holding it, with its own error; when none fails alone (or the
// savepoint cannot be made), the first record with the batch's error.
void AddBatch::findFailedRow(std::size_t first, std::size_t rows) {
  ErrorSnapshot batchError = SaveError();
  std::memcpy(file_.buffer(), records_.data() + first * recordSize_, recordSize_);
  FileState& s = StateOf(file_);
  sqlite3* db = s.connection->handle();
  if (sqlite3_exec(db, "SAVEPOINT kv_add_batch", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  bool found = false;
  for (std::size_t row = first; row < first + rows && !found; ++row) {
    found = !writeRows(row, 1);
    if (found) {
      std::memcpy(file_.buffer(), records_.data() + row * recordSize_, recordSize_);
      batchError = SaveError();
      if (ERRORCODE() == ErrorCode::DuplicateKey) s.duplicateKey = DuplicateKeyOf(s, 0);
    }
  }
  sqlite3_exec(db, "ROLLBACK TO kv_add_batch", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "RELEASE kv_add_batch", nullptr, nullptr, nullptr);
  RestoreError(batchError);
}

bool AddBatch::fail() {
  pending_ = 0;
  noteFailure(file_);
  return false;
}

bool AddBatch::add() {
  FileState* s = WritableStateOf(file_);
  if (!s || TakeFault(&file_, FileOperation::Write)) return fail();
  if (s->numberReserved) {
    // The placeholder of a reserved number takes the record, as ADD does.
    if (!flush()) return false;
    ADD(file_);
    return ERRORCODE() == ErrorCode::NoError;
  }
  std::memcpy(records_.data() + pending_ * recordSize_, file_.buffer(), recordSize_);
  ++pending_;
  return pending_ < rowsPerInsert_ || flush();
}

bool AddBatch::flush() {
  if (pending_ == 0) return true;
  FileState* s = WritableStateOf(file_);
  if (!s) return fail();
  s->connection->beforeWrite();
  s->duplicateKey = -1;
  if (!writeRows(0, pending_)) {
    findFailedRow(0, pending_);
    return fail();
  }
  // The last record added is the current one, as after ADD.
  s->detachAnchor();
  std::memcpy(s->saved.data(), records_.data() + (pending_ - 1) * recordSize_, recordSize_);
  s->position = sqlite3_last_insert_rowid(s->connection->handle());
  s->current = true;
  s->noteRememberedNow();
  pending_ = 0;
  return true;
}

}  // namespace kv
