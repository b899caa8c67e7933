// The state of one file on one thread: open or not, its connection and
// statements, the current record and the position of NEXT and PREVIOUS.
// Internal to the data layer.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/data/Connection.h"

namespace kv {

class File;

// Statements a file keeps prepared; the per-key ones follow the fixed ones.
enum class Slot : std::size_t {
  Insert,
  UpdateUnchanged,
  UpdateAt,
  Delete,
  ByPosition,
  Count,
  FileForward,
  FileBackward,
  FileForwardFrom,
  FileBackwardFrom,
  Fixed,  // the number of fixed slots
};
enum class KeySlot : std::size_t {
  ByKey,
  Forward,
  Backward,
  ForwardFrom,
  BackwardFrom,
  Highest,
  Other,
  PerKey,  // the number of slots per key
};

// Where the next NEXT or PREVIOUS goes on from.
enum class Anchor {
  Ends,       // from the first record (NEXT) or the last (PREVIOUS)
  Values,     // from the key values in `anchor`, the position `anchorPosition`
  Beyond,     // past the end, after NEXT ran out (PREVIOUS reads the last record)
  Before,     // before the start, after PREVIOUS ran out (NEXT reads the first record)
};

struct FileState final : CursorOwner {
  explicit FileState(const File& file);
  ~FileState();
  FileState(const FileState&) = delete;
  FileState& operator=(const FileState&) = delete;

  // A prepared statement of a slot (made on first use); nullptr with the
  // error state set when it cannot be prepared.
  sqlite3_stmt* statement(Slot slot);
  sqlite3_stmt* statement(std::size_t key, KeySlot slot);
  // The positions of the records whose first `components` components of
  // the key equal ?1..?n (sql::positionsByLeadingComponents), kept as the
  // other statements are: scans of a customer's invoices run thousands of
  // times in a posting.
  sqlite3_stmt* leadingStatement(std::size_t key, std::size_t components);
  void finalizeStatements();
  void suspendCursor() override;
  void dropCursor();

  // The record in the buffer is now the stored one at `position`.
  void rememberCurrent(sqlite3_int64 position);
  // Keeps the sequence's anchor when the remembered record is about to change.
  void detachAnchor();
  const unsigned char* anchorBytes() const { return anchorIsSaved ? saved.data() : anchorRecord.data(); }

  const File& file;
  Connection* connection = nullptr;
  bool open = false;
  bool readOnly = false;
  int recoverSeconds = 0;  // SEND "Recover=n": wait this long at the next open

  // The current record: the last one read or written.
  bool current = false;
  sqlite3_int64 position = 0;
  std::vector<unsigned char> saved;  // its fields as stored

  // The sequence of NEXT and PREVIOUS.
  bool sequenceSet = false;
  int key = -1;  // -1: record order
  Anchor anchor = Anchor::Ends;
  bool anchorIsSaved = false;    // the anchor is the current record in `saved`
  bool anchorInclusive = false;  // SET from values: a record equal to them comes next
  std::vector<unsigned char> anchorRecord;
  sqlite3_int64 anchorPosition = 0;
  sqlite3_stmt* cursor = nullptr;  // stepping forward or backward
  bool cursorForward = true;

  // A number reserved by PrimeAutoInc: the placeholder record's position.
  bool numberReserved = false;
  sqlite3_int64 reservedPosition = 0;

  // The unique key of the last error 40; -1 when unknown.
  int duplicateKey = -1;

  std::vector<std::string> scratch;
  std::vector<sqlite3_stmt*> statements;
  // Per key, by the number of leading components.
  std::vector<std::vector<sqlite3_stmt*>> leadingStatements;
};

}  // namespace kv
