// FILEMANAGER: the framework's manager of one data file on one thread.
//
// Procedures open and close files through it (open counts: the file closes
// when the last user closes it, unless it was open already when the manager
// first opened it, a plain OPEN or another holder on the thread keeping it
// open: that holder closes it), read, add, change and delete records with
// the framework's error handling: the plain operations report a failure
// through the error manager (ERRORCLASS) and answer Level::Notify; the Try
// forms report nothing. Every operation answers Level::Benign (0) when done.
// A fatal error (a file that cannot be opened or created) ends the
// application (HALT) after its message.
#pragma once

#include "platform/data/ErrorClass.h"
#include "platform/data/File.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"

namespace kv {

class FILEMANAGER {
public:
  explicit FILEMANAGER(File& file) : file_(&file) {}
  virtual ~FILEMANAGER() = default;
  FILEMANAGER(const FILEMANAGER&) = delete;
  FILEMANAGER& operator=(const FILEMANAGER&) = delete;

  File& file() const { return *file_; }
  std::string Name() const { return NAME(*file_); }

  // A missing file is created when it is opened (else the message "File
  // Creation Not Allowed" ends the application).
  bool Create = true;
  int OpenMode = AccessMode::Shared;
  // Seconds to wait for another process's lock before an open gives up.
  int LockRecover = 10;

  void Init() { openCount_ = 0; }
  // Closes the file as often as it was opened (a file its holder had open
  // before stays open).
  void Kill();
  void SETERRORS(ERRORCLASS& errors) { errors_ = &errors; }
  ERRORCLASS& Errors() const { return errors_ ? *errors_ : GlobalErrors(); }

  virtual int Open();
  int TryOpen();
  virtual int Close();
  // Opens the file for a procedure that opened it lazily; Benign when open.
  int UseFile();
  int OpenCount() const { return openCount_; }

  int Fetch(const Key& key);
  int TryFetch(const Key& key);
  int Next();
  int TryNext();
  int Previous();
  int TryPrevious();

  // Makes the buffer a new record: cleared (unless suppressed), given the
  // procedure's defaults (PrimeFields) and, when the file has an
  // auto-numbered key, its number.
  virtual int PrimeRecord(bool suppressClear = false);
  virtual void PrimeFields() {}
  int PrimeAutoInc();
  int TryPrimeAutoInc();
  void CancelAutoInc();

  int Insert();
  int TryInsert();
  int Update();
  int TryUpdate();
  int Delete();
  int TryDelete();

private:
  int openFile(bool report);
  int reportOpenFailure(bool report);
  int afterRead(bool report);
  int afterWrite(bool report, Msg failed);

  File* file_;
  ERRORCLASS* errors_ = nullptr;
  int openCount_ = 0;
  // Whether the last Close closes the file: false while the manager's opens
  // ride on an open that was there before its first (a caller's OPEN).
  bool closesFile_ = true;
};

}  // namespace kv
