// The component form of an order or quote bundle (BundleForm.h): the
// item, its unit, quantity per bundle and unit price, the price per bundle
// they make, and the place it is picked from. The line keeps its extended
// amount, as the bundle form's own writes do.
#include <string>

#include "frame/InventoryPlacePicks.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/InvoiceLineAmounts.h"
#include "orders/entry/BundleForm.h"
#include "orders/entry/OrderRowRemoval.h"
#include "platform/data/ErrorClass.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/OrderAmounts.h"

namespace kv {

namespace BundleComponentFormInternal {

// The line holds its quantities in floating point. They are taken to a Decimal at four places
// before any sum, so that a quantity of 0.1 multiplies as 0.1 and not as the nearest binary
// fraction.
Decimal quantityOf(REAL quantity) { return Decimal::fromDouble(quantity, 4); }

}  // namespace BundleComponentFormInternal

BundleComponentFormWindow::BundleComponentFormWindow(Window& window, const BundleFormKind& kind)
    : FrameWindowManager(kind.componentProcedure), kind_(kind), Form(window) {
  EditPopup = true;
  F10AcceptsOk = true;
  RemembersPosition = true;
  Names.bindVariable("ITEMDESCRIPTION", ITEMDESCRIPTION);
  Names.bindVariable("LOCATIONDESCRIPTION", LOCATIONDESCRIPTION);
  Names.bindVariable("AREADESCRIPTION", AREADESCRIPTION);
  Names.bindVariable("PRICEPERBUNDLE", PRICEPERBUNDLE);
}

// The read files and the lines file must be open before PRIMEUPDATE, and the line must be primed
// before the window opens on its fields. A view skips the priming, may not write, and leaves
// without a question on Cancel.
int BundleComponentFormWindow::Init() {
  if (int level = InitFrame()) return level;
  readFiles_.emplace({&INMASTER.access(), &INMASTERALIAS.access(), &INLOC.access(), &INBIN.access()});
  if (!readFiles_->opened()) return Level::Notify;
  if (kind_.linesFile().Open() != Level::Benign) return Level::Notify;
  AddUpdateFile(kind_.linesFile());
  HistoryKey = KeyCode::CtrlQuote;
  if (Request == ViewRecord) {
    CanInsert = CanChange = CanDelete = false;
    CancelAsks = false;
  } else if (PRIMEUPDATE() != Level::Benign) {
    return Level::Notify;
  }
  OpenFrameWindow(Form, &Names);
  okButton_ = control("?OK");
  OkControl = okButton_;
  AddItem(control("?Cancel"), RequestCancelled);
  FirstField = lineControl("ITEMID");
  // F2 on these three fields arrives as an alert key in TAKEFIELDEVENT, which opens the matching
  // list.
  for (const char* field : {"ITEMID", "LOCATIONID", "BINID"}) Form[lineControl(field)].alerts.insert(KeyCode::F2);
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(kind_.componentHelp);
  SetUpNavigation(Navigation, {okButton_});
  // The price per bundle is a variable of the form, not one of the line's fields, so it is worked
  // out anew at each opening: 3 units at 2.50 show 7.50.
  const BundleComponentFields c = kind_.component();
  PRICEPERBUNDLE = LineAmount(BundleComponentFormInternal::quantityOf(c.quantity), Decimal(c.unitPrice));
  showDescriptions();
  return Level::Benign;
}

// The frame closes down first, while the files it was given are still open. The lines file was
// opened by hand in Init and so is closed by hand here.
int BundleComponentFormWindow::Kill() {
  int level = FrameWindowManager::Kill();
  kind_.linesFile().Close();
  readFiles_.reset();
  return level;
}

int BundleComponentFormWindow::Ask() {
  Form.title = Request == InsertRecord   ? "Adding a Component"
               : Request == ChangeRecord ? "Changing a Component"
               : Request == DeleteRecord ? "Deleting a Component"
                                         : "View Record";
  return FrameWindowManager::Ask();
}

// A new component belongs to the bundle in the bundle buffer and takes the
// number its bundle form freed for it.
void BundleComponentFormWindow::PRIMEFIELDS() {
  const OrderFileSet& f = kind_.files;
  f.lineBundle() = f.bundleID();
  // BundleFormWindow::addComponent sets this number just before it calls the form, once the lines
  // in the way have moved up. Any other caller has to free a number and set it first.
  f.lineSequence() = NextComponentSequence;
  f.lineTaxable() = f.bundleTaxable();
}

// The component goes with its shipments undone, in one transaction; a
// billed one stays.
int BundleComponentFormWindow::DELETEACTION() {
  // Any answer but OK cancels before a row is touched. A removal that is refused or fails comes
  // back as Notify, so it does not pass for a deletion.
  if (Primary->Me.Errors().Message(Msg::ConfirmDelete, Primary->Me.Name()) != Button::OK) return Level::Cancel;
  const OrderFileSet& f = kind_.files;
  return RemoveOrderRows(f, {f.lineID()}, {}) == RowRemoval::Removed ? Level::Benign : Level::Notify;
}

// Order and quote lines carry different control prefixes, so the controls are found by prefix and
// field name together.
int BundleComponentFormWindow::lineControl(std::string_view field) const {
  return Form.number(std::string(kind_.componentPrefix) + std::string(field));
}

// The item's, the location's and the area's descriptions; the item's is
// the line's own too.
void BundleComponentFormWindow::showDescriptions() {
  // Works from the IDs now in the line and loads the item, location and area buffers. An empty ID
  // is not looked up and shows an empty text. An item that is not on file blanks the shown text
  // but leaves the description kept in the line.
  BundleComponentFields c = kind_.component();
  CLEAR(INMASTER);
  INM.ItemID = c.itemID.view();
  const bool item = !c.itemID.empty() && ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign;
  ITEMDESCRIPTION = item ? INM.Description.view() : "";
  if (item) c.description = INM.Description.view();
  CLEAR(INLOC);
  INL.LocationID = c.location.view();
  LOCATIONDESCRIPTION =
      !c.location.empty() && ACCESS::INLOC.TryFetch(INL.KEYLOCATIONID) == Level::Benign ? INL.Description.view() : "";
  CLEAR(INBIN);
  // The area is read by location and ID together here, while areaAccepted looks for the ID alone.
  // An area that exists only at another location is therefore accepted but shows no description.
  INBN.LOCATIONID = c.location.view();
  INBN.BINID = c.bin.view();
  AREADESCRIPTION =
      !c.bin.empty() && ACCESS::INBIN.TryFetch(INBN.KEYLOCBIN) == Level::Benign ? INBN.Description.view() : "";
  DISPLAY();
}

int BundleComponentFormWindow::TAKEACCEPTED() {
  using namespace BundleComponentFormInternal;
  const int accepted = ACCEPTED();
  if (accepted == okButton_ && Request != ViewRecord) {
    // The screen goes to the buffer first, since okChecks works out the extended quantity and
    // amount from it. Both must be in the line before the frame handles OK.
    Update();
    if (!okChecks()) return Level::Notify;
  }
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  // While the window accepts all its fields in turn, no list may open and no price may be worked
  // out again, so the field handling below is left out.
  if (accepted == okButton_ || Form.acceptingAll()) return Level::Benign;
  BundleComponentFields c = kind_.component();
  if (accepted == lineControl("ITEMID")) {
    if (!c.itemID.empty()) {
      CLEAR(INMASTER);
      INM.ItemID = c.itemID.view();
      if (ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) {
        GLOBALREQUEST = SelectRecord;
        // Set to cancelled beforehand, so that only a list that reports a completed choice counts
        // as one. On a view the list is not called at all, and the cursor just returns to the
        // field.
        GLOBALRESPONSE = RequestCancelled;
        if (Request == ViewRecord || !CallProcedure("BROWSEINMASTER") || GLOBALRESPONSE != RequestCompleted) {
          SELECT(lineControl("ITEMID"));
          return Level::Benign;
        }
        c.itemID = INM.ItemID.view();
      }
    }
    showDescriptions();
  } else if (accepted == control("?ItemLookup")) {
    pickItem();
  } else if (accepted == lineControl("LOCATIONID")) {
    locationAccepted();
  } else if (accepted == control("?LocationLookup")) {
    pickLocation();
  } else if (accepted == lineControl("BINID")) {
    areaAccepted();
  } else if (accepted == control("?AreaLookup")) {
    pickArea();
  } else if (accepted == lineControl(kind_.quantityField) || accepted == lineControl(kind_.unitPriceField)) {
    PRICEPERBUNDLE = LineAmount(quantityOf(c.quantity), Decimal(c.unitPrice));
    DISPLAY();
  } else if (accepted == control("?PRICEPERBUNDLE")) {
    perBundleAccepted();
  }
  return Level::Benign;
}

// Notify ends the handling of an F2 that opened a list; other keys and fields go on to the frame.
int BundleComponentFormWindow::TAKEFIELDEVENT() {
  if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
    if (FIELD() == lineControl("ITEMID")) {
      pickItem();
      return Level::Notify;
    }
    if (FIELD() == lineControl("LOCATIONID")) {
      pickLocation();
      return Level::Notify;
    }
    if (FIELD() == lineControl("BINID")) {
      pickArea();
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

void BundleComponentFormWindow::pickItem() {
  // Takes what is typed but not yet accepted into the line, so that the list is called with that
  // ID in the item buffer.
  Update();
  CLEAR(INMASTER);
  INM.ItemID = kind_.component().itemID.view();
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  if (Request == ViewRecord || !CallProcedure("BROWSEINMASTER") || GLOBALRESPONSE != RequestCompleted) return;
  kind_.component().itemID = INM.ItemID.view();
  showDescriptions();
}

void BundleComponentFormWindow::pickLocation() {
  Update();
  // The result is not needed: the descriptions are shown again from whatever location the line now
  // holds.
  PickInventoryLocation(Request, kind_.component().location);
  showDescriptions();
}

void BundleComponentFormWindow::pickArea() {
  Update();
  BundleComponentFields c = kind_.component();
  PickInventoryArea(Request, c.location, c.bin);
  showDescriptions();
}

void BundleComponentFormWindow::locationAccepted() {
  BundleComponentFields c = kind_.component();
  if (!c.location.empty()) {
    CLEAR(INLOC);
    INL.LocationID = c.location.view();
    // The list opens only for an ID that is not on file. If nothing is picked there, the cursor
    // goes back to the field and the old descriptions stay.
    if (ACCESS::INLOC.TryFetch(INL.KEYLOCATIONID) != Level::Benign && !PickInventoryLocation(Request, c.location)) {
      SELECT(lineControl("LOCATIONID"));
      return;
    }
  }
  showDescriptions();
}

// An area is looked for by its ID alone: an area of another location opens
// no list, as the inventory library's areas are named across locations.
void BundleComponentFormWindow::areaAccepted() {
  BundleComponentFields c = kind_.component();
  if (!c.bin.empty()) {
    CLEAR(INBIN);
    INBN.BINID = c.bin.view();
    if (ACCESS::INBIN.TryFetch(INBN.KEYBINID) != Level::Benign && !PickInventoryArea(Request, c.location, c.bin)) {
      SELECT(lineControl("BINID"));
      return;
    }
  }
  showDescriptions();
}

// A typed price per bundle gives the unit price (or, without a quantity,
// the quantity; without either, one unit at that price).
void BundleComponentFormWindow::perBundleAccepted() {
  using namespace BundleComponentFormInternal;
  BundleComponentFields c = kind_.component();
  // With 4 units, a typed 10.00 gives a unit price of 2.50. With no quantity and a unit price of
  // 2.50 it gives 4 units, and with neither it gives 1 unit at 10.00.
  const ItemLineAmounts line = LineFromTypedAmount(Decimal(PRICEPERBUNDLE), quantityOf(c.quantity), Decimal(c.unitPrice));
  c.quantity = line.quantity.toDouble();
  c.unitPrice = line.unitPrice;
  DISPLAY();
}

// The line is ordered as many times as there are bundles; its amount is
// the extended one, and an order's component gets its fulfilment state.
bool BundleComponentFormWindow::okChecks() {
  using namespace BundleComponentFormInternal;
  if (ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return false;
  // A deletion needs no amounts; DELETEACTION does the work.
  if (Request == DeleteRecord) return true;
  BundleComponentFields c = kind_.component();
  // The number of bundles comes from the header in the bundle buffer, so the bundle form must
  // still hold its bundle there. With 2.5 units per bundle, 4 bundles and a unit price of 3.00,
  // the line gets an extended quantity of 10 and an amount of 30.00.
  const Decimal bundles = Decimal(kind_.header().quantity);
  c.extQuantity = (quantityOf(c.quantity) * bundles).toDouble();
  c.amount = BundleComponentAmount(quantityOf(c.quantity), bundles, Decimal(c.unitPrice));
  // Comes after the extended quantity is set, so that the state is worked out on the finished
  // line. A kind without fulfilment leaves the function empty.
  if (kind_.fulfilmentState) kind_.fulfilmentState(Request == InsertRecord);
  return true;
}

}  // namespace kv
