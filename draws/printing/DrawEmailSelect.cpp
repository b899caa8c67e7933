// DrawEmailSelect: "Select Email Recipient(s)" for a mailed application
// for payment. The rows come from the printout, the first one ticked;
// Space or a click on the first column turns a row's tick over. "Proceed"
// keeps the ticked rows; with none ticked it asks first and, answered Yes,
// mails nothing. Closed any other way the list stays as it was.
#include <algorithm>
#include <string>
#include <vector>

#include "draws/printing/DrawRecipients.h"
#include "frame/RecipientTickListWindow.h"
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

class ThisWindow : public RecipientTickListWindow {
public:
  ThisWindow(Window& window, std::vector<DrawRecipientRow>& rows)
      : RecipientTickListWindow("DrawEmailSelect"), Form(window), rows_(rows) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    fillList();
    OpenFrameWindow(Form, &Names);
    SetUpRecipientList(Form, Rows);
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("DrawEmailSelect");
    SELECT(window->number("?RECIPIENTLIST"));
    return Level::Benign;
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

  void ToggleRecipient(int at) override {
    if (at < 1 || at > static_cast<int>(edited_.size())) return;
    DrawRecipientRow& row = edited_[static_cast<std::size_t>(at - 1)];
    SetDrawRecipientTick(row, row.TAG == 0);
    Rows.Get(at);
    Rows.TAG = row.TAG ? "*" : "";
    Rows.Put();
  }

  void ProceedWithRecipients() override {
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
