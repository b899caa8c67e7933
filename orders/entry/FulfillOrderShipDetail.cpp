// FulfillOrderShipDetail: one shipment of the sales order line in the
// ORDETAIL buffer (ORSHIP; GLOBALREQUEST 1 add, 2 change, 3 delete, 6
// view; the shipment to change or delete in the ORSHIP buffer). Its date,
// the quantity filled, whether it relieves inventory, the location and area
// it is taken from, and for a serialized item the serial units shipped.
// OK asks before a pick that leaves the area short, refuses more than the
// line has left to ship and a serial count that does not match, then
// writes the shipment with the line's totals and inventory in one
// transaction (OrderShipments.h). Delete removes the shipment without a
// window. GLOBALRESPONSE answers 1 when it was written.
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/InventoryPlacePicks.h"
#include "frame/ReadOnlyRefusal.h"
#include "orders/entry/OrderLineForm.h"
#include "orders/entry/OrderShipments.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace FulfillOrderShipDetailInternal {

// A row as shown. The tags that count are those in serials_; Mark is only derived from them.
struct ShownSerial {
  STRING<1> Mark;
  STRING<20> SerialNumber;

  std::vector<FieldRef> kvFields() { return {fieldRef(Mark), fieldRef(SerialNumber)}; }
};

// Quantities are stored as REAL. They are brought to four decimals before they are compared, so
// that tests such as equality with the number of tagged units do not hang on binary fractions.
Decimal quantityOf(REAL quantity) { return Decimal::fromDouble(quantity, 4); }

// The controls work on the ORSHIP buffer itself, with the ORDETAIL buffer as the line it belongs
// to. Nothing is written while the user edits: before_ keeps the shipment as it was, serials_
// keeps the tags, and saved() hands both to SaveOrderShipment together with the buffer.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("FulfillOrderShipDetail"), Form(window) {
    EditPopup = true;
    F10AcceptsOk = true;
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    readFiles_.emplace({&INMASTER.access(), &INLOC.access(), &INBIN.access(), &INITEM.access()});
    if (!readFiles_->opened()) return Level::Notify;
    // A new shipment starts from the line's own place and inventory flag, dated today. before_ is
    // left empty, and that is how the save is told that there was no earlier shipment.
    if (Request == InsertRecord) {
      CLEAR(ORSHIP);
      ORS.Date = TODAY();
      ORS.RELIEVEINVENTORY = ORD.RelieveInventory;
      ORS.LocationID = ORD.LOCATIONID;
      ORS.BinID = ORD.BINID;
      ORS.DETAILID = ORD.DETAILID;
    } else {
      // The copy must be taken before the window opens, since the fields then change ORS in place
      // and the old values would be gone.
      before_ = ORS;
    }
    // INM.Serialized is looked at only once IsInventoryItem has answered true, so the order of the
    // two tests matters. For other items the flag stays false, and no serial units are read or
    // asked for.
    serialized_ = IsInventoryItem(ORD.ITEMID.view()) && INM.Serialized == 1;
    OpenFrameWindow(Form);
    okButton_ = Form.number("?OK");
    OkControl = okButton_;
    AddItem(Form.number("?Cancel"), RequestCancelled);
    serialList_ = Form.number("?SERIALLIST");
    Form[serialList_].queue = &Serials;
    // F2 on these three fields arrives in TAKEFIELDEVENT, which opens the matching pick.
    for (const char* field : {"?ORS:LocationID", "?ORS:BinID", "?ORS:Date"}) {
      Form[Form.number(field)].alerts.insert(KeyCode::F2);
    }
    // The serial list itself is not disabled when viewing; flipSerial refuses the change instead.
    if (Request == ViewRecord) {
      for (const char* use : {"?ORS:RELIEVEINVENTORY", "?ORS:Date", "?ORS:QUANTITYSHIPPED", "?ORS:LocationID",
                              "?ORS:BinID"}) {
        Form[Form.number(use)].readOnly = true;
      }
      for (const char* use : {"?LocationLookup", "?AreaLookup", "?Calendar", "?TagSerial"}) {
        Form[Form.number(use)].disabled = true;
      }
    }
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/SO_Sales_Orders.htm#so_sales_orders_fulfillment");
    SetUpNavigation(Navigation, {okButton_});
    // Needs serialized_ and serialList_ set and the ORSHIP buffer filled, so it comes after all of
    // those.
    fillSerials();
    showGroups();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    readFiles_.reset();
    return level;
  }

  int Ask() override {
    Form.title = Request == InsertRecord   ? "Adding a Shipment"
                 : Request == ChangeRecord ? "Changing a Shipment"
                                           : "View Record";
    return FrameWindowManager::Ask();
  }

  int TAKEACCEPTED() override {
    const int accepted = ACCEPTED();
    // OK is saved before the frame handles the button. When the save is refused, Notify goes back
    // and the frame never sees the OK, so its completion of the form is not reached. Update comes
    // first because saved() reads ORS and not the controls.
    if (accepted == okButton_ && Request != ViewRecord) {
      Update();
      if (!saved()) return Level::Notify;
    }
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    // After OK, or while the form accepts all its controls in one pass, the field actions below
    // are skipped, so that no pick or question opens for a field the user did not touch.
    if (accepted == okButton_ || Form.acceptingAll()) return Level::Benign;
    if (accepted == Form.number("?ORS:RELIEVEINVENTORY")) {
      showGroups();
    } else if (accepted == Form.number("?ORS:LocationID")) {
      locationAccepted();
    } else if (accepted == Form.number("?ORS:BinID")) {
      areaAccepted();
    } else if (accepted == Form.number("?LocationLookup")) {
      pickLocation();
    } else if (accepted == Form.number("?AreaLookup")) {
      pickArea();
    } else if (accepted == Form.number("?Calendar")) {
      pickDate();
    } else if (accepted == Form.number("?TagSerial") || accepted == serialList_) {
      flipSerial();
    }
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      if (FIELD() == Form.number("?ORS:LocationID")) {
        pickLocation();
        return Level::Notify;
      }
      if (FIELD() == Form.number("?ORS:BinID")) {
        pickArea();
        return Level::Notify;
      }
      if (FIELD() == Form.number("?ORS:Date")) {
        pickDate();
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;

  // The place and the serial units show while the shipment relieves
  // inventory; the serial units only for a serialized item.
  void showGroups() {
    // It is the shipment's own flag that decides here, not the line's. A serialized item with the
    // flag off therefore shows neither group, and an item that is not serialized with the flag on
    // shows only the place.
    const bool relieves = ORS.RELIEVEINVENTORY == 1;
    Form[Form.number("?PlaceGroup")].hidden = !relieves;
    Form[Form.number("?SerialGroup")].hidden = !relieves || !serialized_;
    DISPLAY();
  }

  // Reads the units for the place now in ORS. The old list is thrown away, so tags flipped by hand
  // since the last fill are lost.
  void fillSerials() {
    serials_.clear();
    if (serialized_) {
      serials_ = ShipmentSerials(ORD.ITEMID.view(), ORS.LocationID.view(), ORS.BinID.view(), ORD.DETAILID);
    }
    showSerials();
  }

  // Rows follow the order of serials_, one for one, which lets flipSerial use the selected row
  // minus one as the index.
  void showSerials() {
    Serials.Free();
    for (const ShipmentSerial& serial : serials_) {
      Serials.Mark = serial.tagged ? "*" : "";
      Serials.SerialNumber = serial.serialNumber;
      Serials.Add();
    }
    DISPLAY();
  }

  void flipSerial() {
    if (Request == ViewRecord) return;
    const int selected = Form[serialList_].selected;
    // Covers an empty list too, where no selection can lie between 1 and the size.
    if (selected < 1 || selected > static_cast<int>(serials_.size())) return;
    // Only the copy in memory changes. The tag takes effect when OK passes serials_ to the save.
    serials_[selected - 1].tagged = !serials_[selected - 1].tagged;
    showSerials();
  }

  void pickDate() {
    if (Request == ViewRecord) return;
    // Brings what is typed on the window into ORS first; otherwise DISPLAY below would put the
    // older values back over it. The other picks do the same.
    Update();
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", static_cast<LONG>(ORS.Date)) == RequestCompleted) {
      ORS.Date = static_cast<LONG>(calendar.SelectedDate);
    }
    DISPLAY();
  }

  // An empty location is accepted as it is. One that INLOC does not have opens the pick, and if
  // that gives no location the cursor goes back to the field.
  void locationAccepted() {
    if (!ORS.LocationID.empty()) {
      CLEAR(INLOC);
      INL.LocationID = ORS.LocationID;
      if (ACCESS::INLOC.TryFetch(INL.KEYLOCATIONID) != Level::Benign && !PickInventoryLocation(Request, ORS.LocationID)) {
        SELECT(Form.number("?ORS:LocationID"));
        return;
      }
    }
    DISPLAY();
  }

  // The pick's availability first, then the area itself; the serial units
  // follow the place.
  void areaAccepted() {
    JOBFIELD = ORS.LocationID;
    // With a quantity of 0 nothing would be taken from the area, so there is nothing to ask. The
    // serial units are read after the question because a No has cleared the area they would be
    // read for.
    if (ORD.RelieveInventory == 1 && ORS.QUANTITYSHIPPED != 0) {
      if (!availabilityAccepted()) return;
      fillSerials();
    }
    if (!ORS.BinID.empty()) {
      CLEAR(INBIN);
      INBN.BINID = ORS.BinID;
      // The pick opens only when the typed area was not found in INBIN, as the second test is not
      // reached otherwise.
      if (ACCESS::INBIN.TryFetch(INBN.KEYBINID) != Level::Benign &&
          !PickInventoryArea(Request, ORS.LocationID, ORS.BinID)) {
        SELECT(Form.number("?ORS:BinID"));
        return;
      }
    }
    DISPLAY();
  }

  void pickLocation() {
    Update();
    PickInventoryLocation(Request, ORS.LocationID);
    DISPLAY();
  }

  void pickArea() {
    Update();
    JOBFIELD = ORS.LocationID;
    PickInventoryArea(Request, ORS.LocationID, ORS.BinID);
    DISPLAY();
    // The area now in the field goes through the same checks as a typed one, also when the pick
    // was left without a choice.
    areaAccepted();
  }

  // More than the area has available asks first; No clears the area.
  bool availabilityAccepted() {
    // Compares the quantity with what is on hand less what is committed at this item, location and
    // area. With 10 on hand and 4 committed, 6 are available: a quantity of 6 passes without a
    // question and 7 asks. Where INITEM has no record for the place, the available quantity is 0
    // and anything above 0 asks.
    CLEAR(INITEM);
    INI.ItemID = ORD.ITEMID;
    INI.LocationID = ORS.LocationID;
    INI.BinID = ORS.BinID;
    const Decimal available = ACCESS::INITEM.TryFetch(INI.KEYITEMLOCBIN) == Level::Benign
                                  ? Decimal(INI.QuantityOnHand) - Decimal(INI.QuantityCommitted)
                                  : Decimal();
    const Decimal quantity = quantityOf(ORS.QUANTITYSHIPPED);
    if (quantity <= available) return true;
    if (GLO.AUDIBLEBEEPS) BEEP();
    const std::string question = "You have entered a quantity of " + PlainNumber(quantity) + ", but area |" +
                                 ORS.BinID.str() + " in location " + ORS.LocationID.str() + " shows an available |" +
                                 "quantity of " + PlainNumber(available) +
                                 ".  Picking from this area will result |" + "in a NEGATIVE QUANTITY at this area!|" +
                                 "|Are you CERTAIN you wish to pick from this location and area?.";
    // Only the first button, Yes, goes on. Any other answer empties the area and returns false,
    // which also stops a save in progress.
    if (MESSAGE(question, "Confirm Selection", Icon::Question, "&Yes|&No", 2) == 1) return true;
    ORS.BinID = "";
    DISPLAY();
    SELECT(Form.number("?ORS:BinID"));
    return false;
  }

  // The checks run in order, and the first that fails returns false and leaves the window open;
  // nothing is written before the last step. The availability question is put here as well as when
  // the area is accepted, because quantity, location or flag may have changed since.
  bool saved() {
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return false;
    if (ORS.RELIEVEINVENTORY == 1 && !availabilityAccepted()) return false;
    const Decimal quantity = quantityOf(ORS.QUANTITYSHIPPED);
    // Looks at this shipment alone against the whole ordered quantity: with 10 ordered, 12 is
    // refused and the field is set back to 10. Other shipments of the line are not counted in this
    // test.
    if (quantity > quantityOf(ORD.EXTQUANTITY)) {
      MESSAGE("Filled quantity cannot be greater than ordered quantity.", "Incorrect Quantity Filled Value",
              Icon::Asterisk);
      ORS.QUANTITYSHIPPED = ORD.EXTQUANTITY;
      DISPLAY();
      SELECT(Form.number("?ORS:QUANTITYSHIPPED"));
      return false;
    }
    // A quantity of 0 needs no tags. Otherwise the number of tagged units must equal the quantity
    // exactly: 3 with two tags is refused, and 2.5 can never match because tags are whole.
    if (ORD.RelieveInventory == 1 && serialized_ && !quantity.isZero()) {
      long tagged = 0;
      for (const ShipmentSerial& serial : serials_) tagged += serial.tagged ? 1 : 0;
      if (Decimal(tagged) != quantity) {
        if (GLO.AUDIBLEBEEPS) BEEP();
        MESSAGE("For serialized inventory, you must tag the same number |of serial numbers as the number entered "
                "in the Quantity |field (in this case, " +
                    PlainNumber(quantity) +
                    "). If there are an |insufficient number of serial numbers listed, it is because |There are "
                    "not enough serialized units at this Location and Area.",
                "Quantity Mismatch", Icon::Exclamation);
        return false;
      }
    }
    // Refusal tells two kinds of failure apart. With a text the user is told why and sent back to
    // the quantity; with none, the window stays open and no message is shown from here.
    std::string refusal;
    if (SaveOrderShipment(before_, ORS, serials_, &refusal)) return true;
    if (!refusal.empty()) {
      MESSAGE(refusal, "Incorrect Quantity Filled Value", Icon::Asterisk);
      SELECT(Form.number("?ORS:QUANTITYSHIPPED"));
    }
    return false;
  }

  Window& Form;
  NextTabStopClass Navigation;
  Queue<ShownSerial> Serials;
  // The units in the order shown, with their tags; the working copy until OK.
  std::vector<ShipmentSerial> serials_;
  // Empty for an add; otherwise the shipment as it stood when the window opened.
  std::optional<ORSHIPRecord> before_;
  bool serialized_ = false;
  int serialList_ = 0;
  int okButton_ = 0;
};

// A deleted shipment gives back what it committed, and its serial units.
int deleteShipment() {
  // Works on the shipment the caller left in the ORSHIP buffer. Passing it as the earlier state,
  // with no later state and no serial units, is what makes the save a removal. Any failure answers
  // cancelled, with or without a message.
  if (ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return RequestCancelled;
  std::string refusal;
  if (SaveOrderShipment(ORS, std::nullopt, {}, &refusal)) return RequestCompleted;
  if (!refusal.empty()) MESSAGE(refusal, "Shipment Not Deleted", Icon::Asterisk);
  return RequestCancelled;
}

}  // namespace FulfillOrderShipDetailInternal

void FulfillOrderShipDetail() {
  using namespace FulfillOrderShipDetailInternal;
  // Decided before the Window is made, so a delete shows no form. The caller asks for confirmation
  // first.
  if (GLOBALREQUEST == DeleteRecord) {
    GLOBALRESPONSE = static_cast<BYTE>(deleteShipment());
    return;
  }
  Window window("zunar$zunarso", "P14$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(FulfillOrderShipDetail);

}  // namespace kv
