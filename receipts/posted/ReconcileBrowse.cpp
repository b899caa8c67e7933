// ReconcileBrowse: the window "Reconcile Posted Receipts". It lists the
// posted receipts that still have something to apply and lets the user
// mark each for reconciliation (the reconcile form records pending
// applications on the invoices) or for a refund by instant check, then
// posts the marked ones after the "Posting Control" question.
//
// The list reads a page of receipts at a time (ReconcileListBrowse), and
// so does the send-to window it hands them to, the list paging on. A
// refund is a mark of the list only, written with its ledger check at Post;
// closing the window takes every pending reconciliation off again and
// leaves the receipts as they were. Each receipt is posted in one
// transaction; one that fails stays in the list, marked, and is told.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/GLTRANSB.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/SendToWindow.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/posted/PostedReconciliation.h"
#include "receipts/posted/ReconcileListBrowse.h"
#include "receipts/posted/ReconcileListOrder.h"
#include "receipts/posted/ReconcileShared.h"

namespace kv {

namespace ReconcileBrowseInternal {

constexpr const char* caption = "Reconcile Posted Receipts";
constexpr int changeRequest = 2;
constexpr long navy = 0x800000;
constexpr long lightGrey = 0xF0F0F0;
constexpr long lightYellow = 0xC0FFFF;
// The mark column's icons of a pending reconciliation and of a refund.
constexpr SHORT reconcileIcon = 2;
constexpr SHORT refundIcon = 3;

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ReconcileBrowse"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    // Through their managers, so that the windows this list opens, which
    // open and close some of them too, leave them open for the posting.
    keptOpen_.emplace({&ACCESS::ARRCPT, &ACCESS::ARINV, &ACCESS::ARINVREC, &ACCESS::ARCUST, &ACCESS::GLTRANSGROUP,
                       &ACCESS::GLTRANSB, &ACCESS::GLFISCAL, &ACCESS::SYSTEMS, &ACCESS::JCHEADER});
    if (!keptOpen_->opened()) return Level::Notify;
    files_ = std::make_unique<PostedReconciliationFiles>();
    RemembersPosition = true;
    OpenFrameWindow(Form);
    AddItem(Form.number("?CLOSE"), RequestCancelled);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Receipt_Entry.htm#ar_reconcile_posted_receipts_defined");
    Order = ReconcileListOrderAtOpening(Generic != 0);
    if (files_->ok()) {
      Browse.Init(Form.number("?RECEIPTLIST"), Shown, View, *this);
      Browse.PageByKey();
      Browse.ReadFirstPage();
    }
    showHeadings();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?RECONCILE") || field == Form.number("?RECEIPTLIST")) reconcile();
    else if (field == Form.number("?CLEARTAGS")) clearTags();
    else if (field == Form.number("?POST")) post();
    else if (field == Form.number("?REFUND")) refund();
    else if (field == Form.number("?SENDTO")) sendTo();
    else if (field == Form.number("?HELP")) PRESSKEY(KeyCode::F1);
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == Form.number("?RECEIPTLIST") && EVENT() == Event::HeaderPressed) {
      sortBy(Form.headerColumn(), (KEYCODE() & KeyCode::Shift) != 0);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  // Every mark still in the list is taken off: a pending reconciliation
  // leaves the invoices; a refund was never written.
  int Kill() override {
    if (files_ && files_->ok()) {
      for (ULONG receipt : ReceiptsInReconciliation()) ClearPendingReconciliation(receipt);
    }
    int level = FrameWindowManager::Kill();
    files_.reset();
    keptOpen_.reset();
    return level;
  }

private:
  // ---- what the list shows ----

  void showHeadings() {
    Form[Form.number("?RECEIPTLIST")].headings = Order.headings;
    DISPLAY();
  }

  // The list read again, the highlighted receipt kept where it is still listed.
  void refresh() {
    Browse.FETCH();
    showHeadings();
  }

  // The highlighted row into the queue's buffer; false when none.
  bool highlighted() {
    int row = Browse.Choice();
    if (row < 1 || row > Shown.Records()) return false;
    Shown.Get(row);
    return true;
  }

  void sortBy(int column, bool shift) {
    if (!ClickReconcileHeading(Order, column, shift)) return;
    std::int64_t kept = Browse.PositionOf(Browse.Choice());
    Browse.SortAs(Order);
    Browse.FETCH();
    if (kept) Browse.ShowRecord(kept);
    showHeadings();
  }

  // The send-to window reads every receipt listed, a page at a time in the
  // order shown (the receipt number's heading either way round), and puts
  // the list's own page back; sorted by another column, the list holds
  // every row and the window takes them as they stand.
  void sendTo() {
    SendToParameters p;
    p.listControl = "?RECEIPTLIST";
    p.heading = "Unreconciled Posted Receipts";
    p.module = "ReconcileBrowse";
    p.defaultFileName = CLIP(DataFolder()) + "/Blenmar/Posted Receipts";
    p.totalLine = SendToLineStyle{400, 10, navy, lightGrey, 1};
    p.subtotalLine = SendToLineStyle{400, 10, navy, lightYellow, 1};
    SendToWindowParameters = p;
    CallProcedure("SENDTO_WINDOW");
  }

  // ---- the marks ----

  void reconcile() {
    if (!highlighted()) {
      MESSAGE("Please Highlight a receipt to reconcile.", "No Receipt Highlighted", Icon::Exclamation);
      return;
    }
    if (Shown.RQRECONCILED_ICON == refundIcon) {
      MESSAGE("Please clear the existing refund tag before proceeding.", "Clear Tag First", Icon::Asterisk);
      return;
    }
    PostedReceiptToReconcile receipt{Shown.RQRECORDID, Shown.RQAMOUNT, Shown.RQRETENTION, Shown.RQDISCOUNT};
    {
      PostedReceiptToReconcileScope scope(receipt);
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = receipt.receipt;
      GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
      GLOBALREQUEST = changeRequest;
      CallProcedure("ReconcileARRecpt");
    }
    refresh();
  }

  void clearTags() {
    if (!highlighted()) {
      MESSAGE("Please Highlight a receipt to clear.", "No Receipt Highlighted", Icon::Exclamation);
      return;
    }
    if (Shown.RQRECONCILED_ICON == reconcileIcon && !ClearPendingReconciliation(Shown.RQRECORDID)) return;
    Browse.Refunds.erase(Shown.RQRECORDID);
    refresh();
  }

  // A refund is only marked here; a receipt that already carries a refund
  // the ledger has is refused, as it would be at Post.
  void refund() {
    if (!highlighted()) {
      MESSAGE("Please Highlight a receipt to refund.", "No Receipt Highlighted", Icon::Exclamation);
      return;
    }
    if (Shown.RQRECONCILED_ICON == reconcileIcon) {
      MESSAGE("Please clear the existing reconciliation tag before proceeding.", "Clear Tag First", Icon::Asterisk);
      return;
    }
    ULONG receipt = Shown.RQRECORDID;
    if (std::string refusal = RefundRefusal(receipt); !refusal.empty()) {
      MESSAGE(refusal, "Refund Refused", Icon::Exclamation);
      return;
    }
    RefundRequest request{Shown.RQAMOUNT, Shown.RQRETENTION, Shown.RQCUSTID};
    ConfirmRefund(request);
    if (!request.confirmed) return;
    Browse.Refunds[receipt] = request.batch;
    refresh();
  }

  // ---- posting ----

  // The marked receipts, the last first: those with applications in
  // process and those marked for a refund.
  std::vector<ULONG> markedReceipts() {
    std::vector<ULONG> marked = ReceiptsInReconciliation();
    for (const auto& [receipt, batch] : Browse.Refunds) marked.push_back(receipt);
    std::sort(marked.rbegin(), marked.rend());
    return marked;
  }

  void post() {
    std::vector<ULONG> marked = markedReceipts();
    if (marked.empty()) {
      MESSAGE("No receipts have been marked.", "Unable to Post, No Records Selected", Icon::Exclamation);
      return;
    }
    ReconcilePostCancelled = 0;
    CallProcedure("ConfirmReconcile");
    if (ReconcilePostCancelled) return;
    for (ULONG receipt : marked) {
      std::optional<ReconcileRow> row = UnreconciledPostedReceipt(receipt);
      if (!row) continue;
      auto refund = Browse.Refunds.find(receipt);
      if (refund == Browse.Refunds.end()) {
        PostPendingReconciliation(*row);
        continue;
      }
      row->refundBatch = refund->second;
      if (PostRefund(*row)) Browse.Refunds.erase(refund);
    }
    refresh();
    MESSAGE("The selected receipts have now been permanently |reconciled to the selected invoices and/or refunded|"
            "using GL Instant Checks.",
            "Reconciliation Process Complete", Icon::Asterisk);
  }

  Window& Form;
  std::unique_ptr<PostedReconciliationFiles> files_;
  std::optional<OpenedFor> keptOpen_;
  Queue<ReconcileQRow> Shown;
  VIEWMANAGER View{ARRCPT};
  ReconcileListBrowse Browse;
  ReconcileListOrder Order;
};

}  // namespace ReconcileBrowseInternal

void ReconcileBrowse() {
  using namespace ReconcileBrowseInternal;
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
  Window Form("zunar$zunarrcp", "RECONCILEBROWSE$QUICKWINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ReconcileBrowse);

}  // namespace kv
