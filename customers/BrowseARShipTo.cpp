// BrowseARShipTo: "Select an Alternate Ship-to Address", the selector of a
// customer's ship-to addresses that invoice, order and quote entry use.
//
// GLOBALREPORTLIMIT names the customer (0: the customer of the unposted
// invoice in the ARINVB buffer) and stays as the caller set it. With
// GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1 and the
// chosen address in the ARSHIPTO buffer, Close with 2. Called with any other
// request the Select button is hidden and Close answers 1. The list pages by
// key, reading only the rows it shows.
#include "frame/FileByLabel.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

namespace BrowseARShipToInternal {

// Controls of the window "P498$QUICKWINDOW".
constexpr int BrowseList = 1;
constexpr int SelectButton = 2;
constexpr int CloseButton = 3;

struct BrowseRow {
  STRING<40> Name;
  STRING<40> Address1;
  STRING<25> City;
  STRING<2> State;
  STRING<10> Zip;
  STRING<10> TaxCode;
  // Carried, not shown.
  STRING<40> Address2;
  ULONG RECORDID = 0;
  ULONG CUSTOMERID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Name),    fieldRef(Address1), fieldRef(City),     fieldRef(State),     fieldRef(Zip),
            fieldRef(TaxCode), fieldRef(Address2), fieldRef(RECORDID), fieldRef(CUSTOMERID)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<BrowseRow>& queue)
      : FrameWindowManager("BrowseARShipTo"), QuickWindow(window), Queue(queue) {
    RemembersPosition = true;
    UsesStartPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = BrowseList;
    AddItem(CloseButton, Request == SelectRecord ? RequestCancelled : RequestCompleted);
    openFiles();
    // The customer whose addresses are offered.
    CustomerLimit = GLOBALREPORTLIMIT != 0 ? static_cast<ULONG>(GLOBALREPORTLIMIT)
                                           : static_cast<ULONG>(ARINVB.Get("CustomerID").toInt64());
    Browse.Init(BrowseList, Queue, View, *this);
    Browse.AddSortOrder(ARSHIPTORecord::KEYCUSTOMERID);
    Browse.AddRange("ARS:CUSTOMERID", fieldRef(CustomerLimit));
    Locator.Init(fieldRef(ARS.CUSTOMERID));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(ARS.Name), fieldRef(Queue.Name));
    Browse.AddField(fieldRef(ARS.Address1), fieldRef(Queue.Address1));
    Browse.AddField(fieldRef(ARS.City), fieldRef(Queue.City));
    Browse.AddField(fieldRef(ARS.State), fieldRef(Queue.State));
    Browse.AddField(fieldRef(ARS.Zip), fieldRef(Queue.Zip));
    Browse.AddField(fieldRef(ARS.TaxCode), fieldRef(Queue.TaxCode));
    Browse.AddField(fieldRef(ARS.Address2), fieldRef(Queue.Address2));
    Browse.AddField(fieldRef(ARS.RECORDID), fieldRef(Queue.RECORDID));
    Browse.AddField(fieldRef(ARS.CUSTOMERID), fieldRef(Queue.CUSTOMERID));
    Browse.SelectControl = SelectButton;
    Browse.HideSelect = true;
    OpenFrameWindow(QuickWindow);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseARShipTo");
    Browse.InitSortHeader();
    Browse.PageByKey();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (level) return level;
    if (filesOpened_) RELATE::ARSHIPTO.Close();
    ARINVB.Close();
    return Level::Benign;
  }

private:
  void openFiles() {
    ARINVB.Open(true);
    RELATE::ARSHIPTO.SETOPENRELATED();
    filesOpened_ = RELATE::ARSHIPTO.Open() == Level::Benign;
  }

  Window& QuickWindow;
  ::kv::Queue<BrowseRow>& Queue;
  VIEWMANAGER View{ARSHIPTO};
  BROWSECLASS Browse;
  StepLocatorClass Locator;
  ULONG CustomerLimit = 0;
  FileByLabel ARINVB{"ARINVB"};
  bool filesOpened_ = false;
};

}  // namespace BrowseARShipToInternal

void BrowseARShipTo() {
  using namespace BrowseARShipToInternal;
  Queue<BrowseRow> queue;
  Window QuickWindow("zunar$zunarinv", "P498$QUICKWINDOW");
  ThisWindow manager(QuickWindow, queue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseARShipTo);

}  // namespace kv
