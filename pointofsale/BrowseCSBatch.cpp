// BrowseCSBatch: "Cash Register Transactions", the office's window over the
// cash registers and their unposted records. The registers are kept through
// the register form (UpdateCSBatch), tagged for the proof listing
// (PrintCSProofList) and the posting; a listed sale opens in the sale screen
// (UpdateCSHeader) to be changed or looked at, prints its receipt, and the
// suspended sales are shown through RecallSale.
//
// A tagged register carries the tagging user in CSB:INUSE until it is
// untagged, posted or the window closes; a register whose mark another
// signed-on user holds is tagged only after "Register In Use". A secure
// register (CSB:Secure) is tagged only by its own user, by Tag, by Tag All
// and by the tagging a proof listing or posting does with nothing tagged.
// A user who may only read the receivables changes nothing here.
#include "pointofsale/BrowseCSBatchWindow.h"

#include <algorithm>

#include "frame/BatchTags.h"
#include "frame/LogUserActivity.h"
#include "frame/PrintDestinationPopup.h"
#include "frame/ReadOnlyRefusal.h"
#include "frame/SendToList.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/POPUPCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/SaleHandOver.h"
#include "pointofsale/SaleScreenRoutines.h"
#include "frame/CompanySetUp.h"
#include "platform/runtime/Ini.h"

namespace kv {

namespace BrowseCSBatchInternal {

constexpr int BoldWeight = 700;
constexpr int RegularWeight = 400;
// Columns count from 1; the tag mark is in the first, where a click turns the tag over.
constexpr int TagColumn = 1;
constexpr int CtrlAltR = KeyCode::Ctrl + KeyCode::Alt + 'R';
constexpr int CtrlAltT = KeyCode::Ctrl + KeyCode::Alt + 'T';
constexpr std::string_view ModuleTitle = "CS Process Cash Register Receipts";
// No register has this number: the sales list of an empty register list.
constexpr ULONG NoRegister = 0xFFFFFFFFu;

bool registerTagged(USHORT id) { return IsTagged(TAGQUE, id); }

// Whether the register has a finished record with an amount to post.
bool registerHasSales(USHORT id) {
  // The alias buffer is put back afterwards, so a caller in the middle of using CSHA is not
  // disturbed. The scan stops at the first record that counts. Each record is tested by itself:
  // totals of 25.00 and -25.00 make the register count as having sales, though their sum is 0.
  const CSHEADBALIASRecord kept = CSHA;
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = id;
  bool found = false;
  ScanResult scan = ScanMatching(CSHA.KEYBATCHID, 1, ScanVisitor([&] {
                                   found = CSHA.Suspended == 0 && Decimal(CSHA.TOTAL) != Decimal(0);
                                   return found ? ScanStep::Stop : ScanStep::Next;
                                 }));
  (void)scan;
  CSHA = kept;
  return found;
}

// A secure register is tagged only by its own user.
bool securedAgainstUser(const CSBATCHRecord& reg) {
  // A register that is not secure is open to everyone. For a secure one the user IDs are compared
  // without regard to letter case.
  return reg.Secure != 0 && UPPER(CLIP(reg.UserID.view())) != UPPER(CLIP(UserID.view()));
}

void refuseSecured(const CSBATCHRecord& reg) {
  MESSAGE("This register can only be tagged by user " + CLIP(reg.UserID.view()) + ".", "Unable to Tag Register",
          Icon::Asterisk);
}

}  // namespace BrowseCSBatchInternal

// The order matters: ROWCOLORS reads HasSales as value 3, counted from 0. A field put in before it
// would change which value decides the bold type.
std::vector<FieldRef> RegisterListRow::kvFields() {
  return {fieldRef(TagStr), fieldRef(BatchID), fieldRef(Description), fieldRef(HasSales)};
}

std::vector<FieldRef> RegisterSaleRow::kvFields() {
  return {fieldRef(Date), fieldRef(Time), fieldRef(SoldBy), fieldRef(InvoiceNo), fieldRef(BillToLine1),
          fieldRef(TOTAL)};
}

void RegisterListBrowse::SETQUEUERECORD() {
  using namespace BrowseCSBatchInternal;
  // The base fills the fields joined by AddField. The tag mark and HasSales come from no field of
  // the register record, so they are worked out here for each row as it is read.
  BROWSECLASS::SETQUEUERECORD();
  rows_.TagStr = registerTagged(CSB.BatchID) ? "*" : "";
  rows_.HasSales = registerHasSales(CSB.BatchID) ? 1 : 0;
}

// Registers with something to post are shown bold, except in the tag column, which keeps the
// list's own weight. Odd rows get the bar colour: 1, 3, 5 and so on.
CellColors RegisterListBrowse::ROWCOLORS(int row, int column) const {
  using namespace BrowseCSBatchInternal;
  CellColors colors;
  // Rows count from 1, and one outside the loaded list gets the default colours, so RowValues is
  // not asked for a row that is not there.
  if (row < 1 || row > Records()) return colors;
  if (column > TagColumn) colors.weight = RowValues(row)[3].toInt64() ? BoldWeight : RegularWeight;
  if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
  return colors;
}

CellColors RegisterSalesBrowse::ROWCOLORS(int row, int /*column*/) const {
  CellColors colors;
  if (row >= 1 && row <= Records() && row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
  return colors;
}

BrowseCSBatchWindow::BrowseCSBatchWindow(Window& window) : FrameWindowManager("BrowseCSBatch"), QuickWindow(window) {
  Names.bindVariable("LOC:BATCHTOTAL", BatchTotal);
  Names.bindVariable("LOC:POSTINGRESULT", PostingResult);
}

int BrowseCSBatchWindow::Init() {
  using namespace BrowseCSBatchInternal;
  if (int level = InitFrame()) return level;
  // The tag queue is shared beyond this window, so it is emptied to keep earlier tags from
  // counting as registers tagged here.
  TAGQUE.Free();
  openFiles();
  // When the files did not open, filesOpened_ stays false and Kill then leaves the register marks
  // alone.
  if (!filesOpened_) return Level::Notify;
  setUpLists();
  OpenFrameWindow(QuickWindow, &Names);
  registerList = control("?REGISTERLIST");
  salesList = control("?SALESLIST");
  proofButton = control("?PROOFLIST");
  AddItem(control("?CLOSE"), RequestCompleted);
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp("BrowseCSBatch");
  for (int key : {KeyCode::Insert, KeyCode::F10, CtrlAltR, CtrlAltT}) window->alert(key);
  (*window)[registerList].alerts.insert(KeyCode::Space);
  (*window)[salesList].alerts.insert(KeyCode::Delete);
  (*window)[proofButton].alerts.insert(KeyCode::MouseRight);
  FirstField = registerList;
  Sales.PageByKey();
  // Sets the register whose sales are shown from the opening highlight, so the sales list has its
  // range from the start.
  registerHighlighted();
  return Level::Benign;
}

int BrowseCSBatchWindow::Kill() {
  // The marks are taken off while CSBATCH is still open, so this must come before the frame is
  // closed and the relations are released. The queue is then freed once more for the case where no
  // files were opened.
  if (filesOpened_) releaseTags();
  TAGQUE.Free();
  int level = FrameWindowManager::Kill();
  relations_.reset();
  alias_.reset();
  filesOpened_ = false;
  return level;
}

void BrowseCSBatchWindow::openFiles() {
  relations_.emplace({&RELATE::CSBATCH, &RELATE::CSHEADB, &RELATE::CSDETB, &RELATE::NETUSER});
  // The alias is opened only after the main files, so an empty alias_ also means that those
  // failed.
  if (relations_->opened()) alias_.emplace(ACCESS::CSHEADBALIAS);
  filesOpened_ = alias_ && alias_->opened();
}

void BrowseCSBatchWindow::setUpLists() {
  // RegisterRows holds the rows as displayed, and SETQUEUERECORD adds the two values that are not
  // joined here.
  Registers.Init(QuickWindow.number("?REGISTERLIST"), RegisterRows, RegisterView, *this);
  Registers.AddSortOrder(CSBATCHRecord::KEYBATCHID);
  RegisterLocator.Init(fieldRef(CSB.BatchID));
  Registers.AddLocator(RegisterLocator);
  Registers.AddField(fieldRef(CSB.BatchID), fieldRef(RegisterRows.BatchID));
  Registers.AddField(fieldRef(CSB.Description), fieldRef(RegisterRows.Description));
  Registers.InitSortHeader();

  Sales.Init(QuickWindow.number("?SALESLIST"), SaleRows, SaleView, *this);
  Sales.AddSortOrder(CSHEADBRecord::KEYBATCHID);
  // The sales are limited to ShownRegister, which is also the reset field: registerHighlighted
  // changes it and then resets the list.
  Sales.AddRange("CSHB:BATCHID", fieldRef(ShownRegister));
  Sales.AddResetField(fieldRef(ShownRegister));
  // salesLoaded makes the same two tests, so that the total covers exactly the records that can be
  // listed. A change here has to be made there too.
  Sales.SetFilter("(CSHB:Suspended=0 AND CSHB:Date NOT=0)");
  Sales.InitSortHeader();
  Sales.AddField(fieldRef(CSHB.Date), fieldRef(SaleRows.Date));
  Sales.AddField(fieldRef(CSHB.Time), fieldRef(SaleRows.Time));
  Sales.AddField(fieldRef(CSHB.SoldBy), fieldRef(SaleRows.SoldBy));
  Sales.AddField(fieldRef(CSHB.InvoiceNo), fieldRef(SaleRows.InvoiceNo));
  Sales.AddField(fieldRef(CSHB.BillToLine1), fieldRef(SaleRows.BillToLine1));
  Sales.AddField(fieldRef(CSHB.TOTAL), fieldRef(SaleRows.TOTAL));
  Sales.Loaded = [this] { salesLoaded(); };
}

// A new register is highlighted: its records.
void BrowseCSBatchWindow::registerHighlighted() {
  using namespace BrowseCSBatchInternal;
  // With no registers the buffer stays cleared and the number 0 alone would be ambiguous. Zero is
  // therefore used only when the list has a row; an empty list takes NoRegister, which matches no
  // sale.
  CLEAR(CSBATCH);
  if (Registers.Records() > 0) Registers.UpdateViewRecord();
  Highlighted = CSB;
  ShownRegister = Highlighted.BatchID != 0 || Registers.Records() > 0 ? Highlighted.BatchID : NoRegister;
  Sales.Reset(false);
}

// The total of the listed records, read from the file whenever the list is
// read again: the list holds a page of them.
void BrowseCSBatchWindow::salesLoaded() {
  using namespace BrowseCSBatchInternal;
  // The scan runs in the alias, so the record the sales list has in CSHEADB is left as it is, and
  // the alias buffer is put back afterwards.
  const CSHEADBALIASRecord kept = CSHA;
  Decimal total;
  bool any = false;
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = ShownRegister;
  ScanResult scan = ScanMatching(CSHA.KEYBATCHID, 1, [&] {
    if (CSHA.Suspended != 0 || CSHA.Date == 0) return;
    total += Decimal(CSHA.TOTAL);
    any = true;
  });
  CSHA = kept;
  // After a failed read the former total stays, rather than a partial sum being shown.
  if (scan.failed()) return;
  BatchTotal = total;
  (*window)[control("?SENDTO")].disabled = !any;
  DISPLAY(control("?LOC:BATCHTOTAL"));
}

void BrowseCSBatchWindow::refreshLists() {
  // The order matters: the registers are read first, then the highlight is taken from the new
  // rows, then the sales. The last FETCH reads the sales again even when the same register is
  // still highlighted, since its records may have changed.
  Registers.FETCH();
  registerHighlighted();
  Sales.FETCH();
}

// Handles the window-wide keys alerted in Init. F10 and Insert are posted as if their buttons were
// pressed, so key and button share one path. Notify ends the handling here; other events go on to
// the frame.
int BrowseCSBatchWindow::TAKEWINDOWEVENT() {
  using namespace BrowseCSBatchInternal;
  if (EVENT() == Event::AlertKey) {
    const int key = KEYCODE();
    if (key == KeyCode::F10) {
      POST(Event::Accepted, control("?CLOSE"));
      return Level::Notify;
    }
    if (key == KeyCode::Insert) {
      POST(Event::Accepted, control("?INSERTREGISTER"));
      return Level::Notify;
    }
    if (key == CtrlAltR) {
      retrieveLostLines();
      return Level::Notify;
    }
    if (key == CtrlAltT) {
      toggleTestingMessages();
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEWINDOWEVENT();
}

int BrowseCSBatchWindow::TAKEFIELDEVENT() {
  using namespace BrowseCSBatchInternal;
  const int field = FIELD();
  const int event = EVENT();
  if (field == registerList && event == Event::NewSelection) {
    // A click in the tag column turns over the tag of the row just selected, and the fetch shows
    // the new mark. The event still goes on to the frame, unlike the key and drop events below,
    // which end here.
    if (window->clickedColumn() == TagColumn) {
      tagRegister();
      Registers.FETCH();
    }
    registerHighlighted();
  } else if (field == registerList && event == Event::AlertKey && KEYCODE() == KeyCode::Space) {
    POST(Event::Accepted, control("?TAG"));
    return Level::Notify;
  } else if (field == salesList && event == Event::AlertKey && KEYCODE() == KeyCode::Delete) {
    POST(Event::Accepted, control("?DELETESALE"));
    return Level::Notify;
  } else if (field == proofButton && event == Event::AlertKey && KEYCODE() == KeyCode::MouseRight) {
    proofListPopup();
    return Level::Notify;
  } else if (field == registerList && event == Event::Drop && DROPID() == "SaleRow") {
    dropSale(window->dropRow(), (KEYCODE() & KeyCode::Ctrl) != 0);
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

int BrowseCSBatchWindow::TAKEACCEPTED() {
  // The frame handles the control first, and a result other than zero ends the matter before any
  // action here.
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  const int field = ACCEPTED();
  const auto is = [&](std::string_view use) { return field == control(use); };
  if (is("?INSERTREGISTER")) addRegister();
  else if (is("?CHANGEREGISTER") || field == registerList) changeRegister();
  else if (is("?DELETEREGISTER")) deleteRegister();
  else if (is("?TAG")) {
    tagRegister();
    Registers.FETCH();
  } else if (is("?TAGALL")) tagAllRegisters();
  else if (is("?UNTAGALL")) untagAllRegisters();
  else if (is("?PROOFLIST")) proofList();
  else if (is("?POST")) postTaggedRegisters();
  else if (is("?CHANGESALE") || field == salesList) openSale(ARREADONLY ? ViewRecord : ChangeRecord);
  else if (is("?VIEWSALE")) openSale(ViewRecord);
  else if (is("?DELETESALE")) deleteSale();
  else if (is("?PRINTRECEIPT")) printReceipt();
  else if (is("?VIEWSUSPENDED")) viewSuspendedSales();
  else if (is("?SENDTO")) sendSalesList();
  else if (is("?RETRIEVE")) retrieveLostLines();
  else if (is("?HELP")) PRESSKEY(KeyCode::F1);
  return Level::Benign;
}

bool BrowseCSBatchWindow::refusedReadOnly() const {
  return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable);
}

// Reads the highlighted row's record and keeps a copy in Highlighted. Callers work from the copy
// because CSB is cleared and read again by the steps that follow. False means there is no register
// to act on.
bool BrowseCSBatchWindow::highlightedRegister() {
  if (Registers.Records() == 0 || !Registers.UpdateViewRecord()) return false;
  Highlighted = CSB;
  return true;
}

bool BrowseCSBatchWindow::highlightedSale() { return Sales.Records() > 0 && Sales.UpdateViewRecord(); }

void BrowseCSBatchWindow::logAction(std::string_view action) {
  using namespace BrowseCSBatchInternal;
  LogUserActivity(ModuleTitle, SaleScreen::AppendRegisterCounts(action));
}

// Tags stand in the queue in the order they were made, so the numbers are sorted: 12, 3 and 7 give
// " Registers 3, 7, 12", and 3 alone gives " Register 3". The leading space joins the text to the
// words before it in the log.
std::string BrowseCSBatchWindow::taggedRegistersText() {
  std::vector<long> ids;
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    ids.push_back(TAGQUE.ID);
  }
  std::sort(ids.begin(), ids.end());
  std::string text = ids.size() == 1 ? " Register " : " Registers ";
  for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? ", " : "") + std::to_string(ids[i]);
  return text;
}

// ---- registers ----

void BrowseCSBatchWindow::addRegister() {
  if (refusedReadOnly()) return;
  GLOBALREQUEST = InsertRecord;
  // Cancelled is set beforehand, so a form that ends without setting a response does not leave an
  // older one standing.
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("UpdateCSBatch");
  refreshLists();
}

// The register form; a drawer movement made there shows in both lists.
void BrowseCSBatchWindow::changeRegister() {
  if (!highlightedRegister()) return;
  // A read-only user is not turned away here but gets the form in view mode.
  GLOBALREQUEST = ARREADONLY ? ViewRecord : ChangeRecord;
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("UpdateCSBatch");
  refreshLists();
}

// Suspended records and records without a date are not listed, and do not
// keep the register: RecallSale lists suspended sales of every register.
void BrowseCSBatchWindow::deleteRegister() {
  if (refusedReadOnly() || !highlightedRegister()) return;
  // The list holds only the highlighted register's sales, so any row in it means unposted records.
  if (Sales.Records() > 0) {
    MESSAGE("This Register cannot be deleted while unposted|transactions exist. Post the transactions before|"
            "deleting the register.",
            "Cannot Delete Register", Icon::Asterisk);
    return;
  }
  // The second button, No, is the default, and only an explicit Yes goes on.
  if (MESSAGE("Are you sure you want to delete the highlighted|cash register?", "Confirm Delete", Icon::Question,
              "&Yes|&No", 2) != 1)
    return;
  CLEAR(CSBATCH);
  CSB.BatchID = Highlighted.BatchID;
  // The record is read afresh before it is deleted. The test below covers both steps, since a
  // failed GET skips the DELETE and leaves its error standing.
  GET(CSBATCH, CSB.KEYBATCHID);
  if (ERRORCODE() == 0) DELETE(CSBATCH);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Deleting CSBatch", "Cash Register Transactions", Icon::Hand);
    return;
  }
  // The tag goes with the register, so the queue does not keep the number of one that is gone. The
  // log entry takes its text from Highlighted, which still has the description.
  RemoveBatchTag(Highlighted.BatchID);
  logAction("Deleted Cash Register (" + std::to_string(Highlighted.BatchID) + ") " +
            CLIP(Highlighted.Description.view()));
  refreshLists();
}

// ---- the sales ----

void BrowseCSBatchWindow::openSale(int request) {
  // The sale screen is given only the request, so the highlighted record must be read first. Both
  // lists are read again whatever the answer, as a changed sale can alter the total and the
  // register's bold type.
  if (!highlightedSale()) return;
  GLOBALREQUEST = static_cast<BYTE>(request);
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("UpdateCSHeader");
  refreshLists();
}

void BrowseCSBatchWindow::printReceipt() {
  if (!highlightedSale()) return;
  SaleHandOver& handOver = CurrentSaleHandOver();
  handOver.ReceiptCopies = 1;
  handOver.ReceiptPreview = 1;
  // REPORTFILTER is shared with other procedures, and viewSuspendedSales leaves "ViewOnly" in it,
  // so it is set again before printing.
  REPORTFILTER = "";
  const std::string paper = CLIP(GETINI("Blenmar Korvane", "ReceiptPrinterPaper", "Letter", SetUpIniFile()));
  // An empty setting counts as "Letter"; any other paper prints through the roll procedure.
  CallProcedure(paper.empty() || paper == "Letter" ? "PrintCashRegisterReceipt" : "PrintCashRegisterReceiptRoll");
}

void BrowseCSBatchWindow::viewSuspendedSales() {
  REPORTFILTER = "ViewOnly";
  CallProcedure("RecallSale");
  logAction("Viewed suspended sales");
}

void BrowseCSBatchWindow::sendSalesList() {
  if (!highlightedRegister()) return;
  SendListContents({"Unposted Receipts in register (" + std::to_string(Highlighted.BatchID) + ") " +
                        CLIP(Highlighted.Description.view()),
                    CLIP(ApplicationDataFolder()) + "\\Blenmar\\Cash Register Sale Batch", false, "?SALESLIST"},
                   "BrowseCSBatch");
}

// ---- proof listing ----

void BrowseCSBatchWindow::proofList() {
  // With nothing tagged, the highlighted register is tagged for the user. A secured one ends here,
  // as its refusal has already been shown. Where there was no register or the user declined, the
  // queue is still empty and the message below tells it.
  if (TAGQUE.Records() == 0 && !autoTagHighlighted()) return;
  if (TAGQUE.Records() == 0) {
    MESSAGE("You have not tagged any registers for Proof Listing.", "No Tagged Registers", Icon::Exclamation);
    return;
  }
  CallProcedure("PrintCSProofList");
  logAction("Printed Proof Listing for" + taggedRegistersText());
  // Done after the listing, which has run with the value as it stood; the next one starts from 1
  // again.
  if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
  Registers.FETCH();
}

void BrowseCSBatchWindow::proofListPopup() {
  if (PrintDestinationPopup()) proofList();
}

// One switch for the whole point of sale: the sale screens read it too.
void BrowseCSBatchWindow::toggleTestingMessages() {
  // The state is read back after the change, so the message tells what is now in force.
  SetRegisterTestingMessages(!RegisterTestingMessagesOn());
  if (RegisterTestingMessagesOn()) MESSAGE("Testing messages have been enabled.", "Testing Enabled");
  else MESSAGE("Testing messages have been disabled.", "Testing Disabled");
}

// ---- tags ----

bool BrowseCSBatchWindow::writeRegister() {
  // Writes the register now in CSB, so callers must have read it just before. A failure is told
  // here, and callers need not repeat it.
  PUT(CSBATCH);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Saving CSBatch");
  return false;
}

// Turns over the tag of the highlighted register; false when the register
// stays as it was (the user answered Cancel, it could not be read, or it
// is secured against the user).
bool BrowseCSBatchWindow::tagRegister() {
  using namespace BrowseCSBatchInternal;
  if (!highlightedRegister()) return false;
  // Whether it is tagged is decided by this window's queue, not by CSB.INUSE. The security check
  // applies to tagging only, so a tag can be taken off in any case.
  const bool tagged = registerTagged(Highlighted.BatchID);
  if (!tagged && securedAgainstUser(Highlighted)) {
    refuseSecured(Highlighted);
    return false;
  }
  CLEAR(CSBATCH);
  CSB.BatchID = Highlighted.BatchID;
  // Read again so that the mark tested below is the one on file now, not the one from when the
  // list was filled.
  GET(CSBATCH, CSB.KEYBATCHID);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Getting CSBatch");
    return false;
  }
  if (tagged) {
    CSB.INUSE = "";
  } else {
    const std::string holder = CLIP(CSB.INUSE.view());
    // The question comes only when the mark belongs to another user who is still signed on. An
    // empty mark, the user's own, or one left by somebody no longer signed on is taken over
    // without asking.
    if (!holder.empty() && holder != CLIP(UserID.view()) && SignedOnInCompany(holder) &&
        !ProceedInRegisterInUse(holder))
      return false;
    CSB.INUSE = UserID.view();
  }
  writeRegister();
  if (tagged) RemoveBatchTag(Highlighted.BatchID);
  else AddBatchTag(Highlighted.BatchID);
  return true;
}

bool BrowseCSBatchWindow::autoTagHighlighted() {
  using namespace BrowseCSBatchInternal;
  // True with no register highlighted, because false is kept for a refusal already shown;
  // proofList then finds the queue empty and gives its own message.
  if (!highlightedRegister()) return true;
  if (securedAgainstUser(Highlighted)) {
    refuseSecured(Highlighted);
    return false;
  }
  tagRegister();
  Registers.FETCH();
  return true;
}

// Every register the user may tag; registers secured for another user stay
// untagged.
void BrowseCSBatchWindow::tagAllRegisters() {
  using namespace BrowseCSBatchInternal;
  // The registers are copied first, because the GET and PUT in the second loop use the same file
  // and buffer as the scan.
  std::vector<CSBATCHRecord> all;
  ScanResult scan = ScanFile(CSBATCH, [&] { all.push_back(CSB); });
  if (scan.failed()) {
    MESSAGE(ERROR() + " Getting CSBatch");
    return;
  }
  // Every register is checked before any is marked, so a refusal leaves both the queue and the
  // marks as they were. Secure registers held by another user count here as well.
  for (const CSBATCHRecord& reg : all) {
    const std::string holder = CLIP(reg.INUSE.view());
    if (!holder.empty() && holder != CLIP(UserID.view())) {
      MESSAGE("At least one register is currently in use by another user", "Cannot Tag All", Icon::Exclamation);
      return;
    }
  }
  // The queue is built anew, so registers tagged before do not stand in it twice.
  TAGQUE.Free();
  for (const CSBATCHRecord& reg : all) {
    if (securedAgainstUser(reg)) continue;
    CLEAR(CSBATCH);
    CSB.BatchID = reg.BatchID;
    GET(CSBATCH, CSB.KEYBATCHID);
    if (ERRORCODE() == 0) {
      CSB.INUSE = UserID.view();
      writeRegister();
    }
    AddBatchTag(reg.BatchID);
  }
  Registers.FETCH();
}

void BrowseCSBatchWindow::untagAllRegisters() {
  releaseTags();
  // The fetch is here and not in releaseTags, because Kill calls that too, when the list is about
  // to close.
  Registers.FETCH();
}

void BrowseCSBatchWindow::releaseTags() {
  // The numbers are copied out first, so that the file work below does not depend on the queue's
  // current entry.
  std::vector<USHORT> tagged;
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    tagged.push_back(static_cast<USHORT>(TAGQUE.ID));
  }
  for (USHORT id : tagged) {
    CLEAR(CSBATCH);
    CSB.BatchID = id;
    GET(CSBATCH, CSB.KEYBATCHID);
    // A register that can no longer be read, or whose mark is already empty, needs no write.
    if (ERRORCODE() != 0 || CLIP(CSB.INUSE.view()).empty()) continue;
    CSB.INUSE = "";
    writeRegister();
  }
  TAGQUE.Free();
}

void BrowseCSBatch() {
  GLOBALREQUEST = 0;
  Window QuickWindow("zunar$zunarpos", "BrowseCSBatch$WINDOW");
  BrowseCSBatchWindow manager(QuickWindow);
  // The response is what Run returns; Init ties the Close button to RequestCompleted.
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseCSBatch);

}  // namespace kv
