// What the invoice receipt form does with each field accepted and each
// button of its open-invoice list: the customer typed by number or name,
// the accounts and the job with their pick lists, the amounts with the
// automatic distribution, and reconciling rows by button or by the
// reconcile invoice window.
#include <algorithm>

#include "customers/ActiveCustomerList.h"
#include "frame/UserListFormat.h"
#include "invoices/entry/ImportantNotes.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/POPUPCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/ReceiptJobSearch.h"
#include "receipts/entry/ReceiptListShared.h"
#include "receipts/entry/UpdateARRecpt.h"
#include "siblings/JobSearch.h"

namespace kv {

// The save's pass over every field changes nothing; only the figures not
// yet reconciled are brought up to date.
void UpdateARRecptWindow::takeFieldInSavePass(int field) {
  if (field == control("?ARRB:DISCOUNTTAKEN")) recalcUnreconciled();
}

int UpdateARRecptWindow::takeFieldAccepted(int field) {
  if (field == control("?ENTEREDCUSTOMER")) {
    customerEntered();
  } else if (field == control("?LOCALCUSTOMER")) {
    customerNameChosen();
  } else if (field == control("?CALLLOOKUP")) {
    CLEAR(ARCUST);
    ARC.CustomerID = ARRB.CUSTOMERID;
    if (Run(CustomerPickList, SelectRecord) == RequestCompleted) ARRB.CUSTOMERID = ARC.CustomerID;
    ENTEREDCUSTOMER = std::to_string(ARRB.CUSTOMERID);
    customerAccepted();
  } else if (field == control("?CARDBUTTON")) {
    Card.Pressed(Request, false);
  } else if (field == control("?MORECUSTOMER")) {
    showMoreCustomerInfo();
  } else if (field == control("?PRINTENVELOPE")) {
    REPORTFILTER = "ARCust    " + std::to_string(ARC.CustomerID);
    BROWSEENVELOPE();
  } else if (field == control("?ARRB:GLACCOUNT")) {
    if (!lookUpAccount(CheckingPickList, ARRB.GLACCOUNT, nullptr)) return Level::Notify;
  } else if (field == control("?CALLLOOKUP:2")) {
    lookUpAccount(CheckingPickList, ARRB.GLACCOUNT, "Checking Accounts");
  } else if (field == control("?ARRB:ARAccount") || field == control("?CALLLOOKUP:3")) {
    const char* filter = field == control("?CALLLOOKUP:3") ? "Receivable Accounts" : nullptr;
    if (!lookUpAccount(ARAccountPickList, ARRB.ARAccount, filter)) return Level::Notify;
    if (ARRB.CUSTOMERID != 0) {
      fillOpenInvoiceList();
      describeInvoiceFilter();
    }
  } else if (field == control("?CALENDAR")) {
    CALENDARCLASS calendar;
    LONG date = ARRB.RECEIPTDATE;
    if (calendar.Ask("Select a Date", date) == RequestCompleted) ARRB.RECEIPTDATE = static_cast<LONG>(calendar.SelectedDate);
  } else if (field == control("?ARRB:PROGRESSBILLINGRECEIPT")) {
    setReceiptListHeaders();
    showBillingControls();
    if (ARRB.CUSTOMERID != 0) fillOpenInvoiceList();
    describeInvoiceFilter();
    if (billing()) SELECT(control("?ARRB:JOBID"));
  } else if (field == control("?ARRB:JOBID") || field == control("?CALLLOOKUP:4")) {
    if (!lookUpJob()) return Level::Notify;
  } else if (field == control("?ARRB:AMOUNT")) {
    amountAccepted();
  } else if (field == control("?ARRB:DISCOUNTTAKEN")) {
    if (CurrentReceiptList().DistributionMode == 1) spreadDiscount();
    recalcUnreconciled();
  } else if (field == control("?ARRB:RETENTIONPAID")) {
    retentionAccepted();
  } else if (field == control("?REFRESHAMOUNTS")) {
    totalInvoiceList();
    ARRB.AMOUNT = Decimal(RECEIVEDTOTAL) + (billing() ? Decimal(DISCRETTOTAL) : Decimal());
    if (billing()) ARRB.RETENTIONPAID = DISCRETTOTAL;
    else ARRB.DISCOUNTTAKEN = DISCRETTOTAL;
    recalcUnreconciled();
  } else if (field == control("?SEARCHINVOICES")) {
    searchInvoicesByAmount();
  } else if (field == control("?RESETLIST")) {
    QuickWindow["?INVOICELIST"].headings = DesignedHeadings;
    ApplyListColumnFormat(QuickWindow["?INVOICELIST"].columnWidths, DesignedColumnFormat);
    setReceiptListHeaders();
  } else if (field == control("?INVOICELOCATOR")) {
    searchInvoiceNumber();
  } else if (field == control("?VIEWDETAILS")) {
    viewInvoiceDetails();
  } else if (field == control("?RECONCILE")) {
    reconcileRow(false);
  } else if (field == control("?UNRECONCILE")) {
    unreconcileRow(false);
  } else if (field == control("?CHANGEPAYMENT") || field == control("?INVOICELIST")) {
    changePaymentData();
  }
  QuickWindow.display();
  return Level::Benign;
}

// The open-invoice list's keys, mouse and headings; the keys both receipt
// forms take are the base's.
int UpdateARRecptWindow::TAKEFIELDEVENT() {
  const int field = FIELD();
  if (field == control("?INVOICELIST")) {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseRight) {
      invoiceListPopup();
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::Space) {
      OpenInvoices.Get(QuickWindow["?INVOICELIST"].selected);
      bool applied = !Decimal(OpenInvoices.TQRECEIVEDAMT).isZero() || !Decimal(OpenInvoices.TQDISCRETRECEIVED).isZero();
      if (applied) unreconcileRow(true);
      else reconcileRow(true);
      return Level::Notify;
    }
    if (EVENT() == Event::HeaderPressed) {
      int column = QuickWindow.headerColumn();
      if (column >= 2 && column <= 5) sortInvoiceList(column, (KEYCODE() & KeyCode::Shift) != 0);
      return Level::Notify;
    }
  }
  return ReceiptEntryForm::TAKEFIELDEVENT();
}

int UpdateARRecptWindow::TAKENEWSELECTION() {
  if (FIELD() == control("?INVOICELIST")) {
    int row = QuickWindow["?INVOICELIST"].selected;
    if (row > 0 && row <= OpenInvoices.Records()) OpenInvoices.Get(row);
  }
  return FrameWindowManager::TAKENEWSELECTION();
}

int UpdateARRecptWindow::TAKESELECTED() {
  // A new customer entry starts a new receipt's save afresh.
  if (FIELD() == control("?ENTEREDCUSTOMER")) ReceiptSaved = false;
  return FrameWindowManager::TAKESELECTED();
}

// ---- the customer ----

// A number is the customer's ID; a text is the start of a name: one match
// takes that customer; several put the first in the name list, which then
// has the focus for the clerk to choose among them; none opens the pick list.
void UpdateARRecptWindow::customerEntered() {
  if (customerNumberEntered()) {
    customerAccepted();
    return;
  }
  ARCUSTRecord first{};
  const int matches = customersNamed(CLIP(ENTEREDCUSTOMER.view()), first);
  if (matches == 0) {
    // No customer's name starts so: the clerk picks one, never a customer
    // that happens to have some stand-in number.
    CLEAR(ARCUST);
    if (customerPicked()) customerAccepted();
    else SELECT(control("?ENTEREDCUSTOMER"));
    return;
  }
  ARRB.CUSTOMERID = first.CustomerID;
  if (matches == 1) {
    customerAccepted();
    return;
  }
  ARC = first;
  ENTEREDCUSTOMER = std::to_string(first.CustomerID);
  LOCALCUSTOMER = CLIP(first.CustomerName.view());
  KeepChosenCustomer(first.CustomerID, first.CustomerName.view());
  showCustomerNames();
  QuickWindow.display();
  SELECT(control("?LOCALCUSTOMER"));
}

// A name chosen from the name list is the receipt's customer.
void UpdateARRecptWindow::customerNameChosen() {
  Queue<ActiveCustomerRow>& names = ActiveCustomers();
  int row = QuickWindow["?LOCALCUSTOMER"].selected;
  if (row < 1 || row > names.Records()) return;
  ARRB.CUSTOMERID = names.row(static_cast<std::size_t>(row)).CustomerID;
  customerAccepted();
}

// The name list holds the active customers, on the receipt's customer.
void UpdateARRecptWindow::showCustomerNames() {
  FillActiveCustomers();
  Queue<ActiveCustomerRow>& list = ActiveCustomers();
  Control& names = QuickWindow["?LOCALCUSTOMER"];
  names.choices.clear();
  names.choiceValues.clear();
  for (std::size_t r = 1; r <= list.records(); ++r) {
    names.choices.push_back(list.row(r).Name.str());
    names.choiceValues.push_back(list.row(r).Name.str());
  }
  names.selected = static_cast<int>(ActiveCustomerRowOf(ARRB.CUSTOMERID));
}

bool UpdateARRecptWindow::lookUpCustomer() {
  if (ARRB.CUSTOMERID == 0) return false;
  CLEAR(ARCUST);
  ARC.CustomerID = ARRB.CUSTOMERID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() == 0) return true;
  CLEAR(ARCUST);
  return customerPicked();
}

// The customer is set: its name and account shown, and its open invoices
// listed afresh after the snapshot of their marks.
void UpdateARRecptWindow::customerAccepted() {
  if (!lookUpCustomer()) {
    SELECT(control("?ENTEREDCUSTOMER"));
    return;
  }
  ENTEREDCUSTOMER = std::to_string(ARRB.CUSTOMERID);
  LOCALCUSTOMER = CLIP(ARC.CustomerName.view());
  KeepChosenCustomer(ARRB.CUSTOMERID, ARC.CustomerName.view());
  showCustomerNames();
  if (!CLIP(ARC.ARAccount.view()).empty() && CLIP(ARC.ARAccount.view()) != CLIP(ARRB.ARAccount.view())) {
    ARRB.ARAccount = ARC.ARAccount.view();
  }
  listCustomerInvoices();
  describeInvoiceFilter();
  QuickWindow["?SEARCHINVOICES"].hidden = true;
  QuickWindow["?REFRESHAMOUNTS"].hidden = false;
  QuickWindow.display();
  ShowImportantCustomerNotes(ARRB.CUSTOMERID, 'B');
  SELECT(control("?ARRB:DepositRef"));
}

// The right mouse button on the open-invoice list offers its buttons for
// the highlighted invoice.
void UpdateARRecptWindow::invoiceListPopup() {
  POPUPCLASS popup;
  popup.AddItem("&View Details of Highlighted Invoice", "View");
  popup.AddItem("&Reconcile Highlighted Invoice", "Reconcile");
  popup.AddItem("&Unreconcile Highlighted Invoice", "Unreconcile");
  popup.AddItem("&Change Payment Data for Highlighted Invoice", "Change");
  const std::pair<const char*, const char*> buttons[] = {
      {"View", "?VIEWDETAILS"}, {"Reconcile", "?RECONCILE"}, {"Unreconcile", "?UNRECONCILE"}, {"Change", "?CHANGEPAYMENT"}};
  std::string chosen = popup.Ask();
  for (const auto& [item, button] : buttons) {
    if (chosen == item) POST(Event::Accepted, control(button));
  }
}

void UpdateARRecptWindow::showMoreCustomerInfo() {
  std::string text = CLIP(ARC.CustomerName.view()) + "|" + CLIP(ARC.Address.view()) + "|";
  bool secondLine = !CLIP(ARC.Address2.view()).empty();
  if (secondLine) text += CLIP(ARC.Address2.view()) + "|";
  text += CLIP(ARC.City.view()) + ", " + ARC.State.str() + "  " + CLIP(ARC.Zip.view()) + "||Phone: " +
          CLIP(ARC.Phone.view()) + (secondLine ? "|Fax:   " : "|Fax:      ") + CLIP(ARC.Fax.view());
  MESSAGE(text, "Additional Customer Info");
}

// ---- accounts and the job ----

// A typed account must be on file, else the pick list offers the accounts;
// false when the user chose none. With `filter` (a lookup button) the pick
// list opens at once.
bool UpdateARRecptWindow::lookUpAccount(int pickList, STRING<12>& account, const char* filter) {
  if (!filter) {
    if (CLIP(account.view()).empty()) return true;
    CLEAR(GLMASTER);
    GLM.Account = account.view();
    GET(GLMASTER, GLM.KEYACCOUNT);
    if (ERRORCODE() == 0) return true;
  } else {
    REPORTFILTER = filter;
    CLEAR(GLMASTER);
    GLM.Account = account.view();
  }
  if (Run(pickList, SelectRecord) == RequestCompleted) {
    account = GLM.Account.view();
    return true;
  }
  SELECT(control(pickList == CheckingPickList ? "?ARRB:GLACCOUNT" : "?ARRB:ARAccount"));
  return false;
}

// A job typed by the start of its ID or part of its name is searched for;
// the receipt's invoices are listed for it, and a receipt without a
// customer takes the job's.
bool UpdateARRecptWindow::lookUpJob() {
  const bool button = ACCEPTED() == control("?CALLLOOKUP:4");
  if (!button && !CLIP(ARRB.JOBID.view()).empty()) SearchReceiptJob(QuickWindow);
  CLEAR(JCHEADER);
  JCH.JobID = ARRB.JOBID.view();
  GET(JCHEADER, JCH.KEYJOBID);
  bool found = ERRORCODE() == 0 && !CLIP(ARRB.JOBID.view()).empty();
  if (button || (!found && !CLIP(ARRB.JOBID.view()).empty())) {
    if (Run(JobPickList, SelectRecord) != RequestCompleted) {
      SELECT(control("?ARRB:JOBID"));
      return false;
    }
    ARRB.JOBID = JCH.JobID.view();
  }
  if (ARRB.CUSTOMERID == 0 && JCH.CustomerID != 0) {
    ARRB.CUSTOMERID = JCH.CustomerID;
    customerAccepted();
  } else if (ARRB.CUSTOMERID != 0) {
    fillOpenInvoiceList();
  }
  describeInvoiceFilter();
  QuickWindow.display();
  if (!CLIP(ARRB.JOBID.view()).empty()) {
    CLEAR(JCHEADER);
    JCH.JobID = ARRB.JOBID.view();
    GET(JCHEADER, JCH.KEYJOBID);
    if (ERRORCODE() == 0) ShowImportantJobNotesWithName(JCH.JobID.view(), JCH.JobName.view(), 'H');
  }
  SELECT(control("?ARRB:AMOUNT"));
  return true;
}

void UpdateARRecptWindow::showBillingControls() {
  const bool on = billing();
  QuickWindow["?ARRB:DISCOUNTTAKEN"].hidden = on;
  QuickWindow["?ARRB:DISCOUNTTAKEN:PROMPT"].hidden = on;
  QuickWindow["?ARRB:RETENTIONPAID"].hidden = !on;
  QuickWindow["?ARRB:RETENTIONPAID:PROMPT"].hidden = !on;
  bool jobLocked = !on || Request != InsertRecord;
  for (const char* job : {"?ARRB:JOBID", "?ARRB:JOBID:PROMPT", "?CALLLOOKUP:4"}) QuickWindow[job].disabled = jobLocked;
}

// ---- the amounts ----

void UpdateARRecptWindow::amountAccepted() {
  if (ARRB.CUSTOMERID == 0) {
    searchInvoicesByAmount();
    return;
  }
  recalcUnreconciled();
  if (!anythingApplied() && CurrentReceiptList().DistributionMode != 0) distributeReceipt();
}

void UpdateARRecptWindow::retentionAccepted() {
  if (!RetentionReset) {
    RetentionReset = true;
    resetRetentionApplications();
    if (!anythingApplied() && CurrentReceiptList().DistributionMode != 0) {
      distributeReceipt();
      distributeRetention();
    }
  }
  recalcUnreconciled();
}

// ---- the list's buttons ----

bool UpdateARRecptWindow::rowAccountMismatch() {
  if (CLIP(OpenInvoices.TQARACCOUNT.view()) == CLIP(ARRB.ARAccount.view())) return false;
  MESSAGE("This invoice was posted to a different AR Account|than the current receipt. It can only be reconciled|"
          "with a receipt posted to account " +
              CLIP(OpenInvoices.TQARACCOUNT.view()) + ".",
          "AR Account Mismatch", Icon::Asterisk);
  return true;
}

// The highlighted row takes what remains open, less the discount it still
// offers when that has not expired; a receipt with less left to apply pays
// that part of it (ReconcileRowWithin), and one with nothing left asks.
void UpdateARRecptWindow::reconcileRow(bool advance) {
  int selected = QuickWindow["?INVOICELIST"].selected;
  if (refusedReadOnly() || selected < 1 || selected > OpenInvoices.Records()) return;
  OpenInvoices.Get(selected);
  if (rowAccountMismatch()) return;
  if (Decimal(OpenInvoices.TQRECEIVEDAMT).isZero() && Decimal(OpenInvoices.TQDISCRETRECEIVED).isZero()) {
    if (!readRowInvoice()) return;
    recalcUnreconciled();
    OpenInvoices.Get(selected);
    ReconcileRowTake whole = ReconcileWholeRow(ARI, OpenInvoices.TQREMAININGAMOUNT, OpenInvoices.TQDISCRETAMT, TODAY());
    ReconcileRowChoice choice = ReconcileRowWithin(whole, ARRB.AMOUNT, AMOUNTNOTYETRECONCILED);
    if (choice.asks && !ReconcileWholeRowAnyway(OpenInvoices, ARRB.AMOUNT)) return;
    TakeOnRow(OpenInvoices, choice.take);
    OpenInvoices.TQWRITEOFF = Decimal();
    putRow();
    applyInvoiceRow();
  }
  if (advance) {
    int next = selected >= OpenInvoices.Records() ? 1 : selected + 1;
    QuickWindow["?INVOICELIST"].selected = next;
    OpenInvoices.Get(next);
  }
}

void UpdateARRecptWindow::unreconcileRow(bool advance) {
  int selected = QuickWindow["?INVOICELIST"].selected;
  if (refusedReadOnly() || selected < 1 || selected > OpenInvoices.Records()) return;
  OpenInvoices.Get(selected);
  if (rowAccountMismatch()) return;
  Decimal received = OpenInvoices.TQRECEIVEDAMT, discRet = OpenInvoices.TQDISCRETRECEIVED;
  if (!received.isZero() || !discRet.isZero()) {
    OpenInvoices.TQREMAININGAMOUNT = Decimal(OpenInvoices.TQREMAININGAMOUNT) + received;
    if (!CLIP(OpenInvoices.TQJOBID.view()).empty()) {
      OpenInvoices.TQRETREMAINING = Decimal(OpenInvoices.TQRETREMAINING) + discRet;
      OpenInvoices.TQDISCEXPIRES = RetentionText(OpenInvoices.TQRETREMAINING);
    } else {
      OpenInvoices.TQREMAININGAMOUNT = Decimal(OpenInvoices.TQREMAININGAMOUNT) + discRet;
    }
    OpenInvoices.TQRECEIVEDAMT = Decimal();
    OpenInvoices.TQDISCRETRECEIVED = Decimal();
    OpenInvoices.TQWRITEOFF = Decimal();
    putRow();
    applyInvoiceRow();
  }
  if (advance) {
    int next = selected >= OpenInvoices.Records() ? 1 : selected + 1;
    QuickWindow["?INVOICELIST"].selected = next;
    OpenInvoices.Get(next);
  }
}

// The reconcile invoice window, row after row while the user goes on with
// "Next Invoice".
void UpdateARRecptWindow::changePaymentData() {
  int selected = QuickWindow["?INVOICELIST"].selected;
  if (refusedReadOnly() || selected < 1 || selected > OpenInvoices.Records()) return;
  OpenInvoices.Get(selected);
  if (rowAccountMismatch()) return;
  for (;;) {
    OpenInvoiceRow row = OpenInvoices;
    ReconcileHandOff handOff{&row, billing(), false, AMOUNTNOTYETRECONCILED};
    {
      ReconcileHandOffScope scope(handOff);
      CallProcedure("UpdateReceiptItem");
    }
    if (handOff.changed) {
      static_cast<OpenInvoiceRow&>(OpenInvoices) = row;
      putRow();
      if (!applyInvoiceRow()) return;
    }
    if (handOff.stop || selected >= OpenInvoices.Records()) break;
    ++selected;
    QuickWindow["?INVOICELIST"].selected = selected;
    OpenInvoices.Get(selected);
    if (rowAccountMismatch()) break;
  }
  recalcUnreconciled();
}

void UpdateARRecptWindow::searchInvoiceNumber() {
  std::string typed = UPPER(CLIP(INVOICELOCATOR.view()));
  for (long i = 1; i <= OpenInvoices.Records(); ++i) {
    OpenInvoices.Get(i);
    if (UPPER(CLIP(OpenInvoices.TQINVOICENO.view())).rfind(typed, 0) == 0) {
      QuickWindow["?INVOICELIST"].selected = static_cast<int>(i);
      SELECT(control("?INVOICELOCATOR"));
      return;
    }
  }
  MESSAGE("Invoice number " + CLIP(INVOICELOCATOR.view()) + " not found.", "Invoice Not Found", Icon::Asterisk);
  SELECT(control("?INVOICELOCATOR"));
}

void UpdateARRecptWindow::viewInvoiceDetails() {
  int selected = QuickWindow["?INVOICELIST"].selected;
  if (selected < 1 || selected > OpenInvoices.Records()) return;
  OpenInvoices.Get(selected);
  if (!readRowInvoice()) return;
  GLOBALREQUEST = ChangeRecord;
  OVVIEWARINV();
}

// The invoice the user picks by amount gives the receipt its customer and,
// for a job's invoice, its job.
void UpdateARRecptWindow::searchInvoicesByAmount() {
  DECIMALVARIABLE = Decimal(ARRB.AMOUNT);
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("OpenInvoiceSearch");
  if (GLOBALRESPONSE != RequestCompleted) return;
  ARINVRecord chosen = ARI;
  if (!CLIP(chosen.JobID.view()).empty() && Request == InsertRecord) {
    ARRB.PROGRESSBILLINGRECEIPT = 1;
    ARRB.JOBID = chosen.JobID.view();
    setReceiptListHeaders();
    showBillingControls();
  }
  ARRB.CUSTOMERID = chosen.CustomerID;
  ENTEREDCUSTOMER = std::to_string(ARRB.CUSTOMERID);
  customerAccepted();
  if (!anythingApplied() && CurrentReceiptList().DistributionMode != 0) distributeReceipt();
}

}  // namespace kv
