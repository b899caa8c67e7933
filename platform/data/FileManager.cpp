/*
 * Wraps the file statements for one file: each operation runs its statement, then turns the
 * thread's ERRORCODE into a Level. The plain and Try forms differ in the report flag handed to the
 * shared helpers, which decides whether the error manager hears of a failure. Opens are counted,
 * and only the first open and the last close reach the file. The helpers read the error state
 * straight after the statement, so nothing that resets it may come between.
 */
#include "platform/data/FileManager.h"

#include "platform/data/FileErrors.h"
#include "platform/runtime/Message.h"

namespace kv {

// Close is virtual: an override must still lower the count, or this loop would not end.
void FILEMANAGER::Kill() {
  while (openCount_ > 0) Close();
}

// Only the first open can fail; later ones just raise the count, and each needs its own Close.
int FILEMANAGER::Open() {
  if (openCount_ > 0) {
    ++openCount_;
    return Level::Benign;
  }
  return openFile(true);
}

int FILEMANAGER::TryOpen() {
  if (openCount_ > 0) {
    ++openCount_;
    return Level::Benign;
  }
  return openFile(false);
}

int FILEMANAGER::Close() {
  if (openCount_ == 0) return Level::Notify;
  // After two opens the first Close only takes the count from 2 to 1; the second reaches 0 and
  // closes the file, if this manager opened it.
  if (--openCount_ == 0 && closesFile_) CLOSE(*file_);
  return Level::Benign;
}

// Adds no count when the file is already open, so repeated calls do not call for repeated Closes.
int FILEMANAGER::UseFile() { return openCount_ > 0 ? Level::Benign : Open(); }

// Each recovery step ends in another OPEN, whose code the next test reads. A file just created can
// thus still go through the key rebuild, and whatever code remains at the end decides the result.
int FILEMANAGER::openFile(bool report) {
  OPEN(*file_, OpenMode);
  if (ERRORCODE() == ErrorCode::FileLocked) {
    // Another process holds the file while it brings it up to date; wait
    // for it a while longer once.
    SEND(*file_, "Recover=" + std::to_string(LockRecover));
    OPEN(*file_, OpenMode);
  }
  // With Create off, the code stays FileNotFound and reportOpenFailure picks the message for it.
  if (ERRORCODE() == ErrorCode::FileNotFound && Create) {
    CREATE(*file_);
    if (ERRORCODE() != 0) {
      if (report) return Errors().ThrowFile(Msg::CreateFailed, Name());
      return Level::Notify;
    }
    OPEN(*file_, OpenMode);
  }
  if (ERRORCODE() == ErrorCode::KeysMustBeRebuilt) {
    BUILD(*file_);
    if (ERRORCODE() != 0) {
      if (report) return Errors().ThrowFile(Msg::RebuildKeyFailed, Name());
      return Level::Notify;
    }
    OPEN(*file_, OpenMode);
  }
  int code = ERRORCODE();
  if (code != 0 && code != ErrorCode::FileAlreadyOpen) return reportOpenFailure(report);
  // A file its caller opened itself stays the caller's: closing it at the
  // manager's last Close would take it from under the caller.
  closesFile_ = code != ErrorCode::FileAlreadyOpen;
  ++openCount_;
  return Level::Benign;
}

int FILEMANAGER::reportOpenFailure(bool report) {
  if (!report) return Level::Notify;
  switch (ERRORCODE()) {
    case ErrorCode::FileNotFound: return Errors().ThrowFile(Msg::CreateNotAllowed, Name());
    case ErrorCode::InvalidRecordDeclaration: return Errors().ThrowFile(Msg::InvalidFile, Name());
    default: return Errors().ThrowFile(Msg::OpenFailed, Name());
  }
}

int FILEMANAGER::afterRead(bool report) {
  int code = ERRORCODE();
  if (code == 0) return Level::Benign;
  // Running out of records is how a sequence ends, not a failure to report.
  if (report && code != ErrorCode::RecordNotAvailable) Errors().ThrowFile(Msg::FetchFailed, Name());
  return Level::Notify;
}

int FILEMANAGER::Fetch(const Key& key) {
  GET(*file_, key);
  return afterRead(true);
}

int FILEMANAGER::TryFetch(const Key& key) {
  GET(*file_, key);
  return afterRead(false);
}

int FILEMANAGER::Next() {
  NEXT(*file_);
  return afterRead(true);
}

int FILEMANAGER::TryNext() {
  NEXT(*file_);
  return afterRead(false);
}

int FILEMANAGER::Previous() {
  PREVIOUS(*file_);
  return afterRead(true);
}

int FILEMANAGER::TryPrevious() {
  PREVIOUS(*file_);
  return afterRead(false);
}

// Defaults go in before the number is reserved. If the reservation is given up, the answer is
// Notify and the buffer keeps the defaults.
int FILEMANAGER::PrimeRecord(bool suppressClear) {
  if (!suppressClear) CLEAR(*file_);
  PrimeFields();
  for (const KeyDecl& key : file_->layout().keys()) {
    if (key.autoNumber()) return PrimeAutoInc();
  }
  return Level::Benign;
}

// Asks again after each failed attempt, until a number is reserved or the answer is something
// other than RETRY.
int FILEMANAGER::PrimeAutoInc() {
  while (!ReserveAutoNumber(*file_)) {
    if (Errors().Message(Msg::AutoIncFailed, Name()) != Button::RETRY) return Level::Notify;
  }
  return Level::Benign;
}

int FILEMANAGER::TryPrimeAutoInc() { return ReserveAutoNumber(*file_) ? Level::Benign : Level::Notify; }

void FILEMANAGER::CancelAutoInc() { ReleaseAutoNumber(*file_); }

int FILEMANAGER::afterWrite(bool report, Msg failed) {
  int code = ERRORCODE();
  if (code == 0) return Level::Benign;
  if (!report) return Level::Notify;
  if (code == ErrorCode::DuplicateKey) {
    // A negative index means the key is not known, and the message then gets an empty key name.
    // Otherwise the name is built as prefix, colon, key name, such as "ARC:KEYCUSTOMERID".
    int key = DuplicateKeyIndex(*file_);
    std::string keyName = key < 0 ? std::string() : file_->prefix() + ":" + std::string(file_->layout().keys()[key].name);
    return Errors().ThrowMessage(Msg::DuplicateKey, keyName, Name());
  }
  if (code == ErrorCode::RecordChanged) return Errors().ThrowFile(Msg::RecordChanged, Name());
  return Errors().ThrowMessage(failed, ERROR(), Name());
}

int FILEMANAGER::Insert() {
  ADD(*file_);
  return afterWrite(true, Msg::AddFailed);
}

int FILEMANAGER::TryInsert() {
  ADD(*file_);
  return afterWrite(false, Msg::AddFailed);
}

int FILEMANAGER::Update() {
  PUT(*file_);
  return afterWrite(true, Msg::PutFailed);
}

int FILEMANAGER::TryUpdate() {
  PUT(*file_);
  return afterWrite(false, Msg::PutFailed);
}

int FILEMANAGER::Delete() {
  DELETE(*file_);
  return afterWrite(true, Msg::DeleteFailed);
}

int FILEMANAGER::TryDelete() {
  DELETE(*file_);
  return afterWrite(false, Msg::DeleteFailed);
}

}  // namespace kv
