// UpdateARCust: the customer form. One window with seven pages on which a
// user adds, changes or views one customer with its notes, user-defined
// fields and attachments, and looks through its history.
//
// GLOBALREQUEST: 1 add (the form primes the customer and offers the free
// numbers), 2 change or 3 delete the customer whose number is in the ARCUST
// buffer, 6 view it. GLOBALRESPONSE answers 1 when a customer was saved (or
// deleted), 2 otherwise; the ARCUST buffer then holds the customer saved
// last. After a new customer has been saved the form stays open for the
// next one.
//
// This file holds the opening of the form; UpdateARCustEvents.cpp its
// events, UpdateARCustActions.cpp its buttons, UpdateARCustSave.cpp saving,
// UpdateARCustNotes.cpp notes and attachments, UpdateARCustLists.cpp the
// phone, contact, ship-to and note lists, UpdateARCustHistory.cpp the
// history lists, UpdateARCustSearch.cpp the history search and the items
// purchased, UpdateARCustDisplay.cpp the wizard display.
#include "customers/UpdateARCust.h"

#include <algorithm>

#include "customers/CompanyCustomerTerms.h"
#include "customers/CustomerTaxCode.h"
#include "customers/UpdateARCustAttachments.h"
#include "platform/data/FileErrors.h"
#include "platform/data/RelationManager.h"
#include "platform/expression/Expression.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARZIPTAX.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/dictionary/USERLOG.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARCustInternal {

// The procedures the form's lists and look-ups call, by their numbers.
struct NumberedProcedure {
  int number;
  const char* name;
};
constexpr NumberedProcedure numberedProcedures[] = {
    {1, "BROWSETAXCODES"}, {2, "BROWSEGLMASTER"}, {3, "BROWSEGLMASTER"}, {4, "UpdateContact"},
    {5, "UpdateNotes"},    {6, "UpdateARShipTo"}, {7, "UpdateImages"},   {8, "UpdateAPLienCust"},
    {9, "UpdateARCCard"},  {10, "ViewCSHeader"},  {11, "UpdatePhone"},
};
constexpr int CardForm = 9;

// The last customer this form saved on the thread, for the history key.
thread_local std::vector<unsigned char> savedCustomer;

constexpr const char* setUpSection = "Blenmar Korvane";
constexpr const char* wizardEntry = "ARCustomerEntryWizard";

}  // namespace UpdateARCustInternal

std::string SalesOrderTabCaption(std::string_view orderName) {
  std::string name = CLIP(orderName);
  if (name.empty()) return {};
  if (UPPER(name.substr(name.size() - 1)) == "S") return name;
  bool anyLower = std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return name + (anyLower ? "s" : "S");
}

std::vector<FieldRef> CustomerNoteRow::kvFields() {
  return {fieldRef(TagStr), fieldRef(Reminder), fieldRef(Date), fieldRef(Heading), fieldRef(Note), fieldRef(RecordID)};
}

std::vector<FieldRef> CustomerAttachmentRow::kvFields() {
  return {fieldRef(Caption), fieldRef(FileDate), fieldRef(Kind), fieldRef(RecordID)};
}

std::vector<FieldRef> CustomerCardRow::kvFields() {
  return {fieldRef(Brand), fieldRef(Number), fieldRef(Expires), fieldRef(RecordID)};
}

void CustomerCardBrowse::SETQUEUERECORD() {
  BROWSECLASS::SETQUEUERECORD();
  Rows.Number = "*" + CLIP(ARCC.MaskedAccount.view());
}

UpdateARCustWindow::UpdateARCustWindow(Window& window, NextTabStopClass& navigation)
    : FrameWindowManager("UpdateARCust"), QuickWindow(window), Navigation(navigation) {
  EditPopup = true;
  F10AcceptsOk = true;
  RemembersPosition = true;
  UsesStartPosition = true;
  AttachmentOwnerKind = CustomerOwnerKind;
  NoteOwnerKind = CustomerOwnerKind;
  bindNames();
}

int UpdateARCustWindow::control(std::string_view use) const { return QuickWindow.number(use); }

void UpdateARCustWindow::bindNames() {
  Names.bindVariable("LOC:HIDEVOIDS", HideVoids);
  Names.bindVariable("LOC:ALTERNATEADDRESSSELECTOR", AlternateAddressSelector);
  Names.bindVariable("ENTRYWIZARD", EntryWizard);
  Names.bindVariable("EDITUSERDEFINED", EditUserDefined);
  Names.bindVariable("TABTITLE", TabTitle);
  Names.bindVariable("TOTALAMOUNT", TOTALAMOUNT);
  Names.bindVariable("TOTALOPENAMOUNT", TOTALOPENAMOUNT);
  Names.bindVariable("CUSTOMERTOTALOPEN", CUSTOMERTOTALOPEN);
  Names.bindVariable("TOTALRECEIPTS", TOTALRECEIPTS);
  Names.bindVariable("TOTALOPENRECEIPTS", TOTALOPENRECEIPTS);
  Names.bindVariable("SEARCHTYPE", SEARCHTYPE);
  Names.bindVariable("SEARCHTEXT", SEARCHTEXT);
  Names.bindVariable("SEARCHDATE", SEARCHDATE);
  Names.bindVariable("SEARCHAMOUNT", SEARCHAMOUNT);
  Names.bindVariable("LOC:RECORDCOUNTDISPLAYITEMS", RecordCountItems);
  const char* counts[] = {"INVOICE", "RECEIPTS", "SO", "QUOTES", "LIEN", "CASHREG", "REFUNDS"};
  for (std::size_t i = 0; i < RecordCounts.size(); ++i) {
    Names.bindVariable(std::string("LOC:RECORDCOUNTDISPLAY") + counts[i], RecordCounts[i]);
  }
}

// ---- opening ----

int UpdateARCustWindow::Init() {
  using namespace UpdateARCustInternal;
  if (int level = InitFrame()) return level;
  FirstField = control("?ARC:CustomerName");
  HistoryKey = KeyCode::CtrlQuote;
  AddHistoryFile(savedCustomer);
  registerHistoryFields();
  AddUpdateFile(RELATE::ARCUST);
  AddItem(control("?CANCEL"), RequestCancelled);
  // The form asks before a cancel itself: its own priming chooses the number.
  CancelAsks = false;
  if (!openFiles()) return Level::Notify;
  OkControl = control("?OK");
  // A view changes nothing: the customer typed over goes back as it was read.
  if (Request == ViewRecord) CanInsert = CanChange = CanDelete = false;
  if (Request != InsertRecord && !readCustomerToChange()) return Level::Notify;
  if (PRIMEUPDATE() != Level::Benign) return Level::Notify;
  setUpLists();
  OpenFrameWindow(QuickWindow, &Names);
  setUpHistoryLists();
  computeCustomerTotalOpen();
  showHistoryCaptions();
  setUpWindowKits();
  setUpPages();
  readCaptions();
  ReadCompanySetUp();
  showSettings();
  if (Request == ChangeRecord) OpenedWith = ARC;
  SetUpNavigation(Navigation, {control("?OK")});
  TAGQUE2.Free();
  SELECT(control("?ARC:CustomerName"));
  return Level::Benign;
}

// Remembered entries, resizing, the user's font, the keys the form takes,
// help and the preview box of the attachments.
void UpdateARCustWindow::setUpWindowKits() {
  RememberEntries({"?ARC:ARAccount", "?ARC:Address",   "?ARC:Address2",  "?ARC:City",        "?ARC:Contact",
                   "?ARC:CustomerName", "?ARC:DiscountTerms", "?ARC:DueTerms", "?ARC:Email",   "?ARC:Extension",
                   "?ARC:ExternalID", "?ARC:Fax",      "?ARC:IncomeAccount", "?ARC:NonTaxPermit", "?ARC:Phone",
                   "?ARC:SalesRep",  "?ARC:State",     "?ARC:TaxCode",   "?ARC:UD1",         "?ARC:UD2",
                   "?ARC:UD3",       "?ARC:UD4",       "?ARC:UD5",       "?ARC:UD6",         "?ARC:UD7",
                   "?ARC:UD8",       "?ARC:UD9",       "?ARC:UD10",      "?ARC:UD11",        "?ARC:UD12",
                   "?ARC:UD13",      "?ARC:UD14",      "?ARC:UD15",      "?ARC:WebSite",     "?ARC:Zip",
                   "?SearchText",    "?USD:U1",        "?USD:U2",        "?USD:U3",          "?USD:U4",
                   "?USD:U5",        "?USD:U6",        "?USD:U7",        "?USD:U8",          "?USD:U9",
                   "?USD:U10",       "?USD:U11",       "?USD:U12",       "?USD:U13",         "?USD:U14",
                   "?USD:U15"});
  setUpResizing();
  showCaptionTexts();
  ApplyUserFont();
  AlertFrameKeys();
  QuickWindow.alert(KeyCode::Insert);
  QuickWindow.alert(KeyCode::Alt + 'I');
  alertDateKeys(control("?ARC:NonTaxPermitExpires"));
  alertDateKeys(control("?SEARCHDATE"));
  for (const char* lookup : {"?ARC:TaxCode", "?ARC:IncomeAccount", "?ARC:ARAccount"}) {
    QuickWindow[lookup].alerts.insert(KeyCode::F2);
  }
  QuickWindow["?COPYFROM"].alerts.insert(KeyCode::Enter);
  SetUpHelp("UpdateARCustomer");
  HelpTopic = "html/AR_Customers.htm#ar_insert_or_change_a_customer_";
  Help.SetTopic(HelpTopic);
  const Control& image = QuickWindow["?IMAGE"];
  GLO.IMAGEX = static_cast<SHORT>(image.x);
  GLO.IMAGEY = static_cast<SHORT>(image.y);
  GLO.IMAGEWIDTH = static_cast<SHORT>(image.width);
  GLO.IMAGEHEIGHT = static_cast<SHORT>(image.height);
}

// The pages: their wizard titles, the display the user chose last, the
// number entry by the request.
void UpdateARCustWindow::setUpPages() {
  using namespace UpdateARCustInternal;
  for (int page = 1; page <= WizardPages; ++page) {
    std::string text = QuickWindow[pageTabs_[page - 1]].text;
    if (std::size_t amp = text.find('&'); amp != std::string::npos) text.erase(amp, 1);
    PageTitles[page - 1] = text;
  }
  EntryWizard = GETINI(setUpSection, wizardEntry, "1", SetUpIniFile()) == "0" ? 0 : 1;
  SetDisplay();
  if (Request == ChangeRecord) {
    QuickWindow["?CUSTOMERPICKLIST"].hidden = true;
    QuickWindow["?ARC:CustomerID"].hidden = false;
    QuickWindow["?ARC:CustomerID"].disabled = true;
  }
  QuickWindow["?TAB:7"].disabled = false;
  QuickWindow["?UDGROUP"].disabled = false;
  if (Request == InsertRecord) QuickWindow["?COPYFROM"].hidden = false;
  if (Request == ViewRecord) QuickWindow["?OK"].disabled = true;
  AcceptsFileDrops = false;
  QuickWindow["?TAB:CASHREGISTER"].hidden = false;
  applyUserTabs();
}

// What depends on the company's set-up, the customer and the user's
// preferences.
void UpdateARCustWindow::showSettings() {
  // The card list shows where cards are kept at the processor.
  QuickWindow["?CREDITCARDGROUP"].hidden = SYS.CREDITCARDSYSTEM != 5;
  AlternateAddressSelector = ARC.QualifierField.empty() ? 0 : 1;
  AlternateAddressChosen = AlternateAddressSelector;
  ShowAlternateLogoCaption();
  for (const char* count : {"INVOICE", "RECEIPTS", "SO", "QUOTES", "LIEN", "CASHREG", "REFUNDS", "ITEMS"}) {
    QuickWindow[std::string("?LOC:RECORDCOUNTDISPLAY") + count].hidden = !GLO.RECORDCOUNTS;
  }
  SetUpLetterCase({control("?ARC:CustomerName"), control("?ARC:Address"), control("?ARC:Address2"),
                   control("?ARC:City"),         control("?ARC:Contact"), control("?ARC:DueTerms"),
                   control("?ARC:DiscountTerms"), control("?ARC:UD1"),    control("?ARC:UD2"),
                   control("?ARC:UD3"),           control("?ARC:UD4"),    control("?ARC:UD5"),
                   control("?ARC:UD6"),           control("?ARC:UD7"),    control("?ARC:UD8"),
                   control("?ARC:UD9"),           control("?ARC:UD10"),   control("?ARC:UD11"),
                   control("?ARC:UD12"),          control("?ARC:UD13"),   control("?ARC:UD14"),
                   control("?ARC:UD15")},
                  "DEF");
  showSalesOrderCaption();
  if (Generic) leaveOutJobsAndRetention();
}

// The unbranded product knows no jobs and no retention: the invoice list
// gives its "Job ID" and "Orig. Ret." columns no width, the totals move
// left into the room they leave, and the lien releases are not offered.
void UpdateARCustWindow::leaveOutJobsAndRetention() {
  Control& invoices = QuickWindow["?BROWSE:2"];
  invoices.columnWidths[InvoiceJobColumn - 1] = 0;
  invoices.columnWidths[InvoiceRetentionColumn - 1] = 0;
  QuickWindow["?TOTALAMOUNT"].x = 148;
  QuickWindow["?TOTALOPENAMOUNT"].x = 250;
  QuickWindow["?TAB:LIEN"].hidden = true;
}

// Every customer field with a control on the form comes back from the last
// saved customer with the history key.
void UpdateARCustWindow::registerHistoryFields() {
  const RecordLayout& layout = ARCUST.layout();
  for (const LayoutControl& c : QuickWindow.layout().controls) {
    if (!c.boundToVariable() || UPPER(c.use).rfind("?ARC:", 0) != 0) continue;
    int field = layout.fieldIndex(std::string_view(c.use).substr(5));
    if (field >= 0) AddHistoryField(c.number, field + 1);
  }
}

bool UpdateARCustWindow::openFiles() {
  RELATE::ARCUST.SETOPENRELATED();
  customerFile_.emplace(RELATE::ARCUST);
  if (!customerFile_->opened()) return false;
  files_.emplace({&RELATE::APLIEN, &RELATE::ARCUSTALIAS, &RELATE::ARDETAIL, &RELATE::ARINV, &RELATE::ARINVALIAS,
                  &RELATE::ARINVREC, &RELATE::ARLIMITS, &RELATE::ARRCPT, &RELATE::ARTCODE, &RELATE::ARZIPTAX,
                  &RELATE::CMMASTER, &RELATE::CONTACT, &RELATE::CSDETAIL, &RELATE::CSHEADER, &RELATE::GLMASTER,
                  &RELATE::IMAGES, &RELATE::NOTES, &RELATE::ORHEADER, &RELATE::ORQHEAD, &RELATE::PHONE,
                  &RELATE::SYSTEMS, &RELATE::USERDEF, &RELATE::USERFILE, &RELATE::USERLOG});
  return files_->opened();
}

void UpdateARCustWindow::closeFiles() {
  files_.reset();
  customerFile_.reset();
}

// The customer is read again by its number, so that the form changes the
// record as it is stored now.
bool UpdateARCustWindow::readCustomerToChange() { return ACCESS::ARCUST.Fetch(ARC.KEYCUSTOMERID) == Level::Benign; }

void UpdateARCustWindow::setUpLists() {
  using namespace UpdateARCustInternal;
  NoteOwner = std::to_string(ARC.CustomerID);
  NoteBrowse.Init(control("?LIST:2"), NoteRows, NoteView, *this);
  NoteBrowse.AddSortOrder(NOTE.KEYENTITYID);
  NoteBrowse.AddRange("NOTE:Filename", fieldRef(NoteOwnerKind));
  NoteBrowse.AddRange("NOTE:EntityID", fieldRef(NoteOwner));
  NoteBrowse.AddResetField(fieldRef(NoteOwner));
  NoteBrowse.AddField(fieldRef(NOTE.REMINDTYPE), fieldRef(NoteRows.Reminder));
  NoteBrowse.AddField(fieldRef(NOTE.Date), fieldRef(NoteRows.Date));
  NoteBrowse.AddField(fieldRef(NOTE.HEADING), fieldRef(NoteRows.Heading));
  NoteBrowse.AddField(fieldRef(NOTE.NOTE), fieldRef(NoteRows.Note));
  NoteBrowse.AddField(fieldRef(NOTE.RECORDID), fieldRef(NoteRows.RecordID));
  NoteBrowse.AskProcedure = 5;

  AttachmentBrowse.Init(control("?IMAGELIST"), AttachmentRows, AttachmentView, *this);
  AttachmentBrowse.AddSortOrder(IMG.KEYTYPENUMERICID);
  AttachmentBrowse.AddRange("IMG:Type", fieldRef(AttachmentOwnerKind));
  AttachmentBrowse.AddRange("IMG:NUMERICID", fieldRef(ARC.CustomerID));
  AttachmentBrowse.AddResetField(fieldRef(ARC.CustomerID));
  AttachmentBrowse.AddField(fieldRef(IMG.CAPTION), fieldRef(AttachmentRows.Caption));
  AttachmentBrowse.AddField(fieldRef(IMG.FILEDATE), fieldRef(AttachmentRows.FileDate));
  AttachmentBrowse.AddField(fieldRef(IMG.IMAGETYPE), fieldRef(AttachmentRows.Kind));
  AttachmentBrowse.AddField(fieldRef(IMG.RECORDID), fieldRef(AttachmentRows.RecordID));
  AttachmentBrowse.AskProcedure = 7;

  CardBrowse.Init(control("?CREDITCARDLIST"), CardRows, CardView, *this);
  CardBrowse.AddSortOrder(ARCC.KEYCUSTOMERID);
  CardBrowse.AddRange("ARCC:CUSTOMERID", fieldRef(ARC.CustomerID));
  CardBrowse.AddResetField(fieldRef(ARC.CustomerID));
  CardBrowse.AddField(fieldRef(ARCC.BRAND), fieldRef(CardRows.Brand));
  CardBrowse.AddField(fieldRef(ARCC.EXPIRYDATE), fieldRef(CardRows.Expires));
  CardBrowse.AddField(fieldRef(ARCC.RECORDID), fieldRef(CardRows.RecordID));
  CardBrowse.AskProcedure = CardForm;
  setUpOtherLists();
}

// The captions of the user-defined fields; a missing record is made.
void UpdateARCustWindow::readCaptions() {
  CLEAR(USERDEF);
  USD.File = CustomerOwnerKind;
  if (ACCESS::USERDEF.TryFetch(USD.KEYFILE) == Level::Benign) return;
  if (ERRORCODE() != ErrorCode::RecordNotFound) {
    MESSAGE(ERROR() + " Getting UserDef.");
    return;
  }
  if (ACCESS::USERDEF.PrimeRecord() != Level::Benign) {
    MESSAGE("Error Priming UserDef");
    return;
  }
  USD.File = CustomerOwnerKind;
  if (ACCESS::USERDEF.TryInsert() != Level::Benign) MESSAGE("Error Adding UserDef");
}

// The user's record holds one character per page: "0" hides that page.
void UpdateARCustWindow::applyUserTabs() {
  std::string_view tabs = USR.CustomerFormTabs.view();
  for (int page = 1; page <= WizardPages; ++page) {
    if (tabs[static_cast<std::size_t>(page - 1)] == '0') QuickWindow[pageTabs_[page - 1]].hidden = true;
  }
}

void UpdateARCustWindow::showSalesOrderCaption() {
  std::string caption = SalesOrderTabCaption(SYS.OrderFormTitle.view());
  if (!caption.empty()) QuickWindow["?TAB:11"].text = caption;
}

void UpdateARCustWindow::alertDateKeys(int field) {
  Control& date = QuickWindow[field];
  date.alerts.insert(KeyCode::F2);
  for (int key : DateKeys()) date.alerts.insert(key);
}

int UpdateARCustWindow::Kill() {
  bool opened = customerFile_.has_value();
  if (int level = FrameWindowManager::Kill()) return level;
  if (opened) {
    TAGQUE2.Free();
    closeFiles();
  }
  if (historyNamesBound_) POPBIND();
  historyNamesBound_ = false;
  // The caller finds the customer saved last in the buffer, not the next
  // one the form had primed.
  if (SavedCount > 0 && Request == InsertRecord) ARC = LastSaved;
  return Level::Benign;
}

// ---- the title ----

int UpdateARCustWindow::Ask() {
  switch (Request) {
    case ViewRecord: QuickWindow.title = "Viewing a Customer"; break;
    case InsertRecord: QuickWindow.title = "Adding a Customer  (New)"; break;
    case ChangeRecord: QuickWindow.title = "Changing a Customer  (" + CLIP(ARC.CustomerName.view()) + ")"; break;
    case DeleteRecord: QuickWindow.title = "Deleting a Customer  (" + CLIP(ARC.CustomerName.view()) + ")"; break;
    default: break;
  }
  return FrameWindowManager::Ask();
}

// ---- a new customer ----

void UpdateARCustWindow::PRIMEFIELDS() {
  ReadCompanySetUp();
  ARC.Type = "O";
  ARC.Active = 1;
  ARC.PriceLevel = 1;
  ARC.PRINTSTATEMENTS = 1;
  ARC.MAILINGLIST = 1;
  TakeCompanyCustomerTerms(ARC);
  ARC.FinanceCharge = SYS.DefaultFinanceCharge;
  PrimeNewCustomerTax();
}

int UpdateARCustWindow::PRIMEUPDATE() {
  int level = FrameWindowManager::PRIMEUPDATE();
  if (level != Level::Benign || Request != InsertRecord) {
    keepPrimedCopy();
    return level;
  }
  offerCustomerNumbers();
  keepPrimedCopy();
  return level;
}

void UpdateARCustWindow::keepPrimedCopy() {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&ARC);
  primedCopy_.assign(bytes, bytes + sizeof(ARC));
}

void UpdateARCustWindow::readNumbersInUse(std::vector<ULONG>& inUse) {
  SET(ARCA.KEYCUSTOMERID);
  for (NEXT(ARCUSTALIAS); ERRORCODE() == 0; NEXT(ARCUSTALIAS)) inUse.push_back(ARCA.CustomerID);
}

// The primed number is one above the highest; unless the company keeps
// that, the lowest free number is taken.
void UpdateARCustWindow::offerCustomerNumbers() {
  ULONG primed = ARC.CustomerID;
  if (!numbersOffered_) {
    std::vector<ULONG> inUse;
    readNumbersInUse(inUse);
    FillCustomerNumberPick(NumberPick, FreeCustomerNumbers(std::move(inUse), primed));
    numbersOffered_ = true;
  } else {
    RefreshCustomerNumberPick(NumberPick, LastSavedNumber, primed);
  }
  Control& pick = QuickWindow["?CUSTOMERPICKLIST"];
  pick.queue = &NumberPick;
  pick.selected = static_cast<int>(CustomerNumberRowOf(NumberPick, primed));
  if (!SYS.KeepNextCustomerNo && NumberPick.records() > 0) {
    ARC.CustomerID = NumberPick.row(1).Number;
    pick.selected = 1;
  }
}

// ---- the procedures the form calls ----

int UpdateARCustWindow::Run(int number, int request) {
  using namespace UpdateARCustInternal;
  if (Request == ViewRecord) return RequestCancelled;
  const NumberedProcedure* called = nullptr;
  for (const NumberedProcedure& p : numberedProcedures) {
    if (p.number == number) called = &p;
  }
  if (!called) return RequestCancelled;
  // A new card arrives with its customer's number.
  if (number == CardForm && request == InsertRecord) {
    CLEAR(ARCCARD);
    ARCC.CUSTOMERID = ARC.CustomerID;
  }
  GLOBALREQUEST = static_cast<BYTE>(request);
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure(called->name);
  return GLOBALRESPONSE;
}

// ---- the procedure ----

void UpdateARCust() {
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunardb", "P113$QUICKWINDOW");
  UpdateARCustWindow manager(QuickWindow, navigation);
  int response = manager.Run();
  GLOBALRESPONSE = static_cast<BYTE>(manager.SavedACustomer() ? RequestCompleted : response);
}

KV_EXPORTED_PROCEDURE(UpdateARCust);

}  // namespace kv
