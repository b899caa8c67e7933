/*
 * Hands out one connection per data folder from the calling thread's own table, on whichever
 * engine the folder's settings select, and does the bookkeeping both engines share. Running SQL,
 * beginning and committing first let the paused listings read to their end, then pass to the
 * engine's own part. Row watches and cursor owners are held as plain pointers, so whoever
 * registers one must take it off before it dies.
 */
#include "platform/data/Connection.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <strings.h>

#include "platform/data/DatabaseSettings.h"
#include "platform/data/FileErrors.h"
#include "platform/data/PostgresEngine.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

// With a setting of 0.5, a wait of 5000 asked for becomes 500, while one of 200 stays 200.
int LockWaitInForce(int askedMs) {
  const char* setting = std::getenv("KORVANE_LOCK_WAIT");
  if (!setting || !*setting) return askedMs;
  char* end = nullptr;
  double seconds = std::strtod(setting, &end);
  // Trailing text ("0.5s"), a negative number or a NaN leaves the wait as asked; the negated
  // comparison is what catches the NaN.
  if (*end != '\0' || !(seconds >= 0)) return askedMs;
  return static_cast<int>(std::min<double>(askedMs, std::lround(seconds * 1000)));
}

// An inner quote is doubled, so a"b becomes "a""b".
std::string QuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void Statement::bindStored(int param, const StoredValue& value, bool copied) {
  switch (value.type) {
    case StoredType::Integer: bindInteger(param, value.integer); break;
    case StoredType::Real: bindReal(param, value.real); break;
    case StoredType::Text: bindText(param, value.bytes, copied); break;
    case StoredType::Blob: bindBlob(param, value.bytes.data(), value.bytes.size(), copied); break;
    case StoredType::Null: bindNull(param); break;
  }
}

// A connection already in the table is returned whatever `create` says. A failed open stores
// nothing, so the next call tries again. The table keeps ownership of the result.
Connection* Connection::of(const std::string& folder, bool create, const File* file) {
  auto& connections = ThreadFiles::current().connections;
  auto it = connections.find(folder);
  if (it != connections.end()) return it->second.get();
  std::unique_ptr<Connection> connection = open(folder, create, file);
  if (!connection) return nullptr;
  return connections.emplace(folder, std::move(connection)).first->second.get();
}

// The folder alone is not enough: it may have been closed and opened again, leaving a newer
// connection under the same name.
Connection* Connection::stillOpen(const std::string& folder, std::uint64_t id) {
  auto& connections = ThreadFiles::current().connections;
  auto it = connections.find(folder);
  return it != connections.end() && it->second->id() == id ? it->second.get() : nullptr;
}

std::unique_ptr<Connection> Connection::open(const std::string& folder, bool create, const File* file) {
  std::optional<ServerSettings> server = ServerOf(folder);
  if (server) return PostgresConnection::open(folder, *server, create, file);
  return SqliteConnection::open(folder, create, file);
}

Connection::Connection(std::string folder) : folder_(std::move(folder)) {
  // Atomic because threads open connections side by side; numbering starts at 1.
  static std::atomic<std::uint64_t> made{0};
  id_ = ++made;
}

Connection::~Connection() = default;

bool Connection::exec(const std::string& sql, const File* file) {
  listPausedRest();
  return execute(sql, file);
}

bool Connection::begin(const File* file) {
  // The serial moves on before the engine tries to begin, so it changes even when the begin fails.
  transactionEnded();
  listPausedRest();
  return beginWriting(file);
}

bool Connection::commit(const File* file) {
  listPausedRest();
  return commitWrites(file);
}

void Connection::rollback() { rollBackWrites(); }

void Connection::beforeWrite() {
  listPausedRest();
  if (!inTransaction()) suspendCursors();
}

void Connection::suspendCursors() {
  listPausedRest();
  for (CursorOwner* owner : cursorOwners_) owner->suspendCursor();
}

void Connection::addPausedListing(PausedListing* listing) { pausedListings_.push_back(listing); }

void Connection::removePausedListing(PausedListing* listing) {
  pausedListings_.erase(std::remove(pausedListings_.begin(), pausedListings_.end(), listing), pausedListings_.end());
}

// Each listing takes itself off as it ends.
void Connection::listPausedRest() {
  while (!pausedListings_.empty()) pausedListings_.back()->listRest();
}

// An owner may register repeatedly and is still suspended once.
void Connection::addCursorOwner(CursorOwner* owner) {
  if (std::find(cursorOwners_.begin(), cursorOwners_.end(), owner) == cursorOwners_.end())
    cursorOwners_.push_back(owner);
}

void Connection::removeCursorOwner(CursorOwner* owner) {
  cursorOwners_.erase(std::remove(cursorOwners_.begin(), cursorOwners_.end(), owner), cursorOwners_.end());
}

void Connection::noteRowWritten(std::string_view table, std::int64_t rowid) {
  // Counted even when no watch is on: with 10 rows written and 8 noted here, unwatchedChanges()
  // gives 2.
  ++rowsSeen_;
  for (RowWatch* watch : watches_) {
    const std::string& watched = *watch->table;
    // The lengths are compared first, so that a name that merely starts like the other does not
    // match; `table` need not end in a null.
    if (watched.size() == table.size() && ::strncasecmp(watched.data(), table.data(), table.size()) == 0)
      watch->written.insert(rowid);
  }
}

void Connection::watchWrites(RowWatch* watch) { watches_.push_back(watch); }

void Connection::unwatchWrites(RowWatch* watch) {
  watches_.erase(std::remove(watches_.begin(), watches_.end(), watch), watches_.end());
}

bool Connection::takeClaim(std::string_view, std::string_view, const File*) { return false; }

void Connection::releaseClaim(std::string_view, std::string_view) {}

// Nothing means unknown here, which callers must not take for "not held".
std::optional<bool> Connection::claimHeld(std::string_view, std::string_view) { return std::nullopt; }

std::optional<bool> Connection::claimLeftBehind(std::string_view, std::string_view) { return std::nullopt; }

// lockWait() keeps answering the wait asked for; the engine alone gets the capped one.
void Connection::setLockWait(int milliseconds) {
  lockWaitMs_ = milliseconds;
  applyLockWait(LockWaitInForce(milliseconds));
}

}  // namespace kv
