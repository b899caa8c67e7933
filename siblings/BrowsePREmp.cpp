// BrowsePREmp: the pick list of the payroll's employees (PREMP), from which
// the customer form copies a name and address ("Copy From...").
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen employee in the PREMP buffer, Close with 2. Called with
// any other request the Select button is hidden and Close answers 1. Keys
// typed on the list find an employee by the whole name.
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

namespace BrowsePREmpInternal {

// Controls of the window "P1$QUICKWINDOW".
constexpr int BrowseList = 1;
constexpr int SelectButton = 2;
constexpr int CloseButton = 3;

struct BrowseRow {
  STRING<50> FULLNAME;
  ULONG EMPLOYEEID = 0;
  STRING<30> CITY;
  STRING<20> PHONE;

  std::vector<FieldRef> kvFields() { return {fieldRef(FULLNAME), fieldRef(EMPLOYEEID), fieldRef(CITY), fieldRef(PHONE)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<BrowseRow>& queue)
      : FrameWindowManager("BrowsePREmp"), QuickWindow(window), Queue(queue) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = BrowseList;
    AddItem(CloseButton, Request == SelectRecord ? RequestCancelled : RequestCompleted);
    filesOpened_ = RELATE::PREMP.Open() == Level::Benign;
    Browse.Init(BrowseList, Queue, View, *this);
    Browse.AddSortOrder(PREMPRecord::KEYEMPLOYEENAME);
    Locator.Init(fieldRef(PRE.FullName));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(PRE.FullName), fieldRef(Queue.FULLNAME));
    Browse.AddField(fieldRef(PRE.EmployeeID), fieldRef(Queue.EMPLOYEEID));
    Browse.AddField(fieldRef(PRE.City), fieldRef(Queue.CITY));
    Browse.AddField(fieldRef(PRE.Phone), fieldRef(Queue.PHONE));
    Browse.SelectControl = SelectButton;
    Browse.HideSelect = true;
    OpenFrameWindow(QuickWindow);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowsePREmp");
    Browse.InitSortHeader();
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::PREMP.Close();
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  ::kv::Queue<BrowseRow>& Queue;
  VIEWMANAGER View{PREMP};
  BROWSECLASS Browse;
  IncrementalLocatorClass Locator;
  bool filesOpened_ = false;
};

}  // namespace BrowsePREmpInternal

void BrowsePREmp() {
  using namespace BrowsePREmpInternal;
  Queue<BrowseRow> queue;
  Window QuickWindow("zunpr$zunpr", "P1$QUICKWINDOW");
  ThisWindow manager(QuickWindow, queue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(BrowsePREmp);

}  // namespace kv
