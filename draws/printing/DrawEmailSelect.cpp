// DrawEmailSelect: "Select Email Recipient(s)" for a mailed application
// for payment. The rows come from the printout, the first one ticked;
// Space or a click on the first column turns a row's tick over. "Proceed"
// keeps the ticked rows; with none ticked it asks first and, answered Yes,
// mails nothing. Closed any other way the list stays as it was.
#include <algorithm>
#include <string>
#include <vector>

#include "draws/printing/DrawRecipients.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace DrawEmailSelectInternal {

struct ListRow {
  STRING<1> TAG;
  STRING<50> NAME;
  STRING<50> ADDRESS;

  std::vector<FieldRef> kvFields() { return {fieldRef(TAG), fieldRef(NAME), fieldRef(ADDRESS)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, std::vector<DrawRecipientRow>& rows)
      : FrameWindowManager("DrawEmailSelect"), Form(window), rows_(rows) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    fillList();
    OpenFrameWindow(Form, &Names);
    Control& list = (*window)[window->number("?RECIPIENTLIST")];
    list.queue = &Rows;
    list.selected = Rows.Records() > 0 ? 1 : 0;
    list.alerts.insert(KeyCode::Space);
    // Every other row shaded with the user's list colour, from the first.
    const long shade = GLO.LISTBOXGREENBAR;
    list.cellColors = [shade](int row, int) { return row % 2 == 1 ? CellColors{-1, shade} : CellColors{}; };
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("DrawEmailSelect");
    SELECT(window->number("?RECIPIENTLIST"));
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() == window->number("?PROCEED")) proceed();
    return Level::Benign;
  }

  // The space bar turns the highlighted row's tick over and moves on.
  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == window->number("?RECIPIENTLIST") && KEYCODE() == KeyCode::Space) {
      Control& list = (*window)[window->number("?RECIPIENTLIST")];
      toggle(list.selected);
      if (list.selected < static_cast<int>(Rows.Records())) ++list.selected;
      DISPLAY(window->number("?RECIPIENTLIST"));
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKENEWSELECTION() override {
    if (FIELD() == window->number("?RECIPIENTLIST") && window->clickedColumn() == 1) {
      toggle((*window)[window->number("?RECIPIENTLIST")].selected);
      DISPLAY(window->number("?RECIPIENTLIST"));
    }
    return FrameWindowManager::TAKENEWSELECTION();
  }

private:
  void fillList() {
    Rows.Free();
    for (const DrawRecipientRow& row : edited_) {
      Rows.TAG = row.TAG ? "*" : "";
      Rows.NAME = row.NAME;
      Rows.ADDRESS = row.ADDRESS;
      Rows.Add();
    }
  }

  void toggle(int at) {
    if (at < 1 || at > static_cast<int>(edited_.size())) return;
    DrawRecipientRow& row = edited_[static_cast<std::size_t>(at - 1)];
    SetDrawRecipientTick(row, row.TAG == 0);
    Rows.Get(at);
    Rows.TAG = row.TAG ? "*" : "";
    Rows.Put();
  }

  void proceed() {
    const bool anyTicked = std::any_of(edited_.begin(), edited_.end(), [](const DrawRecipientRow& r) { return r.TAG; });
    if (!anyTicked) {
      if (MESSAGE("If no contacts are tagged, the application will|not be emailed. Are you sure you wish to |proceed "
                  "without emailing?",
                  "Continue Without Emailing?", Icon::Exclamation, "&Yes|&No") != 1) {
        return;
      }
      rows_.clear();
      EMAILME = 0;
      SETRESPONSE(RequestCompleted);
      return;
    }
    std::erase_if(edited_, [](const DrawRecipientRow& r) { return !r.TAG; });
    rows_ = edited_;
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  std::vector<DrawRecipientRow>& rows_;
  // The ticks as the user turns them; the list changes only on Proceed.
  std::vector<DrawRecipientRow> edited_ = rows_;
  Queue<ListRow> Rows;
  Bindings Names;
};

}  // namespace DrawEmailSelectInternal

void DrawEmailSelect() {
  using namespace DrawEmailSelectInternal;
  Window Form("zunar$zunaraia", "DRAWEMAILSELECT$WINDOW");
  ThisWindow manager(Form, DrawEmailRecipients());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(DrawEmailSelect);

}  // namespace kv
