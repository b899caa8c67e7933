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

std::string fixedSql(const File& file, Slot slot) {
  switch (slot) {
    case Slot::Insert: return sql::insert(file);
    case Slot::UpdateUnchanged: return sql::updateUnchanged(file);
    case Slot::UpdateAt: return sql::updateAt(file);
    case Slot::Delete: return sql::deleteRow(file);
    case Slot::ByPosition: return sql::rowByPosition(file);
    case Slot::Count: return sql::count(file);
    case Slot::FileForward: return sql::fileScan(file, true, false);
    case Slot::FileBackward: return sql::fileScan(file, false, false);
    case Slot::FileForwardFrom: return sql::fileScan(file, true, true);
    case Slot::FileBackwardFrom: return sql::fileScan(file, false, true);
    case Slot::Fixed: break;
  }
  return {};
}

std::string keySql(const File& file, std::size_t key, KeySlot slot) {
  switch (slot) {
    case KeySlot::ByKey: return sql::rowByKey(file, key);
    case KeySlot::Forward: return sql::keyScan(file, key, true, false);
    case KeySlot::Backward: return sql::keyScan(file, key, false, false);
    case KeySlot::ForwardFrom: return sql::keyScan(file, key, true, true);
    case KeySlot::BackwardFrom: return sql::keyScan(file, key, false, true);
    case KeySlot::Highest: return sql::highestNumber(file, key);
    case KeySlot::Other: return sql::otherWithKey(file, key);
    case KeySlot::PerKey: break;
  }
  return {};
}

constexpr std::size_t fixedSlots = static_cast<std::size_t>(Slot::Fixed);
constexpr std::size_t slotsPerKey = static_cast<std::size_t>(KeySlot::PerKey);

}  // namespace

FileState::FileState(const File& f)
    : file(f), saved(f.layout().recordSize()), anchorRecord(f.layout().recordSize()),
      statements(fixedSlots + slotsPerKey * f.layout().keys().size(), nullptr),
      leadingStatements(f.layout().keys().size()), leadingRowsStatements(f.layout().keys().size()),
      deleteLeadingStatements(f.layout().keys().size()), copyRowsStatements(f.layout().keys().size()) {}

FileState::~FileState() { finalizeStatements(); }

sqlite3_stmt* FileState::statement(Slot slot) {
  sqlite3_stmt*& s = statements[static_cast<std::size_t>(slot)];
  if (!s) s = connection->prepare(fixedSql(file, slot), &file);
  return s;
}

sqlite3_stmt* FileState::statement(std::size_t key, KeySlot slot) {
  sqlite3_stmt*& s = statements[fixedSlots + key * slotsPerKey + static_cast<std::size_t>(slot)];
  if (!s) s = connection->prepare(keySql(file, key, slot), &file);
  return s;
}

sqlite3_stmt* FileState::leadingStatement(std::size_t key, std::size_t components) {
  std::vector<sqlite3_stmt*>& byCount = leadingStatements[key];
  if (byCount.size() <= components) byCount.resize(components + 1, nullptr);
  sqlite3_stmt*& s = byCount[components];
  if (!s) s = connection->prepare(sql::positionsByLeadingComponents(file, key, components), &file);
  return s;
}

sqlite3_stmt* FileState::leadingRowsStatement(std::size_t key, std::size_t components) {
  std::vector<sqlite3_stmt*>& byCount = leadingRowsStatements[key];
  if (byCount.size() <= components) byCount.resize(components + 1, nullptr);
  sqlite3_stmt*& s = byCount[components];
  if (!s) s = connection->prepare(sql::rowsByLeadingComponents(file, key, components, RecordsReadTogether), &file);
  return s;
}

sqlite3_stmt* FileState::copyRowsStatement(std::size_t key, std::size_t components) {
  std::vector<sqlite3_stmt*>& byCount = copyRowsStatements[key];
  if (byCount.size() <= components) byCount.resize(components + 1, nullptr);
  sqlite3_stmt*& s = byCount[components];
  if (!s) {
    constexpr auto unlimited = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
    s = connection->prepare(sql::rowsByLeadingComponents(file, key, components, unlimited), &file);
  }
  return s;
}

sqlite3_stmt* FileState::copyStatement(std::size_t key, std::size_t components, const File& to,
                                      const std::vector<int>& sourceOf) {
  std::vector<std::size_t> name{key, components, to.id()};
  name.insert(name.end(), sourceOf.begin(), sourceOf.end());
  sqlite3_stmt*& s =
      copyStatements[std::string(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(std::size_t))];
  if (!s) s = connection->prepare(sql::copyByLeadingComponents(file, key, components, to, sourceOf), &file);
  return s;
}

sqlite3_stmt* FileState::listedPositionsStatement(std::size_t key) {
  if (listedPositionsStatements.size() <= key) listedPositionsStatements.resize(key + 1, nullptr);
  sqlite3_stmt*& s = listedPositionsStatements[key];
  if (!s) s = connection->prepare(sql::positionsByFirstComponentIn(file, key), &file);
  return s;
}

sqlite3_stmt* FileState::listedCopyStatement(std::size_t key, const File& to, const std::vector<int>& sourceOf) {
  std::vector<std::size_t> name{key, std::numeric_limits<std::size_t>::max(), to.id()};
  name.insert(name.end(), sourceOf.begin(), sourceOf.end());
  sqlite3_stmt*& s =
      copyStatements[std::string(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(std::size_t))];
  if (!s) s = connection->prepare(sql::copyByFirstComponentIn(file, key, to, sourceOf), &file);
  return s;
}

sqlite3_stmt* FileState::deletePositionsStatement() {
  if (!deleteByPositions) deleteByPositions = connection->prepare(sql::deleteByPositions(file), &file);
  return deleteByPositions;
}

sqlite3_stmt* FileState::positionsRowsStatement() {
  if (!byPositions) byPositions = connection->prepare(sql::rowsByPositions(file, RecordsReadTogether), &file);
  return byPositions;
}

sqlite3_stmt* FileState::tallyStatement(std::size_t key, std::size_t components, std::size_t field) {
  sqlite3_stmt*& s = tallyStatements[{key, components, field}];
  if (!s) s = connection->prepare(sql::tallyByLeadingComponents(file, key, components, field), &file);
  return s;
}

sqlite3_stmt* FileState::listedFieldsStatement(std::size_t key, std::size_t components,
                                               const std::vector<std::size_t>& fields) {
  std::vector<std::size_t> name{key, components};
  name.insert(name.end(), fields.begin(), fields.end());
  sqlite3_stmt*& s = listedFieldsStatements[name];
  if (!s) s = connection->prepare(sql::heldRowsByLeadingComponents(file, key, components, fields), &file);
  return s;
}

sqlite3_stmt* FileState::listedAnyStatement(std::size_t key, bool range, const std::vector<std::size_t>& fields) {
  std::vector<std::size_t> name{key, range ? 1u : 0u};
  name.insert(name.end(), fields.begin(), fields.end());
  sqlite3_stmt*& s = listedAnyStatements[name];
  if (!s) {
    s = connection->prepare(range ? sql::rowsByFirstComponentRange(file, key, fields)
                                  : sql::rowsByFirstComponentIn(file, key, fields),
                            &file);
  }
  return s;
}

sqlite3_stmt* FileState::deleteRangeStatement(std::size_t key) {
  if (deleteRangeStatements.size() <= key) deleteRangeStatements.resize(key + 1, nullptr);
  sqlite3_stmt*& s = deleteRangeStatements[key];
  if (!s) s = connection->prepare(sql::deleteByFirstComponentRange(file, key), &file);
  return s;
}

sqlite3_stmt* FileState::deleteLeadingStatement(std::size_t key, std::size_t components) {
  std::vector<sqlite3_stmt*>& byCount = deleteLeadingStatements[key];
  if (byCount.size() <= components) byCount.resize(components + 1, nullptr);
  sqlite3_stmt*& s = byCount[components];
  if (!s) s = connection->prepare(sql::deleteByLeadingComponents(file, key, components), &file);
  return s;
}

sqlite3_stmt* FileState::fieldsStatement(const std::vector<std::size_t>& fields) {
  std::string name(reinterpret_cast<const char*>(fields.data()), fields.size() * sizeof(std::size_t));
  sqlite3_stmt*& s = fieldsStatements[name];
  if (!s) s = connection->prepare(sql::updateFields(file, fields), &file);
  return s;
}

void FileState::finalizeStatements() {
  if (connection) connection->listPausedRest();
  dropCursor();
  insertBound = false;
  for (sqlite3_stmt*& s : statements) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  for (auto& [name, s] : listedFieldsStatements) sqlite3_finalize(s);
  listedFieldsStatements.clear();
  for (auto& [name, s] : listedAnyStatements) sqlite3_finalize(s);
  listedAnyStatements.clear();
  for (auto& [name, s] : tallyStatements) sqlite3_finalize(s);
  tallyStatements.clear();
  for (auto* perKey : {&leadingStatements, &leadingRowsStatements, &deleteLeadingStatements, &copyRowsStatements}) {
    for (std::vector<sqlite3_stmt*>& byCount : *perKey) {
      for (sqlite3_stmt*& s : byCount) {
        sqlite3_finalize(s);
        s = nullptr;
      }
    }
  }
  for (auto* perKey : {&listedPositionsStatements, &deleteRangeStatements}) {
    for (sqlite3_stmt*& s : *perKey) {
      sqlite3_finalize(s);
      s = nullptr;
    }
  }
  for (sqlite3_stmt** s : {&byPositions, &deleteByPositions}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  for (auto& [fields, s] : fieldsStatements) sqlite3_finalize(s);
  fieldsStatements.clear();
  for (auto& [name, s] : copyStatements) sqlite3_finalize(s);
  copyStatements.clear();
}

void FileState::suspendCursor() {
  if (cursor) sqlite3_reset(cursor);
  cursor = nullptr;
}

void FileState::dropCursor() {
  suspendCursor();
  if (connection) connection->removeCursorOwner(this);
}

void FileState::rememberCurrent(sqlite3_int64 at, bool readJustNow) {
  detachAnchor();
  std::memcpy(saved.data(), file.buffer(), saved.size());
  position = at;
  current = true;
  if (readJustNow) noteRememberedNow();
  else noteRemembered(0, 0);
}

void FileState::rememberInShape(sqlite3_int64 at, const void* shape) {
  rememberCurrent(at);
  savedShape = shape;
}

unsigned char* FileState::savedInShape(const void* shape) {
  if (!shape || savedShape != shape) return nullptr;
  detachAnchor();
  return saved.data();
}

void FileState::rememberFromSaved(sqlite3_int64 at) {
  const void* shape = savedShape;
  std::memcpy(file.buffer(), saved.data(), saved.size());
  position = at;
  current = true;
  noteRememberedNow();
  savedShape = shape;
}

void FileState::noteRemembered(unsigned long long serial, sqlite3_int64 rowsWritten) {
  savedShape = nullptr;
  readInPart = false;
  rememberedSerial = serial;
  rememberedRowsWritten = rowsWritten;
}

void FileState::noteRememberedNow() {
  noteRemembered(connection->inTransaction() ? connection->transactionSerial() : 0, connection->rowsWritten());
}

bool FileState::storedAsRemembered() const {
  return current && rememberedSerial != 0 && connection->inTransaction() &&
         rememberedSerial == connection->transactionSerial() && rememberedRowsWritten == connection->rowsWritten();
}

void FileState::detachAnchor() {
  if (!anchorIsSaved) return;
  anchorRecord = saved;
  anchorIsSaved = false;
}

}  // namespace kv
