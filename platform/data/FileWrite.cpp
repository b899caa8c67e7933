// ADD, PUT, DELETE and the numbering of new records.
#include <cstring>

#include "platform/data/FailedWrites.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace {

unsigned char* bufferOf(const File& file) { return static_cast<unsigned char*>(file.buffer()); }

// The file's state when it is open for writing; nullptr with the error set.
FileState* writableState(const File& file) {
  FileState& s = StateOf(file);
  ClearError();
  if (!s.open) {
    SetError(ErrorCode::FileNotOpen, &file);
    return nullptr;
  }
  if (s.readOnly) {
    SetError(ErrorCode::AccessDenied, &file);
    return nullptr;
  }
  if (TakeFault(&file, FileOperation::Write)) return nullptr;
  s.connection->beforeWrite();
  return &s;
}

// After error 40: the unique key that another record already holds.
int findDuplicateKey(FileState& s, sqlite3_int64 ownPosition) {
  const auto& keys = s.file.layout().keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (!keys[k].unique()) continue;
    sqlite3_stmt* statement = s.statement(k, KeySlot::Other);
    if (!statement) continue;
    if (s.scratch.size() < keys[k].components.size()) s.scratch.resize(keys[k].components.size());
    for (std::size_t i = 0; i < keys[k].components.size(); ++i)
      BindField(statement, static_cast<int>(i) + 1, s.file.layout().fields()[keys[k].components[i].field],
                bufferOf(s.file), s.scratch[i]);
    sqlite3_bind_int64(statement, static_cast<int>(keys[k].components.size()) + 1, ownPosition);
    bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_reset(statement);
    if (found) return static_cast<int>(k);
  }
  return -1;
}

// Runs a write statement; false with the error set (naming the repeated key
// for 40).
bool runWrite(FileState& s, sqlite3_stmt* statement, sqlite3_int64 ownPosition) {
  int result = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (result == SQLITE_DONE) return true;
  int code = SetSqliteError(s.connection->handle(), result, &s.file);
  if (code == ErrorCode::DuplicateKey) {
    s.duplicateKey = findDuplicateKey(s, ownPosition);
    SetError(ErrorCode::DuplicateKey, &s.file);
  }
  return false;
}

bool insertBuffer(FileState& s) {
  sqlite3_stmt* statement = s.statement(Slot::Insert);
  if (!statement) return false;
  BindRecord(statement, 1, s.file.layout().fields(), bufferOf(s.file), s.scratch);
  if (!runWrite(s, statement, 0)) return false;
  s.rememberCurrent(sqlite3_last_insert_rowid(s.connection->handle()));
  return true;
}

// Writes the buffer over the row at `position` whatever it holds; false
// when there is no such row any more (error 33) or on error.
bool overwrite(FileState& s, sqlite3_int64 position) {
  sqlite3_stmt* statement = s.statement(Slot::UpdateAt);
  if (!statement) return false;
  auto fields = s.file.layout().fields();
  BindRecord(statement, 1, fields, bufferOf(s.file), s.scratch);
  sqlite3_bind_int64(statement, static_cast<int>(fields.size()) + 1, position);
  if (!runWrite(s, statement, position)) return false;
  if (sqlite3_changes(s.connection->handle()) == 0) {
    SetError(ErrorCode::RecordNotAvailable, &s.file);
    return false;
  }
  s.rememberCurrent(position);
  return true;
}

int autoNumberedKey(const File& file) {
  const auto& keys = file.layout().keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].autoNumber()) return static_cast<int>(k);
  }
  return -1;
}

// One above the highest number stored under the buffer's leading
// components, into the buffer's last component; false on error.
bool primeNextNumber(FileState& s, std::size_t key) {
  const KeyDecl& k = s.file.layout().keys()[key];
  sqlite3_stmt* statement = s.statement(key, KeySlot::Highest);
  if (!statement) return false;
  if (s.scratch.size() < k.components.size()) s.scratch.resize(k.components.size());
  for (std::size_t i = 0; i + 1 < k.components.size(); ++i)
    BindField(statement, static_cast<int>(i) + 1, s.file.layout().fields()[k.components[i].field], bufferOf(s.file),
              s.scratch[i]);
  int result = sqlite3_step(statement);
  Decimal::Mantissa highest = result == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  sqlite3_reset(statement);
  if (result != SQLITE_ROW) {
    SetSqliteError(s.connection->handle(), result, &s.file);
    return false;
  }
  const FieldDecl& field = s.file.layout().fields()[k.components.back().field];
  try {
    Decimal next = Decimal::fromScaled(highest, field.places) + Decimal(1);
    field.at(s.file.buffer()).set(Value(next));
  } catch (const DecimalOverflow&) {
    SetError(ErrorCode::DuplicateKey, &s.file);
    return false;
  }
  return true;
}

void addRecord(File& file) {
  FileState* s = writableState(file);
  if (!s) return;
  if (s->numberReserved) {
    // The placeholder of the reserved number takes the record; when a
    // rollback took the placeholder away, the record is added afresh.
    bool written = overwrite(*s, s->reservedPosition);
    if (!written && ERRORCODE() == ErrorCode::RecordNotAvailable) {
      ClearError();
      written = insertBuffer(*s);
    }
    if (written) s->numberReserved = false;
    return;
  }
  insertBuffer(*s);
}

void putRecord(File& file) {
  FileState* s = writableState(file);
  if (!s) return;
  if (!s->current) {
    SetError(ErrorCode::RecordNotAvailable, &file);
    return;
  }
  sqlite3_stmt* statement = s->statement(Slot::UpdateUnchanged);
  if (!statement) return;
  auto fields = file.layout().fields();
  int n = static_cast<int>(fields.size());
  BindRecord(statement, 1, fields, bufferOf(file), s->scratch);
  sqlite3_bind_int64(statement, n + 1, s->position);
  BindRecord(statement, n + 2, fields, s->saved.data(), s->scratchOld);
  if (!runWrite(*s, statement, s->position)) return;
  if (sqlite3_changes(s->connection->handle()) == 0) {
    // No row is both at the position and as it was read: another station
    // changed or deleted the record since.
    SetError(ErrorCode::RecordChanged, &file);
    return;
  }
  s->rememberCurrent(s->position);
}

void deleteRecord(File& file) {
  FileState* s = writableState(file);
  if (!s) return;
  if (!s->current) {
    SetError(ErrorCode::RecordNotAvailable, &file);
    return;
  }
  sqlite3_stmt* statement = s->statement(Slot::Delete);
  if (!statement) return;
  sqlite3_bind_int64(statement, 1, s->position);
  if (!runWrite(*s, statement, s->position)) return;
  bool deleted = sqlite3_changes(s->connection->handle()) > 0;
  s->detachAnchor();
  s->current = false;
  if (!deleted) SetError(ErrorCode::RecordNotAvailable, &file);
}

bool reserveNumber(File& file) {
  FileState* s = writableState(file);
  if (!s) return false;
  int key = autoNumberedKey(file);
  if (key < 0) {
    SetError(ErrorCode::InvalidRecordDeclaration, &file);
    return false;
  }
  if (s->numberReserved) ReleaseAutoNumber(file);
  // Reading the highest number and writing the placeholder form one
  // transaction, so that two stations cannot take the same number.
  bool own = !s->connection->inTransaction();
  if (own && !s->connection->exec("BEGIN IMMEDIATE", &file)) return false;
  bool reserved = primeNextNumber(*s, static_cast<std::size_t>(key)) && insertBuffer(*s);
  if (own) {
    if (reserved) {
      reserved = s->connection->exec("COMMIT", &file);
    } else {
      sqlite3_exec(s->connection->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }
  if (reserved) {
    s->numberReserved = true;
    s->reservedPosition = s->position;
  }
  return reserved;
}

// Keeps the write's failure, if it had one (FailedWrites.h); the text is
// made only then, as writes are many.
template <class Text>
void noteFailure(Text text) {
  if (ERRORCODE() != ErrorCode::NoError) NoteFailedWrite(text());
}

}  // namespace

void ADD(File& file) {
  addRecord(file);
  noteFailure([&] { return "A record could not be added to " + std::string(file.name()); });
}

void PUT(File& file) {
  putRecord(file);
  noteFailure([&] { return "A record of " + std::string(file.name()) + " could not be changed"; });
}

void DELETE(File& file) {
  deleteRecord(file);
  noteFailure([&] { return "A record of " + std::string(file.name()) + " could not be deleted"; });
}

bool ReserveAutoNumber(File& file) {
  bool reserved = reserveNumber(file);
  if (!reserved) noteFailure([&] { return "A new record of " + std::string(file.name()) + " could not be numbered"; });
  return reserved;
}

void ReleaseAutoNumber(File& file) {
  FileState& s = StateOf(file);
  if (!s.numberReserved) return;
  s.numberReserved = false;
  if (!s.open) return;
  sqlite3_stmt* statement = s.statement(Slot::Delete);
  if (!statement) return;
  s.connection->beforeWrite();
  sqlite3_bind_int64(statement, 1, s.reservedPosition);
  if (!runWrite(s, statement, s.reservedPosition))
    NoteFailedWrite("The unused number of a new record of " + std::string(file.name()) + " could not be given back");
  if (s.current && s.position == s.reservedPosition) s.current = false;
}

bool HasReservedNumber(const File& file) { return StateOf(file).numberReserved; }

}  // namespace kv
