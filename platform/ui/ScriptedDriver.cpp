/*
 * Plays the steps of a parsed script one by one against the windows and dialogs that ask for
 * input. One index into the step list is the shared position: nextAction moves it past checks
 * until a step yields a user action, and the dialog answers move it through dialogStep. Whichever
 * call comes next from the running procedure must therefore match the current step, or a
 * ScriptFailure ends the run. A step that does not hold yet may be left in place while the
 * window's timer runs. Once the procedure has returned, finish goes through whatever steps remain.
 */
#include "platform/ui/ScriptedDriver.h"

#include <algorithm>
#include <cstdio>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/FieldNames.h"
#include "platform/ui/MessageButtons.h"

namespace kv {

namespace {

using Verb = ScriptStep::Verb;

// When the script has run out, the window is closed as `close` would; one
// that keeps refusing is a fault of the procedure, not a reason to hang.
constexpr int maxClosesAfterEnd = 6;

// Both sides go through UPPER, so a script may write any part of a title, message or row in either
// case. An empty part is found in every text and so holds everywhere.
bool containsIgnoringCase(std::string_view text, std::string_view part) {
  return UPPER(text).find(UPPER(part)) != std::string::npos;
}

std::string describe(const WindowView& window) { return window.label + " \"" + window.title + "\""; }

// A popup item as the user reads it: without accelerator, blanks and the
// bullet that marks a current choice.
std::string plainItem(std::string_view item) {
  // The accelerator goes first, then the outer blanks, so that a bullet stands at index 0 when it
  // is tested. The cast is needed because char may be signed, where byte 0x95 would read as -107
  // and never match. A lone bullet stays as it is, since the test asks for two characters. A
  // bullet followed by " All" ends as "ALL".
  std::string text = TRIM(WithoutAccelerator(item));
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x95) text = TRIM(text.substr(1));
  return UPPER(text);
}

// Column `column`'s heading as shown (1-based), the heading over it first:
// "Estimated|Quantity".
std::string headingText(const ControlView& list, int column) {
  // A column outside 1 to the number of headings gives an empty heading, which check turns into
  // its own message. The groups may be fewer than the headings, so they get a bound of their own.
  if (column < 1 || column > static_cast<int>(list.headings.size())) return {};
  std::string heading = TRIM(list.headings[column - 1]);
  if (column <= static_cast<int>(list.groups.size()) && !list.groups[column - 1].empty()) {
    heading = TRIM(list.groups[column - 1]) + "|" + heading;
  }
  return heading;
}

// Text for failure messages only. A negative value is the default colour; others print as six hex
// digits in the order blue, green, red, so 255 reads 0x0000FF, which is red.
std::string colorName(long color) {
  if (color < 0) return "default";
  char text[16];
  std::snprintf(text, sizeof text, "0x%06lX", color);
  return text;
}

// What a row's cells (or the step's column alone) lack of the colours the
// step asks for; empty when they have them all.
std::string colorsMissing(const ListRowView& row, const ScriptStep& step) {
  using Part = ExpectedColor::Part;
  // Indexed by the value of ExpectedColor::Part, so the order must stay that of the enum.
  static const char* const names[] = {"text", "background", "selected text", "selected background"};
  // The half-open range of cells to look at, counted from 0. Column 3 gives first = 2 and last =
  // 3, a single cell; column 0 gives the whole row.
  std::size_t first = step.column > 0 ? static_cast<std::size_t>(step.column - 1) : 0;
  std::size_t last = step.column > 0 ? first + 1 : row.cells.size();
  // Catches a column past the row's end, and also a row without cells, which would otherwise pass
  // with nothing compared.
  if (first >= row.cells.size()) return "has " + std::to_string(row.cells.size()) + " columns";
  for (const ExpectedColor& wanted : step.colors) {
    const std::vector<long>& colors = wanted.part == Part::Text           ? row.foreground
                                      : wanted.part == Part::Background   ? row.background
                                      : wanted.part == Part::SelectedText ? row.selectedForeground
                                                                          : row.selectedBackground;
    for (std::size_t column = first; column < last; ++column) {
      // A colour list may be shorter than the row; a cell it does not reach counts as having the
      // default, -1. Asking for the default thus holds for such a cell, and asking for any other
      // colour fails.
      long color = column < colors.size() ? colors[column] : -1;
      if (color == wanted.color) continue;
      return "column " + std::to_string(column + 1) + " has the " + names[static_cast<int>(wanted.part)] + " colour " +
             colorName(color);
    }
  }
  return {};
}

// A row as a script reads it: its cells as shown, joined by tabs; a cell
// that shows an icon reads as the icon's file name ("~void.ico").
std::string rowText(const ListRowView& row) {
  std::string text;
  for (std::size_t column = 0; column < row.cells.size(); ++column) {
    if (column > 0) text += '\t';
    // The icon list may be shorter than the cells, so its bound is tested before the entry is
    // read. An icon takes the place of the cell's text and does not stand beside it.
    bool icon = column < row.icons.size() && !row.icons[column].empty();
    text += icon ? row.icons[column] : TRIM(row.cells[column]);
  }
  return text;
}

// CloseDown has no case of its own and comes from the default. A new action verb needs a case
// here, or it would reach the window as a CloseDown.
UserAction::Kind actionKind(Verb verb) {
  switch (verb) {
    case Verb::Type: return UserAction::Kind::Type;
    case Verb::Press: return UserAction::Kind::Press;
    case Verb::Select: return UserAction::Kind::Select;
    case Verb::Check: return UserAction::Kind::Check;
    case Verb::Uncheck: return UserAction::Kind::Uncheck;
    case Verb::RightClick: return UserAction::Kind::RightClick;
    case Verb::Drop: return UserAction::Kind::Drop;
    case Verb::Drag: return UserAction::Kind::Drag;
    case Verb::Header: return UserAction::Kind::Header;
    case Verb::Focus: return UserAction::Kind::Focus;
    case Verb::Key: return UserAction::Kind::Key;
    case Verb::Close: return UserAction::Kind::Close;
    case Verb::Resize: return UserAction::Kind::Resize;
    default: return UserAction::Kind::CloseDown;
  }
}

// An empty result also carries meaning: nextAction takes it as a sign that the step is not an
// answer to a dialog and goes on to treat it as an action on the window.
std::string dialogName(Verb verb) {
  switch (verb) {
    case Verb::ExpectMessage:
    case Verb::Answer: return "a message box";
    case Verb::Popup: return "a popup menu";
    case Verb::File: return "a file dialog";
    case Verb::Calendar: return "the calendar";
    case Verb::Calculator: return "the calculator";
    case Verb::Spell: return "the spelling check";
    case Verb::Preview: return "the report preview";
    default: return "";
  }
}

// Whether a user can do this to a control of this type at all.
bool fits(Verb verb, const ControlView& c) {
  // Judges the control's type, and for typing its read-only flag too. Whether the control is
  // visible and enabled is tested by the callers. For a drag, actionFor asks this of both ends, so
  // source and target must each be a list.
  switch (verb) {
    case Verb::Type:
      return !c.readOnly && (c.type == ControlType::Entry || c.type == ControlType::Spin || c.type == ControlType::Combo ||
                             c.type == ControlType::DropCombo || c.type == ControlType::Text || c.type == ControlType::Rtf);
    case Verb::Check:
    case Verb::Uncheck:
      return c.type == ControlType::Check;
    case Verb::Select:
      // A sheet in wizard style shows no tab headings to click.
      return c.type == ControlType::List || c.type == ControlType::DropList || c.type == ControlType::Combo ||
             c.type == ControlType::DropCombo || (c.type == ControlType::Sheet && !c.wizard) ||
             c.type == ControlType::Option;
    case Verb::Header:
    case Verb::Drag:
      return c.type == ControlType::List;
    default:
      return true;
  }
}

}  // namespace

// Only the context steps at the head of the script are passed over here, which leaves the position
// on the first step that a window, a dialog or finish has to meet.
ScriptedDriver::ScriptedDriver(Script script, ValueReader readValue)
    : script_(std::move(script)), readValue_(std::move(readValue)) {
  while (current() && current()->isContext()) advance();
}

// Null once the script has run out. The step list is not changed after construction, so a pointer
// or reference to a step stays valid after advance.
const ScriptStep* ScriptedDriver::current() const {
  return next_ < script_.steps.size() ? &script_.steps[next_] : nullptr;
}

// The wait is counted from the first call that finds the script at this step, and starts anew when
// the position has moved. The initial waitingStep_ is the largest size_t, which no real position
// equals, so the first call with a timer starts the clock. A timer of 0 or less means there is
// nothing to wait for.
bool ScriptedDriver::mayWaitOnTimer(int timer) {
  if (timer <= 0) return false;
  auto now = std::chrono::steady_clock::now();
  if (waitingStep_ != next_) {
    waitingStep_ = next_;
    waitingSince_ = now;
  }
  return now - waitingSince_ < timerWait_;
}

UserAction ScriptedDriver::nextAction(const WindowView& window, int timer) {
  // Worked out once, for the step that is current on entry; steps reached later in the same call
  // share the answer.
  bool canWait = mayWaitOnTimer(timer);
  while (const ScriptStep* step = current()) {
    switch (step->verb) {
      case Verb::Window:
      case Verb::ExpectField:
      case Verb::ExpectRow:
      case Verb::ExpectWeight:
      case Verb::ExpectColors:
      case Verb::ExpectHeading:
      case Verb::ExpectSize:
      case Verb::ExpectRows:
      case Verb::ExpectHidden:
      case Verb::ExpectVisible:
        // The position is not moved when the step does not hold yet, so the next call tries the
        // same step again after the timer has run.
        if (!check(*step, window, canWait)) return {UserAction::Kind::Timer};
        advance();
        continue;
      case Verb::ExpectValue:
        checkValue(*step);
        advance();
        continue;
      case Verb::Clipboard:
        setClipboard(step->text);
        advance();
        continue;
      case Verb::ExpectClosed:
        // A window is still asking for input, so the procedure has not returned. Its timer may yet
        // close it; otherwise the step has failed. When the procedure does end, finish checks this
        // step instead.
        if (canWait) return {UserAction::Kind::Timer};
        throw ScriptFailure(*step, "the procedure has not ended: the window " + describe(window) + " is open");
      default:
        break;
    }
    std::string dialog = dialogName(step->verb);
    if (!dialog.empty()) {
      // A window asks although the script is at an answer to a dialog, so that dialog has not come
      // up. The window's timer may still bring it.
      if (canWait) return {UserAction::Kind::Timer};
      throw ScriptFailure(*step, "expected " + dialog + ", but the window " + describe(window) + " waits for the user");
    }
    if (!step->use.empty()) {
      const ControlView* control = window.find(step->use);
      // The order of the tests matters: the control must be known to exist before its visibility
      // and state are read. All three conditions may change with a timer, so they are waited for
      // alike.
      if (!control || !window.visible(*control) || control->disabled) {
        if (canWait) return {UserAction::Kind::Timer};
        std::string why = !control ? "there is no control " + step->use
                                   : "the control " + step->use + (control->disabled ? " is disabled" : " is hidden");
        throw ScriptFailure(*step, why + " in the window " + describe(window));
      }
    }
    UserAction action = actionFor(*step, window);
    // The position must move before the action is handed back: the action may open a message box
    // or menu, and its answer is looked up at the then current step.
    advance();
    return action;
  }
  // The script has run out, but a window with a timer gets the same limited wait, as it may close
  // by itself.
  if (canWait) return {UserAction::Kind::Timer};
  // The counter covers the whole run and is not reset between windows. The first six requests
  // return Close and the seventh throws.
  if (++askedAfterEnd_ > maxClosesAfterEnd) {
    throw ScriptFailure("the script has ended and the window " + describe(window) + " does not close");
  }
  return {UserAction::Kind::Close};
}

// Each branch either returns true or leaves a reason in failure. The end of the function alone
// decides whether that reason is thrown or the step is tried again later.
bool ScriptedDriver::check(const ScriptStep& step, const WindowView& window, bool canWait) {
  std::string failure;
  if (step.verb == Verb::Window) {
    if (containsIgnoringCase(window.title, step.text) || containsIgnoringCase(window.label, step.text)) return true;
    failure = "the active window is " + describe(window);
  } else if (step.verb == Verb::ExpectSize) {
    if (window.width == step.width && window.height == step.height) return true;
    failure = "the window " + describe(window) + " is " + std::to_string(window.width) + " by " +
              std::to_string(window.height);
  } else {
    const ControlView* control = window.find(step.use);
    if (!control) {
      failure = "there is no control " + step.use + " in the window " + describe(window);
    } else if (step.verb == Verb::ExpectField) {
      // A rich-text control shows its text, not the RTF that keeps it.
      const std::string& shown = control->type == ControlType::Rtf ? control->plainText : control->text;
      if (TRIM(shown) == TRIM(step.text)) return true;
      failure = "the control shows \"" + TRIM(shown) + "\"";
    } else if (step.verb == Verb::ExpectHidden || step.verb == Verb::ExpectVisible) {
      bool visible = window.visible(*control);
      // One comparison serves both verbs. For ExpectHidden the right side is false, so a hidden
      // control gives false == false and holds. A control that does not exist was already turned
      // down above, even for ExpectHidden.
      if (visible == (step.verb == Verb::ExpectVisible)) return true;
      failure = "the control " + step.use + (visible ? " shows" : " is hidden");
    } else if (step.verb == Verb::ExpectRows) {
      // Here number is a count of rows, and for ExpectHeading a column. Both branches must
      // therefore stay ahead of the range test below, which reads number as a row.
      if (static_cast<int>(control->rows.size()) == step.number) return true;
      failure = "the list has " + std::to_string(control->rows.size()) + " rows";
    } else if (step.verb == Verb::ExpectHeading) {
      std::string heading = headingText(*control, step.number);
      if (containsIgnoringCase(heading, step.text)) return true;
      failure = step.number > static_cast<int>(control->headings.size())
                    ? "the list has " + std::to_string(control->headings.size()) + " columns"
                    : "column " + std::to_string(step.number) + " is headed \"" + heading + "\"";
    } else if (step.number < 1 || step.number > static_cast<int>(control->rows.size())) {
      failure = "the list has " + std::to_string(control->rows.size()) + " rows";
    } else if (step.verb == Verb::ExpectWeight) {
      const std::vector<int>& weights = control->rows[step.number - 1].weight;
      // One cell of weight 700 or more makes the whole row bold; a row without weights counts as
      // regular.
      bool bold = std::any_of(weights.begin(), weights.end(), [](int w) { return w >= 700; });
      if (bold == (step.text == "bold")) return true;
      failure = "row " + std::to_string(step.number) + " is drawn " + (bold ? "bold" : "regular");
    } else if (step.verb == Verb::ExpectColors) {
      failure = colorsMissing(control->rows[step.number - 1], step);
      if (failure.empty()) return true;
      failure = "row " + std::to_string(step.number) + " " + failure;
    } else {
      std::string text = rowText(control->rows[step.number - 1]);
      if (containsIgnoringCase(text, step.text)) return true;
      failure = "row " + std::to_string(step.number) + " reads \"" + text + "\"";
    }
  }
  // False asks nextAction to let the timer run. Without a wait left, the last reason found becomes
  // the failure.
  if (canWait) return false;
  throw ScriptFailure(step, failure);
}

void ScriptedDriver::checkValue(const ScriptStep& step) {
  // Without a reader, every name counts as unknown. The value is read at the moment of the check,
  // from the thread that makes this call.
  std::optional<std::string> value = readValue_ ? readValue_(step.name) : std::nullopt;
  if (!value) throw ScriptFailure(step, "there is no global or field named " + step.name);
  if (CLIP(*value) == CLIP(step.text)) return;
  // A secret field's value, and the value the script expected of it, are
  // shown masked: failures end up in logs.
  if (IsSecretField(step.name)) {
    // Built from the line number and a rewritten text, not from the step: the step's source is the
    // script line as written and would put the expected value in the message unmasked.
    throw ScriptFailure(step.line, "expect value " + step.name + " \"" + MaskSecret(step.text) + "\"",
                        step.name + " holds \"" + MaskSecret(*value) + "\" (a secret field, shown masked)");
  }
  throw ScriptFailure(step, step.name + " holds \"" + CLIP(*value) + "\"");
}

// Relies on nextAction having found the step's control visible and enabled, which is why the
// result of find is dereferenced without a test. Call it with the same window view.
UserAction ScriptedDriver::actionFor(const ScriptStep& step, const WindowView& window) {
  UserAction action;
  action.kind = actionKind(step.verb);
  if (!step.use.empty()) {
    const ControlView& control = *window.find(step.use);
    if (!fits(step.verb, control)) {
      throw ScriptFailure(step, std::string("the ") + (control.readOnly ? "read-only " : "") +
                                    (control.wizard ? "wizard-style " : "") +
                                    std::string(ControlTypeName(control.type)) + " " + step.use + " does not take this step");
    }
    action.control = control.number;
    if (step.column > 0) {
      // Only a list's rows have columns to click.
      if (control.type != ControlType::List) throw ScriptFailure(step, "only a list's rows are clicked on a column");
      int columns = static_cast<int>(control.columnWidths.size());
      // A list that gives no column widths skips both tests. With widths 40, 0 and 60, column 4 is
      // turned down as past the end and column 2 as hidden, since a user could click neither.
      if (columns > 0 && step.column > columns) {
        throw ScriptFailure(step, "the list " + step.use + " has " + std::to_string(columns) + " columns");
      }
      if (columns > 0 && control.columnWidths[step.column - 1] == 0) {
        throw ScriptFailure(step, "column " + std::to_string(step.column) + " of " + step.use + " is hidden");
      }
    }
  }
  if (!step.target.empty()) {
    const ControlView* target = window.find(step.target);
    // The source of the drag was tested in nextAction; the target gets the same tests here, and
    // fits requires it to be a list as well.
    if (!target || !window.visible(*target) || target->disabled || !fits(step.verb, *target)) {
      throw ScriptFailure(step, "the drag cannot end on " + step.target + " in the window " + describe(window));
    }
    action.target = target->number;
  }
  action.text = step.text;
  action.row = step.number;
  action.column = step.column;
  action.key = step.keyCode;
  action.width = step.width;
  action.height = step.height;
  return action;
}

// Takes the step off the script before the caller has judged its content. A dialog that comes
// while the script is at another step fails here, and the message names both that step and the
// dialog.
const ScriptStep& ScriptedDriver::dialogStep(Verb verb, const std::string& dialog) {
  const ScriptStep* step = current();
  if (!step) throw ScriptFailure("the script has ended, and no step answers " + dialog);
  if (step->verb != verb) throw ScriptFailure(*step, "no step answers " + dialog + " that came first");
  advance();
  return *step;
}

int ScriptedDriver::message(const MessageRequest& request) {
  std::string shown = "the message box [" + request.caption + "] \"" + request.text + "\"";
  const ScriptStep* step = current();
  // The check of the message is optional, but the answer is not: a script may go straight to the
  // answer, while a check must be followed by one. Only the text is compared, not the caption of
  // the box.
  if (step && step->verb == Verb::ExpectMessage) {
    if (!containsIgnoringCase(request.text, step->text)) throw ScriptFailure(*step, "the message says \"" + request.text + "\"");
    advance();
  }
  const ScriptStep& answer = dialogStep(Verb::Answer, shown);
  for (const MessageButton& button : MessageButtons(request)) {
    // With a text, the whole caption must match apart from case and accelerator. Without one, the
    // number is compared with the button's own answer value, not with its position in the box.
    bool chosen = answer.hasText ? UPPER(WithoutAccelerator(button.caption)) == UPPER(WithoutAccelerator(answer.text))
                                 : button.answer == answer.number;
    if (chosen) return button.answer;
  }
  throw ScriptFailure(answer, shown + " has no such button; its buttons are " + MessageButtonsText(request));
}

int ScriptedDriver::popup(const PopupRequest& request) {
  const ScriptStep& step = dialogStep(Verb::Popup, "the popup menu \"" + request.items + "\"");
  if (!step.hasText && step.number == 0) return 0;  // the menu closed without a choice
  std::vector<PopupItem> items = PopupItems(request.items);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Items count from 1 in the order PopupItems gives them, so the second item is chosen by 2 and
    // returned as 2. With a text, the first item that reads the same decides; if that one is
    // greyed, the step fails and no later item is tried.
    bool chosen = step.hasText ? plainItem(items[i].text) == plainItem(step.text)
                               : static_cast<int>(i + 1) == step.number;
    if (!chosen) continue;
    if (items[i].greyed) throw ScriptFailure(step, "the item \"" + items[i].text + "\" is greyed");
    return static_cast<int>(i + 1);
  }
  throw ScriptFailure(step, "the popup menu has no such item: \"" + request.items + "\"");
}

std::vector<std::string> ScriptedDriver::fileDialog(const FileDialogRequest& request) {
  const ScriptStep& step = dialogStep(Verb::File, "the file dialog \"" + request.title + "\"");
  // An empty text stands for a dialog left without a choice. Otherwise the result holds exactly
  // one path, passed on as the script has it.
  if (step.text.empty()) return {};
  return {step.text};
}

std::optional<long> ScriptedDriver::calendar(const CalendarRequest& request) {
  const ScriptStep& step = dialogStep(Verb::Calendar, "the calendar");
  // No text means that no date was picked. A text that does not parse as a date stops the run and
  // is not taken as a cancel.
  if (step.text.empty()) return std::nullopt;
  auto date = clock::parseIsoDate(step.text);
  if (!date) throw ScriptFailure(step, "a date is written YYYY-MM-DD");
  return *date;
}

std::optional<std::string> ScriptedDriver::calculator(const CalculatorRequest& request) {
  const ScriptStep& step = dialogStep(Verb::Calculator, "the calculator");
  // The text is handed back unparsed; an empty one means the calculator gave no result.
  if (step.text.empty()) return std::nullopt;
  return step.text;
}

PreviewAnswer ScriptedDriver::preview(const PreviewRequest& request) {
  const ScriptStep& step = dialogStep(Verb::Preview, "the report preview of " + request.procedure);
  struct Choice {
    const char* name;
    PreviewAnswer answer;
    bool offered;
  };
  // Print and close are always there, while the others depend on the request. A known name that is
  // not offered thus gets a different failure from an unknown one.
  const Choice choices[] = {
      {"print", PreviewAnswer::Print, true},
      {"close", PreviewAnswer::Close, true},
      {"pdf", PreviewAnswer::Pdf, request.canPdf},
      {"email", PreviewAnswer::Email, request.canEmail},
      {"export", PreviewAnswer::Export, request.canExport},
  };
  for (const Choice& c : choices) {
    if (step.name != c.name) continue;
    if (!c.offered) throw ScriptFailure(step, "the preview of " + request.procedure + " has no " + c.name + " button");
    // Set on every accepted answer, so that the number from an earlier print does not linger:
    // print with 3 leaves 3, and a later close puts it back to 0.
    previewCopies_ = c.answer == PreviewAnswer::Print ? step.number : 0;
    return c.answer;
  }
  throw ScriptFailure(step, "preview takes print, pdf, email, export or close");
}

SpellingAnswer ScriptedDriver::spelling(const SpellingRequest& request) {
  const ScriptStep& step = dialogStep(Verb::Spell, "the spelling check of the word \"" + request.word + "\"");
  // Tests hasText and not whether the text is empty, so an empty quoted text still counts as a
  // replacement. Without a text, any name other than "stop" means ignore.
  if (step.hasText) return {SpellingAnswer::Kind::Replace, step.text};
  return {step.name == "stop" ? SpellingAnswer::Kind::Stop : SpellingAnswer::Kind::Ignore, {}};
}

// Returns a copy made under the lock, so the caller holds no reference to text that another thread
// may be replacing.
std::string ScriptedDriver::clipboard() {
  std::lock_guard lock(clipboardMutex_);
  return clipboard_;
}

// Both the clipboard step and outside callers write through here, so the later write wins
// whichever side it comes from. The lock is not recursive: do not call this or clipboard while
// holding it.
void ScriptedDriver::setClipboard(const std::string& text) {
  std::lock_guard lock(clipboardMutex_);
  clipboard_ = text;
}

// Call it once the procedure has returned; no window can ask any more, so nothing here waits. The
// remaining steps are checked in script order. If the script expects response 1 and the procedure
// gave 2, the run fails; without an expect closed step, the response is not checked at all.
void ScriptedDriver::finish(int response) {
  while (const ScriptStep* step = current()) {
    if (step->verb == Verb::ExpectClosed) {
      if (response != step->number) {
        throw ScriptFailure(*step, "the procedure ended with GLOBALRESPONSE " + std::to_string(response));
      }
    } else if (step->verb == Verb::ExpectValue) {
      checkValue(*step);
    } else {
      // A step for a window or dialog that is still left can no longer be met, so a procedure that
      // ends early does not pass as a success.
      throw ScriptFailure(*step, "the procedure has ended before this step");
    }
    advance();
  }
}

}  // namespace kv
