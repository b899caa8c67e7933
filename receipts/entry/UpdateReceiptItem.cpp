// UpdateReceiptItem: "Reconcile Invoice", one open invoice of the list a
// receipt is being applied to. The clerk sets how much of the receipt goes
// to it, the discount taken (the retention received on a job billing
// receipt) and whether what stays open is written off. The row comes from
// the caller's hand-off (CurrentReconcileHandOff) and is changed in place;
// the caller writes it to the invoice. Nothing is written here. The window
// opens the files it reads itself (the invoice, its lines, its job), so it
// shows the same from the receipt form and from the posted reconciliation.
#include <optional>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCHEADER.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/OpenInvoiceRows.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

namespace UpdateReceiptItemInternal {

struct LineRow {
  STRING<100> Description;
  DECIMAL<17, 4> Quantity;
  DECIMAL<15, 2> Amount;
  std::vector<FieldRef> kvFields() { return {fieldRef(Description), fieldRef(Quantity), fieldRef(Amount)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation, ReconcileHandOff& handOff)
      : FrameWindowManager("UpdateReceiptItem"), Form(window), Navigation(navigation), HandOff(handOff),
        Row(*handOff.row) {
    Names.bindVariable("TQORIGINALAMT", Row.TQORIGINALAMT);
    Names.bindVariable("TQREMAININGAMOUNT", Row.TQREMAININGAMOUNT);
    Names.bindVariable("TQRECEIVEDAMT", Row.TQRECEIVEDAMT);
    Names.bindVariable("TQDISCRETRECEIVED", Row.TQDISCRETRECEIVED);
    Names.bindVariable("AMOUNTRECONCILED", AMOUNTRECONCILED);
    Names.bindVariable("RECONCILEDRETENTION", RECONCILEDRETENTION);
    Names.bindVariable("OPENRETENTION", OPENRETENTION);
    Names.bindVariable("JOBDESC", JOBDESC);
    Names.bindVariable("WRITEOFFREMAINDER", WRITEOFFREMAINDER);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    openFiles();
    OpenFrameWindow(Form, &Names);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Receipt_Entry.htm#reconcile_invoice");
    SetUpNavigation(Navigation, {Form.number("?NEXTINVOICE")});
    showInvoice();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?TQRECEIVEDAMT")) {
      if (!receivedFits()) return Level::Notify;
      refreshOpenAmount();
    } else if (field == Form.number("?NEXTINVOICE") || field == Form.number("?FINISHED")) {
      finish(field == Form.number("?NEXTINVOICE"));
    } else if (field == Form.number("?CANCEL")) {
      SETRESPONSE(RequestCancelled);
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int Kill() override {
    // Closed any other way than by the two buttons: the row as it came.
    if (!Finished) {
      Row.TQRECEIVEDAMT = Opening.TQRECEIVEDAMT;
      Row.TQDISCRETRECEIVED = Opening.TQDISCRETRECEIVED;
      HandOff.changed = false;
      HandOff.stop = true;
    }
    closeFiles();
    return FrameWindowManager::Kill();
  }

private:
  // A file that will not open is told by its manager and leaves its part of
  // the window, and those of the files after it, empty, as a missing record
  // does.
  void openFiles() { files_.emplace({&RELATE::ARINV, &RELATE::ARDETAIL, &RELATE::JCHEADER}); }

  void closeFiles() { files_.reset(); }

  void showInvoice() {
    Opening = Row;
    if (HandOff.hideWriteOff) Form["?WRITEOFFREMAINDER"].hidden = true;
    else WRITEOFFREMAINDER = Decimal(Row.TQWRITEOFF).isZero() ? 0 : 1;
    showWriteOff();
    CLEAR(ARINV);
    ARI.InvoiceID = Row.TQINVOICEID;
    GET(ARINV, ARI.KEYINVOICEID);
    if (HandOff.billing) {
      Form["?TQRECEIVEDAMT:PROMPT"].text = "Net Amount to Reconcile";
      Form["?TQDISCRETRECEIVED:PROMPT"].text = "Retention Received";
    }
    Form["?LINELIST"].hidden = IsJobBilling(ARI.Type);
    if (!Form["?LINELIST"].hidden) fillLines();
    if (!CLIP(ARI.JobID.view()).empty()) {
      Form["?JOBGROUP"].hidden = false;
      CLEAR(JCHEADER);
      JCH.JobID = ARI.JobID.view();
      GET(JCHEADER, JCH.KEYJOBID);
      JOBDESC = ERRORCODE() == 0 ? SUB(JCH.JobName.view(), 1, 40) : std::string();
    }
    Form["?RETENTIONGROUP"].hidden = Decimal(ARI.Retention).isZero();
    Form["?DISCOUNTGROUP"].hidden = Decimal(ARI.Discount).isZero();
    RECONCILEDRETENTION = InvoiceRetentionSettled(ARI);
    OPENRETENTION = InvoiceOpenRetention(ARI);
    AMOUNTRECONCILED = Decimal(Row.TQORIGINALAMT) - Decimal(Row.TQREMAININGAMOUNT);
    HandOff.stop = true;
    if (auto proposed = ProposedReconcileAmount(Row.TQRECEIVEDAMT, HandOff.notYetReconciled, Row.TQREMAININGAMOUNT)) {
      Row.TQRECEIVEDAMT = *proposed;
    }
    KeptReceived = Row.TQRECEIVEDAMT;
    Form.display();
  }

  void fillLines() {
    Lines.Free();
    CLEAR(ARDETAIL);
    ARD.INVOICEID = ARI.InvoiceID;
    SET(ARD.KEYINVOICEID, ARD.KEYINVOICEID);
    for (NEXT(ARDETAIL); ERRORCODE() == 0 && ARD.INVOICEID == ARI.InvoiceID; NEXT(ARDETAIL)) {
      if (ARD.TEXTFLAG != 0) continue;
      Lines.Description = SUB(ARD.Description.view(), 1, 100);
      Lines.Quantity = ARD.QUANTITY;
      Lines.Amount = ARD.TOTALAMOUNT;
      Lines.Add();
    }
    Form["?LINELIST"].queue = &Lines;
    Form["?LINELIST"].selected = Lines.Records() > 0 ? 1 : 0;
  }

  // The write-off offers what is open, while anything is.
  void showWriteOff() {
    if (HandOff.hideWriteOff) return;
    Control& box = Form["?WRITEOFFREMAINDER"];
    box.hidden = Decimal(Row.TQREMAININGAMOUNT).sign() <= 0;
    box.text = "Write Off Remaining Amount of " + EDITCURRENCY(Row.TQREMAININGAMOUNT, "Amount", "");
  }

  // What the invoice has received with this amount must fit its field: an
  // amount that would take it past is refused and the one before it stands.
  bool receivedFits() {
    using Amount = decltype(AMOUNTRECONCILED);
    const Decimal received = Decimal(Row.TQRECEIVEDAMT) - Decimal(Opening.TQRECEIVEDAMT) +
                             Decimal(Opening.TQORIGINALAMT) - Decimal(Opening.TQREMAININGAMOUNT);
    if (Amount::holds(received) && decltype(Row.TQREMAININGAMOUNT)::holds(Decimal(Row.TQORIGINALAMT) - received)) {
      KeptReceived = Row.TQRECEIVEDAMT;
      return true;
    }
    Row.TQRECEIVEDAMT = KeptReceived;
    MESSAGE(TooLargeForField("Received", received.textAtMost(Amount::places), Amount::digits, Amount::places) +
                "|The amount to reconcile was not changed.",
            "Amount Too Large", Icon::Exclamation);
    Form.display();
    SELECT(Form.number("?TQRECEIVEDAMT"));
    return false;
  }

  void refreshOpenAmount() {
    AMOUNTRECONCILED = Decimal(Row.TQRECEIVEDAMT) - Decimal(Opening.TQRECEIVEDAMT) + Decimal(Opening.TQORIGINALAMT) -
                       Decimal(Opening.TQREMAININGAMOUNT);
    Row.TQREMAININGAMOUNT = Decimal(Row.TQORIGINALAMT) - Decimal(AMOUNTRECONCILED);
    showWriteOff();
    Form.display();
  }

  void finish(bool next) {
    ReconcileVisit visit;
    visit.billing = HandOff.billing;
    visit.original = Opening.TQORIGINALAMT;
    visit.remainingAtOpening = Opening.TQREMAININGAMOUNT;
    visit.receivedAtOpening = Opening.TQRECEIVEDAMT;
    visit.discRetAtOpening = Opening.TQDISCRETRECEIVED;
    visit.writeOffAtOpening = Opening.TQWRITEOFF;
    visit.retentionRemainingAtOpening = Opening.TQRETREMAINING;
    visit.received = Row.TQRECEIVEDAMT;
    visit.discRet = Row.TQDISCRETRECEIVED;
    visit.writeOffTicked = !HandOff.hideWriteOff && WRITEOFFREMAINDER == 1;
    ReconcileOutcome outcome = FinishReconcileVisit(visit);
    if (outcome.changed) {
      Row.TQREMAININGAMOUNT = outcome.remaining;
      Row.TQWRITEOFF = outcome.writeOff;
      if (HandOff.billing) {
        Row.TQRETREMAINING = outcome.retentionRemaining;
        Row.TQDISCEXPIRES = RetentionText(outcome.retentionRemaining);
      }
    }
    HandOff.changed = outcome.changed;
    HandOff.stop = !next;
    Finished = true;
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  NextTabStopClass& Navigation;
  ReconcileHandOff& HandOff;
  OpenInvoiceRow& Row;
  OpenInvoiceRow Opening;
  Decimal KeptReceived;  // the amount to reconcile as it last fitted
  Bindings Names;
  Queue<LineRow> Lines;
  std::optional<OpenedFor> files_;
  DECIMAL<15, 2> AMOUNTRECONCILED;
  DECIMAL<15, 2> RECONCILEDRETENTION;
  DECIMAL<15, 2> OPENRETENTION;
  STRING<40> JOBDESC;
  BYTE WRITEOFFREMAINDER = 0;
  bool Finished = false;
};

}  // namespace UpdateReceiptItemInternal

void UpdateReceiptItem() {
  using namespace UpdateReceiptItemInternal;
  ReconcileHandOff* handOff = CurrentReconcileHandOff();
  if (!handOff || !handOff->row) {
    MESSAGE("There is no open invoice to reconcile.", "Reconcile Invoice", Icon::Asterisk);
    return;
  }
  ARINVRecord kept = ARI;
  NextTabStopClass navigation;
  Window Form("zunar$zunarrcp", "P160$WINDOW");
  ThisWindow manager(Form, navigation, *handOff);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
  ARI = kept;
}

KV_EXPORTED_PROCEDURE(UpdateReceiptItem);

}  // namespace kv
