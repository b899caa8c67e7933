// The UI of a thread: the driver that answers for the user and the observers
// told of everything the user is shown.
//
// A procedure thread binds a session with ScopedUiSession; a thread with none
// uses the process's default session (the null driver at start, so batch
// runs get default answers). While a session is bound, the thread's message
// boxes (MESSAGE) go to its driver and are told to its observers.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiDriver.h"

namespace kv {

class UiSession {
public:
  explicit UiSession(UiDriver& driver) : driver_(&driver) {}
  UiSession(const UiSession&) = delete;
  UiSession& operator=(const UiSession&) = delete;

  UiDriver& driver() const { return *driver_; }
  void addObserver(UiObserver& observer);
  void removeObserver(UiObserver& observer);
  // Tells every observer; safe from several threads.
  void notify(const TraceRecord& record);

private:
  UiDriver* driver_;
  std::mutex mutex_;
  std::vector<UiObserver*> observers_;
};

// Binds a session to the calling thread for its lifetime (and its message
// boxes to the session's driver, in place of any presenter the thread had);
// the previous session comes back after.
class ScopedUiSession {
public:
  explicit ScopedUiSession(UiSession& session);
  ~ScopedUiSession();
  ScopedUiSession(const ScopedUiSession&) = delete;
  ScopedUiSession& operator=(const ScopedUiSession&) = delete;

private:
  UiSession* previous_;
};

// The calling thread's session, or the process default.
UiSession& CurrentUi();
// Replaces the process default session (nullptr: back to the null driver).
void SetDefaultUi(UiSession* session);

// Dialogs of the runtime, asked of the current thread's driver and told to
// its observers.
int ShowMessage(const MessageRequest& request);
// The runtime's POPUP: the chosen item's number (separators not counted), 0 for none.
int POPUP(std::string_view items);
std::vector<std::string> FILEDIALOG(const FileDialogRequest& request);
std::optional<long> AskCalendar(const CalendarRequest& request);
std::optional<std::string> AskCalculator(const CalculatorRequest& request);
// Shows the previewer. When the user prints from it, `copies` (when given)
// becomes the number of copies he chose there.
PreviewAnswer ShowPreview(const PreviewRequest& request, int* copies = nullptr);
SpellingAnswer AskSpelling(const SpellingRequest& request);
// Tells the user what was done, without waiting for an answer ("Customer 39,
// Acme Supply, is saved."). Told to the observers as a `notice` record.
void TellUser(std::string_view caption, std::string_view text);
// Tells the user that the file at `path` (its real path) was saved there,
// without waiting: "<what> is saved as" and the path. Told to the observers
// as a `notice` record.
void TellFileSaved(std::string_view what, const std::string& path);
// The warning sound, told to the observers as a `beep` record.
void BEEP();
// The warning sound before a warning, when the user asked for sounds
// (GLO:AUDIBLEBEEPS).
void WarningBeep();
std::string CLIPBOARD();
void SETCLIPBOARD(std::string_view text);

}  // namespace kv
