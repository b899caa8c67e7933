// RecallSale: "Select a Suspended Sale to Recall", the suspended sales of
// every register, for the sale screen to take one over. Select (F10, a
// double click) hands the highlighted sale's record ID back in
// MOD:RecalledSaleID; Cancel, F9 and the close box hand back 0, so that a
// value left by an earlier recall is never taken for a choice. Opened with
// REPORTFILTER "ViewOnly" (the register list) the list only shows:
// "Suspended Cash Register Sales", without Select. Receipt previews the
// highlighted sale's receipt; List prints the proof listing of every
// suspended sale. Nothing is written here.
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/SaleHandOver.h"

namespace kv {

namespace RecallSaleInternal {

struct SuspendedRow {
  STRING<30> InvoiceNo;
  STRING<40> BillToLine1;
  DATE Date = 0;
  TIME Time = 0;
  DECIMAL<15, 2> TOTAL;
  ULONG RECORDID = 0;
  BYTE Suspended = 0;
  ULONG BATCHID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(InvoiceNo), fieldRef(BillToLine1), fieldRef(Date),      fieldRef(Time),
            fieldRef(TOTAL),     fieldRef(RECORDID),    fieldRef(Suspended), fieldRef(BATCHID)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<SuspendedRow>& rows, bool viewOnly)
      : FrameWindowManager("RecallSale"), QuickWindow(window), Rows(rows), ViewOnly(viewOnly) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    const int list = QuickWindow.number("?BROWSE:1");
    FirstField = list;
    AddItem(QuickWindow.number("?Cancel"), RequestCancelled);
    filesOpened_ = RELATE::CSHEADBALIAS.Open() == Level::Benign;
    if (!filesOpened_) return Level::Notify;
    registersOpened_ = ACCESS::CSBATCH.Open() == Level::Benign;
    Browse.Init(list, Rows, View, *this);
    Browse.AddSortOrder(CSHEADBALIASRecord::KEYBATCHID);
    Browse.SetFilter("(CSHA:Suspended=1)");
    Browse.AddField(fieldRef(CSHA.InvoiceNo), fieldRef(Rows.InvoiceNo));
    Browse.AddField(fieldRef(CSHA.BillToLine1), fieldRef(Rows.BillToLine1));
    Browse.AddField(fieldRef(CSHA.Date), fieldRef(Rows.Date));
    Browse.AddField(fieldRef(CSHA.Time), fieldRef(Rows.Time));
    Browse.AddField(fieldRef(CSHA.TOTAL), fieldRef(Rows.TOTAL));
    Browse.AddField(fieldRef(CSHA.RECORDID), fieldRef(Rows.RECORDID));
    Browse.AddField(fieldRef(CSHA.Suspended), fieldRef(Rows.Suspended));
    Browse.AddField(fieldRef(CSHA.BATCHID), fieldRef(Rows.BATCHID));
    // A double click selects as the Select button does.
    Browse.SelectControl = QuickWindow.number("?Select");
    if (ViewOnly) QuickWindow.title = "Suspended Cash Register Sales";
    OpenFrameWindow(QuickWindow);
    QuickWindow["?Select"].hidden = ViewOnly;
    Browse.PageByKey();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("RecallSale");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (registersOpened_) ACCESS::CSBATCH.Close();
    if (filesOpened_) RELATE::CSHEADBALIAS.Close();
    registersOpened_ = filesOpened_ = false;
    return level;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    const int control = ACCEPTED();
    if (control == QuickWindow.number("?Select")) select();
    else if (control == QuickWindow.number("?Receipt")) previewReceipt();
    else if (control == QuickWindow.number("?List")) printSuspendedSales();
    else if (control == QuickWindow.number("?Help")) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

private:
  void select() {
    if (ViewOnly || Browse.Records() == 0 || !Browse.UpdateViewRecord()) return;
    CurrentSaleHandOver().RecalledSaleID = CSHA.RECORDID;
    SETRESPONSE(RequestCompleted);
  }

  // The receipt of the highlighted sale, not of the sale on the screen.
  void previewReceipt() {
    if (Browse.Records() == 0 || !Browse.UpdateViewRecord()) return;
    SaleHandOver& handOver = CurrentSaleHandOver();
    handOver.ReceiptCopies = 1;
    handOver.ReceiptPreview = 1;
    REPORTFILTER = "PrintReceiptFromRecallSale";
    CallProcedure("PrintCashRegisterReceipt");
  }

  void printSuspendedSales() {
    REPORTFILTER = "Recall";
    CallProcedure("PrintCSProofList");
  }

  Window& QuickWindow;
  ::kv::Queue<SuspendedRow>& Rows;
  const bool ViewOnly;
  VIEWMANAGER View{CSHEADBALIAS};
  BROWSECLASS Browse;
  bool filesOpened_ = false;
  bool registersOpened_ = false;
};

}  // namespace RecallSaleInternal

void RecallSale() {
  using namespace RecallSaleInternal;
  const bool viewOnly = CLIP(REPORTFILTER.view()) == "ViewOnly";
  if (viewOnly) REPORTFILTER = "";
  // Only Select hands a sale back; the list selects unless it only shows.
  CurrentSaleHandOver().RecalledSaleID = 0;
  GLOBALREQUEST = viewOnly ? ViewRecord : SelectRecord;
  Queue<SuspendedRow> rows;
  Window QuickWindow("zunar$zunarpos", "RecallSale$WINDOW");
  ThisWindow manager(QuickWindow, rows, viewOnly);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(RecallSale);

}  // namespace kv
