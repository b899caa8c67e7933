// BrowseAPVendor: the pick list of the payables vendors (APVENDOR), from
// which the customer form copies a name and address ("Copy From...").
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen vendor in the APVENDOR buffer, Close with 2. Called with
// any other request the Select button is hidden and Close answers 1. Keys
// typed on the list find a vendor by its name.
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

namespace BrowseAPVendorInternal {

// Controls of the window "P1$QUICKWINDOW".
constexpr int BrowseList = 1;
constexpr int SelectButton = 2;
constexpr int CloseButton = 3;

struct BrowseRow {
  STRING<50> VENDORNAME;
  ULONG VENDORID = 0;
  STRING<30> CITY;
  STRING<2> STATE;
  STRING<20> PHONE;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(VENDORNAME), fieldRef(VENDORID), fieldRef(CITY), fieldRef(STATE), fieldRef(PHONE)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<BrowseRow>& queue)
      : FrameWindowManager("BrowseAPVendor"), QuickWindow(window), Queue(queue) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = BrowseList;
    AddItem(CloseButton, Request == SelectRecord ? RequestCancelled : RequestCompleted);
    filesOpened_ = RELATE::APVENDOR.Open() == Level::Benign;
    Browse.Init(BrowseList, Queue, View, *this);
    Browse.AddSortOrder(APVENDORRecord::KEYVENDORNAME);
    Locator.Init(fieldRef(APV.VendorName));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(APV.VendorName), fieldRef(Queue.VENDORNAME));
    Browse.AddField(fieldRef(APV.VendorID), fieldRef(Queue.VENDORID));
    Browse.AddField(fieldRef(APV.City), fieldRef(Queue.CITY));
    Browse.AddField(fieldRef(APV.State), fieldRef(Queue.STATE));
    Browse.AddField(fieldRef(APV.Phone), fieldRef(Queue.PHONE));
    Browse.SelectControl = SelectButton;
    Browse.HideSelect = true;
    OpenFrameWindow(QuickWindow);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseAPVendor");
    Browse.InitSortHeader();
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::APVENDOR.Close();
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  ::kv::Queue<BrowseRow>& Queue;
  VIEWMANAGER View{APVENDOR};
  BROWSECLASS Browse;
  IncrementalLocatorClass Locator;
  bool filesOpened_ = false;
};

}  // namespace BrowseAPVendorInternal

void BrowseAPVendor() {
  using namespace BrowseAPVendorInternal;
  Queue<BrowseRow> queue;
  Window QuickWindow("zunap$zunap", "P1$QUICKWINDOW");
  ThisWindow manager(QuickWindow, queue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(BrowseAPVendor);

}  // namespace kv
