#include "orders/entry/OrderForm.h"
#include "orders/entry/OrderLineForm.h"

#include <cstring>
#include <optional>
#include <string>

#include "customers/UpdateARCust.h"
#include "frame/CompanySetUp.h"
#include "frame/PrintDestinationPopup.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "orders/entry/OrderRowRemoval.h"
#include "platform/data/ErrorClass.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARZIPTAX.h"
#include "platform/dictionary/CMMASTER.h"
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
#include "receivables/OrderAmounts.h"

namespace kv {

namespace OrderFormInternal {

// The stand-in for a typed name no customer starts with: the customer
// pick list opens on it.
constexpr ULONG CustomerNotFound = 65532;

constexpr double LockWait = 1.0;

std::vector<unsigned char> copyOfBuffer(const File& file) {
  const auto* bytes = static_cast<const unsigned char*>(file.buffer());
  return {bytes, bytes + file.layout().recordSize()};
}

void restoreBuffer(const File& file, const std::vector<unsigned char>& copy) {
  std::memcpy(file.buffer(), copy.data(), copy.size());
}

std::string numberText(ULONG number) { return number == 0 ? std::string() : std::to_string(number); }

}  // namespace OrderFormInternal

OrderFormWindow::OrderFormWindow(Window& window, const OrderFormKind& kind)
    : FrameWindowManager(kind.procedure), kind_(kind), Form(window) {
  EditPopup = true;
  F10AcceptsOk = true;
  RemembersPosition = true;
  Names.bindVariable("ENTEREDCUSTOMER", ENTEREDCUSTOMER);
  Names.bindVariable("SHIPTO1", SHIPTO1);
  Names.bindVariable("SHIPTO2", SHIPTO2);
  Names.bindVariable("SHIPTO3", SHIPTO3);
  Names.bindVariable("SHIPTO4", SHIPTO4);
}

// ---- opening and closing ----

int OrderFormWindow::Init() {
  if (int level = InitFrame()) return level;
  if (!openFiles()) return Level::Notify;
  // The company's name for its documents titles the window and its forms
  // print them, whoever opened the form.
  ReadCompanySetUp();
  AddUpdateFile(kind_.headerFile());
  AddItem(control("?Cancel"), RequestCancelled);
  HistoryKey = KeyCode::CtrlQuote;
  InsertStaysOpen = true;
  if (Request == ViewRecord) {
    CanInsert = CanChange = CanDelete = false;
    CancelAsks = false;
  } else if (PRIMEUPDATE() != Level::Benign) {
    return Level::Notify;
  }
  OpenFrameWindow(Form, &Names);
  okButton_ = control("?OK");
  OkControl = okButton_;
  list_ = control("?LINELIST");
  FirstField = control("?ENTEREDCUSTOMER");
  Form[list_].queue = &ListRows;
  Form[list_].cellColors = [](int row, int) {
    return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
  };
  Form[control("?ENTEREDCUSTOMER")].alerts.insert(KeyCode::F2);
  Form[headerControl("TaxCode")].alerts.insert(KeyCode::F2);
  for (const char* date : kind_.dateFields) Form[headerControl(date)].alerts.insert(KeyCode::F2);
  Form[list_].alerts.insert(KeyCode::Insert);
  Form[control("?Print")].alerts.insert(KeyCode::MouseRight);
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpLetterCase({headerControl(kind_.numberField), headerControl("PurchaseOrder")}, "UPR");
  SetUpLetterCase({headerControl("CustName"), headerControl("CustAdd1"), headerControl("CustAdd2"),
                   headerControl("CustCity")});
  SetUpHelp(kind_.help);
  SetUpNavigation(Navigation, {okButton_});
  fillOnOpening();
  readCustomerExemption();
  OpenOrderLineRefusal() = [this](ULONG detailID, const Decimal& amount, bool taxable) {
    return refusalOfLine(detailID, amount, taxable);
  };
  rebuildList();
  const OrderHeader h = header();
  ENTEREDCUSTOMER = OrderFormInternal::numberText(h.customerID);
  showShipTo();
  DISPLAY();
  return Level::Benign;
}

OrderFormWindow::LineRefusalHook::~LineRefusalHook() { OpenOrderLineRefusal() = nullptr; }

int OrderFormWindow::Kill() {
  if (!Dead && Request == InsertRecord && Response != RequestCompleted) removeLinesOfUnsaved();
  // A record saved while the form was open is on file however the form
  // ends: the caller is told it was saved.
  if (savedWhileOpen_) Response = RequestCompleted;
  int level = FrameWindowManager::Kill();
  closeFiles();
  return level;
}

int OrderFormWindow::Ask() {
  if (const std::string title = windowTitle(); !title.empty()) Form.title = title;
  return FrameWindowManager::Ask();
}

std::string OrderFormWindow::windowTitle() const {
  switch (Request) {
    case InsertRecord: return kind_.insertTitle;
    case ChangeRecord: return kind_.changeTitle;
    case ViewRecord: return "View Record";
    default: return {};
  }
}

// The header file first, whose failed open the form tells again; without
// it or any other file the form does not open.
bool OrderFormWindow::openFiles() {
  header_.emplace(kind_.headerFile());
  if (!header_->opened()) {
    MESSAGE(ERROR() + " Opening " + std::string(NAME(kind_.files.header)));
    return false;
  }
  files_.emplace({&kind_.files.lines.access(), &kind_.files.bundles.access(), &ARCUST.access(), &ARTCODE.access(),
                  &ARZIPTAX.access(), &CMMASTER.access(), &SYSTEMS.access()});
  return files_->opened();
}

void OrderFormWindow::closeFiles() {
  files_.reset();
  header_.reset();
}

int OrderFormWindow::control(std::string_view use) const { return Form.number(use); }

int OrderFormWindow::headerControl(std::string_view field) const {
  return Form.number(std::string(kind_.prefix) + std::string(field));
}

bool OrderFormWindow::acceptingAll() const { return Form.acceptingAll(); }

bool OrderFormWindow::readOnlyRefused() const { return ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder); }

void OrderFormWindow::readCustomerExemption() {
  customerExempt_ = false;
  const OrderHeader h = header();
  if (h.customerID == 0) return;
  CLEAR(ARCUST);
  ARC.CustomerID = h.customerID;
  customerExempt_ = ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) == Level::Benign && ARC.TAXEXEMPT == 1;
}

// ---- a new record ----

void OrderFormWindow::PRIMEFIELDS() {
  OrderHeader h = header();
  primeNumber();
  h.date = TODAY();
  h.fob = "O";
  h.shipToSame = 1;
  h.taxable = SYS.OrdersTaxable;
  primeOwnDefaults();
}

// The proposed number: the company's next one after the text its numbers
// start with ("Q-510"), blank when it is 0 or the company numbers by hand.
void OrderFormWindow::primeNumber() {
  AssignedNumber = 0;
  if (!ReadCompanySetUp() || kind_.autoNumbers() == 0) return;
  AssignedNumber = kind_.nextNumber();
  header().number = proposedNumber(AssignedNumber);
}

std::string OrderFormWindow::proposedNumber(ULONG number) const {
  return number == 0 ? std::string() : CLIP(kind_.numberPrefix().view()) + std::to_string(number);
}

void OrderFormWindow::PRIMENEXTINSERT() {
  ENTEREDCUSTOMER = "";
  customerExempt_ = false;
  rebuildList();
  showShipTo();
}

// The number is taken and the counter raised in the save's own
// transaction; a number that another record holds is refused, so that no
// two orders (or quotes) share a number.
int OrderFormWindow::INSERTACTION() {
  using namespace OrderFormInternal;
  const std::string typed = header().number.str();
  LOGOUT(LockWait, {&kind_.files.header, &SYSTEMS});
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving " + std::string(NAME(kind_.files.header)));
    return Level::Notify;
  }
  std::string changedFrom, changedTo;
  bool written = takeNumber(changedFrom, changedTo) && Primary->Insert() == Level::Benign;
  if (written && numberHeldByAnother()) {
    MESSAGE(kind_.numberName + std::string(" number ") + header().number.str() +
                " is already used by another record.|Please enter another number.",
            "Number In Use", Icon::Exclamation);
    written = false;
  }
  if (written) {
    COMMIT();
    written = ERRORCODE() == 0;
    if (!written) MESSAGE(ERROR() + " Saving " + std::string(NAME(kind_.files.header)));
  } else {
    ROLLBACK();
  }
  if (!written) {
    header().number = typed;
    DISPLAY();
    return Level::Notify;
  }
  if (!changedFrom.empty()) {
    MESSAGE("The automatically assigned " + std::string(kind_.numberName) + " number will be changed from " +
                changedFrom + " to " + changedTo + ".",
            std::string(kind_.numberName) + " Number Change", Icon::Asterisk);
  }
  return Level::Benign;
}

// The record goes with its lines, bundles and components, their shipments
// undone first, in one transaction; a billed order stays.
int OrderFormWindow::DELETEACTION() {
  if (Primary->Me.Errors().Message(Msg::ConfirmDelete, Primary->Me.Name()) != Button::OK) return Level::Cancel;
  const RowRemoval removal = RemoveOrderDocument(kind_.files, header().id,
                                                 [this] { return Primary->Delete(false) == Level::Benign; });
  return removal == RowRemoval::Removed ? Level::Benign : Level::Notify;
}

// Takes the company's next number when the record still carries the one
// proposed, and raises the counter; a number typed by hand leaves it.
bool OrderFormWindow::takeNumber(std::string& changedFrom, std::string& changedTo) {
  using namespace OrderFormInternal;
  if (ReadCompanySetUpRecord() != SetUpRecord::Read) {
    MESSAGE(ERROR() + " Getting Systems");
    return false;
  }
  OrderHeader h = header();
  // " 1005" is the proposed "1005" too.
  if (kind_.autoNumbers() == 0 || TRIM(h.number.view()) != proposedNumber(AssignedNumber)) return true;
  if (kind_.nextNumber() != AssignedNumber) {
    changedFrom = proposedNumber(AssignedNumber);
    changedTo = proposedNumber(kind_.nextNumber());
    h.number = changedTo;
  }
  kind_.nextNumber() = kind_.nextNumber() + 1;
  PUT(SYSTEMS);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Saving Systems");
  return false;
}

// A record another station is still entering carries the number it was
// proposed, which its own save takes again or moves past: only a saved
// record holds its number.
bool OrderFormWindow::numberHeldByAnother() {
  OrderHeader h = header();
  if (h.number.empty()) return false;
  const std::vector<unsigned char> kept = OrderFormInternal::copyOfBuffer(kind_.files.header);
  const ULONG own = h.id;
  bool another = false;
  ScanResult scan = ScanMatching(kind_.numberKey, 1, [&] {
    const ULONG id = header().id;
    another = id != own && !ReservedNumberHeld(kind_.files.header, id);
    return another ? ScanStep::Stop : ScanStep::Next;
  });
  OrderFormInternal::restoreBuffer(kind_.files.header, kept);
  return another || scan.failed();
}

// A new record that is not kept takes away the lines and bundles written
// for it while it was open, with what they shipped given back.
void OrderFormWindow::removeLinesOfUnsaved() {
  const ULONG owner = header().id;
  if (owner != 0) RemoveOrderDocument(kind_.files, owner, {});
}

// ---- events ----

// OK runs the form's checks first; only when they pass does the framework
// accept every field once more and save.
int OrderFormWindow::TAKEACCEPTED() {
  const int accepted = ACCEPTED();
  if (accepted == okButton_ && Request != ViewRecord) {
    Update();
    if (!okPressed()) return Level::Notify;
  }
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  if (accepted == okButton_ || acceptOwnControl(accepted)) return Level::Benign;
  if (accepted == control("?ENTEREDCUSTOMER")) {
    enteredCustomerAccepted();
  } else if (accepted == headerControl("CUSTOMERID")) {
    customerIDAccepted();
  } else if (accepted == control("?CustomerLookup")) {
    Update();
    customerOrContact();
  } else if (accepted == headerControl("CustZip")) {
    zipAccepted();
  } else if (accepted == headerControl("CustPhone")) {
    header().custPhone = EDITPHONENUM(header().custPhone.view());
    DISPLAY();
  } else if (accepted == headerControl("CustFax")) {
    header().custFax = EDITPHONENUM(header().custFax.view());
    DISPLAY();
  } else if (accepted == headerControl("TaxCode")) {
    taxCodeAccepted();
  } else if (accepted == control("?TaxCodeLookup")) {
    taxCodeLookup();
  } else if (accepted == headerControl("TAXPERCENT")) {
    taxPercentAccepted();
  } else if (accepted == headerControl("TAX")) {
    taxAccepted();
  } else if (accepted == headerControl("SHIPPING") || accepted == headerControl("OTHER") ||
             accepted == headerControl("AMOUNT")) {
    recomputeTotal();
  } else if (accepted == headerControl("SHIPTOSAME")) {
    showShipTo();
  } else if (std::optional<int> date = dateOf(accepted)) {
    pickDate(*date);
  } else if (accepted == control("?ShipTo")) {
    editShipTo();
  } else if (accepted == control("?Notes")) {
    editNotes();
  } else if (accepted == control("?Add")) {
    addLine();
  } else if (accepted == control("?Change") || accepted == list_) {
    changeLine();
  } else if (accepted == control("?Delete")) {
    deleteLine();
  } else if (accepted == control("?MoveUp")) {
    moveRow(OrderRowMove::Up);
  } else if (accepted == control("?MoveTop")) {
    moveRow(OrderRowMove::Top);
  } else if (accepted == control("?MoveDown")) {
    moveRow(OrderRowMove::Down);
  } else if (accepted == control("?MoveBottom")) {
    moveRow(OrderRowMove::Bottom);
  }
  return Level::Benign;
}

// F2 in the customer asks customer or contact, F2 in the tax code opens its
// pick list, Insert on the list adds; a click in the marker column of a
// bundle's row expands or collapses it.
int OrderFormWindow::TAKEFIELDEVENT() {
  const int field = FIELD();
  if (EVENT() == Event::AlertKey) {
    if (field == control("?ENTEREDCUSTOMER") && KEYCODE() == KeyCode::F2) {
      Update();
      customerOrContact();
      return Level::Notify;
    }
    if (field == headerControl("TaxCode") && KEYCODE() == KeyCode::F2) {
      taxCodeLookup();
      return Level::Notify;
    }
    for (int which = 0; which < 3; ++which) {
      if (field == headerControl(kind_.dateFields[which]) && KEYCODE() == KeyCode::F2) {
        pickDate(which);
        return Level::Notify;
      }
    }
    if (field == list_ && KEYCODE() == KeyCode::Insert) {
      addLine();
      return Level::Notify;
    }
    // A right click on Print chooses between the previewer and the printer.
    if (field == control("?Print") && KEYCODE() == KeyCode::MouseRight) {
      if (PrintDestinationPopup()) POST(Event::Accepted, field);
      return Level::Notify;
    }
  }
  if (EVENT() == Event::NewSelection && field == list_ && Form.clickedColumn() == 1) {
    if (std::optional<OrderRowRef> row = highlightedRow(); row && row->kind == OrderRowKind::Bundle) {
      flipBundle(*row);
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

// The header date a calendar button stands beside.
std::optional<int> OrderFormWindow::dateOf(int accepted) const {
  for (int which = 0; which < 3; ++which) {
    if (accepted == control(std::string(kind_.prefix) + kind_.dateFields[which] + ":CALENDAR")) return which;
  }
  return std::nullopt;
}

// The calendar opens on the date as it stands; a chosen date replaces it.
void OrderFormWindow::pickDate(int which) {
  if (Request == ViewRecord) return;
  Update();
  OrderHeader h = header();
  DATE* dates[3] = {&h.date, &h.requiredDate, &h.lastDate};
  CALENDARCLASS calendar;
  if (calendar.Ask("Select a Date", static_cast<LONG>(*dates[which])) == RequestCompleted) {
    *dates[which] = static_cast<LONG>(calendar.SelectedDate);
  }
  DISPLAY();
}

bool OrderFormWindow::okPressed() {
  if (readOnlyRefused()) return false;
  if (!totalsFitForSave() || !okChecks()) return false;
  beforeSave();
  return true;
}

bool OrderFormWindow::saveKeepingOpen() {
  Update();
  if (readOnlyRefused() || !totalsFitForSave()) return false;
  beforeSave();
  if (Request == InsertRecord) {
    if (INSERTACTION() != Level::Benign) return false;
    // The record is on file now: OK changes it, Cancel keeps it.
    Request = ChangeRecord;
    savedWhileOpen_ = true;
    return true;
  }
  if (Primary->Update() != Level::Benign) return false;
  savedWhileOpen_ = true;
  return true;
}

void OrderFormWindow::printAsSaved(const std::function<void()>& print) {
  if (!saveKeepingOpen()) return;
  File& file = kind_.files.header;
  const auto saved = POSITION(file);
  DECIMALVARIABLE = static_cast<long long>(header().id);
  print();
  GET(file, saved);
  if (ERRORCODE() != 0) MESSAGE(ERROR() + " Getting " + std::string(NAME(file)));
  if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
  DISPLAY();
}

// Without a customer or a name the customer field has the focus; an empty
// list asks before it is saved.
bool OrderFormWindow::commonOkChecks() {
  const OrderHeader h = header();
  if (h.customerID == 0 && h.custName.empty()) {
    SELECT(control("?ENTEREDCUSTOMER"));
    return false;
  }
  if (rows_.empty() && MESSAGE("No line items have been entered.|Do you wish to save anyway?", kind_.saveTitle,
                               Icon::Question, "&Yes|&No", 2) != 1) {
    return false;
  }
  return true;
}

}  // namespace kv
