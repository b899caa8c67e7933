// OVViewARInv: shows the posted invoice in the ARINV buffer, its header,
// its lines (ARDETAIL) and what has been paid on it, to read only. Nothing
// in it can be changed, whatever the request (callers pass 2); Close ends
// it with GLOBALRESPONSE 2.
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

namespace OVViewARInvInternal {

// Controls of the window "P10$QUICKWINDOW".
constexpr int LinesList = 20;
constexpr int CloseButton = 31;

struct LineRow {
  STRING<25> ItemID;
  STRING<150> Description;
  DECIMAL<17, 4> QUANTITY;
  DECIMAL<31, 15> UNITPRICE;
  DECIMAL<15, 2> AMOUNT;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(ItemID), fieldRef(Description), fieldRef(QUANTITY), fieldRef(UNITPRICE), fieldRef(AMOUNT)};
  }
};

// A text line shows its text where other lines show their description.
class LinesBrowse : public BROWSECLASS {
public:
  explicit LinesBrowse(Queue<LineRow>& queue) : queue_(queue) {}
  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    if (ARD.TEXTFLAG == 1) queue_.Description = CLIP(ARD.TEXT.view());
  }

private:
  Queue<LineRow>& queue_;
};

// "Paid" once posting has marked it so, "Open" before.
std::string statusOf(std::string_view flag) { return UPPER(CLIP(flag)) == "P" ? "Paid" : "Open"; }

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<LineRow>& queue)
      : FrameWindowManager("OVViewARInv"), QuickWindow(window), Queue(queue), Browse(queue), Invoice(ARI.InvoiceID) {
    RemembersPosition = true;
    Names.bindVariable("LOC:Status", Status);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    Request = ViewRecord;
    FirstField = LinesList;
    AddItem(CloseButton, RequestCancelled);
    filesOpened_ = RELATE::ARDETAIL.Open() == Level::Benign;
    Status = statusOf(ARI.PayStatusFlag.view());
    Browse.Init(LinesList, Queue, View, *this);
    Browse.AddSortOrder(ARDETAILRecord::KEYINVOICEID);
    Browse.AddRange("ARD:INVOICEID", fieldRef(Invoice));
    Browse.AddField(fieldRef(ARD.ItemID), fieldRef(Queue.ItemID));
    Browse.AddField(fieldRef(ARD.Description), fieldRef(Queue.Description));
    Browse.AddField(fieldRef(ARD.QUANTITY), fieldRef(Queue.QUANTITY));
    Browse.AddField(fieldRef(ARD.UNITPRICE), fieldRef(Queue.UNITPRICE));
    Browse.AddField(fieldRef(ARD.AMOUNT), fieldRef(Queue.AMOUNT));
    OpenFrameWindow(QuickWindow, &Names);
    Browse.PageByKey();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("OVViewARInv");
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::ARDETAIL.Close();
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  ::kv::Queue<LineRow>& Queue;
  VIEWMANAGER View{ARDETAIL};
  LinesBrowse Browse;
  Bindings Names;
  STRING<10> Status;
  ULONG Invoice;
  bool filesOpened_ = false;
};

}  // namespace OVViewARInvInternal

void OVViewARInv() {
  using namespace OVViewARInvInternal;
  Queue<LineRow> queue;
  Window QuickWindow("zunmisc$zunmisc", "P10$QUICKWINDOW");
  ThisWindow manager(QuickWindow, queue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(OVViewARInv);

}  // namespace kv
