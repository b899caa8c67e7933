// What the data layer keeps per thread: its connections and the state of
// each file on this thread. Internal to the data layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/File.h"
#include "platform/data/FileState.h"

namespace kv {

struct ThreadFiles {
  // File states go before the connections their statements belong to.
  ~ThreadFiles();

  static ThreadFiles& current();

  std::unordered_map<std::string, std::unique_ptr<Connection>> connections;
  std::vector<std::unique_ptr<FileState>> files;  // by File::id()
  Connection* transaction = nullptr;              // the connection of this thread's LOGOUT
  std::string transactionFiles;                   // its files' names, "ARCust, Notes", for messages
  // The claims on the reserved numbers that records written in the open
  // transaction took: each lasts until the transaction ends. A commit lets
  // go of it; a rollback brings back the placeholder the record was
  // written into, and the claim becomes its reservation again.
  struct ClaimUntilCommit {
    FileState* state;
    std::int64_t position;
    NumberClaim claim;
  };
  std::vector<ClaimUntilCommit> claimsUntilCommit;
};

// The end of the thread's transaction for the claims its writes took.
void LetGoOfClaimsAfterCommit(ThreadFiles& t);
void RestoreReservationsAfterRollback(ThreadFiles& t);

// The calling thread's state of `file`.
FileState& StateOf(const File& file);

// The calling thread's state of `file` when the file is open and may be
// written (ADD's first checks); nullptr with the error set when not.
FileState* WritableStateOf(const File& file);

// After error 40 on the record in the file's buffer (stored at
// `ownPosition`, or 0 when not stored): which unique key another record
// already holds; -1 when none is found.
int DuplicateKeyOf(FileState& state, std::int64_t ownPosition);

// The calling thread's record buffer of the file, as the record codec reads
// and writes it.
inline unsigned char* bufferOf(const File& file) { return static_cast<unsigned char*>(file.buffer()); }

}  // namespace kv
