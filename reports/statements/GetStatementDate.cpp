// GetStatementDate: the window "Statement Date" asks the date a statement
// run's statements bear and age from. It opens on today; Continue keeps the
// date shown, Cancel leaves 0 in StatementPrintDate, which ends the run.
// However else the window closes, the date shown stays.
#include "frame/FrameWindowManager.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/statements/StatementRun.h"

namespace kv {

namespace GetStatementDateInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("GetStatementDate"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    systemsOpened_ = RELATE::SYSTEMS.Open() == Level::Benign;
    StatementPrintDate = TODAY();
    Names.bindVariable("StatementPrintDate", StatementPrintDate);
    OpenFrameWindow(Form, &Names);
    dateEntry_ = window->number("?StatementPrintDate");
    calendarButton_ = window->number("?CALENDAR");
    continueButton_ = window->number("?CONTINUE");
    cancelButton_ = window->number("?CANCEL");
    ApplyUserFont();
    AlertFrameKeys();
    Control& date = (*window)[dateEntry_];
    date.alerts.insert(KeyCode::F2);
    for (int key : DateKeys()) date.alerts.insert(key);
    SetUpNavigation(Navigation, {});
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (systemsOpened_) RELATE::SYSTEMS.Close();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == calendarButton_) {
      pickDate();
    } else if (field == continueButton_) {
      Update();
      SETRESPONSE(RequestCompleted);
      POST(Event::CloseWindow);
    } else if (field == cancelButton_) {
      StatementPrintDate = 0;
      SETRESPONSE(RequestCancelled);
      POST(Event::CloseWindow);
    }
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == dateEntry_) {
      if (KEYCODE() == KeyCode::F2) {
        POST(Event::Accepted, calendarButton_);
      } else {
        Update();
        StatementPrintDate = EDITDATE(StatementPrintDate, KEYCODE());
        DISPLAY(dateEntry_);
      }
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  void pickDate() {
    Update();
    CALENDARCLASS calendar;
    calendar.Ask("Select a Date", StatementPrintDate);
    if (calendar.Response == RequestCompleted) StatementPrintDate = static_cast<LONG>(calendar.SelectedDate);
    DISPLAY(dateEntry_);
  }

  Window& Form;
  Bindings Names;
  NextTabStopClass Navigation;
  bool systemsOpened_ = false;
  int dateEntry_ = 0, calendarButton_ = 0, continueButton_ = 0, cancelButton_ = 0;
};

}  // namespace GetStatementDateInternal

void GetStatementDate() {
  using namespace GetStatementDateInternal;
  Window Form("zunar$zunarrpt", "P842$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(GetStatementDate);

}  // namespace kv
