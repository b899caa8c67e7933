// The customer, job and header fields of the trade invoice form: the customer
// by number or by the start of its name, the customer details and envelope,
// the job with its search, its customer and its defaults, the ledger
// accounts, the pre-paid switch, the dates, the ship-to sources, the wizard
// buttons, help and the lien waiver.
//
// Look-ups, questions and defaults wait while the framework re-accepts every
// field before a save; in view mode no pick list opens and nothing is
// written.
#include <algorithm>

#include "frame/CompanySetUp.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "invoices/entry/ImportantNotes.h"
#include "invoices/entry/UpdateARInv.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/TermsDates.h"
#include "siblings/JobSearch.h"

namespace kv {

namespace UpdateARInvFieldsInternal {

// The form's pick lists by number.
constexpr int JobPickList = 2;
constexpr int IncomeAccountPickList = 3;
constexpr int ReceivablesAccountPickList = 4;
constexpr int CashAccountPickList = 5;
constexpr int ShipToJobPickList = 6;
constexpr int VendorPickList = 7;
constexpr int ShipToCustomerPickList = 8;

// The job ID of a search line "ID - Name", at most a job ID long.
std::string jobIDOfLine(std::string_view line, int jobIdLength) {
  std::string_view id = line.substr(0, line.find(" - "));
  return CLIP(id.substr(0, static_cast<std::size_t>(std::max(jobIdLength, 0))));
}

// Every line of the invoice whose income account differs gets the account.
// A line that cannot be written is told and the others go on. The line
// buffer is the form's and is given back as it was.
void giveLinesAccount(ULONG invoiceID, const STRING<12>& account) {
  ARDETBRecord kept = ARDB;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&] {
    if (ARDB.IncomeAccount == account) return;
    ARDB.IncomeAccount = account;
    if (ACCESS::ARDETB.TryUpdate() != Level::Benign) MESSAGE(ERROR() + " Saving ARDetB", "", Icon::Hand);
  });
  if (scan.failed()) MESSAGE(ErrorDescription() + " reading ARDetB", "Invoice Lines", Icon::Hand);
  ARDB = kept;
}

}  // namespace UpdateARInvFieldsInternal

// ---- the handlers ----

int UpdateARInvWindow::takeHeaderFieldAccepted(int field) {
  static const FieldAction<UpdateARInvWindow> actions[] = {
      {"?ENTEREDCUSTOMER", &UpdateARInvWindow::enteredCustomerAccepted},
      {"?ARIB:CUSTOMERID", &UpdateARInvWindow::customerIDAccepted},
      {"?CALLLOOKUP", &UpdateARInvWindow::customerLookupPressed},
      {"?LOCALCUSTOMERNAME", &UpdateARInvWindow::customerNameChosen},
      {"?MOREBUTTON", &UpdateARInvWindow::showCustomerDetails},
      {"?PRINTENVELOPE", &UpdateARInvWindow::printEnvelope},
      {"?ARIB:JOBID", &UpdateARInvWindow::jobIDAccepted},
      {"?CALLLOOKUP:2", &UpdateARInvWindow::jobLookupPressed},
      {"?ARIB:INCOMEACCOUNT", &UpdateARInvWindow::incomeAccountAccepted},
      {"?ARIB:ARACCOUNT", &UpdateARInvWindow::receivablesAccountAccepted},
      {"?ARIB:CHECKINGACCOUNT", &UpdateARInvWindow::cashAccountAccepted},
      {"?CALLLOOKUP:7", &UpdateARInvWindow::incomeAccountLookupPressed},
      {"?CALLLOOKUP:9", &UpdateARInvWindow::receivablesAccountLookupPressed},
      {"?CALLLOOKUP:8", &UpdateARInvWindow::cashAccountLookupPressed},
      {"?ARIB:PREPAID", &UpdateARInvWindow::prepaidAccepted},
      {"?ARIB:INVOICEDATE", &UpdateARInvWindow::invoiceDateAccepted},
      {"?POPCALENDAR", &UpdateARInvWindow::invoiceDateCalendar},
      {"?POPCALENDAR:3", &UpdateARInvWindow::paidDateCalendar},
      {"?POPCALENDAR:2", &UpdateARInvWindow::dueDateCalendar},
      {"?POPCALENDAR:4", &UpdateARInvWindow::discountExpiryCalendar},
      {"?ARIB:SHIPTOJOB", &UpdateARInvWindow::shipToJobAccepted},
      {"?CALLLOOKUP:3", &UpdateARInvWindow::shipToJobLookupPressed},
      {"?ARIB:SHIPTOVENDOR", &UpdateARInvWindow::shipToVendorAccepted},
      {"?CALLLOOKUP:4", &UpdateARInvWindow::shipToVendorLookupPressed},
      {"?ARIB:SHIPTOCUSTOMER", &UpdateARInvWindow::shipToCustomerAccepted},
      {"?CALLLOOKUP:5", &UpdateARInvWindow::shipToCustomerLookupPressed},
      {"?ALTERNATE", &UpdateARInvWindow::alternateShipToPressed},
      {"?ENTRYWIZARD", &UpdateARInvWindow::entryWizardSwitched},
      {"?BACK", &UpdateARInvWindow::wizardBack},
      {"?NEXT", &UpdateARInvWindow::wizardNext},
      {"?HELP", &UpdateARInvWindow::helpPressed},
      {"?PRINTLIENWAIVER", &UpdateARInvWindow::printLienWaiver},
      {"?CREDITCARD", &UpdateARInvWindow::creditCardPressed},
  };
  return runFieldAction<UpdateARInvWindow>(*this, actions, field);
}

// ---- the customer ----

int UpdateARInvWindow::customerIDAccepted() {
  using namespace UpdateARInvFieldsInternal;
  if (inAcceptAllPass()) return Level::Benign;
  if (ARIB.CustomerID != 0) {
    CLEAR(ARCUST);
    ARC.CustomerID = ARIB.CustomerID;
    if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) return pickCustomerForField();
    Reset();
  }
  afterCustomerSet();
  return Level::Benign;
}

// The name search when the name list gains the focus while the typed
// customer is not the invoice's.
void UpdateARInvWindow::selectCustomerNameList() {
  showCustomerNames();
  std::string typed = CLIP(ENTEREDCUSTOMER.view());
  bool numberDiffers = IsCustomerNumberText(ENTEREDCUSTOMER.view())
                           ? CustomerNumberOfText(ENTEREDCUSTOMER.view()) != ARIB.CustomerID
                           : true;
  bool stale = ARIB.CustomerID == 0 ? !typed.empty() : numberDiffers;
  if (!stale) return;
  enteredCustomerAccepted();
  DISPLAY();
  if (SeveralMatches) {
    SeveralMatches = 0;
    PRESSKEY(KeyCode::Down);
  }
}

// ---- the job ----

// A typed job ID that names no job is searched as the start of job IDs,
// then within job names; several matches are offered below the field. The
// ID is then filled with zeros to the company's job-number length. False
// when the user chose none of the matches: the field has the focus again.
bool UpdateARInvWindow::searchJob(STRING<10>& jobID, int field) {
  using namespace UpdateARInvFieldsInternal;
  if (inAcceptAllPass() || jobID.empty()) return true;
  CLEAR(JCHEADER);
  JCH.JobID = jobID;
  if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) != Level::Benign) {
    std::vector<std::string> lines = JobSearchLines(EveryJobToSearch(), jobID.view());
    if (!lines.empty()) {
      // Several matches open the job list below the field; view mode opens
      // none.
      std::string chosen = lines.size() == 1 ? lines.front() : viewOnly() ? std::string() : showJobLines(lines, field);
      // The line's ID alone: a job ID shorter than the job-number length
      // must not take the start of the name with it.
      jobID = jobIDOfLine(chosen, JOBIDLEN);
      if (jobID.empty()) {
        SELECT(field);
        return false;
      }
    }
  }
  jobID = PaddedJobID(jobID.view(), JOBIDLEN);
  return true;
}

// The standard look-up of a job field: false when the pick list was
// cancelled (the field has the focus again).
bool UpdateARInvWindow::lookUpJob(STRING<10>& jobID, int field, int number) {
  if (inAcceptAllPass() || jobID.empty()) return true;
  CLEAR(JCHEADER);
  JCH.JobID = jobID;
  if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) == Level::Benign) return true;
  if (pickList(number) == RequestCompleted) {
    jobID = JCH.JobID;
    Reset();
    return true;
  }
  SELECT(field);
  return false;
}

int UpdateARInvWindow::jobIDAccepted() {
  using namespace UpdateARInvFieldsInternal;
  int field = control("?ARIB:JOBID");
  if (!searchJob(ARIB.JobID, field) || !lookUpJob(ARIB.JobID, field, JobPickList)) return Level::Notify;
  return afterJobLookedUp();
}

int UpdateARInvWindow::jobLookupPressed() {
  using namespace UpdateARInvFieldsInternal;
  Update();
  CLEAR(JCHEADER);
  JCH.JobID = ARIB.JobID;
  if (pickList(JobPickList) != RequestCompleted) {
    SELECT(control("?ARIB:JOBID"));
    return Level::Notify;
  }
  ARIB.JobID = JCH.JobID;
  Reset();
  return jobIDAccepted();
}

int UpdateARInvWindow::afterJobLookedUp() {
  bool customerFromJob = false;
  if (!ARIB.JobID.empty() && !inAcceptAllPass()) {
    if (ARIB.CustomerID == 0 && JCH.CustomerID != 0) {
      ARIB.CustomerID = JCH.CustomerID;
      customerFromJob = true;
    } else if (ARIB.CustomerID != JCH.CustomerID) {
      offerJobToCustomer();
    }
    if (!jobMayBeUsed()) {
      ARIB.JobID = "";
      showRetentionChoice();
      DISPLAY();
      SELECT(control("?ARIB:JOBID"));
      return Level::Notify;
    }
    ARIB.GLAccount = JCH.IncomeControl;
    ARIB.CostCode = "0000000000";
    if (JCH.TaxExempt && ARIB.TAXABLE == 1) {
      ARIB.TAXABLE = 0;
      taxableSwitch();
    }
  }
  if (!inAcceptAllPass()) takeJobDefaults();
  showRetentionChoice();
  if (!inAcceptAllPass() && !ARIB.JobID.empty()) ShowImportantJobNotes(ARIB.JobID.view());
  DISPLAY();
  if (customerFromJob) customerIDAccepted();
  return Level::Benign;
}

// The job's PO, work order and salesman where it has them, its income
// account for the invoice and every line, and its tax code. A cleared job
// leaves what the last job gave.
void UpdateARInvWindow::takeJobDefaults() {
  if (ARIB.JobID.empty()) return;
  CLEAR(JCHEADER);
  JCH.JobID = ARIB.JobID;
  if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) != Level::Benign) return;
  if (!JCH.DefaultPONumber.empty()) ARIB.PurchaseOrderID = JCH.DefaultPONumber;
  if (!JCH.WorkOrderNo.empty()) ARIB.WorkOrder = JCH.WorkOrderNo;
  if (!JCH.Salesman.empty()) ARIB.SalesRep = JCH.Salesman;
  ARIB.IncomeAccount = JCH.IncomeControl;
  giveLinesIncomeAccount();
  if (!JCH.TaxCode.empty()) {
    ARIB.TaxCode = JCH.TaxCode;
    taxByCode();
  }
}

// Retention is kept only on a job's invoices.
void UpdateARInvWindow::showRetentionChoice() {
  bool job = !ARIB.JobID.empty();
  QuickWindow["?DISCOUNTRETENTIONSELECTION:RADIO2"].disabled = !job;
  if (!job) {
    ARIB.RETENTION = 0;
    ARIB.RETENTIONRATE = 0;
  }
}

// ---- the accounts ----

void UpdateARInvWindow::giveLinesIncomeAccount() {
  using namespace UpdateARInvFieldsInternal;
  if (viewOnly()) return;
  giveLinesAccount(ARIB.InvoiceID, ARIB.IncomeAccount);
}

int UpdateARInvWindow::incomeAccountAccepted() {
  using namespace UpdateARInvFieldsInternal;
  ARIB.IncomeAccount = EDITACCOUNTNUM(ARIB.IncomeAccount.view());
  if (!lookUpAccount(ARIB.IncomeAccount, control("?ARIB:INCOMEACCOUNT"), IncomeAccountPickList)) {
    return Level::Notify;
  }
  if (!inAcceptAllPass()) giveLinesIncomeAccount();
  return Level::Benign;
}

int UpdateARInvWindow::receivablesAccountAccepted() {
  using namespace UpdateARInvFieldsInternal;
  ARIB.ARAccount = EDITACCOUNTNUM(ARIB.ARAccount.view());
  bool kept = lookUpAccount(ARIB.ARAccount, control("?ARIB:ARACCOUNT"), ReceivablesAccountPickList);
  return kept ? Level::Benign : Level::Notify;
}

int UpdateARInvWindow::cashAccountAccepted() {
  using namespace UpdateARInvFieldsInternal;
  bool kept = lookUpAccount(ARIB.CheckingAccount, control("?ARIB:CHECKINGACCOUNT"), CashAccountPickList);
  return kept ? Level::Benign : Level::Notify;
}

int UpdateARInvWindow::incomeAccountLookupPressed() {
  using namespace UpdateARInvFieldsInternal;
  accountLookupPressed(ARIB.IncomeAccount, IncomeAccountPickList, nullptr);
  return incomeAccountAccepted();
}

int UpdateARInvWindow::receivablesAccountLookupPressed() {
  using namespace UpdateARInvFieldsInternal;
  return accountLookupPressed(ARIB.ARAccount, ReceivablesAccountPickList, "Receivable Accounts");
}

int UpdateARInvWindow::cashAccountLookupPressed() {
  using namespace UpdateARInvFieldsInternal;
  return accountLookupPressed(ARIB.CheckingAccount, CashAccountPickList, "Checking Accounts");
}

// ---- pre-paid and the dates ----

// A pre-paid invoice shows its payment (paid date, check, cash account,
// deposit) in place of its due date and receivable account, and takes the
// company's cash account.
int UpdateARInvWindow::prepaidAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  bool prepaid = ARIB.PREPAID != 0;
  showControls({"?ARIB:DUEDATE", "?ARIB:DUEDATE:PROMPT", "?POPCALENDAR:2", "?ARIB:ARACCOUNT",
                "?ARIB:ARACCOUNT:PROMPT", "?CALLLOOKUP:9"},
               !prepaid);
  showControls({"?ARIB:PAIDDATE", "?ARIB:PAIDDATE:PROMPT", "?POPCALENDAR:3", "?ARIB:CHECKNO",
                "?ARIB:CHECKNO:PROMPT", "?ARIB:CHECKINGACCOUNT", "?ARIB:CHECKINGACCOUNT:PROMPT", "?CALLLOOKUP:8",
                "?ARIB:DEPOSITREF", "?ARIB:DEPOSITREF:PROMPT", "?CREDITCARD"},
               prepaid);
  if (prepaid) {
    if (ARIB.PAIDDATE == 0) ARIB.PAIDDATE = ARIB.INVOICEDATE;
    ReadCompanySetUp();
    ARIB.CheckingAccount = SYS.CashAccount;
  } else {
    ARIB.PAIDDATE = 0;
  }
  Reset();
  return Level::Benign;
}

int UpdateARInvWindow::invoiceDateAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  datesFromTerms();
  DISPLAY();
  return Level::Benign;
}

// The discount expiry, then the due date, from the customer's terms.
void UpdateARInvWindow::datesFromTerms() {
  readInvoiceCustomer();
  auto typeOf = [](const STRING<1>& type) { return type.view()[0]; };
  if (std::optional<LONG> expires = DiscountExpiryFromTerms(ARIB.INVOICEDATE, typeOf(ARC.DiscountType),
                                                            ARC.DiscountDays)) {
    ARIB.DISCOUNTEXPIRES = *expires;
  }
  if (std::optional<LONG> due = DueDateFromTerms(ARIB.INVOICEDATE, typeOf(ARC.DueType), ARC.DueDays)) {
    ARIB.DUEDATE = *due;
  }
}

// The calendar on the field's date; true when a date was chosen.
bool UpdateARInvWindow::pickDate(int entry, LONG& date) {
  Update();
  CALENDARCLASS calendar;
  bool chosen = calendar.Ask("Select a Date", date) == RequestCompleted;
  if (chosen) {
    date = static_cast<LONG>(calendar.SelectedDate);
    DISPLAY(entry);
  }
  Reset();
  return chosen;
}

int UpdateARInvWindow::invoiceDateCalendar() {
  LONG date = ARIB.INVOICEDATE;
  if (pickDate(control("?ARIB:INVOICEDATE"), date)) ARIB.INVOICEDATE = date;
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::paidDateCalendar() {
  LONG date = ARIB.PAIDDATE;
  if (pickDate(control("?ARIB:PAIDDATE"), date)) ARIB.PAIDDATE = date;
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::dueDateCalendar() {
  LONG date = ARIB.DUEDATE;
  if (pickDate(control("?ARIB:DUEDATE"), date)) ARIB.DUEDATE = date;
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::discountExpiryCalendar() {
  LONG date = ARIB.DISCOUNTEXPIRES;
  if (pickDate(control("?ARIB:DISCOUNTEXPIRES"), date)) ARIB.DISCOUNTEXPIRES = date;
  DISPLAY();
  return Level::Benign;
}

// ---- the ship-to sources ----

int UpdateARInvWindow::shipToJobAccepted() {
  using namespace UpdateARInvFieldsInternal;
  int field = control("?ARIB:SHIPTOJOB");
  if (!searchJob(ARIB.ShipToJob, field) || !lookUpJob(ARIB.ShipToJob, field, ShipToJobPickList)) {
    return Level::Notify;
  }
  if (!inAcceptAllPass()) fillShipToFromJob();
  return Level::Benign;
}

int UpdateARInvWindow::shipToJobLookupPressed() {
  using namespace UpdateARInvFieldsInternal;
  Update();
  CLEAR(JCHEADER);
  JCH.JobID = ARIB.ShipToJob;
  if (pickList(ShipToJobPickList) == RequestCompleted) ARIB.ShipToJob = JCH.JobID;
  Reset();
  fillShipToFromJob();
  return Level::Benign;
}

int UpdateARInvWindow::shipToVendorAccepted() {
  using namespace UpdateARInvFieldsInternal;
  if (inAcceptAllPass()) return Level::Benign;
  if (ARIB.SHIPTOVENDOR != 0) {
    CLEAR(APVENDOR);
    APV.VendorID = ARIB.SHIPTOVENDOR;
    if (ACCESS::APVENDOR.TryFetch(APV.KEYVENDORID) != Level::Benign) {
      if (pickList(VendorPickList) != RequestCompleted) {
        SELECT(control("?ARIB:SHIPTOVENDOR"));
        return Level::Notify;
      }
      ARIB.SHIPTOVENDOR = APV.VendorID;
      Reset();
    }
  }
  fillShipToFromVendor();
  return Level::Benign;
}

int UpdateARInvWindow::shipToVendorLookupPressed() {
  using namespace UpdateARInvFieldsInternal;
  Update();
  CLEAR(APVENDOR);
  APV.VendorID = ARIB.SHIPTOVENDOR;
  if (pickList(VendorPickList) == RequestCompleted) ARIB.SHIPTOVENDOR = APV.VendorID;
  Reset();
  fillShipToFromVendor();
  return Level::Benign;
}

int UpdateARInvWindow::shipToCustomerAccepted() {
  using namespace UpdateARInvFieldsInternal;
  if (inAcceptAllPass()) return Level::Benign;
  if (ARIB.SHIPTOCUSTOMER != 0) {
    CLEAR(ARCUST);
    ARC.CustomerID = ARIB.SHIPTOCUSTOMER;
    if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) {
      if (pickList(ShipToCustomerPickList) != RequestCompleted) {
        readInvoiceCustomer();
        SELECT(control("?ARIB:SHIPTOCUSTOMER"));
        return Level::Notify;
      }
      ARIB.SHIPTOCUSTOMER = ARC.CustomerID;
      Reset();
    }
  }
  fillShipToFromCustomer();
  return Level::Benign;
}

int UpdateARInvWindow::shipToCustomerLookupPressed() {
  using namespace UpdateARInvFieldsInternal;
  Update();
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.SHIPTOCUSTOMER;
  if (pickList(ShipToCustomerPickList) == RequestCompleted) ARIB.SHIPTOCUSTOMER = ARC.CustomerID;
  Reset();
  fillShipToFromCustomer();
  return Level::Benign;
}

// The customer's own ship-to addresses; the list takes the invoice's
// customer.
int UpdateARInvWindow::alternateShipToPressed() {
  if (viewOnly()) return Level::Benign;
  GLOBALREPORTLIMIT = 0;
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  if (CallProcedure("BrowseARShipTo") && GLOBALRESPONSE == RequestCompleted) fillShipToFromShipTo();
  return Level::Benign;
}

// ---- wizard, help and lien waiver ----

int UpdateARInvWindow::entryWizardSwitched() {
  applyWizardSwitch();
  return Level::Benign;
}

int UpdateARInvWindow::helpPressed() {
  Help.ShowTopic();
  return Level::Benign;
}

}  // namespace kv
