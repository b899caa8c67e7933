// ConfirmOverpayment: "Overpayment Handling", the question the invoice
// receipt form asks when a receipt brings in more than it applies. The
// clerk credits the rest to the customer, refunds it by an instant ledger
// check in a ledger batch, or raises one of the invoices the receipt pays.
// The window only asks: the question comes from the caller's hand-off
// (CurrentOverpaymentQuestion) and the answer goes back into it; the form
// writes the consequences when it saves.
#include "receipts/entry/ConfirmOverpayment.h"

#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/GLBATCH.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ConfirmOverpaymentInternal {

// Points at the caller's object and owns nothing. Because it is thread_local, a question set on
// one thread is not seen by a window running on another.
thread_local OverpaymentQuestion* current = nullptr;

// The picture pads the number to 19 places, so LEFT and CLIP trim it to fit inside a sentence:
// 1234.5 gives "1,234.50".
std::string amountText(const Decimal& amount) { return CLIP(LEFT(FORMAT(amount, "@n-19.2"))); }

// One invoice the receipt pays, as the window lists it.
struct InvoiceRow {
  STRING<1> Tag;
  STRING<20> InvoiceNo;
  STRING<10> JobID;
  DECIMAL<11, 2> OriginalAmt;
  DECIMAL<11, 2> ReceivedAmt;
  // The whole unapplied amount, the same on each row, because one invoice takes all of it.
  DECIMAL<11, 2> AmountToAdd;
  ULONG InvoiceID = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(Tag),         fieldRef(InvoiceNo),   fieldRef(JobID),    fieldRef(OriginalAmt),
            fieldRef(ReceivedAmt), fieldRef(AmountToAdd), fieldRef(InvoiceID)};
  }
};

// Works on its own rows and fields and writes to Question only in proceed, so a cancelled window
// leaves the caller's choice, invoice and batch as they were.
class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, OverpaymentQuestion& question)
      : FrameWindowManager("ConfirmOverpayment"), Form(window), Question(question) {
    // The window reaches these fields by name, so they are bound before Init hands Names to
    // OpenFrameWindow.
    Names.bindVariable("QUESTIONTEXT", QUESTIONTEXT);
    Names.bindVariable("BATCHTEXT", BATCHTEXT);
    Names.bindVariable("OVERPAYTYPE", OVERPAYTYPE);
    Names.bindVariable("GLBATCHID", GLBATCHID);
    Names.bindVariable("BATCHDESC", BATCHDESC);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // Remembered so that Kill closes the batch file only when this open succeeded.
    batchesOpened_ = RELATE::GLBATCH.Open() == Level::Benign;
    OpenFrameWindow(Form, &Names);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Receipt_Entry.htm#overpayment_handling");
    Form["?GLBATCHID"].alerts.insert(KeyCode::F2);
    Form["?INVOICELIST"].alerts.insert(KeyCode::MouseLeft2);
    Form["?INVOICELIST"].queue = &Rows;
    const std::string amount = amountText(Question.amount);
    QUESTIONTEXT = OverpaymentQuestionText(Question.customerID, Question.customerName, Question.amount);
    BATCHTEXT = "During the Receipts Posting process, an instant check in the amount of $" + amount +
                " payable to Customer " + std::to_string(Question.customerID) +
                " will be created in the general ledger transaction batch indicated below. After the receipt has "
                "been posted, you can print and post the instant check by selecting Transactions from the General "
                "Ledger menu.";
    bool tagged = fillRows();
    // Chosen before the lone invoice is tagged and before a first batch is proposed, so neither
    // convenience changes the starting choice. A receipt that pays one invoice, not raised before
    // and with no refund batch, still starts on Credit.
    OVERPAYTYPE = static_cast<BYTE>(StartingOverpaymentChoice(tagged, Question.glBatchID));
    if (Rows.Records() == 1) setTag(1, true);
    GLBATCHID = Question.glBatchID;
    // The receipt keeps the refund batch it has; only a receipt without one
    // is offered the first batch on file.
    if (GLBATCHID == 0) proposeFirstBatch();
    showBatchDescription();
    showGroups();
    Form["?INVOICELIST"].selected = Rows.Records() > 0 ? 1 : 0;
    Form.display();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (batchesOpened_) RELATE::GLBATCH.Close();
    batchesOpened_ = false;
    return level;
  }

  int TAKEFIELDEVENT() override {
    const int field = FIELD();
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2 && field == Form.number("?GLBATCHID")) {
      // F2 acts as a press of the lookup button, so the pick list is opened from one place, in
      // TAKEACCEPTED.
      POST(Event::Accepted, Form.number("?CALLLOOKUP"));
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2 && field == Form.number("?INVOICELIST")) {
      toggleHighlighted();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEACCEPTED() override {
    const int field = ACCEPTED();
    if (field == Form.number("?OVERPAYTYPE")) {
      showGroups();
    } else if (field == Form.number("?GLBATCHID")) {
      // Skipped while the form accepts all its fields in one pass, so that pass does not open the
      // pick list from here.
      if (!Form.acceptingAll()) batchAccepted();
    } else if (field == Form.number("?CALLLOOKUP")) {
      if (pickBatch()) showBatchDescription();
      SELECT(Form.number("?GLBATCHID"));
    } else if (field == Form.number("?TAGBUTTON")) {
      toggleHighlighted();
    } else if (field == Form.number("?PROCEED")) {
      proceed();
    } else if (field == Form.number("?CANCEL")) {
      // Nothing is written to Question here; confirmed stays false, as ConfirmOverpayment set it
      // before the run.
      SETRESPONSE(RequestCancelled);
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  // The invoices this receipt pays, in the form's order; true when one of
  // them was raised by this receipt before.
  bool fillRows() {
    bool tagged = false;
    Rows.Free();
    if (!Question.invoices) return false;
    Queue<OpenInvoiceRow>& invoices = *Question.invoices;
    // The loop below reads through the form's own queue and overwrites its row buffer. The fields
    // are kept here and put back at the end, so the form finds the row values it had.
    OpenInvoiceRow kept = invoices;
    for (long i = 1; i <= invoices.Records(); ++i) {
      invoices.Get(i);
      // An invoice that receives nothing from this receipt cannot be raised by it and is not
      // listed.
      if (Decimal(invoices.TQRECEIVEDAMT).isZero()) continue;
      bool raised = !Decimal(invoices.TQINCREASE).isZero();
      Rows.Tag = raised ? "*" : "";
      Rows.InvoiceNo = CLIP(invoices.TQINVOICENO.view());
      Rows.JobID = invoices.TQJOBID.view();
      Rows.OriginalAmt = Decimal(invoices.TQORIGINALAMT);
      Rows.ReceivedAmt = Decimal(invoices.TQRECEIVEDAMT);
      Rows.AmountToAdd = Question.amount;
      Rows.InvoiceID = invoices.TQINVOICEID;
      Rows.Add();
      tagged = tagged || raised;
    }
    static_cast<OpenInvoiceRow&>(invoices) = kept;
    return tagged;
  }

  // Reads the row before changing it, so the other columns are written back intact. The row buffer
  // is left on this row, which callers that loop must allow for.
  void setTag(long row, bool on) {
    Rows.Get(row);
    Rows.Tag = on ? "*" : "";
    Rows.Put();
  }

  // At most one invoice is tagged: tagging one untags the others.
  void toggleHighlighted() {
    long row = Form["?INVOICELIST"].selected;
    // An empty list has 0 selected, so there is nothing to toggle.
    if (row < 1 || row > Rows.Records()) return;
    Rows.Get(row);
    bool tagging = CLIP(Rows.Tag.view()).empty();
    if (tagging) {
      for (long i = 1; i <= Rows.Records(); ++i) {
        if (i != row) setTag(i, false);
      }
    }
    // setTag reads the row again, which matters because untagging the others left the buffer
    // elsewhere. With rows 1 to 3 and row 1 tagged, toggling row 3 clears 1 and 2, then marks 3;
    // toggling 3 again leaves no row tagged.
    setTag(row, tagging);
    Form["?INVOICELIST"].selected = static_cast<int>(row);
    Form.display();
  }

  // Gives the position of the first tagged row, counted from 1, or 0 when none is tagged.
  long taggedRow() {
    for (long i = 1; i <= Rows.Records(); ++i) {
      Rows.Get(i);
      if (!CLIP(Rows.Tag.view()).empty()) return i;
    }
    return 0;
  }

  // Shows the batch fields for a refund check and the invoice list for a raise; for Credit both
  // are hidden. Runs at opening and again whenever the choice is accepted.
  void showGroups() {
    Form["?BATCHGROUP"].hidden = OVERPAYTYPE != static_cast<BYTE>(OverpaymentChoice::RefundCheck);
    Form["?INVOICEGROUP"].hidden = OVERPAYTYPE != static_cast<BYTE>(OverpaymentChoice::RaiseInvoice);
    Form.display();
  }

  // Reads the first record of the batch file. With no batch on file GLBATCHID stays 0, and proceed
  // then refuses a refund check until one is entered.
  void proposeFirstBatch() {
    GLBATCHRecord kept = GLB;
    CLEAR(GLBATCH);
    SET(GLBATCH);
    NEXT(GLBATCH);
    if (ERRORCODE() == 0) GLBATCHID = GLB.BATCHID;
    GLB = kept;
  }

  void showBatchDescription() {
    BATCHDESC = "";
    if (GLBATCHID == 0) return;
    // The shared GLB buffer is borrowed for the lookup and put back, so showing a description does
    // not change the current batch record for other code.
    GLBATCHRecord kept = GLB;
    CLEAR(GLBATCH);
    GLB.BATCHID = static_cast<USHORT>(GLBATCHID);
    GET(GLBATCH, GLB.KEYBATCHID);
    if (ERRORCODE() == 0) BATCHDESC = GLB.DESCRIPTION.view();
    GLB = kept;
    Form.display();
  }

  bool batchOnFile() {
    GLBATCHRecord kept = GLB;
    CLEAR(GLBATCH);
    GLB.BATCHID = static_cast<USHORT>(GLBATCHID);
    GET(GLBATCH, GLB.KEYBATCHID);
    // The key holds 16 bits while the field holds 32, so a large number wraps in the cast: 65537
    // would look up batch 1. The range test rejects such a number even though a record was found.
    bool found = ERRORCODE() == 0 && GLBATCHID <= 0xFFFF;
    GLB = kept;
    return found;
  }

  // A batch that is not on file opens the batch pick list; cancelling it
  // keeps the cursor in the field.
  void batchAccepted() {
    // An empty field is accepted unless the window marks it required; the call then just blanks
    // the description.
    if (GLBATCHID == 0 && !Form["?GLBATCHID"].required) {
      showBatchDescription();
      return;
    }
    // The pick list opens only when the lookup fails, since && stops at a batch that is on file.
    if (!batchOnFile() && !pickBatch()) {
      SELECT(Form.number("?GLBATCHID"));
      return;
    }
    showBatchDescription();
  }

  // Passes the request and reads the response through the shared globals. The response is preset
  // to cancelled, so a pick list that sets none counts as cancelled and GLBATCHID keeps its value.
  // On success the chosen batch is taken from GLB.
  bool pickBatch() {
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("SelectGLBatch");
    if (GLOBALRESPONSE != RequestCompleted) return false;
    GLBATCHID = GLB.BATCHID;
    return true;
  }

  // The only place the answer is written. Each early return leaves the response unset and the
  // window open for the clerk to complete the choice.
  void proceed() {
    const auto choice = static_cast<OverpaymentChoice>(OVERPAYTYPE);
    if (choice == OverpaymentChoice::RefundCheck && GLBATCHID == 0) {
      SELECT(Form.number("?GLBATCHID"));
      return;
    }
    if (choice == OverpaymentChoice::RaiseInvoice) {
      long row = taggedRow();
      if (row == 0) {
        MESSAGE("Please tag the invoice whose amount should be increased.", "No Invoice Tagged", Icon::Asterisk);
        return;
      }
      Rows.Get(row);
      // Set only for this choice, so the caller must look at choice before using invoiceID.
      Question.invoiceID = Rows.InvoiceID;
    }
    Question.choice = choice;
    // A batch that was proposed or typed but not used for a refund is dropped: with batch 12 in
    // the field and Credit chosen, 0 goes back.
    Question.glBatchID = choice == OverpaymentChoice::RefundCheck ? static_cast<ULONG>(GLBATCHID) : 0;
    Question.confirmed = true;
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  OverpaymentQuestion& Question;
  Bindings Names;
  Queue<InvoiceRow> Rows;
  STRING<300> QUESTIONTEXT;
  STRING<400> BATCHTEXT;
  BYTE OVERPAYTYPE = 0;
  ULONG GLBATCHID = 0;
  STRING<25> BATCHDESC;
  bool batchesOpened_ = false;
};

}  // namespace ConfirmOverpaymentInternal

OverpaymentQuestion* CurrentOverpaymentQuestion() { return ConfirmOverpaymentInternal::current; }

// Scopes nest: the earlier question is kept and comes back when this one ends. The question must
// outlive the scope, which holds only its address.
OverpaymentQuestionScope::OverpaymentQuestionScope(OverpaymentQuestion& question)
    : previous_(ConfirmOverpaymentInternal::current) {
  ConfirmOverpaymentInternal::current = &question;
}

OverpaymentQuestionScope::~OverpaymentQuestionScope() { ConfirmOverpaymentInternal::current = previous_; }

std::string OverpaymentQuestionText(ULONG customerID, std::string_view customerName, const Decimal& amount) {
  return "This receipt from customer (" + std::to_string(customerID) + ") " + CLIP(customerName) +
         " has not been fully reconciled. How do you wish to treat the unreconciled amount of $" +
         ConfirmOverpaymentInternal::amountText(amount) + "?";
}

// An invoice raised before wins over a refund batch when the receipt has both.
OverpaymentChoice StartingOverpaymentChoice(bool invoiceTagged, ULONG glBatchID) {
  if (invoiceTagged) return OverpaymentChoice::RaiseInvoice;
  return glBatchID != 0 ? OverpaymentChoice::RefundCheck : OverpaymentChoice::Credit;
}

// Returns the outcome in GLOBALRESPONSE and the details in the caller's question. The caller must
// hold an OverpaymentQuestionScope on this thread; without one a message is shown and the response
// stays cancelled.
void ConfirmOverpayment() {
  using namespace ConfirmOverpaymentInternal;
  OverpaymentQuestion* question = CurrentOverpaymentQuestion();
  GLOBALRESPONSE = RequestCancelled;
  if (!question) {
    MESSAGE("There is no receipt whose overpayment is to be handled.", "Overpayment Handling", Icon::Asterisk);
    return;
  }
  // The form may ask again with the same object, so an earlier confirmation must not survive into
  // this run.
  question->confirmed = false;
  // The pick list leaves its batch in GLB, so the caller's record is put back after the window
  // closes.
  GLBATCHRecord kept = GLB;
  Window Form("zunar$zunarrcp", "P381$WINDOW");
  ThisWindow manager(Form, *question);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
  GLB = kept;
}

KV_EXPORTED_PROCEDURE(ConfirmOverpayment);

}  // namespace kv
