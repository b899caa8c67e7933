// The window manager of every window procedure of this library: the
// framework's WINDOWMANAGER with what all of the library's windows do alike.
//
// A procedure's window manager derives from it and takes the steps of its
// Init in this order, each only where the procedure has the feature:
//
//   InitFrame()              the procedure's name to the error manager, the
//                            request from GLOBALREQUEST, the framework's Init,
//                            GLOBALREQUEST and GLOBALRESPONSE cleared
//   ... its buttons, files, form or browse set-up ...
//   OpenFrameWindow(w)       the window opened (at STARTX, STARTY when it
//                            uses the common start position); a form whose
//                            window has the toolbar's navigation buttons
//                            gets record navigation (RecordNavigation.h)
//   RememberEntries(...)     easy auto-entry of the fields named
//   SetUpResizer()           resizing, full height under OPENMAX (and the
//                            main window's width where the layout says
//                            fitmain), the remembered position under
//                            PRESERVEWINDOWLOCATIONS
//   ApplyUserFont()
//   AlertFrameKeys()         the calculator key, F7, the right mouse button
//                            (EditPopup), F10 (F10AcceptsOk)
//   SetUpLetterCase(...)     letter case of the fields named
//   SetUpHelp(topic)         F1 shows the topic and opens the user's guide
//                            at the procedure's section
//   SetUpNavigation(...)     Enter and arrow keys (NextTabStopClass)
//
// and its events take their common handling from here: the application's
// close-down, F7 spelling, the calculator, the edit popup, F10, the window
// brought onto the desktop once it has opened, the letter-case popup.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "frame/GuideHelp.h"
#include "frame/NextTabStopClass.h"
#include "platform/ui/ANYFONT.h"
#include "platform/ui/EASYAUTOENTRYCLASS.h"
#include "platform/ui/JSPELL.h"
#include "platform/ui/RecordNavigation.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "platform/ui/WINDOWRESIZECLASS.h"

namespace kv {

// The event posted once a window has opened, to bring it onto the desktop.
constexpr int VisibleOnDesktopEvent = 1450;

class FrameWindowManager : public WINDOWMANAGER {
public:
  explicit FrameWindowManager(std::string_view procedureName) : ProcedureName(procedureName) {}

  const std::string ProcedureName;
  bool EditPopup = false;          // the right mouse button shows the edit popup
  bool F10AcceptsOk = false;
  bool RemembersPosition = false;  // the position is stored at close under the procedure's name
  bool UsesStartPosition = false;  // opens at STARTX, STARTY

  JSPELL SpellChecker;
  ANYFONT UserFont;
  GuideHelp Help;
  EASYAUTOENTRYCLASS AutoEntry;
  WINDOWRESIZECLASS Resizer;
  FormRecordNavigation RecordNavigation;

  // ---- the steps of Init ----
  int InitFrame();
  int OpenFrameWindow(Window& w, const Bindings* names = nullptr);
  void RememberEntries(std::initializer_list<std::string_view> uses);
  void SetUpResizer(WINDOWRESIZECLASS::AppStrategy strategy = WINDOWRESIZECLASS::AppStrategy::Spread);
  void ApplyUserFont();
  void AlertFrameKeys();
  // The letter-case fields by control number; `defaultCase` ("CAP", "DEF"
  // or "UPR") holds for fields without a setting of their own.
  void SetUpLetterCase(std::initializer_list<int> controls, std::string_view defaultCase = "CAP");
  void SetUpHelp(std::string_view topic);
  void SetUpNavigation(NextTabStopClass& navigation, std::initializer_list<int> excluded);

  int Open(Window& w, const Bindings* names = nullptr) override;
  int Kill() override;
  int TAKEEVENT() override;
  int TAKEWINDOWEVENT() override;
  int TAKEFIELDEVENT() override;

  // The letter-case popup on a field (Ctrl and the left mouse button).
  void LetterCasePopup(int control);

private:
  std::string letterCaseOf(int control) const;
  void fitMainWidth();

  std::map<int, bool> letterCaseFields_;
  std::string defaultCase_ = "CAP";
  NextTabStopClass* navigation_ = nullptr;
};

}  // namespace kv
