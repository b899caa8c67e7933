// The customer, job and header fields of the billing form and the billing
// arithmetic: the customer by number or the start of its name, with its
// warnings and defaults; the job with its search, its customer and its
// contract figures; the accounts, the pre-paid switch and the dates; the
// percent complete, total billed, this invoice, retention and tax, which
// give one another; printing and the lien waiver.
//
// Look-ups, questions and recomputations wait while the framework
// re-accepts every field before a save; in view mode no pick list opens and
// nothing is written.
#include "customers/ActiveCustomerList.h"
#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "invoices/entry/ImportantNotes.h"
#include "invoices/entry/TaxBreakout.h"
#include "invoices/entry/UpdateARBill.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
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
#include "platform/ui/WholeComputation.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/ProgressBilling.h"
#include "receivables/TermsDates.h"
#include "siblings/JobSearch.h"

namespace kv {

namespace UpdateARBillFieldsInternal {

constexpr int JobPickList = 2;
constexpr int ReceivablesPickList = 3;
constexpr int CashPickList = 4;
constexpr int TaxCodePickList = 5;
// A customer number that names no customer: its look-up opens the pick list.
constexpr ULONG NoCustomer = 65532;

}  // namespace UpdateARBillFieldsInternal

int UpdateARBillWindow::takeFieldAccepted(int field) {
  static const FieldAction<UpdateARBillWindow> actions[] = {
      {"?ENTEREDCUSTOMER", &UpdateARBillWindow::enteredCustomerAccepted},
      {"?ARIB:CUSTOMERID", &UpdateARBillWindow::customerIDAccepted},
      {"?CALLLOOKUP", &UpdateARBillWindow::customerLookupPressed},
      {"?LOCALCUSTOMERNAME", &UpdateARBillWindow::customerNameChosen},
      {"?BUTTON12", &UpdateARBillWindow::showCustomerDetails},
      {"?PRINTENVELOPE", &UpdateARBillWindow::printEnvelope},
      {"?ARIB:JOBID", &UpdateARBillWindow::jobIDAccepted},
      {"?CALLLOOKUP:2", &UpdateARBillWindow::jobLookupPressed},
      {"?ARIB:ARACCOUNT", &UpdateARBillWindow::receivablesAccountAccepted},
      {"?CALLLOOKUP:4", &UpdateARBillWindow::receivablesLookupPressed},
      {"?ARIB:CHECKINGACCOUNT", &UpdateARBillWindow::cashAccountAccepted},
      {"?CALLLOOKUP:3", &UpdateARBillWindow::cashLookupPressed},
      {"?ARIB:PREPAID", &UpdateARBillWindow::prepaidAccepted},
      {"?ARIB:INVOICEDATE", &UpdateARBillWindow::invoiceDateAccepted},
      {"?POPCALENDAR", &UpdateARBillWindow::invoiceDateCalendar},
      {"?POPCALENDAR:2", &UpdateARBillWindow::dueDateCalendar},
      {"?POPCALENDAR:3", &UpdateARBillWindow::paidDateCalendar},
      {"?ARIB:PERCENTBILLED", &UpdateARBillWindow::percentCompleteAccepted},
      {"?TOTALBILLING", &UpdateARBillWindow::totalBillingAccepted},
      {"?ARIB:AMOUNT", &UpdateARBillWindow::thisInvoiceAccepted},
      {"?ARIB:RETENTIONRATE", &UpdateARBillWindow::retentionRateAccepted},
      {"?ARIB:RETENTION", &UpdateARBillWindow::retentionAccepted},
      {"?TOTALTAXRATE", &UpdateARBillWindow::taxRateAccepted},
      {"?TOTALTAX", &UpdateARBillWindow::totalTaxAccepted},
      {"?ARIB:TAXCODE", &UpdateARBillWindow::taxCodeAccepted},
      {"?LOOKUPTAXCODE", &UpdateARBillWindow::taxCodeLookupPressed},
      {"?VIEWTAXREGION", &UpdateARBillWindow::taxBreakdownClicked},
      {"?ARIB:COMMISSIONABLE", &UpdateARBillWindow::commissionableSwitched},
      {"?UPDATECOMMISSIONABLEAMOUNT", &UpdateARBillWindow::updateCommissionablePressed},
      {"?PRINT", &UpdateARBillWindow::printPressed},
      {"?PRINTLIENWAIVER", &UpdateARBillWindow::printLienWaiver},
      {"?CREDITCARD", &UpdateARBillWindow::creditCardPressed},
      {"?ENTRYWIZARD", &UpdateARBillWindow::entryWizardSwitched},
      {"?BACK", &UpdateARBillWindow::wizardBack},
      {"?NEXT", &UpdateARBillWindow::wizardNext},
      {"?HELP", &UpdateARBillWindow::helpPressed},
      {"?PERCENTOFTOTALRETENTION", &UpdateARBillWindow::percentOfTotalAccepted},
      {"?PERCENTOFREMAININGRETENTION", &UpdateARBillWindow::percentOfRemainingAccepted},
      {"?FINALRETENTIONBILLED", &UpdateARBillWindow::retentionAmountAccepted},
  };
  return runFieldAction<UpdateARBillWindow>(*this, actions, field);
}

// ---- the customer ----

// A typed name that starts no customer's name leaves the placeholder
// number in the billing while the pick list is open.
int UpdateARBillWindow::noCustomerOfTypedName() {
  ARIB.CustomerID = UpdateARBillFieldsInternal::NoCustomer;
  return pickCustomerForField();
}

int UpdateARBillWindow::customerIDAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  // The placeholder number never names a customer, even one on file.
  if (ARIB.CustomerID == UpdateARBillFieldsInternal::NoCustomer ||
      ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) {
    return pickCustomerForField();
  }
  Reset();
  afterCustomerSet();
  return Level::Benign;
}

// A cancelled pick list leaves the customer buffer cleared, and neither the
// placeholder nor a number naming no customer as the billing's customer.
void UpdateARBillWindow::customerPickCancelled() {
  if (ARIB.CustomerID == UpdateARBillFieldsInternal::NoCustomer) ARIB.CustomerID = 0;
  InvoiceEntryForm::customerPickCancelled();
  CLEAR(ARCUST);
}

// The billing form's permit texts break their line without a blank.
std::string UpdateARBillWindow::permitWarningText(std::string text) const {
  std::size_t at = text.find(" |");
  if (at != std::string::npos) text.erase(at, 1);
  return text;
}

// The billing's customer routine: the permit and credit warnings, then the
// customer's terms, due date, sales rep and tax code.
void UpdateARBillWindow::customerChosen() {
  using namespace UpdateARBillFieldsInternal;
  if (inAcceptAllPass() || ARIB.CustomerID == 0) return;
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) return;
  if (!customerWarningsPassed()) return;
  ARIB.Terms = ARC.DueTerms;
  if (ARIB.INVOICEDATE != 0) dueDateFromTerms();
  ARIB.SalesRep = ARC.SalesRep;
  // The job's own tax code wins over the customer's.
  bool jobHasCode = !ARIB.JobID.empty() && JCH.JobID == ARIB.JobID && !JCH.TaxCode.empty();
  if (!ARC.TaxCode.empty() && !jobHasCode) {
    CLEAR(ARTCODE);
    ART.TAXCODE = ARC.TaxCode;
    if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) == Level::Benign) {
      QuickWindow["?TAXGROUP"].disabled = true;
      ARIB.TaxCode = ARC.TaxCode;
    }
  }
  if (!Decimal(ARIB.AMOUNT).isZero()) taxAndNet();
  DISPLAY();
}

// ---- the job ----

// A typed job ID that names no job is searched as the start of job IDs,
// then within job names; several matches are offered below the field. The
// ID is then filled with zeros to the company's job-number length. False
// when the user chose none of the matches.
bool UpdateARBillWindow::searchJob() {
  using namespace UpdateARBillFieldsInternal;
  if (ARIB.JobID.empty()) return true;
  CLEAR(JCHEADER);
  JCH.JobID = ARIB.JobID;
  if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) != Level::Benign) {
    std::vector<std::string> lines = JobSearchLines(EveryJobToSearch(), ARIB.JobID.view());
    if (!lines.empty()) {
      std::string chosen = lines.front();
      if (lines.size() > 1) {
        // The list opens in view mode too, but chooses nothing there.
        std::string line = showJobLines(lines, control("?ARIB:JOBID"));
        chosen = viewOnly() ? std::string() : line;
      }
      // The line's ID alone, so that a short ID never takes part of the name.
      ARIB.JobID = CLIP(std::string_view(chosen).substr(0, chosen.find(" - ")));
      if (ARIB.JobID.empty()) {
        SELECT(control("?ARIB:JOBID"));
        return false;
      }
    }
  }
  ARIB.JobID = PaddedJobID(ARIB.JobID.view(), JOBIDLEN);
  return true;
}

int UpdateARBillWindow::jobIDAccepted() {
  using namespace UpdateARBillFieldsInternal;
  if (inAcceptAllPass()) return Level::Benign;
  // One unposted retention billing per job, whoever entered it.
  if (retentionBilling() && !ARIB.JobID.empty() && retentionBillingExists()) {
    ARIB.JobID = "";
    DISPLAY();
    SELECT(control("?ARIB:JOBID"));
    return Level::Notify;
  }
  if (!searchJob()) return Level::Notify;
  if (!ARIB.JobID.empty()) {
    CLEAR(JCHEADER);
    JCH.JobID = ARIB.JobID;
    if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) != Level::Benign) {
      if (pickList(JobPickList) != RequestCompleted) {
        SELECT(control("?ARIB:JOBID"));
        return Level::Notify;
      }
      ARIB.JobID = JCH.JobID;
    }
    Reset();
    if (!jobMayBeUsed()) {
      ARIB.JobID = "";
      DISPLAY();
      SELECT(control("?ARIB:JOBID"));
      return Level::Notify;
    }
    linkJobAndCustomer();
    jobChosen();
    JobAtFocus = ARIB.JobID;
    ShowImportantJobNotes(ARIB.JobID.view());
  }
  DISPLAY();
  return Level::Benign;
}

int UpdateARBillWindow::jobLookupPressed() {
  using namespace UpdateARBillFieldsInternal;
  Update();
  CLEAR(JCHEADER);
  JCH.JobID = ARIB.JobID;
  if (pickList(JobPickList) == RequestCompleted) ARIB.JobID = JCH.JobID;
  Reset();
  return jobIDAccepted();
}

// A billing without a customer takes the job's; a billing whose customer is
// not the job's asks whether the job should be the customer's from now on.
void UpdateARBillWindow::linkJobAndCustomer() {
  if (ARIB.CustomerID == 0 && JCH.CustomerID != 0) {
    ARIB.CustomerID = JCH.CustomerID;
    afterCustomerSet();
    return;
  }
  if (ARIB.CustomerID != JCH.CustomerID) offerJobToCustomer();
}

// The job's retention rate, contract figures and defaults; a retention
// billing gathers the retention its job's earlier invoices hold.
void UpdateARBillWindow::jobChosen() {
  CLEAR(JCHEADER);
  JCH.JobID = ARIB.JobID;
  if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) != Level::Benign) return;
  if (JCH.DefaultAIARetainage != 0 && (ARIB.RETENTIONRATE == 0 || Request == InsertRecord)) {
    ARIB.RETENTIONRATE = JCH.DefaultAIARetainage;
  }
  loadJobFigures();
  if (ARIB.PurchaseOrderID.empty()) ARIB.PurchaseOrderID = JCH.DefaultPONumber;
  ReadCompanySetUp();
  ARIB.GLAccount = JCH.IncomeControl.empty() ? SYS.DefaultIncomeAccount : JCH.IncomeControl;
  ARIB.CostCode = "0000000000";
  ARIB.SalesRep = JCH.Salesman;
  if (retentionBilling()) {
    loadRetentionShares(Request == InsertRecord);
    showRetentionPercents();
  }
  if (!JCH.TaxCode.empty()) {
    CLEAR(ARTCODE);
    ART.TAXCODE = JCH.TaxCode;
    if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) == Level::Benign) {
      QuickWindow["?TAXGROUP"].disabled = true;
      ARIB.TaxCode = JCH.TaxCode;
    }
  }
  if (!retentionBilling()) taxAndNet();
  Reset(true);
}

// The contract figures of the job in the buffer (read by the billing's job
// when the buffer holds another).
void UpdateARBillWindow::loadJobFigures() {
  if (!(JCH.JobID == ARIB.JobID)) {
    CLEAR(JCHEADER);
    JCH.JobID = ARIB.JobID;
    if (ARIB.JobID.empty() || ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) != Level::Benign) CLEAR(JCHEADER);
  }
  JobBillingSummary s =
      SummariseJobBilling(JCH.OriginalContract, JCH.CurrentContract, JCH.Billed, JCH.Retained, JCH.RetentionReconciled);
  CHANGEORDERS = s.changeOrders;
  PERCENTBILLED = s.percentBilled;
  RETENTIONREMAINING = s.retentionRemaining;
  PERCENTRETAINED = s.percentRetained;
  REMAININGTOBILL = s.remainingToBill;
  PERCENTREMAINING = s.percentRemaining;
}

// ---- accounts, pre-paid and dates ----

int UpdateARBillWindow::receivablesAccountAccepted() {
  using namespace UpdateARBillFieldsInternal;
  return lookUpAccount(ARIB.ARAccount, control("?ARIB:ARACCOUNT"), ReceivablesPickList) ? Level::Benign
                                                                                         : Level::Notify;
}

int UpdateARBillWindow::cashAccountAccepted() {
  using namespace UpdateARBillFieldsInternal;
  return lookUpAccount(ARIB.CheckingAccount, control("?ARIB:CHECKINGACCOUNT"), CashPickList) ? Level::Benign
                                                                                              : Level::Notify;
}

int UpdateARBillWindow::receivablesLookupPressed() {
  using namespace UpdateARBillFieldsInternal;
  return accountLookupPressed(ARIB.ARAccount, ReceivablesPickList, "Receivable Accounts");
}

int UpdateARBillWindow::cashLookupPressed() {
  using namespace UpdateARBillFieldsInternal;
  return accountLookupPressed(ARIB.CheckingAccount, CashPickList, "Checking Accounts");
}

int UpdateARBillWindow::prepaidAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  if (ARIB.PREPAID) {
    ReadCompanySetUp();
    ARIB.CheckingAccount = SYS.CashAccount;
  }
  showPrepaidControls();
  DISPLAY();
  return Level::Benign;
}

// A pre-paid billing shows where it was paid; one on account its due date
// and receivable account.
void UpdateARBillWindow::showPrepaidControls() {
  bool prepaid = ARIB.PREPAID != 0;
  for (const char* onAccount : {"?ARIB:DUEDATE", "?ARIB:DUEDATE:PROMPT", "?POPCALENDAR:2", "?ARIB:ARACCOUNT",
                                "?ARIB:ARACCOUNT:PROMPT", "?CALLLOOKUP:4"}) {
    QuickWindow[onAccount].hidden = prepaid;
  }
  for (const char* paid : {"?ARIB:PAIDDATE", "?ARIB:PAIDDATE:PROMPT", "?POPCALENDAR:3", "?ARIB:CHECKNO",
                           "?ARIB:CHECKNO:PROMPT", "?CREDITCARD", "?ARIB:CHECKINGACCOUNT",
                           "?ARIB:CHECKINGACCOUNT:PROMPT", "?CALLLOOKUP:3", "?ARIB:DEPOSITREF",
                           "?ARIB:DEPOSITREF:PROMPT"}) {
    QuickWindow[paid].hidden = !prepaid;
  }
}

int UpdateARBillWindow::invoiceDateAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  dueDateFromTerms();
  DISPLAY();
  return Level::Benign;
}

void UpdateARBillWindow::dueDateFromTerms() {
  if (ARIB.CustomerID == 0 || !(ARC.CustomerID == ARIB.CustomerID)) return;
  if (std::optional<LONG> due = DueDateFromTerms(ARIB.INVOICEDATE, ARC.DueType.view()[0], ARC.DueDays)) {
    ARIB.DUEDATE = *due;
  }
}

// The date chosen in the calendar becomes the field's date.
bool UpdateARBillWindow::pickDate(int field, DATE& date) {
  Update();
  CALENDARCLASS calendar;
  bool chosen = !viewOnly() && calendar.Ask("Select a Date", date) == RequestCompleted;
  if (chosen) {
    date = calendar.SelectedDate;
    DISPLAY(field);
  }
  Reset();
  return chosen;
}

int UpdateARBillWindow::invoiceDateCalendar() {
  pickDate(control("?ARIB:INVOICEDATE"), ARIB.INVOICEDATE);
  return Level::Benign;
}

int UpdateARBillWindow::dueDateCalendar() {
  pickDate(control("?ARIB:DUEDATE"), ARIB.DUEDATE);
  return Level::Benign;
}

int UpdateARBillWindow::paidDateCalendar() {
  pickDate(control("?ARIB:PAIDDATE"), ARIB.PAIDDATE);
  return Level::Benign;
}

// ---- the billing arithmetic ----

bool UpdateARBillWindow::computeFigures(const std::function<void()>& compute) {
  WholeComputation figures;
  figures.keep(ARIB).keep(Amounts).keep(TOTALBILLING);
  if (figures.run(compute)) {
    FiguresRefusal.clear();
    return true;
  }
  FiguresRefusal = figures.refusal();
  MESSAGE(FiguresRefusal + "|The billing's figures stay as they were; it cannot be saved until they fit.",
          "Amount Too Large", Icon::Exclamation);
  DISPLAY();
  return false;
}

void UpdateARBillWindow::applyFigures(const ProgressBillingFigures& f) {
  computeFigures([&] {
    TOTALBILLING = f.totalBilling;
    ARIB.PERCENTBILLED = f.percentBilled;
    ARIB.AMOUNT = f.amount;
    ARIB.RETENTION = f.retention;
    taxAndNet();
  });
  DISPLAY();
}

int UpdateARBillWindow::percentCompleteAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  applyFigures(BillByPercentComplete({JCH.CurrentContract, JCH.Billed}, ARIB.PERCENTBILLED, ARIB.RETENTIONRATE));
  return Level::Benign;
}

int UpdateARBillWindow::totalBillingAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  applyFigures(BillByTotalBilling({JCH.CurrentContract, JCH.Billed}, TOTALBILLING, ARIB.RETENTIONRATE));
  return Level::Benign;
}

int UpdateARBillWindow::thisInvoiceAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  applyFigures(BillByThisInvoice({JCH.CurrentContract, JCH.Billed}, ARIB.AMOUNT, ARIB.RETENTIONRATE));
  return Level::Benign;
}

int UpdateARBillWindow::retentionRateAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeFigures([&] {
    ARIB.RETENTION = RetentionAtRate(ARIB.AMOUNT, ARIB.RETENTIONRATE, ARIB.RETENTION);
    Amounts.NETINVOICEAMOUNT = NetBillingAmount(ARIB.AMOUNT, ARIB.RETENTION, Amounts.TOTALTAX);
  });
  DISPLAY();
  return Level::Benign;
}

int UpdateARBillWindow::retentionAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeFigures([&] {
    ARIB.RETENTIONRATE = RateOfRetention(ARIB.RETENTION, ARIB.AMOUNT);
    Amounts.NETINVOICEAMOUNT = NetBillingAmount(ARIB.AMOUNT, ARIB.RETENTION, Amounts.TOTALTAX);
  });
  DISPLAY();
  return Level::Benign;
}

// A typed rate or tax becomes the billing's whole tax (in TAX1).
int UpdateARBillWindow::taxRateAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeFigures([&] {
    Amounts.TOTALTAX = PercentOfAmount(ARIB.AMOUNT, Amounts.TOTALTAXRATE);
    ARIB.TAX1 = Amounts.TOTALTAX;
    ARIB.Tax2 = ARIB.Tax3 = ARIB.Tax4 = ARIB.Tax5 = Decimal(0);
    Amounts.NETINVOICEAMOUNT = NetBillingAmount(ARIB.AMOUNT, ARIB.RETENTION, Amounts.TOTALTAX);
  });
  DISPLAY();
  return Level::Benign;
}

int UpdateARBillWindow::totalTaxAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeFigures([&] {
    ARIB.TAX1 = Amounts.TOTALTAX;
    ARIB.Tax2 = ARIB.Tax3 = ARIB.Tax4 = ARIB.Tax5 = Decimal(0);
    Amounts.TOTALTAXRATE = PercentOfWhole(Amounts.TOTALTAX, ARIB.AMOUNT);
    Amounts.NETINVOICEAMOUNT = NetBillingAmount(ARIB.AMOUNT, ARIB.RETENTION, Amounts.TOTALTAX);
  });
  DISPLAY();
  return Level::Benign;
}

// The tax of the billing's code on the amount billed (when a rate applies),
// then the net; the commission is paid on the amount billed.
void UpdateARBillWindow::taxAndNet() {
  if ((Amounts.TOTALTAXRATE != 0 || !ARIB.TaxCode.empty()) && !TaxByCode(ARIB, Amounts, InvoiceForm::Billing)) {
    TellCompanyTaxRateUnread();
  }
  net();
}

void UpdateARBillWindow::net() {
  Amounts.NETINVOICEAMOUNT = NetBillingAmount(ARIB.AMOUNT, ARIB.RETENTION, Amounts.TOTALTAX);
  ARIB.COMMISSIONABLEAMOUNT = ARIB.AMOUNT;
}

int UpdateARBillWindow::taxCodeAccepted() {
  using namespace UpdateARBillFieldsInternal;
  if (inAcceptAllPass()) return Level::Benign;
  if (!taxCodeOnFile(TaxCodePickList)) return Level::Notify;
  Reset();
  if (!TaxByCode(ARIB, Amounts, InvoiceForm::Billing)) TellCompanyTaxRateUnread();
  net();
  DISPLAY();
  return Level::Benign;
}

int UpdateARBillWindow::taxCodeLookupPressed() {
  using namespace UpdateARBillFieldsInternal;
  Update();
  CLEAR(ARTCODE);
  ART.TAXCODE = ARIB.TaxCode;
  if (pickList(TaxCodePickList) == RequestCompleted) ARIB.TaxCode = ART.TAXCODE;
  Reset();
  if (!TaxByCode(ARIB, Amounts, InvoiceForm::Billing)) TellCompanyTaxRateUnread();
  net();
  DISPLAY();
  return Level::Benign;
}

int UpdateARBillWindow::taxBreakdownClicked() {
  ShowTaxBreakdown(ARIB);
  return Level::Benign;
}

int UpdateARBillWindow::commissionableSwitched() {
  QuickWindow["?COMMISSIONGROUP"].disabled = ARIB.COMMISSIONABLE == 0;
  DISPLAY();
  return Level::Benign;
}

int UpdateARBillWindow::updateCommissionablePressed() {
  Update();
  ARIB.COMMISSIONABLEAMOUNT = ARIB.AMOUNT;
  DISPLAY(control("?ARIB:COMMISSIONABLEAMOUNT"));
  return Level::Benign;
}

// ---- print, lien waiver, wizard, help ----

// The billing is saved as the window shows it, with every check a save
// makes, before it is printed; a billing that could not be saved is not
// printed. The save takes the company's next number for a new billing, so
// that a printed number is never given out again; a new billing once
// printed (or e-mailed from the preview) is not deleted by a cancel without
// the user's word.
int UpdateARBillWindow::printPressed() {
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  Update();
  if (Request != ViewRecord) {
    if (!checksBeforeSave()) return Level::Notify;
    if (saveBilling(false) != Level::Benign) return Level::Notify;
  }
  if (Request == InsertRecord) PrintedInvoiceID = ARIB.InvoiceID;
  DECIMALVARIABLE = Decimal(ARIB.InvoiceID) + *Decimal::parse("0.9");
  CallProcedure("ARINVOICESERVER");
  if (ACCESS::ARINVB.TryFetch(ARIB.KEYINVOICEID) != Level::Benign) MESSAGE(ERROR() + " Getting ARInvB");
  if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
  Reset();
  return Level::Notify;
}

int UpdateARBillWindow::entryWizardSwitched() {
  WizardStep = 1;
  applyWizardSwitch();
  return Level::Benign;
}

int UpdateARBillWindow::helpPressed() {
  PRESSKEY(KeyCode::F1);
  return Level::Benign;
}

}  // namespace kv
