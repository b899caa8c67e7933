// ADD, PUT, DELETE and the numbering of new records.
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <cstring>
#include <string>
#include <span>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FailedWrites.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FieldSelection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/SqlText.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace {

// The file's state when it is open for writing; nullptr with the error set.
FileState* writableState(const File& file) {
  FileState* s = WritableStateOf(file);
  if (!s || TakeFault(&file, FileOperation::Write)) return nullptr;
  NoteWritePoint(FileOperation::Write, &file);
  s->connection->beforeWrite();
  return s;
}

// After error 40 on the record in the buffer: which key repeats, and the
// error named for the file.
void tellDuplicate(FileState& s, std::int64_t ownPosition) {
  s.duplicateKey = DuplicateKeyOf(s, ownPosition);
  SetError(ErrorCode::DuplicateKey, &s.file);
}

// Runs a write statement, passing over the rows it gives back (an engine's
// insert ending may give the position added); false with the error set
// (naming the repeated key for 40).
bool runWrite(FileState& s, Statement* statement, std::int64_t ownPosition) {
  Step result;
  while ((result = statement->step()) == Step::Row) {
  }
  statement->reset();
  if (result == Step::Done) return true;
  if (statement->tellError(&s.file) == ErrorCode::DuplicateKey) tellDuplicate(s, ownPosition);
  return false;
}

// Whether a record other than the one at `ownPosition` holds the buffer's
// values of the unique key `k`.
bool otherHoldsKey(FileState& s, std::size_t k, std::int64_t ownPosition) {
  const KeyDecl& key = s.file.layout().keys()[k];
  Statement* statement = s.statement(k, KeySlot::Other);
  if (!statement) return false;
  if (s.scratch.size() < key.components.size()) s.scratch.resize(key.components.size());
  for (std::size_t i = 0; i < key.components.size(); ++i)
    statement->bindField(static_cast<int>(i) + 1, s.file.layout().fields()[key.components[i].field], bufferOf(s.file),
                         s.scratch[i]);
  statement->bindInteger(static_cast<int>(key.components.size()) + 1, ownPosition);
  bool found = statement->step() == Step::Row;
  statement->reset();
  return found;
}

// Whether writing the buffer's `fields` (all of them when empty) at
// `position` would repeat a unique key, when the engine's failed statement
// would undo the whole transaction: the refusal (40) is then found by
// looking, so that the transaction goes on as it does on SQLite.
bool repeatsKeyInTransaction(FileState& s, const std::vector<std::size_t>& fields, std::int64_t position) {
  if (!s.connection->inTransaction() || !s.connection->failureUndoesTransaction()) return false;
  const auto& keys = s.file.layout().keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (!keys[k].unique()) continue;
    bool touched = fields.empty() || std::any_of(keys[k].components.begin(), keys[k].components.end(),
                                                 [&](const KeyComponent& c) {
                                                   return std::find(fields.begin(), fields.end(), c.field) != fields.end();
                                                 });
    if (touched && otherHoldsKey(s, k, position)) {
      s.duplicateKey = static_cast<int>(k);
      SetError(ErrorCode::DuplicateKey, &s.file);
      return true;
    }
  }
  return false;
}

// Notes a row written at a known position for the scans that watch the
// file's rows, when the engine does not tell them itself.
void noteWritten(FileState& s, std::int64_t position) {
  if (!s.connection->tellsRowsWritten()) s.connection->noteRowWritten(s.file.table(), position);
}

// Binds the buffer to the insert statement. Its parameters keep their
// values from one ADD to the next, so that only the fields whose bytes
// differ from the record added before are bound again: records added in a
// run differ in a few fields of many.
void bindInsert(FileState& s, Statement* statement) {
  auto fields = s.file.layout().fields();
  const unsigned char* buffer = bufferOf(s.file);
  if (s.insertScratch.size() < fields.size()) s.insertScratch.resize(fields.size());
  if (!s.insertBound) s.inserted.assign(s.saved.size(), 0);
  unsigned char* inserted = s.inserted.data();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDecl& field = fields[i];
    if (s.insertBound && std::memcmp(buffer + field.offset, inserted + field.offset, field.storage) == 0) continue;
    statement->bindField(static_cast<int>(i) + 1, field, buffer, s.insertScratch[i]);
    // Only the bytes of a field bound again change in the copy.
    std::memcpy(inserted + field.offset, buffer + field.offset, field.storage);
  }
  s.insertBound = true;
}

bool insertBuffer(FileState& s) {
  Statement* statement = s.statement(Slot::Insert);
  if (!statement) return false;
  bindInsert(s, statement);
  if (!runWrite(s, statement, 0)) return false;
  // An engine that adds nothing for a repeated unique key (the dialect's
  // insert ending) tells it so.
  if (statement->changes() == 0) {
    tellDuplicate(s, 0);
    return false;
  }
  std::int64_t position = statement->addedPosition();
  noteWritten(s, position);
  s.rememberCurrent(position);
  return true;
}

// Writes the buffer over the row at `position` whatever it holds; false
// when there is no such row any more (error 33) or on error.
bool overwrite(FileState& s, std::int64_t position) {
  if (repeatsKeyInTransaction(s, {}, position)) return false;
  Statement* statement = s.statement(Slot::UpdateAt);
  if (!statement) return false;
  auto fields = s.file.layout().fields();
  const unsigned char* buffer = bufferOf(s.file);
  if (s.scratch.size() < fields.size()) s.scratch.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i)
    statement->bindField(static_cast<int>(i) + 1, fields[i], buffer, s.scratch[i]);
  statement->bindInteger(static_cast<int>(fields.size()) + 1, position);
  if (!runWrite(s, statement, position)) return false;
  if (statement->changes() == 0) {
    SetError(ErrorCode::RecordNotAvailable, &s.file);
    return false;
  }
  noteWritten(s, position);
  s.rememberCurrent(position);
  return true;
}

// The values of a stored row exactly as the engine holds them, whatever
// their type, length or characters.
struct StoredRow {
  std::vector<StoredValue> values;
};

// Whether `decoded` holds, field by field, what `read` holds.
bool sameRecord(std::span<const FieldDecl> fields, const unsigned char* decoded, const unsigned char* read) {
  for (const FieldDecl& field : fields) {
    if (!SameStoredValue(field, decoded, read)) return false;
  }
  return true;
}

// Copies the values of the row the statement stands on.
void copyValues(Statement* statement, int first, std::size_t count, StoredRow& row) {
  row.values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) row.values.push_back(statement->columnValue(first + static_cast<int>(i)));
}

// Reads the current record's row again and asks `same` of the stored form
// and the form read before; false with 89 when they differ or the row is
// gone, or with the statement's error. The row's values are copied into
// `row` when it is given and they are the same.
template <class Same>
bool rereadRowUnchanged(FileState& s, Same same, StoredRow* row) {
  Statement* statement = s.statement(Slot::ByPosition);
  if (!statement) return false;
  auto fields = s.file.layout().fields();
  statement->bindInteger(1, s.position);
  Step result = statement->step();
  bool unchanged = false;
  if (result == Step::Row) {
    s.reread.resize(s.saved.size());
    unchanged = statement->readRecord(1, fields, s.reread.data()) && same(fields, s.reread.data(), s.saved.data());
    if (unchanged && row) copyValues(statement, 1, fields.size(), *row);
  }
  statement->reset();
  if (result == Step::Failed) {
    statement->tellError(&s.file);
    return false;
  }
  if (!unchanged) {
    SetError(ErrorCode::RecordChanged, &s.file);
    return false;
  }
  return true;
}

// Reads the current record's row again. Its stored form is compared after
// decoding, as the record was decoded when it was read: a value that does
// not come back byte for byte (text beyond the code page or its field,
// trailing blanks, a number stored as text, as another program may leave
// them) is not a change, while any change that the record would show is.
// True with the row's values as stored; false with 89 when another station
// changed or deleted the record since it was read, or another error.
// Without `row` (inside a transaction, where the write follows at once and
// no other station can write in between) nothing is copied.
bool readStoredRowUnchanged(FileState& s, StoredRow* row) {
  return rereadRowUnchanged(
      s, [](auto fields, const auto* now, const auto* before) { return sameRecord(fields, now, before); }, row);
}

// Binds the new values of PUT: a field the program changed as the buffer
// holds it, any other as it is stored, so that a save loses nothing of what
// it did not change.
void bindChangedFields(FileState& s, Statement* statement, const StoredRow& stored) {
  auto fields = s.file.layout().fields();
  const unsigned char* buffer = bufferOf(s.file);
  if (s.scratch.size() < fields.size()) s.scratch.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    int param = static_cast<int>(i) + 1;
    if (SameStoredValue(fields[i], buffer, s.saved.data())) {
      statement->bindStored(param, stored.values[i]);
    } else {
      statement->bindField(param, fields[i], buffer, s.scratch[i]);
    }
  }
}

int autoNumberedKey(const File& file) {
  const auto& keys = file.layout().keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].autoNumber()) return static_cast<int>(k);
  }
  return -1;
}

// Whether the company's database holds the table of `file`; false with
// the error set when that could not be read.
bool tableMade(FileState& s, const File& file) {
  ClearError();
  std::optional<bool> made = s.connection->tableExists(file.table(), &s.file);
  return made && *made;
}

// Raises `highest` to the highest number of each key the file's numbers
// stay above. A file whose table was never made holds none. False on error.
bool raiseToNumbersElsewhere(FileState& s, Decimal::Mantissa& highest) {
  for (const Key* other : s.file.numberedAbove()) {
    const File& file = *other->file;
    if (!tableMade(s, file)) {
      if (ERRORCODE() != ErrorCode::NoError) return false;
      continue;
    }
    std::unique_ptr<Statement> statement =
        s.connection->prepare(sql::highestFirstComponent(file, other->index), &s.file, Kept::Once);
    if (!statement) return false;
    Step result = statement->step();
    if (result == Step::Row) highest = std::max<Decimal::Mantissa>(highest, statement->columnInteger(0));
    if (result != Step::Row) {
      statement->tellError(&s.file);
      return false;
    }
  }
  return true;
}

// One above the highest number stored under the buffer's leading
// components (and above the numbers elsewhere the file's numbers stay
// above), into the buffer's last component; false on error.
bool primeNextNumber(FileState& s, std::size_t key) {
  const KeyDecl& k = s.file.layout().keys()[key];
  Statement* statement = s.statement(key, KeySlot::Highest);
  if (!statement) return false;
  if (s.scratch.size() < k.components.size()) s.scratch.resize(k.components.size());
  for (std::size_t i = 0; i + 1 < k.components.size(); ++i)
    statement->bindField(static_cast<int>(i) + 1, s.file.layout().fields()[k.components[i].field], bufferOf(s.file),
                         s.scratch[i]);
  Step result = statement->step();
  Decimal::Mantissa highest = result == Step::Row ? statement->columnInteger(0) : 0;
  statement->reset();
  if (result != Step::Row) {
    statement->tellError(&s.file);
    return false;
  }
  if (!raiseToNumbersElsewhere(s, highest)) return false;
  const FieldDecl& field = s.file.layout().fields()[k.components.back().field];
  try {
    Decimal next = Decimal::fromScaled(highest, field.places) + Decimal(1);
    field.at(s.file.buffer()).set(Value(next));
    if (s.file.reservationsClaimed()) return s.reservationClaim.take(s.connection->folder(), s.file, next.toString());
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
    if (written) {
      s->numberReserved = false;
      // The number is the record's once its write holds: inside a
      // transaction, at the commit.
      if (s->connection->inTransaction() && s->reservationClaim.held()) {
        ThreadFiles::current().claimsUntilCommit.push_back({s, s->reservedPosition, std::move(s->reservationClaim)});
      } else {
        s->reservationClaim.release();
      }
    }
    return;
  }
  insertBuffer(*s);
}

// The fields the program changed since the record was read or written.
std::vector<std::size_t> changedFields(FileState& s) {
  std::vector<std::size_t> changed;
  auto fields = s.file.layout().fields();
  const unsigned char* buffer = bufferOf(s.file);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!SameStoredValue(fields[i], buffer, s.saved.data())) changed.push_back(i);
  }
  return changed;
}

// PUT of a record known to be stored as it was read (storedAsRemembered):
// no station can have changed it, so there is nothing to read again; the
// fields the program changed are written, the others stay as stored.
void putRemembered(FileState& s) {
  std::vector<std::size_t> changed = changedFields(s);
  if (changed.empty()) {
    s.rememberCurrent(s.position);
    return;
  }
  if (repeatsKeyInTransaction(s, changed, s.position)) return;
  Statement* statement = s.fieldsStatement(changed);
  if (!statement) return;
  auto fields = s.file.layout().fields();
  const unsigned char* buffer = bufferOf(s.file);
  if (s.scratch.size() < changed.size()) s.scratch.resize(changed.size());
  for (std::size_t i = 0; i < changed.size(); ++i)
    statement->bindField(static_cast<int>(i) + 1, fields[changed[i]], buffer, s.scratch[i]);
  statement->bindInteger(static_cast<int>(changed.size()) + 1, s.position);
  if (!runWrite(s, statement, s.position)) return;
  if (statement->changes() == 0) {
    SetError(ErrorCode::RecordChanged, &s.file);
    return;
  }
  noteWritten(s, s.position);
  s.rememberCurrent(s.position);
}

// Whether the listed fields of the stored row are still as the record was
// read; false with 89 when another write changed one, or another error.
bool listedFieldsUnchanged(FileState& s, const std::vector<std::size_t>& listed) {
  return rereadRowUnchanged(
      s,
      [&listed](auto fields, const auto* now, const auto* before) {
        return std::all_of(listed.begin(), listed.end(),
                           [&](std::size_t i) { return SameStoredValue(fields[i], now, before); });
      },
      nullptr);
}

// PutFields: the listed fields the program changed, written alone.
void putFields(File& file, const FieldsRead& members) {
  FileState* s = writableState(file);
  if (!s) return;
  if (!s->current) {
    SetError(ErrorCode::RecordNotAvailable, &file);
    return;
  }
  const FieldSelection& selection = KeptFieldSelection(file, members);
  // Outside a transaction another station could write between the check
  // and the write; a member that is no field of the file names nothing.
  if (!s->connection->inTransaction() || !selection.partial()) {
    SetError(ErrorCode::RecordReadInPart, &file);
    return;
  }
  if (!s->storedAsRemembered() && !listedFieldsUnchanged(*s, selection.listed())) return;
  auto fields = file.layout().fields();
  const unsigned char* buffer = bufferOf(file);
  std::vector<std::size_t> changed;
  for (std::size_t i : selection.listed())
    if (!SameStoredValue(fields[i], buffer, s->saved.data())) changed.push_back(i);
  if (changed.empty()) return;
  Statement* statement = s->fieldsStatement(changed);
  if (!statement) return;
  if (s->scratch.size() < changed.size()) s->scratch.resize(changed.size());
  for (std::size_t i = 0; i < changed.size(); ++i)
    statement->bindField(static_cast<int>(i) + 1, fields[changed[i]], buffer, s->scratch[i]);
  statement->bindInteger(static_cast<int>(changed.size()) + 1, s->position);
  if (!runWrite(*s, statement, s->position)) return;
  if (statement->changes() == 0) {
    SetError(ErrorCode::RecordChanged, &file);
    return;
  }
  noteWritten(*s, s->position);
  // What is remembered now holds the fields written as written; the others
  // as the record was read.
  for (std::size_t i : changed)
    std::memcpy(s->saved.data() + fields[i].offset, buffer + fields[i].offset, fields[i].storage);
  s->noteRememberedNow();
}

void putRecord(File& file) {
  FileState* s = writableState(file);
  if (!s) return;
  if (!s->current) {
    SetError(ErrorCode::RecordNotAvailable, &file);
    return;
  }
  if (s->readInPart) {
    // Its unread fields are cleared in the buffer: written back, they would
    // wipe out what is stored.
    SetError(ErrorCode::RecordReadInPart, &file);
    return;
  }
  if (s->storedAsRemembered()) {
    putRemembered(*s);
    return;
  }
  if (s->connection->inTransaction()) {
    // The transaction holds the write lock (or, had it only read, fails the
    // write as busy when another station wrote since): the row checked now
    // is the row written next, so only the fields that changed are
    // written, and only the indexes over them are touched.
    if (readStoredRowUnchanged(*s, nullptr)) putRemembered(*s);
    return;
  }
  StoredRow stored;
  if (!readStoredRowUnchanged(*s, &stored)) return;
  Statement* statement = s->statement(Slot::UpdateUnchanged);
  if (!statement) return;
  auto fields = file.layout().fields();
  int n = static_cast<int>(fields.size());
  bindChangedFields(*s, statement, stored);
  statement->bindInteger(n + 1, s->position);
  for (int i = 0; i < n; ++i) statement->bindStored(n + 2 + i, stored.values[static_cast<std::size_t>(i)]);
  if (!runWrite(*s, statement, s->position)) return;
  if (statement->changes() == 0) {
    // The row changed between reading it again and writing: another
    // station wrote in between.
    SetError(ErrorCode::RecordChanged, &file);
    return;
  }
  noteWritten(*s, s->position);
  s->rememberCurrent(s->position);
}

void deleteRecord(File& file) {
  FileState* s = writableState(file);
  if (!s) return;
  if (!s->current) {
    SetError(ErrorCode::RecordNotAvailable, &file);
    return;
  }
  Statement* statement = s->statement(Slot::Delete);
  if (!statement) return;
  statement->bindInteger(1, s->position);
  if (!runWrite(*s, statement, s->position)) return;
  bool deleted = statement->changes() > 0;
  if (deleted) noteWritten(*s, s->position);
  s->detachAnchor();
  s->current = false;
  if (!deleted) SetError(ErrorCode::RecordNotAvailable, &file);
}

std::int64_t deleteMatching(const Key& key, std::size_t components) {
  File& file = *key.file;
  FileState* s = writableState(file);
  if (!s) return 0;
  Statement* statement = s->deleteLeadingStatement(key.index, components);
  if (!statement) return 0;
  const KeyDecl& k = key.decl();
  if (s->scratch.size() < components) s->scratch.resize(components);
  for (std::size_t i = 0; i < components; ++i)
    statement->bindField(static_cast<int>(i) + 1, file.layout().fields()[k.components[i].field], bufferOf(file),
                         s->scratch[i]);
  bool deleted = runWrite(*s, statement, 0);
  statement->clearBindings();
  if (!deleted) return 0;
  // The current record may have been among them.
  s->detachAnchor();
  s->current = false;
  return statement->changes();
}

std::int64_t deletePositions(File& file, const std::vector<std::int64_t>& positions) {
  FileState* s = writableState(file);
  if (!s) return 0;
  Statement* statement = s->deletePositionsStatement();
  if (!statement) return 0;
  statement->bindList(1, positions);
  bool deleted = runWrite(*s, statement, 0);
  statement->clearBindings();
  if (!deleted) return 0;
  // The current record may have been among them.
  s->detachAnchor();
  s->current = false;
  return statement->changes();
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
  if (own && !s->connection->begin(&file)) return false;
  bool reserved = primeNextNumber(*s, static_cast<std::size_t>(key)) && insertBuffer(*s);
  if (own) {
    if (reserved) {
      NoteCommitPoint(std::string(file.name()));
      reserved = s->connection->commit(&file);
    } else {
      s->connection->rollback();
    }
  }
  if (reserved) {
    s->numberReserved = true;
    s->reservedPosition = s->position;
  } else {
    s->reservationClaim.release();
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

int DuplicateKeyOf(FileState& s, std::int64_t ownPosition) {
  const auto& keys = s.file.layout().keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].unique() && otherHoldsKey(s, k, ownPosition)) return static_cast<int>(k);
  }
  return -1;
}

void ADD(File& file) {
  addRecord(file);
  noteFailure([&] { return "A record could not be added to " + std::string(file.name()); });
}

void PUT(File& file) {
  putRecord(file);
  noteFailure([&] { return "A record of " + std::string(file.name()) + " could not be changed"; });
}

void PutFields(File& file, const FieldsRead& fields) {
  putFields(file, fields);
  noteFailure([&] { return "A record of " + std::string(file.name()) + " could not be changed"; });
}

void DELETE(File& file) {
  deleteRecord(file);
  noteFailure([&] { return "A record of " + std::string(file.name()) + " could not be deleted"; });
}

std::int64_t DeleteMatching(const Key& key, std::size_t components) {
  std::int64_t deleted = deleteMatching(key, components);
  noteFailure([&] { return "Records of " + std::string(key.file->name()) + " could not be deleted"; });
  return deleted;
}

std::int64_t DeletePositions(File& file, const std::vector<std::int64_t>& positions) {
  std::int64_t deleted = deletePositions(file, positions);
  noteFailure([&] { return "Records of " + std::string(file.name()) + " could not be deleted"; });
  return deleted;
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
  // The claim goes after the placeholder, whatever became of it.
  struct ClaimRelease {
    NumberClaim& claim;
    ~ClaimRelease() { claim.release(); }
  } claimRelease{s.reservationClaim};
  if (!s.open) return;
  Statement* statement = s.statement(Slot::Delete);
  if (!statement) return;
  NoteWritePoint(FileOperation::Write, &file);
  s.connection->beforeWrite();
  statement->bindInteger(1, s.reservedPosition);
  if (!runWrite(s, statement, s.reservedPosition)) {
    NoteFailedWrite("The unused number of a new record of " + std::string(file.name()) + " could not be given back");
  } else if (statement->changes() > 0) {
    noteWritten(s, s.reservedPosition);
  }
  if (s.current && s.position == s.reservedPosition) s.current = false;
}

bool HasReservedNumber(const File& file) { return StateOf(file).numberReserved; }

bool ReservedNumberHeld(const File& file, std::int64_t number) {
  const FileState& s = StateOf(file);
  std::string folder = s.open ? s.connection->folder() : DataFolder();
  return NumberClaimHeld(folder, file, std::to_string(number));
}

std::vector<std::int64_t> ReservedNumbersLeftBehind(const File& file) {
  const FileState& s = StateOf(file);
  std::string folder = s.open ? s.connection->folder() : DataFolder();
  std::vector<std::int64_t> numbers;
  for (const std::string& text : NumberClaimsLeftBehind(folder, file)) {
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

void ForgetReservedNumberLeftBehind(const File& file, std::int64_t number) {
  const FileState& s = StateOf(file);
  std::string folder = s.open ? s.connection->folder() : DataFolder();
  ForgetNumberClaimLeftBehind(folder, file, std::to_string(number));
}

bool ReservedNumberLeftBehind(const File& file, std::int64_t number) {
  const FileState& s = StateOf(file);
  std::string folder = s.open ? s.connection->folder() : DataFolder();
  return NumberClaimLeftBehind(folder, file, std::to_string(number));
}

}  // namespace kv
