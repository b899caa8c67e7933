// The runtime's file statements on the calling thread's record buffers.
//
// Each statement sets the thread's error state (FileErrors.h): ERRORCODE()
// is 0 after a success. The current record of a file is the last one read
// or written; PUT and DELETE act on it. NEXT and PREVIOUS read in the order
// the last SET chose: a key's order (key values, then record position) or
// record order (POSITION).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/FileErrors.h"

namespace kv {

// Access modes of OPEN: a read/write part plus a sharing part. Data files
// are always shared with other users here; the sharing part is accepted and
// not enforced.
namespace AccessMode {
constexpr int ReadOnly = 0x00;
constexpr int WriteOnly = 0x01;
constexpr int ReadWrite = 0x02;
constexpr int DenyAll = 0x10;
constexpr int DenyWrite = 0x20;
constexpr int DenyRead = 0x30;
constexpr int DenyNone = 0x40;
constexpr int Shared = ReadWrite | DenyNone;  // 66
}  // namespace AccessMode

// Opens the file in the current data folder (DataFolder()). Errors: 2 no
// such file (no database or no table yet), 5 access denied, 32 locked by
// another process (while its schema is brought up to date), 46 keys must be
// rebuilt, 47 the table does not match the declaration, 52 already open on
// this thread (it stays open), 90 the database is damaged or not one.
void OPEN(File& file, int mode = AccessMode::Shared);
void CLOSE(File& file);
// Creates the file's table and indexes (and the database when there is
// none). An existing table is kept with its records: emptying is EMPTY's.
void CREATE(File& file);
// Rebuilds the file's keys (indexes).
void BUILD(File& file);
// Deletes every record of an open file.
void EMPTY(File& file);
bool IsOpen(const File& file);

// The runtime's CLEAR: the buffer's text blank, numbers 0.
void CLEAR(File& file);

// SET(file): record order from the first record; SET(file, position): from
// that record; SET(key): key order from the start; SET(key, key): key order
// from the key values now in the buffer (the first record whose key is not
// below them).
void SET(File& file);
void SET(File& file, std::int64_t position);
void SET(const Key& key);
void SET(const Key& key, const Key& sameKey);
// Reads the next / previous record of the sequence into the buffer; 33 when
// there is none.
void NEXT(File& file);
void PREVIOUS(File& file);
// Reads the first record whose key equals the key values in the buffer; 35
// when there is none. GET does not move the NEXT/PREVIOUS sequence.
void GET(File& file, const Key& key);
// Reads the record at a position; 35 when there is none.
void GET(File& file, std::int64_t position);
// Writes the buffer as a new record; 40 when a unique key would repeat
// (nothing is written).
void ADD(File& file);
// Writes the buffer over the current record; 89 when another station
// changed or deleted it since it was read, 40 as ADD.
void PUT(File& file);
// Deletes the current record.
void DELETE(File& file);
// Number of records; 0 with error 37 when the file is not open.
std::int64_t RECORDS(File& file);
// Position of the current record (its record number); 0 when none.
std::int64_t POSITION(File& file);
// The file's name as messages spell it ("ARCust").
std::string NAME(const File& file);

// Driver commands: "Recover=n" (wait up to n seconds for another process's
// lock at the next open), "QUICKSCAN=on|off" (accepted; every scan is quick).
// Answers the setting's value, "" for a command it does not know.
std::string SEND(File& file, std::string_view command);

// Transactions. LOGOUT starts one over the files (all open, in one data
// folder), waiting up to `seconds` for other processes' locks: 32 when the
// wait runs out, 56 when this thread already has one. COMMIT makes its
// writes lasting (91 without a LOGOUT); ROLLBACK undoes them.
void LOGOUT(double seconds, std::span<File* const> files);
inline void LOGOUT(double seconds, std::initializer_list<File*> files) {
  LOGOUT(seconds, std::span<File* const>(files.begin(), files.size()));
}
template <class... F>
void LOGOUT(double seconds, F&... files) {
  LOGOUT(seconds, {&files...});
}
void COMMIT();
void ROLLBACK();
bool InTransaction();
// Undoes the thread's open transaction, if it has one, after something went
// wrong in the middle of it; its writes count among the failed ones, `why`
// saying what ended them. False when no transaction was open.
bool RollBackUnfinishedTransaction(const std::string& why);

// Numbering a new record (FILEMANAGER's PrimeAutoInc): sets the last
// component of the file's auto-numbered key in the buffer one above the
// highest stored under the same leading components, and writes the buffer
// at once as a placeholder record, so that no other station takes the
// number. The next ADD writes over the placeholder. False (error state set)
// on failure, or when the file has no auto-numbered key (error 47).
bool ReserveAutoNumber(File& file);
// Deletes the placeholder of a reserved number that will not be used.
void ReleaseAutoNumber(File& file);
bool HasReservedNumber(const File& file);
// The numbers of `file` (a file whose reservations are claimed) whose
// reservations were left behind (ReservedNumberLeftBehind), in order.
std::vector<std::int64_t> ReservedNumbersLeftBehind(const File& file);
// Forgets the reservation of `number` left behind, once its placeholder is
// gone or its record known to be saved.
void ForgetReservedNumberLeftBehind(const File& file, std::int64_t number);
// Whether a station, this one included, holds the reservation of `number`
// of `file`, a file whose reservations are claimed (NumberingDeclaration):
// the number's placeholder is a record being entered. A placeholder whose
// reservation nobody holds was left by a program that ended without saving
// the record or giving its number back. Asked of the data folder the file
// is open in (the session's when it is closed).
bool ReservedNumberHeld(const File& file, std::int64_t number);
// Whether the reservation of `number` of `file` (a file whose reservations
// are claimed) was left by a program that ended without saving the record
// or giving the number back: its claim is still there and nobody holds it.
// A number never claimed, or given back, was not left behind.
bool ReservedNumberLeftBehind(const File& file, std::int64_t number);

// The current record as it is stored (as last read or written), for the
// framework's checks of what a procedure changed; nullptr when there is none
// or it was read only in part.
const void* StoredRecord(const File& file);

// The positions of the records whose first `components` components of
// `key` equal those of `record` (a record of the key's layout), in key
// order: the children of a parent, for the framework's relations.
std::vector<std::int64_t> PositionsMatching(const Key& key, std::size_t components, const void* record);

// Deletes, in one step and without reading them, every record whose first
// `components` components of `key` equal those now in the file's buffer:
// what a scan of ScanMatching deleting each record it reads would delete.
// The number deleted; on failure (error state set, kept among the write
// failures) none is.
std::int64_t DeleteMatching(const Key& key, std::size_t components);

// Deletes, in one step, the records at `positions` (POSITION of each), so
// that a run that deletes the records it has dealt with need not delete
// them one by one. Positions with no record are passed over. The number
// deleted; on failure (error state set, kept among the write failures)
// none is.
std::int64_t DeletePositions(File& file, const std::vector<std::int64_t>& positions);

// A field of one file taken into the field at `to` of another file,
// declared alike (same type, size, digits and places): indexes into the
// two layouts.
struct FieldCopy {
  std::size_t from;
  std::size_t to;
};

// Adds to `to`, for every record of `key`'s file whose first `components`
// components of `key` equal those now in that file's buffer, in the key's
// order, the record in `to`'s buffer with the fields of `copies` taken from
// the record: what a scan of ScanMatching reading each record, copying those
// fields into `to`'s buffer and ADD would store, field for field, without
// decoding and encoding the values that are stored as this system stores
// them. A stored value that does not fit its field fails the copy as it
// fails the scan's read, whether it is copied or not. The records' positions,
// in that order, are added to `copied`. Both files must be open on one
// database, in two tables, the copied fields declared alike, with no number
// reserved in `to` (else error 47 and nothing is added). On failure (error
// state set, kept among the write failures) the records added before it
// stay: the copy belongs inside a transaction that is then rolled back. The
// buffers are left as they were.
bool CopyMatching(const Key& key, std::size_t components, File& to, std::span<const FieldCopy> copies,
                  std::vector<std::int64_t>& copied);

// CopyMatching of the records whose first component of `key`, a whole
// number, is one of `values`, all in the key's order: what CopyMatching
// with each value in the buffer in turn adds, as one statement. The values
// must be ascending, each once, and the key's first component a whole
// number (else error 47, nothing added). The buffers are left as they were.
bool CopyMatchingAny(const Key& key, std::span<const std::int64_t> values, File& to, std::span<const FieldCopy> copies,
                     std::vector<std::int64_t>& copied);

// The key of the last error 40 on this thread's file: which unique key
// would have repeated; -1 when unknown.
int DuplicateKeyIndex(const File& file);

// Closes this thread's database connections that no open file uses (tests
// and folder changes).
void CloseIdleConnections();

}  // namespace kv
