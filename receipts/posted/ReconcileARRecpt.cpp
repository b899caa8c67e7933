// ReconcileARRecpt: "Changing a Receipt" for a posted receipt that was not
// fully applied. The receipt's header shows read-only (with what it still
// has to apply as its amounts); the customer's open posted invoices list
// below, and the receipt is applied to them in full ("Reconcile"), by any
// amount ("Manually Change Payment Data", through the reconcile invoice
// window) or taken off again ("Unreconcile").
//
// Every application is written at once as a pending application: the
// invoice's in-process marks and the receipt's link, in one transaction.
// The list of posted receipts posts them later. OK keeps them, and is
// refused while the receipt is applied beyond what it has left; Cancel puts
// every invoice back as the form found it, links and A/R accounts included.
// The tab "Attachments" keeps files attached to the receipt.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "customers/UpdateARCustAttachments.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "frame/LetterCase.h"
#include "frame/UserListFormat.h"
#include "frame/AttachmentPreview.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keys.h"
#include "platform/ui/POPUPCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/OpenInvoiceRows.h"
#include "receipts/entry/UpdateARRecpt.h"
#include "receipts/posted/PostedApplication.h"
#include "receipts/posted/PostedReconciliation.h"
#include "receipts/posted/ReconcileShared.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

namespace ReconcileARRecptInternal {

// The colours are written blue, green, red from the high byte down, which is why 0x0000FF is red.
constexpr long green = 0x008000;
constexpr long red = 0x0000FF;
constexpr long grey = 0xC0C0C0;
// Placed in GLOBALREQUEST before the invoice's detail procedure is called.
constexpr int changeRequest = 2;
constexpr int attachmentsTab = 2;
// Attachments are stored in IMAGES under this type together with the receipt number. Files already
// attached are found by this exact text, so changing it would lose sight of them.
constexpr const char* ownerKind = "ARRcpt";
constexpr const char* listFormatName = "ReconcileARRecpt";
constexpr const char* attachFilter =
    "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|Spreadsheets|*.xl*|"
    "Web Pages|*.htm*;*.php";

// One line of the attachment list. RecordID leads from the line back to its IMAGES record when the
// file is shown, opened or deleted.
struct AttachmentRow {
  STRING<50> Caption;
  LONG FileDate = 0;
  STRING<10> Kind;
  ULONG RecordID = 0;  // not shown
  std::vector<FieldRef> kvFields() { return {fieldRef(Caption), fieldRef(FileDate), fieldRef(Kind), fieldRef(RecordID)}; }
};

// The caption of a new attachment: with the caption mode "F" the file's
// name, otherwise the receipt's customer; cut to 50 characters.
std::string receiptCaption(std::string_view path, std::string_view mode, ULONG customer, const std::string& name) {
  std::string caption = mode == "F" ? AttachedFileName(path)
                                    : "Receipt from Customer (" + std::to_string(customer) + ") " + name;
  return caption.substr(0, 50);
}

// Zero gives -1, so a receipt with nothing left to apply shows neither green nor red.
long colourOf(const Decimal& amount) { return amount.sign() > 0 ? green : amount.sign() < 0 ? red : -1; }

// The deposit reference as its letter-case setting shows it.
std::string inLetterCase(const std::string& text) {
  // Any setting other than the two tested leaves the text as it is stored.
  std::string setting = ReadLetterCase("ARR:DepositRef");
  if (setting == "UPR") return UPPER(text);
  if (setting == "CAP") return Capitalised(text);
  return text;
}

// Runs the form on three pictures of the receipt. Whole is the record as it was found, the ARR
// buffer is what the form shows, with the amounts still to apply in place of the receipt's own,
// and Target identifies the receipt for each write to an invoice. Rows change in the Invoices
// buffer, record() stores them in the queue and the files, and recalc() adds up the queue again.
// Snapshot is what Kill puts back unless OK has set Completed.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ReconcileARRecpt"), Form(window) {
    Names.bindVariable("LOCALCUSTOMER", CustomerName);
    Names.bindVariable("LOC:FILTERDESCRIPTION", FilterDescription);
    Names.bindVariable("INVOICELOCATOR", InvoiceLocator);
    Names.bindVariable("RECEIVEDTOTAL", ReceivedTotal);
    Names.bindVariable("DISCRETTOTAL", DiscRetTotal);
    Names.bindVariable("AMOUNTNOTYETRECONCILED", AmountLeft);
    Names.bindVariable("DISCOUNTNOTYETRECONCILED", DiscountLeft);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // The files stay open until the end of Kill, because putting the invoices back still needs
    // them.
    files_.emplace({&ACCESS::ARRCPT, &ACCESS::ARINV, &ACCESS::ARINVREC, &ACCESS::ARCUST, &ACCESS::SYSTEMS,
                    &ACCESS::JCHEADER, &ACCESS::IMAGES, &ACCESS::LBFMT});
    if (!files_->opened()) return Level::Notify;
    // Must come before takeWhatIsLeft, which overwrites the amounts in ARR. Later steps take the
    // receipt number and customer from this copy.
    Whole = ARR;
    takeWhatIsLeft();
    // The kind of receipt is copied here, so kindChanged has to renew it when the check box
    // changes.
    Target = {ARR.ReceiptNumber, ARR.CustomerID, ARR.ProgressBillingReceipt != 0};
    // Cleaned before the snapshot, so that Cancel does not bring the stale
    // amounts of settled invoices back.
    ClearSettledInvoiceWork(ARR.CustomerID);
    // Has to be taken before the first row is applied, since applications are written at once and
    // this is what Cancel goes back to.
    Snapshot = SnapshotPostedInvoices(Target, defaultAccount());
    // A receipt without a date shows today's, and OK then stores that date.
    if (ARR.ReceiptDate == 0) ARR.ReceiptDate = TODAY();
    OpenFrameWindow(Form, &Names);
    // The account and the invoice search offer what this user typed there before.
    RememberEntries({"?ARR:ARAccount", "?INVOICELOCATOR"});
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Receipt_Entry.htm#ar_insert_or_change_a_receipt");
    Form[Form.number("?SHEET1")].selected = 1;
    Control& list = Form[Form.number("?INVOICELIST")];
    list.queue = &Invoices;
    // The list reports these two keys as AlertKey events because they are alerted here;
    // TAKEFIELDEVENT answers them.
    list.alerts.insert(KeyCode::Space);
    list.alerts.insert(KeyCode::MouseRight);
    // showKind replaces some headings for progress billing and needs the designed ones to return
    // to.
    DesignedHeadings = list.headings;
    // Grey text marks the rows accountMismatch will refuse. The account is compared each time a
    // cell is coloured, so the grey follows a change of the receipt's account. Rows count from 1,
    // and odd ones get the bar colour.
    list.cellColors = [this](int row, int) {
      CellColors colors;
      if (row < 1 || row > Invoices.Records()) return colors;
      if (CLIP(Invoices.row(static_cast<std::size_t>(row)).TQARACCOUNT.view()) != CLIP(ARR.ARAccount.view()))
        colors.foreground = grey;
      if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
      return colors;
    };
    // The account can be entered only on a receipt that came without one.
    Form[Form.number("?ARR:ARAccount")].disabled = !CLIP(ARR.ARAccount.view()).empty();
    // Affects the display alone: ok() reads the record again and does not carry this field over.
    ARR.DepositRef = inLetterCase(CLIP(ARR.DepositRef.view()));
    applyColumnFormat();
    showCustomer();
    showKind();
    describeFilter();
    // Must come before fillList, which builds its rows from the gathered ids and does not search
    // the file itself.
    gatherCandidates();
    fillList();
    Form[Form.number("?IMAGELIST")].queue = &Attachments;
    Form[Form.number("?IMAGELIST")].cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    RememberPictureArea(Form);
    fillAttachments();
    return Level::Benign;
  }

  // Files are taken only while the Attachments tab shows; the picture is
  // fitted again once the window's controls have their new places.
  int TAKEEVENT() override {
    // A drop on the invoice list goes on to the base class. Any other drop ends here, even when it
    // is ignored because another tab shows or the drop has no id.
    if (EVENT() == Event::Drop && FIELD() != Form.number("?INVOICELIST")) {
      if (AcceptsFileDrops && !DROPID().empty()) attachDropped(DROPID());
      return Level::Notify;
    }
    int level = FrameWindowManager::TAKEEVENT();
    if (EVENT() == Event::Sized && Form.isOpen() && Form[Form.number("?IMAGELIST")].selected > 0) showPicture();
    return level;
  }

  int TAKENEWSELECTION() override {
    // Remembers whether the attachments tab is in front; TAKEEVENT looks at this flag when files
    // are dropped.
    if (FIELD() == Form.number("?SHEET1")) AcceptsFileDrops = Form[FIELD()].selected == attachmentsTab;
    else if (FIELD() == Form.number("?IMAGELIST")) showPicture();
    return FrameWindowManager::TAKENEWSELECTION();
  }

  // OK answers with its own level, while the other controls act and then go on to the base class.
  // The buttons pass false to the row methods, so the highlight stays on the row just treated.
  // Accepting the list itself does the same as the change button. The invoice search is left out
  // while the form accepts all its fields at once, so that pass cannot bring up a "not found"
  // message.
  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?OK")) return ok();
    if (field == Form.number("?RECONCILE")) reconcileRow(false);
    else if (field == Form.number("?UNRECONCILE")) unreconcileRow(false);
    else if (field == Form.number("?CHANGEPAYMENT") || field == Form.number("?INVOICELIST")) changePaymentData();
    else if (field == Form.number("?VIEWDETAILS")) viewDetails();
    else if (field == Form.number("?MORECUSTOMER")) moreCustomerInfo();
    else if (field == Form.number("?INVOICELOCATOR") && !Form.acceptingAll()) searchInvoice();
    else if (field == Form.number("?ARR:PROGRESSBILLINGRECEIPT")) kindChanged();
    else if (field == Form.number("?HELP")) PRESSKEY(KeyCode::F1);
    else if (field == Form.number("?RESETLIST"))
      ApplyListColumnFormat(Form[Form.number("?INVOICELIST")].columnWidths, DesignedColumnFormat);
    else if (field == Form.number("?INSERTIMAGE")) attachChosen();
    else if (field == Form.number("?DELETEIMAGE")) deleteAttachment();
    else if (field == Form.number("?OPENIMAGE") || field == Form.number("?IMAGEREGION")) openAttachment();
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == Form.number("?INVOICELIST")) {
      if (EVENT() == Event::HeaderPressed) {
        int column = Form.headerColumn();
        // Columns 2 to 5 can be sorted. Column 3 is headings[2], the job heading that showKind
        // blanks when there are no jobs, so it is passed over then.
        if (column >= 2 && column <= 5 && !(column == 3 && Generic)) {
          sortList(column, (KEYCODE() & KeyCode::Shift) != 0);
        }
        return Level::Notify;
      }
      // Space switches the row between applied and not applied and moves on to the next one.
      // currentRow is part of the condition because it loads the row whose amounts are tested
      // next.
      if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::Space && currentRow()) {
        // Either amount counts: a row that took only a discount or retention is applied as well
        // and is taken off.
        bool applied = !Decimal(Invoices.TQRECEIVEDAMT).isZero() || !Decimal(Invoices.TQDISCRETRECEIVED).isZero();
        if (applied) unreconcileRow(true);
        else reconcileRow(true);
        return Level::Notify;
      }
      if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseRight) {
        listPopup();
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int Kill() override {
    // Any way out other than a successful OK counts as a cancel. This runs before the base class
    // closes down and before files_ is released, since the invoices are written here.
    if (!Completed) RestorePostedInvoices(Target, Snapshot);
    // Reads the widths from the list, so it comes before the base class ends the window.
    storeColumnFormat();
    Invoices.Free();
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

private:
  // ---- opening ----

  // The receipt's amounts become what it still has to apply: those the
  // list handed over, else those worked out for the receipt alone.
  void takeWhatIsLeft() {
    const PostedReceiptToReconcile* handed = CurrentPostedReceiptToReconcile();
    // Amounts handed over for another receipt are not used; the number has to match the record in
    // ARR.
    if (handed && handed->receipt == ARR.ReceiptNumber) {
      ARR.Amount = handed->amount;
      ARR.RetentionPaid = handed->retention;
      ARR.DiscountTaken = handed->discount;
      return;
    }
    // The receipt is kept aside and put back because working out the rest may move the ARRCPT
    // buffer.
    ARRCPTRecord receipt = ARR;
    std::optional<ReconcileRow> left = UnreconciledPostedReceipt(receipt.ReceiptNumber);
    ARR = receipt;
    // When nothing is found for the receipt, all three amounts become zero instead of staying at
    // the receipt's full figures.
    ARR.Amount = left ? left->amount : Decimal();
    ARR.RetentionPaid = left ? left->retention : Decimal();
    ARR.DiscountTaken = left ? left->discount : Decimal();
  }

  std::string defaultAccount() {
    // The receipt's own account comes first; the company's default stands in only when the receipt
    // has none.
    if (!CLIP(ARR.ARAccount.view()).empty()) return CLIP(ARR.ARAccount.view());
    ReadCompanySetUp();
    return CLIP(SYS.DefaultARAccount.view());
  }

  // The user's own column widths, kept only where window positions are;
  // "Reset column widths" shows only then.
  void applyColumnFormat() {
    std::vector<int>& widths = Form[Form.number("?INVOICELIST")].columnWidths;
    // Noted before the user's saved widths go over them, because the reset button returns to
    // these.
    DesignedColumnFormat = ListColumnFormat(widths);
    Form[Form.number("?RESETLIST")].hidden = !PRESERVEWINDOWLOCATIONS;
    if (!PRESERVEWINDOWLOCATIONS) return;
    ApplySavedListFormat(widths, UserID.view(), listFormatName);
  }

  void storeColumnFormat() {
    // Kill calls this even when opening stopped early, so a missing window has to be allowed for.
    if (!PRESERVEWINDOWLOCATIONS || !window) return;
    SaveListFormat(UserID.view(), listFormatName, ListColumnFormat(Form[Form.number("?INVOICELIST")].columnWidths));
  }

  void showCustomer() {
    CLEAR(ARCUST);
    ARC.CustomerID = ARR.CustomerID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    // A customer that cannot be read leaves the buffer empty, so the name shows blank and not as a
    // leftover from an earlier record.
    if (ERRORCODE() != 0) CLEAR(ARCUST);
    CustomerName = ARC.CustomerName.view();
  }

  // Read from the buffer at each call, so the whole form follows the check box as soon as ARR
  // changes.
  bool billing() const { return ARR.ProgressBillingReceipt != 0; }

  // The second amount and the headings of the kind of receipt; without
  // jobs the job's controls and heading stay hidden.
  void showKind() {
    for (const char* use : {"?ARR:PROGRESSBILLINGRECEIPT", "?ARR:JobID", "?ARR:JobID:PROMPT"}) {
      Form[Form.number(use)].hidden = Generic != 0;
    }
    Form[Form.number("?ARR:DiscountTaken")].hidden = billing();
    Form[Form.number("?ARR:DiscountTaken:PROMPT")].hidden = billing();
    Form[Form.number("?ARR:RetentionPaid")].hidden = !billing();
    Form[Form.number("?ARR:RetentionPaid:PROMPT")].hidden = !billing();
    Control& list = Form[Form.number("?INVOICELIST")];
    // The code below writes up to headings[10], so a list with fewer than 11 headings keeps those
    // it has.
    if (DesignedHeadings.size() < 11) return;
    // Starts again from the designed headings, which is what brings them back when the receipt
    // stops being progress billing.
    list.headings = DesignedHeadings;
    if (Generic) list.headings[2] = "";
    if (!billing()) return;
    list.headings[5] = "Net Original";
    list.headings[6] = "Net Remaining";
    list.headings[7] = "Retention";
    list.headings[8] = "";
    list.headings[10] = "Ret. Received";
  }

  void describeFilter() {
    std::string text;
    // Tested first, as fillList does: without jobs it skips the filter by kind and job.
    if (Generic) text = "All open invoices are included in the list box.";
    else if (!billing()) text = "List box includes only non-job invoices.";
    else if (CLIP(ARR.JobID.view()).empty()) text = "List box includes only job-related invoices.";
    else text = "List box includes only Job " + CLIP(ARR.JobID.view()) + " invoices.";
    FilterDescription = text;
  }

  // ---- the list ----

  void gatherCandidates() {
    // Keeps ids alone, for the posted invoices of the customer that no other receipt holds and
    // that still matter for reconciling. The kind of receipt plays no part here, so changing it
    // needs only fillList again.
    Candidates.clear();
    CLEAR(ARINV);
    ARI.CustomerID = ARR.CustomerID;
    SET(ARI.KEYCUSTOMERID, ARI.KEYCUSTOMERID);
    // Records come in customer order, so the first one of another customer ends the search, as
    // does the end of the file.
    for (NEXT(ARINV); ERRORCODE() == 0 && ARI.CustomerID == ARR.CustomerID; NEXT(ARINV)) {
      if (ARI.Posted == 0 || InvoiceHeldByOther(ARI, ARR.ReceiptNumber) || InvoiceSettledForReconciling(ARI)) continue;
      Candidates.push_back(ARI.InvoiceID);
    }
  }

  // Builds the list anew from the invoices on file. Applications already made are not lost,
  // because each was written to its invoice and comes back as the row's received amounts.
  void fillList() {
    Invoices.Free();
    const LONG today = TODAY();
    for (ULONG id : Candidates) {
      CLEAR(ARINV);
      ARI.InvoiceID = id;
      GET(ARINV, ARI.KEYINVOICEID);
      // An invoice that cannot be read is told and left out; the rest of the list is still built.
      if (ERRORCODE() != 0) {
        MESSAGE(ERROR() + " Getting ARInv");
        continue;
      }
      // Tested again although gatherCandidates did so, because another receipt may have taken the
      // invoice since then.
      if (InvoiceHeldByOther(ARI, ARR.ReceiptNumber)) continue;
      if (!Generic && !InvoiceListedForReceipt(ARI, billing(), ARR.JobID.view())) continue;
      OpenInvoiceFigures figures = OpenInvoiceFiguresOf(ARI, billing());
      // This is the queue's own buffer, not a separate row. It is emptied for each invoice so that
      // nothing of the previous one remains, and Add then appends it.
      OpenInvoiceRow& row = Invoices;
      row = OpenInvoiceRow{};
      row.TQINVOICEID = ARI.InvoiceID;
      row.TQINVOICENO = ARI.InvoiceNo.view();
      row.TQJOBID = ARI.JobID.view();
      row.TQINVOICEDATE = ARI.InvoiceDate;
      row.TQDUEDATE = ARI.DueDate;
      row.TQARACCOUNT = ARI.ARAccount.view();
      row.TQORIGINALAMT = figures.original;
      row.TQREMAININGAMOUNT = figures.remaining;
      // The same column holds retention for progress billing and the discount or retention figure
      // otherwise, which is why unreconcileRow has to tell the two cases apart.
      row.TQDISCRETAMT = billing() ? figures.retentionRemaining : figures.discountOrRetention;
      row.TQDISCEXPIRES = billing() ? std::string() : DiscountExpiryText(ARI, today);
      row.TQRECEIVEDAMT = ARI.ReceivedThisReceipt;
      row.TQDISCRETRECEIVED = ARI.DiscRetThisReceipt;
      row.TQSORTID = InvoiceSortKey(ARI.InvoiceNo.view());
      // Set last, because the state is worked out from the amounts assigned above.
      row.TQMARKED = row.TQMARKICON =
          OpenInvoiceRowState(row.TQRECEIVEDAMT, row.TQDISCRETRECEIVED, row.TQREMAININGAMOUNT);
      Invoices.Add();
    }
    if (Sorted) sortList(2, LastShift);
    recalc();
    highlightFirstApplied();
  }

  // Highlights the first row whose state is above 1, else the first row, or none in an empty list.
  // With states 1, 1, 2 the third row is chosen. The row is also loaded, so buffer and highlight
  // agree.
  void highlightFirstApplied() {
    Control& list = Form[Form.number("?INVOICELIST")];
    list.selected = Invoices.Records() > 0 ? 1 : 0;
    for (long i = 1; i <= Invoices.Records(); ++i) {
      if (Invoices.row(static_cast<std::size_t>(i)).TQMARKED > 1) {
        list.selected = static_cast<int>(i);
        break;
      }
    }
    if (list.selected > 0) Invoices.Get(list.selected);
    DISPLAY();
  }

  void sortList(int column, bool shift) {
    Control& list = Form[Form.number("?INVOICELIST")];
    // A sort that is not carried out leaves the highlight and the remembered state alone.
    if (!SortOpenInvoiceList(list, Invoices, column, shift, Generic)) return;
    Sorted = true;
    LastShift = shift;
    list.selected = Invoices.Records() > 0 ? 1 : 0;
    // The rows have moved, so the buffer is loaded again to match the highlight.
    if (list.selected) Invoices.Get(1);
    DISPLAY();
  }

  // What the receipt has not applied yet; the kind of receipt may change
  // only while nothing is applied.
  void recalc() {
    // Adds up the stored rows, not the buffer, so a changed row must be Put before this is called.
    // Rows with 300 and 200 received give a total of 500.
    Decimal received, discRet;
    for (long i = 1; i <= Invoices.Records(); ++i) {
      const OpenInvoiceRow& row = Invoices.row(static_cast<std::size_t>(i));
      received += row.TQRECEIVEDAMT;
      discRet += row.TQDISCRETRECEIVED;
    }
    ReceivedTotal = received;
    DiscRetTotal = discRet;
    NotYetReconciled left =
        ReceiptNotYetReconciled(ARR.Amount, ARR.RetentionPaid, ARR.DiscountTaken, billing(), received, discRet);
    AmountLeft = left.amount;
    DiscountLeft = left.discount;
    Form[Form.number("?AMOUNTNOTYETRECONCILED")].color = colourOf(AmountLeft);
    Form[Form.number("?DISCOUNTNOTYETRECONCILED")].color = colourOf(DiscountLeft);
    Form[Form.number("?ARR:PROGRESSBILLINGRECEIPT")].disabled = !(received.isZero() && discRet.isZero());
    DISPLAY();
  }

  // The highlighted row into the queue's buffer; false when none.
  bool currentRow() {
    int selected = Form[Form.number("?INVOICELIST")].selected;
    if (selected < 1 || selected > Invoices.Records()) return false;
    // Loading replaces whatever the buffer held; changes to a row that were not Put are gone.
    Invoices.Get(selected);
    return true;
  }

  bool accountMismatch() {
    // Looks at the row in the buffer, so callers run currentRow first. Trailing blanks do not
    // count, and two blank accounts match.
    if (CLIP(Invoices.TQARACCOUNT.view()) == CLIP(ARR.ARAccount.view())) return false;
    MESSAGE("This invoice was posted to a different AR Account|than the current receipt. It can only be reconciled|"
            "with a receipt posted to account " +
                CLIP(Invoices.TQARACCOUNT.view()) + ".",
            "AR Account Mismatch", Icon::Asterisk);
    return true;
  }

  // The row's application written to its invoice and link.
  bool record() {
    // The state follows from the amounts, so callers set those first. The row goes back into the
    // queue before the files are written, and the result tells whether that write succeeded.
    Invoices.TQMARKED = Invoices.TQMARKICON =
        OpenInvoiceRowState(Invoices.TQRECEIVEDAMT, Invoices.TQDISCRETRECEIVED, Invoices.TQREMAININGAMOUNT);
    Invoices.Put();
    return RecordPostedApplication(Target, Invoices.TQINVOICEID, Invoices.TQRECEIVEDAMT, Invoices.TQDISCRETRECEIVED);
  }

  void advance(bool onward) {
    if (!onward || Invoices.Records() == 0) return;
    Control& list = Form[Form.number("?INVOICELIST")];
    // Goes round at the end: in a list of 5 rows, row 5 is followed by row 1.
    list.selected = list.selected >= Invoices.Records() ? 1 : list.selected + 1;
    Invoices.Get(list.selected);
  }

  // The row takes what is open on it; a discount still running is taken
  // as discount and the cash is what is left of the remaining amount. A
  // receipt with less left to apply pays that part of it, and one with
  // nothing left asks first (ReconcileRowWithin).
  void reconcileRow(bool onward) {
    // The order counts: the account test reads the buffer that currentRow fills, and is skipped
    // when no row is highlighted.
    if (!currentRow() || accountMismatch()) return;
    // A row that already has something applied is left as it is, and only the highlight moves on.
    if (Decimal(Invoices.TQRECEIVEDAMT).isZero() && Decimal(Invoices.TQDISCRETRECEIVED).isZero()) {
      CLEAR(ARINV);
      ARI.InvoiceID = Invoices.TQINVOICEID;
      GET(ARINV, ARI.KEYINVOICEID);
      // An invoice that cannot be read offers no discount.
      ReconcileRowTake whole = ERRORCODE() == 0
                                   ? ReconcileWholeRow(ARI, Invoices.TQREMAININGAMOUNT, Invoices.TQDISCRETAMT, TODAY())
                                   : ReconcileRowTake{Invoices.TQREMAININGAMOUNT, Decimal()};
      ReconcileRowChoice choice = ReconcileRowWithin(whole, ARR.Amount, AmountLeft);
      // Declining the question leaves the row unwritten and the highlight where it is.
      if (choice.asks && !ReconcileWholeRowAnyway(Invoices, ARR.Amount)) return;
      // Changes the buffer alone; record stores and writes it, and recalc can add it up only after
      // that.
      TakeOnRow(Invoices, choice.take);
      record();
      recalc();
    }
    advance(onward);
  }

  void unreconcileRow(bool onward) {
    if (!currentRow() || accountMismatch()) return;
    Decimal received = Invoices.TQRECEIVEDAMT, discRet = Invoices.TQDISCRETRECEIVED;
    if (!received.isZero() || !discRet.isZero()) {
      // The received cash goes back to the remaining amount for every kind of row.
      Invoices.TQREMAININGAMOUNT = Decimal(Invoices.TQREMAININGAMOUNT) + received;
      // Retention has its own column, so on a job invoice under progress billing it returns there.
      // With 900 received and 100 retention on a row showing nothing open, 900 remains and 100
      // retention is open again.
      if (!CLIP(Invoices.TQJOBID.view()).empty() && billing()) {
        Invoices.TQDISCRETAMT = Decimal(Invoices.TQDISCRETAMT) + discRet;
      } else {
        // A discount had lowered the remaining amount, so it is added back there: 0 remaining with
        // 980 received and 20 discount becomes 1000.
        Invoices.TQREMAININGAMOUNT = Decimal(Invoices.TQREMAININGAMOUNT) + discRet;
      }
      Invoices.TQRECEIVEDAMT = Decimal();
      Invoices.TQDISCRETRECEIVED = Decimal();
      // The amounts are zero by now, so this writes the invoice as having nothing applied from
      // this receipt.
      record();
      recalc();
    }
    advance(onward);
  }

  // The reconcile invoice window, row after row while the user goes on.
  void changePaymentData() {
    if (!currentRow() || accountMismatch()) return;
    int selected = Form[Form.number("?INVOICELIST")].selected;
    for (;;) {
      // The called window works on a copy, so leaving it without a change does not touch the
      // queue.
      OpenInvoiceRow row = Invoices;
      ReconcileHandOff handOff{&row, billing(), true, AmountLeft};
      {
        // Makes the hand-off reachable for the called window, which gets no arguments. The inner
        // block ends the scope as soon as the call returns.
        ReconcileHandOffScope scope(handOff);
        CallProcedure("UpdateReceiptItem");
      }
      if (handOff.changed) {
        // Assigns the row part only; the queue object around it, with its stored rows, stays as it
        // is.
        static_cast<OpenInvoiceRow&>(Invoices) = row;
        // A failed write ends the walk, so the user is not led on to the next row after it.
        if (!record()) break;
      }
      if (handOff.stop || selected >= Invoices.Records()) break;
      // Highlight and buffer move together, because the next round copies its row from the buffer.
      ++selected;
      Form[Form.number("?INVOICELIST")].selected = selected;
      Invoices.Get(selected);
    }
    recalc();
  }

  void viewDetails() {
    if (!currentRow()) return;
    // The details procedure is called without arguments, so the invoice is read into the ARINV
    // buffer first; one that cannot be read opens nothing.
    CLEAR(ARINV);
    ARI.InvoiceID = Invoices.TQINVOICEID;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() != 0) return;
    GLOBALREQUEST = changeRequest;
    CallProcedure("OVViewARInv");
  }

  void listPopup() {
    POPUPCLASS popup;
    popup.AddItem("&View Details of Highlighted Invoice", "View");
    popup.AddItem("&Reconcile Highlighted Invoice", "Reconcile");
    popup.AddItem("&Unreconcile Highlighted Invoice", "Unreconcile");
    popup.AddItem("&Change Payment Data for Highlighted Invoice", "Change");
    const std::pair<const char*, const char*> buttons[] = {{"View", "?VIEWDETAILS"},
                                                           {"Reconcile", "?RECONCILE"},
                                                           {"Unreconcile", "?UNRECONCILE"},
                                                           {"Change", "?CHANGEPAYMENT"}};
    std::string chosen = popup.Ask();
    // The choice is posted as a press of the matching button, so menu and button take the same
    // path through TAKEACCEPTED. Leaving the menu without a choice matches no entry and does
    // nothing.
    for (const auto& [item, button] : buttons) {
      if (chosen == item) POST(Event::Accepted, Form.number(button));
    }
  }

  void searchInvoice() {
    std::string typed = UPPER(CLIP(InvoiceLocator.view()));
    for (long i = 1; i <= Invoices.Records(); ++i) {
      // Compares the beginning of the number, ignoring case, from the top of the list as it is
      // sorted: "10" finds 1001 but not 210. An empty search text stops at the first row.
      if (UPPER(CLIP(Invoices.row(static_cast<std::size_t>(i)).TQINVOICENO.view())).rfind(typed, 0) == 0) {
        Form[Form.number("?INVOICELIST")].selected = static_cast<int>(i);
        Invoices.Get(i);
        SELECT(Form.number("?INVOICELOCATOR"));
        return;
      }
    }
    MESSAGE("Invoice number " + CLIP(InvoiceLocator.view()) + " not found.", "Invoice Not Found", Icon::Asterisk);
    SELECT(Form.number("?INVOICELOCATOR"));
  }

  void kindChanged() {
    // The warning is for a user's own click and is left out while the form accepts all its fields.
    if (!Form.acceptingAll()) {
      MESSAGE("Please be aware that changing this check box will|adversely affect the balance between the Received |"
              "to Date amount in the Job Header and the total |amount of receipts applied to the job.||If you wish "
              "to keep this balance after changing this|check box, you must manually adjust the Received to |Date "
              "balance figure in the Job Setup window on the |General tab.",
              "Changing This Box Will Upset Balance", Icon::Asterisk);
    }
    // Renewed before the list is rebuilt, so later applications are written for the new kind.
    // recalc has the box disabled while the listed rows hold amounts, so none of the old kind are
    // carried across.
    Target.billing = billing();
    showKind();
    fillList();
  }

  void moreCustomerInfo() {
    // Uses the ARC buffer, which showCustomer filled when the form opened. Each bar in the text
    // starts a new line of the message.
    std::string text = CLIP(ARC.CustomerName.view()) + "|" + CLIP(ARC.Address.view()) + "|";
    bool secondLine = !CLIP(ARC.Address2.view()).empty();
    if (secondLine) text += CLIP(ARC.Address2.view()) + "|";
    text += CLIP(ARC.City.view()) + ", " + ARC.State.str() + "  " + CLIP(ARC.Zip.view()) + "||Phone: " +
            CLIP(ARC.Phone.view()) + (secondLine ? "|Fax:   " : "|Fax:      ") + CLIP(ARC.Fax.view());
    MESSAGE(text, "Additional Customer Info");
  }

  // ---- attachments ----

  void fillAttachments() {
    Attachments.Free();
    CLEAR(IMAGES);
    IMG.Type = ownerKind;
    IMG.NUMERICID = Whole.ReceiptNumber;
    SET(IMG.KEYTYPENUMERICID, IMG.KEYTYPENUMERICID);
    for (NEXT(IMAGES); ERRORCODE() == 0; NEXT(IMAGES)) {
      // Attachments lie together by type and number, so the first record of another owner ends the
      // list.
      if (CLIP(IMG.Type.view()) != ownerKind || IMG.NUMERICID != Whole.ReceiptNumber) break;
      Attachments.Caption = IMG.CAPTION;
      Attachments.FileDate = IMG.FILEDATE;
      Attachments.Kind = IMG.IMAGETYPE;
      Attachments.RecordID = IMG.RECORDID;
      Attachments.Add();
    }
    DISPLAY();
  }

  void attachDropped(const std::string& dropId) {
    std::vector<std::string> files = DroppedFiles(dropId);
    if (files.empty()) return;
    std::string what = files.size() > 1 ? "these files" : "this file";
    // MESSAGE returns the number of the button pressed; anything but 1, the Yes button, leaves the
    // files unattached.
    if (MESSAGE("Would you like to attach " + what + "|to this receipt?", "Attach?", Icon::Question, "&Yes|&No", 1) !=
        1) {
      return;
    }
    attach(files);
  }

  // The dialog opens in the company's attachment folder when it has one.
  void attachChosen() {
    ReadCompanySetUp();
    FileDialogRequest dialog;
    dialog.title = "Select one or more files to Attach";
    dialog.fileName = CLIP(SYS.AttachmentFolder.view());
    dialog.mask = attachFilter;
    dialog.multiple = true;
    attach(FILEDIALOG(dialog));
  }

  // Each file becomes an attachment of the receipt; the list then shows
  // the last one with its picture.
  void attach(const std::vector<std::string>& files) {
    // An empty choice in the file dialog ends here, before the list or the flag is touched.
    if (files.empty()) return;
    ULONG customer = Whole.CustomerID;
    std::string name = CLIP(CustomerName.view());
    AttachFiles(files, ownerKind, Whole.ReceiptNumber, [&](std::string_view path, std::string_view mode) {
      return receiptCaption(path, mode, customer, name);
    });
    // The list is rebuilt first because the flag and the new highlight both depend on its number
    // of rows.
    fillAttachments();
    keepAttachmentsFlag();
    Form[Form.number("?IMAGELIST")].selected = static_cast<int>(Attachments.Records());
    showPicture();
  }

  // The highlighted attachment into the IMAGES buffer; false when none is
  // highlighted or it cannot be read.
  bool readAttachment() {
    int row = Form[Form.number("?IMAGELIST")].selected;
    if (row < 1 || row > Attachments.Records()) return false;
    CLEAR(IMAGES);
    IMG.RECORDID = Attachments.row(static_cast<std::size_t>(row)).RecordID;
    GET(IMAGES, IMG.KEYRECORDID);
    return ERRORCODE() == 0;
  }

  void deleteAttachment() {
    if (!readAttachment() || !DeleteAttachmentAfterAsking()) return;
    fillAttachments();
    keepAttachmentsFlag();
    Control& list = Form[Form.number("?IMAGELIST")];
    // Deleting row 3 of 3 moves the highlight to row 2. Deleting the last one left gives 0, and
    // showPicture then leaves the picture hidden.
    list.selected = std::min(list.selected, static_cast<int>(Attachments.Records()));
    showPicture();
  }

  // The stored receipt says whether it has attachments; they are kept at
  // once, whether the form ends with OK or Cancel, so the flag is too. The
  // buffer keeps the amounts the form shows.
  void keepAttachmentsFlag() {
    BYTE flag = Attachments.Records() > 0 ? 1 : 0;
    // The record is written only when the first attachment arrives or the last one goes.
    if (Whole.ATTACHMENTS == flag) return;
    // The GET below overwrites ARR with the stored receipt, so what the form shows is kept aside
    // and put back whether the write succeeds or not.
    ARRCPTRecord shown = ARR;
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = Whole.ReceiptNumber;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    if (ERRORCODE() == 0) {
      ARR.ATTACHMENTS = flag;
      PUT(ARRCPT);
    }
    // Covers both steps: a failed read skips the PUT and leaves its error standing.
    bool kept = ERRORCODE() == 0;
    if (!kept) TellWriteFailure(ERROR() + " Saving ARRcpt", "Changing a Receipt");
    ARR = shown;
    if (!kept) return;
    // Changed only after a successful write. After a failure the old value stays, so the next
    // change of attachments tries again.
    Whole.ATTACHMENTS = flag;
    ARR.ATTACHMENTS = flag;
  }

  void openAttachment() {
    if (readAttachment()) OpenAttachment(Form);
  }

  void showPicture() {
    Control& picture = Form[Form.number("?IMAGE")];
    // Hidden before the record is read, so no highlight or an unreadable attachment does not leave
    // the previous picture standing.
    picture.hidden = true;
    Form[Form.number("?IMAGEREGION")].hidden = true;
    if (!readAttachment()) return;
    picture.text = AttachmentPicture();
    picture.hidden = false;
    FitAttachmentPicture(Form, true);
  }

  // ---- OK ----

  // Refused while more is applied than the receipt has left; else the
  // receipt is written with its whole amounts back.
  int ok() {
    Update();
    // Both amounts are tested, since spare cash does not make up for too much discount. Zero
    // passes, and so does a receipt that still has something left to apply.
    if (AmountLeft.value().sign() < 0 || DiscountLeft.value().sign() < 0) {
      MESSAGE("The invoices are given more than this receipt has left to apply.|Please lower the amounts until "
              "\"Not Yet Reconciled\" is no longer below zero.",
              "Receipt Over-Applied", Icon::Exclamation);
      return Level::Notify;
    }
    // These three are the fields OK stores from the form. They are kept aside because the GET
    // replaces ARR with the stored record, whose amounts thereby stay whole: a receipt of 1000
    // with 400 left is written back as 1000.
    BYTE kind = ARR.ProgressBillingReceipt;
    std::string account = CLIP(ARR.ARAccount.view());
    LONG date = ARR.ReceiptDate;
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = Whole.ReceiptNumber;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    if (ERRORCODE() == 0) {
      ARR.ProgressBillingReceipt = kind;
      ARR.ARAccount = account;
      ARR.ReceiptDate = date;
      PUT(ARRCPT);
    }
    // Reached by a failed read as well as a failed write. Completed is still false, so the form
    // stays open and a later cancel puts the invoices back.
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Saving ARRcpt", "Changing a Receipt");
      return Level::Notify;
    }
    // From here on Kill leaves the pending applications in place.
    Completed = true;
    SETRESPONSE(RequestCompleted);
    return Level::Benign;
  }

  Window& Form;
  Bindings Names;
  // Held as an optional so that Init can open the files late and Kill can close them before the
  // object goes.
  std::optional<OpenedFor> files_;
  // The receipt as found, except that its attachments flag follows the stored one.
  ARRCPTRecord Whole{};
  // Passed to each application and to the restoring in Kill; its kind must match the check box.
  PostedReceiptTarget Target;
  std::vector<PostedInvoiceSnapshot> Snapshot;
  // Invoice ids gathered once at opening; fillList decides which of them show.
  std::vector<ULONG> Candidates;
  // Holds the rows and also the one row buffer that the row methods read and change.
  Queue<OpenInvoiceRow> Invoices;
  Queue<AttachmentRow> Attachments;
  bool AcceptsFileDrops = false;
  std::vector<std::string> DesignedHeadings;
  std::string DesignedColumnFormat;
  bool Sorted = false;
  // The Shift state of the last sort, used again when fillList sorts a rebuilt list.
  bool LastShift = false;
  bool Completed = false;
  STRING<50> CustomerName;
  STRING<200> FilterDescription;
  STRING<20> InvoiceLocator;
  DECIMAL<15, 2> ReceivedTotal;
  DECIMAL<15, 2> DiscRetTotal;
  DECIMAL<15, 2> AmountLeft;
  DECIMAL<15, 2> DiscountLeft;
};

}  // namespace ReconcileARRecptInternal

void ReconcileARRecpt() {
  using namespace ReconcileARRecptInternal;
  // Declared before the manager, which keeps a reference to it, so the window outlives the
  // manager.
  Window Form("zunar$zunarrcp", "RECONCILEARRECPT$QUICKWINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ReconcileARRecpt);

}  // namespace kv
