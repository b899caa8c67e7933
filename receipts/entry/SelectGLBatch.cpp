// SelectGLBatch: "Select a GLTransaction Batch", the pick list of the
// general ledger's transaction batches (GLBATCH) that a refund check is
// put into, with the number of unposted journal entries (GLTRANSGROUP)
// each holds; a batch that holds entries is drawn in bold.
//
// With GLOBALREQUEST 4 Select ends with GLOBALRESPONSE 1 and the chosen
// batch in the GLBATCH buffer, Close with 2.
#include <optional>
#include <string>

#include "frame/PickListWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/GLBATCH.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace SelectGLBatchInternal {

constexpr PickListControls BatchListControls{.list = 1, .select = 2, .close = 3};
constexpr int ListColumns = 3;
constexpr int BoldWeight = 700;
constexpr int RegularWeight = 400;

struct BatchRow {
  USHORT BATCHID = 0;
  STRING<25> DESCRIPTION;
  ULONG BatchQuantity = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(BATCHID), fieldRef(DESCRIPTION), fieldRef(BatchQuantity)}; }
};

// The journal entries of the batch. The group holds the batch's number as
// text, so the reading starts at that text and stops at the first group of
// another number ("20" follows "2"). A file that cannot be read counts
// nothing: the list only shows the count.
ULONG countGroups(USHORT batchID) {
  if (!IsOpen(GLTRANSGROUP)) return 0;
  GLTRANSGROUPRecord kept = GLTG;
  CLEAR(GLTRANSGROUP);
  GLTG.BatchID = std::to_string(batchID);
  SET(GLTG.KEYBATCHID, GLTG.KEYBATCHID);
  ULONG count = 0;
  for (NEXT(GLTRANSGROUP); ERRORCODE() == 0; NEXT(GLTRANSGROUP)) {
    std::string text = CLIP(GLTG.BatchID.view());
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || std::stoul(text) != batchID) {
      break;
    }
    ++count;
  }
  GLTG = kept;
  return count;
}

class BatchBrowse : public BROWSECLASS {
public:
  explicit BatchBrowse(::kv::Queue<BatchRow>& rows) : rows_(rows) {}

  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    rows_.BatchQuantity = countGroups(GLB.BATCHID);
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
      : PickListWindow("SelectGLBatch", window, GLBATCH, BatchListControls, &Batches), Batches(Rows) {}

private:
  void SetUpList() override {
    Batches.AddSortOrder(GLBATCHRecord::KEYBATCHID);
    Locator.Init(fieldRef(GLB.BATCHID));
    Batches.AddLocator(Locator);
    Batches.AddField(fieldRef(GLB.BATCHID), fieldRef(Rows.BATCHID));
    Batches.AddField(fieldRef(GLB.DESCRIPTION), fieldRef(Rows.DESCRIPTION));
  }

  void OpenFiles() override {
    PickListWindow::OpenFiles();
    groupsOpened_ = ACCESS::GLTRANSGROUP.Open() == Level::Benign;
  }

  void CloseFiles() override {
    if (groupsOpened_) ACCESS::GLTRANSGROUP.Close();
    PickListWindow::CloseFiles();
  }

  void InitBrowse() override { Browse.Init(ListControls.list, Rows, View, *this); }

  ::kv::Queue<BatchRow> Rows;
  BatchBrowse Batches;
  StepLocatorClass Locator;
  bool groupsOpened_ = false;
};

}  // namespace SelectGLBatchInternal

void SelectGLBatch() {
  using namespace SelectGLBatchInternal;
  RunPickList<ThisWindow>("zunar$zunarrcp", "SELECTGLBATCH$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(SelectGLBatch);

}  // namespace kv
