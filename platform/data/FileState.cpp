/*
 * Keeps a file's prepared statements and its memory of the current record. A statement getter
 * finds a place by its numbers, prepares the SQL there at first use through `kept`, and hands out
 * a pointer that this object goes on owning; it needs `connection` set beforehand.
 * finalizeStatements ends all those pointers at once. The record side copies between the file's
 * buffer and `saved`, and each copy ends in noteRemembered, whose stamp storedAsRemembered later
 * compares. The sequence's anchor may share `saved`, so detachAnchor has to run before those bytes
 * change.
 */
#include "platform/data/FileState.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/SqlText.h"

namespace kv {

namespace {

// `page` goes into the scan texts, so a kept scan goes on with the page size it was prepared with
// until finalizeStatements. The switch has no default, which lets a compiler that checks
// enumerators point out a slot added without its text.
std::string fixedSql(const SqlDialect& d, const File& file, Slot slot, std::size_t page) {
  switch (slot) {
    case Slot::Insert: return sql::insert(d, file);
    case Slot::UpdateUnchanged: return sql::updateUnchanged(d, file);
    case Slot::UpdateAt: return sql::updateAt(file);
    case Slot::Delete: return sql::deleteRow(file);
    case Slot::ByPosition: return sql::rowByPosition(file);
    case Slot::Count: return sql::count(file);
    case Slot::FileForward: return sql::fileScan(file, true, false, page);
    case Slot::FileBackward: return sql::fileScan(file, false, false, page);
    case Slot::FileForwardFrom: return sql::fileScan(file, true, true, page);
    case Slot::FileBackwardFrom: return sql::fileScan(file, false, true, page);
    case Slot::Fixed: break;
  }
  return {};
}

std::string keySql(const SqlDialect& d, const File& file, std::size_t key, KeySlot slot, std::size_t page) {
  switch (slot) {
    case KeySlot::ByKey: return sql::rowByKey(d, file, key);
    case KeySlot::Forward: return sql::keyScan(d, file, key, true, false, page);
    case KeySlot::Backward: return sql::keyScan(d, file, key, false, false, page);
    case KeySlot::ForwardFrom: return sql::keyScan(d, file, key, true, true, page);
    case KeySlot::BackwardFrom: return sql::keyScan(d, file, key, false, true, page);
    case KeySlot::Highest: return sql::highestNumber(d, file, key);
    case KeySlot::Other: return sql::otherWithKey(d, file, key);
    case KeySlot::PerKey: break;
  }
  return {};
}

// A slot's statement, prepared on first use.
template <class Sql>
Statement* kept(std::unique_ptr<Statement>& slot, Connection& connection, const File& file, const Sql& sql) {
  // The text is built only while the slot is empty. A failed prepare leaves it empty, so the next
  // call tries again.
  if (!slot) slot = connection.prepare(sql(), &file);
  return slot.get();
}

constexpr std::size_t fixedSlots = static_cast<std::size_t>(Slot::Fixed);
constexpr std::size_t slotsPerKey = static_cast<std::size_t>(KeySlot::PerKey);

}  // namespace

// The vectors indexed without a bounds check get their full size here, so a key index must be
// below the layout's number of keys. `saved` and `anchorRecord` are one record long, the length
// the copies below rely on.
FileState::FileState(const File& f)
    : file(f), saved(f.layout().recordSize()), anchorRecord(f.layout().recordSize()),
      statements(fixedSlots + slotsPerKey * f.layout().keys().size()),
      leadingStatements(f.layout().keys().size()), leadingRowsStatements(f.layout().keys().size()),
      deleteLeadingStatements(f.layout().keys().size()), copyRowsStatements(f.layout().keys().size()) {}

FileState::~FileState() { finalizeStatements(); }

Statement* FileState::statement(Slot slot) {
  const SqlDialect& d = connection->dialect();
  std::size_t page = connection->rowsPerPage();
  return kept(statements[static_cast<std::size_t>(slot)], *connection, file,
              [&] { return fixedSql(d, file, slot, page); });
}

Statement* FileState::statement(std::size_t key, KeySlot slot) {
  const SqlDialect& d = connection->dialect();
  std::size_t page = connection->rowsPerPage();
  // The fixed slots come first, then one block per key: with 10 fixed slots and 7 per key, Highest
  // (5) of key 1 is at 10 + 1 * 7 + 5 = 22.
  return kept(statements[fixedSlots + key * slotsPerKey + static_cast<std::size_t>(slot)], *connection, file,
              [&] { return keySql(d, file, key, slot, page); });
}

namespace {

std::unique_ptr<Statement>& byCount(std::vector<std::vector<std::unique_ptr<Statement>>>& perKey, std::size_t key,
                                    std::size_t components) {
  std::vector<std::unique_ptr<Statement>>& counts = perKey[key];
  // The count is itself the index, so 3 components need a size of 4. Growing moves the owning
  // pointers and not the statements: a Statement* handed out earlier stays good, but the reference
  // returned here lasts only until the next growth.
  if (counts.size() <= components) counts.resize(components + 1);
  return counts[components];
}

// A set of numbers as the name of the statement kept for it.
std::string nameOf(const std::vector<std::size_t>& numbers) {
  // The length is passed because the bytes of small numbers are mostly zero and would end a C
  // string early. Order counts: {1, 2} and {2, 1} get two names.
  return std::string(reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(std::size_t));
}

}  // namespace

Statement* FileState::leadingStatement(std::size_t key, std::size_t components) {
  return kept(byCount(leadingStatements, key, components), *connection, file, [&] {
    return sql::positionsByLeadingComponents(connection->dialect(), file, key, components);
  });
}

Statement* FileState::leadingRowsStatement(std::size_t key, std::size_t components) {
  return kept(byCount(leadingRowsStatements, key, components), *connection, file, [&] {
    return sql::rowsByLeadingComponents(connection->dialect(), file, key, components, RecordsReadTogether);
  });
}

// Differs from leadingRowsStatement only in the limit, 0 for none. The limit is part of the text,
// so the two need separate places.
Statement* FileState::copyRowsStatement(std::size_t key, std::size_t components) {
  return kept(byCount(copyRowsStatements, key, components), *connection, file, [&] {
    return sql::rowsByLeadingComponents(connection->dialect(), file, key, components, 0);
  });
}

Statement* FileState::copyStatement(std::size_t key, std::size_t components, const File& to,
                                    const std::vector<int>& sourceOf) {
  // Three numbers always come before the fields, so names of different keys, counts or targets
  // cannot run into each other. A negative entry of `sourceOf` wraps to a large number and stays
  // distinct.
  std::vector<std::size_t> name{key, components, to.id()};
  name.insert(name.end(), sourceOf.begin(), sourceOf.end());
  return kept(copyStatements[nameOf(name)], *connection, file, [&] {
    return sql::copyByLeadingComponents(connection->dialect(), file, key, components, to, sourceOf);
  });
}

Statement* FileState::listedPositionsStatement(std::size_t key) {
  if (listedPositionsStatements.size() <= key) listedPositionsStatements.resize(key + 1);
  return kept(listedPositionsStatements[key], *connection, file,
              [&] { return sql::positionsByFirstComponentIn(connection->dialect(), file, key); });
}

Statement* FileState::listedCopyStatement(std::size_t key, const File& to, const std::vector<int>& sourceOf) {
  // The largest size_t stands where copyStatement puts its component count, keeping the two forms
  // apart in the map they share.
  std::vector<std::size_t> name{key, std::numeric_limits<std::size_t>::max(), to.id()};
  name.insert(name.end(), sourceOf.begin(), sourceOf.end());
  return kept(copyStatements[nameOf(name)], *connection, file,
              [&] { return sql::copyByFirstComponentIn(connection->dialect(), file, key, to, sourceOf); });
}

Statement* FileState::deletePositionsStatement() {
  return kept(deleteByPositions, *connection, file, [&] { return sql::deleteByPositions(connection->dialect(), file); });
}

Statement* FileState::positionsRowsStatement() {
  return kept(byPositions, *connection, file, [&] { return sql::rowsByPositions(file, RecordsReadTogether); });
}

Statement* FileState::tallyStatement(std::size_t key, std::size_t components, std::size_t field) {
  return kept(tallyStatements[{key, components, field}], *connection, file,
              [&] { return sql::tallyByLeadingComponents(connection->dialect(), file, key, components, field); });
}

Statement* FileState::listedFieldsStatement(std::size_t key, std::size_t components,
                                            const std::vector<std::size_t>& fields) {
  std::vector<std::size_t> name{key, components};
  name.insert(name.end(), fields.begin(), fields.end());
  return kept(listedFieldsStatements[name], *connection, file, [&] {
    return sql::heldRowsByLeadingComponents(connection->dialect(), file, key, components, fields);
  });
}

Statement* FileState::listedAnyStatement(std::size_t key, bool range, const std::vector<std::size_t>& fields) {
  // The second number tells the two forms apart: fields {4, 7} of key 2 are kept under {2, 1, 4,
  // 7} for a range and {2, 0, 4, 7} for a list.
  std::vector<std::size_t> name{key, range ? 1u : 0u};
  name.insert(name.end(), fields.begin(), fields.end());
  return kept(listedAnyStatements[name], *connection, file, [&] {
    return range ? sql::rowsByFirstComponentRange(connection->dialect(), file, key, fields)
                 : sql::rowsByFirstComponentIn(connection->dialect(), file, key, fields);
  });
}

Statement* FileState::deleteRangeStatement(std::size_t key) {
  if (deleteRangeStatements.size() <= key) deleteRangeStatements.resize(key + 1);
  return kept(deleteRangeStatements[key], *connection, file,
              [&] { return sql::deleteByFirstComponentRange(connection->dialect(), file, key); });
}

Statement* FileState::deleteLeadingStatement(std::size_t key, std::size_t components) {
  return kept(byCount(deleteLeadingStatements, key, components), *connection, file, [&] {
    return sql::deleteByLeadingComponents(connection->dialect(), file, key, components);
  });
}

Statement* FileState::fieldsStatement(const std::vector<std::size_t>& fields) {
  return kept(fieldsStatements[nameOf(fields)], *connection, file, [&] { return sql::updateFields(file, fields); });
}

void FileState::finalizeStatements() {
  if (connection) connection->listPausedRest();
  // `cursor` points at a statement owned below, so it is reset and forgotten before that statement
  // is destroyed.
  dropCursor();
  // The insert statement prepared next starts with no parameters bound, so the record in
  // `inserted` no longer describes it.
  insertBound = false;
  // Emptied in place and not cleared: statement() relies on the vector's size. The outer per-key
  // vectors below keep theirs for byCount in the same way, while the containers cleared whole grow
  // again on use.
  for (std::unique_ptr<Statement>& s : statements) s.reset();
  listedFieldsStatements.clear();
  listedAnyStatements.clear();
  tallyStatements.clear();
  for (auto* perKey : {&leadingStatements, &leadingRowsStatements, &deleteLeadingStatements, &copyRowsStatements}) {
    for (std::vector<std::unique_ptr<Statement>>& counts : *perKey) counts.clear();
  }
  listedPositionsStatements.clear();
  deleteRangeStatements.clear();
  byPositions.reset();
  deleteByPositions.reset();
  fieldsStatements.clear();
  copyStatements.clear();
}

// The statement stays prepared and the anchor is untouched; only the stepping ends. Does nothing
// when no cursor is running.
void FileState::suspendCursor() {
  if (cursor) cursor->reset();
  cursor = nullptr;
}

void FileState::dropCursor() {
  suspendCursor();
  if (connection) connection->removeCursorOwner(this);
}

void FileState::rememberCurrent(std::int64_t at, bool readJustNow) {
  // Must come before the copy: an anchor still sharing `saved` would otherwise turn into the new
  // record.
  detachAnchor();
  std::memcpy(saved.data(), file.buffer(), saved.size());
  position = at;
  current = true;
  // A serial of 0 makes storedAsRemembered answer false whatever happens later.
  if (readJustNow) noteRememberedNow();
  else noteRemembered(0, 0);
}

void FileState::rememberInShape(std::int64_t at, const void* shape) {
  rememberCurrent(at);
  // Set last, because rememberCurrent clears it by way of noteRemembered.
  savedShape = shape;
}

unsigned char* FileState::savedInShape(const void* shape) {
  // Without the test for null, a null shape would match a `savedShape` that was cleared.
  if (!shape || savedShape != shape) return nullptr;
  detachAnchor();
  return saved.data();
}

// The copy runs the other way here, from `saved` to the buffer. The anchor is not detached, since
// savedInShape did that before handing out the bytes; call this only after filling them.
void FileState::rememberFromSaved(std::int64_t at) {
  // Held aside because noteRememberedNow clears the member.
  const void* shape = savedShape;
  std::memcpy(file.buffer(), saved.data(), saved.size());
  position = at;
  current = true;
  noteRememberedNow();
  savedShape = shape;
}

void FileState::noteRemembered(unsigned long long serial, std::int64_t rowsWritten) {
  savedShape = nullptr;
  readInPart = false;
  rememberedSerial = serial;
  rememberedRowsWritten = rowsWritten;
}

void FileState::noteRememberedNow() {
  noteRemembered(connection->inTransaction() ? connection->transactionSerial() : 0, connection->rowsWritten());
}

bool FileState::storedAsRemembered() const {
  // For example, a record noted at serial 7 with 120 rows written is vouched for until the count
  // reaches 121 or transaction 7 is no longer the open one. One noted outside a transaction has
  // serial 0 and never passes.
  return current && rememberedSerial != 0 && connection->inTransaction() &&
         rememberedSerial == connection->transactionSerial() && rememberedRowsWritten == connection->rowsWritten();
}

// The record is copied only when the anchor really shares `saved`, which spares reads that do not
// move the sequence a copy each. anchorBytes gives the same bytes before and after.
void FileState::detachAnchor() {
  if (!anchorIsSaved) return;
  anchorRecord = saved;
  anchorIsSaved = false;
}

}  // namespace kv
