// EditBillingTransactions: "Billable Transactions for Job" + JOBFIELD. The
// job's cost transactions with their billed marks, changed on screen and
// saved by "&OK" (BillingMarks.h): a transaction marked billed by hand is
// never billed; one released is billed again by the next run. A mark an
// unposted invoice still holds cannot be changed here, and the save
// changes only the marks the user changed.
#include <algorithm>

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
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/INMASTER.h"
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
            fieldRef(AmountBilled)};
  }
};

class ThisWindow : public TaggedListWindow {
public:
  explicit ThisWindow(Window& window) : TaggedListWindow("EditBillingTransactions", window, "?LIST") {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCount);
    for (FILEMANAGER* f : {&ACCESS::GLTRANS, &ACCESS::ARINVB, &ACCESS::ARINV, &ACCESS::APINV, &ACCESS::ARCUST,
                           &ACCESS::PREMP, &ACCESS::APVENDOR, &ACCESS::INMASTER}) {
      if (f->Open() == Level::Benign) opened_.push_back(f);
    }
    OpenFrameWindow(Form, &Names);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Auto_Job_Billing.htm");
    Form.title = "Billable Transactions for Job " + CLIP(JOBFIELD.view());
    Form["?LOC:RECORDCOUNTDISPLAY"].hidden = !GLO.RECORDCOUNTS;
    attachList(Rows);
    // The transaction's own fields sort; the line number and the figures
    // computed here do not.
    sortableColumns({2, 3, 4, 5, 6, 10, 13});
    if (PRESERVEWINDOWLOCATIONS) tagList().alerts.insert(KeyCode::MouseRight);
    tagList().cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    if (std::optional<std::vector<GLTRANSRecord>> read = BillableTransactions(CLIP(JOBFIELD.view()))) {
      Costs = *read;
    } else {
      MESSAGE(ERROR() + " Getting GLTrans", "", Icon::Hand);
    }
    for (const GLTRANSRecord& cost : Costs) {
      if (cost.BILLED != 0) ToggleTag(Marks, cost.RECORDID);
    }
    refill();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    for (auto f = opened_.rbegin(); f != opened_.rend(); ++f) (*f)->Close();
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
  const GLTRANSRecord* selected() const {
    const Control& list = Form["?LIST"];
    if (list.selected < 1 || list.selected > Rows.Records()) return nullptr;
    const ULONG id = Rows.row(static_cast<std::size_t>(list.selected)).RecordID;
    auto at = std::find_if(Costs.begin(), Costs.end(), [&](const GLTRANSRecord& c) { return c.RECORDID == id; });
    return at == Costs.end() ? nullptr : &*at;
  }

  void refill() override {
    const GLTRANSRecord* kept = selected();
    const ULONG keptID = kept ? kept->RECORDID : 0;
    Rows.Free();
    for (const GLTRANSRecord& cost : Costs) {
      const bool marked = IsTagged(Marks, cost.RECORDID);
      if (!View.shows(marked)) continue;
      const bool credit = CLIP(cost.DebitCredit.view()) == "C";
      const Decimal amount = credit ? -Decimal(cost.AMOUNT) : Decimal(cost.AMOUNT);
      const Decimal quantity = (credit ? -Decimal(cost.Quantity) : Decimal(cost.Quantity)).rounded(2);
      Rows.Icon = marked ? (cost.BILLED == 2 ? 3 : 2) : 1;
      Rows.CostCode = cost.CODETYPEGROUP;
      Rows.TransDate = cost.TRANSDATE;
      Rows.FiscalPeriod = cost.FISCALPERIODLABEL;
      Rows.JournalID = cost.JOURNALID;
      Rows.JournalNo = cost.JOURNALNO;
      Rows.LineNo = cost.LINENO;
      Rows.Description = TransactionDescription(cost);
      Rows.Quantity = quantity;
      Rows.UnitName = cost.SUBSIDIARYUNIT;
      Rows.UnitPrice = amount.isZero() ? Decimal() : UnitPriceOfLine(amount, quantity).rounded(4);
      Rows.Amount = amount;
      Rows.AmountBilled = cost.AMOUNTBILLED;
      Rows.RecordID = cost.RECORDID;
      Rows.Add();
    }
    sortByHeading(Rows);
    HighlightAgain(tagList(), RowWithID(Rows, &Row::RecordID, keptID), Rows.Records());
    Form["?SENDTO:2"].disabled = Rows.Records() == 0;
    RecordCount = RecordCountText(Rows.Records());
    DISPLAY();
  }

  // Space and the button move the highlight down; a click in the mark
  // column leaves it there.
  void toggleTag(bool byKey) override { markOrUnmark(byKey); }

  void markOrUnmark(bool moveDown) {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    const GLTRANSRecord* cost = selected();
    if (cost == nullptr) return;
    if (cost->BILLED == 2 && cost->BILLINGINVOICEID != 0) {
      if (BilledByUnpostedInvoice(*cost)) {
        MESSAGE("This transaction is currently being billed by invoice|reference #" +
                    std::to_string(cost->BILLINGINVOICEID) + " in unposted invoice batch number " +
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
    ToggleTag(Marks, cost->RECORDID);
    Control& list = Form["?LIST"];
    const int row = list.selected;
    refill();
    list.selected = moveDown && row < Rows.Records() ? row + 1 : row;
    DISPLAY();
  }

  // The bulk buttons leave alone the marks an unposted invoice still holds.
  void keepLiveMarks() {
    for (const GLTRANSRecord& cost : Costs) {
      if (cost.BILLED == 2 && !IsTagged(Marks, cost.RECORDID) && BilledByUnpostedInvoice(cost)) {
        ToggleTag(Marks, cost.RECORDID);
      }
    }
  }

  std::vector<ULONG> listedCosts() const {
    std::vector<ULONG> ids;
    for (const GLTRANSRecord& cost : Costs) ids.push_back(cost.RECORDID);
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
    const GLTRANSRecord* cost = selected();
    if (cost == nullptr) return;
    GLT = *cost;
    GLOBALREQUEST = 2;
    OVVIEWTRANSACTION();
  }

  void viewBilling() {
    const GLTRANSRecord* cost = selected();
    if (cost == nullptr) return;
    if (cost->BILLINGINVOICEID == 0) {
      if (cost->BILLED != 0) {
        MESSAGE("Although this transaction has been tagged as \"Billed\",|there is no A/R Billing associated with "
                "the transaction.|This is usually because the user has manually tagged the |transaction as "
                "\"Billed.\"",
                "No Billing Record Associated With Transaction", Icon::Asterisk);
      }
      return;
    }
    if (cost->BILLED == 1) {
      CLEAR(ARINV);
      ARI.InvoiceID = cost->BILLINGINVOICEID;
      if (ACCESS::ARINV.TryFetch(ARI.KEYINVOICEID) != Level::Benign) {
        MESSAGE("The billing invoice associated with this transaction|cannot be found.", "Billing Not Found",
                Icon::Asterisk);
        return;
      }
      GLOBALREQUEST = 2;
      OVVIEWARINV();
    } else if (cost->BILLED == 2) {
      if (BilledByUnpostedInvoice(*cost)) {
        GLOBALREQUEST = ViewRecord;
        CallProcedure(ARIB.TYPE == 2 ? "UpdateARBill" : "UpdateARInv");
      } else {
        markOrUnmark(false);
      }
    }
  }

  // The rows as listed to the send-to window, under the window's caption.
  void sendList() {
    if (Rows.Records() == 0) return;
    SendListContents({TRIM(Form.title), CLIP(ApplicationDataFolder()) + "\\Blenmar\\Billable Transactions", false,
                      "?LIST"},
                     "EditBillingTransactions");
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
    std::vector<MarkChange> changes;
    for (const GLTRANSRecord& cost : Costs) {
      const bool marked = IsTagged(Marks, cost.RECORDID);
      if (marked != (cost.BILLED != 0)) changes.push_back({cost.RECORDID, cost.BILLED, marked});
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
  std::vector<FILEMANAGER*> opened_;
  Queue<Row> Rows;
  std::vector<GLTRANSRecord> Costs;
  std::vector<ULONG> Marks;
  STRING<20> RecordCount;
  TagView View;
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
