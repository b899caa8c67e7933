// UpdateSONotes: the notes of the sales order in the ORHEADER buffer, or of
// the price quote in the ORQHEAD buffer when NotesOwner is "Q". The window
// edits the buffer's notes field; the order or quote form stores them when
// it saves its record. GLOBALRESPONSE answers 1 after OK, 2 when closed.
#include "frame/FrameWindowManager.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateSONotesInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateSONotes"), Form(window) {
    F10AcceptsOk = true;
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    ordersOpened_ = RELATE::ORHEADER.Open() == Level::Benign;
    quotesOpened_ = RELATE::ORQHEAD.Open() == Level::Benign;
    OpenFrameWindow(Form);
    okButton_ = window->number("?OK");
    const bool quote = NotesOwner == "Q";
    const int shown = window->number(quote ? "?ORQH:NOTES" : "?ORH:NOTES");
    Form[shown].hidden = false;
    FirstField = shown;
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpNavigation(Navigation, {okButton_});
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (quotesOpened_) RELATE::ORQHEAD.Close();
    if (ordersOpened_) RELATE::ORHEADER.Close();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == okButton_) {
      Update();
      SETRESPONSE(RequestCompleted);
    }
    return Level::Benign;
  }

private:
  Window& Form;
  NextTabStopClass Navigation;
  int okButton_ = 0;
  bool ordersOpened_ = false;
  bool quotesOpened_ = false;
};

}  // namespace UpdateSONotesInternal

void UpdateSONotes() {
  using namespace UpdateSONotesInternal;
  Window window("zunar$zunarso", "P1$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateSONotes);

}  // namespace kv
