// UpdateARInv: the trade invoice form. One window on one unposted trade
// invoice (ARINVB of type 0 or 1) with its lines, commissions, attachments
// and notes.
//
// GLOBALREQUEST: 1 add (a new header is primed in the batch of the ARBATCH
// buffer), 2 change or 6 view the invoice whose header is in the ARINVB
// buffer; 3 (delete) is the framework's. GLOBALRESPONSE answers 1 when an
// invoice was saved, 2 otherwise.
//
// This file holds the opening of the form, the priming of a new invoice and
// the procedures the form calls; UpdateARInvLists.cpp its lists,
// UpdateARInvEvents.cpp its events, UpdateARInvSave.cpp the save and
// UpdateARInvClose.cpp the close without a save.
#include "invoices/entry/UpdateARInv.h"

#include "frame/CompanySetUp.h"
#include "frame/UserListFormat.h"
#include "invoices/entry/CommittedQuantity.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/ARZIPTAX.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/INASMBLY.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/dictionary/USERLOG.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

namespace UpdateARInvInternal {

// The procedures the form runs, by their numbers.
constexpr InvoiceEntryForm::NumberedProcedure numberedProcedures[] = {
    {1, "BrowseARCust"},    {2, "BrowseJCHeader"}, {3, "BROWSEGLMASTER"}, {4, "BROWSEGLMASTER"},
    {5, "BROWSEGLMASTER"},  {6, "BrowseJCHeader"}, {7, "BrowseAPVendor"}, {8, "BrowseARCust"},
    {9, "BROWSETAXCODES"},  {10, "UpdateARDetail"}, {11, "UpdateARInvC"}, {12, "UpdateImages"},
    {13, "UpdateNotes"},    {14, "UpdateARDetail"},
};

// The last invoice this form saved on the thread, for the history key.
thread_local std::vector<unsigned char> savedInvoice;

constexpr const char* setUpSection = "Blenmar Korvane";
constexpr const char* wizardEntry = "ARTradeInvEntryWizard";
constexpr int historyKeyCode = 734;

// The controls a card authorisation locks (and a save unlocks).
constexpr const char* cardLockedControls[] = {
    "?LINEITEMLIST",     "?TOTALTAX",   "?TOTALTAXRATE",  "?ARIB:DISCOUNTRATE", "?ARIB:RETENTIONRATE",
    "?ARIB:DISCOUNT",    "?ARIB:RETENTION", "?ARIB:MISCCHARGE", "?ARIB:FREIGHT", "?ARIB:TAXCODE",
    "?CALLLOOKUP:6",     "?ARIB:PREPAID", "?ENTEREDCUSTOMER", "?CALLLOOKUP",   "?LOCALCUSTOMERNAME"};
constexpr const char* lineButtons[] = {"?FINANCECHARGE", "?INSERT:ARDETB", "?CHANGE:ARDETB", "?DELETE:ARDETB"};

constexpr InvoiceFormNouns nouns{
    "invoice", "|The invoice was not saved.", "Invoice Not Saved",
    "This invoice has been flagged as having been pre-paid.|Do you wish to proceed with saving the invoice?",
    "Confirm Saving of Prepaid Invoice"};

std::string cityStateZip(std::string_view city, std::string_view state, std::string_view zip) {
  std::string line = CLIP(city);
  if (!line.empty()) line += ", ";
  return line + std::string(state) + " " + std::string(zip);
}

}  // namespace UpdateARInvInternal

std::string TradeInvoiceTitle(int request, ULONG batchID, std::string_view batchDescription) {
  std::string title = request == ViewRecord     ? "Viewing a Trade Invoice"
                      : request == InsertRecord ? "Adding a Trade Invoice"
                                                : "Changing a Trade Invoice";
  return title + " in Batch (" + std::to_string(batchID) + ") " + CLIP(batchDescription);
}

UpdateARInvWindow::UpdateARInvWindow(Window& window, NextTabStopClass& navigation)
    : InvoiceEntryForm("UpdateARInv", UpdateARInvInternal::nouns, window, navigation) {
  DISCOUNTRETENTIONSELECTION = "D";
  AttachmentOwnerKind = "ARInvB";
  NoteOwnerKind = "ARInvB";
  bindNames();
}

void UpdateARInvWindow::bindNames() {
  Names.bindVariable("DISCOUNTRETENTIONSELECTION", DISCOUNTRETENTIONSELECTION);
  Names.bindVariable("TAXABLE", Amounts.TAXABLE);
  Names.bindVariable("LOC:PERCENTPROFIT", Amounts.PERCENTPROFIT);
  Names.bindVariable("LOC:TOTALCOMMISSIONS", TOTALCOMMISSIONS);
}

// ---- opening ----

int UpdateARInvWindow::Init() {
  using namespace UpdateARInvInternal;
  if (int level = InitFrame()) return level;
  DECIMALVARIABLE = Decimal(0);
  REPORTFILTER = "";
  HistoryKey = KeyCode::CtrlQuote;
  AddHistoryFile(savedInvoice);
  registerHistoryFields();
  AddUpdateFile(RELATE::ARINVB);
  AddItem(control("?CANCEL"), RequestCancelled);
  if (!openFiles()) return Level::Notify;
  SharedInvoiceEntry().LineRefusal = [this](const ARDETBRecord* before, const ARDETBRecord& after) {
    return refusalOfLine(before, after);
  };
  SharedInvoiceEntry().CommittedByOpenInvoice = [this](std::string_view item, std::string_view location,
                                                      std::string_view area) {
    return committedByOpenedLines(item, location, area);
  };
  OkControl = control("?OK");
  if (Request == ViewRecord) {
    CanInsert = CanChange = CanDelete = false;
    QuickWindow["?OK"].hidden = true;
  }
  // The form changes the header as it is stored now.
  if (Request != InsertRecord && ACCESS::ARINVB.Fetch(ARIB.KEYINVOICEID) != Level::Benign) return Level::Notify;
  if (PRIMEUPDATE() != Level::Benign) return Level::Notify;
  rememberLoadedRecord();
  setUpLists();
  OpenFrameWindow(QuickWindow, &Names);
  // The form opens on the invoice's lines, where Insert adds one.
  QuickWindow["?SHEET1"].selected = 1;
  setUpWindowKits();
  rememberPictureArea();
  EntryWizard = GETINI(setUpSection, wizardEntry, "0", SetUpIniFile()) == "1" ? 1 : 0;
  applyWizardSwitch();
  applyColumnFormat();
  ChecksPassed = 0;
  SharedInvoiceEntry().SerialNumberMode = 1;
  showInvoiceControls();
  showCustomerNames();
  SetUpNavigation(Navigation, {control("?OK")});
  TAGQUE2.Free();
  if (Request == ChangeRecord && !snapshotOpenedLines()) return Level::Notify;
  return Level::Benign;
}

// Every header field with a control on the form comes back from the last
// saved invoice with the history key.
void UpdateARInvWindow::registerHistoryFields() {
  const RecordLayout& layout = ARINVB.layout();
  for (const LayoutControl& c : QuickWindow.layout().controls) {
    if (!c.boundToVariable() || UPPER(c.use).rfind("?ARIB:", 0) != 0) continue;
    int field = layout.fieldIndex(std::string_view(c.use).substr(6));
    if (field >= 0) AddHistoryField(c.number, field + 1);
  }
}

bool UpdateARInvWindow::openFiles() {
  RELATE::ARINVB.SETOPENRELATED();
  return openEach({&RELATE::ARINVB, &RELATE::APLIEN, &RELATE::ARBATCH, &RELATE::ARDETB, &RELATE::ARDETAIL,
            &RELATE::ARINVALIAS, &RELATE::ARINVC, &RELATE::ARTCODE, &RELATE::ARTITEM, &RELATE::CSAUTHB,
            &RELATE::CSHEADBALIAS, &RELATE::GLMASTER, &RELATE::INBIN, &RELATE::INPURCH, &RELATE::IMAGES,
            &RELATE::LBFMT, &RELATE::ORHEADER, &RELATE::PRSTATE, &RELATE::SYSTEMS, &RELATE::USERLOG, &RELATE::ARINV,
            &RELATE::JCHEADER, &RELATE::APVENDOR, &RELATE::ARCUST, &RELATE::ARSHIPTO, &RELATE::INLOC,
            &RELATE::ARZIPTAX, &RELATE::NOTES, &RELATE::INASMBLY, &RELATE::INMASTER, &RELATE::INPRICE,
            &RELATE::PREMP, &RELATE::USERFILE, &RELATE::INITEM, &RELATE::ARINVBALIAS});
}

// Remembered entries, resizing, the user's font, the keys the form takes
// and help.
void UpdateARInvWindow::setUpWindowKits() {
  RememberEntries({"?ARIB:ARAccount", "?ARIB:CheckNo", "?ARIB:CheckingAccount", "?ARIB:DepositRef",
                   "?ARIB:Description", "?ARIB:DiscTerms", "?ARIB:IncomeAccount", "?ARIB:InvoiceNo", "?ARIB:JobID",
                   "?ARIB:PurchaseOrderID", "?ARIB:SalesRep", "?ARIB:ShipToName", "?ARIB:ShipToAddress1",
                   "?ARIB:ShipToAddress2", "?ARIB:ShipToCity", "?ARIB:ShipToState", "?ARIB:ShipToZip",
                   "?ARIB:ShipVia", "?ARIB:TaxCode", "?ARIB:Terms", "?ARIB:WorkOrder"});
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  QuickWindow.alert(KeyCode::Insert);
  QuickWindow.alert(KeyCode::Alt + 'I');
  for (const char* date : {"?ARIB:INVOICEDATE", "?ARIB:PAIDDATE", "?ARIB:DUEDATE", "?ARIB:DISCOUNTEXPIRES"}) {
    alertDateKeys(control(date));
  }
  for (const char* lookup : {"?ENTEREDCUSTOMER", "?ARIB:JobID", "?ARIB:IncomeAccount", "?ARIB:ARAccount",
                             "?ARIB:CheckingAccount", "?ARIB:ShipToJob", "?ARIB:SHIPTOVENDOR", "?ARIB:SHIPTOCUSTOMER",
                             "?ARIB:MEMO", "?ARIB:TaxCode"}) {
    QuickWindow[lookup].alerts.insert(KeyCode::F2);
  }
  QuickWindow["?PRINT"].alerts.insert(KeyCode::MouseRight);
  SetUpHelp("html/AR_Invoices.htm#ar_trade_invoice_screen");
}

// The user's column format of the line list, unless window positions are
// not kept or the invoice is a draw invoice.
void UpdateARInvWindow::applyColumnFormat() {
  Control& lines = QuickWindow["?LINEITEMLIST"];
  if (!PRESERVEWINDOWLOCATIONS || ARIB.AIADRAW == 1) {
    QuickWindow["?RESETLIST"].hidden = true;
    return;
  }
  DesignedColumnFormat = ListColumnFormat(lines.columnWidths);
  ApplySavedListFormat(lines.columnWidths, UserID.view(), "UpdateARInv");
}

// What the form shows of the invoice, the company and the user.
void UpdateARInvWindow::showInvoiceControls() {
  using namespace UpdateARInvInternal;
  for (const char* shown : {"?DISCOUNTRETENTIONSELECTION", "?ARIB:JOBID", "?ARIB:JOBID:PROMPT", "?CALLLOOKUP:2",
                            "?RETENTIONPROMPT"}) {
    QuickWindow[shown].hidden = false;
  }
  ReadCompanySetUp();
  showProofReference();
  if (Request != InsertRecord) {
    readCustomerOfInvoice();
    if (ARIB.SHIPTOTYPE.empty()) ARIB.SHIPTOTYPE = "None";
    if (ARIB.SHIPTOTYPE != "None") showShipToControlsOf(CLIP(ARIB.SHIPTOTYPE.view()));
    if (ARIB.TAXABLE == 0) {
      for (const char* off : {"?ARIB:TAXCODE:PROMPT", "?ARIB:TAXCODE", "?CALLLOOKUP:6", "?TOTALTAXRATE:PROMPT",
                              "?TAXGROUP", "?VIEWTAXIMAGE", "?VIEWTAXREGION"}) {
        QuickWindow[off].disabled = true;
      }
    }
    lockForCard();
    if (ARIB.PREPAID) {
      for (const char* off : {"?ARIB:ARACCOUNT", "?ARIB:ARACCOUNT:PROMPT", "?CALLLOOKUP:9"}) QuickWindow[off].hidden = true;
    }
    if (ARIB.AIADRAW == 1 && SYS.AIABillType == 1) showDrawList();
  }
  if (Decimal(ARIB.RETENTION) > Decimal(0)) DISCOUNTRETENTIONSELECTION = "R";
  if (ARIB.JobID.empty()) QuickWindow["?DISCOUNTRETENTIONSELECTION:RADIO2"].disabled = true;
  showDiscountControls(DISCOUNTRETENTIONSELECTION == "D");
  if (ARIB.ORHID != 0) {
    QuickWindow["?GROUP1"].disabled = true;
    CLEAR(ORHEADER);
    ORH.ORDERID = ARIB.ORHID;
    if (ARIB.CustomerID == 0 && ACCESS::ORHEADER.TryFetch(ORH.KEYORDERID) == Level::Benign) {
      LOCALCUSTOMERNAME = ORH.CustName;
    }
  }
  readUserSettings();
  if (ARIB.AIADRAW == 1) AmountAtOpening = ARIB.AMOUNT;
  SetUpLetterCase({control("?ARIB:InvoiceNo"), control("?ARIB:WorkOrder"), control("?ARIB:PurchaseOrderID"),
                   control("?ARIB:Terms"), control("?ARIB:DiscTerms"), control("?ARIB:ShipToName"),
                   control("?ARIB:ShipToAddress1"), control("?ARIB:ShipToAddress2"), control("?ARIB:ShipToCity")},
                  "DEF");
  if (GETINI(setUpSection, "TaxServiceEnabled", "0", SetUpIniFile()) == "1") QuickWindow["?AVALARA"].hidden = false;
  applyTaxPercentDigits();
  if (Request != InsertRecord) showTaxOfCode();
  QuickWindow["?VIEWTAXREGION"].tip = "View Tax Breakdown";
  if (Decimal(ARIB.PROFIT) != Decimal(0)) Amounts.PERCENTPROFIT = ProfitPercentOnOpening(ARIB);
}

void UpdateARInvWindow::readCustomerOfInvoice() {
  using namespace UpdateARInvInternal;
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) CLEAR(ARCUST);
  ENTEREDCUSTOMER = std::to_string(ARIB.CustomerID);
  LOCALCUSTOMERNAME = ARC.CustomerName;
  CUSTOMERCITYSTATEZIP = cityStateZip(ARC.City.view(), CLIP(ARC.State.view()), CLIP(ARC.Zip.view()));
}

// The ship-to controls of a type: the job, vendor or customer field with its
// prompt and lookup; "Other" none of them.
void UpdateARInvWindow::showShipToControlsOf(std::string_view type) {
  QuickWindow["?SHIPPINGADDRESSGROUP"].hidden = type == "None";
  struct Kind {
    const char* type;
    const char* field;
    const char* lookup;
  };
  for (const Kind& k : {Kind{"Job", "?ARIB:SHIPTOJOB", "?CALLLOOKUP:3"}, Kind{"Vendor", "?ARIB:SHIPTOVENDOR", "?CALLLOOKUP:4"},
                        Kind{"Customer", "?ARIB:SHIPTOCUSTOMER", "?CALLLOOKUP:5"}}) {
    bool shown = type == k.type;
    QuickWindow[k.field].hidden = !shown;
    QuickWindow[std::string(k.field) + ":PROMPT"].hidden = !shown;
    QuickWindow[k.lookup].hidden = !shown;
  }
  QuickWindow["?ALTERNATE"].hidden = type != "Customer";
}

// An invoice paid by card opens locked: its amounts and lines stay as the
// card paid them.
void UpdateARInvWindow::lockForCard() {
  using namespace UpdateARInvInternal;
  CLEAR(CSAUTHB);
  CSAB.INVOICEID = ARIB.InvoiceID;
  SET(CSAB.KEYINVOICEID, CSAB.KEYINVOICEID);
  NEXT(CSAUTHB);
  CardLocked = ERRORCODE() == 0 && CSAB.INVOICEID == ARIB.InvoiceID;
  if (!CardLocked) return;
  QuickWindow["?ARIB:CHECKNO"].disabled = true;
  QuickWindow["?CREDITCARD"].text = "&Void";
  for (const char* button : lineButtons) QuickWindow[button].hidden = true;
  for (const char* locked : cardLockedControls) QuickWindow[locked].disabled = true;
}

void UpdateARInvWindow::showDrawList() {
  for (const char* hidden : {"?LINEITEMLIST", "?FINANCECHARGE", "?INSERT:ARDETB", "?CHANGE:ARDETB", "?DELETE:ARDETB",
                             "?MARKITEMSTAXABLE"}) {
    QuickWindow[hidden].hidden = true;
  }
  for (const char* shown : {"?LINEITEMLISTDRAW", "?INSERT:ARDETB:DRAW", "?CHANGE:ARDETB:DRAW", "?DELETE:ARDETB:DRAW"}) {
    QuickWindow[shown].hidden = false;
  }
}

// The designed place and size of the attachment picture, which its fit
// keeps to.
void UpdateARInvWindow::rememberPictureArea() { RememberPictureArea(QuickWindow); }

// The user's own record says whether the attachments show; a user without
// one sees none.
void UpdateARInvWindow::readUserSettings() {
  CLEAR(USERFILE);
  USR.USERID = UserID;
  if (ACCESS::USERFILE.TryFetch(USR.KEYUSERID) != Level::Benign) CLEAR(USERFILE);
  if (!USR.AttachmentsAllowed) QuickWindow["?TAB5"].hidden = true;
  SharedInvoiceEntry().IncomeAccountOption = SYS.ShowIncomeAccountOnJobLines;
  if (SYS.CREDITCARDSYSTEM == 0) QuickWindow["?CREDITCARD"].disabled = true;
}

// "AR Tax Percent Digits" (2, 3 or 4) gives the rate its places.
void UpdateARInvWindow::applyTaxPercentDigits() {
  using namespace UpdateARInvInternal;
  std::string digits = GETINI(setUpSection, "AR Tax Percent Digits", "4", SetUpIniFile());
  const char* picture = digits == "2" ? "@n8.2~%~b" : digits == "3" ? "@n9.3~%~b" : digits == "4" ? "@n10.4~%~b" : nullptr;
  if (picture) QuickWindow["?TOTALTAXRATE"].text = picture;
}

// An invoice with a tax code shows its tax as the code made it, with its
// breakdown; the rate shown follows from the tax and the taxable amount.
void UpdateARInvWindow::showTaxOfCode() {
  showTaxCodeControls(43);
  InvoiceLineSums sums;
  ARDETBRecord kept = ARDB;
  CLEAR(ARDETB);
  ARDB.INVOICEID = ARIB.InvoiceID;
  SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
  for (NEXT(ARDETB); ERRORCODE() == 0 && ARDB.INVOICEID == ARIB.InvoiceID; NEXT(ARDETB)) {
    AddLineToSums(sums, ARDB, TaxableMarks::AnyButZero);
  }
  ARDB = kept;
  Amounts.TAXABLE = sums.taxable;
  Decimal tax = EnteredInvoiceSalesTax(ARIB);
  Amounts.TOTALTAX = tax;
  Amounts.TOTALTAXRATE = TaxRateOf(tax, sums.taxable);
}

// The invoice's lines as they are now. What they commit stays committed
// while the form has the invoice: the save takes it back and commits the
// lines as saved in its own transaction, and a close without a save puts
// the lines back, so that a program killed with the form open leaves the
// stock committed as the invoice on file holds it.
bool UpdateARInvWindow::snapshotOpenedLines() {
  LineSnapshot.clear();
  ARDETBRecord kept = ARDB;
  CLEAR(ARDETB);
  ARDB.INVOICEID = ARIB.InvoiceID;
  SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
  for (NEXT(ARDETB); ERRORCODE() == 0 && ARDB.INVOICEID == ARIB.InvoiceID; NEXT(ARDETB)) LineSnapshot.push_back(ARDB);
  const bool read = ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordNotAvailable;
  const std::string failure = read ? std::string() : ERROR() + " Reading ARDetB";
  ARDB = kept;
  if (read) return true;
  LineSnapshot.clear();
  MESSAGE(failure + "|The invoice cannot be changed now.", "Invoice Not Opened", Icon::Hand);
  return false;
}

Decimal UpdateARInvWindow::committedByOpenedLines(std::string_view item, std::string_view location,
                                                  std::string_view area) const {
  Decimal committed;
  for (const ARDETBRecord& line : LineSnapshot) {
    if (line.RELIEVEINVENTORY && UPPER(CLIP(line.ItemID.view())) == UPPER(CLIP(item)) &&
        UPPER(CLIP(line.LocationID.view())) == UPPER(CLIP(location)) &&
        UPPER(CLIP(line.BinID.view())) == UPPER(CLIP(area)))
      committed += line.QUANTITY;
  }
  return committed;
}

int UpdateARInvWindow::Kill() {
  if (int level = InvoiceEntryForm::Kill()) return level;
  showProcessingReminder();
  return Level::Benign;
}

// ---- the title ----

int UpdateARInvWindow::Ask() {
  QuickWindow.title = TradeInvoiceTitle(Request, ARB.BatchID, ARB.Description.view());
  return FrameWindowManager::Ask();
}

// ---- a new invoice ----

void UpdateARInvWindow::PRIMEFIELDS() {
  ARIB.TYPE = 0;
  ARIB.EnterDate = TODAY();
  ARIB.DISCOUNTEXPIRES = TODAY();
  ARIB.INVOICEDATE = TODAY();
  ARIB.DUEDATE = DATE();
  ARIB.CheckNo = "";
  ARIB.SHIPTOTYPE = "None";
  ARIB.ShipToJob = "";
  ARIB.SHIPTOVENDOR = 0;
  ARIB.SHIPTOCUSTOMER = 0;
  clearShipToAddress();
  ReadCompanySetUp();
  ARIB.MEMO = SYS.DEFAULTARMEMO;
  ARIB.BatchNo = std::to_string(ARB.BatchID);
  ARIB.TAXABLE = 1;
  // The customer shown goes too: a new invoice primed after a save in a
  // batch that repeats inserts shows none until one is entered.
  ENTEREDCUSTOMER = "";
  LOCALCUSTOMERNAME = "";
  CUSTOMERCITYSTATEZIP = "";
  Amounts.NETINVOICEAMOUNT = Decimal(0);
  Amounts.TOTALTAX = Decimal(0);
  Amounts.TOTALTAXRATE = 0.0;
  primeTimeAndMaterial();
  primeNumbersAndAccounts();
}

// The time-and-material list asks for an invoice of a job: the job and its
// customer are primed; once that invoice has been saved, the form closes.
void UpdateARInvWindow::primeTimeAndMaterial() {
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  if (shared.TimeAndMaterialJobID.empty()) return;
  if (shared.TimeAndMaterialState != 0) {
    shared.TimeAndMaterialState = 2;
    shared.CloseRequest = true;
    return;
  }
  shared.TimeAndMaterialState = 1;
  CLEAR(JCHEADER);
  JCH.JobID = shared.TimeAndMaterialJobID;
  ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID);
  ARIB.JobID = shared.TimeAndMaterialJobID;
  ARIB.IncomeAccount = JCH.IncomeControl;
  if (JCH.CustomerID == 0) return;
  ARCUSTRecord kept = ARC;
  CLEAR(ARCUST);
  ARC.CustomerID = JCH.CustomerID;
  if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) {
    ARC = kept;
    return;
  }
  ARIB.CustomerID = ARC.CustomerID;
  ENTEREDCUSTOMER = std::to_string(ARC.CustomerID);
  LOCALCUSTOMERNAME = ARC.CustomerName;
  customerChosen();
}

// The invoice number and the accounts a new invoice starts with.
void UpdateARInvWindow::primeNumbersAndAccounts() {
  ReadCompanySetUp();
  if (Request != InsertRecord) return;
  primeNextInvoiceNumber();
  if (ARIB.JobID.empty()) ARIB.IncomeAccount = SYS.DefaultIncomeAccount;
  ARIB.CheckingAccount = SYS.CashAccount;
  ARIB.ARAccount = ARB.ARAccount.empty() ? SYS.DefaultARAccount : ARB.ARAccount;
}

int UpdateARInvWindow::PRIMEUPDATE() {
  int level = FrameWindowManager::PRIMEUPDATE();
  if (level != Level::Benign || Request != InsertRecord) return level;
  // The requested amount becomes a line once the header has its number.
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  if (shared.TimeAndMaterialState == 1 && !shared.CloseRequest && shared.TimeAndMaterialAmount != Decimal(0) &&
      ARIB.JobID == shared.TimeAndMaterialJobID) {
    insertTimeAndMaterialLine(shared.TimeAndMaterialAmount);
  }
  return level;
}

void UpdateARInvWindow::insertTimeAndMaterialLine(const Decimal& amount) {
  ARDETBRecord kept = ARDB;
  CLEAR(ARDETB);
  if (ACCESS::ARDETB.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing ARDetB");
    ARDB = kept;
    return;
  }
  ARDB.INVOICEID = ARIB.InvoiceID;
  ARDB.ItemID = "BILL";
  ARDB.Description = "T&M Billing";
  ARDB.QUANTITY = Decimal(1);
  ARDB.UNITPRICE = amount;
  ARDB.AMOUNT = amount;
  ARDB.TAXABLE = 1;
  ARDB.GLAccount = JCH.IncomeControl;
  ARDB.IncomeAccount = JCH.IncomeControl;
  if (ACCESS::ARDETB.TryInsert() != Level::Benign) {
    std::string error = ERROR();
    ACCESS::ARDETB.CancelAutoInc();
    MESSAGE(error + " Inserting ARDetB");
  } else {
    PrimedLineID = ARDB.DETAILID;
  }
  ARDB = kept;
}

// ---- the procedures the form calls ----

int UpdateARInvWindow::Run(int number, int request) {
  return runNumbered(UpdateARInvInternal::numberedProcedures, number, request);
}

// ---- the procedure ----

void UpdateARInv() { RunInvoiceEntryForm<UpdateARInvWindow>("zunar$zunarinv", "P201$QUICKWINDOW"); }

KV_EXPORTED_PROCEDURE(UpdateARInv);

}  // namespace kv
