// The state of one file on one thread: open or not, its connection and
// statements, the current record and the position of NEXT and PREVIOUS.
// Internal to the data layer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/NumberClaims.h"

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

// The records a scan reads whole in one statement: a scan over many
// records reads them in turns of this many rather than hold them all.
constexpr std::size_t RecordsReadTogether = 512;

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
  Statement* statement(Slot slot);
  Statement* statement(std::size_t key, KeySlot slot);
  // The positions of the records whose first `components` components of
  // the key equal ?1..?n (sql::positionsByLeadingComponents), kept as the
  // other statements are: scans of a customer's invoices run thousands of
  // times in a posting.
  Statement* leadingStatement(std::size_t key, std::size_t components);
  // The first of the same records whole (sql::rowsByLeadingComponents,
  // limited to RecordsReadTogether).
  Statement* leadingRowsStatement(std::size_t key, std::size_t components);
  // Up to RecordsReadTogether records by their positions (sql::rowsByPositions).
  Statement* positionsRowsStatement();
  // Every one of the same records, all its fields, unlimited: CopyMatching's reading.
  Statement* copyRowsStatement(std::size_t key, std::size_t components);
  // The same records with their positions and each one's columns of
  // `fields` handed to a row sink bound as ?n+1 (sql::heldRowsByLeadingComponents),
  // unlimited: ScanMatchingFields' listing. Kept per key, count and set of
  // fields, because a run scans the same few ways once per customer.
  Statement* listedFieldsStatement(std::size_t key, std::size_t components, const std::vector<std::size_t>& fields);
  // The count and sum of one field over the records whose first
  // `components` components of the key equal ?1..?n
  // (sql::tallyByLeadingComponents).
  Statement* tallyStatement(std::size_t key, std::size_t components, std::size_t field);
  // The copy of the same records into `to` in one statement
  // (sql::copyByLeadingComponents), kept per target and set of fields;
  // nullptr with the error set when it cannot be prepared.
  Statement* copyStatement(std::size_t key, std::size_t components, const File& to, const std::vector<int>& sourceOf);
  // The same two for the records whose first component is among the values
  // of a JSON array (sql::positionsByFirstComponentIn, sql::copyByFirstComponentIn).
  Statement* listedPositionsStatement(std::size_t key);
  Statement* listedCopyStatement(std::size_t key, const File& to, const std::vector<int>& sourceOf);
  // The positions and the columns of `fields` of the records whose first
  // component is among the values of a list (sql::rowsByFirstComponentIn),
  // or whose first component lies in a range (`range`:
  // sql::rowsByFirstComponentRange), kept per key, form and set of fields.
  Statement* listedAnyStatement(std::size_t key, bool range, const std::vector<std::size_t>& fields);
  // The delete of the records whose first component lies in a range
  // (sql::deleteByFirstComponentRange), per key.
  Statement* deleteRangeStatement(std::size_t key);
  // The delete of the records at a list of positions (sql::deleteByPositions).
  Statement* deletePositionsStatement();
  // The delete of the same records (sql::deleteByLeadingComponents).
  Statement* deleteLeadingStatement(std::size_t key, std::size_t components);
  // The update of just the columns of `fields` (sql::updateFields), kept
  // per set of fields: a program that saves a record changes the same few
  // fields each time.
  Statement* fieldsStatement(const std::vector<std::size_t>& fields);
  void finalizeStatements();
  void suspendCursor() override;
  void dropCursor();

  // The record in the buffer is now the stored one at `position`, read or
  // written just now; `readJustNow` false when it was read some time ago
  // (a view's sorted rows), so that storedAsRemembered cannot vouch for it.
  void rememberCurrent(std::int64_t position, bool readJustNow = true);
  // The same for a record read in part through `shape` (an object standing
  // for one set of fields for as long as the thread runs), already in the
  // buffer.
  void rememberInShape(std::int64_t position, const void* shape);
  // `saved`, for the next record read through `shape` to be written into,
  // when it holds the last one read through it (its other fields as CLEAR
  // leaves them): the fields `shape` reads then make it that record, which
  // rememberFromSaved puts into the buffer. Otherwise nullptr.
  unsigned char* savedInShape(const void* shape);
  void rememberFromSaved(std::int64_t position);
  // Notes the connection's transaction serial and rows written as they
  // stood when the current record was read, for storedAsRemembered.
  void noteRemembered(unsigned long long serial, std::int64_t rowsWritten);
  void noteRememberedNow();
  // Whether the current record is surely still stored as `saved` holds it:
  // it was read or written in the transaction still open, which holds the
  // write lock so that no other station can write, and no row was written
  // through this connection since (nor rolled back). False does not mean
  // that it changed: only that it must be read again to know.
  bool storedAsRemembered() const;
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
  std::int64_t position = 0;
  // Its fields as stored. Whatever changes it notes the change
  // (noteRemembered), or storedAsRemembered could vouch for the wrong
  // record; the note also forgets savedShape.
  std::vector<unsigned char> saved;
  const void* savedShape = nullptr;  // see savedInShape
  // The buffer holds the current record read in part (a view's ReadFields),
  // the other fields cleared: PUT refuses to write it back. The note of a
  // change forgets it too.
  bool readInPart = false;
  std::vector<unsigned char> reread;  // PUT's second reading of it, kept to spare an allocation each time
  unsigned long long rememberedSerial = 0;  // the connection's transaction serial then; 0 outside one
  std::int64_t rememberedRowsWritten = 0;  // the connection's rows written then

  // The sequence of NEXT and PREVIOUS.
  bool sequenceSet = false;
  int key = -1;  // -1: record order
  Anchor anchor = Anchor::Ends;
  bool anchorIsSaved = false;    // the anchor is the current record in `saved`
  bool anchorInclusive = false;  // SET from values: a record equal to them comes next
  std::vector<unsigned char> anchorRecord;
  std::int64_t anchorPosition = 0;
  Statement* cursor = nullptr;  // stepping forward or backward
  // The connection's transaction serial (0 outside one) and rows written
  // when the cursor began: a row it reads may have been taken then.
  unsigned long long cursorSerial = 0;
  std::int64_t cursorRowsWritten = 0;
  bool cursorForward = true;
  std::size_t cursorRows = 0;  // the rows the cursor's statement gave

  // A number reserved by PrimeAutoInc: the placeholder record's position,
  // and the claim on the number for a file whose reservations are claimed.
  bool numberReserved = false;
  std::int64_t reservedPosition = 0;
  NumberClaim reservationClaim;

  // The unique key of the last error 40; -1 when unknown.
  int duplicateKey = -1;

  std::vector<std::string> scratch;
  // The record last bound to the insert statement, whose parameters still
  // hold it (insertBound), and the texts bound from it.
  std::vector<unsigned char> inserted;
  bool insertBound = false;
  std::vector<std::string> insertScratch;
  std::vector<std::unique_ptr<Statement>> statements;
  // Per key, by the number of leading components.
  std::vector<std::vector<std::unique_ptr<Statement>>> leadingStatements;
  std::vector<std::vector<std::unique_ptr<Statement>>> leadingRowsStatements;
  std::vector<std::vector<std::unique_ptr<Statement>>> deleteLeadingStatements;
  std::vector<std::vector<std::unique_ptr<Statement>>> copyRowsStatements;
  // Per key.
  std::vector<std::unique_ptr<Statement>> listedPositionsStatements;
  std::vector<std::unique_ptr<Statement>> deleteRangeStatements;
  std::map<std::vector<std::size_t>, std::unique_ptr<Statement>> listedFieldsStatements;
  std::map<std::vector<std::size_t>, std::unique_ptr<Statement>> listedAnyStatements;
  std::map<std::vector<std::size_t>, std::unique_ptr<Statement>> tallyStatements;
  std::unique_ptr<Statement> byPositions;
  std::unique_ptr<Statement> deleteByPositions;
  // By the set of fields, as their indexes' bytes.
  std::unordered_map<std::string, std::unique_ptr<Statement>> fieldsStatements;
  // The partial reads, by key, components and set of fields (key SIZE_MAX
  // for the read by positions).
  // The copies in one statement, by key, components (SIZE_MAX for a
  // listed first component), target and fields.
  std::unordered_map<std::string, std::unique_ptr<Statement>> copyStatements;
};

}  // namespace kv
