// ERRORCLASS: the framework's error manager. File, relation and view
// managers report through it; it shows the standard messages of the file
// layer through MESSAGE (Message.h), with the current error filled in, and
// ends the application after a fatal one.
//
// Texts may hold %File (the file's name), %ErrorText (the current error as
// ErrorDescription() gives it), %Message (a text the caller gives, such as
// the name of a key) and %Procedure (the procedure's name on this thread).
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace kv {

// The standard messages.
enum class Msg {
  OpenFailed,        // a file cannot be opened (fatal)
  CreateFailed,      // a missing file cannot be created (fatal)
  CreateNotAllowed,  // a file is missing and may not be created (fatal)
  InvalidFile,       // a file does not match its declaration (fatal)
  RebuildKeyFailed,  // a file's keys cannot be rebuilt (fatal)
  FetchFailed,       // a record cannot be read
  AddFailed,         // a record cannot be added
  DuplicateKey,      // a record would repeat a unique key (%Message: the key)
  PutFailed,         // a record cannot be changed
  RecordChanged,     // another station changed the record since it was read
  DeleteFailed,      // a record cannot be deleted
  AutoIncFailed,     // a new record cannot be numbered (Retry or Cancel)
  RestrictUpdate,    // related records keep a key from changing (%Message: their file)
  RestrictDelete,    // related records keep a record from being deleted (%Message: their file)
  ConfirmDelete,     // the question before a delete (OK or Cancel)
  ViewOpenFailed,    // a view cannot be opened
  LogoutFailed,      // a transaction cannot be started
  ValueTooLarge,     // a computed value does not fit its field (%Message: which, and its limit)
};

class ERRORCLASS {
public:
  ERRORCLASS() = default;
  virtual ~ERRORCLASS() = default;
  ERRORCLASS(const ERRORCLASS&) = delete;
  ERRORCLASS& operator=(const ERRORCLASS&) = delete;

  // The procedure that reports, per thread; an empty name clears it.
  void SETPROCEDURENAME(std::string_view name = "");
  std::string GETPROCEDURENAME() const;

  // Shows the message with the current error and answers its level:
  // Level::Notify as a rule; after a fatal message the application ends
  // (HALT). ThrowFile names the file, ThrowMessage fills %Message.
  virtual int Throw(Msg id);
  virtual int ThrowFile(Msg id, std::string_view fileName);
  virtual int ThrowMessage(Msg id, std::string_view text, std::string_view fileName = "");
  // Shows a message that asks, and answers the button pressed.
  virtual int Message(Msg id, std::string_view fileName = "", std::string_view text = "");

  // How grave a message is (a Level); Level::Fatal ends the application.
  void SetFatality(Msg id, int level);
  int GetFatality(Msg id) const;

  // The text a message would show now, placeholders filled.
  std::string MessageText(Msg id, std::string_view fileName = "", std::string_view text = "") const;
  std::string MessageTitle(Msg id) const;

private:
  mutable std::mutex mutex_;
  std::map<Msg, int> fatality_;
};

// The library's own error manager, which managers use until given another
// (FILEMANAGER::SETERRORS).
ERRORCLASS& GlobalErrors();

}  // namespace kv
