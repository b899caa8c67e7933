// BrowseTaxCodes: the pick list of the sales-tax codes (ARTCODE) that the
// customer, ship-to, invoice and order forms offer when a typed code is not
// found or the look-up button is pressed.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen code in the ARTCODE buffer, Close with 2. Called with any
// other request the Select button is hidden and Close answers 1.
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

namespace BrowseTaxCodesInternal {

// Controls of the window "P1$QUICKWINDOW".
constexpr int BrowseList = 1;
constexpr int SelectButton = 2;
constexpr int CloseButton = 3;

struct BrowseRow {
  STRING<10> TAXCODE;
  STRING<30> DESCRIPTION;
  REAL TOTALRATE = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(TAXCODE), fieldRef(DESCRIPTION), fieldRef(TOTALRATE)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<BrowseRow>& queue)
      : FrameWindowManager("BrowseTaxCodes"), QuickWindow(window), Queue(queue) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = BrowseList;
    AddItem(CloseButton, Request == SelectRecord ? RequestCancelled : RequestCompleted);
    filesOpened_ = RELATE::ARTCODE.Open() == Level::Benign;
    Browse.Init(BrowseList, Queue, View, *this);
    Browse.AddSortOrder(ARTCODERecord::KEYTAXCODE);
    Locator.Init(fieldRef(ART.TAXCODE));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(ART.TAXCODE), fieldRef(Queue.TAXCODE));
    Browse.AddField(fieldRef(ART.DESCRIPTION), fieldRef(Queue.DESCRIPTION));
    Browse.AddField(fieldRef(ART.TOTALRATE), fieldRef(Queue.TOTALRATE));
    Browse.SelectControl = SelectButton;
    Browse.HideSelect = true;
    OpenFrameWindow(QuickWindow);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseTaxCodes");
    Browse.InitSortHeader();
    Browse.PageByKey();
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::ARTCODE.Close();
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  ::kv::Queue<BrowseRow>& Queue;
  VIEWMANAGER View{ARTCODE};
  BROWSECLASS Browse;
  IncrementalLocatorClass Locator;
  bool filesOpened_ = false;
};

}  // namespace BrowseTaxCodesInternal

void BrowseTaxCodes() {
  using namespace BrowseTaxCodesInternal;
  Queue<BrowseRow> queue;
  Window QuickWindow("zunm2$zunm2", "P1$QUICKWINDOW");
  ThisWindow manager(QuickWindow, queue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(BrowseTaxCodes);

}  // namespace kv
