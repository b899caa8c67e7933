// SelectRBatch: "Select a Receipt Batch", the pick list of receipt batches
// in batch-ID order with the number of unposted receipts each holds,
// counted afresh each time a row is shown. A batch that holds receipts is
// drawn in bold. Add, Change and Delete go through the receipt batch form
// UpdateARBatchR.
//
// With GLOBALREQUEST 4 Select ends with GLOBALRESPONSE 1 and the chosen
// batch in the ARBATCHR buffer, Close with 2.
#include <vector>

#include "frame/PickListWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Globals.h"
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
constexpr int ListColumns = 3;
constexpr int BoldWeight = 700;
constexpr int RegularWeight = 400;

struct BatchRow {
  USHORT BATCHID = 0;
  STRING<25> Description;
  ULONG Receipts = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(BATCHID), fieldRef(Description), fieldRef(Receipts)}; }
};

// The unposted receipts of the batch, through the receipts' batch key; 0
// when they cannot be read.
ULONG countReceipts(USHORT batch) {
  ULONG count = 0;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = batch;
  ScanResult scan = ScanMatching(ARRB.KEYBATCHID, 1, [&] { ++count; });
  return scan.failed() ? 0 : count;
}

class BatchBrowse : public BROWSECLASS {
public:
  explicit BatchBrowse(::kv::Queue<BatchRow>& rows) : rows_(rows) {}

  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    ARBATCHRRecord batch = ARBR;
    rows_.Receipts = countReceipts(batch.BATCHID);
    ARBR = batch;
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
  explicit ThisWindow(Window& window)
      : PickListWindow("SelectRBatch", window, ARBATCHR, BatchListControls, &Batches), Batches(Rows) {}

  int TAKEACCEPTED() override {
    int level = PickListWindow::TAKEACCEPTED();
    switch (ACCEPTED()) {
      case InsertButton: runForm(InsertRecord); break;
      case ChangeButton:
        if (Batches.UpdateViewRecord()) runForm(ChangeRecord);
        break;
      case DeleteButton:
        if (Batches.UpdateViewRecord()) runForm(DeleteRecord);
        break;
      default: break;
    }
    return level;
  }

private:
  void SetUpList() override {
    Batches.AddSortOrder(ARBATCHRRecord::KEYBATCHID);
    Locator.Init(fieldRef(ARBR.BATCHID));
    Batches.AddLocator(Locator);
    Batches.AddField(fieldRef(ARBR.BATCHID), fieldRef(Rows.BATCHID));
    Batches.AddField(fieldRef(ARBR.Description), fieldRef(Rows.Description));
  }

  void OpenFiles() override {
    PickListWindow::OpenFiles();
    receiptsOpened_ = ACCESS::ARRCPTB.Open() == Level::Benign;
  }

  void CloseFiles() override {
    if (receiptsOpened_) ACCESS::ARRCPTB.Close();
    PickListWindow::CloseFiles();
  }

  void runForm(int request) {
    if (OriginalRequest == ViewRecord) return;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateARBatchR");
    Batches.FETCH();
  }

  void InitBrowse() override { Browse.Init(ListControls.list, Rows, View, *this); }

  ::kv::Queue<BatchRow> Rows;
  BatchBrowse Batches;
  StepLocatorClass Locator;
  bool receiptsOpened_ = false;
};

}  // namespace SelectRBatchInternal

void SelectRBatch() {
  using namespace SelectRBatchInternal;
  RunPickList<ThisWindow>("zunar$zunarvd", "SELECTRBATCH$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(SelectRBatch);

}  // namespace kv
