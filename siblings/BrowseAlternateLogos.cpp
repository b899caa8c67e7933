// BrowseAlternateLogos: the pick list of the alternate return addresses
// (logos) that a customer's invoices may print in place of the company's
// own. They are records of the saved-format file ARLIMITS of the kind
// AlternateLogoKind; a customer keeps the chosen record's number.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen record in the ARLIMITS buffer, Close with 2. Called with
// any other request the Select button is hidden and Close answers 1.
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

namespace BrowseAlternateLogosInternal {

// Controls of the window "P2$QUICKWINDOW".
constexpr int BrowseList = 1;
constexpr int SelectButton = 2;
constexpr int CloseButton = 3;

struct BrowseRow {
  STRING<40> REPORTTITLE;
  ULONG LIMITID = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(REPORTTITLE), fieldRef(LIMITID)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<BrowseRow>& queue)
      : FrameWindowManager("BrowseAlternateLogos"), QuickWindow(window), Queue(queue) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = BrowseList;
    AddItem(CloseButton, Request == SelectRecord ? RequestCancelled : RequestCompleted);
    filesOpened_ = RELATE::ARLIMITS.Open() == Level::Benign;
    Browse.Init(BrowseList, Queue, View, *this);
    Browse.AddSortOrder(ARLIMITSRecord::KEYREPORT);
    Browse.AddRange("ARL:REPORT", fieldRef(Kind));
    Locator.Init(fieldRef(ARL.ReportTitle));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(ARL.ReportTitle), fieldRef(Queue.REPORTTITLE));
    Browse.AddField(fieldRef(ARL.LimitID), fieldRef(Queue.LIMITID));
    Browse.SelectControl = SelectButton;
    Browse.HideSelect = true;
    OpenFrameWindow(QuickWindow);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseAlternateLogos");
    Browse.InitSortHeader();
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::ARLIMITS.Close();
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  ::kv::Queue<BrowseRow>& Queue;
  VIEWMANAGER View{ARLIMITS};
  BROWSECLASS Browse;
  IncrementalLocatorClass Locator;
  STRING<30> Kind{AlternateLogoKind};
  bool filesOpened_ = false;
};

}  // namespace BrowseAlternateLogosInternal

void BrowseAlternateLogos() {
  using namespace BrowseAlternateLogosInternal;
  Queue<BrowseRow> queue;
  Window QuickWindow("zunm2$zunm2", "P2$QUICKWINDOW");
  ThisWindow manager(QuickWindow, queue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(BrowseAlternateLogos);

}  // namespace kv
