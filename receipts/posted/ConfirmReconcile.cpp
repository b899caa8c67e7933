// ConfirmReconcile: the window "Posting Control", asked before the marked
// posted receipts are posted. "Cancel" sets ReconcilePostCancelled to 1;
// any other way of closing leaves it as the caller set it (0), and the
// posting goes ahead. A user who may only read the module is refused
// before the window opens, and the posting is cancelled.
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/posted/ReconcileShared.h"

namespace kv {

namespace ConfirmReconcileInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ConfirmReconcile"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    periodsOpened_ = GLFISCAL.relate().Open() == Level::Benign;
    OpenFrameWindow(Form);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("TailorCurrentPeriod");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?CANCEL")) ReconcilePostCancelled = 1;
    if (field == Form.number("?PROCEED")) {
      SETRESPONSE(RequestCompleted);
      return Level::Benign;
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (periodsOpened_) GLFISCAL.relate().Close();
    periodsOpened_ = false;
    return level;
  }

private:
  Window& Form;
  bool periodsOpened_ = false;
};

}  // namespace ConfirmReconcileInternal

void ConfirmReconcile() {
  using namespace ConfirmReconcileInternal;
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) {
    ReconcilePostCancelled = 1;
    return;
  }
  Window Form("zunar$zunarrcp", "CONFIRMRECONCILE$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ConfirmReconcile);

}  // namespace kv
