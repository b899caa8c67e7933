// UpdateARMiscReceiptWarning: "Warning: Open Invoices Found". A
// miscellaneous receipt ties to no invoice, so when its customer has open
// posted invoices the form lists them here first. The window only informs;
// the clerk may look at any listed invoice.
#include <algorithm>

#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/OpenInvoiceWarning.h"
#include "receipts/entry/UpdateARMiscRecpt.h"

namespace kv {

namespace UpdateARMiscReceiptWarningInternal {

// Filled by the form's check and read by the window, so both must run on the same thread.
thread_local Queue<OpenInvoiceWarningRow> warningList;

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateARMiscReceiptWarning"), Form(window) {
    OPENTEXT = "One or more open invoices have been found for this customer. If this receipt is entered through this "
               "window, it cannot be tied to an open invoice. The open invoices are listed below:";
    ADVICETEXT = "This receipt should only be entered through this window if there is no Accounts Receivable Invoice "
                 "associated with the money received.\n\nIf you wish to reconcile this receipt against an open "
                 "invoice, close this window and insert an Invoice/Billing Receipt instead.";
    // The texts are bound by name before Init hands Names to OpenFrameWindow. The bindings refer
    // to members, so they are good only while this object lives.
    Names.bindVariable("OPENTEXT", OPENTEXT);
    Names.bindVariable("ADVICETEXT", ADVICETEXT);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // Remembers whether this window's own open succeeded, so that Kill closes ARINV only in that
    // case.
    opened_ = RELATE::ARINV.Open() == Level::Benign;
    OpenFrameWindow(Form, &Names);
    ApplyUserFont();
    AlertFrameKeys();
    // Init shows the rows as they are and reads no invoices itself; FillOpenInvoiceWarningList has
    // to run before the window opens.
    Queue<OpenInvoiceWarningRow>& rows = OpenInvoiceWarningList();
    Control& list = Form["?INVOICELIST"];
    list.queue = &rows;
    list.alerts.insert(KeyCode::MouseLeft2);
    // Rows count from 1; 0 means no selection, which viewInvoice turns away.
    list.selected = rows.Records() > 0 ? 1 : 0;
    list.cellColors = [](int row, int) {
      CellColors colors;
      // Tints every second row, and only when a colour is set; a zero setting leaves the default
      // background.
      if (row % 2 == 1 && GLO.LISTBOXGREENBAR) colors.background = GLO.LISTBOXGREENBAR;
      return colors;
    };
    SELECT(Form.number("?OK"));
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (opened_) RELATE::ARINV.Close();
    // Cleared so that a second Kill would not close the file again.
    opened_ = false;
    return level;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == Form.number("?INVOICELIST") && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      viewInvoice();
      // The double click ends here and does not reach the base class, unlike the buttons in
      // TAKEACCEPTED, which go on to it.
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEACCEPTED() override {
    const int field = ACCEPTED();
    if (field == Form.number("?VIEWDETAILS")) viewInvoice();
    else if (field == Form.number("?OK")) SETRESPONSE(RequestCompleted);
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  void viewInvoice() {
    Queue<OpenInvoiceWarningRow>& rows = OpenInvoiceWarningList();
    int row = Form["?INVOICELIST"].selected;
    // Covers an empty list as well as a selection outside the rows.
    if (row < 1 || row > rows.Records()) return;
    rows.Get(row);
    CLEAR(ARINV);
    // The row holds only display values and the ID, so the full record is read again by key. If
    // that read fails, for instance because the invoice is gone since the list was filled, nothing
    // opens.
    ARI.InvoiceID = rows.InvoiceID;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() != 0) return;
    // The request travels in a global; UpdateARMiscReceiptWarning sets it back to 0 once this
    // window ends.
    GLOBALREQUEST = ChangeRecord;
    OVVIEWARINV();
  }

  Window& Form;
  Bindings Names;
  STRING<200> OPENTEXT;
  STRING<300> ADVICETEXT;
  bool opened_ = false;
};

}  // namespace UpdateARMiscReceiptWarningInternal

std::vector<FieldRef> OpenInvoiceWarningRow::kvFields() {
  return {fieldRef(InvoiceNo),  fieldRef(InvoiceDate),   fieldRef(DueDate),  fieldRef(Description),
          fieldRef(OpenAmount), fieldRef(OpenRetention), fieldRef(InvoiceID)};
}

Queue<OpenInvoiceWarningRow>& OpenInvoiceWarningList() { return UpdateARMiscReceiptWarningInternal::warningList; }

// Rebuilds the shared list from one customer's invoices and returns the number of rows. The
// caller's ARINV buffer is put back afterwards, though the file's reading position is not.
long FillOpenInvoiceWarningList(ULONG customerID) {
  Queue<OpenInvoiceWarningRow>& rows = OpenInvoiceWarningList();
  rows.Free();
  ARINVRecord kept = ARI;
  std::vector<OpenInvoiceWarningRow> found;
  CLEAR(ARINV);
  ARI.CustomerID = customerID;
  // Starts at the customer's first invoice in key order, so the loop can stop at the first record
  // of another customer.
  SET(ARI.KEYCUSTOMERID, ARI.KEYCUSTOMERID);
  for (NEXT(ARINV); ERRORCODE() == 0 && ARI.CustomerID == customerID; NEXT(ARINV)) {
    InvoiceOpenParts open = OpenPartsOfStoredAmount(ARI.Amount, ARI.AmountReconciled, ARI.Retention,
                                                    ARI.RetentionReconciled, ARI.RetentionBillingsApplied);
    // Fully settled invoices are passed over; the others show their trade and retention parts in
    // separate columns.
    if (!open.open()) continue;
    OpenInvoiceWarningRow row;
    row.InvoiceNo = ARI.InvoiceNo.view();
    row.InvoiceDate = ARI.InvoiceDate;
    row.DueDate = ARI.DueDate;
    row.Description = SUB(ARI.Description.view(), 1, 60);
    row.OpenAmount = open.trade;
    row.OpenRetention = open.retention;
    row.InvoiceID = ARI.InvoiceID;
    found.push_back(row);
  }
  ARI = kept;
  // Numbers compare as text, so "10" comes before "9". Equal numbers stay in the order they were
  // read.
  std::stable_sort(found.begin(), found.end(), [](const OpenInvoiceWarningRow& a, const OpenInvoiceWarningRow& b) {
    return CLIP(a.InvoiceNo.view()) < CLIP(b.InvoiceNo.view());
  });
  for (const OpenInvoiceWarningRow& row : found) {
    // The cast assigns just the row part of the queue, its current record, which Add then appends.
    static_cast<OpenInvoiceWarningRow&>(rows) = row;
    rows.Add();
  }
  return rows.Records();
}

// The form's check, right after a customer is accepted.
void UpdateARMiscRecptWindow::warnOfOpenInvoices() {
  // With no open invoice the clerk sees no window at all.
  if (FillOpenInvoiceWarningList(ARRB.CUSTOMERID) == 0) return;
  GLOBALREQUEST = 0;
  CallProcedure("UpdateARMiscReceiptWarning");
}

void UpdateARMiscReceiptWarning() {
  using namespace UpdateARMiscReceiptWarningInternal;
  Window Form("zunar$zunarrcp", "P495$WINDOW");
  ThisWindow manager(Form);
  // The result of Run is dropped because the window only informs. Both globals are zeroed so that
  // the receipt form does not take a request left by viewInvoice, or an old response, for an
  // answer.
  manager.Run();
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
}

KV_EXPORTED_PROCEDURE(UpdateARMiscReceiptWarning);

}  // namespace kv
