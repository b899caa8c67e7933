#include "platform/data/AddBatch.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/data/FailedWrites.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace AddBatchInternal {

// "INSERT INTO t (c1, c2 ...) VALUES (?, ? ...), (...)": `rows` rows of
// every field, the parameters numbered in the order written, row after
// row; "INSERT OR FAIL" when it keeps the rows before a refused one. They
// are left unnumbered: SQLite seeks the name of each numbered parameter
// among all those before it, which for a statement of thousands costs as
// much as many of its rows.
std::string insertText(const File& file, std::size_t rows, bool keepsRows) {
  std::string names;
  for (const FieldDecl& field : file.layout().fields()) {
    if (!names.empty()) names += ", ";
    names += QuoteIdentifier(field.name);
  }
  std::string row = "(?";
  for (std::size_t i = 1; i < file.layout().fields().size(); ++i) row += ", ?";
  row += ')';
  std::string values = row;
  for (std::size_t r = 1; r < rows; ++r) values += ", " + row;
  return std::string(keepsRows ? "INSERT OR FAIL INTO " : "INSERT INTO ") + QuoteIdentifier(file.table()) + " (" +
         names + ") VALUES " + values;
}

void noteFailure(const File& file) { NoteFailedWrite("A record could not be added to " + std::string(file.name())); }

}  // namespace AddBatchInternal

AddBatch::AddBatch(File& file, std::size_t rowsPerInsert)
    : file_(file), rowsPerInsert_(rowsPerInsert == 0 ? 1 : rowsPerInsert), recordSize_(file.layout().recordSize()) {
  records_.resize(recordSize_ * rowsPerInsert_);
  planBindings();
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
  std::string text = AddBatchInternal::insertText(file_, rows, keepsRows);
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
namespace {

template <class T>
sqlite3_int64 wholeAt(const unsigned char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return static_cast<sqlite3_int64>(v);
}

std::uint64_t wordAt(const unsigned char* at) {
  std::uint64_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// A mask of the `n` bytes from `from` of the 8 bytes a word holds.
std::uint64_t bytesMask(std::size_t from, std::size_t n) {
  unsigned char bytes[8] = {};
  std::memset(bytes + from, 0xFF, n);
  return wordAt(bytes);
}

}  // namespace
}  // namespace AddBatchInternal

// The whole numbers are bound here as BindField binds them: by value, and a
// decimal of no more digits than an integer column holds by its mantissa.
// A field of 8 bytes or fewer is read with the bytes around it, inside the
// record, and masked; one of up to 16 in two words that overlap.
void AddBatch::planBindings() {
  using namespace AddBatchInternal;
  using Kind = FieldBinding::Kind;
  for (const FieldDecl& field : file_.layout().fields()) {
    FieldBinding b;
    switch (field.type) {
      case FieldType::Byte: b.kind = Kind::Byte; break;
      case FieldType::Short: b.kind = Kind::Short; break;
      case FieldType::UShort: b.kind = Kind::UShort; break;
      case FieldType::Long:
      case FieldType::Date:
      case FieldType::Time: b.kind = Kind::Long; break;
      case FieldType::ULong: b.kind = Kind::ULong; break;
      case FieldType::Decimal:
        if (field.digits <= MaxIntegerColumnDigits) b.kind = Kind::WholeDecimal;
        break;
      default: break;
    }
    b.offset = field.offset;
    b.storage = field.storage;
    b.field = &field;
    b.wide = field.storage > 16 || recordSize_ < 8;
    if (!b.wide && field.storage > 8) {
      b.first = field.offset;
      b.second = field.offset + field.storage - 8;
      b.firstMask = b.secondMask = ~std::uint64_t{0};
    } else if (!b.wide) {
      b.first = field.offset + 8 <= recordSize_ ? field.offset : static_cast<std::uint32_t>(recordSize_ - 8);
      b.second = b.first;
      b.firstMask = bytesMask(field.offset - b.first, field.storage);
    }
    bindings_.push_back(b);
  }
  changed_.resize(bindings_.size());
}

// Binds the record to the parameters of row `row`: only the fields whose
// bytes differ from what that row's parameters hold from the last time.
// The fields are compared first, in a loop without a call, and those that
// changed then bound.
void AddBatch::bindRow(Insert& insert, std::size_t row, const unsigned char* record) {
  using namespace AddBatchInternal;
  using Kind = FieldBinding::Kind;
  const FieldBinding* bindings = bindings_.data();
  std::size_t count = bindings_.size();
  unsigned char* bound = insert.bound.data() + row * recordSize_;
  std::uint32_t* changed = changed_.data();
  std::size_t changes = 0;
  if (!insert.everBound) {
    for (std::size_t i = 0; i < count; ++i) changed[changes++] = static_cast<std::uint32_t>(i);
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const FieldBinding& b = bindings[i];
      bool differs = b.wide ? std::memcmp(record + b.offset, bound + b.offset, b.storage) != 0
                            : (((wordAt(record + b.first) ^ wordAt(bound + b.first)) & b.firstMask) |
                               ((wordAt(record + b.second) ^ wordAt(bound + b.second)) & b.secondMask)) != 0;
      changed[changes] = static_cast<std::uint32_t>(i);
      changes += differs;
    }
  }
  sqlite3_stmt* statement = insert.statement;
  std::string* scratch = insert.scratch.data() + row * count;
  int first = static_cast<int>(row * count) + 1;
  for (std::size_t c = 0; c < changes; ++c) {
    std::uint32_t i = changed[c];
    const FieldBinding& b = bindings[i];
    int param = first + static_cast<int>(i);
    unsigned char* to = bound + b.offset;
    std::memcpy(to, record + b.offset, b.storage);
    switch (b.kind) {
      case Kind::Byte: sqlite3_bind_int64(statement, param, wholeAt<BYTE>(to)); break;
      case Kind::Short: sqlite3_bind_int64(statement, param, wholeAt<SHORT>(to)); break;
      case Kind::UShort: sqlite3_bind_int64(statement, param, wholeAt<USHORT>(to)); break;
      case Kind::Long: sqlite3_bind_int64(statement, param, wholeAt<LONG>(to)); break;
      case Kind::ULong: sqlite3_bind_int64(statement, param, wholeAt<ULONG>(to)); break;
      case Kind::WholeDecimal: {
        Decimal::Mantissa m;
        std::memcpy(&m, to, sizeof m);
        sqlite3_bind_int64(statement, param, static_cast<sqlite3_int64>(m));
        break;
      }
      case Kind::Other: BindField(statement, param, *b.field, bound, scratch[i]); break;
    }
  }
}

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
  for (std::size_t row = 0; row < rows; ++row) bindRow(*insert, row, records_.data() + (first + row) * recordSize_);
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
  AddBatchInternal::noteFailure(file_);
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
  NoteWritePoint(FileOperation::Write, &file_);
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
