// CopyMatching: records of one file added to another, field for field as a
// scan and ADD would store them, in one reading statement.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/FailedWrites.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ScanMatchingAny.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/ThreadFiles.h"
#include "platform/runtime/Value.h"

namespace kv {

namespace {

bool declaredAlike(const FieldDecl& a, const FieldDecl& b) {
  return a.type == b.type && a.type != FieldType::Bytes && a.size == b.size && a.storage == b.storage &&
         a.digits == b.digits && a.places == b.places;
}

// The statement's state for one call: the reading statement, the target's
// insert and where each source field goes.
struct CopyPlan {
  FileState* source = nullptr;
  FileState* target = nullptr;
  // Per source field: the target parameter it is bound to (0 when the
  // field is only read, so that a value that does not fit still fails).
  std::vector<int> parameterOf;
};

bool refuse(const File& file) {
  SetError(ErrorCode::InvalidRecordDeclaration, &file);
  return false;
}

// Checks the files and the pairs; false with the error set.
bool plan(const Key& key, File& to, std::span<const FieldCopy> copies, CopyPlan& p) {
  const File& from = *key.file;
  FileState& source = StateOf(from);
  FileState& target = StateOf(to);
  ClearError();
  if (!source.open) {
    SetError(ErrorCode::FileNotOpen, &from);
    return false;
  }
  if (!target.open) {
    SetError(ErrorCode::FileNotOpen, &to);
    return false;
  }
  if (target.readOnly) {
    SetError(ErrorCode::AccessDenied, &to);
    return false;
  }
  if (source.connection != target.connection || from.table() == to.table() || target.numberReserved)
    return refuse(to);
  auto fromFields = from.layout().fields();
  auto toFields = to.layout().fields();
  p.parameterOf.assign(fromFields.size(), 0);
  for (const FieldCopy& copy : copies) {
    if (copy.from >= fromFields.size() || copy.to >= toFields.size() ||
        !declaredAlike(fromFields[copy.from], toFields[copy.to]) || p.parameterOf[copy.from] != 0)
      return refuse(to);
    p.parameterOf[copy.from] = static_cast<int>(copy.to) + 1;
  }
  p.source = &source;
  p.target = &target;
  return true;
}

// Binds the target's fields that are not copied, from its buffer: they are
// the same for every record added.
void bindFixedFields(FileState& target, Statement* insert, std::span<const FieldCopy> copies) {
  auto fields = target.file.layout().fields();
  std::vector<bool> copied(fields.size(), false);
  for (const FieldCopy& copy : copies) copied[copy.to] = true;
  if (target.insertScratch.size() < fields.size()) target.insertScratch.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!copied[i]) insert->bindField(static_cast<int>(i) + 1, fields[i], bufferOf(target.file), target.insertScratch[i]);
  }
}

// Binds the values of the row the reading statement stands on (its
// position first, then every field of the source). A value stored as it
// would be encoded is bound as it is (held in `values` until the row is
// added); any other is decoded into `decoded` and encoded from there, as
// ADD would. False (error 90 naming the field) when a value does not fit
// its field.
bool bindRow(const CopyPlan& p, Statement* read, Statement* insert, std::vector<unsigned char>& decoded,
             std::vector<std::string>& texts, std::vector<StoredValue>& values) {
  auto fields = p.source->file.layout().fields();
  values.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Reserved bytes are never copied and always fit.
    if (fields[i].type == FieldType::Bytes) continue;
    int column = static_cast<int>(i) + 1;
    if (read->storedAsEncoded(column, fields[i])) {
      if (p.parameterOf[i] != 0) {
        values[i] = read->columnValue(column);
        insert->bindStored(p.parameterOf[i], values[i]);
      }
      continue;
    }
    if (!read->readField(column, fields[i], decoded.data())) {
      SetDriverError("0", "the stored value of " + std::string(fields[i].name) + " does not fit the field",
                     &p.source->file);
      return false;
    }
    if (p.parameterOf[i] != 0) insert->bindField(p.parameterOf[i], fields[i], decoded.data(), texts[i]);
  }
  return true;
}

// The copy's added rows are many at once: a repeated key names none of
// the target's keys.
void tellDuplicate(FileState& target) {
  target.duplicateKey = -1;
  SetError(ErrorCode::DuplicateKey, &target.file);
}

bool addRow(FileState& target, Statement* insert) {
  Step result;
  while ((result = insert->step()) == Step::Row) {
  }
  insert->reset();
  if (result == Step::Done && insert->changes() > 0) return true;
  if (result == Step::Done || insert->tellError(&target.file) == ErrorCode::DuplicateKey) tellDuplicate(target);
  return false;
}


// Which records of a key's file a copy takes: those whose first
// `components` components equal the buffer's, or, given `listed`, those
// whose first component is one of its values.
struct Matched {
  const Key& key;
  std::size_t components;
  const std::span<const std::int64_t>* listed = nullptr;
};

void bindComponents(const Key& key, std::size_t components, Statement* read, std::vector<std::string>& texts) {
  const File& file = *key.file;
  const KeyDecl& k = key.decl();
  if (texts.size() < components) texts.resize(components);
  for (std::size_t i = 0; i < components; ++i)
    read->bindField(static_cast<int>(i) + 1, file.layout().fields()[k.components[i].field], bufferOf(file), texts[i]);
}

// Binds what selects the matched records: the components from the buffer
// or the list.
void bindMatched(const Matched& m, Statement* statement, std::vector<std::string>& texts) {
  if (m.listed) {
    statement->bindList(1, *m.listed);
    return;
  }
  bindComponents(m.key, m.components, statement, texts);
}

// The positions of the matching records, in key order, added to `copied`.
bool listPositions(FileState& source, const Matched& m, std::vector<std::int64_t>& copied) {
  const Key& key = m.key;
  Statement* statement =
      m.listed ? source.listedPositionsStatement(key.index) : source.leadingStatement(key.index, m.components);
  if (!statement) return false;
  std::vector<std::string> texts;
  bindMatched(m, statement, texts);
  Step result;
  while ((result = statement->step()) == Step::Row) copied.push_back(statement->columnInteger(0));
  if (result != Step::Done) statement->tellError(key.file);
  statement->reset();
  statement->clearBindings();
  return result == Step::Done;
}

// The fields of a file whose values the one-statement copy checks: all
// but its reserved bytes, in order; worked out once per file and thread.
const std::vector<FieldDecl>& checkedFields(const File& file) {
  thread_local std::unordered_map<const File*, std::vector<FieldDecl>> known;
  auto found = known.find(&file);
  if (found != known.end()) return found->second;
  std::vector<FieldDecl> checked;
  for (const FieldDecl& field : file.layout().fields()) {
    if (field.type != FieldType::Bytes) checked.push_back(field);
  }
  return known.emplace(&file, std::move(checked)).first->second;
}

enum class AtOnce { Copied, StoredOtherwise, Failed };

// The copy in one statement, which takes the records only when every value
// of each is stored as its field's encoding would store it; otherwise the
// statement fails and SQLite undoes what it added (StoredOtherwise), and
// the copy goes record by record.
AtOnce copyAtOnce(const CopyPlan& p, const Matched& m, std::span<const FieldCopy> copies,
                  std::vector<std::int64_t>& copied) {
  const Key& key = m.key;
  std::size_t components = m.components;
  const std::vector<FieldDecl>& checked = checkedFields(*key.file);
  SqliteConnection* sqlite = p.target->connection->sqlite();
  if (!sqlite) return AtOnce::StoredOtherwise;
  sqlite3* db = sqlite->handle();
  if (checked.size() + 1 > static_cast<std::size_t>(sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, -1)))
    return AtOnce::StoredOtherwise;
  auto toFields = p.target->file.layout().fields();
  std::vector<int> sourceOf(toFields.size(), -1);
  for (const FieldCopy& copy : copies) sourceOf[copy.to] = static_cast<int>(copy.from);
  Statement* statement = m.listed ? p.source->listedCopyStatement(key.index, p.target->file, sourceOf)
                                  : p.source->copyStatement(key.index, components, p.target->file, sourceOf);
  if (!statement) return AtOnce::Failed;
  std::vector<std::string> texts(components + toFields.size());
  bindMatched(m, statement, texts);
  sqlite3_bind_pointer(SqliteConnection::handleOf(*statement), static_cast<int>(components) + 1,
                       const_cast<std::vector<FieldDecl>*>(&checked), "kv_fields", nullptr);
  for (std::size_t i = 0; i < toFields.size(); ++i) {
    if (sourceOf[i] < 0)
      statement->bindField(static_cast<int>(components + 2 + i), toFields[i], bufferOf(p.target->file),
                           texts[components + i]);
  }
  Step result = statement->step();
  std::int64_t added = statement->changes();
  bool otherwise = result != Step::Done && std::strcmp(sqlite3_errmsg(db), StoredOtherwiseMessage) == 0;
  if (result != Step::Done && !otherwise) {
    if (statement->tellError(&p.target->file) == ErrorCode::DuplicateKey) tellDuplicate(*p.target);
  }
  statement->reset();
  statement->clearBindings();
  if (otherwise) return AtOnce::StoredOtherwise;
  if (result != Step::Done) return AtOnce::Failed;
  std::size_t before = copied.size();
  if (!listPositions(*p.source, m, copied)) return AtOnce::Failed;
  if (static_cast<std::int64_t>(copied.size() - before) != added) {
    SetDriverError("0", "the records copied are not the records matched", &p.target->file);
    return AtOnce::Failed;
  }
  return AtOnce::Copied;
}

bool copyMatching(const Key& key, std::size_t components, File& to, std::span<const FieldCopy> copies,
                  std::vector<std::int64_t>& copied) {
  CopyPlan p;
  if (!plan(key, to, copies, p)) return false;
  if (TakeFault(key.file, FileOperation::Read) || TakeFault(&to, FileOperation::Write)) return false;
  NoteWritePoint(FileOperation::Write, &to);
  p.target->connection->beforeWrite();
  switch (copyAtOnce(p, Matched{key, components}, copies, copied)) {
    case AtOnce::Copied: return true;
    case AtOnce::Failed: return false;
    case AtOnce::StoredOtherwise: ClearError(); break;
  }
  Statement* read = p.source->copyRowsStatement(key.index, components);
  Statement* insert = read ? p.target->statement(Slot::Insert) : nullptr;
  if (!insert) return false;
  // The insert's parameters no longer hold the record ADD bound last.
  p.target->insertBound = false;
  bindFixedFields(*p.target, insert, copies);
  std::vector<std::string> keyTexts;
  bindComponents(key, components, read, keyTexts);
  std::vector<unsigned char> decoded(key.file->layout().recordSize());
  std::vector<std::string> texts(key.file->layout().fields().size());
  std::vector<StoredValue> values;
  Step result = Step::Done;
  bool written = true;
  while (written && (result = read->step()) == Step::Row) {
    written = bindRow(p, read, insert, decoded, texts, values) && addRow(*p.target, insert);
    if (written) {
      copied.push_back(read->columnInteger(0));
      if (!p.target->connection->tellsRowsWritten())
        p.target->connection->noteRowWritten(p.target->file.table(), insert->addedPosition());
    }
  }
  if (written && result != Step::Done) read->tellError(key.file);
  read->reset();
  read->clearBindings();
  insert->clearBindings();
  return written && result == Step::Done;
}

// The copy of each value's records in turn, the value put in the buffer's
// first component; the buffer is left as it was.
bool copyEachValue(const Key& key, std::span<const std::int64_t> values, File& to, std::span<const FieldCopy> copies,
                   std::vector<std::int64_t>& copied) {
  File& from = *key.file;
  auto* buffer = static_cast<unsigned char*>(from.buffer());
  std::vector<unsigned char> kept(buffer, buffer + from.layout().recordSize());
  FieldRef first = from.field(key.decl().components[0].field);
  bool done = true;
  for (std::size_t i = 0; done && i < values.size(); ++i) {
    first.set(Value(static_cast<long long>(values[i])));
    done = copyMatching(key, 1, to, copies, copied);
  }
  std::memcpy(buffer, kept.data(), kept.size());
  return done;
}

bool copyMatchingAny(const Key& key, std::span<const std::int64_t> values, File& to, std::span<const FieldCopy> copies,
                     std::vector<std::int64_t>& copied) {
  CopyPlan p;
  if (!plan(key, to, copies, p)) return false;
  if (key.decl().components.empty() || !FirstComponentWhole(key) ||
      std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) != values.end())
    return refuse(to);
  if (values.empty()) return true;
  if (TakeFault(key.file, FileOperation::Read) || TakeFault(&to, FileOperation::Write)) return false;
  NoteWritePoint(FileOperation::Write, &to);
  p.target->connection->beforeWrite();
  switch (copyAtOnce(p, Matched{key, 1, &values}, copies, copied)) {
    case AtOnce::Copied: return true;
    case AtOnce::Failed: return false;
    case AtOnce::StoredOtherwise: ClearError(); break;
  }
  return copyEachValue(key, values, to, copies, copied);
}

}  // namespace

bool CopyMatching(const Key& key, std::size_t components, File& to, std::span<const FieldCopy> copies,
                  std::vector<std::int64_t>& copied) {
  bool done = copyMatching(key, components, to, copies, copied);
  if (!done && ERRORCODE() != ErrorCode::NoError)
    NoteFailedWrite("Records of " + std::string(key.file->name()) + " could not be copied to " + std::string(to.name()));
  return done;
}

bool CopyMatchingAny(const Key& key, std::span<const std::int64_t> values, File& to, std::span<const FieldCopy> copies,
                     std::vector<std::int64_t>& copied) {
  bool done = copyMatchingAny(key, values, to, copies, copied);
  if (!done && ERRORCODE() != ErrorCode::NoError)
    NoteFailedWrite("Records of " + std::string(key.file->name()) + " could not be copied to " + std::string(to.name()));
  return done;
}

}  // namespace kv
