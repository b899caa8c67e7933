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

namespace kv {

namespace UpdateARMiscRecptInternal {

constexpr NumberedReceiptProcedure numberedProcedures[] = {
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

constexpr LookupButton lookups[] = {{"?ENTEREDCUSTOMER", "?CALLLOOKUP"},
                                    {"?ARRB:GLACCOUNT", "?CALLLOOKUP:2"},
                                    {"?ARRB:JOBID", "?CALLLOOKUP:3"},
                                    {"?ARRB:CREDITACCOUNT", "?CALLLOOKUP:4"},
                                    {"?ARRB:COSTCODE", "?CALLLOOKUP:5"}};

constexpr ReceiptFormDesign design{"UpdateARMiscRecpt",
                                   ReceiptFormKind::Miscellaneous,
                                   UpdateARMiscRecptWindow::AttachmentForm,
                                   UpdateARMiscRecptWindow::NoteForm,
                                   numberedProcedures,
                                   historyControls,
                                   lookups,
                                   "html/AR_Receipt_Entry.htm#ar_insert_or_change_a_misc_receipt",
                                   "' has already |been used for a deposit to checking account ",
                                   ".|The same deposit reference number cannot be used for |deposits to two different "
                                   "accounts."};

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
    : ReceiptEntryForm(UpdateARMiscRecptInternal::design, window, navigation) {
  bindNames();
}

void UpdateARMiscRecptWindow::bindNames() {
  Names.bindVariable("RECEIPTSOURCE", RECEIPTSOURCE);
  Names.bindVariable("CREDITTYPE", CREDITTYPE);
  Names.bindVariable("LOC:CHECKINGDESC", CHECKINGDESC);
  Names.bindVariable("LOC:CREDITDESC", CREDITDESC);
  Names.bindVariable("LOC:CODEDESC", CODEDESC);
}

std::string UpdateARMiscRecptWindow::creditType() const { return CLIP(CREDITTYPE.view()); }

// ---- opening ----

int UpdateARMiscRecptWindow::Init() {
  using namespace UpdateARMiscRecptInternal;
  // Miscellaneous receipts come in runs: after each save the form stays
  // open on the next receipt until the clerk cancels or closes it.
  if (int level = openReceipt(savedReceipt, true)) return level;
  if (Request == DeleteRecord) {
    // The receipts list has removed everything else of the receipt; the
    // form only takes the record away, without showing its window.
    Response = DELETEACTION() == Level::Benign ? RequestCompleted : RequestCancelled;
    return Level::Notify;
  }
  openReceiptWindow({"?ARRB:Description"});
  SetUpLetterCase({control("?ARRB:MiscSource"), control("?ARRB:DepositRef")}, "DEF");
  showCardButton();
  if (!Tabs.SetUp(Request == ViewRecord)) return Level::Notify;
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
  ReceiptSaved = false;
  if (Request == InsertRecord) SELECT(control("?ENTEREDCUSTOMER"));
  return Level::Benign;
}

bool UpdateARMiscRecptWindow::openFiles() {
  return openEach({&RELATE::ARRCPTB, &RELATE::ARBATCHR, &RELATE::ARCUST, &RELATE::ARINV, &RELATE::GLMASTER,
                   &RELATE::JCHEADER, &RELATE::JCCOST, &RELATE::IMAGES, &RELATE::NOTES, &RELATE::SYSTEMS});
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
    showCustomerName();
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
  primeFromBatch(companyCashAccount_);
  ARRB.MISCRECEIPT = 1;
  ARRB.CREDITACCOUNT = companyCreditAccount_;
  // A new miscellaneous receipt is always dated today.
  ARRB.RECEIPTDATE = TODAY();
  ReceiptSaved = false;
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

void UpdateARMiscRecpt() {
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarrcp", "P315$QUICKWINDOW");
  UpdateARMiscRecptWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateARMiscRecpt);

}  // namespace kv
