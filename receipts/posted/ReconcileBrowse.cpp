// ReconcileBrowse: the window "Reconcile Posted Receipts". It lists the
// posted receipts that still have something to apply and lets the user
// mark each for reconciliation (the reconcile form records pending
// applications on the invoices) or for a refund by instant check, then
// posts the marked ones after the "Posting Control" question.
//
// A refund is a mark of the list only, written with its ledger check at
// Post; closing the window takes every pending reconciliation off again and
// leaves the receipts as they were. Each receipt is posted in one
// transaction; one that fails stays in the list, marked, and is told.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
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
#include "receipts/posted/ReconcileListOrder.h"
#include "receipts/posted/ReconcileShared.h"

namespace kv {

namespace ReconcileBrowseInternal {

constexpr const char* caption = "Reconcile Posted Receipts";
constexpr int changeRequest = 2;
constexpr long navy = 0x800000;
constexpr long lightGrey = 0xF0F0F0;
constexpr long lightYellow = 0xC0FFFF;

// One row as the list shows it; the shown columns first, in their order.
struct ReconcileQRow {
  SHORT RQRECONCILED_ICON = 1;
  ULONG RQRECORDID = 0;
  ULONG RQCUSTID = 0;
  STRING<40> RQCUSTNAME;
  STRING<10> RQJOBID;
  LONG RQDATE = 0;
  DECIMAL<15, 2> RQAMOUNT;
  DECIMAL<15, 2> RQCUSTBALANCE;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(RQRECONCILED_ICON), fieldRef(RQRECORDID), fieldRef(RQCUSTID), fieldRef(RQCUSTNAME),
            fieldRef(RQJOBID),           fieldRef(RQDATE),     fieldRef(RQAMOUNT), fieldRef(RQCUSTBALANCE)};
  }
};

// The mark's icon: 1 none, 2 a pending reconciliation, 3 a refund.
SHORT iconOf(ReconcileMark mark) { return static_cast<SHORT>(static_cast<int>(mark) + 1); }

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ReconcileBrowse"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    // Through their managers, so that the windows this list opens, which
    // open and close some of them too, leave them open for the posting.
    for (FILEMANAGER* file : {&ACCESS::ARRCPT, &ACCESS::ARINV, &ACCESS::ARINVREC, &ACCESS::ARCUST,
                              &ACCESS::GLTRANSGROUP, &ACCESS::GLTRANSB, &ACCESS::GLFISCAL, &ACCESS::SYSTEMS,
                              &ACCESS::JCHEADER}) {
      if (file->Open() == Level::Benign) opened_.push_back(file);
    }
    files_ = std::make_unique<PostedReconciliationFiles>();
    RemembersPosition = true;
    OpenFrameWindow(Form);
    AddItem(Form.number("?CLOSE"), RequestCancelled);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Receipt_Entry.htm#ar_reconcile_posted_receipts_defined");
    Control& list = Form[Form.number("?RECEIPTLIST")];
    list.queue = &Shown;
    list.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    Order = ReconcileListOrderAtOpening(Generic != 0);
    if (files_->ok()) Rows = UnreconciledPostedReceipts();
    show(Rows.empty() ? 0 : 1);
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
    for (const ReconcileRow& row : Rows) {
      if (row.mark == ReconcileMark::Reconcile) ClearPendingReconciliation(row.receipt);
    }
    int level = FrameWindowManager::Kill();
    files_.reset();
    for (auto file = opened_.rbegin(); file != opened_.rend(); ++file) (*file)->Close();
    opened_.clear();
    return level;
  }

private:
  // ---- what the list shows ----

  void show(int highlight) {
    Shown.Free();
    for (const ReconcileRow& row : Rows) {
      Shown.RQRECONCILED_ICON = iconOf(row.mark);
      Shown.RQRECORDID = row.receipt;
      Shown.RQCUSTID = row.customer;
      Shown.RQCUSTNAME = row.customerName;
      Shown.RQJOBID = row.job;
      Shown.RQDATE = row.date;
      Shown.RQAMOUNT = row.amount;
      Shown.RQCUSTBALANCE = row.customerBalance;
      Shown.Add();
    }
    Control& list = Form[Form.number("?RECEIPTLIST")];
    list.headings = Order.headings;
    list.selected = std::clamp(highlight, Rows.empty() ? 0 : 1, static_cast<int>(Rows.size()));
    DISPLAY();
  }

  ReconcileRow* highlighted() {
    int row = Form[Form.number("?RECEIPTLIST")].selected;
    if (row < 1 || row > static_cast<int>(Rows.size())) return nullptr;
    return &Rows[static_cast<std::size_t>(row - 1)];
  }

  int highlight() const { return Form[Form.number("?RECEIPTLIST")].selected; }

  void sortBy(int column, bool shift) {
    if (!ClickReconcileHeading(Order, column, shift)) return;
    ReconcileRow* at = highlighted();
    ULONG kept = at ? at->receipt : 0;
    SortReconcileRows(Rows, Order);
    auto found = std::find_if(Rows.begin(), Rows.end(), [kept](const ReconcileRow& r) { return r.receipt == kept; });
    show(found == Rows.end() ? 1 : static_cast<int>(found - Rows.begin()) + 1);
  }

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
    ReconcileRow* row = highlighted();
    if (!row) {
      MESSAGE("Please Highlight a receipt to reconcile.", "No Receipt Highlighted", Icon::Exclamation);
      return;
    }
    if (row->mark == ReconcileMark::Refund) {
      MESSAGE("Please clear the existing refund tag before proceeding.", "Clear Tag First", Icon::Asterisk);
      return;
    }
    PostedReceiptToReconcile receipt{row->receipt, row->amount, row->retention, row->discount};
    {
      PostedReceiptToReconcileScope scope(receipt);
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = row->receipt;
      GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
      GLOBALREQUEST = changeRequest;
      CallProcedure("ReconcileARRecpt");
    }
    row->mark = ReceiptHasPendingApplications(row->receipt) ? ReconcileMark::Reconcile : ReconcileMark::None;
    show(highlight());
  }

  void clearTags() {
    ReconcileRow* row = highlighted();
    if (!row) {
      MESSAGE("Please Highlight a receipt to clear.", "No Receipt Highlighted", Icon::Exclamation);
      return;
    }
    if (row->mark == ReconcileMark::Reconcile && !ClearPendingReconciliation(row->receipt)) return;
    row->mark = ReconcileMark::None;
    row->refundBatch = 0;
    show(highlight());
  }

  // A refund is only marked here; a receipt that already carries a refund
  // the ledger has is refused, as it would be at Post.
  void refund() {
    ReconcileRow* row = highlighted();
    if (!row) {
      MESSAGE("Please Highlight a receipt to refund.", "No Receipt Highlighted", Icon::Exclamation);
      return;
    }
    if (row->mark == ReconcileMark::Reconcile) {
      MESSAGE("Please clear the existing reconciliation tag before proceeding.", "Clear Tag First", Icon::Asterisk);
      return;
    }
    if (std::string refusal = RefundRefusal(row->receipt); !refusal.empty()) {
      MESSAGE(refusal, "Refund Refused", Icon::Exclamation);
      return;
    }
    RefundRequest request{row->amount, row->retention, row->customer};
    ConfirmRefund(request);
    if (!request.confirmed) return;
    row->mark = ReconcileMark::Refund;
    row->refundBatch = request.batch;
    show(highlight());
  }

  // ---- posting ----

  void post() {
    bool marked = std::any_of(Rows.begin(), Rows.end(), [](const ReconcileRow& r) { return r.mark != ReconcileMark::None; });
    if (!marked) {
      MESSAGE("No receipts have been marked.", "Unable to Post, No Records Selected", Icon::Exclamation);
      return;
    }
    ReconcilePostCancelled = 0;
    CallProcedure("ConfirmReconcile");
    if (ReconcilePostCancelled) return;
    for (std::size_t i = Rows.size(); i-- > 0;) {
      ReconcileRow& row = Rows[i];
      bool gone = false;
      if (row.mark == ReconcileMark::Reconcile) {
        gone = PostPendingReconciliation(row) && row.amount.isZero() && row.retention.isZero();
      } else if (row.mark == ReconcileMark::Refund) {
        gone = PostRefund(row);
      }
      if (gone) Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
    show(highlight());
    MESSAGE("The selected receipts have now been permanently |reconciled to the selected invoices and/or refunded|"
            "using GL Instant Checks.",
            "Reconciliation Process Complete", Icon::Asterisk);
  }

  Window& Form;
  std::unique_ptr<PostedReconciliationFiles> files_;
  std::vector<FILEMANAGER*> opened_;
  std::vector<ReconcileRow> Rows;
  Queue<ReconcileQRow> Shown;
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
