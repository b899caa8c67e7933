// PickStoredMaterialsPartial: "Please Select the Amount to Transfer". The
// amount of one draw line's stored material (the stored-material queue's
// current row) to move into its work completed. OK keeps the amount typed,
// which must lie between 0 and what is stored; Cancel, or closing the
// window, leaves the row with the amount it had when the window opened.
#include <string>

#include "draws/entry/DrawPosting.h"
#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/DrawPostingFigures.h"

namespace kv {

namespace PickStoredMaterialsPartialInternal {

const char* const Title = "Please Select the Amount to Transfer";

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, StoredMaterialRow& row)
      : FrameWindowManager("PickStoredMaterialsPartial"), Form(window), Row(row) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    SMQDescription = Row.description;
    SMQAVAILABLE = Row.available;
    SMQSELECTED = Row.selected;
    Names.bindVariable("SMQDescription", SMQDescription);
    Names.bindVariable("SMQAVAILABLE", SMQAVAILABLE);
    Names.bindVariable("SMQSELECTED", SMQSELECTED);
    FirstField = Form.number("?SMQSELECTED");
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("PickStoredMaterialsPartial");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() != Form.number("?OK")) return Level::Benign;
    Update();
    if (withinStored()) {
      Row.selected = SMQSELECTED;
      SETRESPONSE(RequestCompleted);
    }
    return Level::Benign;
  }

private:
  // Only what is stored can move, and nothing below 0.
  bool withinStored() {
    const Decimal typed = SMQSELECTED;
    if (DrawStoredTransfer(typed, Row.available) == typed) return true;
    const Decimal most = DrawStoredTransfer(Row.available, Row.available);
    MESSAGE("The amount to transfer must lie between 0.00 and " + CLIP(LEFT(FORMAT(most, "@n-21.2"))) + ".", Title,
            Icon::Exclamation);
    SELECT(Form.number("?SMQSELECTED"));
    return false;
  }

  Window& Form;
  StoredMaterialRow& Row;
  Bindings Names;
  STRING<50> SMQDescription;
  DECIMAL<15, 2> SMQAVAILABLE;
  DECIMAL<15, 2> SMQSELECTED;
};

}  // namespace PickStoredMaterialsPartialInternal

void PickStoredMaterialsPartial() {
  using namespace PickStoredMaterialsPartialInternal;
  DrawPosting& posting = ThisThreadDrawPosting();
  const std::size_t current = posting.CurrentStoredMaterial;
  if (current < 1 || current > posting.StoredMaterialsQueue.size()) {
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  Window form("zunar$zunaraia", "PICKSTOREDMATERIALSPARTIAL$WINDOW");
  ThisWindow manager(form, posting.StoredMaterialsQueue[current - 1]);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(PickStoredMaterialsPartial);

}  // namespace kv
