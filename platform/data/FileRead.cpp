// SET, NEXT, PREVIOUS, GET, RECORDS, POSITION, CLEAR and NAME.
#include <cstring>
#include <limits>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/SqlText.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace {

constexpr std::int64_t lowestPosition = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t highestPosition = std::numeric_limits<std::int64_t>::max();

FileState* openState(const File& file) {
  FileState& s = StateOf(file);
  if (!s.open) {
    SetError(ErrorCode::FileNotOpen, &file);
    return nullptr;
  }
  return &s;
}

// A key of `file` itself or of a file on the same layout (an alias).
bool keyFits(const File& file, const Key& key) { return &key.file->layout() == &file.layout(); }

// Binds the key's components, taken from `record`, to ?1..?k.
void bindComponents(FileState& s, Statement* statement, std::size_t key, const unsigned char* record) {
  const KeyDecl& k = s.file.layout().keys()[key];
  if (s.scratch.size() < k.components.size()) s.scratch.resize(k.components.size());
  for (std::size_t i = 0; i < k.components.size(); ++i)
    statement->bindField(static_cast<int>(i) + 1, s.file.layout().fields()[k.components[i].field], record,
                         s.scratch[i]);
}

// Binds copies of the anchor's components to ?1..?k: the cursor steps on
// after its call, while reads and the cursor's own steps change the
// record the anchor was taken from, and SQLite compares the rows it steps
// to with the values again at each step.
void bindAnchor(FileState& s, Statement* statement, std::size_t key) {
  const KeyDecl& k = s.file.layout().keys()[key];
  for (std::size_t i = 0; i < k.components.size(); ++i)
    statement->bindFieldCopy(static_cast<int>(i) + 1, s.file.layout().fields()[k.components[i].field],
                             s.anchorBytes());
}

// Reads the row at the statement into the buffer; false (error 90 naming
// the field) when a stored value does not fit its field.
bool readRow(FileState& s, Statement* statement) {
  const FieldDecl* bad = nullptr;
  if (statement->readRecord(1, s.file.layout().fields(), bufferOf(s.file), &bad)) return true;
  SetDriverError("0", "the stored value of " + std::string(bad->name) + " does not fit the field", &s.file);
  return false;
}

void beginSequence(FileState& s, int key, Anchor anchor) {
  s.suspendCursor();
  s.sequenceSet = true;
  s.key = key;
  s.anchor = anchor;
  s.anchorIsSaved = false;
  s.anchorInclusive = true;
}

// Prepares the statement that reads on from the anchor; nullptr when the
// sequence is already past its end in that direction, or on error.
Statement* openCursor(FileState& s, bool forward) {
  if ((forward && s.anchor == Anchor::Beyond) || (!forward && s.anchor == Anchor::Before)) return nullptr;
  bool fromEnds = s.anchor != Anchor::Values;
  Statement* statement = nullptr;
  if (s.key < 0) {
    statement = s.statement(fromEnds ? (forward ? Slot::FileForward : Slot::FileBackward)
                                     : (forward ? Slot::FileForwardFrom : Slot::FileBackwardFrom));
    if (!statement) return nullptr;
    statement->reset();
    if (!fromEnds) {
      std::int64_t from = s.anchorPosition;
      if (s.anchorInclusive) from += forward ? -1 : 1;
      statement->bindInteger(1, from);
    }
  } else {
    std::size_t key = static_cast<std::size_t>(s.key);
    statement = s.statement(key, fromEnds ? (forward ? KeySlot::Forward : KeySlot::Backward)
                                          : (forward ? KeySlot::ForwardFrom : KeySlot::BackwardFrom));
    if (!statement) return nullptr;
    statement->reset();
    if (!fromEnds) {
      bindAnchor(s, statement, key);
      std::int64_t from = s.anchorInclusive ? (forward ? lowestPosition : highestPosition) : s.anchorPosition;
      statement->bindInteger(static_cast<int>(s.file.layout().keys()[key].components.size()) + 1, from);
    }
  }
  s.cursor = statement;
  s.cursorForward = forward;
  s.cursorRows = 0;
  s.cursorSerial = s.connection->inTransaction() ? s.connection->transactionSerial() : 0;
  s.cursorRowsWritten = s.connection->rowsWritten();
  s.connection->addCursorOwner(&s);
  return statement;
}

void step(File& file, bool forward) {
  FileState* s = openState(file);
  if (!s) return;
  ClearError();
  if (TakeFault(&file, FileOperation::Read)) return;
  if (!s->sequenceSet) beginSequence(*s, -1, Anchor::Ends);
  Statement* cursor = s->cursor && s->cursorForward == forward ? s->cursor : nullptr;
  if (!cursor) {
    s->suspendCursor();
    cursor = openCursor(*s, forward);
  }
  if (!cursor) {
    if (ERRORCODE() == 0) SetError(ErrorCode::RecordNotAvailable, &file);
    return;
  }
  Step result = cursor->step();
  std::size_t page = s->connection->rowsPerPage();
  if (result == Step::Done && page != 0 && s->cursorRows == page) {
    // The statement read a page of the file: the next goes on from its
    // last record.
    s->suspendCursor();
    cursor = openCursor(*s, forward);
    if (!cursor) {
      if (ERRORCODE() == 0) SetError(ErrorCode::RecordNotAvailable, &file);
      return;
    }
    result = cursor->step();
  }
  if (result == Step::Row) {
    ++s->cursorRows;
    if (!readRow(*s, cursor)) {
      s->suspendCursor();
      return;
    }
    // The record read is both the current record and where the sequence
    // goes on from; one copy serves both until something else is read.
    std::memcpy(s->saved.data(), bufferOf(file), s->saved.size());
    s->position = cursor->columnInteger(0);
    s->current = true;
    s->noteRemembered(s->cursorSerial, s->cursorRowsWritten);
    s->anchor = Anchor::Values;
    s->anchorIsSaved = true;
    s->anchorInclusive = false;
    s->anchorPosition = s->position;
    return;
  }
  s->suspendCursor();
  if (result == Step::Done) {
    s->anchor = forward ? Anchor::Beyond : Anchor::Before;
    s->anchorIsSaved = false;
    SetError(ErrorCode::RecordNotAvailable, &file);
  } else {
    cursor->tellError(&file);
  }
}

// Runs a one-row statement and reads its row as the current record; 35
// when there is none.
void readOne(FileState& s, Statement* statement) {
  Step result = statement->step();
  if (result == Step::Row) {
    if (readRow(s, statement)) s.rememberCurrent(statement->columnInteger(0));
  } else if (result == Step::Done) {
    SetError(ErrorCode::RecordNotFound, &s.file);
  } else {
    statement->tellError(&s.file);
  }
  statement->reset();
}

}  // namespace

void SET(File& file) {
  ClearError();
  beginSequence(StateOf(file), -1, Anchor::Ends);
}

void SET(File& file, std::int64_t position) {
  ClearError();
  FileState& s = StateOf(file);
  beginSequence(s, -1, Anchor::Values);
  s.anchorPosition = position;
}

void SET(const Key& key) {
  ClearError();
  beginSequence(StateOf(*key.file), static_cast<int>(key.index), Anchor::Ends);
}

void SET(const Key& key, const Key& sameKey) {
  ClearError();
  File& file = *key.file;
  FileState& s = StateOf(file);
  if (&sameKey != &key && (sameKey.file != key.file || sameKey.index != key.index)) {
    // SET(key, key) names one key twice; two different keys are a program fault.
    SetError(ErrorCode::InvalidRecordDeclaration, &file);
    return;
  }
  beginSequence(s, static_cast<int>(key.index), Anchor::Values);
  std::memcpy(s.anchorRecord.data(), file.buffer(), s.anchorRecord.size());
}

void NEXT(File& file) { step(file, true); }

void PREVIOUS(File& file) { step(file, false); }

void GET(File& file, const Key& key) {
  FileState* s = openState(file);
  if (!s) return;
  ClearError();
  if (!keyFits(file, key)) {
    SetError(ErrorCode::InvalidRecordDeclaration, &file);
    return;
  }
  if (TakeFault(&file, FileOperation::Read)) return;
  Statement* statement = s->statement(key.index, KeySlot::ByKey);
  if (!statement) return;
  bindComponents(*s, statement, key.index, bufferOf(file));
  readOne(*s, statement);
}

void GET(File& file, std::int64_t position) {
  FileState* s = openState(file);
  if (!s) return;
  ClearError();
  if (TakeFault(&file, FileOperation::Read)) return;
  Statement* statement = s->statement(Slot::ByPosition);
  if (!statement) return;
  statement->bindInteger(1, position);
  readOne(*s, statement);
}

std::int64_t RECORDS(File& file) {
  FileState* s = openState(file);
  if (!s) return 0;
  ClearError();
  if (TakeFault(&file, FileOperation::Read)) return 0;
  Statement* statement = s->statement(Slot::Count);
  if (!statement) return 0;
  std::int64_t n = 0;
  Step result = statement->step();
  if (result == Step::Row) {
    n = statement->columnInteger(0);
  } else {
    statement->tellError(&file);
  }
  statement->reset();
  return n;
}

std::int64_t POSITION(File& file) {
  FileState& s = StateOf(file);
  return s.current ? s.position : 0;
}

void CLEAR(File& file) { ClearRecord(file.layout().fields(), bufferOf(file)); }

std::string NAME(const File& file) { return file.name(); }

const void* StoredRecord(const File& file) {
  FileState& s = StateOf(file);
  return s.current && !s.readInPart ? s.saved.data() : nullptr;
}

std::vector<std::int64_t> PositionsMatching(const Key& key, std::size_t components, const void* record) {
  std::vector<std::int64_t> positions;
  FileState* s = openState(*key.file);
  if (!s) return positions;
  ClearError();
  if (TakeFault(key.file, FileOperation::Read)) return positions;
  Statement* statement = s->leadingStatement(key.index, components);
  if (!statement) return positions;
  const KeyDecl& k = key.decl();
  std::vector<std::string> texts(components);
  for (std::size_t i = 0; i < components; ++i)
    statement->bindField(static_cast<int>(i) + 1, key.file->layout().fields()[k.components[i].field],
                         static_cast<const unsigned char*>(record), texts[i]);
  Step result;
  while ((result = statement->step()) == Step::Row) positions.push_back(statement->columnInteger(0));
  if (result != Step::Done) statement->tellError(key.file);
  // Text bound in place lives in `texts`, which goes now.
  statement->reset();
  statement->clearBindings();
  return positions;
}

int DuplicateKeyIndex(const File& file) { return StateOf(file).duplicateKey; }

}  // namespace kv
