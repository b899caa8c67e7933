// UpdateARBill: the progress and retention billing form. One window on one
// unposted billing (ARINVB of type 2 or 3): no lines, the billing figures
// of its job, or the retention it bills and the earlier invoices it
// reconciles, with commissions, attachments and notes.
//
// GLOBALREQUEST: 1 add (a new billing of the kind in BILLINGKIND is primed
// in the batch of the ARBATCH buffer), 2 change or 6 view the billing in the
// ARINVB buffer (its own type is its kind); 3 (delete) is the framework's.
// GLOBALRESPONSE answers 1 when a billing was saved, 2 otherwise.
#include "invoices/entry/UpdateARBill.h"

#include "frame/CompanySetUp.h"
#include "invoices/entry/ImportantNotes.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/dictionary/USERLOG.h"
#include "platform/runtime/BillingKind.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "receivables/ProgressBilling.h"

namespace kv {

namespace UpdateARBillInternal {

constexpr InvoiceEntryForm::NumberedProcedure numberedProcedures[] = {
    {1, "BrowseARCust"},   {2, "BrowseJCHeader"}, {3, "BROWSEGLMASTER"}, {4, "BROWSEGLMASTER"},
    {5, "BROWSETAXCODES"}, {6, "UpdateARInvC"},   {7, "UpdateImages"},   {8, "UpdateNotes"},
};

// The last billing this form saved on the thread, for the history key.
thread_local std::vector<unsigned char> savedBilling;

constexpr const char* setUpSection = "Blenmar Korvane";
constexpr const char* wizardEntry = "ARBillingEntryWizard";
constexpr int lastWizardStep = 3;
constexpr const char* wizardGroups[lastWizardStep] = {"?GROUP1", "?GROUP2", "?SHEET1"};

constexpr InvoiceFormNouns nouns{
    "billing", "|The billing was not saved.", "Billing Not Saved",
    "This billing has been flagged as having been |pre-paid.|Do you wish to proceed with saving |the billing?",
    "Confirm Saving of Prepaid Billing"};

// The fields the history key restores from the last billing saved.
constexpr const char* historyFields[] = {
    "?ENTEREDCUSTOMER",     "?ARIB:Terms",        "?ARIB:MARKJOBINACTIVE", "?ARIB:InvoiceNo",
    "?ARIB:PurchaseOrderID", "?ARIB:SalesRep",    "?ARIB:JobID",           "?ARIB:ARAccount",
    "?ARIB:PREPAID",        "?ARIB:INVOICEDATE",  "?ARIB:DUEDATE",         "?ARIB:PAIDDATE",
    "?ARIB:CheckNo",        "?ARIB:CheckingAccount", "?ARIB:DepositRef",   "?ARIB:SHIPTOTYPE",
    "?ARIB:Description",    "?ARIB:PERCENTBILLED", "?ARIB:RETENTIONRATE",  "?ARIB:AMOUNT",
    "?ARIB:RETENTION",      "?ARIB:TaxCode",      "?ARIB:COMMISSIONABLE",  "?ARIB:COMMISSIONABLEAMOUNT",
    "?ARIB:MEMO"};

}  // namespace UpdateARBillInternal

std::string BillingTitle(int request, BYTE kind, ULONG batchID, std::string_view batchDescription) {
  std::string action = request == ViewRecord ? "Viewing" : request == InsertRecord ? "Adding" : "Changing";
  action += IsInvoiceType(kind, InvoiceType::RetentionBilling) ? " a Retention Billing" : " a Progress Billing";
  return action + " in Batch (" + std::to_string(batchID) + ") " + CLIP(batchDescription);
}

UpdateARBillWindow::UpdateARBillWindow(Window& window, NextTabStopClass& navigation)
    : InvoiceEntryForm("UpdateARBill", UpdateARBillInternal::nouns, window, navigation) {
  bindNames();
}

// With the wizard on, a step opens its group: the customer, the billing
// header, then the tab sheet on the billing's figures (its tab captions
// stay normal).
void UpdateARBillWindow::wizardToStep(int step) {
  using namespace UpdateARBillInternal;
  if (!EntryWizard || !ShowWizardStep(QuickWindow, wizardGroups, step, lastWizardStep)) return;
  WizardStep = step;
  if (step == lastWizardStep) QuickWindow["?SHEET1"].selected = retentionBilling() ? 2 : 1;
}

void UpdateARBillWindow::applyWizardSwitch() {
  using namespace UpdateARBillInternal;
  ShowWizardSwitch(QuickWindow, EntryWizard != 0, wizardGroups, "?TAB5", viewOnly());
  // The marks of the fields a save cannot do without show with the legend.
  for (const char* mark : {"?CUSTOMERMARKER", "?JOBIDMARKER", "?INVOICEDATEMARKER"}) {
    QuickWindow[mark].hidden = !EntryWizard;
  }
  if (EntryWizard) wizardToStep(WizardStep);
}

void UpdateARBillWindow::bindNames() {
  Names.bindVariable("TOTALBILLING", TOTALBILLING);
  Names.bindVariable("CHANGEORDERS", CHANGEORDERS);
  Names.bindVariable("PERCENTBILLED", PERCENTBILLED);
  Names.bindVariable("LOC:RETENTIONREMAINING", RETENTIONREMAINING);
  Names.bindVariable("LOC:RETENTIONREMAINING:2", RETENTIONREMAINING);
  Names.bindVariable("PERCENTRETAINED", PERCENTRETAINED);
  Names.bindVariable("REMAININGTOBILL", REMAININGTOBILL);
  Names.bindVariable("PERCENTREMAINING", PERCENTREMAINING);
  Names.bindVariable("PERCENTOFTOTALRETENTION", PERCENTOFTOTALRETENTION);
  Names.bindVariable("PERCENTOFREMAININGRETENTION", PERCENTOFREMAININGRETENTION);
  Names.bindVariable("FINALRETENTIONBILLED", FINALRETENTIONBILLED);
  Names.bindVariable("TOTALRETENTIONTOBEBILLED", TOTALRETENTIONTOBEBILLED);
  Names.bindVariable("RETENTIONEDIT", RETENTIONEDIT);
  Names.bindVariable("LOC:TOTALCOMMISSION", TOTALCOMMISSION);
}

// ---- opening ----

int UpdateARBillWindow::Init() {
  using namespace UpdateARBillInternal;
  if (int level = InitFrame()) return level;
  HistoryKey = KeyCode::CtrlQuote;
  AddHistoryFile(savedBilling);
  for (const char* use : historyFields) {
    int field = ARINVB.layout().fieldIndex(std::string_view(use).substr(6));
    if (std::string_view(use).rfind("?ARIB:", 0) == 0 && field >= 0) AddHistoryField(control(use), field + 1);
  }
  AddUpdateFile(RELATE::ARINVB);
  AddItem(control("?CANCEL"), RequestCancelled);
  if (!openFiles()) return Level::Notify;
  OkControl = control("?OK");
  if (Request == ViewRecord) CanInsert = CanChange = CanDelete = false;
  // A billing being changed is read as it is stored now; its type is its
  // kind, a new one takes the caller's.
  if (Request != InsertRecord && ACCESS::ARINVB.Fetch(ARIB.KEYINVOICEID) != Level::Benign) return Level::Notify;
  const BYTE retention = TypeByte(InvoiceType::RetentionBilling);
  const BYTE progress = TypeByte(InvoiceType::ProgressBilling);
  Kind = Request == InsertRecord ? (BILLINGKIND == retention ? retention : progress)
                                 : (ARIB.TYPE == retention ? retention : progress);
  if (PRIMEUPDATE() != Level::Benign) return Level::Notify;
  rememberLoadedRecord();
  OpenFrameWindow(QuickWindow, &Names);
  setUpWindowKits();
  EntryWizard = GETINI(setUpSection, wizardEntry, "0", SetUpIniFile()) == "1" ? 1 : 0;
  ChecksPassed = 0;
  showBillingControls();
  applyWizardSwitch();
  setUpLists();
  showCustomerNames();
  SetUpNavigation(Navigation, {control("?OK")});
  TAGQUE2.Free();
  if (Request != InsertRecord && ARIB.CustomerID != 0) ShowImportantCustomerNotes(ARIB.CustomerID, 'A');
  return Level::Benign;
}

bool UpdateARBillWindow::openFiles() {
  RELATE::ARINVB.SETOPENRELATED();
  return openEach({&RELATE::ARINVB, &RELATE::APLIEN, &RELATE::ARBATCH, &RELATE::ARDETB, &RELATE::ARINV, &RELATE::ARINVALIAS,
            &RELATE::ARINVBALIAS, &RELATE::ARINVC, &RELATE::ARRETRECB, &RELATE::ARTCODE, &RELATE::ARTITEM,
            &RELATE::CSAUTHB, &RELATE::CSHEADBALIAS, &RELATE::GLMASTER, &RELATE::IMAGES, &RELATE::PRSTATE,
            &RELATE::SYSTEMS, &RELATE::USERFILE, &RELATE::USERLOG, &RELATE::JCHEADER, &RELATE::ARCUST, &RELATE::NOTES,
            &RELATE::APVENDOR, &RELATE::ARRETREC, &RELATE::PREMP});
}

void UpdateARBillWindow::setUpWindowKits() {
  RememberEntries({"?ARIB:ARAccount", "?ARIB:CheckNo", "?ARIB:CheckingAccount", "?ARIB:DepositRef", "?ARIB:Description",
                   "?ARIB:InvoiceNo", "?ARIB:JobID", "?ARIB:PurchaseOrderID", "?ARIB:SalesRep", "?ARIB:TaxCode",
                   "?ARIB:Terms"});
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  for (const char* lookup : {"?ENTEREDCUSTOMER", "?ARIB:JobID", "?ARIB:CheckingAccount"}) {
    QuickWindow[lookup].alerts.insert(KeyCode::F2);
  }
  for (const char* date : {"?ARIB:INVOICEDATE", "?ARIB:DUEDATE", "?ARIB:PAIDDATE"}) AlertDateKeys(QuickWindow[date]);
  QuickWindow["?PRINT"].alerts.insert(KeyCode::MouseRight);
  QuickWindow.alert(KeyCode::Insert);
  RememberPictureArea(QuickWindow);
  SetUpHelp(retentionBilling() ? "html/AR_Invoices.htm#ar_final_retention_billing"
                               : "html/AR_Invoices.htm#ar_progress_billing_screen");
  SetUpLetterCase({control("?ARIB:Description"), control("?ARIB:InvoiceNo"), control("?ARIB:PurchaseOrderID"),
                   control("?ARIB:Terms")},
                  "DEF");
}

// The tabs and controls of the billing's kind, mode and state.
void UpdateARBillWindow::showBillingControls() {
  ReadCompanySetUp();
  showProofReference();
  QuickWindow["?VIEWTAXREGION"].tip = "View Tax Breakdown";
  if (ARIB.SHIPTOTYPE.empty()) ARIB.SHIPTOTYPE = "None";
  if (Request != InsertRecord) {
    readCustomerOfBilling();
    loadJobFigures();
    if (!retentionBilling()) TOTALBILLING = TotalBilledToDate(JCH.Billed, ARIB.AMOUNT);
    if (ARIB.AIADRAW == 1) {
      for (const char* off : {"?ENTEREDCUSTOMER", "?ARIB:CUSTOMERID", "?LOCALCUSTOMERNAME", "?ARIB:JOBID",
                              "?CALLLOOKUP:2", "?ARIB:PERCENTBILLED", "?ARIB:RETENTIONRATE", "?TOTALBILLING",
                              "?ARIB:AMOUNT", "?ARIB:RETENTION"}) {
        QuickWindow[off].disabled = true;
      }
    }
    showTaxOfCode();
  }
  QuickWindow[retentionBilling() ? "?TAB2" : "?TAB1"].hidden = false;
  if (retentionBilling()) {
    FINALRETENTIONBILLED = ARIB.AMOUNT;
    if (Request != InsertRecord) {
      loadRetentionShares(false);
      for (const char* off : {"?ENTEREDCUSTOMER", "?CALLLOOKUP", "?LOCALCUSTOMERNAME", "?ARIB:JOBID", "?CALLLOOKUP:2"}) {
        QuickWindow[off].disabled = true;
      }
      showRetentionPercents();
    }
  } else if (USR.CommissionAllowed == 1) {
    QuickWindow["?TAB3"].hidden = false;
  }
  showPrepaidControls();
  QuickWindow["?COMMISSIONGROUP"].disabled = ARIB.COMMISSIONABLE == 0;
  QuickWindow["?CREDITCARD"].disabled = SYS.CREDITCARDSYSTEM == 0;
  QuickWindow["?SHEET1"].selected = retentionBilling() ? 2 : 1;
}

void UpdateARBillWindow::readCustomerOfBilling() {
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  if (ARIB.CustomerID == 0 || ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) CLEAR(ARCUST);
  ENTEREDCUSTOMER = std::to_string(ARIB.CustomerID);
  LOCALCUSTOMERNAME = ARC.CustomerName;
  CUSTOMERCITYSTATEZIP = CustomerCityLine(ARC.City.view(), ARC.State.view(), ARC.Zip.view());
}

// A billing with a tax code shows its tax as the code made it, with its
// breakdown; the rate shown follows from the tax and the amount billed.
void UpdateARBillWindow::showTaxOfCode() {
  showTaxCodeControls(47);
  Decimal tax = EnteredInvoiceSalesTax(ARIB);
  Amounts.TOTALTAX = tax;
  Amounts.TOTALTAXRATE = TaxRateOf(tax, ARIB.AMOUNT);
  if (!retentionBilling()) net();
}

int UpdateARBillWindow::Ask() {
  QuickWindow.title = BillingTitle(Request, Kind, ARB.BatchID, ARB.Description.view());
  return FrameWindowManager::Ask();
}

// ---- a new billing ----

void UpdateARBillWindow::PRIMEFIELDS() {
  ReadCompanySetUp();
  primeNextInvoiceNumber();
  ARIB.ARAccount = ARB.ARAccount.empty() ? SYS.DefaultARAccount : ARB.ARAccount;
  ARIB.TYPE = Kind;
  // The customer shown goes too: a new invoice primed after a save in a
  // batch that repeats inserts shows none until one is entered.
  ENTEREDCUSTOMER = "";
  LOCALCUSTOMERNAME = "";
  CUSTOMERCITYSTATEZIP = "";
  CLEAR(JCHEADER);
  CHANGEORDERS = Decimal(0);
  PERCENTBILLED = PERCENTRETAINED = PERCENTREMAINING = 0;
  REMAININGTOBILL = RETENTIONREMAINING = TOTALBILLING = Decimal(0);
  Amounts.NETINVOICEAMOUNT = Decimal(0);
  FINALRETENTIONBILLED = Decimal(0);
  RetentionRows.Free();
  RemainingRetention = Decimal(0);
  ARC.CustomerName = "";
  ARIB.INVOICEDATE = TODAY();
  ARIB.EnterDate = TODAY();
  ARIB.CostCode = "0000000000";
  ARIB.SHIPTOTYPE = "Job";
  ARIB.ShipToJob = "";
  clearShipToAddress();
  ARIB.SHIPTOVENDOR = 0;
  ARIB.SHIPTOCUSTOMER = 0;
  ARIB.MEMO = SYS.DEFAULTARMEMO;
  ARIB.BatchNo = std::to_string(ARB.BatchID);
  ARIB.TAXABLE = 1;
}

// ---- the procedures the form calls ----

int UpdateARBillWindow::Run(int number, int request) {
  return runNumbered(UpdateARBillInternal::numberedProcedures, number, request);
}

void UpdateARBill() { RunInvoiceEntryForm<UpdateARBillWindow>("zunar$zunarinv", "P215$QUICKWINDOW"); }

KV_EXPORTED_PROCEDURE(UpdateARBill);

}  // namespace kv
