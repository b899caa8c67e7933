/*
 * Keeps a window's controls, its queue of events and its place among the open windows of the
 * thread. What the user does comes from the driver as an action, translate turns it into queued
 * events, and accept hands them to the procedure one at a time. Going the other way, view reads
 * the variables into the controls and copies them into the plain structures the driver shows. The
 * driver is asked for an action when the queue is empty, so events posted by the procedure are
 * dealt with before the user is waited for.
 */
#include "platform/ui/Window.h"

#include <algorithm>
#include <stdexcept>

#include "platform/expression/Bindings.h"
#include "platform/expression/Expression.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/ui/RichTextReader.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldNames.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LayoutVariables.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace {

// The open windows in the order they were opened, the current one last. Entries are plain pointers
// the list does not own, so both close and the destructor take their window out.
thread_local std::vector<Window*> openWindows;

std::string variableName(std::string_view use) {
  if (!use.empty() && use.front() == '?') use.remove_prefix(1);
  return std::string(use);
}

std::string useKey(std::string_view use) { return UPPER(variableName(use)); }

// Whether a control's use names the variable whose useKey is `wanted`. A
// form looks its controls up by name on every event, through hundreds of
// controls: a name of another length is passed over before it is copied
// (UPPER keeps the length).
bool usesKey(std::string_view use, const std::string& wanted) {
  if (use.empty()) return false;
  std::size_t length = use.front() == '?' ? use.size() - 1 : use.size();
  return length == wanted.size() && useKey(use) == wanted;
}

bool takesTyping(ControlType type) {
  switch (type) {
    case ControlType::Entry:
    case ControlType::Spin:
    case ControlType::Combo:
    case ControlType::DropCombo:
    case ControlType::Text:
    case ControlType::Rtf:
      return true;
    default:
      return false;
  }
}

bool isTextBox(ControlType type) { return type == ControlType::Text || type == ControlType::Rtf; }

}  // namespace

Window* CurrentWindow() { return openWindows.empty() ? nullptr : openWindows.back(); }

// Makes an open window the current one for as long as the scope lives, by setting aside the
// windows above it in their order. For a window that is not open nothing is set aside, and the
// destructor then puts nothing back.
CurrentWindowScope::CurrentWindowScope(Window& window) {
  auto place = std::find(openWindows.begin(), openWindows.end(), &window);
  if (place == openWindows.end()) return;
  above_.assign(std::next(place), openWindows.end());
  openWindows.erase(std::next(place), openWindows.end());
}

CurrentWindowScope::~CurrentWindowScope() { openWindows.insert(openWindows.end(), above_.begin(), above_.end()); }

// Gives the name a user knows a variable by, looking from the topmost window down. The prompt's
// text is preferred, without its hot key mark and closing colons: "&Name:" gives "Name". Without a
// usable prompt the control's own use name is answered, and an empty string when no open window
// has a control on that address.
std::string ShownNameOfVariable(const void* address) {
  for (auto window = openWindows.rbegin(); window != openWindows.rend(); ++window) {
    for (Control& control : (*window)->controls()) {
      if (!control.variable || control.variable->address != address) continue;
      std::string use = variableName(control.use());
      if (Control* prompt = (*window)->find("?" + use + ":PROMPT")) {
        std::string text;
        for (char c : prompt->text) {
          if (c != '&') text += c;
        }
        text = TRIM(text);
        while (!text.empty() && text.back() == ':') text.pop_back();
        if (!text.empty()) return text;
      }
      return use;
    }
  }
  return {};
}

Window::Window(std::string_view module, std::string_view label)
    : layout_(LayoutLibrary::instance().find(module, label)) {
  if (!layout_) throw std::runtime_error("the module " + std::string(module) + " has no layout " + std::string(label));
  title = layout_->title;
  icon = layout_->icon;
  font = layout_->font;
  x = layout_->x.value_or(0);
  y = layout_->y.value_or(0);
  width = layout_->width.value_or(0);
  height = layout_->height.value_or(0);
  timer = layout_->timer;
  controls_.reserve(layout_->controls.size());
  for (const LayoutControl& c : layout_->controls) controls_.emplace_back(c);
  for (const LayoutControl& c : layout_->controls) {
    if (!c.key.empty()) {
      if (auto key = ParseKeyName(c.key)) alerts_.insert(*key);
    }
  }
}

// A window still open when it goes is left while its procedure unwinds (a
// failed script, an exception): its variables may be gone already, so it
// is neither read nor shown again.
Window::~Window() {
  if (!open_) return;
  open_ = false;
  pending_.clear();
  openWindows.erase(std::remove(openWindows.begin(), openWindows.end(), this), openWindows.end());
  if (shown_) {
    WindowView gone;
    gone.module = layout_->module;
    gone.label = layout_->label;
    gone.title = title;
    CurrentUi().driver().closed(gone);
  }
}

// ---- opening and closing ----

std::optional<FieldRef> Window::variableFor(const LayoutControl& control, const Bindings* names) {
  std::string name = variableName(control.use);
  // The procedure's own names come before those bound for the thread, so a name bound in both
  // places means the procedure's. A binding that holds no field is passed over and the search goes
  // on.
  for (const Bindings* bound : {names, static_cast<const Bindings*>(&ThreadBindings())}) {
    if (!bound) continue;
    if (const Binding* b = bound->find(name); b && b->field()) return *b->field();
  }
  if (auto known = FindFieldByName(name)) return known;
  // A name of the procedure's own that it did not bind: the window keeps the
  // variable, of the layout's type.
  return MakeOwnVariable(control, ownVariables_);
}

// Takes two passes because a radio button borrows its option's variable: the option has to be
// bound first, wherever it stands in the layout.
void Window::bindControls(const Bindings* names) {
  for (Control& c : controls_) {
    if (c.layout().boundToVariable()) c.variable = variableFor(c.layout(), names);
  }
  // Radio buttons show the variable of their option.
  for (Control& c : controls_) {
    if (c.type() != ControlType::Radio || c.variable) continue;
    if (Control* option = find(c.layout().parent); option && option->variable) c.variable = option->variable;
  }
}

// Binds before displaying, since display reads the variables, and looks for the first control that
// can take the focus. Nothing reaches the driver yet: OpenWindow is queued, and the user sees the
// window when accept runs out of events and calls show. Opening an open window does nothing.
void Window::open(const Bindings* names) {
  if (open_) return;
  bindControls(names);
  display();
  focus_ = 0;
  for (const Control& c : controls_) {
    if (canFocus(c)) {
      focus_ = c.number();
      break;
    }
  }
  open_ = true;
  shown_ = false;
  openWindows.push_back(this);
  queue({Event::OpenWindow});
}

// The user sees a window once its procedure first waits for them, with the
// title the procedure gave it by then.
void Window::show() {
  if (shown_) return;
  shown_ = true;
  UiSession& ui = CurrentUi();
  ui.driver().opened(view());
  ui.notify(TraceRecord("window").add("module", layout_->module).add("label", layout_->label).add("title", title));
}

// Before the first show there is nothing to refresh, as show sends a full view of its own.
void Window::showState() {
  if (!open_ || !shown_) return;
  CurrentUi().driver().refreshed(view());
}

void Window::hide() {
  if (!open_ || hidden_) return;
  hidden_ = true;
  tellHidden(true);
}

void Window::unhide() {
  if (!open_ || !hidden_) return;
  hidden_ = false;
  tellHidden(false);
}

// A window the user has not seen yet needs no word: it shows as it stands
// when its procedure first waits for the user.
void Window::tellHidden(bool hidden) {
  if (!shown_) return;
  UiSession& ui = CurrentUi();
  ui.driver().hidden(view(), hidden);
  ui.notify(TraceRecord(hidden ? "hide" : "unhide").add("module", layout_->module).add("label", layout_->label));
}

void Window::close() {
  if (!open_) return;
  // A window that closes before it ever waited for the user is still shown first, so the driver
  // gets an opened for every closed sent here.
  show();
  open_ = false;
  // Events still waiting are dropped with the window and never reach the procedure.
  pending_.clear();
  openWindows.erase(std::remove(openWindows.begin(), openWindows.end(), this), openWindows.end());
  UiSession& ui = CurrentUi();
  ui.driver().closed(view());
  ui.notify(TraceRecord("close").add("module", layout_->module).add("label", layout_->label).add("response", response_));
  // The window below takes the focus back.
  if (Window* below = CurrentWindow()) below->queue({Event::GainFocus});
}

// ---- the event loop ----

bool Window::accept() {
  // Gives the procedure its next event, or false once the window is closed. A close event does not
  // close the window when it is delivered but at the following call, so the procedure can still
  // refuse it: WINDOWMANAGER::Ask calls cycle() for an event answered with Notify, and the window
  // then goes on. Otherwise the window closes here, and the false ends the procedure's loop.
  if (!open_) return false;
  bool ends = current_.event == Event::CloseWindow || current_.event == Event::CloseDown;
  if (ends && !cycled_) {
    close();
    return false;
  }
  cycled_ = false;
  current_ = {};
  while (open_) {
    if (!pending_.empty()) {
      // The event is taken off the queue before it is delivered, because deliver may itself add
      // events or erase the rest of an "accept all".
      PendingEvent next = std::move(pending_.front());
      pending_.pop_front();
      if (deliver(std::move(next))) return true;
      continue;
    }
    show();
    // A window that waits for the user is on the screen: hidden, nobody
    // could answer it.
    unhide();
    UserAction action = CurrentUi().driver().nextAction(view(), timer);
    // One action may give several events or none, so the loop goes back to the queue rather than
    // returning here.
    translate(action);
  }
  return false;
}

// Makes an event the current one, after doing what must wait until its turn. False means the event
// was swallowed and accept goes on to the next.
bool Window::deliver(PendingEvent e) {
  Control* control = e.control ? find(e.control) : nullptr;
  // This holds only for events queued by acceptAllFields. As the stop also removes the Completed
  // event, WINDOWMANAGER does not come to saving the record. A user who merely passes through an
  // empty required field is not held there.
  if (e.fromAcceptAll && control && requiredButEmpty(*control)) {
    // A required field left empty stops "accept all" there.
    stopAcceptAll();
    select(control->number());
    return false;
  }
  if (e.input && control) {
    if (std::optional<std::size_t> most = control->lengthRefused(*e.input)) {
      // Text that does not fit is refused whole, and the user is told so:
      // cutting it would lose the rest without a word.
      MESSAGE("The text typed is " + std::to_string(CLIP(*e.input).size()) + " characters long; this field takes at most " +
                  std::to_string(*most) + ".",
              "Text Too Long", Icon::Exclamation);
    }
    // Typed text goes into the control now and not when it was queued, so events ahead of it still
    // find the old value. Text the control refuses turns the event into Rejected and travels along
    // in it, which leads WINDOWMANAGER::TAKEEVENT to TAKEREJECTED instead of TAKEACCEPTED.
    if (!control->takeInput(*e.input)) {
      e.event = Event::Rejected;
      e.text = *e.input;
    }
  }
  // Ends "accept all" before the procedure handles Completed, so that a select made there has
  // nothing left to stop.
  if (e.event == Event::Completed) acceptAll_ = false;
  current_ = std::move(e);
  return true;
}

// Turns one user action into events, in two steps: actions on the window as a whole are dealt with
// first and return, and the rest need a control. An action naming a control the window does not
// have is dropped.
void Window::translate(const UserAction& a) {
  using Kind = UserAction::Kind;
  Control* control = a.control ? find(a.control) : nullptr;
  switch (a.kind) {
    case Kind::Timer: queue({Event::Timer}); return;
    case Kind::Close: queue({Event::CloseWindow}); return;
    case Kind::CloseDown: queue({Event::CloseDown}); return;
    case Kind::Key: queueKey(a.key); return;
    case Kind::Resize:
      // The size changes before Sized is queued, since WINDOWRESIZECLASS::Resize reads the
      // window's width and height when that event arrives.
      width = a.width;
      height = a.height;
      queue({Event::Sized});
      return;
    default: break;
  }
  if (!control) return;
  // The focus moves first, so the procedure gets Selected before the event of the action itself.
  queueFocus(control->number());
  switch (a.kind) {
    case Kind::Type: queueTyping(*control, a.text); break;
    case Kind::Press:
      if (control->type() == ControlType::Check) {
        control->setChecked(!control->isChecked());
      } else if (control->type() == ControlType::Radio) {
        // Pressing a radio button stores its value in the variable shared with its option, and the
        // option is what gets Accepted: for radio 12 under option 10 the event carries 10. A radio
        // without a parent reports itself.
        if (control->variable) control->variable->set(Value(control->radioValue));
        queue({Event::Accepted, control->layout().parent ? control->layout().parent : control->number()});
        break;
      }
      queue({Event::Accepted, control->number()});
      break;
    case Kind::Check:
    case Kind::Uncheck:
      control->setChecked(a.kind == Kind::Check);
      queue({Event::Accepted, control->number()});
      break;
    case Kind::Select:
      if (control->type() == ControlType::List) {
        control->selected = a.row;
        // A list sends NewSelection and not Accepted, with the column along, so the procedure can
        // tell which cell was chosen.
        PendingEvent e{Event::NewSelection, control->number()};
        e.column = a.column;
        queue(std::move(e));
      } else if (control->type() == ControlType::Sheet) {
        queue({Event::TabChanging, control->number()});
        control->selected = a.row;
        queue({Event::NewSelection, control->number()});
      } else if (control->type() == ControlType::Option) {
        int place = 0;
        for (Control& radio : controls_) {
          // The row counts the option's own radio buttons from 1 in layout order. The count goes
          // up last in the condition, so controls of other kinds or other options do not shift it:
          // row 2 is the second radio of this option.
          if (radio.type() == ControlType::Radio && radio.layout().parent == control->number() && ++place == a.row) {
            if (control->variable) control->variable->set(Value(radio.radioValue));
          }
        }
        queue({Event::Accepted, control->number()});
      } else if (control->choose(a.row)) {
        queue({Event::Accepted, control->number()});
      }
      break;
    case Kind::RightClick:
      // The action is taken to be at the middle of the control: one at x 10 and 40 wide gives 30.
      // The click then goes through queueKey like a key press, so it has an effect where
      // MouseRight is alerted.
      mouseX_ = control->x + control->width / 2;
      mouseY_ = control->y + control->height / 2;
      queueKey(KeyCode::MouseRight);
      break;
    case Kind::Drop: {
      PendingEvent e{Event::Drop, control->number()};
      e.text = a.text;
      queue(std::move(e));
      break;
    }
    case Kind::Drag: {
      // Rows go only where the target takes what the source gives: the
      // source's drag ID among the target's drop IDs. Elsewhere nothing
      // happens, as under the no-drop cursor.
      Control* target = find(a.target);
      if (!target || !acceptsDrag(*control, *target)) break;
      PendingEvent e{Event::Drop, target->number(), a.key};
      // The lookup cannot throw here, because acceptsDrag has already found the source's drag ID.
      // The event goes to the target, while the focus went to the source above.
      e.text = control->layout().properties.at("drag");
      e.row = a.row;
      queue(std::move(e));
      break;
    }
    case Kind::Header: {
      PendingEvent e{Event::HeaderPressed, control->number(), a.key};
      e.row = a.row;
      queue(std::move(e));
      break;
    }
    default:
      break;
  }
}

bool Window::acceptsDrag(const Control& source, const Control& target) {
  const auto& given = source.layout().properties;
  const auto& taken = target.layout().properties;
  auto drag = given.find("drag");
  auto drop = taken.find("drop");
  if (drag == given.end() || drop == taken.end() || drag->second.empty()) return false;
  // The bars at both ends make whole IDs match and not parts of them: drop IDs "ORDER|ITEM" take
  // "ITEM" but not "IT". An empty drag ID is refused above, as its "||" would be found in an empty
  // list of drop IDs.
  std::string ids = "|" + drop->second + "|";
  return ids.find("|" + drag->second + "|") != std::string::npos;
}

// Typed text comes as UTF-8 and the control keeps code page 1252. Text the
// code page cannot hold is refused whole, with a message naming what cannot
// be kept, rather than stored with question marks in place of letters.
void Window::queueTyping(Control& control, const std::string& typed) {
  std::vector<std::string> outside = CharactersOutsideCodePage(typed);
  if (!outside.empty()) {
    std::string named;
    for (const std::string& c : outside) named += (named.empty() ? "" : ", ") + c;
    MESSAGE("The text typed has characters that cannot be kept: " + named + ".|The field is left as it was.",
            "Characters Not Kept", Icon::Exclamation);
    return;
  }
  PendingEvent e{Event::Accepted, control.number()};
  e.input = fromUtf8(typed);
  queue(std::move(e));
}

// Moves the focus for the user, and so asks canFocus and stays silent when the control has the
// focus already. The procedure's own select makes neither check.
void Window::queueFocus(int control) {
  Control* c = find(control);
  if (!c || control == focus_ || !canFocus(*c)) return;
  focus_ = control;
  queue({Event::Selected, control});
}

// A key alerted on the focused control comes as that control's event; one
// alerted on the window comes as a window event (FIELD() 0, FOCUS() the
// control).
void Window::queueKey(int key) {
  Control* focused = find(focus_);
  int owner = -1;
  // An alert on the focused control wins over one on the window. An owner of 0 means the window
  // itself, which is why -1 stands for nobody.
  if (focused && focused->alerts.count(key)) owner = focus_;
  else if (alerts_.count(key)) owner = 0;
  if (owner < 0) return defaultKey(key);
  // An alerted key brings these two events and does not come to defaultKey, so alerting Esc, for
  // example, stops it from queueing CloseWindow by itself.
  queue({Event::PreAlertKey, owner, key});
  queue({Event::AlertKey, owner, key});
}

// What a key does where nobody alerted it.
void Window::defaultKey(int key) {
  Control* focused = find(focus_);
  switch (key) {
    case KeyCode::Tab:
    case KeyCode::ShiftTab: {
      int next = nextInTabOrder(focus_, key == KeyCode::Tab ? 1 : -1);
      if (next) queueFocus(next);
      return;
    }
    case KeyCode::Esc:
      queue({Event::CloseWindow});
      return;
    case KeyCode::Enter:
      // Enter presses the focused button or list. From other controls it goes to the first button
      // marked as default that can take the focus, and does nothing when there is none.
      if (focused && (focused->type() == ControlType::Button || focused->type() == ControlType::List)) {
        queue({Event::Accepted, focus_});
        return;
      }
      for (Control& c : controls_) {
        if (c.type() == ControlType::Button && c.layout().has("default") && canFocus(c)) {
          queue({Event::Accepted, c.number()});
          return;
        }
      }
      return;
    case KeyCode::ShiftEnter:
      // A line break into a text box, at the caret (its end when none).
      if (focused && isTextBox(focused->type()) && !focused->readOnly) {
        std::string text = focused->screen;
        // The caret counts from 1 and 0 means there is none, so selStart 4 splits after three
        // characters; a caret past the end is held to the text's length.
        std::size_t at = focused->selStart > 0 ? std::min<std::size_t>(focused->selStart - 1, text.size()) : CLIP(text).size();
        // Blanks just before the break are dropped: "ab cd" split after three characters becomes
        // "ab", the line break and "cd".
        text = CLIP(text.substr(0, at)) + "\r\n" + text.substr(at);
        focused->takeInput(text);
      }
      return;
    default:
      // Key presses that are not alerted, and keys of buttons' own.
      for (Control& c : controls_) {
        if (!c.layout().key.empty() && ParseKeyName(c.layout().key) == key && canFocus(c)) {
          queue({Event::Accepted, c.number()});
          return;
        }
      }
      return;
  }
}

// Tells whether the focus may go to a control: its type must allow it, and neither the control nor
// a parent above it may be hidden. Being disabled counts for the control alone, not for its
// parents.
bool Window::canFocus(const Control& c) const {
  switch (c.type()) {
    case ControlType::Prompt:
    case ControlType::String:
    case ControlType::SString:
    case ControlType::Image:
    case ControlType::Box:
    case ControlType::Line:
    case ControlType::Ellipse:
    case ControlType::Region:
    case ControlType::Group:
    case ControlType::Panel:
    case ControlType::Progress:
    case ControlType::Option:
    case ControlType::Tab:
    case ControlType::Menu:
    case ControlType::Item:
    case ControlType::Toolbar:
      return false;
    default:
      break;
  }
  if (c.hidden || c.disabled) return false;
  // A control on a tab that is not showing cannot take the focus.
  for (int parent = c.layout().parent, depth = 0; parent && depth < 32; ++depth) {
    const Control* p = nullptr;
    for (const Control& candidate : controls_) {
      if (candidate.number() == parent) p = &candidate;
    }
    if (!p || p->hidden) return !p;
    parent = p->layout().parent;
  }
  return true;
}

// Finds the next control in layout order, forward for a step of 1 and backward for -1, going round
// at the ends. The starting control is tried last, so it is answered when no other will do, and 0
// means that none can take the focus. A `from` that is not in the window counts as the first
// control.
int Window::nextInTabOrder(int from, int step) const {
  int count = static_cast<int>(controls_.size());
  int start = 0;
  for (int i = 0; i < count; ++i) {
    if (controls_[i].number() == from) start = i;
  }
  for (int n = 1; n <= count; ++n) {
    // The count is added because a remainder in C++ keeps the sign: one step back from place 0
    // among 5 controls gives -1, then 4, the last control.
    const Control& c = controls_[((start + step * n) % count + count) % count];
    if (c.number() > 0 && canFocus(c) && !c.layout().has("skip")) return c.number();
  }
  return 0;
}

// ---- the runtime's statements ----

void Window::post(int event, int control) { queue({event, control}); }

// Sends the focus to a control by order of the procedure. A select during "accept all" also calls
// off what is left of it, Completed included, so a handler that finds a field wrong keeps the form
// from being saved by selecting that field.
void Window::select(int control) {
  if (acceptAll_) stopAcceptAll();
  Control* c = find(control);
  if (!c) return;
  focus_ = control;
  queue({Event::Selected, control});
}

void Window::pressKey(int key) { queueKey(key); }

void Window::display() {
  for (Control& c : controls_) c.display();
}

void Window::display(int control) {
  if (Control* c = find(control)) c->display();
}

// Queues an Accepted for every visible, enabled input control and a Completed behind them. Nothing
// is checked here: each event takes its normal way through deliver and the procedure's handlers,
// and Completed arrives only if none of them stopped the run.
void Window::acceptAllFields() {
  acceptAll_ = true;
  for (const Control& c : controls_) {
    if (c.number() > 0 && TakesInput(c.type()) && !c.hidden && !c.disabled) {
      PendingEvent e{Event::Accepted, c.number()};
      e.fromAcceptAll = true;
      queue(std::move(e));
    }
  }
  PendingEvent done{Event::Completed};
  done.fromAcceptAll = true;
  queue(std::move(done));
}

void Window::stopAcceptAll() {
  acceptAll_ = false;
  // Events that came from elsewhere, such as a key or a post, stay in the queue in their order.
  std::erase_if(pending_, [](const PendingEvent& e) { return e.fromAcceptAll; });
}

bool Window::requiredButEmpty(const Control& c) const {
  if (!c.required || !c.variable) return false;
  Value value = c.variable->get();
  // Text counts as empty when it is all blanks, and a number when it is zero, so a required
  // numeric field does not accept 0.
  return value.isText() ? CLIP(value.toString()).empty() : value.toDecimal().isZero();
}

// ---- controls ----

Control* Window::find(int number) {
  for (Control& c : controls_) {
    if (c.number() == number) return &c;
  }
  return nullptr;
}

// Finds a control by its use name, in upper or lower case and with or without the leading question
// mark. The first match in layout order is answered, or null when there is none.
Control* Window::find(std::string_view use) {
  std::string wanted = useKey(use);
  for (Control& c : controls_) {
    if (usesKey(c.use(), wanted)) return &c;
  }
  return nullptr;
}

// For callers that count on the control being there: a missing one throws, where find answers
// null.
Control& Window::operator[](int number) {
  if (Control* c = find(number)) return *c;
  throw std::out_of_range("the window " + layout_->label + " has no control " + std::to_string(number));
}

Control& Window::operator[](std::string_view use) {
  if (Control* c = find(use)) return *c;
  throw std::out_of_range("the window " + layout_->label + " has no control " + std::string(use));
}

int Window::number(std::string_view use) const {
  std::string wanted = useKey(use);
  for (const Control& c : controls_) {
    if (usesKey(c.use(), wanted)) return c.number();
  }
  return 0;
}

// Answers the first positive number in layout order, which need not be the lowest, while
// lastControl answers the highest: controls 7, 3 and 9 give 7 and 9.
int Window::firstControl() const {
  for (const Control& c : controls_) {
    if (c.number() > 0) return c.number();
  }
  return 0;
}

int Window::lastControl() const {
  int last = 0;
  for (const Control& c : controls_) last = std::max(last, c.number());
  return last;
}

// ---- what the user sees ----

ControlView Window::viewOf(Control& c) {
  ControlView v;
  v.number = c.number();
  v.type = c.type();
  v.use = c.use();
  v.picture = c.picture();
  v.icon = c.icon;
  v.tip = c.tip;
  v.parent = c.layout().parent;
  v.x = c.x;
  v.y = c.y;
  v.width = c.width;
  v.height = c.height;
  v.hidden = c.hidden;
  v.disabled = c.disabled;
  v.readOnly = c.readOnly;
  v.required = c.required;
  v.selected = c.selected;
  v.wizard = c.wizard;
  bool showsVariable = c.variable && (takesTyping(c.type()) || c.type() == ControlType::String ||
                                      c.type() == ControlType::DropList);
  // Controls that show a variable are seen by their screen text, as display last made it; the
  // others show their own text.
  v.text = showsVariable ? c.screen : c.text;
  if (c.type() == ControlType::Rtf) v.plainText = ReadRichText(v.text);
  if (c.type() == ControlType::Check || c.type() == ControlType::Radio) v.checked = c.isChecked();
  v.choices = c.choices;
  v.suggestions = c.suggestions;
  if (c.type() == ControlType::List) {
    v.headings = c.headings;
    v.columnWidths = c.columnWidths;
    for (const LayoutColumn& column : c.layout().columns) v.groups.push_back(column.group);
    v.rows = rowsOf(c, true);
  }
  return v;
}

// Formats every row of the list's queue for the driver. Rows count from 1, as do the row and
// column handed to cellColors, while the fields and layout columns are indexed from 0. A column
// without a field, or a field without a column, is left out.
std::vector<ListRowView> Window::rowsOf(Control& c, bool colored) {
  std::vector<ListRowView> rows;
  if (!c.queue) return rows;
  std::size_t columns = c.layout().columns.size();
  for (std::size_t row = 1; row <= c.queue->records(); ++row) {
    std::vector<FieldRef> fields = c.queue->rowFields(row);
    ListRowView r;
    for (std::size_t col = 0; col < columns && col < fields.size(); ++col) {
      const LayoutColumn& column = c.layout().columns[col];
      Value value = fields[col].get();
      r.cells.push_back(column.picture.empty() ? value.toString() : FORMAT(value, column.picture));
      // The icon is looked up by the cell's text as formatted, so the cell has to be added first.
      r.icons.push_back(column.iconOf(r.cells.back()));
      if (!colored) continue;
      // A list without a color function still gets default entries, so the color lists stay as
      // long as the cells.
      CellColors colors = c.cellColors ? c.cellColors(static_cast<int>(row), static_cast<int>(col + 1)) : CellColors{};
      r.foreground.push_back(colors.foreground);
      r.background.push_back(colors.background);
      r.weight.push_back(colors.weight);
      r.selectedForeground.push_back(colors.selectedForeground);
      r.selectedBackground.push_back(colors.selectedBackground);
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

// Refreshes the controls from their variables before copying them, so the variables must still be
// alive; that is why the destructor builds a bare view of its own instead of calling this.
WindowView Window::view() {
  display();
  WindowView v;
  v.module = layout_->module;
  v.label = layout_->label;
  v.title = title;
  v.icon = icon;
  v.fontFace = font.face;
  v.fontSize = font.size;
  v.x = x;
  v.y = y;
  v.width = width;
  v.height = height;
  v.focus = focus_;
  v.timer = timer;
  v.controls.reserve(controls_.size());
  for (Control& c : controls_) v.controls.push_back(viewOf(c));
  return v;
}

}  // namespace kv
