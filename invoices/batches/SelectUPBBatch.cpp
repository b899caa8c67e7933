// SelectUPBBatch: "Select an Invoice Batch", the pick list of invoice
// batches, with the number of unposted invoices each holds. A batch that
// holds invoices is drawn in bold. The draws pick their batch on the same
// window under the name SelectAIABatch, which gives it its help topic and
// remembers its position apart.
//
// With GLOBALREQUEST 4 Select ends with GLOBALRESPONSE 1 and the chosen
// batch in the ARBATCH buffer, Close with 2. Add, Change and Delete go
// through the batch form UpdateARBatch. A batch is deleted only when it is
// empty and the user may change it: a read-only user, a batch secured by
// another owner and a batch that still holds invoices are refused.
#include <string>
#include <string_view>

#include "frame/BatchPickList.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/BatchShared.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SelectUPBBatchInternal {

// Controls of the window "SELECTUPBBATCH$QUICKWINDOW".
constexpr PickListControls BatchListControls{.list = 1, .select = 2, .close = 6};
constexpr int InsertButton = 3;
constexpr int ChangeButton = 4;
constexpr int DeleteButton = 5;
constexpr int BatchForm = 1;

// The unposted invoices of the batch; 0 when they cannot be read.
ULONG countInvoices(USHORT batchId) {
  ARBATCHRecord kept = ARB;
  ULONG count = CountBatchInvoices(batchId).value_or(0);
  ARB = kept;
  return count;
}

class ThisWindow : public BatchPickList {
public:
  ThisWindow(Window& window, std::string_view procedure)
      : BatchPickList(procedure, window, ARBATCH, BatchListControls,
                      {ARBATCHRecord::KEYBATCHID, fieldRef(ARB.BatchID), fieldRef(ARB.Description), ARINVB,
                       countInvoices}) {}

  using PickListWindow::Run;
  int Run(int number, int request) override {
    if (number != BatchForm || OriginalRequest == ViewRecord) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateARBatch");
    return GLOBALRESPONSE;
  }

  int TAKEACCEPTED() override {
    int level = PickListWindow::TAKEACCEPTED();
    switch (ACCEPTED()) {
      case InsertButton: runForm(InsertRecord); break;
      case ChangeButton:
        if (Batches.UpdateViewRecord()) runForm(ChangeRecord);
        break;
      case DeleteButton: deleteBatch(); break;
      default: break;
    }
    return level;
  }

private:
  void runForm(int request) {
    Run(BatchForm, request);
    Batches.FETCH();
  }

  // Only an empty batch that the user may change is deleted; a count that
  // cannot be read refuses as a batch with invoices does.
  void deleteBatch() {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    if (!Batches.UpdateViewRecord()) return;
    if (BatchSecuredAgainst(ARB, UserID.view())) {
      MESSAGE("This batch can only be deleted by user " + CLIP(ARB.UserID.view()) + ".", "Unable to Delete Batch",
              Icon::Asterisk);
      return;
    }
    ARBATCHRecord batch = ARB;
    std::optional<ULONG> invoices = CountBatchInvoices(batch.BatchID);
    ARB = batch;
    if (!invoices) {
      MESSAGE(ERROR() + " Getting ARInvB|The batch was not deleted.", "Unable to Delete Batch", Icon::Hand);
      return;
    }
    if (*invoices > 0) {
      MESSAGE("Batch " + std::to_string(batch.BatchID) + " still holds " + std::to_string(*invoices) +
                  " unposted invoice(s).|Move or delete them before deleting the batch.",
              "Unable to Delete Batch", Icon::Asterisk);
      return;
    }
    runForm(DeleteRecord);
  }
};

void runSelector(std::string_view procedure) {
  Window window("zunar$zunarinv", "SELECTUPBBATCH$QUICKWINDOW");
  ThisWindow list(window, procedure);
  GLOBALRESPONSE = static_cast<BYTE>(list.Run());
}

}  // namespace SelectUPBBatchInternal

void SelectUPBBatch() { SelectUPBBatchInternal::runSelector("SelectUPBBatch"); }

void SelectAIABatch() { SelectUPBBatchInternal::runSelector("SelectAIABatch"); }

KV_EXPORTED_PROCEDURE(SelectUPBBatch);
KV_EXPORTED_PROCEDURE(SelectAIABatch);

}  // namespace kv
