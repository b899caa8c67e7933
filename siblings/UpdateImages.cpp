// UpdateImages: the details of one attachment (IMAGES): its caption, its
// kind and the date of its file. The file itself is attached, and its copy
// kept, by the caller (STOREIMAGEFILE); this form never adds one, so a
// request to add answers "cancelled" without a window.
//
// GLOBALREQUEST: 2 change, 3 delete, 6 view, for the attachment in the
// IMAGES buffer. Deleting removes the stored copy too, unless the company
// keeps its data behind a connection (GLO:OWNER set), where the copies are
// the server's. GLOBALRESPONSE answers 1 when the request was carried out,
// 2 otherwise.
#include "frame/FrameWindowManager.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "siblings/SiblingForms.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace UpdateImagesInternal {

// Controls of the window "P2$QUICKWINDOW".
constexpr int CaptionEntry = 2;
constexpr int KindList = 4;
constexpr int DateEntry = 6;
constexpr int OkButton = 9;
constexpr int CancelButton = 10;

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateImages"), QuickWindow(window) { F10AcceptsOk = true; }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (Request == InsertRecord) return Level::Notify;
    FirstField = CaptionEntry;
    AddItem(CancelButton, RequestCancelled);
    filesOpened_ = RELATE::IMAGES.Open() == Level::Benign;
    if (!filesOpened_) return Level::Notify;
    AddUpdateFile(RELATE::IMAGES);
    OkControl = OkButton;
    if (!PrimeForm(*this)) return Level::Notify;
    OpenFrameWindow(QuickWindow);
    if (Request == DeleteRecord || Request == ViewRecord) ShowReadOnly(QuickWindow, {CaptionEntry, KindList, DateEntry});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("UpdateImages");
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::IMAGES.Close();
    return Level::Benign;
  }

  int Ask() override {
    QuickWindow.title = FormTitle(Request, "an Attachment");
    return FrameWindowManager::Ask();
  }

  // The record goes first, its stored copy after: a copy without a record
  // would be lost to every list, a record without a copy is still seen.
  int DELETEACTION() override {
    ULONG recordId = IMG.RECORDID;
    int level = FrameWindowManager::DELETEACTION();
    if (level == Level::Benign && CLIP(GLO.OWNER.view()).empty()) {
      IMG.RECORDID = recordId;
      REMOVEIMAGEFILE();
    }
    return level;
  }

private:
  Window& QuickWindow;
  bool filesOpened_ = false;
};

}  // namespace UpdateImagesInternal

void UpdateImages() {
  using namespace UpdateImagesInternal;
  Window QuickWindow("zunmisc$zunmisc", "P2$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(UpdateImages);

}  // namespace kv
