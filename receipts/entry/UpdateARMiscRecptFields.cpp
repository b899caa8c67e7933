// What the miscellaneous receipt form does with each field accepted: the
// payer (a customer typed by number or the start of a name, or a
// non-customer), the accounts, the job and its cost code with their pick
// lists, and the credit type that decides which of them show.
#include <algorithm>

#include "invoices/entry/InvoiceFormControls.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/ReceiptJobSearch.h"
#include "receipts/entry/ReceiptListShared.h"
#include "receipts/entry/UpdateARMiscRecpt.h"
#include "siblings/JobSearch.h"

namespace kv {

namespace UpdateARMiscRecptFieldsInternal {

std::string accountDescription(std::string_view account) {
  if (CLIP(account).empty()) return {};
  GLMASTERRecord kept = GLM;
  CLEAR(GLMASTER);
  GLM.Account = account;
  GET(GLMASTER, GLM.KEYACCOUNT);
  std::string text = ERRORCODE() == 0 ? SUB(GLM.Description.view(), 1, 30) : std::string();
  GLM = kept;
  return text;
}

std::string jobName(std::string_view jobID) {
  if (CLIP(jobID).empty()) return {};
  CLEAR(JCHEADER);
  JCH.JobID = jobID;
  GET(JCHEADER, JCH.KEYJOBID);
  return ERRORCODE() == 0 ? SUB(JCH.JobName.view(), 1, 30) : std::string();
}

std::string costCodeDescription(std::string_view jobID, std::string_view costCode) {
  if (CLIP(costCode).empty()) return {};
  JCCOSTRecord kept = JCC;
  CLEAR(JCCOST);
  JCC.RecordID = JobCostKey(jobID, costCode, COSTCODELEN);
  GET(JCCOST, JCC.KEYRECORDID);
  std::string text = ERRORCODE() == 0 ? SUB(JCC.Description.view(), 1, 30) : std::string();
  JCC = kept;
  return text;
}

}  // namespace UpdateARMiscRecptFieldsInternal

// The save's pass over every field looks nothing up; the credit type
// still decides what the receipt keeps.
void UpdateARMiscRecptWindow::takeFieldInSavePass(int field) {
  if (field == control("?CREDITTYPE")) creditTypeAccepted();
}

int UpdateARMiscRecptWindow::takeFieldAccepted(int field) {
  if (field == control("?RECEIPTSOURCE")) {
    sourceChosen();
  } else if (field == control("?ENTEREDCUSTOMER")) {
    customerEntered();
  } else if (field == control("?CALLLOOKUP")) {
    CLEAR(ARCUST);
    ARC.CustomerID = ARRB.CUSTOMERID;
    if (customerPicked()) customerAccepted();
  } else if (field == control("?ARRB:GLACCOUNT") || field == control("?CALLLOOKUP:2")) {
    if (!lookUpAccount(ARRB.GLACCOUNT, control("?ARRB:GLACCOUNT"), field == control("?CALLLOOKUP:2"))) {
      return Level::Notify;
    }
  } else if (field == control("?ARRB:CREDITACCOUNT") || field == control("?CALLLOOKUP:4")) {
    if (!lookUpAccount(ARRB.CREDITACCOUNT, control("?ARRB:CREDITACCOUNT"), field == control("?CALLLOOKUP:4"))) {
      return Level::Notify;
    }
  } else if (field == control("?ARRB:JOBID") || field == control("?CALLLOOKUP:3")) {
    if (!lookUpJob(field == control("?CALLLOOKUP:3"))) return Level::Notify;
  } else if (field == control("?ARRB:COSTCODE") || field == control("?CALLLOOKUP:5")) {
    if (!lookUpCostCode(field == control("?CALLLOOKUP:5"))) return Level::Notify;
  } else if (field == control("?CREDITTYPE")) {
    creditTypeAccepted();
  } else if (field == control("?CALENDAR")) {
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", ARRB.RECEIPTDATE) == RequestCompleted) {
      ARRB.RECEIPTDATE = static_cast<LONG>(calendar.SelectedDate);
      CurrentReceiptList().DefaultReceiptDate = ARRB.RECEIPTDATE;
    }
  } else if (field == control("?CARDBUTTON")) {
    Card.Pressed(Request, nonCustomer());
  }
  showDescriptions();
  QuickWindow.display();
  return Level::Benign;
}

int UpdateARMiscRecptWindow::TAKESELECTED() {
  // The cost-code pick list shows the codes of the receipt's job.
  if (FIELD() == control("?ARRB:COSTCODE")) JOBFIELD = ARRB.JOBID.view();
  // A non-customer receipt opened for change stays one when the focus first
  // passes over "Existing Customer".
  if (FIELD() == control("?RECEIPTSOURCE:RADIO1") && KeepNonCustomerChoice) {
    KeepNonCustomerChoice = false;
    SELECT(control("?RECEIPTSOURCE:RADIO2"));
  }
  return FrameWindowManager::TAKESELECTED();
}

// ---- the payer ----

void UpdateARMiscRecptWindow::sourceChosen() {
  KeepNonCustomerChoice = false;
  if (nonCustomer()) {
    enableCustomerControls(false);
    ARRB.CUSTOMERID = 0;
    ENTEREDCUSTOMER = "";
    LOCALCUSTOMER = "";
    CLEAR(ARCUST);
    SELECT(control("?ARRB:MiscSource"));
  } else {
    enableCustomerControls(true);
    ARRB.MiscSource = "";
    SELECT(control("?ENTEREDCUSTOMER"));
  }
}

// A number is the customer's ID; a text is the start of a name: one match
// takes that customer, several open the customer pick list on the first,
// and none opens it as well (never a made-up customer number).
void UpdateARMiscRecptWindow::customerEntered() {
  if (customerNumberEntered()) {
    if (ARRB.CUSTOMERID == 0) LOCALCUSTOMER = "";
    else customerAccepted();
    return;
  }
  ARCUSTRecord first{};
  const int matches = customersNamed(CLIP(ENTEREDCUSTOMER.view()), first);
  if (matches == 1) {
    ARRB.CUSTOMERID = first.CustomerID;
    customerAccepted();
    return;
  }
  if (matches > 1) ARC = first;
  else CLEAR(ARCUST);
  if (customerPicked()) customerAccepted();
  else SELECT(control("?ENTEREDCUSTOMER"));
}

// The customer is set: its name shown, its open invoices warned of, and its
// income account proposed as the account credited.
bool UpdateARMiscRecptWindow::customerAccepted() {
  CLEAR(ARCUST);
  ARC.CustomerID = ARRB.CUSTOMERID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) {
    CLEAR(ARCUST);
    if (!customerPicked()) {
      SELECT(control("?ENTEREDCUSTOMER"));
      return false;
    }
  }
  ARCUSTRecord customer = ARC;
  ENTEREDCUSTOMER = std::to_string(ARRB.CUSTOMERID);
  LOCALCUSTOMER = CLIP(customer.CustomerName.view());
  QuickWindow.display();
  warnOfOpenInvoices();
  ARC = customer;
  // A job's own income account is not overridden: the customer's only
  // stands for the account credited on a ledger-account receipt.
  if (!CLIP(customer.IncomeAccount.view()).empty() && creditType() == CreditToAccount) {
    ARRB.CREDITACCOUNT = customer.IncomeAccount.view();
  }
  showDescriptions();
  QuickWindow.display();
  return true;
}

// ---- accounts, job and cost code ----

// An account typed is put in its standard form and looked up; one not on
// file opens the pick list, and cancelling it keeps the cursor there.
bool UpdateARMiscRecptWindow::lookUpAccount(STRING<12>& account, int field, bool fromButton) {
  if (fromButton) {
    if (field == control("?ARRB:GLACCOUNT")) {
      REPORTFILTER = "Checking Accounts";
      JOBFIELD = ARRB.JOBID.view();
    }
  } else {
    account = EDITACCOUNTNUM(account.view());
    if (CLIP(account.view()).empty()) return true;
    CLEAR(GLMASTER);
    GLM.Account = account.view();
    GET(GLMASTER, GLM.KEYACCOUNT);
    if (ERRORCODE() == 0) return true;
  }
  CLEAR(GLMASTER);
  GLM.Account = account.view();
  if (Run(AccountPickList, SelectRecord) == RequestCompleted) {
    account = GLM.Account.view();
    return true;
  }
  if (!fromButton) SELECT(field);
  return fromButton;
}

// A job typed by the start of its ID or part of its name is searched for;
// a job that matches nothing opens the job pick list (it is never made up
// by filling the typed text with zeros).
bool UpdateARMiscRecptWindow::lookUpJob(bool fromButton) {
  if (!fromButton && CLIP(ARRB.JOBID.view()).empty()) {
    JOBFIELD = "";
    return true;
  }
  if (!fromButton) SearchReceiptJob(QuickWindow);
  CLEAR(JCHEADER);
  JCH.JobID = ARRB.JOBID.view();
  GET(JCHEADER, JCH.KEYJOBID);
  bool found = ERRORCODE() == 0;
  if (fromButton || !found) {
    if (Run(JobPickList, SelectRecord) != RequestCompleted) {
      SELECT(control("?ARRB:JOBID"));
      return fromButton;
    }
    ARRB.JOBID = JCH.JobID.view();
  }
  CLEAR(JCHEADER);
  JCH.JobID = ARRB.JOBID.view();
  GET(JCHEADER, JCH.KEYJOBID);
  ARRB.CREDITACCOUNT = ERRORCODE() == 0 ? JCH.IncomeControl.view() : std::string_view();
  JOBFIELD = ARRB.JOBID.view();
  return true;
}

bool UpdateARMiscRecptWindow::lookUpCostCode(bool fromButton) {
  JOBFIELD = ARRB.JOBID.view();
  if (!fromButton) {
    if (CLIP(ARRB.COSTCODE.view()).empty()) return true;
    CLEAR(JCCOST);
    JCC.RecordID = JobCostKey(ARRB.JOBID.view(), ARRB.COSTCODE.view(), COSTCODELEN);
    GET(JCCOST, JCC.KEYRECORDID);
    if (ERRORCODE() == 0) return true;
  }
  if (Run(CostCodePickList, SelectRecord) == RequestCompleted) {
    // The code part at its length, then the cost type: as the job-cost key reads it.
    const std::size_t length = COSTCODELEN > 0 && COSTCODELEN <= 10 ? COSTCODELEN : 10;
    ARRB.COSTCODE = LEFT(CLIP(JCC.CostCode.view()), length) + CLIP(JCC.CostType.view());
    return true;
  }
  if (!fromButton) SELECT(control("?ARRB:COSTCODE"));
  return fromButton;
}

// Only the ledger-account type clears what the others entered; a cost code
// kept under "Job Income" makes the receipt a cost-code one again.
void UpdateARMiscRecptWindow::creditTypeAccepted() {
  CREDITDESC = "";
  CODEDESC = "";
  if (creditType() == CreditToAccount) {
    ARRB.JOBID = "";
    if (!inAcceptAllPass()) ARRB.CREDITACCOUNT = "";
  }
  showCreditControls();
  showDescriptions();
}

void UpdateARMiscRecptWindow::showCreditControls() {
  const std::string type = creditType();
  const bool job = type == CreditToJobIncome || type == CreditToCostCode;
  for (const char* use : {"?ARRB:JOBID", "?ARRB:JOBID:PROMPT", "?CALLLOOKUP:3"}) QuickWindow[use].hidden = !job;
  for (const char* use : {"?ARRB:CREDITACCOUNT", "?ARRB:CREDITACCOUNT:PROMPT", "?CALLLOOKUP:4"}) {
    QuickWindow[use].hidden = job;
  }
  for (const char* use : {"?ARRB:COSTCODE", "?ARRB:COSTCODE:PROMPT", "?CALLLOOKUP:5", "?LOC:CODEDESC"}) {
    QuickWindow[use].hidden = type != CreditToCostCode;
  }
}

// The descriptions beside the accounts, job and cost code, and the tabs'
// captions in bold while the receipt has attachments or notes.
void UpdateARMiscRecptWindow::showDescriptions() {
  using namespace UpdateARMiscRecptFieldsInternal;
  CHECKINGDESC = accountDescription(ARRB.GLACCOUNT.view());
  const std::string type = creditType();
  CREDITDESC = type == CreditToAccount ? accountDescription(ARRB.CREDITACCOUNT.view()) : jobName(ARRB.JOBID.view());
  CODEDESC = type == CreditToCostCode ? costCodeDescription(ARRB.JOBID.view(), ARRB.COSTCODE.view()) : std::string();
  Tabs.ShowTabCaptions();
}

}  // namespace kv
