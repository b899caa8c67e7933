// OPEN, CLOSE, CREATE, BUILD, EMPTY and SEND.
#include <cstdlib>

#include "platform/data/DataFolder.h"
#include "platform/data/FailedWrites.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Schema.h"
#include "platform/data/ThreadFiles.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// Resets the cursor, current record, sequence and reservation flag together, so that an open file
// starts without traces of its previous use.
void forgetPosition(FileState& s) {
  s.dropCursor();
  s.current = false;
  s.sequenceSet = false;
  s.anchor = Anchor::Ends;
  s.anchorIsSaved = false;
  s.numberReserved = false;
}

}  // namespace

void OPEN(File& file, int mode) {
  FileState& s = StateOf(file);
  // This test comes before anything is changed: a second OPEN leaves position and mode alone, and
  // FILEMANAGER relies on the code to learn that someone else holds the file open.
  if (s.open) {
    SetError(ErrorCode::FileAlreadyOpen, &file);
    return;
  }
  ClearError();
  if (TakeFault(&file, FileOperation::Open)) return;
  Connection* c = Connection::of(DataFolder(), false, &file);
  if (!c) return;
  // The wait is in milliseconds: "Recover=10" gives 10000. Without a positive setting the
  // connection's own wait applies.
  int lockWait = s.recoverSeconds > 0 ? s.recoverSeconds * 1000 : c->lockWait();
  if (!BringSchemaUpToDate(*c, file, lockWait)) return;
  // Cleared only once the schema step has succeeded, so a failed open keeps the setting for the
  // next try.
  s.recoverSeconds = 0;
  // Statements prepared on another connection (another data folder) go.
  if (s.connection != c) s.finalizeStatements();
  s.connection = c;
  s.open = true;
  // Only the low four bits of the mode are compared; higher bits have no effect here.
  s.readOnly = (mode & 0x0F) == AccessMode::ReadOnly;
  forgetPosition(s);
  // Paired with removeUser in CLOSE; CloseIdleConnections leaves a connection alone until it is
  // idle.
  c->addUser();
}

void CLOSE(File& file) {
  FileState& s = StateOf(file);
  ClearError();
  // Closing a file that is not open counts as success, as the error was cleared just before.
  if (!s.open) return;
  // A number reserved and never used would leave its placeholder behind.
  ReleaseAutoNumber(file);
  // Must follow the release of the reserved number, since it clears the flag that says one is
  // reserved.
  forgetPosition(s);
  s.open = false;
  s.connection->removeUser();
}

bool IsOpen(const File& file) { return StateOf(file).open; }

void CREATE(File& file) {
  ClearError();
  if (TakeFault(&file, FileOperation::Create)) return;
  Connection* c = Connection::of(DataFolder(), true, &file);
  if (!c) return;
  CreateSchema(*c, file);
}

void BUILD(File& file) {
  ClearError();
  if (TakeFault(&file, FileOperation::Build)) return;
  Connection* c = Connection::of(DataFolder(), false, &file);
  if (!c) return;
  RebuildIndexes(*c, file);
}

namespace {

void emptyFile(File& file) {
  FileState& s = StateOf(file);
  ClearError();
  if (!s.open) {
    SetError(ErrorCode::FileNotOpen, &file);
    return;
  }
  if (s.readOnly) {
    SetError(ErrorCode::AccessDenied, &file);
    return;
  }
  if (TakeFault(&file, FileOperation::Write)) return;
  NoteWritePoint(FileOperation::Write, &file);
  s.connection->beforeWrite();
  // The current record is dropped only when the statement succeeds; after a failure it stays.
  if (s.connection->exec(s.connection->emptyTableStatement(file.table()), &file)) s.current = false;
}

}  // namespace

// The work sits in emptyFile so that each of its early returns passes through this one check and
// is noted.
void EMPTY(File& file) {
  emptyFile(file);
  if (ERRORCODE() != ErrorCode::NoError)
    NoteFailedWrite("The records of " + std::string(file.name()) + " could not be removed");
}

std::string SEND(File& file, std::string_view command) {
  ClearError();
  std::size_t equals = command.find('=');
  std::string name = UPPER(TRIM(command.substr(0, equals)));
  // "Recover = 10" gives the name RECOVER and the value 10. Without an equals sign the value is
  // empty, and RECOVER then just answers the present setting.
  std::string value = equals == std::string_view::npos ? std::string() : TRIM(command.substr(equals + 1));
  FileState& s = StateOf(file);
  if (name == "RECOVER") {
    if (!value.empty()) s.recoverSeconds = std::atoi(value.c_str());
    return std::to_string(s.recoverSeconds);
  }
  if (name == "QUICKSCAN") return value.empty() ? "on" : value;
  return {};
}

void CloseIdleConnections() {
  ThreadFiles& t = ThreadFiles::current();
  for (auto it = t.connections.begin(); it != t.connections.end();) {
    Connection* connection = it->second.get();
    if (!connection->idle()) {
      ++it;
      continue;
    }
    // Closed files keep their statements for the next open; they go first.
    for (auto& state : t.files) {
      if (state && state->connection == connection) {
        state->finalizeStatements();
        // A later OPEN compares this pointer with its connection, so it must not go on pointing at
        // one that was destroyed.
        state->connection = nullptr;
      }
    }
    it = t.connections.erase(it);
  }
}

}  // namespace kv
