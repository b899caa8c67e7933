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
#include "platform/dictionary/IMAGES.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "siblings/SiblingForms.h"
#include "siblings/SiblingRecordForm.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace UpdateImagesInternal {

// Controls of the window "P2$QUICKWINDOW".
constexpr int CaptionEntry = 2;
constexpr int KindList = 4;
constexpr int DateEntry = 6;
constexpr int OkButton = 9;
constexpr int CancelButton = 10;

class ThisWindow : public SiblingRecordForm {
public:
  explicit ThisWindow(Window& window)
      : SiblingRecordForm(window, RELATE::IMAGES,
                          {"UpdateImages", "an Attachment", CaptionEntry, OkButton, CancelButton,
                           {CaptionEntry, KindList, DateEntry}, false}) {}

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
