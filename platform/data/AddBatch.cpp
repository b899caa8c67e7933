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
std::string insertText(const File& file, std::size_t rows, bool keepsRows, const std::string& ending) {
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
         names + ") VALUES " + values + ending;
}

void noteFailure(const File& file) { NoteFailedWrite("A record could not be added to " + std::string(file.name())); }

}  // namespace AddBatchInternal

AddBatch::AddBatch(File& file, std::size_t rowsPerInsert)
    : file_(file), rowsPerInsert_(rowsPerInsert == 0 ? 1 : rowsPerInsert), recordSize_(file.layout().recordSize()) {
  records_.resize(recordSize_ * rowsPerInsert_);
  planBindings();
}

AddBatch::~AddBatch() = default;

AddBatch::Insert* AddBatch::insertOf(std::size_t rows, bool keepsRows) {
  auto found = inserts_.find({rows, keepsRows});
  if (found != inserts_.end()) return found->second.get();
  Connection& c = *StateOf(file_).connection;
  auto insert = std::make_unique<Insert>();
  std::string ending = c.sqlite() ? std::string() : c.dialect().insertEnding();
  insert->statement = c.prepare(AddBatchInternal::insertText(file_, rows, keepsRows, ending), &file_);
  if (!insert->statement) return nullptr;
  insert->bound.resize(recordSize_ * rows);
  insert->scratch.resize(file_.layout().fields().size() * rows);
  return inserts_.emplace(std::pair{rows, keepsRows}, std::move(insert)).first->second.get();
}

bool AddBatch::lastPosition(std::int64_t& last) {
  Connection& c = *StateOf(file_).connection;
  if (!lastPosition_) {
    lastPosition_ = c.prepare("SELECT max(rowid) FROM " + QuoteIdentifier(file_.table()), &file_);
    if (!lastPosition_) return false;
  }
  Step result = lastPosition_->step();
  last = result == Step::Row ? lastPosition_->columnInteger(0) : 0;
  lastPosition_->reset();
  if (result == Step::Row) return true;
  lastPosition_->tellError(&file_);
  return false;
}

bool AddBatch::removeRowsAfter(std::int64_t last) {
  Connection& c = *StateOf(file_).connection;
  std::unique_ptr<Statement> statement =
      c.prepare("DELETE FROM " + QuoteIdentifier(file_.table()) + " WHERE rowid > ?1", &file_, Kept::Once);
  if (!statement) return false;
  statement->bindInteger(1, last);
  if (statement->step() == Step::Done) return true;
  statement->tellError(&file_);
  return false;
}

namespace AddBatchInternal {
namespace {

template <class T>
std::int64_t wholeAt(const unsigned char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return static_cast<std::int64_t>(v);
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
  Statement& statement = *insert.statement;
  std::string* scratch = insert.scratch.data() + row * count;
  int first = static_cast<int>(row * count) + 1;
  for (std::size_t c = 0; c < changes; ++c) {
    std::uint32_t i = changed[c];
    const FieldBinding& b = bindings[i];
    int param = first + static_cast<int>(i);
    unsigned char* to = bound + b.offset;
    std::memcpy(to, record + b.offset, b.storage);
    switch (b.kind) {
      case Kind::Byte: statement.bindInteger(param, wholeAt<BYTE>(to)); break;
      case Kind::Short: statement.bindInteger(param, wholeAt<SHORT>(to)); break;
      case Kind::UShort: statement.bindInteger(param, wholeAt<USHORT>(to)); break;
      case Kind::Long: statement.bindInteger(param, wholeAt<LONG>(to)); break;
      case Kind::ULong: statement.bindInteger(param, wholeAt<ULONG>(to)); break;
      case Kind::WholeDecimal: {
        Decimal::Mantissa m;
        std::memcpy(&m, to, sizeof m);
        statement.bindInteger(param, static_cast<std::int64_t>(m));
        break;
      }
      case Kind::Other: statement.bindField(param, *b.field, bound, scratch[i]); break;
    }
  }
}

// One statement for the records `first` ... `first + rows - 1`; false with
// the error set, none of its rows stored.
bool AddBatch::writeRows(std::size_t first, std::size_t rows) {
  FileState& s = StateOf(file_);
  bool sqlite = s.connection->sqlite() != nullptr;
  // A single row needs no journal of its own. The rows that an insert keeps
  // are those past the last one before it, as long as SQLite numbers them
  // on from it: it numbers a row at random once the largest number is taken.
  std::int64_t last = 0;
  bool keepsRows = sqlite && rows > 1 && s.connection->inTransaction();
  if (keepsRows && !lastPosition(last)) return false;
  keepsRows = keepsRows && last <= std::numeric_limits<std::int64_t>::max() - static_cast<std::int64_t>(rows);
  Insert* insert = insertOf(rows, keepsRows);
  if (!insert) return false;
  for (std::size_t row = 0; row < rows; ++row) bindRow(*insert, row, records_.data() + (first + row) * recordSize_);
  insert->everBound = true;
  return sqlite ? writeRowsOnSqlite(*insert, rows, keepsRows, last) : writeRowsPassingRefused(*insert, rows);
}

bool AddBatch::writeRowsOnSqlite(Insert& insert, std::size_t, bool keepsRows, std::int64_t last) {
  FileState& s = StateOf(file_);
  Step result = insert.statement->step();
  insert.statement->reset();
  if (result == Step::Done) {
    lastAdded_ = insert.statement->addedPosition();
    return true;
  }
  insert.statement->tellError(&file_);
  // A failure other than a refusal may have ended the transaction, and its
  // rows with it.
  if (keepsRows && s.connection->inTransaction()) {
    ErrorSnapshot refusal = SaveError();
    if (!removeRowsAfter(last)) return false;
    RestoreError(refusal);
  }
  return false;
}

// The insert gives back the position of each row it added; a row it passed
// over repeats a unique key, and the rows it added are then removed.
bool AddBatch::writeRowsPassingRefused(Insert& insert, std::size_t rows) {
  FileState& s = StateOf(file_);
  std::vector<std::int64_t> added;
  added.reserve(rows);
  Step result;
  while ((result = insert.statement->step()) == Step::Row) added.push_back(insert.statement->columnInteger(0));
  insert.statement->reset();
  if (result == Step::Failed) {
    insert.statement->tellError(&file_);
    return false;
  }
  if (added.size() == rows) {
    lastAdded_ = added.back();
    return true;
  }
  if (!added.empty()) {
    Statement* remove = s.deletePositionsStatement();
    if (!remove) return false;
    remove->bindList(1, added);
    while ((result = remove->step()) == Step::Row) {
    }
    remove->reset();
    remove->clearBindings();
    if (result == Step::Failed) {
      remove->tellError(&file_);
      return false;
    }
  }
  SetError(ErrorCode::DuplicateKey, &file_);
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
  Connection& c = *s.connection;
  // What is written to find the record is undone: inside a savepoint (on
  // SQLite one opens a transaction of its own when there is none), or a
  // transaction of its own.
  bool own = !c.sqlite() && !c.inTransaction();
  if (own ? !c.begin(&file_) : !c.exec("SAVEPOINT kv_add_batch", &file_)) {
    RestoreError(batchError);
    return;
  }
  bool found = false;
  for (std::size_t row = first; row < first + rows && !found; ++row) {
    found = !writeRows(row, 1);
    if (found) {
      std::memcpy(file_.buffer(), records_.data() + row * recordSize_, recordSize_);
      batchError = SaveError();
      if (ERRORCODE() == ErrorCode::DuplicateKey) s.duplicateKey = DuplicateKeyOf(s, 0);
    }
  }
  if (own) {
    c.rollback();
  } else {
    c.exec("ROLLBACK TO kv_add_batch", &file_);
    c.exec("RELEASE kv_add_batch", &file_);
  }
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
  s->position = lastAdded_;
  s->current = true;
  s->noteRememberedNow();
  pending_ = 0;
  return true;
}

}  // namespace kv
