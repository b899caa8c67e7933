// Fault injection for tests: make a file's next open, create, key rebuild,
// read, write, transaction start or commit fail with a given error code, so that every error
// branch of every procedure can be shown.
//
// A fault is used up by the first matching operation of any thread; faults
// for one file and operation are used in the order they were set.
#pragma once

#include <string>

namespace kv {

class File;

enum class FileOperation {
  Open,    // OPEN (and so FILEMANAGER::Open, OpenDataFile ...)
  Create,  // CREATE
  Build,   // BUILD: rebuilding the keys
  Read,    // GET, NEXT, PREVIOUS, RECORDS
  Write,   // ADD, PUT, DELETE, EMPTY, numbering a new record
  Begin,   // LOGOUT of a transaction whose first file it is
  Commit,  // COMMIT (set for any file: a transaction spans files)
};

// The next `operation` on `file` fails with `code`. For code 90 the driver's
// own code and message may be given (FILEERRORCODE(), FILEERROR()).
void FailNext(const File& file, FileOperation operation, int code, const std::string& driverCode = "",
              const std::string& driverMessage = "");
// The same for the next `operation` on `file` made inside a transaction
// (InTransaction()): a read that a procedure makes before its writes as
// well as among them fails only among them.
void FailNextInTransaction(const File& file, FileOperation operation, int code, const std::string& driverCode = "",
                           const std::string& driverMessage = "");
// The n-th `operation` (counting from 1) of any file made inside a
// transaction fails with `code`, the n-1 before it holding: a test that
// fails each write of a piece of work in turn, n = 1, 2, ... until the work
// holds, shows it all-or-nothing at every one.
void FailNthInTransaction(int n, FileOperation operation, int code, const std::string& driverCode = "",
                          const std::string& driverMessage = "");
// The next COMMIT of any thread fails with `code` (the transaction is rolled back).
void FailNextCommit(int code);
// Forgets every fault not yet used.
void ClearFaults();

// For the data layer: when a fault is set for this operation, uses it up,
// sets the error state and returns true.
bool TakeFault(const File* file, FileOperation operation);

// A point at which a program killed there leaves the company's files as
// they then are: just before a write (a record added, changed or deleted,
// a batch of inserts, a copy, an emptying; `operation` Write, `file` the
// file written) or before a commit (`operation` Commit, `file` the files of
// the transaction).
struct WritePoint {
  FileOperation operation = FileOperation::Write;
  std::string file;
};

// While a watch is set, every thread calls it at each write point, before
// the write or commit runs: a test takes the files as a kill there would
// leave them. Set by one test at a time.
void WatchWritePoints(void (*watch)(const WritePoint& point, void* context), void* context);
void StopWatchingWritePoints();

// For the data layer: tells the watch, if one is set, of a write point.
void NoteWritePoint(FileOperation operation, const File* file);
void NoteCommitPoint(const std::string& files);

}  // namespace kv
