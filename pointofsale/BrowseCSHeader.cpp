// BrowseCSHeader: "Cash Register History", the posted register sales
// (CSHEADER) in the order of the customer key, paged by that key; a
// customer's sales stand in the order they were posted. Insert, View and Delete open ViewCSHeader with their
// request, which shows a sale and refuses to insert or delete one: posted
// sales stay as they were posted. Opened to view (GLOBALREQUEST 6), the
// list opens no form. "Reprint Cash Register Receipt" prints the
// highlighted sale's receipt on a full page. Close answers 2 when the list
// was opened to select, 1 otherwise.
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseCSHeaderInternal {

constexpr int SaleViewer = 1;

struct SaleRow {
  ULONG CUSTOMERID = 0;
  STRING<40> BILLTOLINE1;
  ULONG RECORDID = 0;
  DATE Date = 0;
  TIME Time = 0;
  ULONG BATCHID = 0;
  DECIMAL<15, 2> TAXABLETOTAL;
  STRING<10> TaxCode;
  DECIMAL<15, 2> TAX;
  DECIMAL<15, 2> TOTAL;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(CUSTOMERID),   fieldRef(BILLTOLINE1), fieldRef(RECORDID), fieldRef(Date),
            fieldRef(Time),         fieldRef(BATCHID),     fieldRef(TAXABLETOTAL), fieldRef(TaxCode),
            fieldRef(TAX),          fieldRef(TOTAL)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<SaleRow>& queue)
      : FrameWindowManager("BrowseCSHeader"), QuickWindow(window), Rows(queue) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    const int list = QuickWindow.number("?BROWSE:1");
    FirstField = list;
    AddItem(QuickWindow.number("?CLOSE"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
    salesOpened_ = RELATE::CSHEADER.Open() == Level::Benign;
    if (!salesOpened_) return Level::Notify;
    Browse.Init(list, Rows, View, *this);
    Browse.AddSortOrder(CSHEADERRecord::KEYCUSTOMERID);
    Locator.Init(fieldRef(CSH.CUSTOMERID));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(CSH.CUSTOMERID), fieldRef(Rows.CUSTOMERID));
    Browse.AddField(fieldRef(CSH.BILLTOLINE1), fieldRef(Rows.BILLTOLINE1));
    Browse.AddField(fieldRef(CSH.RECORDID), fieldRef(Rows.RECORDID));
    Browse.AddField(fieldRef(CSH.Date), fieldRef(Rows.Date));
    Browse.AddField(fieldRef(CSH.Time), fieldRef(Rows.Time));
    Browse.AddField(fieldRef(CSH.BATCHID), fieldRef(Rows.BATCHID));
    Browse.AddField(fieldRef(CSH.TAXABLETOTAL), fieldRef(Rows.TAXABLETOTAL));
    Browse.AddField(fieldRef(CSH.TaxCode), fieldRef(Rows.TaxCode));
    Browse.AddField(fieldRef(CSH.TAX), fieldRef(Rows.TAX));
    Browse.AddField(fieldRef(CSH.TOTAL), fieldRef(Rows.TOTAL));
    if (Request != ViewRecord) {
      Browse.InsertControl = QuickWindow.number("?INSERT");
      Browse.ChangeControl = QuickWindow.number("?CHANGE");
      Browse.DeleteControl = QuickWindow.number("?DELETE");
      Browse.AskProcedure = SaleViewer;
    }
    OpenFrameWindow(QuickWindow);
    for (const char* button : {"?INSERT", "?CHANGE", "?DELETE"}) QuickWindow[button].disabled = Request == ViewRecord;
    Browse.PageByKey();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseCSHeader");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (salesOpened_) RELATE::CSHEADER.Close();
    salesOpened_ = false;
    return level;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == QuickWindow.number("?ReprintReceipt")) reprintReceipt();
    return Level::Benign;
  }

  using FrameWindowManager::Run;
  int Run(int number, int request) override {
    if (number != SaleViewer) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("ViewCSHeader");
    return GLOBALRESPONSE;
  }

private:
  // The highlighted sale's receipt; an empty list prints nothing.
  void reprintReceipt() {
    if (Browse.Records() == 0 || !Browse.UpdateViewRecord()) return;
    REPORTFILTER = "PrintReceiptFromCustomerWindow";
    CallProcedure("PrintCashRegisterReceipt");
  }

  Window& QuickWindow;
  ::kv::Queue<SaleRow>& Rows;
  VIEWMANAGER View{CSHEADER};
  BROWSECLASS Browse;
  StepLocatorClass Locator;
  bool salesOpened_ = false;
};

}  // namespace BrowseCSHeaderInternal

void BrowseCSHeader() {
  using namespace BrowseCSHeaderInternal;
  Queue<SaleRow> rows;
  Window QuickWindow("zunar$zunarpos", "BrowseCSHeader$WINDOW");
  ThisWindow manager(QuickWindow, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseCSHeader);

}  // namespace kv
