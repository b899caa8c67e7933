/*
 * Sets a window up step by step, answers its events and takes it down again. InitFrame comes
 * first, since it sets the error manager and saves the request; the steps that work on `window`
 * need it opened. TAKEEVENT offers each event to the navigation before the framework sees it, and
 * the window and field handlers answer Level::Notify for the keys they have dealt with. The
 * letter-case methods share defaultCase_ and letterCaseFields_, filled by SetUpLetterCase, and
 * Kill stores the position that SetUpResizer can fetch at the next opening.
 */
#include "frame/FrameWindowManager.h"

#include "frame/EditFieldClipboardPopup.h"
#include "frame/LetterCase.h"
#include "frame/ZunarLibrary.h"
#include "platform/data/ErrorClass.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/ui/Events.h"
#include "platform/ui/GCALC.h"
#include "platform/ui/INICLASS.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowUtility.h"

namespace kv {

namespace {

// The option the help kit is opened with.
constexpr int helpOptions = 123;

// Kill may run when InitFrame never set Errors, so a null pointer falls back to the current error
// manager.
ERRORCLASS& errorsOf(ERRORCLASS* errors) { return errors ? *errors : CurrentErrors(); }

// The name a field's letter case is stored under: its use text less one leading '?', so "?NAME"
// gives "NAME".
std::string fieldNameOf(const Control& c) {
  std::string_view use = c.use();
  if (!use.empty() && use.front() == '?') use.remove_prefix(1);
  return std::string(use);
}

}  // namespace

// ---- the steps of Init ----

int FrameWindowManager::InitFrame() {
  Errors = &CurrentErrors();
  Errors->SETPROCEDURENAME(ProcedureName);
  // Saved before GLOBALREQUEST is cleared below, as the window's own request would otherwise be
  // lost.
  Request = GLOBALREQUEST;
  if (int level = WINDOWMANAGER::Init()) return level;
  VCRRequest = &kv::VCRREQUEST;
  // A procedure this one calls sees only what this one sets.
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  return Level::Benign;
}

int FrameWindowManager::Open(Window& w, const Bindings* names) {
  int level = WINDOWMANAGER::Open(w, names);
  SpellChecker.Init(w);
  return level;
}

int FrameWindowManager::OpenFrameWindow(Window& w, const Bindings* names) {
  if (UsesStartPosition) {
    w.x = STARTX;
    w.y = STARTY;
  }
  int level = Open(w, names);
  w.post(VisibleOnDesktopEvent);
  if (Primary) {
    RecordNavigation.Init(*this);
    if (RecordNavigation.HasButtons()) AddItem(RecordNavigation);
  }
  return level;
}

void FrameWindowManager::RememberEntries(std::initializer_list<std::string_view> uses) {
  AutoEntry.INITSECTION(ProcedureName, *window);
  for (std::string_view use : uses) AutoEntry.REGCONTROL(use);
  AutoEntry.SETFILTER("");
  AddItem(AutoEntry);
}

void FrameWindowManager::SetUpResizer(WINDOWRESIZECLASS::AppStrategy strategy) {
  if (OPENMAX == 1) window->height = MAXHEIGHT;
  Resizer.Init(*window, strategy, true);
  AddItem(Resizer);
  if (OPENMAX == 1) fitMainWidth();
  if (PRESERVEWINDOWLOCATIONS) {
    // Fetched after the full height and the fitted width, so a remembered position has the last
    // word before Resize lays the controls out.
    if (INICLASS* settings = CurrentIniManager()) settings->Fetch(ProcedureName, *window);
  }
  Resizer.Resize();
}

// A window whose layout asks for it fits a main window narrower than
// itself: it takes the main window's width less the layout's margin, its
// controls laid out for that width.
void FrameWindowManager::fitMainWidth() {
  const std::optional<int> margin = window->layout().fitMainMargin;
  // With margin 10, main width 600 and window width 700 the window becomes 590. A main width of 10
  // or less would leave no width, and one of 700 or more needs no fitting, so both leave the
  // window alone.
  if (!margin || MAINWIDTH <= *margin || MAINWIDTH >= window->width) return;
  window->width = MAINWIDTH - *margin;
  Resizer.SetMinWidth(window->width);
}

void FrameWindowManager::ApplyUserFont() {
  if (!AnyFont.Disable) UserFont.Init(*window);
}

void FrameWindowManager::AlertFrameKeys() {
  window->alert(GCalcHotKey);
  window->alert(KeyCode::F7);
  if (EditPopup) window->alert(KeyCode::MouseRight);
  if (F10AcceptsOk) window->alert(KeyCode::F10);
  SETALERTS();
}

void FrameWindowManager::SetUpLetterCase(std::initializer_list<int> controls, std::string_view defaultCase) {
  // Kept before the loop, because letterCaseOf falls back on it for fields with no stored setting.
  defaultCase_ = std::string(defaultCase);
  for (int number : controls) {
    Control* c = window->find(number);
    if (!c) continue;
    // Only the key counts: TAKEFIELDEVENT asks whether the number is present, not what it maps to.
    letterCaseFields_[number] = true;
    ApplyLetterCase(*c, letterCaseOf(number));
    c->alerts.insert(KeyCode::CtrlMouseLeft);
  }
}

void FrameWindowManager::SetUpHelp(std::string_view topic) {
  Help.Init(*window, HELPNAME.clip(), helpOptions);
  Help.SetTopic(topic);
  Help.SetProcedure(ProcedureName);
  AddItem(Help);
}

void FrameWindowManager::SetUpNavigation(NextTabStopClass& navigation, std::initializer_list<int> excluded) {
  // Only the address is kept, so the navigation object must live as long as events are taken.
  navigation_ = &navigation;
  for (int control : excluded) navigation.ExcludeControl(control);
  navigation.AlertKeys(0);
}

// ---- Kill ----

int FrameWindowManager::Kill() {
  UserFont.Kill();
  SpellChecker.Kill();
  if (int level = WINDOWMANAGER::Kill()) return level;
  // The position is stored whatever PRESERVEWINDOWLOCATIONS says; it only
  // decides whether the next opening uses it.
  if (RemembersPosition && Opened) {
    if (INICLASS* settings = CurrentIniManager()) settings->Update(ProcedureName, *window);
  }
  errorsOf(Errors).SETPROCEDURENAME();
  Help.Kill();
  return Level::Benign;
}

// ---- events ----

int FrameWindowManager::TAKEEVENT() {
  if (navigation_ && navigation_->TakeKey()) return Level::Notify;
  return WINDOWMANAGER::TAKEEVENT();
}

int FrameWindowManager::TAKEWINDOWEVENT() {
  switch (window->event()) {
    case Event::CloseDown:
      if (WE::CantCloseNow == 0) {
        // Closing down ends the window without the cancel question.
        Response = RequestCancelled;
        window->setResponse(Response);
        return Level::Benign;
      }
      // Closing is not allowed at this moment, so the request is only noted.
      WE::MustClose = 1;
      return Level::Notify;
    case VisibleOnDesktopEvent:
      ds_VisibleOnDesktop(*window);
      return Level::Notify;
    case Event::AlertKey:
      // Every other event has returned by now, so the code below the switch sees alert keys alone.
      break;
    default:
      return Level::Benign;
  }
  int key = window->keyCode();
  if (key == KeyCode::F7) {
    if (SpellChecker.CHECKCONTROL(window->focus()) == JSPELL::NoDictionary) {
      MESSAGE("No spelling dictionary is installed for en_US.", "Spelling", Icon::Exclamation);
    } else {
      MESSAGE("The spelling check is complete.", "Spelling", Icon::Asterisk);
    }
    return Level::Notify;
  }
  if (key == GCalcHotKey) {
    GCALC(*window);
    return Level::Notify;
  }
  if (key == KeyCode::MouseRight && EditPopup) return EditFieldClipboardPopup("") >= 0 ? Level::Notify : Level::Benign;
  if (key == KeyCode::F10 && F10AcceptsOk && OkControl) {
    // Posted instead of handled here, so F10 takes the same path as pressing the button.
    window->post(Event::Accepted, OkControl);
    return Level::Notify;
  }
  return Level::Benign;
}

int FrameWindowManager::TAKEFIELDEVENT() {
  int control = window->field();
  if (window->event() == Event::AlertKey && window->keyCode() == KeyCode::CtrlMouseLeft && letterCaseFields_.count(control)) {
    LetterCasePopup(control);
    return Level::Notify;
  }
  return WINDOWMANAGER::TAKEFIELDEVENT();
}

// ---- letter case ----

std::string FrameWindowManager::letterCaseOf(int control) const {
  const Control* c = window ? window->find(control) : nullptr;
  std::string setting = c ? ReadLetterCase(fieldNameOf(*c)) : std::string();
  return setting.empty() ? defaultCase_ : setting;
}

void FrameWindowManager::LetterCasePopup(int control) {
  Control* c = window->find(control);
  if (!c) return;
  std::string stored = ReadLetterCase(fieldNameOf(*c));
  std::string current = stored.empty() ? defaultCase_ : stored;
  std::string chosen = AskLetterCase(current);
  if (chosen.empty()) return;
  ApplyLetterCase(*c, chosen);
  // Compared with the stored setting, not the current one: with nothing stored and the default
  // "CAP", choosing "CAP" still stores it, and a later change of the default no longer reaches
  // this field.
  if (chosen != stored) StoreLetterCase(chosen, fieldNameOf(*c));
}

}  // namespace kv
