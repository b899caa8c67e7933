// OVViewTransaction: shows the job-cost transaction in the GLTRANS buffer,
// its cost, its source and its billing, to read only. Nothing in it can be
// changed, whatever the request (callers pass 2); Close ends it with
// GLOBALRESPONSE 2.
#include "frame/FrameWindowManager.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace OVViewTransactionInternal {

// Controls of the window "P16$QUICKWINDOW".
constexpr int FirstShown = 2;
constexpr int CloseButton = 37;

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("OVViewTransaction"), QuickWindow(window) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    Request = ViewRecord;
    FirstField = FirstShown;
    AddItem(CloseButton, RequestCancelled);
    OpenFrameWindow(QuickWindow);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("OVViewTransaction");
    return Level::Benign;
  }

private:
  Window& QuickWindow;
};

}  // namespace OVViewTransactionInternal

void OVViewTransaction() {
  using namespace OVViewTransactionInternal;
  Window QuickWindow("zunmisc$zunmisc", "P16$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(OVViewTransaction);

}  // namespace kv
