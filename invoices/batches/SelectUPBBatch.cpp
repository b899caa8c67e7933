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

#include "frame/PickListWindow.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/BatchShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/RelationManager.h"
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
constexpr int ListColumns = 3;
constexpr int BoldWeight = 700;
constexpr int RegularWeight = 400;
constexpr int BatchForm = 1;

struct BatchRow {
  USHORT BatchID = 0;
  STRING<25> Description;
  ULONG BatchQuantity = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(BatchID), fieldRef(Description), fieldRef(BatchQuantity)}; }
};

class BatchBrowse : public BROWSECLASS {
public:
  explicit BatchBrowse(::kv::Queue<BatchRow>& rows) : rows_(rows) {}

  // The count is read afresh for every row filled.
  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    ARBATCHRecord batch = ARB;
    rows_.BatchQuantity = CountBatchInvoices(batch.BatchID).value_or(0);
    ARB = batch;
  }

  CellColors ROWCOLORS(int row, int column) const override {
    CellColors colors;
    if (row < 1 || row > Records() || column < 1 || column > ListColumns) return colors;
    colors.weight = RowValues(row)[2].toInt64() > 0 ? BoldWeight : RegularWeight;
    if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
    return colors;
  }

private:
  ::kv::Queue<BatchRow>& rows_;
};

class ThisWindow : public PickListWindow {
public:
  ThisWindow(Window& window, std::string_view procedure)
      : PickListWindow(procedure, window, ARBATCH, BatchListControls, &Batches), Batches(Rows) {}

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
  void SetUpList() override {
    Batches.AddSortOrder(ARBATCHRecord::KEYBATCHID);
    Locator.Init(fieldRef(ARB.BatchID));
    Batches.AddLocator(Locator);
    Batches.AddField(fieldRef(ARB.BatchID), fieldRef(Rows.BatchID));
    Batches.AddField(fieldRef(ARB.Description), fieldRef(Rows.Description));
  }

  void OpenFiles() override {
    PickListWindow::OpenFiles();
    invoicesOpened_ = ACCESS::ARINVB.Open() == Level::Benign;
  }

  void CloseFiles() override {
    if (invoicesOpened_) ACCESS::ARINVB.Close();
    PickListWindow::CloseFiles();
  }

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

  void InitBrowse() override { Browse.Init(ListControls.list, Rows, View, *this); }

  ::kv::Queue<BatchRow> Rows;
  BatchBrowse Batches;
  StepLocatorClass Locator;
  bool invoicesOpened_ = false;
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
