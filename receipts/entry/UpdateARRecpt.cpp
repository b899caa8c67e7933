// UpdateARRecpt: "Update the ARRcpt File", the invoice receipt form.
//
// GLOBALREQUEST 1 insert, 2 change, 6 view; the receipts list sets the
// batch in the ARBATCHR buffer and, for a change, the receipt in ARRCPTB.
// Every application of the receipt to an invoice is written to the invoice
// and its link as it is made (ReceiptApplications.h); a receipt that is not
// saved takes them back when the form closes.
#include "receipts/entry/UpdateARRecpt.h"

#include "frame/CompanySetUp.h"
#include "frame/UserListFormat.h"
#include "invoices/entry/ImportantNotes.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/ReceiptListShared.h"

namespace kv {

namespace UpdateARRecptInternal {

// The last receipt this thread's form saved: the history key brings its
// fields back into the next one.
thread_local std::vector<unsigned char> savedReceipt;

// The receipt's fields the history key restores, by their controls.
constexpr const char* historyControls[] = {
    "?ARRB:DepositRef", "?ARRB:GLACCOUNT",      "?ARRB:ARAccount",     "?ARRB:RECEIPTDATE",
    "?ARRB:CHECKNUMBER", "?ARRB:PROGRESSBILLINGRECEIPT", "?ARRB:JOBID", "?ARRB:AMOUNT",
    "?ARRB:DISCOUNTTAKEN", "?ARRB:RETENTIONPAID", "?ARRB:CREDITCARDFEE", "?ARRB:Description"};

constexpr const char* listFormatName = "UpdateARRecpt";

constexpr NumberedReceiptProcedure numberedProcedures[] = {
    {UpdateARRecptWindow::CustomerPickList, "BrowseARCust"},
    {UpdateARRecptWindow::CheckingPickList, "BROWSEGLMASTER"},
    {UpdateARRecptWindow::ARAccountPickList, "BROWSEGLMASTER"},
    {UpdateARRecptWindow::JobPickList, "BrowseJCHeader"},
    {UpdateARRecptWindow::AttachmentForm, "UpdateImages"},
    {UpdateARRecptWindow::NoteForm, "UpdateNotes"},
};

constexpr LookupButton lookups[] = {{"?ENTEREDCUSTOMER", "?CALLLOOKUP"},
                                    {"?ARRB:GLACCOUNT", "?CALLLOOKUP:2"},
                                    {"?ARRB:ARAccount", "?CALLLOOKUP:3"},
                                    {"?ARRB:JOBID", "?CALLLOOKUP:4"}};

constexpr ReceiptFormDesign design{"UpdateARRecpt",
                                   ReceiptFormKind::Invoice,
                                   UpdateARRecptWindow::AttachmentForm,
                                   UpdateARRecptWindow::NoteForm,
                                   numberedProcedures,
                                   historyControls,
                                   lookups,
                                   "html/AR_Receipt_Entry.htm#ar_insert_or_change_a_receipt",
                                   "' has already been used for a|deposit to checking account ",
                                   ".  The same deposit |reference number cannot be used for deposits to two "
                                   "different accounts."};

}  // namespace UpdateARRecptInternal

// The key is made at its full length at once: every invoice of a listed
// customer gets one.
std::string InvoiceSortKey(std::string_view invoiceNo) {
  constexpr std::size_t length = 10;
  std::string_view number = clipView(invoiceNo).substr(0, length);
  std::string key(length, '0');
  number.copy(key.data() + (length - number.size()), number.size());
  return key;
}

UpdateARRecptWindow::UpdateARRecptWindow(Window& window, NextTabStopClass& navigation)
    : ReceiptEntryForm(UpdateARRecptInternal::design, window, navigation) {
  bindNames();
}

void UpdateARRecptWindow::bindNames() {
  Names.bindVariable("RECEIVEDTOTAL", RECEIVEDTOTAL);
  Names.bindVariable("DISCRETTOTAL", DISCRETTOTAL);
  Names.bindVariable("AMOUNTNOTYETRECONCILED", AMOUNTNOTYETRECONCILED);
  Names.bindVariable("DISCOUNTNOTYETRECONCILED", DISCOUNTNOTYETRECONCILED);
  Names.bindVariable("LOC:FILTERDESCRIPTION", FILTERDESCRIPTION);
  Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RECORDCOUNTDISPLAY);
  Names.bindVariable("INVOICELOCATOR", INVOICELOCATOR);
}

ReceiptBeingApplied UpdateARRecptWindow::receiptApplied() const {
  return {ARRB.ReceiptNumber, ARRB.CUSTOMERID, ARRB.PROGRESSBILLINGRECEIPT == 1};
}

// ---- opening ----

int UpdateARRecptWindow::Init() {
  using namespace UpdateARRecptInternal;
  CurrentReceiptList().DistributionMode = ARBR.AUTODISTRIBUTE;
  // A batch that repeats inserts keeps the form open for the next receipt.
  if (int level = openReceipt(savedReceipt, ARBR.REINSERT == 1)) return level;
  openReceiptWindow({"?ARRB:ARAccount", "?ARRB:Description"});
  SetUpLetterCase({control("?ARRB:DepositRef")}, "DEF");
  QuickWindow["?INVOICELIST"].alerts.insert(KeyCode::Space);
  QuickWindow["?INVOICELIST"].alerts.insert(KeyCode::MouseRight);
  if (!Tabs.SetUp(Request == ViewRecord)) return Level::Notify;
  Control& list = QuickWindow["?INVOICELIST"];
  list.queue = &OpenInvoices;
  DesignedHeadings = list.headings;
  applyColumnFormat();
  list.cellColors = [this](int row, int) {
    CellColors colors;
    if (row < 1 || row > OpenInvoices.Records()) return colors;
    OpenInvoiceRow shown = OpenInvoices;
    OpenInvoices.Get(row);
    // Rows of another receivable account show grey: nothing of this receipt goes to them.
    if (CLIP(OpenInvoices.TQARACCOUNT.view()) != CLIP(ARRB.ARAccount.view())) colors.background = 0xC0C0C0;
    else if (row % 2 == 1 && GLO.LISTBOXGREENBAR) colors.background = GLO.LISTBOXGREENBAR;
    static_cast<OpenInvoiceRow&>(OpenInvoices) = shown;
    return colors;
  };
  countReceivableAccounts();
  showCardButton();
  // A saved receipt keeps its customer, whatever its card does.
  Card.Unlocked = [this] {
    if (Request == InsertRecord) return;
    for (const char* kept : {"?ENTEREDCUSTOMER", "?CALLLOOKUP", "?LOCALCUSTOMER"}) QuickWindow[kept].disabled = true;
  };
  Card.Opened(cardProcessor_, Request);
  showBillingControls();
  setReceiptListHeaders();
  if (Request != InsertRecord) {
    ENTEREDCUSTOMER = std::to_string(ARRB.CUSTOMERID);
    showCustomerName();
    for (const char* locked : {"?ENTEREDCUSTOMER", "?CALLLOOKUP", "?LOCALCUSTOMER", "?ARRB:PROGRESSBILLINGRECEIPT",
                               "?ARRB:JOBID", "?ARRB:JOBID:PROMPT", "?CALLLOOKUP:4"}) {
      QuickWindow[locked].disabled = true;
    }
    if (Request == ChangeRecord) loadLinksOfReceipt();
    listCustomerInvoices();
  }
  if (ARRB.CUSTOMERID != 0) describeInvoiceFilter();
  showCustomerNames();
  QuickWindow["?LOC:RECORDCOUNTDISPLAY"].hidden = !GLO.RECORDCOUNTS;
  if (ARRB.RECEIPTDATE == 0) ARRB.RECEIPTDATE = TODAY();
  AMOUNTNOTYETRECONCILED = Decimal();
  if (Request != InsertRecord) recalcUnreconciled();
  if (Request == InsertRecord) SELECT(control("?ENTEREDCUSTOMER"));
  if (Request == ChangeRecord) ShowImportantCustomerNotes(ARRB.CUSTOMERID, 'B');
  return Level::Benign;
}

// The user's own column widths of the invoice list, kept per user where
// window positions are kept; "Reset column widths" shows only then.
void UpdateARRecptWindow::applyColumnFormat() {
  using namespace UpdateARRecptInternal;
  std::vector<int>& widths = QuickWindow["?INVOICELIST"].columnWidths;
  DesignedColumnFormat = ListColumnFormat(widths);
  QuickWindow["?RESETLIST"].hidden = !PRESERVEWINDOWLOCATIONS;
  if (!PRESERVEWINDOWLOCATIONS) return;
  ApplySavedListFormat(widths, UserID.view(), listFormatName);
}

void UpdateARRecptWindow::storeColumnFormat() {
  using namespace UpdateARRecptInternal;
  if (!PRESERVEWINDOWLOCATIONS || !window) return;
  SaveListFormat(UserID.view(), listFormatName, ListColumnFormat(QuickWindow["?INVOICELIST"].columnWidths));
}

bool UpdateARRecptWindow::openFiles() {
  return openEach({&RELATE::ARRCPTB, &RELATE::ARBATCHR, &RELATE::ARINV, &RELATE::ARINVREB, &RELATE::ARCUST,
                   &RELATE::GLMASTER, &RELATE::JCHEADER, &RELATE::SYSTEMS, &RELATE::LBFMT});
}

void UpdateARRecptWindow::readCompanySetUp() {
  SYSTEMSRecord company;
  if (ReadCompanySetUpInto(company) == SetUpRecord::Read) {
    companyARAccount_ = CLIP(company.DefaultARAccount.view());
    companyCheckingAccount_ = CLIP(company.CashAccount.view());
    cardProcessor_ = company.CREDITCARDSYSTEM;
  }
}

// After a save the form is ready for the next receipt: the fields a card
// sale locks are open again and the card button follows the company's
// set-up as it stands now.
void UpdateARRecptWindow::readyForNextReceipt() {
  if (OriginalRequest != InsertRecord) return;
  for (const char* field : {"?ARRB:CHECKNUMBER", "?ARRB:AMOUNT", "?ENTEREDCUSTOMER", "?CALLLOOKUP", "?LOCALCUSTOMER"}) {
    QuickWindow[field].disabled = false;
  }
  readCompanySetUp();
  showCardButton();
  Card.Saved();
}

// Whether the ledger holds two or more receivable accounts: only then does
// the list say which account it holds.
void UpdateARRecptWindow::countReceivableAccounts() {
  GLMASTERRecord kept = GLM;
  int found = 0;
  CLEAR(GLMASTER);
  SET(GLM.KEYACCOUNT);
  for (NEXT(GLMASTER); ERRORCODE() == 0 && found < 2; NEXT(GLMASTER)) {
    if (CLIP(GLM.DesignationCode.view()) == "R") ++found;
  }
  MultipleARAccounts = found >= 2;
  GLM = kept;
}

// A saved receipt shows its links as this receipt's applications.
void UpdateARRecptWindow::loadLinksOfReceipt() {
  std::vector<std::int64_t> positions;
  CLEAR(ARINV);
  ARI.CustomerID = ARRB.CUSTOMERID;
  SET(ARI.KEYCUSTOMERID, ARI.KEYCUSTOMERID);
  for (NEXT(ARINV); ERRORCODE() == 0 && ARI.CustomerID == ARRB.CUSTOMERID; NEXT(ARINV)) {
    positions.push_back(POSITION(ARINV));
  }
  for (std::int64_t position : positions) {
    GET(ARINV, position);
    if (ERRORCODE() != 0) continue;
    CLEAR(ARINVREB);
    ARIRB.InvoiceID = ARI.InvoiceID;
    ARIRB.ReceiptNumber = ARRB.ReceiptNumber;
    GET(ARINVREB, ARIRB.KEYINVOICERECEIPT);
    if (ERRORCODE() != 0) continue;
    if (billing()) {
      ARI.DiscRetThisReceipt = ARIRB.RetentionReceived;
      ARI.ReceivedThisReceipt = LinkParts{ARIRB.AmountReceived, ARIRB.DiscountTaken, ARIRB.RetentionReceived}.payment();
    } else {
      ARI.ReceivedThisReceipt = ARIRB.AmountReceived;
      ARI.DiscRetThisReceipt = ARIRB.DiscountTaken;
    }
    // The link is what the pending totals hold of this receipt.
    ARI.ReceivedThisReceiptOld = ARI.ReceivedThisReceipt;
    ARI.DiscRetThisReceiptOld = ARI.DiscRetThisReceipt;
    ARI.CurrentReceipt = ARRB.ReceiptNumber;
    PUT(ARINV);
    if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) {
      MESSAGE(ERROR() + " Saving ARInv Record " + std::to_string(ERRORCODE()));
    }
  }
}

void UpdateARRecptWindow::PRIMEFIELDS() {
  primeFromBatch(companyCheckingAccount_);
  ARRB.RECEIPTDATE = CurrentReceiptList().DefaultReceiptDate;
  AMOUNTNOTYETRECONCILED = Decimal();
  DISCOUNTNOTYETRECONCILED = Decimal();
  ARRB.ARAccount = companyARAccount_;
  ARRB.PROGRESSBILLINGRECEIPT = ARBR.DEFAULTTOPROGRESSBILLING;
  ARRB.MISCRECEIPT = 0;
}

// The receipt just saved keeps its applications; the next one starts with
// no customer and an empty list.
void UpdateARRecptWindow::PRIMENEXTINSERT() {
  ReceiptSaved = false;
  RetentionReset = false;
  Snapshot.clear();
  SnapshotCustomer = 0;
  CandidateInvoices.clear();
  OpenInvoices.Free();
  ENTEREDCUSTOMER = "";
  LOCALCUSTOMER = "";
  RECEIVEDTOTAL = Decimal();
  DISCRETTOTAL = Decimal();
  FILTERDESCRIPTION = "";
  RECORDCOUNTDISPLAY = "";
  if (ARRB.RECEIPTDATE == 0) ARRB.RECEIPTDATE = TODAY();
  showCustomerNames();
  showBillingControls();
  setReceiptListHeaders();
  Tabs.FollowReceipt();
  QuickWindow["?SEARCHINVOICES"].hidden = false;
  QuickWindow["?REFRESHAMOUNTS"].hidden = true;
  SELECT(control("?ENTEREDCUSTOMER"));
}

// The customer number is the form's own field, not the receipt's: the
// history key brings back the customer of the last receipt saved and takes
// it as typing it would.
void UpdateARRecptWindow::RESTOREFIELD(int field) {
  using namespace UpdateARRecptInternal;
  if (field != control("?ENTEREDCUSTOMER")) {
    FrameWindowManager::RESTOREFIELD(field);
    return;
  }
  if (Request != InsertRecord || savedReceipt.size() != ARRCPTB.layout().recordSize()) return;
  int customer = ARRCPTB.layout().fieldIndex("CUSTOMERID");
  if (customer < 0) return;
  ENTEREDCUSTOMER = ARRCPTB.layout().fields()[static_cast<std::size_t>(customer)].at(savedReceipt.data()).get().toString();
  DISPLAY(field);
  POST(Event::Accepted, field);
}

// ---- closing ----

// A receipt left without saving takes its applications back; a new one its
// attachments and notes as well.
void UpdateARRecptWindow::beforeClosing() {
  if (!ReceiptSaved && Request != ViewRecord && ARRB.CUSTOMERID != 0) restoreInvoiceMarks();
  if (!ReceiptSaved && OriginalRequest == InsertRecord) Tabs.RemoveAll();
  OpenInvoices.Free();
  storeColumnFormat();
}

void UpdateARRecpt() {
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarrcp", "P158$QUICKWINDOW");
  UpdateARRecptWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateARRecpt);

}  // namespace kv
