/*
 * Connects the runtime's dialogs with the session of the calling thread. Each dialog function
 * takes its session from CurrentUi, which prefers the one bound to the thread, then the process
 * default, then a null session. It asks the session's driver and passes a TraceRecord of the
 * question and answer to the observers through notify. Static objects set up at program start
 * route missing-procedure and failed-write notices the same way.
 */
#include "platform/ui/UiSession.h"

#include <algorithm>
#include <atomic>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/FileDialogStart.h"
#include "platform/ui/MessageButtons.h"
#include "platform/ui/NullDriver.h"

namespace kv {

namespace {

NullDriver& nullDriver() {
  static NullDriver driver;
  return driver;
}

// Both null objects are made on first use, so CurrentUi can be called while other static objects
// are still being set up. The driver is made before the session that points to it and so is
// destroyed after it.
UiSession& nullSession() {
  static UiSession session(nullDriver());
  return session;
}

// Atomic because one thread may replace the default while others look it up. The session is not
// owned and must outlive its use as the default.
std::atomic<UiSession*> defaultSession{nullptr};
thread_local UiSession* threadSession = nullptr;

// Routes MESSAGE on a thread with a bound session to that session.
class SessionPresenter : public MessagePresenter {
public:
  int present(const MessageRequest& request) override { return ShowMessage(request); }
};

SessionPresenter sessionPresenter;

// Where windows run, a procedure that is not in the library yet is told in
// a message box, which the user (or the script) sees and answers.
const struct MissingProcedureNotice {
  MissingProcedureNotice() {
    SetMissingProcedureNotice([](std::string_view name) { MESSAGE(MissingProcedureText(name), "", Icon::Exclamation); });
  }
} missingProcedureNotice;

// A write that failed is a record of the thread's trace of its own, so that
// it is there even when nobody answers its message box.
const struct WriteFailureNotice {
  WriteFailureNotice() {
    // The session is looked up when the write fails, not when the handler is set, so the record
    // goes to the thread that runs the handler.
    SetWriteFailureNotice([](const std::string& text) { CurrentUi().notify(TraceRecord("failure").add("text", text)); });
  }
} writeFailureNotice;

// Separators are left out, so an item's place in the list matches the popup's answer:
// "Copy|-|~Paste" gives "Copy" and "~Paste", and Paste is number 2.
std::vector<std::string> popupTexts(std::string_view items) {
  std::vector<std::string> texts;
  for (const PopupItem& item : PopupItems(items)) texts.push_back((item.greyed ? "~" : "") + item.text);
  return texts;
}

}  // namespace

void UiSession::addObserver(UiObserver& observer) {
  std::lock_guard lock(mutex_);
  observers_.push_back(&observer);
}

void UiSession::removeObserver(UiObserver& observer) {
  std::lock_guard lock(mutex_);
  // Drops every entry of this observer, even if it was added more than once; one that was never
  // added changes nothing.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void UiSession::notify(const TraceRecord& record) {
  std::vector<UiObserver*> observers;
  {
    std::lock_guard lock(mutex_);
    // The list is copied so that observers are called without the lock, and one of them may add or
    // remove observers without a deadlock. An observer must therefore stay alive until any notify
    // already under way has finished.
    observers = observers_;
  }
  for (UiObserver* o : observers) o->shown(record);
}

// The outer session is kept before it is replaced, so bindings can nest. They must end in reverse
// order, on the thread that made them.
ScopedUiSession::ScopedUiSession(UiSession& session) : previous_(threadSession) {
  threadSession = &session;
  SetThreadMessagePresenter(&sessionPresenter);
}

ScopedUiSession::~ScopedUiSession() {
  threadSession = previous_;
  // Without an outer session the thread goes back to the process's presenter.
  SetThreadMessagePresenter(previous_ ? &sessionPresenter : nullptr);
}

UiSession& CurrentUi() {
  if (threadSession) return *threadSession;
  UiSession* fallback = defaultSession.load();
  return fallback ? *fallback : nullSession();
}

void SetDefaultUi(UiSession* session) { defaultSession = session; }

int ShowMessage(const MessageRequest& request) {
  UiSession& ui = CurrentUi();
  int answer = ui.driver().message(request);
  // Told after the driver returns, because the record carries the answer.
  ui.notify(TraceRecord("message")
                .add("caption", request.caption)
                .add("text", request.text)
                .add("icon", request.icon)
                .add("buttons", MessageButtonsText(request))
                .add("answer", answer));
  return answer;
}

void BEEP() {
  UiSession& ui = CurrentUi();
  ui.driver().beep();
  // Recorded even when the driver makes no sound.
  ui.notify(TraceRecord("beep"));
}

void WarningBeep() {
  if (GLO.AUDIBLEBEEPS != 0) BEEP();
}

int POPUP(std::string_view items) {
  UiSession& ui = CurrentUi();
  int choice = ui.driver().popup({std::string(items)});
  ui.notify(TraceRecord("popup").add("items", popupTexts(items)).add("choice", choice));
  return choice;
}

std::vector<std::string> FILEDIALOG(const FileDialogRequest& request) {
  UiSession& ui = CurrentUi();
  // The copy carries the adjusted starting name, which is also what the trace shows as "start".
  FileDialogRequest asked = request;
  // A file to keep starts where the user finds it again (FileDialogStart.h).
  if (asked.save && !asked.directory) asked.fileName = SaveDialogStart(request.fileName);
  std::vector<std::string> chosen = ui.driver().fileDialog(asked);
  // A cancelled dialog leaves the remembered folder as it was.
  if (asked.save && !chosen.empty()) RememberChosenFolder(chosen.front());
  ui.notify(TraceRecord("filedialog")
                .add("title", request.title)
                .add("save", request.save)
                .addFileName("start", asked.fileName)
                .addFileName("answer", chosen));
  return chosen;
}

void TellUser(std::string_view caption, std::string_view text) {
  UiSession& ui = CurrentUi();
  NoticeRequest notice{std::string(caption), std::string(text), ""};
  // A notice has no answer to wait for, so it is recorded before the driver shows it.
  ui.notify(TraceRecord("notice").add("caption", notice.caption).add("text", notice.text));
  ui.driver().notice(notice);
}

void TellFileSaved(std::string_view what, const std::string& path) {
  UiSession& ui = CurrentUi();
  NoticeRequest notice{"File Saved", std::string(what) + " is saved as", path};
  ui.notify(TraceRecord("notice").add("caption", notice.caption).add("text", notice.text).addFileName("file", path));
  ui.driver().notice(notice);
}

std::optional<long> AskCalendar(const CalendarRequest& request) {
  UiSession& ui = CurrentUi();
  std::optional<long> date = ui.driver().calendar(request);
  // A cancelled calendar is traced as 0, while the caller gets an empty optional.
  ui.notify(TraceRecord("calendar")
                .add("title", request.title)
                .add("date", static_cast<long long>(request.date))
                .add("answer", static_cast<long long>(date.value_or(0))));
  return date;
}

std::optional<std::string> AskCalculator(const CalculatorRequest& request) {
  UiSession& ui = CurrentUi();
  std::optional<std::string> result = ui.driver().calculator(request);
  // The trace shows a cancelled calculator as an empty text; only the returned optional tells it
  // from an empty result.
  ui.notify(TraceRecord("calculator").add("value", request.value).add("answer", result.value_or("")));
  return result;
}

PreviewAnswer ShowPreview(const PreviewRequest& request, int* copies) {
  UiSession& ui = CurrentUi();
  PreviewAnswer answer = ui.driver().preview(request);
  int chosen = request.copies;
  // A driver's 0 keeps the copies offered: with 2 offered, 0 gives 2 and 5 gives 5. The caller's
  // `copies` is written only when the answer is Print.
  if (answer == PreviewAnswer::Print && ui.driver().previewCopies() > 0) chosen = ui.driver().previewCopies();
  if (answer == PreviewAnswer::Print && copies) *copies = chosen;
  // The report's own buttons, in the words the previewer shows them.
  std::vector<std::string> buttons;
  if (request.canPdf) buttons.push_back(request.pdfCaption.empty() ? "Generate PDF File" : request.pdfCaption);
  if (request.canEmail) buttons.push_back(request.emailCaption.empty() ? "Email Report (pdf)" : request.emailCaption);
  if (request.canExport) buttons.push_back(request.exportCaption.empty() ? "Export This Report" : request.exportCaption);
  TraceRecord shown("preview");
  shown.add("procedure", request.procedure)
      .add("title", request.title)
      .add("pages", static_cast<long long>(request.pageFiles.size()))
      .add("answer", static_cast<int>(answer));
  if (answer == PreviewAnswer::Print) shown.add("copies", chosen);
  shown.add("buttons", buttons);
  ui.notify(shown);
  return answer;
}

SpellingAnswer AskSpelling(const SpellingRequest& request) {
  UiSession& ui = CurrentUi();
  SpellingAnswer answer = ui.driver().spelling(request);
  // Indexed by SpellingAnswer::Kind, so the order must stay Ignore, Replace, Stop.
  static constexpr const char* kinds[] = {"ignore", "replace", "stop"};
  ui.notify(TraceRecord("spelling")
                .add("word", request.word)
                .add("suggestions", request.suggestions)
                .add("answer", kinds[static_cast<int>(answer.kind)])
                .add("replacement", answer.replacement));
  return answer;
}

// Reading or setting the clipboard goes straight to the driver and leaves no trace record.
std::string CLIPBOARD() { return CurrentUi().driver().clipboard(); }

void SETCLIPBOARD(std::string_view text) { CurrentUi().driver().setClipboard(std::string(text)); }

}  // namespace kv
