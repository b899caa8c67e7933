// UpdateCSHeadBAlias: "Form CSHeadBAlias", the form without data fields on
// the unposted sale header in the CSHEADBALIAS buffer. The void of a sale
// removes the header through it (request 3): the header goes at once, with
// no window and no further question, since the void was confirmed already.
// Requests 1 and 2 open the window, whose OK saves the record; request 6
// only shows it. GLOBALRESPONSE answers 1 when the request was carried out,
// 2 otherwise.
#include <string>

#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateCSHeadBAliasInternal {

std::string titleOf(int request) {
  if (request == InsertRecord) return "Adding a Shipment";
  if (request == ChangeRecord) return "Changing a Shipment";
  return "View Record";
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateCSHeadBAlias"), QuickWindow(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    AddItem(QuickWindow.number("?Cancel"), RequestCancelled);
    filesOpened_ = RELATE::CSHEADBALIAS.Open() == Level::Benign;
    if (!filesOpened_) return Level::Notify;
    OkControl = QuickWindow.number("?OK");
    FirstField = OkControl;
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
      CancelAsks = false;
    } else {
      AddUpdateFile(RELATE::CSHEADBALIAS);
      if (PRIMEUPDATE() != Level::Benign) return Level::Notify;
    }
    QuickWindow.title = titleOf(Request);
    OpenFrameWindow(QuickWindow);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (filesOpened_) RELATE::CSHEADBALIAS.Close();
    filesOpened_ = false;
    return level;
  }

private:
  Window& QuickWindow;
  bool filesOpened_ = false;
};

// The header in the buffer, read again by its record ID and removed.
BYTE deleteHeader() {
  if (RELATE::CSHEADBALIAS.Open() != Level::Benign) return RequestCancelled;
  const ULONG id = CSHA.RECORDID;
  CLEAR(CSHEADBALIAS);
  CSHA.RECORDID = id;
  GET(CSHEADBALIAS, CSHA.KEYRECORDID);
  BYTE response = RequestCancelled;
  if (ERRORCODE() != 0) MESSAGE(ERROR() + " Getting CSHeadBAlias");
  else if (RELATE::CSHEADBALIAS.Delete(false) == Level::Benign) response = RequestCompleted;
  RELATE::CSHEADBALIAS.Close();
  return response;
}

}  // namespace UpdateCSHeadBAliasInternal

void UpdateCSHeadBAlias() {
  using namespace UpdateCSHeadBAliasInternal;
  if (GLOBALREQUEST == DeleteRecord) {
    GLOBALRESPONSE = deleteHeader();
    return;
  }
  Window QuickWindow("zunar$zunarpos", "UpdateCSHeadBAlias$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCSHeadBAlias);

}  // namespace kv
