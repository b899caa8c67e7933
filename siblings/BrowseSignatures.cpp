// BrowseSignatures: the pick list of the signature images that forms and
// reports print (a signed lien release, a signed draw). A signature is an
// attachment (IMAGES) whose owner kind is "Signature"; its caption names
// the signer.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen image in the IMAGES buffer, Close with 2. Called with any
// other request the Select button is hidden and Close answers 1.
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

namespace BrowseSignaturesInternal {

// Controls of the window "P5$QUICKWINDOW".
constexpr int BrowseList = 1;
constexpr int SelectButton = 2;
constexpr int CloseButton = 3;

struct BrowseRow {
  STRING<50> CAPTION;
  DATE FILEDATE = 0;
  // Carried, not shown.
  ULONG RECORDID = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(CAPTION), fieldRef(FILEDATE), fieldRef(RECORDID)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<BrowseRow>& queue)
      : FrameWindowManager("BrowseSignatures"), QuickWindow(window), Queue(queue) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = BrowseList;
    AddItem(CloseButton, Request == SelectRecord ? RequestCancelled : RequestCompleted);
    filesOpened_ = RELATE::IMAGES.Open() == Level::Benign;
    Browse.Init(BrowseList, Queue, View, *this);
    Browse.AddSortOrder(IMAGESRecord::KEYTYPENUMERICID);
    Browse.AddRange("IMG:Type", fieldRef(Kind));
    Browse.AddField(fieldRef(IMG.CAPTION), fieldRef(Queue.CAPTION));
    Browse.AddField(fieldRef(IMG.FILEDATE), fieldRef(Queue.FILEDATE));
    Browse.AddField(fieldRef(IMG.RECORDID), fieldRef(Queue.RECORDID));
    Browse.SelectControl = SelectButton;
    Browse.HideSelect = true;
    OpenFrameWindow(QuickWindow);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseSignatures");
    Browse.InitSortHeader();
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::IMAGES.Close();
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  ::kv::Queue<BrowseRow>& Queue;
  VIEWMANAGER View{IMAGES};
  BROWSECLASS Browse;
  STRING<15> Kind{SignatureOwnerKind};
  bool filesOpened_ = false;
};

}  // namespace BrowseSignaturesInternal

void BrowseSignatures() {
  using namespace BrowseSignaturesInternal;
  Queue<BrowseRow> queue;
  Window QuickWindow("zunmisc$zunmisc", "P5$QUICKWINDOW");
  ThisWindow manager(QuickWindow, queue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(BrowseSignatures);

}  // namespace kv
