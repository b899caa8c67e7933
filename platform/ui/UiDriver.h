// The UI driver: whoever stands for the user.
//
// Procedures run on their own threads; every call here comes from the
// procedure's thread and blocks until the user (a person at the desktop
// front-end, a script, or the batch defaults) has answered. Windows are data:
// the driver gets a WindowView copy of the window and answers with the user's
// next action on it. What the user is shown is told to the thread's
// observers by the runtime, not by the driver (see UiSession.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Message.h"
#include "platform/ui/WindowView.h"

namespace kv {

// One thing the user did on a window.
struct UserAction {
  enum class Kind {
    Timer,       // nothing was done before the window's timer ran out
    Type,        // `text` (UTF-8, as typed) entered into `control`, then the control accepted
    Press,       // a button pressed, or a control accepted as it stands
    Select,      // row, item or tab `row` of `control` chosen
    Check,       // a check box set
    Uncheck,     // a check box cleared
    RightClick,  // the right mouse button on `control`
    Drop,        // the file `text` (its path as the file system spells it) dropped on `control`
    Drag,        // the rows chosen in the list `control` dragged onto row `row` of the list `target`, `key` Ctrl or 0
    Key,         // key `key` pressed on the control that has focus
    Header,      // the heading of column `row` of the list `control` clicked
    Focus,       // `control` given focus, nothing else
    Resize,      // the window sized to `width` by `height`
    Close,       // the window's close box
    CloseDown,   // the application closes down
  };
  UserAction(Kind actionKind = Kind::Close, int actionControl = 0) : kind(actionKind), control(actionControl) {}

  Kind kind;
  int control;
  std::string text;
  int row = 0;
  // Select on a list made by a mouse click: the column the click hit, from
  // 1; 0 when the row was chosen otherwise (the keyboard).
  int column = 0;
  int key = 0;
  int target = 0;
  int width = 0;
  int height = 0;
};

// A popup menu in the runtime's notation: items separated by "|", "-" a
// separator, "~" before an item greys it. The answer counts the items that are
// not separators, from 1; 0 when nothing was chosen.
struct PopupRequest {
  std::string items;
};

struct PopupItem {
  std::string text;   // as written, without "~"
  bool greyed = false;
};
// The choosable items of a popup in answer order (separators left out).
std::vector<PopupItem> PopupItems(std::string_view items);
// "&Copy" -> "Copy".
std::string WithoutAccelerator(std::string_view text);

struct FileDialogRequest {
  std::string title;
  std::string fileName;   // the name or folder the dialog starts with
  std::string mask;       // "PDF files|*.pdf|All files|*.*"
  bool save = false;
  bool multiple = false;
  bool directory = false;
};

// A word to the user that needs no answer: a file kept was saved, and where.
struct NoticeRequest {
  std::string caption;  // "File Saved"
  std::string text;     // "The PDF file is saved as"
  std::string file;     // the file it is about, as the file system spells it: "/home/dana/Documents/Aging.pdf"
};

struct CalendarRequest {
  std::string title;
  long date = 0;          // day serial; 0 none
};

struct CalculatorRequest {
  std::string title;
  std::string value;      // the value of the control the calculator opens on
};

// A finished report shown in the previewer. The answer says what the user
// chose there.
struct PreviewRequest {
  std::string procedure;
  std::string title;
  std::vector<std::string> pageFiles;
  bool canPdf = false;
  bool canEmail = false;
  bool canExport = false;
  std::string pdfCaption;     // the PDF button's words when there is one
  std::string exportCaption;  // the export button's words when there is one
  std::string emailCaption;   // the mail button's words: "Email Report (pdf)" when blank
  int copies = 1;  // the copies offered for printing: the report's own
};
enum class PreviewAnswer { Close = 0, Print = 1, Pdf = 2, Email = 3, Export = 4 };

// A word the spell checker does not know, with its suggestions.
struct SpellingRequest {
  std::string word;
  std::vector<std::string> suggestions;
  std::string controlUse;
};
struct SpellingAnswer {
  enum class Kind { Ignore, Replace, Stop } kind = Kind::Ignore;
  std::string replacement;
};

class UiDriver {
public:
  virtual ~UiDriver() = default;

  // A window opened or closed (the desktop front-end makes or drops its widgets).
  virtual void opened(const WindowView& window) {}
  virtual void closed(const WindowView& window) {}
  // An open window below the one in use shows a new state (the runtime
  // window is the thread's current one while this is asked).
  virtual void refreshed(const WindowView& window) {}
  // An open window taken off the screen for a while (`hidden`), or put back.
  virtual void hidden(const WindowView& window, bool hidden) {}
  // The user's next action on the window. `timer` is the window's timer in
  // hundredths of a second (0: none); when it runs out first, the answer is a
  // Timer action.
  virtual UserAction nextAction(const WindowView& window, int timer) = 0;

  virtual int message(const MessageRequest& request) = 0;
  virtual int popup(const PopupRequest& request) = 0;
  // The chosen files; empty when the dialog was cancelled.
  virtual std::vector<std::string> fileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<long> calendar(const CalendarRequest& request) = 0;
  virtual std::optional<std::string> calculator(const CalculatorRequest& request) = 0;
  virtual PreviewAnswer preview(const PreviewRequest& request) = 0;
  // The copies the user set in the preview he has just left with Print; 0
  // when he kept the copies offered (a driver without a copies box).
  virtual int previewCopies() { return 0; }
  virtual SpellingAnswer spelling(const SpellingRequest& request) = 0;

  // The computer's warning sound; nothing where there is no speaker (a
  // script, the batch defaults).
  virtual void beep() {}

  // Shows a notice and goes on at once; nothing where no one reads it (a
  // script, whose trace records it, the batch defaults).
  virtual void notice(const NoticeRequest& request) {}

  // Shows the user's guide (a Markdown file) at the section `anchor` in a
  // window of the driver's own; false when the driver has none (a script,
  // the batch defaults), and the guide is opened as a document instead.
  virtual bool showGuide(const std::string& guide, const std::string& anchor) { return false; }

  // The clipboard's text.
  virtual std::string clipboard() = 0;
  virtual void setClipboard(const std::string& text) = 0;
};

}  // namespace kv
