/*
 * Runs the form of one bundle: a header in the bundle buffer and its components as rows of the
 * lines file. Accepting an item explodes it into component lines that are written at once, before
 * the header is saved, so Kill has to take them away again when a new bundle is abandoned. The
 * helpers and the component form share a single line buffer, and a step that needs a line fetches
 * it first. After components change, rebuildList reads them back, which keeps the list, the
 * component IDs and the total in step. On OK, okChecks brings components and header into agreement
 * before the frame handles the save. BundleFormKind supplies the files, fields and texts, so
 * nothing here names the header or line file directly.
 */
#include "orders/entry/BundleForm.h"
#include "orders/entry/OrderRowRemoval.h"

#include <algorithm>
#include <string>

#include "frame/ReadOnlyRefusal.h"
#include "orders/entry/OrderLineForm.h"
#include "orders/entry/OrderLineOrder.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/INASMBLY.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/OrderAmounts.h"

namespace kv {

namespace BundleFormInternal {

constexpr double LockWait = 5.0;

// Rounds a floating point quantity to four places, so that the amounts are worked out in decimal
// arithmetic throughout.
Decimal quantityOf(REAL quantity) { return Decimal::fromDouble(quantity, 4); }

// The item's price at the level; nothing when it has none or it is 0.
std::optional<Decimal> priceAt(std::string_view itemID, int level) {
  CLEAR(INPRICE);
  INP.ItemID = itemID;
  INP.PriceLevel = static_cast<USHORT>(level);
  // A price of 0 counts as no price, so explode falls back on the sum of the components for the
  // bundle instead of pricing it at 0.
  if (ACCESS::INPRICE.TryFetch(INP.KEYITEMLEVEL) != Level::Benign || Decimal(INP.Price).isZero()) return std::nullopt;
  return Decimal(INP.Price);
}

// Leaves the item in the INMASTER buffer, where itemAccepted and explode read its type,
// description and defaults. An empty ID clears the buffer and fails without a lookup.
bool readItem(std::string_view itemID) {
  CLEAR(INMASTER);
  INM.ItemID = itemID;
  return !itemID.empty() && ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign;
}

// The components of the bundle in the bundle buffer, by their detail IDs;
// nothing when they cannot be read (told).
std::optional<std::vector<ULONG>> componentsOf(const OrderFileSet& f) {
  std::vector<ULONG> ids;
  // The scan runs through the one line buffer, so its bytes are set aside and put back afterwards.
  // The caller finds the line it was working on unchanged, whether the scan succeeds or fails.
  const std::vector<unsigned char> kept(static_cast<const unsigned char*>(f.lines.buffer()),
                                        static_cast<const unsigned char*>(f.lines.buffer()) +
                                            f.lines.layout().recordSize());
  CLEAR(f.lines);
  f.lineBundle() = f.bundleID();
  ScanResult scan = ScanMatching(f.linesOfBundle, 1, [&] { ids.push_back(f.lineID()); });
  std::copy(kept.begin(), kept.end(), static_cast<unsigned char*>(f.lines.buffer()));
  // A failed scan may have collected only some of the IDs, so none are handed out. An empty list,
  // by contrast, means a bundle without components.
  if (scan.failed()) {
    MESSAGE(ERROR() + " Getting " + std::string(f.linesName));
    return std::nullopt;
  }
  return ids;
}

// Replaces the line buffer. The line fields and kind_.component() speak of this line only after
// true is returned.
bool fetchLine(const OrderFileSet& f, ULONG id) {
  CLEAR(f.lines);
  f.lineID() = id;
  GET(f.lines, f.lineByID);
  return ERRORCODE() == 0;
}

// Runs `writes` in one transaction on the lines file: a lock that cannot be
// had or a write that fails (false from `writes`, its message given) is
// told and nothing of it is kept.
template <class Writes>
bool inOneTransaction(const OrderFileSet& f, Writes writes) {
  LOGOUT(LockWait, {&f.lines});
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving " + std::string(f.linesName));
    return false;
  }
  if (!writes()) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving " + std::string(f.linesName));
    return false;
  }
  // Values that `writes` worked out along the way, such as the number found in addComponent, may
  // be used only after true; otherwise the rows they describe were not kept.
  return true;
}

// Writes back the line last fetched, so a successful fetch has to come before it. It tells its own
// failure, as inOneTransaction expects of the writes it runs.
bool putLine(const OrderFileSet& f) {
  PUT(f.lines);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Saving " + std::string(f.linesName));
  return false;
}

}  // namespace BundleFormInternal

// Judges the order line now in the ORD buffer. A line without a location or an item, with an item
// that is not on file, or with a non-stock item needs no filling. The item is read through the
// alias, so the one held in INMASTER stays as it is.
bool OrderComponentNeedsNoFilling() {
  using namespace BundleFormInternal;
  if (ORD.LOCATIONID.empty()) return true;
  CLEAR(INMASTERALIAS);
  INMA.ItemID = ORD.ITEMID;
  return ORD.ITEMID.empty() || ACCESS::INMASTERALIAS.TryFetch(INMA.KEYITEMID) != Level::Benign || INMA.NonStock == 1;
}

// ---- the bundle form ----

BundleFormWindow::BundleFormWindow(Window& window, const BundleFormKind& kind)
    : FrameWindowManager(kind.procedure), kind_(kind), Form(window) {
  EditPopup = true;
  F10AcceptsOk = true;
  RemembersPosition = true;
  Names.bindVariable("LOC:TOTALAMOUNT", TOTALAMOUNT);
}

int BundleFormWindow::Init() {
  if (int level = InitFrame()) return level;
  readFiles_.emplace(
      {&ARCUST.access(), &INMASTER.access(), &INMASTERALIAS.access(), &INASMBLY.access(), &INPRICE.access()});
  if (!readFiles_->opened()) return Level::Notify;
  if (kind_.linesFile().Open() != Level::Benign) return Level::Notify;
  // The two files are opened one after the other by hand, so a failure on the second has to close
  // the first.
  if (kind_.bundlesFile().Open() != Level::Benign) {
    kind_.linesFile().Close();
    return Level::Notify;
  }
  AddUpdateFile(kind_.bundlesFile());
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
  list_ = control("?COMPONENTLIST");
  FirstField = headerControl("ITEMID");
  Form[list_].queue = &ListRows;
  // Rows 1, 3, 5 and so on get the green bar; even rows keep the default colors.
  Form[list_].cellColors = [](int row, int) {
    return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
  };
  Form[list_].alerts.insert(KeyCode::Insert);
  Form[headerControl("ITEMID")].alerts.insert(KeyCode::F2);
  if (Request == ViewRecord) {
    for (const char* button : {"?Add", "?Change", "?Delete"}) Form[control(button)].disabled = true;
  }
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpLetterCase({headerControl("Description")}, "DEF");
  SetUpHelp(kind_.help);
  SetUpNavigation(Navigation, {okButton_});
  // shownQuantity_ is the number of bundles last accepted. quantityAccepted compares against it to
  // see whether the components need new amounts, and returns to it when 0 is typed.
  shownQuantity_ = quantity();
  rebuildList();
  DISPLAY();
  // An item handed over by the caller goes the same way as a typed one, with the same checks and
  // explosion. That can ask questions and move the cursor, so it waits until the window is open
  // and the list is set up.
  if (Request == InsertRecord && !PendingBundleItem.empty()) {
    kind_.header().itemID = PendingBundleItem.view();
    DISPLAY();
    itemAccepted();
  }
  return Level::Benign;
}

// A new bundle that is not saved leaves none of its components behind.
int BundleFormWindow::Kill() {
  // The components must go before the frame closes down and the files are closed, as the removal
  // still needs them and the bundle's ID. An ID of 0 means the bundle never got one, so there is
  // nothing to look for.
  if (!Dead && Request == InsertRecord && Response != RequestCompleted && kind_.files.bundleID() != 0) {
    removeComponents();
  }
  int level = FrameWindowManager::Kill();
  kind_.bundlesFile().Close();
  kind_.linesFile().Close();
  readFiles_.reset();
  return level;
}

int BundleFormWindow::Ask() {
  Form.title = Request == InsertRecord   ? "Adding a Bundle"
               : Request == ChangeRecord ? "Changing a Bundle"
                                         : "View Record";
  return FrameWindowManager::Ask();
}

void BundleFormWindow::PRIMEFIELDS() {
  const OrderFileSet& f = kind_.files;
  // A bundle starts at 1 because 0 is refused and could not give a unit price.
  kind_.header().quantity = Decimal(1);
  f.bundleOwner() = kind_.ownerID();
  f.bundleTaxable() = kind_.ownerTaxable();
}

int BundleFormWindow::headerControl(std::string_view field) const {
  return Form.number(std::string(kind_.headerPrefix) + std::string(field));
}

Decimal BundleFormWindow::quantity() const { return Decimal(kind_.header().quantity); }

void BundleFormWindow::rebuildList() {
  using namespace BundleFormInternal;
  const OrderFileSet& f = kind_.files;
  // The rows and componentIDs_ are filled side by side: row 1 is componentIDs_[0], row 2 is
  // componentIDs_[1]. highlightedComponent relies on this, so neither may be filled, sorted or
  // cleared without the other.
  ListRows.Free();
  componentIDs_.clear();
  Decimal total;
  CLEAR(f.lines);
  f.lineBundle() = f.bundleID();
  ScanResult scan = ScanMatching(f.linesOfBundle, 1, [&] {
    const BundleComponentFields c = kind_.component();
    ListRows.ItemID = c.itemID.view();
    ListRows.Description = c.description.view();
    // The list shows the quantity for all bundles, not for one: 2 per bundle in 3 bundles appears
    // as 6.
    ListRows.Quantity = quantityOf(c.extQuantity);
    ListRows.UnitPrice = Decimal(c.unitPrice);
    ListRows.Amount = Decimal(c.amount);
    ListRows.Add();
    componentIDs_.push_back(f.lineID());
    total = total + Decimal(c.amount);
  });
  if (scan.failed()) MESSAGE(ERROR() + " Getting " + std::string(f.linesName));
  TOTALAMOUNT = total;
  if (list_) {
    int& selected = Form[list_].selected;
    // Keeps the highlight on a row that exists. If the third of three rows was highlighted and
    // deleted, it goes to row 1; an empty list has 0, for which highlightedComponent returns
    // nothing.
    if (componentIDs_.empty()) {
      selected = 0;
    } else if (selected < 1 || selected > static_cast<int>(componentIDs_.size())) {
      selected = 1;
    }
  }
  DISPLAY();
}

std::optional<ULONG> BundleFormWindow::highlightedComponent() const {
  const int selected = list_ ? Form[list_].selected : 0;
  if (selected < 1 || selected > static_cast<int>(componentIDs_.size())) return std::nullopt;
  return componentIDs_[selected - 1];
}

int BundleFormWindow::TAKEACCEPTED() {
  const int accepted = ACCEPTED();
  if (accepted == okButton_ && Request != ViewRecord) {
    Update();
    // The header must pass okChecks before the frame handles OK, and okChecks needs the typed
    // values in the buffer.
    if (!okChecks()) return Level::Notify;
  }
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  if (accepted == okButton_) return Level::Benign;
  if (accepted == headerControl("ITEMID")) {
    // Exploding replaces every component. When the window accepts all fields in turn, doing it
    // again would throw away components the user has added or changed.
    if (!acceptingAll()) itemAccepted();
  } else if (accepted == control("?ItemLookup")) {
    pickItem();
  } else if (accepted == headerControl("QUANTITY")) {
    quantityAccepted();
  } else if (accepted == headerControl("UNITPRICE")) {
    // A changed unit price leads to the amount, while a changed amount leads to the unit price in
    // amountAccepted. The field just typed is the one that stands.
    kind_.header().amount = BundleAmount(quantity(), Decimal(kind_.header().unitPrice));
    DISPLAY();
  } else if (accepted == headerControl("AMOUNT")) {
    amountAccepted();
  } else if (accepted == control("?UpdateFromTotal")) {
    updateFromComponentTotal();
  } else if (accepted == control("?Add")) {
    addComponent();
  } else if (accepted == control("?Change")) {
    openComponent(ChangeRecord);
  } else if (accepted == control("?Delete")) {
    openComponent(DeleteRecord);
  }
  return Level::Benign;
}

int BundleFormWindow::TAKEFIELDEVENT() {
  if (EVENT() == Event::AlertKey) {
    if (KEYCODE() == KeyCode::F2 && FIELD() == headerControl("ITEMID")) {
      pickItem();
      return Level::Notify;
    }
    if (KEYCODE() == KeyCode::Insert && FIELD() == list_) {
      addComponent();
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

// The item must be on file (else the item list opens on it); a bundle item
// explodes at once, any other item only when the user wants it so.
void BundleFormWindow::itemAccepted() {
  using namespace BundleFormInternal;
  BundleHeaderFields h = kind_.header();
  if (!h.itemID.empty() && !readItem(h.itemID.view())) {
    CLEAR(INMASTER);
    INM.ItemID = h.itemID.view();
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    if (Request == ViewRecord || !CallProcedure("BROWSEINMASTER") || GLOBALRESPONSE != RequestCompleted) {
      DISPLAY();
      SELECT(headerControl("ITEMID"));
      return;
    }
    h.itemID = INM.ItemID.view();
  }
  DISPLAY();
  // Read again because the ID may be empty or may come from the list. From here on INMASTER must
  // hold this very item, since the type is tested next.
  if (!readItem(h.itemID.view())) {
    h.itemID = "";
    DISPLAY();
    SELECT(headerControl("ITEMID"));
    return;
  }
  // Type "B" explodes without a question. For other types "No" is the preset button, and any
  // answer but Yes empties the field.
  if (INM.ItemType != "B" &&
      MESSAGE(kind_.nonBundleQuestion, "Continue With Non-Bundle Item?", Icon::Question, "&Yes|&No", 2) != 1) {
    h.itemID = "";
    DISPLAY();
    SELECT(headerControl("ITEMID"));
    return;
  }
  explode();
}

void BundleFormWindow::pickItem() {
  Update();
  CLEAR(INMASTER);
  INM.ItemID = kind_.header().itemID.view();
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  if (Request == ViewRecord || !CallProcedure("BROWSEINMASTER") || GLOBALRESPONSE != RequestCompleted) return;
  kind_.header().itemID = INM.ItemID.view();
  DISPLAY();
  // A picked item passes through the same checks and explosion as a typed one.
  itemAccepted();
}

// The item's data and price go to the header and its component rows become
// the bundle's components, in place of any it had.
void BundleFormWindow::explode() {
  using namespace BundleFormInternal;
  const OrderFileSet& f = kind_.files;
  // The old components go first. If that is refused, for instance by a billed component, the
  // header has not been touched yet and keeps its description and price.
  if (!removeComponents()) return;
  BundleHeaderFields h = kind_.header();
  // INMASTER is a shared buffer, so the item is fetched again after the removal rather than taken
  // to be still there.
  readItem(h.itemID.view());
  h.description = INM.Description.view();
  h.location = INM.DefaultLocationID.view();
  h.bin = INM.DefaultBinID.view();
  h.unitName = INM.UnitName.view();
  const int level = OrderPriceLevel(kind_.customerID());
  const std::optional<Decimal> ownPrice = priceAt(h.itemID.view(), level);
  const Decimal bundles = quantity();
  if (ownPrice) {
    // The unit price is rounded to four places before the amount is worked out, so that the amount
    // agrees with the price the header keeps.
    h.unitPrice = ownPrice->rounded(4);
    h.amount = BundleAmount(bundles, Decimal(h.unitPrice));
  }
  Decimal componentSum;
  std::vector<INASMBLYRecord> rows;
  CLEAR(INASMBLY);
  INA.ItemID = h.itemID.view();
  // The rows are gathered first, so that the scan is over before the loop looks up items and
  // inserts lines.
  ScanResult scan = ScanMatching(INA.KEYITEMID, 1, [&] { rows.push_back(INA); });
  if (scan.failed()) MESSAGE(ERROR() + " Getting INAsmbly");
  for (const INASMBLYRecord& row : rows) {
    CLEAR(INMASTERALIAS);
    INMA.ItemID = row.ComponentID;
    if (ACCESS::INMASTERALIAS.TryFetch(INMA.KEYITEMID) != Level::Benign) continue;
    // A copy is kept because the alias buffer is shared: OrderComponentNeedsNoFilling, for one,
    // loads it too, while the item's fields are needed for the rest of the pass.
    const INMASTERALIASRecord item = INMA;
    std::optional<ULONG> sequence;
    // The number is found and put into a primed line within one call, and a false from the
    // function gives the attempt up. A component that gets no number is left out, and the loop
    // goes on with the next.
    const bool reserved = NumberNewOrderLine(f, [&] {
      sequence = NextOrderLineSequence(f);
      if (!sequence) return false;
      CLEAR(f.lines);
      f.lineSequence() = *sequence;
      if (kind_.linesFile().Me.TryPrimeAutoInc() == Level::Benign) return true;
      MESSAGE(ERROR() + " Autoincrementing " + std::string(f.linesName));
      return false;
    });
    if (!reserved) continue;
    // The function above cleared the line and set only its number, so the bundle's ID is filled in
    // here; without it no scan by bundle would find the line.
    f.lineBundle() = f.bundleID();
    f.lineSequence() = *sequence;
    BundleComponentFields c = kind_.component();
    c.itemID = item.ItemID.view();
    c.description = item.Description.view();
    c.quantity = Decimal(row.Quantity).toDouble();
    // With 2 per bundle, 3 bundles and a price of 1.50, the extended quantity is 6 and the amount
    // 9.00. A component without a price at this level counts as 0.
    c.extQuantity = (Decimal(row.Quantity) * bundles).toDouble();
    c.unitPrice = priceAt(item.ItemID.view(), level).value_or(Decimal());
    c.amount = BundleComponentAmount(Decimal(row.Quantity), bundles, Decimal(c.unitPrice));
    c.unitName = row.UnitName.view();
    c.location = item.DefaultLocationID.view();
    c.bin = item.DefaultBinID.view();
    if (kind_.fulfilmentState) kind_.fulfilmentState(true);
    if (kind_.linesFile().Me.TryInsert() != Level::Benign) {
      MESSAGE(ERROR() + " Inserting " + std::string(f.linesName));
      continue;
    }
    // Only lines that were really inserted count, so the sum matches the components on file.
    componentSum = componentSum + Decimal(c.amount);
  }
  // Without a price of its own the bundle costs what its components do: a sum of 90.00 for 3
  // bundles gives a unit price of 30.00. If no unit price can be worked out, it is 0.
  if (!ownPrice) {
    h.amount = componentSum;
    h.unitPrice = BundleUnitPrice(componentSum, bundles).value_or(Decimal());
  }
  rebuildList();
}

// Takes the bundle's components away in one transaction, their shipments
// undone; false when that failed or was refused (told).
bool BundleFormWindow::removeComponents() {
  return RemoveBundleComponents(kind_.files, kind_.files.bundleID()) == RowRemoval::Removed;
}

// Every component follows the number of bundles: its extended quantity and
// amount. A bundle is never 0 of its item.
void BundleFormWindow::quantityAccepted() {
  using namespace BundleFormInternal;
  BundleHeaderFields h = kind_.header();
  const Decimal bundles = quantity();
  if (bundles.isZero()) {
    MESSAGE("The quantity of a bundle cannot be 0.", "Invalid Quantity", Icon::Asterisk);
    // Goes back to the last accepted number: after 3, a typed 0 returns to 3. If that number is
    // itself 0, it becomes 1.
    h.quantity = shownQuantity_.isZero() ? Decimal(1) : shownQuantity_;
    DISPLAY();
    SELECT(headerControl("QUANTITY"));
    return;
  }
  if (!acceptingAll() && bundles != shownQuantity_) {
    const OrderFileSet& f = kind_.files;
    if (const std::optional<std::vector<ULONG>> ids = componentsOf(f)) {
      // The components change together or not at all, so that a failed write does not leave some
      // at the old number of bundles and some at the new. A line that can no longer be fetched is
      // passed over.
      inOneTransaction(f, [&] {
        for (ULONG id : *ids) {
          if (!fetchLine(f, id)) continue;
          BundleComponentFields c = kind_.component();
          // Worked out from the quantity per bundle, not scaled from the old extended one, so
          // rounding does not build up over several changes. With 2.5 per bundle, going from 4 to
          // 5 bundles gives 12.5.
          c.extQuantity = (quantityOf(c.quantity) * bundles).toDouble();
          c.amount = BundleComponentAmount(quantityOf(c.quantity), bundles, Decimal(c.unitPrice));
          if (kind_.fulfilmentState) kind_.fulfilmentState(false);
          if (!putLine(f)) return false;
        }
        return true;
      });
    }
    // The list is read back from the file, so it shows the amounts really kept, also after a
    // rollback.
    rebuildList();
  }
  shownQuantity_ = bundles;
  h.amount = BundleAmount(bundles, Decimal(h.unitPrice));
  DISPLAY();
}

void BundleFormWindow::amountAccepted() {
  BundleHeaderFields h = kind_.header();
  if (quantity().isZero()) {
    h.quantity = Decimal(1);
    shownQuantity_ = Decimal(1);
  }
  // A typed amount of 100.00 for 4 bundles gives a unit price of 25.00. The quantity was set to 1
  // above if it was 0, since the division needs one.
  h.unitPrice = BundleUnitPrice(Decimal(h.amount), quantity()).value_or(Decimal());
  DISPLAY();
}

void BundleFormWindow::updateFromComponentTotal() {
  Update();
  // A total of 0, as for a bundle without components, leaves the header's price alone.
  if (Decimal(TOTALAMOUNT).isZero()) return;
  kind_.header().amount = Decimal(TOTALAMOUNT);
  amountAccepted();
}

// The component takes the number after the bundle's last component: the
// lines numbered from there up to the first free number move up one, in one
// transaction with the search, so that no other user takes a number between.
void BundleFormWindow::addComponent() {
  using namespace BundleFormInternal;
  if (Request == ViewRecord || ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return;
  Update();
  const OrderFileSet& f = kind_.files;
  ULONG last = 0;
  const bool freed = inOneTransaction(f, [&] {
    CLEAR(f.lines);
    f.lineBundle() = f.bundleID();
    ScanResult scan = ScanMatching(f.linesOfBundle, 1, [&] { last = std::max(last, f.lineSequence()); });
    if (scan.failed()) {
      MESSAGE(ERROR() + " Getting " + std::string(f.linesName));
      return false;
    }
    ULONG free = last + 1;
    for (;; ++free) {
      CLEAR(f.lines);
      f.lineSequence() = free;
      GET(f.lines, f.lineBySequence);
      if (ERRORCODE() != 0) break;
    }
    // Moves from the top down, so each line steps into a number just vacated: 14 becomes 15, then
    // 13 becomes 14, and 13 is free. From the bottom up, 13 would run into the line still at 14.
    // When the next number is already free, nothing moves.
    for (ULONG number = free - 1; number > last; --number) {
      CLEAR(f.lines);
      f.lineSequence() = number;
      GET(f.lines, f.lineBySequence);
      if (ERRORCODE() != 0) {
        MESSAGE(ERROR() + " Saving " + std::string(f.linesName));
        return false;
      }
      f.lineSequence() = number + 1;
      if (!putLine(f)) return false;
    }
    return true;
  });
  if (!freed) return;
  // PRIMEFIELDS of the component form takes its number from here, so it is set only once the move
  // is committed. If the user cancels there, the number just stays free.
  NextComponentSequence = last + 1;
  CLEAR(f.lines);
  f.lineBundle() = f.bundleID();
  GLOBALREQUEST = InsertRecord;
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure(kind_.componentProcedure);
  rebuildList();
}

void BundleFormWindow::openComponent(int request) {
  using namespace BundleFormInternal;
  if (Request == ViewRecord) return;
  // Only a deletion is checked here. A change is checked when the component form accepts OK.
  if (request == DeleteRecord && ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return;
  const std::optional<ULONG> id = highlightedComponent();
  if (!id) return;
  Update();
  // The component form works on the line in the buffer, so the highlighted one must be fetched
  // right before the call, after Update.
  if (!fetchLine(kind_.files, *id)) return;
  GLOBALREQUEST = static_cast<BYTE>(request);
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure(kind_.componentProcedure);
  rebuildList();
}

// The header keeps its components' first and last numbers, and its taxable
// mark goes to every component; written in one transaction before the
// header itself.
bool BundleFormWindow::okChecks() {
  using namespace BundleFormInternal;
  if (ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return false;
  if (quantity().isZero()) {
    MESSAGE("The quantity of a bundle cannot be 0.", "Invalid Quantity", Icon::Asterisk);
    SELECT(headerControl("QUANTITY"));
    return false;
  }
  const OrderFileSet& f = kind_.files;
  const std::optional<std::vector<ULONG>> ids = componentsOf(f);
  if (!ids) return false;
  // No number is 0 here except as a mark for none found yet, so a bundle without components keeps
  // 0 and 0. Components numbered 14, 13 and 15 give 13 and 15.
  ULONG first = 0, last = 0;
  const BYTE taxable = f.bundleTaxable();
  const bool written = inOneTransaction(f, [&] {
    for (ULONG id : *ids) {
      if (!fetchLine(f, id)) continue;
      const ULONG sequence = f.lineSequence();
      if (first == 0 || sequence < first) first = sequence;
      last = std::max(last, sequence);
      // Lines that already carry the mark are not written again, but their numbers have been
      // counted above.
      if (f.lineTaxable() == taxable) continue;
      f.lineTaxable() = taxable;
      if (!putLine(f)) return false;
    }
    return true;
  });
  if (!written) return false;
  // Set only after the lines are committed, so a failed write leaves the header's numbers as they
  // were and keeps the form open.
  f.bundleFirstSequence() = first;
  f.bundleLastSequence() = last;
  return true;
}

}  // namespace kv
