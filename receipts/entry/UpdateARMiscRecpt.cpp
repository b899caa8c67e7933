// UpdateARMiscRecpt: "Update the ARRcpt File", the miscellaneous receipt
// form.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete (the record only; the receipts
// list has removed the rest), 6 view; the receipts list sets the batch in
// the ARBATCHR buffer and, for a change, the receipt in ARRCPTB. The
// receipt is applied to no invoice: the form writes no link and touches no
// invoice.
#include "receipts/entry/UpdateARMiscRecpt.h"

#include "frame/CompanySetUp.h"
#include "frame/DateFieldKeys.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/ReceiptListShared.h"
#include "receipts/entry/UpdateARRecpt.h"

namespace kv {

namespace UpdateARMiscRecptInternal {

struct NumberedProcedure {
  int number;
  const char* name;
};

constexpr NumberedProcedure numberedProcedures[] = {
    {UpdateARMiscRecptWindow::CustomerPickList, "BrowseARCust"},
    {UpdateARMiscRecptWindow::AccountPickList, "BROWSEGLMASTER"},
    {UpdateARMiscRecptWindow::JobPickList, "BrowseJCHeader"},
    {UpdateARMiscRecptWindow::CostCodePickList, "BROWSEJCCOST"},
    {UpdateARMiscRecptWindow::AttachmentForm, "UpdateImages"},
    {UpdateARMiscRecptWindow::NoteForm, "UpdateNotes"},
};

// The last receipt this thread's form saved: the history key brings its
// fields back into the next one.
thread_local std::vector<unsigned char> savedReceipt;

constexpr const char* historyControls[] = {
    "?ARRB:MiscSource", "?ARRB:AMOUNT",  "?ARRB:DepositRef",     "?ARRB:GLACCOUNT", "?ARRB:RECEIPTDATE",
    "?ARRB:CHECKNUMBER", "?ARRB:CREDITCARDFEE", "?ARRB:JOBID", "?ARRB:CREDITACCOUNT", "?ARRB:COSTCODE",
    "?ARRB:Description"};

}  // namespace UpdateARMiscRecptInternal

std::string_view MiscReceiptCreditType(std::string_view jobID, std::string_view costCode) {
  if (CLIP(jobID).empty()) return CreditToAccount;
  return CLIP(costCode).empty() ? CreditToJobIncome : CreditToCostCode;
}

std::string JobCostKey(std::string_view jobID, std::string_view costCode, int codeLength) {
  const std::size_t length = codeLength > 0 && codeLength <= 10 ? static_cast<std::size_t>(codeLength) : 10;
  std::string code(costCode.substr(0, std::min(length, costCode.size())));
  std::string type(costCode.size() > length ? costCode.substr(length, 4) : std::string_view());
  return LEFT(std::string(jobID), 10) + LEFT(code, 10) + LEFT(type, 4);
}

UpdateARMiscRecptWindow::UpdateARMiscRecptWindow(Window& window, NextTabStopClass& navigation)
    : FrameWindowManager("UpdateARMiscRecpt"), Tabs(*this, window, ReceiptFormKind::Miscellaneous, AttachmentForm, NoteForm),
      Card(*this, window, ReceiptFormKind::Miscellaneous), QuickWindow(window),
      Navigation(navigation) {
  EditPopup = true;
  F10AcceptsOk = true;
  // Closing by the close box reverses a card payment as Cancel does.
  CloseBoxCancels = true;
  RemembersPosition = true;
  bindNames();
}

void UpdateARMiscRecptWindow::bindNames() {
  Names.bindVariable("RECEIPTSOURCE", RECEIPTSOURCE);
  Names.bindVariable("CREDITTYPE", CREDITTYPE);
  Names.bindVariable("ENTEREDCUSTOMER", ENTEREDCUSTOMER);
  Names.bindVariable("LOCALCUSTOMER", LOCALCUSTOMER);
  Names.bindVariable("LOC:CHECKINGDESC", CHECKINGDESC);
  Names.bindVariable("LOC:CREDITDESC", CREDITDESC);
  Names.bindVariable("LOC:CODEDESC", CODEDESC);
}

std::string UpdateARMiscRecptWindow::creditType() const { return CLIP(CREDITTYPE.view()); }

// ---- opening ----

int UpdateARMiscRecptWindow::Init() {
  using namespace UpdateARMiscRecptInternal;
  if (int level = InitFrame()) return level;
  HistoryKey = KeyCode::CtrlQuote;
  AddHistoryFile(savedReceipt);
  AddUpdateFile(RELATE::ARRCPTB);
  AddItem(control("?CANCEL"), RequestCancelled);
  openFiles();
  OkControl = control("?OK");
  readCompanySetUp();
  if (Request == ViewRecord) {
    CanInsert = CanChange = CanDelete = false;
    CancelAsks = false;
  }
  // Miscellaneous receipts come in runs: after each save the form stays
  // open on the next receipt until the clerk cancels or closes it.
  InsertStaysOpen = Request == InsertRecord;
  if (Request != InsertRecord && ACCESS::ARRCPTB.Fetch(ARRB.KEYRECEIPTNUMBER) != Level::Benign) return Level::Notify;
  if (PRIMEUPDATE() != Level::Benign) return Level::Notify;
  if (Request == DeleteRecord) {
    // The receipts list has removed everything else of the receipt; the
    // form only takes the record away, without showing its window.
    Response = DELETEACTION() == Level::Benign ? RequestCompleted : RequestCancelled;
    return Level::Notify;
  }
  OpenFrameWindow(QuickWindow, &Names);
  const RecordLayout& layout = ARRCPTB.layout();
  for (const char* use : historyControls) {
    int field = layout.fieldIndex(std::string_view(use).substr(6));
    if (field >= 0) AddHistoryField(control(use), field + 1);
  }
  RememberEntries({"?ARRB:Description"});
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  for (const char* lookup :
       {"?ENTEREDCUSTOMER", "?ARRB:GLACCOUNT", "?ARRB:JOBID", "?ARRB:CREDITACCOUNT", "?ARRB:COSTCODE"}) {
    QuickWindow[lookup].alerts.insert(KeyCode::F2);
  }
  AlertDateKeys(QuickWindow["?ARRB:RECEIPTDATE"]);
  SetUpLetterCase({control("?ARRB:MiscSource"), control("?ARRB:DepositRef")}, "DEF");
  SetUpHelp("html/AR_Receipt_Entry.htm#ar_insert_or_change_a_misc_receipt");
  SetUpNavigation(Navigation, {control("?OK")});
  QuickWindow["?SHEET1"].selected = 1;
  QuickWindow["?CARDBUTTON"].disabled = cardProcessor_ == 0;
  Tabs.SetUp(Request == ViewRecord);
  if (Request == ChangeRecord) {
    showStoredReceipt();
  } else {
    RECEIPTSOURCE = "C";
    CREDITTYPE = std::string(CreditToAccount);
    enableCustomerControls(true);
  }
  Card.Unlocked = [this] { enableCustomerControls(!nonCustomer()); };
  Card.Opened(cardProcessor_, Request);
  showCreditControls();
  showDescriptions();
  MiscReceiptSaved = false;
  if (Request == InsertRecord) SELECT(control("?ENTEREDCUSTOMER"));
  return Level::Benign;
}

void UpdateARMiscRecptWindow::openFiles() {
  for (RELATIONMANAGER* file : {&RELATE::ARRCPTB, &RELATE::ARBATCHR, &RELATE::ARCUST, &RELATE::ARINV,
                                &RELATE::GLMASTER, &RELATE::JCHEADER, &RELATE::JCCOST, &RELATE::IMAGES,
                                &RELATE::NOTES, &RELATE::SYSTEMS}) {
    if (file->Open() == Level::Benign) openedFiles_.push_back(file);
  }
}

void UpdateARMiscRecptWindow::closeFiles() {
  for (auto file = openedFiles_.rbegin(); file != openedFiles_.rend(); ++file) (*file)->Close();
  openedFiles_.clear();
}

void UpdateARMiscRecptWindow::readCompanySetUp() {
  SYSTEMSRecord company;
  if (ReadCompanySetUpInto(company) == SetUpRecord::Read) {
    companyCreditAccount_ = CLIP(company.MiscReceiptAccount.view());
    companyCashAccount_ = CLIP(company.CashAccount.view());
    cardProcessor_ = company.CREDITCARDSYSTEM;
  }
}

// A stored receipt shows who paid it and what it credits.
void UpdateARMiscRecptWindow::showStoredReceipt() {
  if (ARRB.CUSTOMERID == 0) {
    RECEIPTSOURCE = "N";
    enableCustomerControls(false);
    KeepNonCustomerChoice = true;
  } else {
    RECEIPTSOURCE = "C";
    enableCustomerControls(true);
    ENTEREDCUSTOMER = std::to_string(ARRB.CUSTOMERID);
    CLEAR(ARCUST);
    ARC.CustomerID = ARRB.CUSTOMERID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    LOCALCUSTOMER = ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
  }
  CREDITTYPE = std::string(MiscReceiptCreditType(ARRB.JOBID.view(), ARRB.COSTCODE.view()));
}

void UpdateARMiscRecptWindow::enableCustomerControls(bool customer) {
  for (const char* use : {"?ENTEREDCUSTOMER", "?CALLLOOKUP", "?LOCALCUSTOMER"}) QuickWindow[use].disabled = !customer;
  QuickWindow["?ARRB:MiscSource"].disabled = customer;
}

// Whenever the framework primes a receipt: on opening an insert and after
// each saved one. The source and credit type stay as the last receipt had them.
void UpdateARMiscRecptWindow::PRIMEFIELDS() {
  ReceiptListShared& shared = CurrentReceiptList();
  ARRB.MISCRECEIPT = 1;
  ARRB.DepositRef = shared.DefaultDepositRef;
  ARRB.BATCHID = ARBR.BATCHID;
  ARRB.CREDITACCOUNT = companyCreditAccount_;
  // A new miscellaneous receipt is always dated today.
  ARRB.RECEIPTDATE = TODAY();
  ARRB.GLACCOUNT = CLIP(ARBR.DefaultAccount.view()).empty() ? companyCashAccount_ : CLIP(ARBR.DefaultAccount.view());
  MiscReceiptSaved = false;
}

// After a receipt is saved in a form that stays open: the next one starts
// without a customer, with its own (empty) attachments and notes.
void UpdateARMiscRecptWindow::PRIMENEXTINSERT() {
  ENTEREDCUSTOMER = "";
  LOCALCUSTOMER = "";
  showCreditControls();
  showDescriptions();
  Tabs.FollowReceipt();
  SELECT(control("?ENTEREDCUSTOMER"));
}

int UpdateARMiscRecptWindow::Ask() {
  QuickWindow.title = ReceiptFormTitle(Request, ARBR.BATCHID, ARBR.Description.view());
  return FrameWindowManager::Ask();
}

int UpdateARMiscRecptWindow::Run(int number, int request) {
  using namespace UpdateARMiscRecptInternal;
  if (Request == ViewRecord) return RequestCancelled;
  for (const NumberedProcedure& p : numberedProcedures) {
    if (p.number != number) continue;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure(p.name);
    return GLOBALRESPONSE;
  }
  return RequestCancelled;
}

// ---- closing ----

int UpdateARMiscRecptWindow::Kill() {
  if (Dead) return Level::Notify;
  removeUnsavedAttachments();
  int level = FrameWindowManager::Kill();
  closeFiles();
  return level;
}

void UpdateARMiscRecpt() {
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarrcp", "P315$QUICKWINDOW");
  UpdateARMiscRecptWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateARMiscRecpt);

}  // namespace kv
