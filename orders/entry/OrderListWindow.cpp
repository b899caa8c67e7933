/*
 * Runs a browse list of header records from start-up to shutdown and hands Add, Change and Delete
 * to one form procedure. Init opens the header file, lets the deriving window set up rows and
 * names, then reads the first page; Kill closes down in reverse. Alerted keys become button
 * events. The change and delete actions load the highlighted record into the header buffer through
 * fetchHighlighted, call the form through Run and read the list again. Request decides whether the
 * window browses, picks or only views.
 */
#include "orders/entry/OrderListWindow.h"

#include "frame/ReadOnlyRefusal.h"
#include "frame/SendToList.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/POPUPCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace {

// The form, the one procedure the common buttons call.
constexpr int HeaderForm = 1;
constexpr int AltI = KeyCode::Alt + 'I';
constexpr int CtrlI = KeyCode::Ctrl + 'I';

}  // namespace

OrderListWindow::OrderListWindow(const OrderListKind& kind, Window& window, File& header, BROWSECLASS& browse)
    : RecordListWindow(kind.procedure, browse, {.locator = "?LOCATOR"}), QuickWindow(window), kind_(kind),
      header_(header) {
  RemembersPosition = true;
}

int OrderListWindow::Init() {
  if (int level = InitFrame()) return level;
  // The list answers its caller afresh.
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  // The display variables and the list's own names are bound before setUpRows and before the
  // window opens, because OpenFrameWindow takes the bindings with it.
  Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCountDisplay);
  Names.bindVariable("LOCATOR", LocatorText);
  bindOwnNames(Names);
  kind_.headerFile().SETOPENRELATED();
  // Kill reads this flag, so an Init that failed here neither writes settings nor closes a file
  // that did not open.
  filesOpened_ = kind_.headerFile().Open() == Level::Benign;
  if (!filesOpened_) return Level::Notify;
  setUpRows(QuickWindow.number("?BROWSE:1"));
  OpenFrameWindow(QuickWindow, &Names);
  findControls();
  // Closing a pick list without a choice answers cancelled; closing a plain list is a normal end.
  AddItem(closeButton, Request == SelectRecord ? RequestCancelled : RequestCompleted);
  if (Request != SelectRecord) (*window)[selectButton].hidden = true;
  if (Request == ViewRecord) {
    for (int button : {insertButton, changeButton, deleteButton}) (*window)[button].disabled = true;
  }
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  (*window)[countDisplay].hidden = GLO.RECORDCOUNTS != 1;
  SetUpHelp(kind_.help);
  alertListKeys();
  for (int key : {KeyCode::F10, AltI, CtrlI, KeyCode::Insert}) window->alert(key);
  afterOpen();
  FirstField = list;
  Browse.PageByKey();
  Browse.ReadFirstPage();
  afterRefill();
  SELECT(list);
  return Level::Benign;
}

int OrderListWindow::Kill() {
  // Settings are written before the frame is taken down, and the header file closes after it.
  // Clearing the flag keeps a second Kill from closing the file twice.
  if (filesOpened_) writeSettings();
  int level = RecordListWindow::Kill();
  if (filesOpened_) kind_.headerFile().Close();
  filesOpened_ = false;
  return level;
}

int OrderListWindow::Run(int number, int request) {
  if (number != HeaderForm || Request == ViewRecord) return RequestCancelled;
  GLOBALREQUEST = static_cast<BYTE>(request);
  // Preset, so that a form which ends without giving an answer counts as cancelled.
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure(kind_.form);
  return GLOBALRESPONSE;
}

int OrderListWindow::openForm(int request) { return Run(HeaderForm, request); }

int OrderListWindow::TAKEWINDOWEVENT() {
  if (EVENT() == Event::AlertKey) {
    int key = KEYCODE();
    int button = key == KeyCode::F10 ? closeButton : (key == AltI || key == CtrlI || key == KeyCode::Insert) ? insertButton : 0;
    if (button) {
      // Posting to the button puts the key on the same path as a click; returning here keeps the
      // frame from handling the key as well.
      POST(Event::Accepted, button);
      return Level::Notify;
    }
  }
  return RecordListWindow::TAKEWINDOWEVENT();
}

int OrderListWindow::TAKEFIELDEVENT() {
  if (FIELD() == list && EVENT() == Event::AlertKey && takeListKey(KEYCODE())) return Level::Notify;
  return RecordListWindow::TAKEFIELDEVENT();
}

// A right click offers the send-to.
void OrderListWindow::listPopup() {
  POPUPCLASS popup;
  popup.AddItem("SendTo", "SendTo");
  if (popup.Ask() == "SendTo") POST(Event::Accepted, sendToButton);
}

bool OrderListWindow::fetchHighlighted() {
  if (Browse.Records() == 0 || !Browse.UpdateViewRecord()) return false;
  const std::string typed = TRIM(Locators.Typed);
  // The number is checked only while the highlight rests where the locator landed; a row the user
  // moved to passes. The typed text need only begin the number, whatever its letter case: "so-10"
  // accepts SO-1010, but "SO-1009" landing on SO-1010 is told and refused.
  if (typed.empty() || Browse.Choice() != locatedRow) return true;
  const std::string number = TRIM(kind_.number());
  if (UPPER(number.substr(0, typed.size())) == UPPER(typed)) return true;
  MESSAGE(std::string(kind_.documentName) + " " + typed + " is not in the list: " + std::string(kind_.hiddenWhen),
          "Not Listed", Icon::Asterisk);
  // Told once: the highlighted row is the one the next action works on.
  Locators.Reset();
  LocatorText = "";
  locatedRow = 0;
  DISPLAY(locatorEntry);
  return false;
}

void OrderListWindow::keepAskedFor(const std::string& number) {
  if (Browse.Records() > 0 && Browse.UpdateViewRecord() && TRIM(kind_.number()) == TRIM(number)) return;
  Locators.Typed = TRIM(number);
  LocatorText = Locators.Typed;
  // Typed and locatedRow together are what fetchHighlighted tests, so the next action on this row
  // is refused once unless the user moves away first.
  locatedRow = Browse.Choice();
  DISPLAY(locatorEntry);
}

void OrderListWindow::refill() {
  Browse.FETCH();
  afterRefill();
}

void OrderListWindow::showHeader(bool fetched) {
  // Relies on the header buffer still standing on the record the form worked on.
  if (!fetched || !Browse.ShowRecord(POSITION(header_))) Browse.FETCH();
  afterRefill();
}

bool OrderListWindow::refusedReadOnly() const { return ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder); }

void OrderListWindow::addRecord() {
  if (Request == ViewRecord || refusedReadOnly()) return;
  // A new record is not primed from another one.
  DECIMALVARIABLE = 0;
  bool saved = openForm(InsertRecord) == RequestCompleted;
  showHeader(saved);
}

// The form answers read-only users itself.
void OrderListWindow::changeRecord() {
  // The order matters: fetchHighlighted fills the header buffer first, so changeRefused can judge
  // the highlighted record.
  if (Request == ViewRecord || !fetchHighlighted() || changeRefused()) return;
  bool saved = openForm(ChangeRecord) == RequestCompleted;
  showHeader(saved);
}

void OrderListWindow::deleteRecord() {
  if (Request == ViewRecord || refusedReadOnly() || !fetchHighlighted()) return;
  // The answer is not looked at; the list is read again whether the delete went through or not.
  openForm(DeleteRecord);
  refill();
}

// The send-to window reads the whole list, every row the filter passes, a
// page at a time in the order shown, and puts the list's own page back;
// sorted by a column no key orders, the list holds every row and the window
// takes them as they stand.
void OrderListWindow::sendTo() {
  if (Browse.Records() == 0) return;
  SendListContents({std::string(QuickWindow.title),
                    CLIP(ApplicationDataFolder()) + "\\Blenmar\\" + std::string(kind_.sendToFolder), false,
                    "?BROWSE:1"},
                   kind_.procedure);
}

}  // namespace kv
