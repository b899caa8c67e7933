// An open window: the runtime's WINDOW, kept as data.
//
// A procedure makes its window from a layout (module and label), binds the
// controls' USE names to its own variables, opens it and runs its ACCEPT
// loop: `while (W.accept()) { switch (W.event()) ... }`. Each turn delivers
// one event; when none is waiting, the window asks the thread's UI driver for
// the user's next action and turns it into events. A control's USE name finds
// its variable among the names given to open(), then those the thread bound
// (BIND), then the record fields of the thread's buffers ("ARS:Name") and the
// globals; a name bound to none of them gets a variable of the window's own,
// of the layout's type.
//
// Windows live on the thread that opened them; the thread's windows form a
// stack whose top is the current window of the runtime's functions
// (WindowRuntime.h).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/WindowView.h"

namespace kv {

class Bindings;

class Window {
public:
  // Throws std::runtime_error when the module has no such layout.
  Window(std::string_view module, std::string_view label);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const LayoutDefinition& layout() const { return *layout_; }

  // ---- opening and closing ----
  // Binds the controls (names in `names` first, see above), shows the window
  // and queues its OpenWindow event.
  void open(const Bindings* names = nullptr);
  // Takes the window off the screen (the stack of the thread's windows).
  void close();
  bool isOpen() const { return open_; }
  // Takes the open window off the screen while its procedure works on (a
  // print run), or puts it back; the window stays open throughout.
  void hide();
  void unhide();
  bool isHidden() const { return hidden_; }
  // Shows the window as it stands now while a window above it is in use: a
  // list behind a form that goes on to the next record shows the one saved.
  void showState();
  // The answer the window closed with, for the observers (the window
  // manager sets it).
  void setResponse(int response) { response_ = response; }

  // ---- the event loop ----
  // The next event; false once the window has closed (after a CloseWindow or
  // CloseDown event that was not cycled).
  bool accept();
  // Keeps the window open after the current CloseWindow or CloseDown event
  // (the runtime's CYCLE in the ACCEPT loop).
  void cycle() { cycled_ = true; }
  int event() const { return current_.event; }
  int field() const { return current_.control; }
  int keyCode() const { return current_.key; }
  const std::string& dropId() const { return current_.text; }
  int headerColumn() const { return current_.row; }
  // The list column a mouse click hit when it chose a row (NewSelection),
  // from 1; 0 when the row was chosen from the keyboard.
  int clickedColumn() const { return current_.column; }
  // The row of the list that rows of another list were dropped on (Drop).
  int dropRow() const { return current_.row; }
  int mouseX() const { return mouseX_; }
  int mouseY() const { return mouseY_; }
  int focus() const { return focus_; }

  // ---- the runtime's statements ----
  void post(int event, int control = 0);
  void select(int control);
  void pressKey(int key);
  // Keys alerted on the window (a control's own alerts are its `alerts`).
  void alert(int key) { alerts_.insert(key); }
  void unalert(int key) { alerts_.erase(key); }
  // Shows the variables of every control (or one).
  void display();
  void display(int control);
  // Starts "accept all fields": Accepted for every control that takes input,
  // in order, then Completed; a SELECT on the way stops it there.
  void acceptAllFields();
  bool acceptingAll() const { return acceptAll_; }

  // ---- controls ----
  // By number or USE name (letter case not mattering, "?" optional); throws
  // std::out_of_range when the window has none.
  Control& operator[](int number);
  Control& operator[](std::string_view use);
  Control* find(int number);
  Control* find(std::string_view use);
  // The number of the control with this USE name; 0 when none.
  int number(std::string_view use) const;
  int firstControl() const;
  int lastControl() const;
  std::vector<Control>& controls() { return controls_; }

  // ---- window properties ----
  std::string title;
  std::string icon;
  LayoutFont font;
  int x = 0, y = 0, width = 0, height = 0;
  int timer = 0;  // hundredths of a second; 0 none

  // What the user sees now.
  WindowView view();
  // What the user sees of one control now (a list: the rows its queue holds).
  ControlView viewOf(Control& control);
  // The rows a list's queue holds as shown, their cells and icons; their
  // colours too when `colored`.
  std::vector<ListRowView> rowsOf(Control& list, bool colored);

private:
  struct PendingEvent {
    PendingEvent(int kind = 0, int onControl = 0, int keyCode = 0) : event(kind), control(onControl), key(keyCode) {}
    int event;
    int control;
    int key;
    int row = 0;
    int column = 0;
    std::string text;
    std::optional<std::string> input;  // typed text the control takes when its Accepted comes
    bool fromAcceptAll = false;
  };

  void show();
  void bindControls(const Bindings* names);
  std::optional<FieldRef> variableFor(const LayoutControl& control, const Bindings* names);
  bool deliver(PendingEvent event);
  void translate(const UserAction& action);
  static bool acceptsDrag(const Control& source, const Control& target);
  void queueTyping(Control& control, const std::string& typed);
  void queue(PendingEvent event) { pending_.push_back(std::move(event)); }
  void queueFocus(int control);
  void tellHidden(bool hidden);
  void queueKey(int key);
  void defaultKey(int key);
  void stopAcceptAll();
  bool requiredButEmpty(const Control& control) const;
  int nextInTabOrder(int from, int step) const;
  bool canFocus(const Control& control) const;

  const LayoutDefinition* layout_;
  std::vector<Control> controls_;
  std::vector<std::unique_ptr<unsigned char[]>> ownVariables_;
  std::deque<PendingEvent> pending_;
  PendingEvent current_;
  std::set<int> alerts_;
  bool open_ = false;
  bool shown_ = false;
  bool hidden_ = false;
  bool cycled_ = false;
  bool acceptAll_ = false;
  int focus_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
  int response_ = 0;
};

// The calling thread's current window (the last opened that is still open),
// or nullptr.
Window* CurrentWindow();
// The name a user knows the variable at `address` by, from the windows of
// the calling thread (the top one first): the text of the prompt of a
// control that shows it ("Subtotal"), else the control's name without its
// "?" ("ARIB:PRETAXAMOUNT"); "" when no control shows it.
std::string ShownNameOfVariable(const void* address);

// For its life, `window` is the thread's current window, so that what the
// runtime does to "the" window (DISPLAY, SELECT ...) goes to it, though
// windows above it are open; they are on top again after.
class CurrentWindowScope {
public:
  explicit CurrentWindowScope(Window& window);
  ~CurrentWindowScope();
  CurrentWindowScope(const CurrentWindowScope&) = delete;
  CurrentWindowScope& operator=(const CurrentWindowScope&) = delete;

private:
  std::vector<Window*> above_;
};

}  // namespace kv
