// UpdateCSHeader: the sale screen, where the cashier rings up one sale after
// another on the register in the CSBATCH buffer. Each line is written to
// CSDETB the moment it is added, under a header on file marked as open on
// the screen (SaleBeingRungUp), which no listing, summary or posting takes.
// OK, pressed by Suspend, Total and the drawer buttons (the cashier's own OK
// finishes no sale), writes the sale whole (its sums, its lines' stock and
// its header in one transaction) and primes the next sale in the same
// window. The register's start keeps as suspended sales what a program that
// died under this register's sales left open. The Sale, Drawer and Gift
// Card menus, the line form UpdateCSDetail, the item searches and the
// register's other windows (TotalSale, RecallSale, VoidSale,
// AdjustDrawerFloat, ViewCashDrawer, the gift-card procedures) are reached
// by name and hand their answers back through the screen's own SaleHandOver.
//
// The register is marked as this user's (CSB:INUSE) while the screen is
// open and freed only when it closes, so a cashier who keeps a sale at
// "Confirm Cancel" still holds the register. When the application closes
// down on a pending sale, the sale is kept as a suspended one rather than
// leaving its lines without a header.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cards/CardReversal.h"
#include "cards/GiftCardLine.h"
#include "frame/AttachmentPreview.h"
#include "frame/CompanySetUp.h"
#include "frame/DateFieldKeys.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/CommittedQuantity.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERLOG.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/PointOfSaleItems.h"
#include "pointofsale/RegisterDrawer.h"
#include "pointofsale/SaleHandOver.h"
#include "pointofsale/SaleScreenRoutines.h"
#include "receivables/RegisterTotals.h"

namespace kv {

namespace UpdateCSHeaderInternal {

constexpr int CustomerPickList = 1;
constexpr int LineForm = 2;
constexpr ULONG HoldingRegister = 100;
constexpr double LockWait = 5.0;

// The history key of the sale screen.
constexpr int CtrlH = KeyCode::Ctrl + 'H';

// The fields the history key fills from the last sale saved, by control.
const char* const historyEntries[][2] = {
    {"?CSHB:CUSTOMERID", "CUSTOMERID"},   {"?CSHB:BillToLine1", "BillToLine1"},
    {"?CSHB:BillToLine2", "BillToLine2"}, {"?CSHB:BillToLine3", "BillToLine3"},
    {"?CSHB:BillToLine4", "BillToLine4"}, {"?CSHB:InvoiceNo", "InvoiceNo"},
    {"?CSHB:Date", "Date"},               {"?CSHB:PurchaseOrder", "PurchaseOrder"},
    {"?CSHB:TOTAL", "TOTAL"},             {"?CSHB:SUBTOTAL", "SUBTOTAL"},
    {"?CSHB:TAX", "TAX"}};

// The last sale saved on this thread, for the history key.
thread_local std::vector<unsigned char> savedSale;

struct LineRow {
  DECIMAL<31, 0> UPC;
  STRING<25> ItemID;
  STRING<70> BrowseDesc;  // LOC:BrowseDesc: a text line's text, else the description
  STRING<1> TaxableStr;   // LOC:TaxableStr: "Y" or "N"
  REAL Quantity = 0;
  REAL UnitPrice = 0;
  DECIMAL<15, 2> Amount;
  ULONG DetailID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(UPC),      fieldRef(ItemID),    fieldRef(BrowseDesc), fieldRef(TaxableStr),
            fieldRef(Quantity), fieldRef(UnitPrice), fieldRef(Amount),     fieldRef(DetailID)};
  }
};

bool isGiftCardLine(std::string_view itemID) { return GiftCardVoidCode(itemID) != nullptr; }

// The line a gift-card operation of the Gift Card Menu adds: its item, the
// words its description begins with, and the testing message after it.
struct GiftCardLineKind {
  const char* item;
  const char* description;
  const char* testingMessage;
};

GiftCardLineKind giftCardLineKind(std::string_view operation) {
  if (operation == "Issue") return {GiftIssueItem, "Gift Card Issue - ", "Just asdded a record in Gift Card Issue button"};
  if (operation == "Reload")
    return {GiftReloadItem, "Gift Card Reload - ", "Just added a record in Gift Card Reload button"};
  return {GiftRefundItem, "Gift Card Refund - ", "Just added a record in Gift Card Refund button"};
}

bool isGiftCardDescription(std::string_view description) {
  return description.rfind("Gift Card Issue - ", 0) == 0 || description.rfind("Gift Card Reload -", 0) == 0 ||
         description.rfind("Gift Card Refund -", 0) == 0;
}

std::string saleNumberText(ULONG id) { return std::to_string(id); }

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateCSHeader"), Form(window) {
    EditPopup = true;
    RemembersPosition = true;
    HistoryKey = CtrlH;
    AddHistoryFile(savedSale);
    Names.bindVariable("LOC:CustomerType", CustomerType);
    Names.bindVariable("LOC:EnteredCustomer", EnteredCustomer);
    Names.bindVariable("LOC:EnteredCode", EnteredCode);
    Names.bindVariable("LOC:BrowseDesc", Rows.BrowseDesc);
    Names.bindVariable("LOC:TaxableStr", Rows.TaxableStr);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (!openFiles()) {
      MESSAGE(ERROR() + " Opening CSHeadB");
      return Level::Notify;
    }
    AddUpdateFile(RELATE::CSHEADB);
    InsertStaysOpen = true;
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
      CancelAsks = false;
    }
    ReadCompanySetUp();
    // The register starts by repairing what a program that died under one
    // of its sales left: the sale is kept as a suspended one.
    const std::vector<std::string> repaired =
        Request == InsertRecord ? SaleScreen::RepairUnfinishedSales(CSB.BatchID, 0) : std::vector<std::string>{};
    if (Request != ViewRecord && PRIMEUPDATE() != Level::Benign) return Level::Notify;
    if (Request == InsertRecord) numberNewSale();
    // A saved sale opened for a change holds its stock already: it is let
    // go while the screen has the sale, marked as open on the screen in the
    // same transaction, and committed again when the sale is saved or put
    // back, so that OK never counts it twice. A sale whose stock cannot be
    // let go is not opened.
    if (Request == ChangeRecord && !takeSavedSale()) return Level::Notify;
    holdRegister(UserID.view());
    OpenFrameWindow(Form, &Names);
    OkControl = control("?OK");
    List = control("?BROWSE:1");
    CodeEntry = control("?LOC:EnteredCode");
    FirstField = CodeEntry;
    Form[List].queue = &Rows;
    Form[List].cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    for (const char* use : {"?LOC:EnteredCustomer", "?LOC:EnteredCode"}) Form[control(use)].alerts.insert(KeyCode::F2);
    // A scanner ends each code with Enter: the code is added as a line and
    // the cursor stays for the next one, never reaching OK.
    Form[CodeEntry].alerts.insert(KeyCode::Enter);
    AlertDateKeys(Form[control("?CSHB:Date")]);
    for (const auto& [use, field] : historyEntries)
      AddHistoryField(control(use), CSHEADB.layout().fieldIndex(field) + 1);
    for (int key : {KeyCode::Insert, KeyCode::F3, KeyCode::F4, KeyCode::F5, KeyCode::F6, KeyCode::F7, KeyCode::F9,
                    KeyCode::F10, KeyCode::F11})
      Form.alert(key);
    RememberEntries({"?CSHB:BillToLine1", "?CSHB:BillToLine2", "?CSHB:BillToLine3", "?CSHB:BillToLine4",
                     "?CSHB:InvoiceNo", "?CSHB:PurchaseOrder", "?LOC:EnteredCode", "?LOC:EnteredCustomer"});
    Form[control("?CheckLineItems")].hidden = !RegisterTestingMessagesOn();
    SetUpResizer();
    // The screen takes the desktop's height less room for the task bar.
    if (MAXHEIGHT > 100) {
      Form.height = MAXHEIGHT - 100;
      Resizer.Resize();
    }
    const Control& region = Form[control("?ItemImage")];
    pictureRegion_ = {region.x, region.y, region.width, region.height};
    ApplyUserFont();
    AlertFrameKeys();
    SetUpLetterCase({control("?CSHB:BillToLine1"), control("?CSHB:BillToLine2"), control("?CSHB:BillToLine3"),
                     control("?CSHB:BillToLine4"), control("?CSHB:InvoiceNo")},
                    "DEF");
    SetUpHelp("UpdateCSHeader");
    if (Request == ViewRecord) makeReadOnly();
    Form.title = windowTitle();
    CustomerType = CSHB.CUSTOMERID != 0 ? 1 : 0;
    if (CSHB.CUSTOMERID != 0) EnteredCustomer = std::to_string(CSHB.CUSTOMERID);
    showCustomerEntry();
    rebuildList();
    Form.select(CodeEntry);
    tellRepairedSales(repaired);
    return Level::Benign;
  }

  int Kill() override {
    if (!Dead && stockLetGo_) putSavedSaleBack();
    stockLetGo_ = false;
    if (!Dead) {
      holdRegister("");
      CurrentSaleInvoiceNo = "";
      HandOver.NextCardReference = "";
    }
    int level = FrameWindowManager::Kill();
    closeFiles();
    return level;
  }

  void PRIMEFIELDS() override {
    CSHB.SoldBy = UserID;
    CSHB.BATCHID = CSB.BatchID;
    CSHB.Date = TODAY();
    CSHB.Time = CLOCK();
    CSHB.BillToLine1 = "Cash Sale";
    CSHB.CUSTOMERID = 0;
    CSHB.TaxCode = SaleScreen::RegisterSaleTaxCode();
    CSHB.Suspended = SaleScreen::SaleBeingRungUp;
    CustomerType = 0;
    EnteredCustomer = "";
  }

  void PRIMENEXTINSERT() override {
    savedWhole_ = 0;
    numberNewSale();
    HandOver.SaleFinished = 0;
    Form[control("?CLOSE")].disabled = false;
    showCustomerEntry();
    rebuildList();
  }

  // OK finishes a new sale only when Total, Suspend or a drawer movement
  // pressed it: a sale is never saved without its tender. The register is
  // read again before the frame saves. A save that cannot be written whole
  // keeps the sale on the screen, not suspended by the OK that failed.
  int TAKECOMPLETED() override {
    const bool suspending = std::exchange(suspending_, false);
    const bool completing = std::exchange(completing_, false);
    if (Request == InsertRecord && !completing) {
      if (pending())
        MESSAGE("Press Total to take payment for this sale, or Suspend to put it aside.", "Sale Not Finished",
                Icon::Asterisk);
      Form.select(CodeEntry);
      return Level::Notify;
    }
    if (Request != ViewRecord) readRegister();
    const int level = FrameWindowManager::TAKECOMPLETED();
    if (level != Level::Benign && suspending) CSHB.Suspended = suspendedBefore_;
    return level;
  }

  // The sale is written whole: its sums, its stock (unless its lines went
  // into an invoice) and its header in one transaction; the frame's own
  // insert then takes the sale's reserved number over the header written.
  int INSERTACTION() override {
    const BYTE mark = CSHB.Suspended;
    if (mark == SaleScreen::SaleBeingRungUp) CSHB.Suspended = 0;
    // A sale written whole once holds its stock: an insert that failed
    // after it does not commit the stock again.
    const bool stockHeld = savedWhole_ == CSHB.RECORDID;
    if (!SaleScreen::WriteSaleWhole(HandOver.SaleOnAccount == 1 || stockHeld ? 0 : 1)) {
      CSHB.Suspended = mark;
      return Level::Notify;
    }
    savedWhole_ = CSHB.RECORDID;
    return FrameWindowManager::INSERTACTION();
  }

  // A saved sale opened for a change is written whole with its stock
  // committed again and its own mark back.
  int CHANGEACTION() override {
    CSHB.Suspended = savedMark_;
    if (!SaleScreen::WriteSaleWhole(stockLetGo_ ? 1 : 0)) {
      CSHB.Suspended = SaleScreen::SaleBeingRungUp;
      return Level::Notify;
    }
    stockLetGo_ = false;
    rereadSale();
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::CloseDown && WE::CantCloseNow == 0 && Request == InsertRecord && pending() &&
        keepAsSuspended())
      return Level::Benign;
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

  // Closing a new sale with lines cancels it first; a cashier who keeps the
  // sale keeps the screen.
  int TAKECLOSEEVENT() override {
    if (Response == 0 && Request == InsertRecord && pending() && !SaleScreen::CancelSale(HandOver)) {
      rebuildList();
      return Level::Notify;
    }
    return FrameWindowManager::TAKECLOSEEVENT();
  }

  int TAKEEVENT() override {
    if (EVENT() == Event::AlertKey) {
      if (takeKey(KEYCODE())) return Level::Notify;
    }
    if (EVENT() == Event::NewSelection && FIELD() == List) showHighlightedLine();
    takePendingPrintMessage();
    return FrameWindowManager::TAKEEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    const int accepted = ACCEPTED();
    if (accepted == control("?CLOSE")) {
      POST(Event::CloseWindow);
      return Level::Benign;
    }
    if (Request == ViewRecord) return Level::Benign;
    if (Form.acceptingAll()) return Level::Benign;
    if (accepted == control("?LOC:CustomerType")) customerTypeChosen();
    else if (accepted == control("?LOC:EnteredCustomer")) enteredCustomerAccepted();
    else if (accepted == control("?CSHB:CUSTOMERID")) customerNumberAccepted();
    else if (accepted == control("?LookupCustomer")) lookupCustomer();
    else if (accepted == CodeEntry) codeEntered();
    else if (accepted == control("?LookupSingleItem")) lookupSingleItem();
    else if (accepted == control("?LookupMultipleItems")) lookupMultipleItems();
    else if (accepted == control("?INSERT")) lineForm(InsertRecord);
    else if (accepted == control("?CHANGE")) changeLine();
    else if (accepted == control("?DELETE")) deleteLine();
    else if (accepted == control("?TaxButton")) pickTaxCode();
    else if (accepted == control("?TaxableButton")) markTaxable();
    else if (accepted == control("?Calendar")) pickDate();
    else if (accepted == control("?HELP")) Help.ShowTopic();
    else if (accepted == control("?Suspend")) suspend();
    else if (accepted == control("?Recall")) recall();
    else if (accepted == control("?Void")) voidSale();
    else if (accepted == control("?Total")) total();
    else if (accepted == control("?CancelSale")) cancelSale();
    else if (accepted == control("?PayOut")) moveCash("R");
    else if (accepted == control("?PayIn")) moveCash("A");
    else if (accepted == control("?ViewDrawer")) viewDrawer();
    else if (accepted == control("?OpenDrawer")) openDrawer();
    else if (accepted == control("?GiftIssue")) giftCard("Issue");
    else if (accepted == control("?GiftReload")) giftCard("Reload");
    else if (accepted == control("?GiftBalance")) giftCard("Balance");
    else if (accepted == control("?GiftRefund")) giftCard("Sale");
    else if (accepted == control("?CheckLineItems")) MESSAGE("Records=" + std::to_string(RECORDS(CSDETB)));
    return Level::Benign;
  }

  using FrameWindowManager::Run;

  SaleHandOver HandOver;

private:
  // ---- files, register and numbering ----

  bool openFiles() {
    headerOpened_ = RELATE::CSHEADB.Open() == Level::Benign;
    if (!headerOpened_) return false;
    for (File* file : files()) opened_.push_back(file->access().Open() == Level::Benign);
    return true;
  }

  void closeFiles() {
    std::vector<File*> all = files();
    for (std::size_t i = 0; i < opened_.size(); ++i)
      if (opened_[i]) all[i]->access().Close();
    opened_.clear();
    if (headerOpened_) RELATE::CSHEADB.Close();
    headerOpened_ = false;
  }

  static std::vector<File*> files() {
    return {&CSDETB, &CSHEADBALIAS, &CSBATCH, &ARCUST, &ARTCODE, &INMASTER, &INITEM,
            &INPRICE, &INPURCH, &NOTES, &SYSTEMS, &USERLOG, &IMAGES};
  }

  int control(std::string_view use) const { return Form.number(use); }

  std::string windowTitle() const {
    const std::string kind = Request == InsertRecord   ? "Adding a Cash Register Sale"
                             : Request == ChangeRecord ? "Changing a Cash Register Sale"
                                                       : "View Record";
    return kind + " (" + CLIP(CSB.Description.view()) + ")";
  }

  // A new sale is numbered from the company's first register sale number
  // when the file's own numbering is not past it yet; the header on file
  // takes the number at once, so that a sale primed meanwhile on another
  // register numbers after it.
  void numberNewSale() {
    CSHB.InvoiceNo = saleNumberText(CSHB.RECORDID);
    SaleScreen::NumberFromFirstSale(SYS.FirstRegisterSaleNo);
    CurrentSaleInvoiceNo = RIGHT(std::to_string(CSB.CardSequence + 1), 10) + FORMAT(CSB.BatchID, "@n02");
  }

  // Marks the register as held by `user` (blank frees it).
  void holdRegister(std::string_view user) {
    if (Request == ViewRecord) return;
    const CSBATCHRecord kept = CSB;
    CLEAR(CSBATCH);
    CSB.BatchID = kept.BatchID;
    GET(CSBATCH, CSB.KEYBATCHID);
    if (ERRORCODE() != 0) {
      MESSAGE("CSBatch Read Error" + std::to_string(ERRORCODE()));
      CSB = kept;
      return;
    }
    CSB.INUSE = user;
    PUT(CSBATCH);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving CSBatch");
    readRegister();
  }

  void readRegister() {
    const USHORT id = CSB.BatchID;
    CLEAR(CSBATCH);
    CSB.BatchID = id;
    GET(CSBATCH, CSB.KEYBATCHID);
    if (ERRORCODE() != 0) MESSAGE("CSBatch Read Error" + std::to_string(ERRORCODE()));
    HandOver.NextCardReference =
        RIGHT(std::to_string(CSB.CardSequence + 1), 10) + FORMAT(CSB.BatchID, "@n02");
  }

  // A saved sale taken for a change: its stock let go and its mark of a
  // sale open on the screen, in one transaction.
  bool takeSavedSale() {
    savedMark_ = CSHB.Suspended;
    CSHB.Suspended = SaleScreen::SaleBeingRungUp;
    if (!SaleScreen::WriteSaleWhole(-1)) {
      CSHB.Suspended = savedMark_;
      return false;
    }
    stockLetGo_ = true;
    rereadSale();
    return true;
  }

  // The sale the screen let go of put back as it was saved, with its stock;
  // a failure is told.
  void putSavedSaleBack() {
    CSHB.Suspended = savedMark_;
    (void)SaleScreen::WriteSaleWhole(1);
  }

  // The sale read again as it is on file, after it was written through the
  // second buffer.
  void rereadSale() {
    const ULONG id = CSHB.RECORDID;
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    GET(CSHEADB, CSHB.KEYRECORDID);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Getting CSHeadB");
  }

  void tellRepairedSales(const std::vector<std::string>& repaired) {
    if (repaired.empty()) return;
    std::string list;
    for (const std::string& sale : repaired) list += "|" + sale;
    MESSAGE("A sale left unfinished on this register when the program stopped was kept as a suspended sale:" +
                list + "||Recall it to finish it or to cancel it.",
            "Unfinished Sale Kept", Icon::Exclamation);
  }

  void makeReadOnly() {
    for (const char* use : {"?LOC:EnteredCustomer", "?CSHB:CUSTOMERID", "?CSHB:BillToLine1", "?CSHB:BillToLine2",
                            "?CSHB:BillToLine3", "?CSHB:BillToLine4", "?CSHB:InvoiceNo", "?CSHB:Date",
                            "?CSHB:PurchaseOrder", "?LOC:EnteredCode"})
      Form[control(use)].readOnly = true;
    for (Control& c : Form.controls()) {
      if (c.type() != ControlType::Button) continue;
      if (c.number() == OkControl || c.number() == control("?CLOSE")) continue;
      c.disabled = true;
    }
  }

  // ---- the line list and the totals ----

  void rebuildList(bool highlightLast = false) {
    const int kept = Form[List].selected;
    Rows.Free();
    SaleLineSums sums;
    CLEAR(CSDETB);
    CSDB.HeaderID = CSHB.RECORDID;
    ScanResult scan = ScanMatching(CSDETBRecord::KEYHEADERID, 1, [&] {
      Rows.UPC = CSDB.UPC;
      Rows.ItemID = CSDB.ItemID;
      Rows.BrowseDesc = CSDB.TEXTFLAG == 1 ? CSDB.TEXT.view().substr(0, 70) : CSDB.Description.view();
      Rows.TaxableStr = CSDB.TAXABLE == 1 ? "Y" : "N";
      Rows.Quantity = CSDB.QUANTITY;
      Rows.UnitPrice = CSDB.UNITPRICE;
      Rows.Amount = CSDB.AMOUNT;
      Rows.DetailID = CSDB.DETAILID;
      Rows.Add();
      AddSaleLine(sums, CSDB);
    });
    if (scan.failed()) MESSAGE(ERROR() + " Reading CSDetB");
    SetSaleSums(CSHB, sums);
    calculateTax();
    const int count = static_cast<int>(Rows.records());
    Form[List].selected = count == 0 ? 0 : highlightLast ? count : std::min(std::max(kept, 1), count);
    Form.display();
  }

  void calculateTax() {
    SetSaleTaxes(CSHB);
    Form[control("?TaxButton")].text = SaleTaxCaption(CSHB);
    Form.display();
  }

  void afterLinesChanged() {
    rebuildList(true);
    Form.select(CodeEntry);
  }

  // The highlighted line into the CSDETB buffer; false when there is none.
  bool loadHighlightedLine() {
    const int row = Form[List].selected;
    if (row < 1 || row > static_cast<int>(Rows.records())) return false;
    Rows.Get(row);
    CLEAR(CSDETB);
    CSDB.DETAILID = Rows.DetailID;
    GET(CSDETB, CSDB.KEYDETAILID);
    return ERRORCODE() == 0;
  }

  // The picture of the highlighted line's item, when one is stored, fitted
  // into the picture region with its proportions kept.
  void showHighlightedLine() {
    const int image = control("?ItemImage");
    Form[image].hidden = true;
    PDFFILENAME = "";
    if (loadHighlightedLine() && !CLIP(CSDB.ItemID.view()).empty()) {
      CLEAR(IMAGES);
      IMG.Type = "Item";
      IMG.STRINGID = CSDB.ItemID.view().substr(0, 20);
      GET(IMAGES, IMG.KEYTYPESTRINGID);
      if (ERRORCODE() == 0) EXTRACTIMAGEFILE();
    }
    const std::string picture = CLIP(PDFFILENAME.view());
    if (!picture.empty()) {
      Control& shown = Form[image];
      shown.text = picture;
      const PreviewPlace natural = PictureSizeInUnits(shown);
      const PreviewPlace fitted = SaleScreen::FitItemPicture(pictureRegion_, natural.width, natural.height);
      shown.x = fitted.x;
      shown.y = fitted.y;
      shown.width = fitted.width;
      shown.height = fitted.height;
      shown.hidden = false;
    }
    Form.display(image);
  }

  // The print message the line form left is added as a text line.
  void takePendingPrintMessage() {
    const std::string message = CLIP(HandOver.PrintMessage.view());
    if (message.empty()) return;
    HandOver.PrintMessage = "";
    INM.PrintMessage = message;
    SaleScreen::AddPrintMessage(message);
    afterLinesChanged();
  }

  // ---- keys ----

  bool takeKey(int key) {
    const int sheet = control("?MenuSheet");
    if (key == KeyCode::F9 || key == KeyCode::F10 || key == KeyCode::F11) {
      Form[sheet].selected = key == KeyCode::F9 ? 1 : key == KeyCode::F10 ? 2 : 3;
      Form.display();
      return true;
    }
    if (key >= KeyCode::F3 && key <= KeyCode::F7) {
      static const char* const buttons[3][5] = {
          {"?Suspend", "?Recall", "?Void", "?Total", "?CancelSale"},
          {"?PayOut", "?PayIn", "?ViewDrawer", "?PrintDrawer", "?OpenDrawer"},
          {"?GiftIssue", "?GiftReload", "?GiftBalance", "?GiftRefund", nullptr}};
      const int tab = std::clamp(Form[sheet].selected, 1, 3) - 1;
      if (const char* use = buttons[tab][key - KeyCode::F3]) POST(Event::Accepted, control(use));
      return key != KeyCode::F7;
    }
    if (key == KeyCode::Insert && Request != ViewRecord) {
      POST(Event::Accepted, control("?INSERT"));
      return true;
    }
    if (key == KeyCode::Enter && FIELD() == CodeEntry) {
      Form.select(CodeEntry);
      return true;
    }
    if (FIELD() == control("?CSHB:Date") && takeDateKey()) return true;
    if (key == KeyCode::F2) {
      if (FIELD() == control("?LOC:EnteredCustomer")) POST(Event::Accepted, control("?LookupCustomer"));
      else if (FIELD() == CodeEntry) POST(Event::Accepted, control("?LookupSingleItem"));
      else return false;
      return true;
    }
    return false;
  }

  // F2 in the date opens its calendar; the date editor's keys move it.
  bool takeDateKey() {
    Update();
    LONG date = CSHB.Date;
    if (!TakeDateKey(Form, FIELD(), control("?Calendar"), date)) return false;
    CSHB.Date = date;
    return true;
  }

  // ---- the customer ----

  void showCustomerEntry() {
    const bool existing = CustomerType == 1;
    Form[control("?LOC:EnteredCustomer")].hidden = !existing;
    Form[control("?LookupCustomer")].hidden = !existing;
  }

  void customerTypeChosen() {
    showCustomerEntry();
    if (CustomerType == 0) {
      EnteredCustomer = "";
      CSHB.CUSTOMERID = 0;
      CSHB.BillToLine1 = "Cash Sale";
      CSHB.BillToLine2 = CSHB.BillToLine3 = CSHB.BillToLine4 = "";
      Form.display();
      Form.select(CodeEntry);
      return;
    }
    CSHB.BillToLine1 = CSHB.BillToLine2 = CSHB.BillToLine3 = CSHB.BillToLine4 = "";
    Form.display();
    Form.select(control("?LOC:EnteredCustomer"));
    if (!CLIP(EnteredCustomer.view()).empty()) enteredCustomerAccepted();
  }

  // A typed phone number, number or name that matches no active customer
  // opens the pick list rather than standing for some number.
  void enteredCustomerAccepted() {
    std::string entry = EnteredCustomer.str();
    if (CLIP(entry).empty()) return;
    const std::optional<ULONG> found = SaleScreen::CustomerFromEntry(entry);
    if (!found) {
      if (!pickCustomer()) {
        Form.select(control("?LOC:EnteredCustomer"));
        return;
      }
    } else {
      EnteredCustomer = entry;
      CSHB.CUSTOMERID = *found;
    }
    customerNumberAccepted();
  }

  void customerNumberAccepted() {
    if (CSHB.CUSTOMERID != 0) {
      CLEAR(ARCUST);
      ARC.CustomerID = CSHB.CUSTOMERID;
      GET(ARCUST, ARC.KEYCUSTOMERID);
      if (ERRORCODE() != 0) {
        if (!pickCustomer()) {
          Form.select(control("?CSHB:CUSTOMERID"));
          return;
        }
      } else if (ARC.Active == 0) {
        Form.select(control("?CSHB:CUSTOMERID"));
        return;
      }
    }
    EnteredCustomer = CSHB.CUSTOMERID == 0 ? std::string() : std::to_string(CSHB.CUSTOMERID);
    Form.display();
    if (CSHB.CUSTOMERID != 0) {
      SaleScreen::ShowCustomerNotes(CSHB.CUSTOMERID);
      CLEAR(ARCUST);
      ARC.CustomerID = CSHB.CUSTOMERID;
      GET(ARCUST, ARC.KEYCUSTOMERID);
      if (ERRORCODE() == 0) SaleScreen::TakeCustomer();
    } else {
      CSHB.TaxCode = "";
    }
    TEST = static_cast<LONG>(CSHB.CUSTOMERID);
    calculateTax();
  }

  // The customer pick list; true with the chosen customer's number in the
  // sale.
  bool pickCustomer() {
    if (Run(CustomerPickList, SelectRecord) != RequestCompleted) return false;
    CSHB.CUSTOMERID = ARC.CustomerID;
    return true;
  }

  void lookupCustomer() {
    CLEAR(ARCUST);
    ARC.CustomerID = CSHB.CUSTOMERID;
    if (!pickCustomer()) return;
    customerNumberAccepted();
  }

  int Run(int number, int request) override {
    if (Request == ViewRecord) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    if (number == CustomerPickList) CallProcedure("BrowseARCust");
    else if (number == LineForm) CallProcedure("UpdateCSDetail");
    else return RequestCancelled;
    return GLOBALRESPONSE;
  }

  // ---- items ----

  void codeEntered() {
    const std::string code = TRIM(CLIP(EnteredCode.view()));
    if (code.empty()) return;
    bool found = false;
    CLEAR(INMASTER);
    if (NUMERIC(code)) {
      INM.UPCNumber = Decimal::parse(code).value_or(Decimal(0));
      GET(INMASTER, INM.KEYUPC);
      found = ERRORCODE() == 0;
    }
    if (!found) {
      CLEAR(INMASTER);
      INM.ItemID = code;
      GET(INMASTER, INM.KEYITEMID);
      found = ERRORCODE() == 0;
    }
    EnteredCode = "";
    Form.display(CodeEntry);
    if (found) {
      addItem(nullptr);
      return;
    }
    BEEP();
    const int answer = MESSAGE(
        "Item Not Found in Inventory File.  Would you like to look up from the price file or enter by hand?",
        "Item Not Found", Icon::Question, "&Lookup|&Enter|Cancel");
    if (answer == 1) lookupSingleItem();
    else if (answer == 2) lineForm(InsertRecord);
    else Form.select(CodeEntry);
  }

  void addItem(const PointOfSaleItems::ItemToInsert* picked) {
    if (SaleScreen::AutoInsert(picked) == SaleScreen::AutoInsertOutcome::NeedsLineForm) {
      lineForm(InsertRecord);
      return;
    }
    if (!picked) afterLinesChanged();
  }

  void lookupSingleItem() {
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BROWSEINMASTER");
    if (GLOBALRESPONSE != RequestCompleted) {
      Form.select(CodeEntry);
      Form.display();
      return;
    }
    const std::string item = INM.ItemID.str();
    CLEAR(INMASTER);
    INM.ItemID = item;
    GET(INMASTER, INM.KEYITEMID);
    if (ERRORCODE() == 0) addItem(nullptr);
  }

  void lookupMultipleItems() {
    Queue<PointOfSaleItems::ItemToInsert>& items = PointOfSaleItems::ItemsToInsert();
    items.Free();
    CallProcedure("PickINMaster");
    const long count = static_cast<long>(items.records());
    for (long i = 1; i <= count; ++i) {
      items.Get(i);
      const PointOfSaleItems::ItemToInsert picked = items.buffer();
      CLEAR(INMASTER);
      INM.ItemID = picked.ItemID;
      GET(INMASTER, INM.KEYITEMID);
      if (ERRORCODE() == 0) addItem(&picked);
    }
    items.Free();
    afterLinesChanged();
  }

  // The line form with `request`; a new line starts from no item unless
  // the scan handed one over.
  void lineForm(int request) {
    if (request == InsertRecord) {
      CLEAR(CSDETB);
      CSDB.HeaderID = CSHB.RECORDID;
    } else {
      PointOfSaleItems::NewItemID() = "";
    }
    Run(LineForm, request);
    PointOfSaleItems::NewItemID() = "";
    takePendingPrintMessage();
    afterLinesChanged();
  }

  void changeLine() {
    if (!loadHighlightedLine()) return;
    if (isGiftCardDescription(CSDB.Description.view())) {
      MESSAGE("You may \"Delete\" this item but not \"Change\" it.");
      return;
    }
    lineForm(ChangeRecord);
  }

  void deleteLine() {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    if (!loadHighlightedLine()) return;
    if (MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                Button::YES | Button::NO) != Button::YES)
      return;
    const std::string itemID = CLIP(CSDB.ItemID.view());
    if (isGiftCardLine(itemID)) {
      deleteGiftCardLine(itemID);
      return;
    }
    if (CSDB.RelieveInventory == 1) {
      const CSDETBRecord line = CSDB;
      CLEAR(INMASTER);
      INM.ItemID = line.ItemID;
      GET(INMASTER, INM.KEYITEMID);
      if (ERRORCODE() == 0 && INM.Serialized == 1 && INM.NonStock == 0) SaleScreen::ReleaseLineSerials(line);
      CSDB = line;
    }
    lineForm(DeleteRecord);
  }

  void deleteGiftCardLine(const std::string& itemID) {
    const bool reload = itemID == "**GCReload**";
    const std::string question = reload ? "Deleting this item will cause the gift card reload|to be canceled. Do you wish to proceed?"
                                        : "Deleting this item will cause the gift card issue|to be canceled. Do you wish to proceed?";
    if (MESSAGE(question, reload ? "Cancel Gift Card Reload?" : "Cancel Gift Card Issue?", Icon::Question,
                Button::YES | Button::NO) != Button::YES)
      return;
    const CSDETBRecord line = CSDB;
    if (SaleScreen::VoidGiftCardLine(false)) {
      // The card is taken back already: the line goes at once, with no
      // form whose Cancel would leave a line for a gift card no longer
      // on it.
      deleteVoidedGiftCardLine(line);
      afterLinesChanged();
      return;
    }
    MESSAGE("The void transaction for this card was not successful|and will be processed automatically at a later time.");
    moveToHoldingHeader(line);
    afterLinesChanged();
  }

  void deleteVoidedGiftCardLine(const CSDETBRecord& line) {
    CLEAR(CSDETB);
    CSDB.DETAILID = line.DETAILID;
    GET(CSDETB, CSDB.KEYDETAILID);
    if (ERRORCODE() == 0) DELETE(CSDETB);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Deleting CSDetB");
  }

  // A gift-card line whose void failed leaves the sale for the holding
  // header of register 100, where the reversal is retried later.
  void moveToHoldingHeader(const CSDETBRecord& line) {
    CLEAR(CSHEADBALIAS);
    CSHA.BATCHID = HoldingRegister;
    ULONG holding = 0;
    ScanResult scan = ScanMatching(CSHEADBALIASRecord::KEYBATCHID, 1, ScanVisitor([&] {
                                     holding = CSHA.RECORDID;
                                     return ScanStep::Stop;
                                   }));
    (void)scan;
    if (holding == 0) {
      CLEAR(CSHEADBALIAS);
      CSHA.BATCHID = HoldingRegister;
      CSHA.Date = TODAY();
      CSHA.Time = CLOCK();
      if (ACCESS::CSHEADBALIAS.TryPrimeAutoInc() != Level::Benign) {
        MESSAGE("PrimeAutoInc() Error on CSHeadBAlias");
        return;
      }
      ADD(CSHEADBALIAS);
      if (ERRORCODE() != 0) {
        MESSAGE("Insert() Error on CSHeadBAlias");
        return;
      }
      holding = CSHA.RECORDID;
    }
    CLEAR(CSDETB);
    CSDB.DETAILID = line.DETAILID;
    GET(CSDETB, CSDB.KEYDETAILID);
    if (ERRORCODE() != 0) return;
    CSDB.HeaderID = holding;
    PUT(CSDETB);
    if (ERRORCODE() != 0)
      MESSAGE("CSDetB Write Error" + std::to_string(ERRORCODE()) + "||" + ERROR());
  }

  // ---- tax ----

  void pickTaxCode() {
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BROWSETAXCODES");
    if (GLOBALRESPONSE != RequestCompleted) return;
    CSHB.TaxCode = ART.TAXCODE;
    calculateTax();
  }

  void markTaxable() {
    const int answer = MESSAGE(
        "This will either tick or untick the \"Taxable\" checkbox on all the |displayed line items. Please select "
        "which process you would like|to perform.",
        "Please Select Process", Icon::Asterisk, "Mark &Taxable|Mark &Nontaxable|&Cancel");
    if (answer != 1 && answer != 2) return;
    const BYTE taxable = answer == 1 ? 1 : 0;
    std::vector<ULONG> changed;
    CLEAR(CSDETB);
    CSDB.HeaderID = CSHB.RECORDID;
    ScanResult scan = ScanMatching(CSDETBRecord::KEYHEADERID, 1, [&] {
      if (CSDB.TEXTFLAG != 1 && CSDB.TAXABLE != taxable) changed.push_back(CSDB.DETAILID);
    });
    (void)scan;
    LOGOUT(LockWait, {&CSDETB});
    const bool inTransaction = ERRORCODE() == 0;
    for (ULONG id : changed) {
      CLEAR(CSDETB);
      CSDB.DETAILID = id;
      GET(CSDETB, CSDB.KEYDETAILID);
      if (ERRORCODE() != 0) continue;
      CSDB.TAXABLE = taxable;
      PUT(CSDETB);
      if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving CSDetB");
    }
    if (inTransaction) COMMIT();
    afterLinesChanged();
  }

  void pickDate() {
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", static_cast<LONG>(CSHB.Date)) == RequestCompleted)
      CSHB.Date = static_cast<LONG>(calendar.SelectedDate);
    Form.display();
  }

  // ---- the Sale Menu ----

  bool pending() const { return Rows.records() > 0; }

  void pressOk() { POST(Event::Accepted, OkControl); }

  void suspend() {
    if (!pending()) return;
    if (MESSAGE("Are you sure you want to suspend this sale?", "Confirm Suspend Sale", Icon::Question,
                Button::YES | Button::NO, Button::NO) != Button::YES)
      return;
    suspendedBefore_ = CSHB.Suspended;
    suspending_ = true;
    CSHB.Suspended = 1;
    SaleScreen::LogSaleEvent("Suspended Sale #");
    completing_ = true;
    pressOk();
  }

  // The pending sale, kept as a suspended one when the application closes
  // down under it. One that cannot be written whole (told) stays on file as
  // a sale open on the screen, which the register's next start keeps as a
  // suspended one.
  bool keepAsSuspended() {
    CSHB.Suspended = 1;
    if (INSERTACTION() != Level::Benign) {
      CSHB.Suspended = SaleScreen::SaleBeingRungUp;
      if (FrameWindowManager::INSERTACTION() != Level::Benign) return false;
    }
    Response = RequestCompleted;
    Form.setResponse(Response);
    return true;
  }

  void recall() {
    if (pending()) {
      MESSAGE("You cannot recall a sale while another sale is pending.", "Cannot Recall Sale", Icon::Asterisk);
      return;
    }
    HandOver.RecalledSaleID = 0;
    CallProcedure("RecallSale");
    if (HandOver.RecalledSaleID != 0) recallSale(HandOver.RecalledSaleID);
  }

  // The suspended sale's lines move onto the current sale; the stock they
  // held since the suspension is let go, to be committed again at OK. The
  // suspended header is claimed first, in the same transaction, so that two
  // registers never take one sale; any failed write undoes the whole recall.
  void recallSale(ULONG suspendedID) {
    LOGOUT(LockWait, {&CSHEADBALIAS, &CSDETB, &INMASTER, &INITEM});
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Recalling the suspended sale");
      return;
    }
    const std::optional<CSHEADBRecord> suspended = claimSuspendedSale(suspendedID);
    if (!suspended || !moveSuspendedLines(suspendedID)) {
      ROLLBACK();
      return;
    }
    COMMIT();
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Recalling the suspended sale");
      return;
    }
    takeSuspendedHeader(*suspended);
    CustomerType = CSHB.CUSTOMERID != 0 ? 1 : 0;
    EnteredCustomer = CSHB.CUSTOMERID != 0 ? std::to_string(CSHB.CUSTOMERID) : std::string();
    showCustomerEntry();
    SaleScreen::LogSaleEvent("Recalled Sale #");
    afterLinesChanged();
  }

  // The suspended header, read again and removed; nothing when another
  // register took it meanwhile or the removal failed (both told).
  std::optional<CSHEADBRecord> claimSuspendedSale(ULONG suspendedID) {
    CLEAR(CSHEADBALIAS);
    CSHA.RECORDID = suspendedID;
    GET(CSHEADBALIAS, CSHA.KEYRECORDID);
    if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotFound) {
      MESSAGE(ERROR() + " Getting CSHeadBAlias");
      return std::nullopt;
    }
    if (ERRORCODE() != 0 || CSHA.Suspended != 1) {
      MESSAGE("This sale is no longer suspended: it was recalled at another register.", "Cannot Recall Sale",
              Icon::Exclamation);
      return std::nullopt;
    }
    const CSHEADBRecord suspended = CSHA;
    DELETE(CSHEADBALIAS);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Deleting CSHeadBAlias");
      return std::nullopt;
    }
    return suspended;
  }

  // False (told) when a line could not be read, moved or its stock let go.
  bool moveSuspendedLines(ULONG suspendedID) {
    std::vector<ULONG> lines;
    CLEAR(CSDETB);
    CSDB.HeaderID = suspendedID;
    if (ScanMatching(CSDETBRecord::KEYHEADERID, 1, [&] { lines.push_back(CSDB.DETAILID); }).failed()) {
      MESSAGE(ERROR() + " Reading CSDetB");
      return false;
    }
    for (ULONG id : lines) {
      CLEAR(CSDETB);
      CSDB.DETAILID = id;
      GET(CSDETB, CSDB.KEYDETAILID);
      if (ERRORCODE() != 0) {
        MESSAGE(ERROR() + " Getting CSDetB");
        return false;
      }
      if (CSDB.RelieveInventory == 1) {
        std::string failure;
        if (!MoveCommittedQuantity(CSDB.ItemID.view(), CSDB.LocationID.view(), CSDB.BinID.view(),
                                   Decimal::fromDouble(-CSDB.QUANTITY, 4), failure)) {
          MESSAGE(failure);
          return false;
        }
      }
      CSDB.HeaderID = CSHB.RECORDID;
      PUT(CSDETB);
      if (ERRORCODE() != 0) {
        MESSAGE(ERROR() + " Saving CSDetB");
        return false;
      }
    }
    return true;
  }

  void takeSuspendedHeader(const CSHEADBRecord& suspended) {
    CSHB.CUSTOMERID = suspended.CUSTOMERID;
    CSHB.BillToLine1 = suspended.BillToLine1;
    CSHB.BillToLine2 = suspended.BillToLine2;
    CSHB.BillToLine3 = suspended.BillToLine3;
    CSHB.BillToLine4 = suspended.BillToLine4;
    CSHB.InvoiceNo = suspended.InvoiceNo;
    CSHB.DueAdjustment = suspended.DueAdjustment;
    CSHB.DrawerAmount = suspended.DrawerAmount;
    CSHB.Date = suspended.Date;
    CSHB.Time = suspended.Time;
    CSHB.CASHTENDERED = suspended.CASHTENDERED;
    CSHB.CHECKAMOUNT = suspended.CHECKAMOUNT;
    CSHB.CreditCardAmount = suspended.CreditCardAmount;
    CSHB.PrepaidAmount = suspended.PrepaidAmount;
    CSHB.CHANGE = suspended.CHANGE;
    CSHB.TRANSITUSERID = suspended.TRANSITUSERID;
    CSHB.TransitDestination = suspended.TransitDestination;
    CSHB.TransitAccount = suspended.TransitAccount;
    CSHB.Suspended = SaleScreen::SaleBeingRungUp;
  }

  void voidSale() {
    if (pending()) {
      MESSAGE("You cannot void a sale while another sale is pending.", "Cannot Void Sale", Icon::Asterisk);
      return;
    }
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    CallProcedure("VoidSale");
  }

  void total() {
    if (!pending()) {
      MESSAGE("You cannot total a sale with no line items.", "Cannot Total Sale", Icon::Asterisk);
      return;
    }
    HandOver.SaleFinished = 0;
    CSHB.Date = TODAY();
    CSHB.Time = CLOCK();
    CSHB.SoldBy = UserID;
    ReadCompanySetUp();
    CallProcedure("TotalSale");
    if (HandOver.SaleOnAccount == 1) {
      cancelSale();
    } else if (HandOver.SaleFinished == 1) {
      if (CustomerType == 0) CSHB.CUSTOMERID = 0;
      Form[control("?CLOSE")].disabled = true;
      SaleScreen::LogSaleEvent("Added Sale #");
      completing_ = true;
      pressOk();
    }
  }

  // The sale's lines go and the sale starts afresh on the same record.
  void cancelSale() {
    const bool hadLines = pending();
    if (!SaleScreen::CancelSale(HandOver)) {
      rebuildList();
      return;
    }
    if (hadLines) SaleScreen::LogSaleEvent("Canceled Sale #");
    const ULONG id = CSHB.RECORDID;
    const ULONG registerID = CSHB.BATCHID;
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    CSHB.InvoiceNo = saleNumberText(id);
    CSHB.BATCHID = registerID;
    CSHB.Date = TODAY();
    CSHB.Time = CLOCK();
    CSHB.BillToLine1 = "Cash Sale";
    CSHB.Suspended = SaleScreen::SaleBeingRungUp;
    CustomerType = 0;
    EnteredCustomer = "";
    CSHB.TaxCode = SaleScreen::RegisterSaleTaxCode();
    showCustomerEntry();
    afterLinesChanged();
  }

  // ---- the Drawer Menu ----

  void moveCash(const char* direction) {
    const bool payOut = std::string_view(direction) == "R";
    if (pending()) {
      if (payOut)
        MESSAGE("You cannot remove cash from the drawer while a sale is pending.", "Cannot Remove Cash",
                Icon::Asterisk);
      else
        MESSAGE("You cannot add cash to the drawer while a sale is pending.", "Cannot Add Cash", Icon::Asterisk);
      return;
    }
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    HandOver.DrawerMode = direction;
    HandOver.DrawerAdjusted = 0;
    CallProcedure("AdjustDrawerFloat");
    if (HandOver.DrawerAdjusted != 1) return;
    makeDrawerRow(payOut);
    completing_ = true;
    pressOk();
  }

  void makeDrawerRow(bool payOut) {
    CSHB.SoldBy = UserID;
    CSHB.CUSTOMERID = 0;
    CSHB.BillToLine2 = CSHB.BillToLine3 = CSHB.BillToLine4 = CSHB.InvoiceNo = "";
    CSHB.SUBTOTAL = CSHB.TAXABLETOTAL = CSHB.TAX = CSHB.StateTax = 0;
    CSHB.LocalTax1 = CSHB.LocalTax2 = CSHB.LocalTax3 = CSHB.LocalTax4 = 0;
    const Decimal amount = DrawerRowTotal(HandOver.AMOUNT, payOut);
    CSHB.TOTAL = amount;
    CSHB.DueAdjustment = 0;
    CSHB.DrawerAmount = amount;
    CSHB.Date = TODAY();
    CSHB.Time = CLOCK();
    CSHB.DISCOUNTAMT = CSHB.CASHTENDERED = CSHB.CHECKAMOUNT = CSHB.CreditCardAmount = 0;
    CSHB.PrepaidAmount = CSHB.CHANGE = 0;
    CSHB.Suspended = 0;
    CSHB.TRANSITUSERID = HandOver.CONFIRMEDBY;
    CSHB.TransitDestination = HandOver.DESTINATION;
    CSHB.TransitAccount = HandOver.DESTINATIONACCOUNT;
    const std::string destination = CLIP(HandOver.DESTINATION.view());
    const std::string where =
        destination == "Other" ? "Account " + CLIP(HandOver.DESTINATIONACCOUNT.view()) : destination;
    CSHB.BillToLine1 = (payOut ? "Cash Removed, sent to " : "Cash Added from ") + where;
  }

  void viewDrawer() {
    HandOver.CurrentSaleRecordID = CSHB.RECORDID;
    CallProcedure("ViewCashDrawer");
  }

  void openDrawer() {
    if (!RegisterDrawer::DrawerChosen()) {
      MESSAGE("Please select a Cash Drawer using Accounting Options |from the Setup menu.", "No Drawer Selected",
              Icon::Asterisk);
      return;
    }
    RegisterDrawer::OpenCashDrawer(HandOver);
  }

  // ---- the Gift Card Menu ----

  void giftCard(const char* action) {
    ReadCompanySetUp();
    const BYTE processor = SYS.CREDITCARDSYSTEM;
    const std::string_view operation(action);
    // A balance only looks; the others put money on a card or take it off.
    if (operation != "Balance" && ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    if (processor == 1) {
      CardTranCode = action;
      CallProcedure("ProcessGiftCard");
      MOD.CardNumber = "";
      // The gift card took the register's next card reference.
      readRegister();
      CurrentSaleInvoiceNo = HandOver.NextCardReference.view();
      if (operation != "Balance" && !CLIP(GLO.REFNO.view()).empty() && !Decimal(DECIMALVARIABLE).isZero())
        addGiftCardLine(operation);
    } else if (processor == 2) {
      CardTranCode = action;
      // The sale's number goes with the card's load, so that one with no
      // reply can be voided by it.
      CardInvoiceNo = CSHB.InvoiceNo.view();
      CallProcedure("ProcessGiftCardCIP");
    }
  }

  // The line of a gift card issued, reloaded or refunded (operation
  // "Sale"): the amount the card took, negative for a refund, with the
  // transaction in its text. A gift card whose line cannot be written is
  // taken back at once, so that no card holds value the sale does not show.
  void addGiftCardLine(std::string_view operation) {
    const GiftCardLineKind kind = giftCardLineKind(operation);
    const bool refund = operation == "Sale";
    GiftCardTransaction transaction;
    transaction.refNo = CLIP(GLO.REFNO.view());
    transaction.authCode = CLIP(GLO.AuthCode.view());
    transaction.cardReference = CLIP(CardInvoiceNo.view());
    transaction.card = CLIP(GLO.CARDNUMBER.view());
    transaction.acquirerData = CLIP(GLO.ACQREFDATA.view());
    const Decimal amount = DECIMALVARIABLE;
    CLEAR(CSDETB);
    CSDB.HeaderID = CSHB.RECORDID;
    CSDB.ItemID = kind.item;
    CSDB.Description = kind.description + MaskedGiftCard(transaction.card).substr(4);
    CSDB.QUANTITY = refund ? -1 : 1;
    CSDB.UNIT = "Each";
    CSDB.UNITPRICE = amount.toDouble();
    CSDB.AMOUNT = SaleLineAmount(CSDB.QUANTITY, CSDB.UNITPRICE, Decimal());
    CSDB.TEXT = GiftCardLineText(transaction, TODAY(), CLOCK(), !refund);
    const CSDETBRecord line = CSDB;
    std::string failure;
    if (ACCESS::CSDETB.TryPrimeAutoInc() != Level::Benign) {
      failure = ERROR() + " Autoincrementing CSDetB";
    } else {
      const ULONG detailID = CSDB.DETAILID;
      CSDB = line;
      CSDB.DETAILID = detailID;
      ADD(CSDETB);
      if (ERRORCODE() != 0) failure = ERROR() + " Inserting CSDetB";
    }
    if (!failure.empty()) {
      MESSAGE(failure);
      MESSAGE(ReverseGiftCardLine(line, false)
                  ? "The gift card could not be recorded on the sale and was taken back."
                  : "The gift card could not be recorded on the sale nor taken back: take it back at the card "
                    "processor (reference " + transaction.refNo + ").",
              "Gift Card", Icon::Hand);
      return;
    }
    if (RegisterTestingMessagesOn())
      MESSAGE(std::string(kind.testingMessage) + "|Records=" + std::to_string(RECORDS(CSDETB)));
    Form[control("?MenuSheet")].selected = 1;
    afterLinesChanged();
  }

  Window& Form;
  Bindings Names;
  Queue<LineRow> Rows;
  BYTE CustomerType = 0;
  STRING<20> EnteredCustomer;
  STRING<30> EnteredCode;
  int List = 0;
  int CodeEntry = 0;
  bool headerOpened_ = false;
  bool stockLetGo_ = false;
  bool suspending_ = false;    // Suspend pressed OK
  bool completing_ = false;    // Total, Suspend or a drawer movement pressed OK
  ULONG savedWhole_ = 0;       // the new sale written whole, whose stock it holds
  BYTE savedMark_ = 0;         // the mark of a saved sale opened for a change
  BYTE suspendedBefore_ = 0;   // the sale's mark before that
  PreviewPlace pictureRegion_;  // the item picture's place as the screen opened
  std::vector<bool> opened_;
};

}  // namespace UpdateCSHeaderInternal

void UpdateCSHeader() {
  using namespace UpdateCSHeaderInternal;
  Window QuickWindow("zunar$zunarpos", "UpdateCSHeader$WINDOW");
  ThisWindow manager(QuickWindow);
  SaleHandOverScope scope(manager.HandOver);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCSHeader);

}  // namespace kv
