// ViewCSHeader: "Viewing a Cash Register Sale", the posted register sale in
// the CSHEADER buffer with its lines (CSDETAIL), to read. A posted sale is
// history: whatever the request, nothing in it is written. Asked to insert
// or delete, the window tells that the request is not allowed and closes
// at once with GLOBALRESPONSE 2. Asked to view (the request of a read-only
// list) the reprint button is off; asked to change (the history list's
// View, the customer form's history) the receipt can be reprinted.
#include "frame/FileErrorWarning.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ViewCSHeaderInternal {

struct LineRow {
  DECIMAL<31, 0> UPC;
  STRING<25> ITEMID;
  STRING<50> DESCRIPTION;
  BYTE TAXABLE = 0;
  REAL QUANTITY = 0;
  REAL UNITPRICE = 0;
  STRING<8> UNIT;
  DECIMAL<15, 2> AMOUNT;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(UPC),      fieldRef(ITEMID),    fieldRef(DESCRIPTION), fieldRef(TAXABLE),
            fieldRef(QUANTITY), fieldRef(UNITPRICE), fieldRef(UNIT),        fieldRef(AMOUNT)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<LineRow>& queue)
      : FrameWindowManager("ViewCSHeader"), QuickWindow(window), Lines(queue), Sale(CSH.RECORDID) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (Request == InsertRecord || Request == DeleteRecord) {
      FileErrorWarning(Request == InsertRecord ? 19 : 21);
      return Level::Notify;
    }
    const int list = QuickWindow.number("?BROWSE:1");
    FirstField = list;
    AddItem(QuickWindow.number("?OK"), RequestCompleted);
    AddItem(QuickWindow.number("?CANCEL"), RequestCancelled);
    linesOpened_ = RELATE::CSDETAIL.Open() == Level::Benign;
    Browse.Init(list, Lines, View, *this);
    Browse.AddSortOrder(CSDETAILRecord::KEYHEADERID);
    Browse.AddRange("CSD:HEADERID", fieldRef(Sale));
    Browse.AddField(fieldRef(CSD.UPC), fieldRef(Lines.UPC));
    Browse.AddField(fieldRef(CSD.ITEMID), fieldRef(Lines.ITEMID));
    Browse.AddField(fieldRef(CSD.DESCRIPTION), fieldRef(Lines.DESCRIPTION));
    Browse.AddField(fieldRef(CSD.TAXABLE), fieldRef(Lines.TAXABLE));
    Browse.AddField(fieldRef(CSD.QUANTITY), fieldRef(Lines.QUANTITY));
    Browse.AddField(fieldRef(CSD.UNITPRICE), fieldRef(Lines.UNITPRICE));
    Browse.AddField(fieldRef(CSD.UNIT), fieldRef(Lines.UNIT));
    Browse.AddField(fieldRef(CSD.AMOUNT), fieldRef(Lines.AMOUNT));
    OpenFrameWindow(QuickWindow);
    QuickWindow["?ReprintReceipt"].disabled = Request == ViewRecord;
    Browse.PageByKey();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("ViewCSHeader");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (linesOpened_) RELATE::CSDETAIL.Close();
    linesOpened_ = false;
    return level;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == QuickWindow.number("?ReprintReceipt")) {
      REPORTFILTER = "PrintReceiptFromCustomerWindow";
      CallProcedure("PrintCashRegisterReceipt");
    }
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  ::kv::Queue<LineRow>& Lines;
  VIEWMANAGER View{CSDETAIL};
  BROWSECLASS Browse;
  ULONG Sale;
  bool linesOpened_ = false;
};

}  // namespace ViewCSHeaderInternal

void ViewCSHeader() {
  using namespace ViewCSHeaderInternal;
  Queue<LineRow> lines;
  Window QuickWindow("zunar$zunarpos", "ViewCSHeader$WINDOW");
  ThisWindow manager(QuickWindow, lines);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ViewCSHeader);

}  // namespace kv
