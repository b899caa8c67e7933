// LOGOUT, COMMIT and ROLLBACK.
#include <cmath>
#include <string>

#include "platform/data/FailedWrites.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ThreadFiles.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace {

void rollBack(Connection& c) {
  // Reads that step across a rollback would fail; they go on from their
  // anchors afterwards.
  c.suspendCursors();
  c.rollback();
  RestoreReservationsAfterRollback(ThreadFiles::current());
}

// Rolls back after a failed commit; the commit's error stays the thread's.
void rollBackKeepingError(Connection& c) {
  ErrorSnapshot error = SaveError();
  if (c.inTransaction()) rollBack(c);
  RestoreError(error);
}

std::string namesOf(std::span<File* const> files) {
  std::string names;
  for (const File* file : files) names += (names.empty() ? "" : ", ") + std::string(file->name());
  return names;
}

// Checks the whole list before anything is locked, so a refusal leaves the thread as it was apart
// from its error.
void beginTransaction(double seconds, std::span<File* const> files) {
  ClearError();
  ThreadFiles& t = ThreadFiles::current();
  if (t.transaction) {
    SetError(ErrorCode::LogoutActive);
    return;
  }
  Connection* c = nullptr;
  const File* first = nullptr;
  for (File* file : files) {
    FileState& s = StateOf(*file);
    if (!s.open) {
      SetError(ErrorCode::FileNotOpen, file);
      return;
    }
    // One begin and one commit cover all the files, so each must be on the same connection as the
    // one before it.
    if (c && s.connection != c) {
      SetDriverError("0", "the files of one transaction must be in one data folder", file);
      return;
    }
    c = s.connection;
    if (!first) first = file;
  }
  // An empty list of files ends here, with no connection to begin on.
  if (!c) {
    SetError(ErrorCode::FileNotOpen);
    return;
  }
  if (TakeFault(first, FileOperation::Begin)) return;
  c->suspendCursors();
  int usual = c->lockWait();
  // The wait is set in milliseconds, 2.5 seconds becoming 2500, and holds for this begin alone:
  // the usual one is put back whether or not it succeeded.
  c->setLockWait(static_cast<int>(std::lround(seconds * 1000)));
  bool begun = c->begin(first);
  c->setLockWait(usual);
  // A begin that failed records nothing, so a COMMIT after it is refused with NoLogoutActive.
  if (begun) {
    t.transaction = c;
    t.transactionFiles = namesOf(files);
  }
}

void commitTransaction(ThreadFiles& t) {
  ClearError();
  Connection* c = t.transaction;
  if (!c) {
    SetError(ErrorCode::NoLogoutActive);
    return;
  }
  // Cleared before the outcome is known: whether the commit holds or fails, the thread can LOGOUT
  // again.
  t.transaction = nullptr;
  // An injected fault has to undo the writes just as a real failure does.
  if (TakeFault(nullptr, FileOperation::Commit)) {
    rollBackKeepingError(*c);
    return;
  }
  NoteCommitPoint(t.transactionFiles);
  if (!c->commit(nullptr)) {
    rollBackKeepingError(*c);
    return;
  }
  LetGoOfClaimsAfterCommit(t);
}

}  // namespace

void LetGoOfClaimsAfterCommit(ThreadFiles& t) {
  for (ThreadFiles::ClaimUntilCommit& kept : t.claimsUntilCommit) kept.claim.release();
  t.claimsUntilCommit.clear();
}

void RestoreReservationsAfterRollback(ThreadFiles& t) {
  for (ThreadFiles::ClaimUntilCommit& kept : t.claimsUntilCommit) {
    FileState& s = *kept.state;
    // A file that reserved another number since keeps that one.
    if (s.numberReserved || !s.open) {
      kept.claim.release();
      continue;
    }
    s.numberReserved = true;
    s.reservedPosition = kept.position;
    // The file's state owns the claim from here on; clearing the list below drops only the emptied
    // entry.
    s.reservationClaim = std::move(kept.claim);
  }
  t.claimsUntilCommit.clear();
}

// A transaction that cannot begin and a commit that fails are kept among
// the write failures: the writes the caller meant to make did not hold.
void LOGOUT(double seconds, std::span<File* const> files) {
  // A second LOGOUT inside an open transaction is noted as a failure too, and the open one goes
  // on.
  beginTransaction(seconds, files);
  if (ERRORCODE() != ErrorCode::NoError) NoteFailedWrite("A transaction on " + namesOf(files) + " could not begin");
}

void COMMIT() {
  ThreadFiles& t = ThreadFiles::current();
  // The names outlast their transaction, so they are taken only while one is open; an empty string
  // then marks a COMMIT that had none.
  std::string files = t.transaction ? t.transactionFiles : std::string();
  commitTransaction(t);
  if (ERRORCODE() == ErrorCode::NoError) return;
  NoteFailedWrite(files.empty() ? std::string("A commit without a transaction was refused")
                                : "The transaction on " + files + " could not be committed; its writes were undone");
}

void ROLLBACK() {
  ClearError();
  ThreadFiles& t = ThreadFiles::current();
  Connection* c = t.transaction;
  if (!c) {
    SetError(ErrorCode::NoLogoutActive);
    return;
  }
  t.transaction = nullptr;
  rollBack(*c);
}

bool InTransaction() { return ThreadFiles::current().transaction != nullptr; }

bool RollBackUnfinishedTransaction(const std::string& why) {
  ThreadFiles& t = ThreadFiles::current();
  if (!t.transaction) return false;
  std::string files = t.transactionFiles;
  // ROLLBACK clears the thread's error first, so a caller that still needs an earlier error must
  // save it before coming here.
  ROLLBACK();
  NoteWriteFailure("The transaction on " + files + " was rolled back: " + why);
  return true;
}

}  // namespace kv
