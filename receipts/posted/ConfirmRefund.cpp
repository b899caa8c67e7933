// ConfirmRefund: the window "Select a General Ledger Transaction Batch". It
// tells the user what instant check a refund makes and takes the GL batch
// that receives it: the first batch on file is proposed; a number typed
// that no batch has opens the batch pick list (SelectGLBatch), as F2 and the
// lookup button do. "Proceed" without a batch only puts the focus on the
// batch; with one it confirms the refund.
#include <string>

#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/GLBATCH.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/posted/ReconcileShared.h"

namespace kv {

namespace ConfirmRefundInternal {

constexpr int selectRequest = 4;

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, RefundRequest& request)
      : FrameWindowManager("ConfirmRefund"), Form(window), Request_(request) {
    Names.bindVariable("REFUNDGLBATCHID", BatchID);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    batchesOpened_ = RELATE::GLBATCH.Open() == Level::Benign;
    Request_.confirmed = false;
    proposeFirstBatch();
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    Form[Form.number("?REFUNDGLBATCHID")].alerts.insert(KeyCode::F2);
    Form[Form.number("?REFUNDTEXT")].text = refundText();
    SetUpHelp("ConfirmRefund");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?REFUNDGLBATCHID") && !Form.acceptingAll()) {
      takeTypedBatch();
    } else if (field == Form.number("?CALLLOOKUP")) {
      pickBatch();
    } else if (field == Form.number("?PROCEED")) {
      if (BatchID == 0) {
        SELECT(Form.number("?REFUNDGLBATCHID"));
        return Level::Notify;
      }
      Request_.batch = BatchID;
      Request_.confirmed = true;
      SETRESPONSE(RequestCompleted);
      return Level::Benign;
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == Form.number("?REFUNDGLBATCHID") && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      pickBatch();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (batchesOpened_) RELATE::GLBATCH.Close();
    batchesOpened_ = false;
    return level;
  }

private:
  void proposeFirstBatch() {
    CLEAR(GLBATCH);
    SET(GLBATCH);
    NEXT(GLBATCH);
    if (ERRORCODE() != 0) CLEAR(GLBATCH);
    BatchID = GLB.BATCHID;
  }

  std::string refundText() const {
    return "When the Post button is pressed, an instant check in the amount of " +
           CLIP(EDITCURRENCY(Request_.amount, "Amount", "")) + " payable to Customer " +
           std::to_string(Request_.customer) +
           " will be created in the general ledger transaction batch indicated below. After the receipt "
           "has been posted, you can print and post the instant check by selecting "
           "Transactions from the General Ledger menu.";
  }

  // A typed batch that no batch has: the pick list chooses one; cancelled,
  // the focus goes back to the batch.
  void takeTypedBatch() {
    if (BatchID == 0) return;
    CLEAR(GLBATCH);
    GLB.BATCHID = static_cast<USHORT>(BatchID);
    GET(GLBATCH, GLB.KEYBATCHID);
    if (ERRORCODE() == 0 && GLB.BATCHID == BatchID) return;
    if (!pickBatch()) SELECT(Form.number("?REFUNDGLBATCHID"));
  }

  bool pickBatch() {
    GLOBALREQUEST = selectRequest;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("SelectGLBatch");
    if (GLOBALRESPONSE != RequestCompleted) return false;
    BatchID = GLB.BATCHID;
    DISPLAY();
    return true;
  }

  Window& Form;
  RefundRequest& Request_;
  Bindings Names;
  ULONG BatchID = 0;
  bool batchesOpened_ = false;
};

}  // namespace ConfirmRefundInternal

void ConfirmRefund(RefundRequest& request) {
  using namespace ConfirmRefundInternal;
  Window Form("zunar$zunarrcp", "CONFIRMREFUND$WINDOW");
  ThisWindow manager(Form, request);
  manager.Run();
}

}  // namespace kv
