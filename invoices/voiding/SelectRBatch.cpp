// SelectRBatch: "Select a Receipt Batch", the pick list of receipt batches
// in batch-ID order with the number of unposted receipts each holds,
// counted afresh each time a row is shown. A batch that holds receipts is
// drawn in bold, and is not deleted. Add, Change and Delete go through the
// receipt batch form UpdateARBatchR.
//
// With GLOBALREQUEST 4 Select ends with GLOBALRESPONSE 1 and the chosen
// batch in the ARBATCHR buffer, Close with 2.
#include "frame/BatchPickList.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SelectRBatchInternal {

// Controls of the window "SELECTRBATCH$QUICKWINDOW".
constexpr PickListControls BatchListControls{.list = 1, .select = 2, .close = 6};
constexpr int InsertButton = 3;
constexpr int ChangeButton = 4;
constexpr int DeleteButton = 5;

// The unposted receipts of the batch, through the receipts' batch key; 0
// when they cannot be read.
ULONG countReceipts(USHORT batch) {
  ARBATCHRRecord kept = ARBR;
  ULONG count = 0;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = batch;
  ScanResult scan = ScanMatching(ARRB.KEYBATCHID, 1, [&] { ++count; });
  ARBR = kept;
  return scan.failed() ? 0 : count;
}

class ThisWindow : public BatchPickList {
public:
  explicit ThisWindow(Window& window)
      : BatchPickList("SelectRBatch", window, ARBATCHR, BatchListControls,
                      {ARBATCHRRecord::KEYBATCHID, fieldRef(ARBR.BATCHID), fieldRef(ARBR.Description), ARRCPTB,
                       countReceipts}) {}

  int TAKEACCEPTED() override {
    int level = PickListWindow::TAKEACCEPTED();
    switch (ACCEPTED()) {
      case InsertButton: runForm(InsertRecord); break;
      case ChangeButton:
        if (Batches.UpdateViewRecord()) runForm(ChangeRecord);
        break;
      case DeleteButton:
        if (Batches.UpdateViewRecord()) deleteBatch();
        break;
      default: break;
    }
    return level;
  }

private:
  // A batch that holds receipts stays (the receipt file's relation to its
  // batches refuses it too); its receipts are moved or deleted first.
  void deleteBatch() {
    const ULONG receipts = countReceipts(ARBR.BATCHID);
    if (receipts > 0) {
      MESSAGE("Batch " + std::to_string(ARBR.BATCHID) + " still holds " + std::to_string(receipts) +
                  " unposted receipt(s).|Move or delete them before deleting the batch.",
              "Unable to Delete Batch", Icon::Asterisk);
      return;
    }
    runForm(DeleteRecord);
  }

  void runForm(int request) {
    if (OriginalRequest == ViewRecord) return;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateARBatchR");
    Batches.FETCH();
  }
};

}  // namespace SelectRBatchInternal

void SelectRBatch() {
  using namespace SelectRBatchInternal;
  RunPickList<ThisWindow>("zunar$zunarvd", "SELECTRBATCH$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(SelectRBatch);

}  // namespace kv
