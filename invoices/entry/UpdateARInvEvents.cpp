// The events of the trade invoice form: the refresh, the fields and lists
// that gain the focus or a new selection, the keys of its fields, the
// window's own events, and what follows every event (the serial-number
// line, the repeated add, the close request, the bundle's lines).

#include "frame/PrintDestinationPopup.h"
#include "frame/UserListFormat.h"
#include "invoices/entry/ImportantNotes.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "invoices/entry/InvoiceLineOrder.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/TermsDates.h"

namespace kv {

namespace UpdateARInvEventsInternal {

// The notes list's first column holds the tags.
constexpr int noteTagColumn = 1;

// The lookup button beside a field that F2 presses.
struct FieldLookup {
  const char* field;
  const char* button;
};
constexpr FieldLookup fieldLookups[] = {
    {"?ENTEREDCUSTOMER", "?CALLLOOKUP"},         {"?ARIB:JOBID", "?CALLLOOKUP:2"},
    {"?ARIB:INCOMEACCOUNT", "?CALLLOOKUP:7"},    {"?ARIB:ARACCOUNT", "?CALLLOOKUP:9"},
    {"?ARIB:CHECKINGACCOUNT", "?CALLLOOKUP:8"},  {"?ARIB:SHIPTOJOB", "?CALLLOOKUP:3"},
    {"?ARIB:SHIPTOVENDOR", "?CALLLOOKUP:4"},     {"?ARIB:SHIPTOCUSTOMER", "?CALLLOOKUP:5"},
    {"?ARIB:MEMO", "?LOOKUPTEXT"},               {"?ARIB:TAXCODE", "?CALLLOOKUP:6"},
};

// The calendar button of each date field.
struct DateCalendar {
  const char* field;
  const char* button;
};
constexpr DateCalendar dateCalendars[] = {
    {"?ARIB:INVOICEDATE", "?POPCALENDAR"},
    {"?ARIB:DUEDATE", "?POPCALENDAR:2"},
    {"?ARIB:PAIDDATE", "?POPCALENDAR:3"},
    {"?ARIB:DISCOUNTEXPIRES", "?POPCALENDAR:4"},
};

constexpr const char* discountControls[] = {"?ARIB:DISCTERMS", "?ARIB:DISCTERMS:PROMPT", "?ARIB:DISCOUNTRATE",
                                            "?ARIB:DISCOUNTRATE:PROMPT", "?ARIB:DISCOUNT", "?ARIB:DISCOUNT:PROMPT",
                                            "?ARIB:DISCOUNTEXPIRES", "?ARIB:DISCOUNTEXPIRES:PROMPT", "?POPCALENDAR:4"};
constexpr const char* retentionControls[] = {"?ARIB:RETENTIONRATE", "?ARIB:RETENTIONRATE:PROMPT", "?ARIB:RETENTION",
                                             "?ARIB:RETENTION:PROMPT"};

// "Item A and Item B", "A, B, and C".
std::string joinedItems(const std::vector<std::string>& items) {
  if (items.size() == 2) return items[0] + " and " + items[1];
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? ", and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace UpdateARInvEventsInternal

// ---- the refresh ----

void UpdateARInvWindow::Reset(bool force) {
  NoteOwner = std::to_string(ARIB.InvoiceID);
  if (inAcceptAllPass()) return;
  recomputeAmounts();
  FrameWindowManager::Reset(force);
  showTabCaptions();
  QuickWindow["?SENDTO"].disabled = NoteRows.records() == 0;
}

// ---- events ----

int UpdateARInvWindow::TAKEEVENT() {
  // Files are taken only while the Attachments tab shows.
  if (EVENT() == Event::Drop) {
    if (AcceptsFileDrops && !DROPID().empty()) attachDroppedFiles(DROPID());
    return Level::Notify;
  }
  // The commands of the lists and buttons come before the lists' own
  // handling of their buttons.
  if (int command = takeFormCommand(FIELD()); command >= 0) {
    afterEvent();
    return command;
  }
  int level = FrameWindowManager::TAKEEVENT();
  if (level == Level::Fatal || !QuickWindow.isOpen()) return level;
  afterEvent();
  return level;
}

int UpdateARInvWindow::TAKEACCEPTED() {
  int field = ACCEPTED();
  // Accepting all fields for a save presses no button and asks nothing.
  if (inAcceptAllPass()) return FrameWindowManager::TAKEACCEPTED();
  if (field == OkControl) return takeOk();
  // A drop list tells a choice by accepting it.
  if (field == control("?ARIB:SHIPTOTYPE")) chooseShipToType();
  if (int level = takeHeaderFieldAccepted(field); level >= 0) return level;
  if (int level = takeTotalsFieldAccepted(field); level >= 0) return level;
  if (int level = takeListButton(field); level >= 0) return level;
  return FrameWindowManager::TAKEACCEPTED();
}

// -1 when the event is not one of the form's commands.
int UpdateARInvWindow::takeFormCommand(int field) {
  if (EVENT() != Event::Accepted || inAcceptAllPass() || field == 0) return -1;
  if (int level = takeLineCommand(field); level >= 0) return level;
  if (int level = takeCommissionCommand(field); level >= 0) return level;
  if (int level = takeNoteOrAttachmentCommand(field); level >= 0) return level;
  return takePrintCommand(field);
}

// The buttons of the lists that the form handles itself.
int UpdateARInvWindow::takeListButton(int field) {
  if (field == control("?RESETLIST")) {
    ApplyListColumnFormat(QuickWindow["?LINEITEMLIST"].columnWidths, DesignedColumnFormat);
    return Level::Notify;
  }
  if (field == control("?TAGNOTE")) {
    tagNote();
    return Level::Notify;
  }
  struct Move {
    const char* button;
    bool (*move)(ULONG);
  };
  for (const Move& m : {Move{"?MOVEUP", MoveInvoiceLineUp}, Move{"?MOVETOP", MoveInvoiceLineToTop},
                        Move{"?MOVEDOWN", MoveInvoiceLineDown}, Move{"?MOVEBOTTOM", MoveInvoiceLineToBottom}}) {
    if (field != control(m.button)) continue;
    Update();
    int row = LineBrowse.Choice();
    if (row > 0 && m.move(LineRows.row(row).DETAILID)) LineBrowse.Reset(true);
    return Level::Notify;
  }
  return -1;
}

int UpdateARInvWindow::TAKESELECTED() {
  using namespace UpdateARInvEventsInternal;
  int field = SELECTED();
  if (field == control("?LOCALCUSTOMERNAME")) {
    selectCustomerNameList();
  } else if (field == control("?ARIB:INVOICEDATE") && ARIB.INVOICEDATE == DATE()) {
    ARIB.INVOICEDATE = TODAY();
    deriveDueDate();
  } else if (field == control("?ARIB:PAIDDATE") && ARIB.PAIDDATE == DATE()) {
    ARIB.PAIDDATE = TODAY();
  } else if (field == control("?ARIB:DUEDATE") && ARIB.DUEDATE == DATE()) {
    deriveDueDate();
  } else if (field == control("?DISCOUNTRETENTIONSELECTION:RADIO1")) {
    showDiscountControls(true);
    ARIB.RETENTION = Decimal(0);
    Reset();
  } else if (field == control("?DISCOUNTRETENTIONSELECTION:RADIO2")) {
    showDiscountControls(false);
    ARIB.DISCOUNT = Decimal(0);
    Reset();
  } else if (field == control("?ARIB:SHIPTOCUSTOMER") && ARIB.SHIPTOCUSTOMER == 0) {
    ARIB.SHIPTOCUSTOMER = ARIB.CustomerID;
    fillShipToFromCustomer();
  }
  int level = FrameWindowManager::TAKESELECTED();
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  if (shared.TaxCodeFocus && (field == control("?LINEITEMLIST") || field == control("?INSERT:ARDETB") ||
                              field == control("?INSERT:ARDETB:DRAW"))) {
    shared.TaxCodeFocus = false;
    SELECT(control("?ARIB:TAXCODE"));
  }
  return level;
}

// The due date from the customer's terms and the invoice date; a terms type
// that gives no date leaves the field as it is.
void UpdateARInvWindow::deriveDueDate() {
  char type = ARC.DueType.view().empty() ? ' ' : ARC.DueType.view()[0];
  if (std::optional<LONG> due = DueDateFromTerms(ARIB.INVOICEDATE, type, ARC.DueDays)) ARIB.DUEDATE = *due;
  DISPLAY();
}

void UpdateARInvWindow::showDiscountControls(bool discount) {
  using namespace UpdateARInvEventsInternal;
  for (const char* c : discountControls) QuickWindow[c].hidden = !discount;
  for (const char* c : retentionControls) QuickWindow[c].hidden = discount;
}

int UpdateARInvWindow::TAKENEWSELECTION() {
  int field = FIELD();
  if (field == control("?SHEET1")) {
    chooseTab();
  } else if (field == control("?IMAGELIST")) {
    showAttachmentPicture();
  } else if (field == control("?LIST:2") && QuickWindow.clickedColumn() == UpdateARInvEventsInternal::noteTagColumn) {
    // A click on a note's tag column tags it as "Tag" does.
    tagNote();
  }
  return FrameWindowManager::TAKENEWSELECTION();
}

// A new ship-to type shows its own controls and starts a blank address; a
// job ship-to starts from the invoice's job.
void UpdateARInvWindow::chooseShipToType() {
  std::string type = CLIP(ARIB.SHIPTOTYPE.view());
  showShipToControlsOf(type);
  if (type == "None") return;
  clearShipToAddress();
  DISPLAY();
  if (type == "Job" && ARIB.ShipToJob.empty() && !ARIB.JobID.empty()) {
    ARIB.ShipToJob = ARIB.JobID;
    fillShipToFromJob();
  }
}

// The discount tab starts the discount or the retention from its rate; an
// invoice without a job cannot choose retention.
void UpdateARInvWindow::chooseTab() {
  int tab = QuickWindow["?SHEET1"].selected;
  AcceptsFileDrops = tab == 5;
  if (tab != 2) return;
  if (ARIB.JobID.empty()) {
    DISCOUNTRETENTIONSELECTION = "D";
    QuickWindow["?DISCOUNTRETENTIONSELECTION:RADIO2"].disabled = true;
  }
  bool discount = DISCOUNTRETENTIONSELECTION == "D";
  showDiscountControls(discount);
  if (discount && Decimal(ARIB.DISCOUNT) == Decimal(0)) {
    DiscountFromRate(ARIB, Amounts);
  } else if (!discount && Decimal(ARIB.RETENTION) == Decimal(0) && ARIB.AIADRAW != 1) {
    ARIB.RETENTION = PercentOfAmount(ARIB.PRETAXAMOUNT, ARIB.RETENTIONRATE);
  }
  if (ARIB.AIADRAW == 1) {
    QuickWindow["?ARIB:RETENTIONRATE"].disabled = true;
    QuickWindow["?ARIB:RETENTION"].disabled = true;
  }
  DISPLAY();
}

// The picture of the highlighted attachment, fitted into the picture area.
void UpdateARInvWindow::showAttachmentPicture() {
  Control& picture = QuickWindow["?IMAGE"];
  picture.hidden = true;
  QuickWindow["?IMAGEREGION"].hidden = true;
  Update();
  if (AttachmentBrowse.Choice() == 0 || !AttachmentBrowse.UpdateViewRecord()) return;
  picture.text = AttachmentPicture();
  picture.hidden = false;
  fitAttachmentPicture();
}

void UpdateARInvWindow::fitAttachmentPicture() { FitAttachmentPicture(QuickWindow, AttachmentBrowse.Choice() != 0); }

int UpdateARInvWindow::TAKEFIELDEVENT() {
  using namespace UpdateARInvEventsInternal;
  int field = FIELD();
  if (EVENT() == Event::AlertKey) {
    int key = KEYCODE();
    if (takeDateKey(field)) return Level::Notify;
    if (key == KeyCode::F2) {
      for (const FieldLookup& l : fieldLookups) {
        if (field == control(l.field)) {
          POST(Event::Accepted, control(l.button));
          return Level::Notify;
        }
      }
    }
    if (key == KeyCode::MouseRight && field == control("?PRINT")) {
      printPopup();
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

void UpdateARInvWindow::alertDateKeys(int field) { AlertDateKeys(QuickWindow[field]); }

// F2 presses a date field's calendar button; the other date keys move the
// date through the date editor.
bool UpdateARInvWindow::takeDateKey(int field) {
  using namespace UpdateARInvEventsInternal;
  const DateCalendar* calendar = nullptr;
  for (const DateCalendar& d : dateCalendars) {
    if (field == control(d.field)) calendar = &d;
  }
  if (!calendar) return false;
  if (field == control("?ARIB:DISCOUNTEXPIRES")) {
    return TakeDateKey(QuickWindow, field, control(calendar->button), ARIB.DISCOUNTEXPIRES);
  }
  DATE& date = field == control("?ARIB:INVOICEDATE") ? ARIB.INVOICEDATE
               : field == control("?ARIB:DUEDATE")   ? ARIB.DUEDATE
                                                     : ARIB.PAIDDATE;
  LONG moved = date;
  bool taken = TakeDateKey(QuickWindow, field, control(calendar->button), moved);
  date = moved;
  return taken;
}

// The right mouse button on "&Print Invoice": preview, print directly, or
// nothing.
void UpdateARInvWindow::printPopup() {
  if (PrintDestinationPopup()) POST(Event::Accepted, control("?PRINT"));
}

int UpdateARInvWindow::TAKEWINDOWEVENT() {
  if (EVENT() == Event::OpenWindow && Request != InsertRecord) ShowImportantCustomerNotes(ARIB.CustomerID, 'A');
  if (EVENT() == Event::AlertKey && (KEYCODE() == KeyCode::Insert || KEYCODE() == KeyCode::Alt + 'I')) {
    pressInsertOfCurrentTab();
    return Level::Notify;
  }
  return FrameWindowManager::TAKEWINDOWEVENT();
}

// Insert (or Alt+I) adds to the list of the tab shown: a line (or a draw
// line) on the line items, a note on the notes; a view adds nothing.
void UpdateARInvWindow::pressInsertOfCurrentTab() {
  if (Request == ViewRecord) return;
  int tab = QuickWindow["?SHEET1"].selected;
  const char* button = nullptr;
  if (tab == 1) button = QuickWindow["?INSERT:ARDETB"].hidden ? "?INSERT:ARDETB:DRAW" : "?INSERT:ARDETB";
  if (tab == 6) button = "?INSERT:3";
  if (button && !QuickWindow[button].hidden && !QuickWindow[button].disabled) POST(Event::Accepted, control(button));
}

// ---- after every event ----

void UpdateARInvWindow::afterEvent() {
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  if (!REPORTFILTER.empty()) {
    askSerialNumberLine();
    REPORTFILTER = "";
  }
  if (shared.RepeatAdd == 2) {
    shared.RepeatAdd = 1;
    POST(Event::Accepted, control("?INSERT:ARDETB"));
  }
  if (shared.CloseRequest) {
    shared.CloseRequest = false;
    POST(Event::CloseWindow);
  }
  if (shared.BundleRequest) {
    shared.BundleRequest = false;
    insertBundleLines();
  }
}

// The serial numbers a new line holds may become a text line of their own.
void UpdateARInvWindow::askSerialNumberLine() {
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  bool add = shared.SerialNumberMode == 2;
  if (!add && shared.SerialNumberMode != 0) {
    switch (MESSAGE("Do you wish to assign a text line item |containing the serial number?", "Add Serial Number?",
                    Icon::Question, "&Yes|&No|&All|Non&e", 1)) {
      case 1: add = true; break;
      case 3:
        shared.SerialNumberMode = 2;
        add = true;
        break;
      case 4: shared.SerialNumberMode = 0; break;
      default: break;
    }
  }
  if (!add) return;
  Update();
  int row = LineBrowse.Choice();
  ULONG selected = row > 0 ? LineRows.row(row).DETAILID : 0;
  if (AddSerialNumberLine(ARIB.InvoiceID, selected, CLIP(REPORTFILTER.view()))) Reset(true);
}

// The components of the bundles the user asked for, one line each.
void UpdateARInvWindow::insertBundleLines() {
  using namespace UpdateARInvEventsInternal;
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  ARDETBRecord keptLine = ARDB;
  INMASTERRecord keptItem = INM;
  std::vector<std::string> serialised;
  for (const BundleComponent& component : shared.BundleComponents) {
    CLEAR(INMASTER);
    INM.ItemID = component.ItemID;
    bool found = ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign;
    if (!found) CLEAR(INMASTER);
    CLEAR(ARDETB);
    if (ACCESS::ARDETB.TryPrimeAutoInc() != Level::Benign) {
      MESSAGE(ERROR() + " Autoincrementing ARDetB");
      continue;
    }
    ARDB.INVOICEID = ARIB.InvoiceID;
    ARDB.ItemID = std::string(component.ItemID.view().substr(0, 15));
    ARDB.Description = std::string(INM.Description.view());
    Decimal quantity = component.QuantityPerBundle * shared.BundleCount;
    ARDB.QUANTITY = quantity;
    ARDB.UnitName = INM.UnitName;
    ARDB.UNITPRICE = bundlePrice(component.ItemID.view());
    ARDB.AMOUNT = (quantity * Decimal(ARDB.UNITPRICE)).rounded(2);
    ARDB.GLAccount = INM.InventoryAccount;
    ARDB.RELIEVEINVENTORY = 1;
    ARDB.LocationID = INM.DefaultLocationID;
    ARDB.BinID = INM.DefaultBinID;
    if (ACCESS::ARDETB.TryInsert() != Level::Benign) {
      std::string error = ERROR();
      ACCESS::ARDETB.CancelAutoInc();
      MESSAGE(error + " Inserting ARDetB");
      continue;
    }
    if (found && INM.Serialized == 1) {
      serialised.push_back(CLIP(component.ItemID.view()) + " (" + CLIP(INM.Description.view()) + ")");
    }
  }
  ARDB = keptLine;
  INM = keptItem;
  Reset(true);
  if (serialised.size() == 1) {
    MESSAGE("It has been determined that one of the line items |added contains a serialized inventory item. You MUST |"
            "edit this line item and assign a serial number before |posting this invoice. |The serialized item found is Item " +
                serialised.front() + ".",
            "Serial Number Notice", Icon::Asterisk);
  } else if (serialised.size() > 1) {
    MESSAGE("It has been determined that " + std::to_string(serialised.size()) + " of the |" +
                "line items added contain serialized inventory items. |" +
                "You MUST edit these line items and assign serial |" + "numbers before posting this invoice.|" +
                "The serialized items found include Items " + joinedItems(serialised) + ".",
            "Serial Number Notice", Icon::Asterisk);
  }
}

// The item's price at the customer's price level (1 when the customer has
// none); 0 when there is no such price.
Decimal UpdateARInvWindow::bundlePrice(std::string_view item) {
  INPRICERecord kept = INP;
  CLEAR(INPRICE);
  INP.ItemID = std::string(item);
  INP.PriceLevel = ARC.PriceLevel == 0 ? 1 : ARC.PriceLevel;
  Decimal price = ACCESS::INPRICE.TryFetch(INP.KEYITEMLEVEL) == Level::Benign ? Decimal(INP.Price) : Decimal(0);
  INP = kept;
  return price;
}

}  // namespace kv
