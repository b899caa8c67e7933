// PickStoredMaterials: "Select Stored Materials to Transfer". When a draw
// is posted without a billing, the lines with stored material the posting
// offered (each fully chosen) are listed, and the user chooses line by line
// to move all of it, part of it or none into the work completed. The
// choices are left in the posting's queue as they are made, so closing the
// window in any way keeps them.
#include <string>
#include <vector>

#include "draws/entry/DrawPosting.h"
#include "frame/QueueListWindow.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/DrawPostingFigures.h"

namespace kv {

namespace PickStoredMaterialsInternal {

// A queue row as the list shows it: the columns' fields first, in their
// order.
struct ShownRow {
  BYTE SMQTAGGED = 0;
  LONG SMQTAGICON = 1;
  STRING<50> SMQDescription;
  DECIMAL<15, 2> SMQAVAILABLE;
  DECIMAL<15, 2> SMQSELECTED;
  ULONG SMQPHASE = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(SMQTAGICON),  fieldRef(SMQDescription), fieldRef(SMQAVAILABLE),
            fieldRef(SMQSELECTED), fieldRef(SMQTAGGED),      fieldRef(SMQPHASE)};
  }
};

// The icon of each choice: nothing, part, all.
LONG iconOf(StoredMaterialChoice choice) { return static_cast<LONG>(choice) + 1; }

class ThisWindow : public QueueListWindow {
public:
  explicit ThisWindow(Window& window) : QueueListWindow("PickStoredMaterials"), QuickWindow(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    openOnList(QuickWindow, Rows, "PickStoredMaterials");
    QuickWindow[List].alerts.insert(KeyCode::Space);
    show();
    if (Rows.records() > 0) QuickWindow[List].selected = 1;
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == List && EVENT() == Event::AlertKey) {
      if (KEYCODE() == KeyCode::MouseLeft2) {
        flipHighlighted();
        return Level::Notify;
      }
      if (KEYCODE() == KeyCode::Space) {
        flipHighlighted();
        moveDown();
        return Level::Notify;
      }
    }
    return QueueListWindow::TAKEFIELDEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = QueueListWindow::TAKEACCEPTED()) return level;
    const int field = ACCEPTED();
    const auto is = [&](const char* use) { return field == QuickWindow.number(use); };
    if (is("?OK")) SETRESPONSE(RequestCompleted);
    else if (is("?SELECTDESELECT")) flipHighlighted();
    else if (is("?SELECTALL")) chooseAll(true);
    else if (is("?DESELECTALL")) chooseAll(false);
    else if (is("?PARTIAL")) choosePart();
    return Level::Benign;
  }

private:
  static std::vector<StoredMaterialRow>& queue() { return ThisThreadDrawPosting().StoredMaterialsQueue; }

  // The posting's queue into the list, each row with the icon of its choice.
  void show() {
    const int kept = QuickWindow[List].selected;
    Rows.Free();
    for (const StoredMaterialRow& row : queue()) {
      const StoredMaterialChoice choice = ClassifyStoredChoice(row.selected, row.available);
      Rows.SMQTAGGED = static_cast<BYTE>(choice);
      Rows.SMQTAGICON = iconOf(choice);
      Rows.SMQDescription = row.description;
      Rows.SMQAVAILABLE = row.available;
      Rows.SMQSELECTED = row.selected;
      Rows.SMQPHASE = row.recordID;
      Rows.Add();
    }
    QuickWindow[List].selected = kept;
    DISPLAY(List);
  }

  StoredMaterialRow* highlighted() {
    const int row = QuickWindow[List].selected;
    if (row < 1 || row > static_cast<int>(queue().size())) return nullptr;
    return &queue()[static_cast<std::size_t>(row - 1)];
  }

  // A row not fully chosen becomes fully chosen; a fully chosen one, not.
  void flipHighlighted() {
    StoredMaterialRow* row = highlighted();
    if (!row) return;
    row->selected = row->selected == row->available ? Decimal() : row->available;
    show();
    SELECT(List);
  }

  void moveDown() {
    if (QuickWindow[List].selected < static_cast<int>(queue().size())) ++QuickWindow[List].selected;
    SELECT(List);
  }

  void chooseAll(bool all) {
    for (StoredMaterialRow& row : queue()) row.selected = all ? row.available : Decimal();
    show();
  }

  void choosePart() {
    if (!highlighted()) return;
    ThisThreadDrawPosting().CurrentStoredMaterial = static_cast<std::size_t>(QuickWindow[List].selected);
    CallProcedure("PickStoredMaterialsPartial");
    ThisThreadDrawPosting().CurrentStoredMaterial = 0;
    show();
    SELECT(List);
  }

  Window& QuickWindow;
  ::kv::Queue<ShownRow> Rows;
};

}  // namespace PickStoredMaterialsInternal

void PickStoredMaterials() {
  using namespace PickStoredMaterialsInternal;
  Window QuickWindow("zunar$zunaraia", "PICKSTOREDMATERIALS$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(PickStoredMaterials);

}  // namespace kv
