/*
 * Turns a message id into a row of a fixed table and shows that row's text with its placeholders
 * filled. Throw and ThrowFile both go through ThrowMessage, which shows the box by the virtual
 * Message, then looks up the level and halts on Level::Fatal. Levels come from the table unless
 * SetFatality has put another in fatality_, which mutex_ guards because threads share a manager.
 * Procedure names need no lock: they live in a thread-local map keyed by the manager's address.
 */
#include "platform/data/ErrorClass.h"

#include <thread>
#include <unordered_map>

#include "platform/data/FileErrors.h"
#include "platform/data/Halt.h"
#include "platform/data/Levels.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace {

struct StandardMessage {
  Msg id;
  const char* title;
  const char* text;
  std::string_view icon;
  // A set of Button values joined with |; defaultButton is one of them.
  int buttons;
  int defaultButton;
  // The level that holds until SetFatality gives the id another in a manager.
  int level;
};

constexpr int OK = Button::OK;

// standard() searches from the top and falls back to the first row, so OpenFailed has to stay
// first. A new Msg needs a row of its own here, or it would show as a failed open and count as
// fatal.
const StandardMessage standardMessages[] = {
    {Msg::OpenFailed, "File Access Error", "File (%File) could not be opened.  Error: %ErrorText.", Icon::Exclamation,
     OK, OK, Level::Fatal},
    {Msg::CreateFailed, "File Creation Error",
     "Error: (%ErrorText) creating %File.  Press OK to end this application.", Icon::Exclamation, OK, OK,
     Level::Fatal},
    {Msg::CreateNotAllowed, "File Creation Not Allowed",
     "The File %File was not found, and creation of the file is not allowed.  Press OK to end this application.",
     Icon::Exclamation, OK, OK, Level::Fatal},
    {Msg::InvalidFile, "Invalid File", "Error: (%ErrorText) accessing %File.  Press OK to end this application.",
     Icon::Exclamation, OK, OK, Level::Fatal},
    {Msg::RebuildKeyFailed, "Key Rebuild Error",
     "Error: (%ErrorText) repairing key for %File.  Press OK to end this application.", Icon::Exclamation, OK, OK,
     Level::Fatal},
    {Msg::FetchFailed, "Record Retrieval Error",
     "Error: (%ErrorText) attempting to access a record from the %File file.  Returning to previous window.",
     Icon::Exclamation, OK, OK, Level::Notify},
    {Msg::AddFailed, "Record Insert Error",
     "An error was experienced during the update of record.  Error: %ErrorText.", Icon::Exclamation, OK, OK,
     Level::Notify},
    {Msg::DuplicateKey, "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:%Message",
     Icon::Exclamation, OK, OK, Level::Notify},
    {Msg::PutFailed, "Update Operation Error",
     "An error (%ErrorText) was experienced when attempting to update a record from the file.  Probable Cause: "
     "%Message.",
     Icon::Exclamation, OK, OK, Level::Notify},
    {Msg::RecordChanged, "Update Operation Error", "This record was changed by another station.", Icon::Exclamation,
     OK, OK, Level::Notify},
    {Msg::DeleteFailed, "Delete Operation Error",
     "An error (%ErrorText) was experienced when attempting to delete a record from the file %File.",
     Icon::Exclamation, OK, OK, Level::Notify},
    {Msg::AutoIncFailed, "Auto Increment Error",
     "Attempts to automatically number this record have failed.  Error: %ErrorText.", Icon::Exclamation,
     Button::RETRY | Button::CANCEL, Button::CANCEL, Level::Notify},
    {Msg::RestrictUpdate, "Referential Integrity Update Error",
     "This record is referenced from the file %Message.  Linking field(s) have been restricted from change and have "
     "been reset to original values.",
     Icon::Exclamation, OK, OK, Level::Notify},
    {Msg::RestrictDelete, "Referential Integrity Delete Error",
     "This record is referenced from the file %Message.  This record cannot be deleted while these references "
     "exist.",
     Icon::Exclamation, OK, OK, Level::Notify},
    {Msg::ConfirmDelete, "Confirm Delete",
     "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.",
     Icon::Question, Button::OK | Button::CANCEL, Button::CANCEL, Level::Notify},
    {Msg::ViewOpenFailed, "View Open Error",
     "Error: (%ErrorText) attempting to open the current VIEW. Filter and Range Limits ignored.", Icon::Exclamation,
     OK, OK, Level::Notify},
    {Msg::LogoutFailed, "Transaction Framing Error",
     "Error: (%ErrorText) attempting to frame the transaction on %File.  Transaction cancelled.", Icon::Exclamation,
     OK, OK, Level::Notify},
    {Msg::ValueTooLarge, "Value Too Large",
     "%Message|What it was computed for was not done, and nothing of it was saved.", Icon::Exclamation, OK, OK,
     Level::Notify},
};

const StandardMessage& standard(Msg id) {
  for (const StandardMessage& m : standardMessages) {
    if (m.id == id) return m;
  }
  return standardMessages[0];
}

// The search goes on behind the inserted value, so a value that itself holds the placeholder
// cannot loop forever. For %File in "File (%File) could" and the value A.DB, the match is at 6 and
// the next search starts at 10. The placeholder must not be empty, as an empty one is found at
// every position.
void replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

// Procedure names per manager, per thread: the current error manager is
// shared by every thread, while each thread runs its own procedure.
thread_local std::unordered_map<const ERRORCLASS*, std::string> procedureNames;

}  // namespace

void ERRORCLASS::SETPROCEDURENAME(std::string_view name) {
  if (name.empty()) {
    // Erasing is enough: GETPROCEDURENAME gives an empty string for a manager without an entry.
    procedureNames.erase(this);
  } else {
    procedureNames[this] = std::string(name);
  }
}

std::string ERRORCLASS::GETPROCEDURENAME() const {
  auto it = procedureNames.find(this);
  return it == procedureNames.end() ? std::string() : it->second;
}

std::string ERRORCLASS::MessageText(Msg id, std::string_view fileName, std::string_view text) const {
  std::string message = standard(id).text;
  // The current error is read at this moment, so the text has to be built before another file
  // operation can replace it.
  replaceAll(message, "%ErrorText", ErrorDescription());
  replaceAll(message, "%File", fileName);
  replaceAll(message, "%Message", text);
  replaceAll(message, "%Procedure", GETPROCEDURENAME());
  return message;
}

std::string ERRORCLASS::MessageTitle(Msg id) const { return standard(id).title; }

int ERRORCLASS::Throw(Msg id) { return ThrowMessage(id, "", ""); }

int ERRORCLASS::ThrowFile(Msg id, std::string_view fileName) { return ThrowMessage(id, "", fileName); }

// The text comes before the file name here but after it in Message; both are string_views, so a
// swap still compiles. The button pressed is dropped: a caller that needs the answer to Retry or
// Cancel calls Message itself.
int ERRORCLASS::ThrowMessage(Msg id, std::string_view text, std::string_view fileName) {
  Message(id, fileName, text);
  // An override counts here: with OpenFailed set to Level::Notify, the message is shown and the
  // caller gets control back.
  int level = GetFatality(id);
  if (level == Level::Fatal) HALT(0, MessageTitle(id));
  return level;
}

int ERRORCLASS::Message(Msg id, std::string_view fileName, std::string_view text) {
  const StandardMessage& m = standard(id);
  return MESSAGE(MessageText(id, fileName, text), m.title, m.icon, m.buttons, m.defaultButton);
}

void ERRORCLASS::SetFatality(Msg id, int level) {
  std::lock_guard lock(mutex_);
  fatality_[id] = level;
}

int ERRORCLASS::GetFatality(Msg id) const {
  std::lock_guard lock(mutex_);
  // find adds no entry, so an id without an override keeps following the table.
  auto it = fatality_.find(id);
  return it == fatality_.end() ? standard(id).level : it->second;
}

// Built on the first call, which the language makes happen once even when several threads arrive
// together.
ERRORCLASS& GlobalErrors() {
  static ERRORCLASS errors;
  return errors;
}

}  // namespace kv
