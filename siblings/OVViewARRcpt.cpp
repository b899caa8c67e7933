// OVViewARRcpt: shows the posted receipt in the ARRCPT buffer and the
// invoices it paid (its ARINVREC links), to read only. Nothing in it can be
// changed, whatever the request (callers pass 2); Close ends it with
// GLOBALRESPONSE 2.
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

namespace OVViewARRcptInternal {

// Controls of the window "P11$QUICKWINDOW".
constexpr int PaidList = 20;
constexpr int CloseButton = 21;

// A new column needs its field here and in kvFields, and an AddField in Init to fill it from
// ARINVREC.
struct PaidRow {
  ULONG InvoiceID = 0;
  DECIMAL<15, 2> AmountReceived;
  DECIMAL<15, 2> DiscountTaken;
  DECIMAL<15, 2> RetentionReceived;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(InvoiceID), fieldRef(AmountReceived), fieldRef(DiscountTaken), fieldRef(RetentionReceived)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  // Receipt copies the number out of the ARR buffer, so the list stays on that receipt even if the
  // buffer changes later.
  ThisWindow(Window& window, Queue<PaidRow>& queue)
      : FrameWindowManager("OVViewARRcpt"), QuickWindow(window), Queue(queue), Receipt(ARR.ReceiptNumber) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    Request = ViewRecord;
    FirstField = PaidList;
    AddItem(CloseButton, RequestCancelled);
    // Kept so that Kill closes ARINVREC only if this open succeeded.
    filesOpened_ = RELATE::ARINVREC.Open() == Level::Benign;
    Browse.Init(PaidList, Queue, View, *this);
    Browse.AddSortOrder(ARINVRECRecord::KEYRECEIPTNUMBER);
    // Limits the key just added to one receipt: with Receipt 1042, only links whose ReceiptNumber
    // is 1042 are listed.
    Browse.AddRange("ARIR:ReceiptNumber", fieldRef(Receipt));
    Browse.AddField(fieldRef(ARIR.InvoiceID), fieldRef(Queue.InvoiceID));
    Browse.AddField(fieldRef(ARIR.AmountReceived), fieldRef(Queue.AmountReceived));
    Browse.AddField(fieldRef(ARIR.DiscountTaken), fieldRef(Queue.DiscountTaken));
    Browse.AddField(fieldRef(ARIR.RetentionReceived), fieldRef(Queue.RetentionReceived));
    OpenFrameWindow(QuickWindow);
    // The first page is read once the sort order, range and fields are set and the window is open.
    Browse.PageByKey();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("OVViewARRcpt");
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::ARINVREC.Close();
    return Level::Benign;
  }

private:
  // The window and the queue belong to OVViewARRcpt; the member Queue hides the template's name,
  // hence ::kv::Queue.
  Window& QuickWindow;
  ::kv::Queue<PaidRow>& Queue;
  VIEWMANAGER View{ARINVREC};
  BROWSECLASS Browse;
  ULONG Receipt;
  bool filesOpened_ = false;
};

}  // namespace OVViewARRcptInternal

void OVViewARRcpt() {
  using namespace OVViewARRcptInternal;
  // The queue and the window come before the manager, which holds references to both: locals are
  // destroyed in reverse order, so they outlive it.
  Queue<PaidRow> queue;
  Window QuickWindow("zunmisc$zunmisc", "P11$QUICKWINDOW");
  ThisWindow manager(QuickWindow, queue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(OVViewARRcpt);

}  // namespace kv
