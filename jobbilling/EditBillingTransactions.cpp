// EditBillingTransactions: "Billable Transactions for Job" + JOBFIELD. The
// job's cost transactions with their billed marks, changed on screen and
// saved by "&OK" (BillingMarks.h): a transaction marked billed by hand is
// never billed; one released is billed again by the next run. A mark an
// unposted invoice still holds cannot be changed here, and the save
// changes only the marks the user changed.
#include <algorithm>
#include <optional>

#include "frame/ReadOnlyRefusal.h"
#include "frame/SendToList.h"
#include "jobbilling/BillingMarks.h"
#include "jobbilling/BillingWindowParts.h"
#include "jobbilling/JobBillingShared.h"
#include "jobbilling/TaggedListWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/PREMP.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/POPUPCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/JobBillingAmounts.h"

namespace kv {

namespace EditBillingTransactionsInternal {

struct Row {
  BYTE Icon = 1;
  STRING<14> CostCode;
  LONG TransDate = 0;
  STRING<5> FiscalPeriod;
  STRING<3> JournalID;
  DECIMAL<7, 0> JournalNo;
  DECIMAL<5, 0> LineNo;
  STRING<100> Description;
  DECIMAL<15, 2> Quantity;
  STRING<10> UnitName;
  DECIMAL<13, 4> UnitPrice;
  DECIMAL<15, 2> Amount;
  DECIMAL<15, 2> AmountBilled;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(Icon),     fieldRef(CostCode),    fieldRef(TransDate), fieldRef(FiscalPeriod),
            fieldRef(JournalID), fieldRef(JournalNo),  fieldRef(LineNo),    fieldRef(Description),
            fieldRef(Quantity), fieldRef(UnitName),    fieldRef(UnitPrice), fieldRef(Amount),
            fieldRef(AmountBilled), fieldRef(RecordID)};
  }
};

// The job's costs, paged by the job key: lines without a cost code and,
// by the tag view, marked or unmarked lines are left out; the mark, the
// text and the signed figures are worked out for each row shown.
class CostBrowse : public TaggedBrowse {
public:
  CostBrowse(const std::vector<ULONG>& marks, const TagView& view, Row& row) : marks_(marks), view_(view), row_(row) {}

  int VALIDATERECORD() override {
    if (!BillableTransaction(GLT)) return RecordFiltered;
    return view_.shows(IsTagged(marks_, GLT.RECORDID)) ? RecordOK : RecordFiltered;
  }

  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    const bool credit = CLIP(GLT.DebitCredit.view()) == "C";
    const Decimal amount = credit ? -Decimal(GLT.AMOUNT) : Decimal(GLT.AMOUNT);
    const Decimal quantity = (credit ? -Decimal(GLT.Quantity) : Decimal(GLT.Quantity)).rounded(2);
    row_.Icon = IsTagged(marks_, GLT.RECORDID) ? (GLT.BILLED == 2 ? 3 : 2) : 1;
    row_.Description = TransactionDescription(GLT);
    row_.Quantity = quantity;
    // A unit cost past the column's digits (a large amount over a small
    // quantity) is left blank: the row shows its amount and quantity, and
    // the list opens all the same.
    const Decimal unitPrice = amount.isZero() ? Decimal() : UnitPriceOfLine(amount, quantity).rounded(4);
    row_.UnitPrice = decltype(row_.UnitPrice)::holds(unitPrice) ? unitPrice : Decimal();
    row_.Amount = amount;
  }

private:
  const std::vector<ULONG>& marks_;
  const TagView& view_;
  Row& row_;
};

class ThisWindow : public TaggedListWindow {
public:
  explicit ThisWindow(Window& window)
      : TaggedListWindow("EditBillingTransactions", window, "?LIST"), Browse(Marks, View, Rows) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCount);
    files_.emplace({&ACCESS::GLTRANS, &ACCESS::ARINVB, &ACCESS::ARINV, &ACCESS::APINV, &ACCESS::ARCUST, &ACCESS::PREMP,
                    &ACCESS::APVENDOR, &ACCESS::INMASTER});
    if (!files_->opened()) return Level::Notify;
    JobID = JOBFIELD;
    setUpList();
    OpenFrameWindow(Form, &Names);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Auto_Job_Billing.htm");
    Form.title = "Billable Transactions for Job " + CLIP(JOBFIELD.view());
    Form["?LOC:RECORDCOUNTDISPLAY"].hidden = !GLO.RECORDCOUNTS;
    alertSpace();
    if (PRESERVEWINDOWLOCATIONS) Form["?LIST"].alerts.insert(KeyCode::MouseRight);
    if (std::optional<std::vector<GLTRANSRecord>> read = MarkedTransactions(CLIP(JOBFIELD.view()))) {
      MarkedWhenRead = *read;
    } else {
      MESSAGE(ERROR() + " Getting GLTrans", "", Icon::Hand);
    }
    for (const GLTRANSRecord& cost : MarkedWhenRead) ToggleTag(Marks, cost.RECORDID);
    Browse.PageByKey();
    Browse.ReadFirstPage();
    afterRefill();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKECLOSEEVENT() override {
    if (!Saved && MESSAGE("All changes made will be lost. Are you sure|you want to cancel?", "Cancel Changes",
                          Icon::Question, "&Yes|&No") != 1) {
      return Level::Notify;
    }
    return FrameWindowManager::TAKECLOSEEVENT();
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?DASTAG")) markOrUnmark(true);
    else if (field == Form.number("?DASTAGALL")) tagAll();
    else if (field == Form.number("?DASUNTAGALL")) untagAll();
    else if (field == Form.number("?DASREVTAG")) reverse();
    else if (field == Form.number("?DASSHOWTAG")) nextView();
    else if (field == Form.number("?VIEWTRANSACTION")) viewTransaction();
    else if (field == Form.number("?VIEWBILLING")) viewBilling();
    else if (field == Form.number("?SENDTO:2")) sendList();
    else if (field == Form.number("?OK")) save();
    else if (field == Form.number("?CANCEL")) POST(Event::CloseWindow);
    else if (field == Form.number("?HELP")) PRESSKEY(KeyCode::F1);
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == Form.number("?LIST") && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseRight) {
      listPopup();
      return Level::Notify;
    }
    return TaggedListWindow::TAKEFIELDEVENT();
  }

private:
  void setUpList() {
    Browse.Init(Form.number("?LIST"), Rows, CostView, *this);
    Browse.AddSortOrder(GLTRANSRecord::KEYJOBID);
    Browse.AddRange("GLT:JOBID", fieldRef(JobID));
    Browse.AddField(fieldRef(GLT.CODETYPEGROUP), fieldRef(Rows.CostCode));
    Browse.AddField(fieldRef(GLT.TRANSDATE), fieldRef(Rows.TransDate));
    Browse.AddField(fieldRef(GLT.FISCALPERIODLABEL), fieldRef(Rows.FiscalPeriod));
    Browse.AddField(fieldRef(GLT.JOURNALID), fieldRef(Rows.JournalID));
    Browse.AddField(fieldRef(GLT.JOURNALNO), fieldRef(Rows.JournalNo));
    Browse.AddField(fieldRef(GLT.LINENO), fieldRef(Rows.LineNo));
    Browse.AddField(fieldRef(GLT.SUBSIDIARYUNIT), fieldRef(Rows.UnitName));
    Browse.AddField(fieldRef(GLT.AMOUNTBILLED), fieldRef(Rows.AmountBilled));
    Browse.AddField(fieldRef(GLT.RECORDID), fieldRef(Rows.RecordID));
    // The transaction's own fields sort; the line number and the figures
    // computed here do not.
    Browse.SortableColumns({2, 3, 4, 5, 6, 10, 13});
  }

  // The highlighted transaction, read again into the GLTRANS buffer; false
  // when no row is highlighted.
  bool selected() { return Browse.UpdateViewRecord(); }

  // Reads the page again, the highlighted transaction kept.
  void refill() {
    Browse.FETCH();
    afterRefill();
  }

  void afterRefill() {
    Form["?SENDTO:2"].disabled = Browse.Records() == 0;
    if (GLO.RECORDCOUNTS == 1) {
      const long count = Browse.RecordCount();
      if (count >= 0) RecordCount = RecordCountText(count);
    }
    DISPLAY();
  }

  // Space and the button move the highlight down; a click in the mark
  // column leaves it there.
  void toggleTag(bool byKey) override { markOrUnmark(byKey); }

  void markOrUnmark(bool moveDown) {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    if (!selected()) return;
    const GLTRANSRecord cost = GLT;
    if (cost.BILLED == 2 && cost.BILLINGINVOICEID != 0) {
      if (BilledByUnpostedInvoice(cost)) {
        MESSAGE("This transaction is currently being billed by invoice|reference #" +
                    std::to_string(cost.BILLINGINVOICEID) + " in unposted invoice batch number " +
                    TRIM(ARIB.BatchNo.view()) + ".|" + "Its billing status cannot be modified here until that|" +
                    "invoice is either posted or deleted from the batch.",
                "Cannot Modify Billing Status", Icon::Asterisk);
        return;
      }
      if (MESSAGE("This transaction is marked as currently being billed|by an invoice in an unposted invoice "
                  "batch. However,|the system cannot find an unposted invoice attached|to this transaction. "
                  "Would you like to mark the|transaction as Unbilled?",
                  "Invoice Not Found", Icon::Question, "&Mark Unbilled|&Cancel") != 1) {
        return;
      }
    }
    ToggleTag(Marks, cost.RECORDID);
    refill();
    if (moveDown) {
      Browse.Move(1);
      DISPLAY();
    }
  }

  // The bulk buttons leave alone the marks an unposted invoice still holds.
  void keepLiveMarks() {
    for (const GLTRANSRecord& cost : MarkedWhenRead) {
      if (cost.BILLED == 2 && !IsTagged(Marks, cost.RECORDID) && BilledByUnpostedInvoice(cost)) {
        ToggleTag(Marks, cost.RECORDID);
      }
    }
  }

  // Every cost the list can show, whatever the tag view, read by the job
  // key.
  std::vector<ULONG> listedCosts() {
    std::vector<ULONG> ids;
    CLEAR(GLTRANS);
    GLT.JobID = JobID;
    SET(GLT.KEYJOBID, GLT.KEYJOBID);
    for (NEXT(GLTRANS); ERRORCODE() == 0 && UPPER(CLIP(GLT.JobID.view())) == UPPER(CLIP(JobID.view())); NEXT(GLTRANS)) {
      if (BillableTransaction(GLT)) ids.push_back(GLT.RECORDID);
    }
    return ids;
  }

  void tagAll() {
    TagEvery(Marks, listedCosts());
    refill();
  }

  void untagAll() {
    Marks.clear();
    keepLiveMarks();
    refill();
  }

  void reverse() {
    ReverseTags(Marks, listedCosts());
    keepLiveMarks();
    refill();
  }

  void nextView() {
    Form["?DASSHOWTAG"].text = View.next();
    refill();
  }

  void viewTransaction() {
    if (!selected()) return;
    GLOBALREQUEST = 2;
    OVVIEWTRANSACTION();
  }

  void viewBilling() {
    if (!selected()) return;
    const GLTRANSRecord cost = GLT;
    if (cost.BILLINGINVOICEID == 0) {
      if (cost.BILLED != 0) {
        MESSAGE("Although this transaction has been tagged as \"Billed\",|there is no A/R Billing associated with "
                "the transaction.|This is usually because the user has manually tagged the |transaction as "
                "\"Billed.\"",
                "No Billing Record Associated With Transaction", Icon::Asterisk);
      }
      return;
    }
    if (cost.BILLED == 1) {
      CLEAR(ARINV);
      ARI.InvoiceID = cost.BILLINGINVOICEID;
      if (ACCESS::ARINV.TryFetch(ARI.KEYINVOICEID) != Level::Benign) {
        MESSAGE("The billing invoice associated with this transaction|cannot be found.", "Billing Not Found",
                Icon::Asterisk);
        return;
      }
      GLOBALREQUEST = 2;
      OVVIEWARINV();
    } else if (cost.BILLED == 2) {
      if (BilledByUnpostedInvoice(cost)) {
        GLOBALREQUEST = ViewRecord;
        CallProcedure(IsInvoiceType(ARIB.TYPE, InvoiceType::ProgressBilling) ? "UpdateARBill" : "UpdateARInv");
      } else {
        markOrUnmark(false);
      }
    }
  }

  // The rows as listed to the send-to window, under the window's caption;
  // the window reads them a page at a time.
  void sendList() {
    if (Browse.Records() == 0) return;
    SendListContents({TRIM(Form.title), CLIP(ApplicationDataFolder()) + "\\Blenmar\\Billable Transactions", false,
                      "?LIST"},
                     "EditBillingTransactions");
    DISPLAY();
  }

  // The list's right-click menu, offered where window positions are kept.
  void listPopup() {
    POPUPCLASS popup;
    popup.AddItem("SendTo", "SendTo");
    if (popup.Ask() == "SendTo") POST(Event::Accepted, Form.number("?SENDTO:2"));
  }

  void save() {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    if (MESSAGE("This will make any changes made on this window|permanent. Are you sure you want to save and exit?",
                "Save Changes", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    // Marks released among those read, then marks added to costs read
    // unmarked.
    std::vector<MarkChange> changes;
    for (const GLTRANSRecord& cost : MarkedWhenRead) {
      if (!IsTagged(Marks, cost.RECORDID)) changes.push_back({cost.RECORDID, cost.BILLED, false});
    }
    for (ULONG id : Marks) {
      const bool markedWhenRead = std::any_of(MarkedWhenRead.begin(), MarkedWhenRead.end(),
                                              [id](const GLTRANSRecord& cost) { return cost.RECORDID == id; });
      if (!markedWhenRead) changes.push_back({id, 0, true});
    }
    std::string failure;
    if (!SaveBillingMarks(changes, failure)) {
      TellWriteFailure(failure + "|No billed mark was changed.", "Billable Transactions");
      return;
    }
    Saved = true;
    SETRESPONSE(RequestCompleted);
    POST(Event::CloseWindow);
  }

  Bindings Names;
  std::optional<OpenedFor> files_;
  Queue<Row> Rows;
  std::vector<GLTRANSRecord> MarkedWhenRead;  // the job's marked costs as the window opened
  std::vector<ULONG> Marks;
  STRING<10> JobID;
  STRING<20> RecordCount;
  TagView View;
  VIEWMANAGER CostView{GLTRANS};
  CostBrowse Browse;
  bool Saved = false;
};

}  // namespace EditBillingTransactionsInternal

void EditBillingTransactions() {
  using namespace EditBillingTransactionsInternal;
  Window form("zunar$zunarinv", "EDITBILLINGTRANSACTIONS$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(EditBillingTransactions);

}  // namespace kv
