// UpdateCSDetail: "Confirm Item Detail", one line (CSDETB) of the register
// sale in the CSHEADB buffer. GLOBALREQUEST: 1 insert, 2 change, 3 delete,
// 6 view; GLOBALRESPONSE answers 1 when the line was written.
//
// A new line starts from the item the sale screen hands over in
// MOD:NewItemID: one unit at the item's price for the sale's customer, sold
// from the item's default location and area when inventory is relieved and
// the item is stocked. The cashier confirms quantity, price and discount,
// the place the goods leave from (a place not on file opens its pick list),
// or turns the line into a text line. OK asks before selling more than the
// area holds, works the amount out (RegisterTotals.h), asks a serialised
// item's units of the line's place and leaves a new line's print message
// for the sale screen (MOD:PrintMessage). A user who may only read the
// receivables module writes nothing.
#include <optional>
#include <string>

#include "frame/FrameWindowManager.h"
#include "frame/InventoryPlacePicks.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/PointOfSaleItems.h"
#include "pointofsale/SaleHandOver.h"
#include "platform/dictionary/INPURCH.h"
#include "pointofsale/SaleScreenRoutines.h"
#include "receivables/RegisterTotals.h"

namespace kv {

namespace UpdateCSDetailInternal {

// A quantity as the cashier typed it: 3, 2.5.
std::string plainQuantity(const Decimal& value) { return value.normalized().toString(); }

// The line's item read into the INMASTER buffer; false when it has none or
// it is not on file.
bool readItem() {
  CLEAR(INMASTER);
  if (!Decimal(CSDB.UPC).isZero()) {
    INM.UPCNumber = CSDB.UPC;
    return ACCESS::INMASTER.TryFetch(INM.KEYUPC) == Level::Benign;
  }
  if (CSDB.ItemID.empty()) return false;
  INM.ItemID = CSDB.ItemID;
  return ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign;
}

// The price level of the sale's customer: its own when the sale has a
// customer on file with a level, else 1.
USHORT salePriceLevel() {
  if (CSHB.CUSTOMERID == 0) return 1;
  CLEAR(ARCUST);
  ARC.CustomerID = CSHB.CUSTOMERID;
  if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign || ARC.PriceLevel == 0) return 1;
  return ARC.PriceLevel;
}

// The item's price at the level; 0 when the item has no price there.
REAL itemPrice(std::string_view item, USHORT level) {
  CLEAR(INPRICE);
  INP.ItemID = item;
  INP.PriceLevel = level;
  if (ACCESS::INPRICE.TryFetch(INP.KEYITEMLEVEL) != Level::Benign) return 0;
  return Decimal(INP.Price).toDouble();
}

// The area's record of the line's item: its quantity on hand, or nothing
// when the area holds no record of the item.
std::optional<Decimal> areaOnHand() {
  CLEAR(INITEM);
  INI.ItemID = CSDB.ItemID;
  INI.LocationID = CSDB.LocationID;
  INI.BinID = CSDB.BinID;
  if (ACCESS::INITEM.TryFetch(INI.KEYITEMLOCBIN) != Level::Benign) return std::nullopt;
  return Decimal(INI.QuantityOnHand);
}

std::string negativeAreaQuestion(const Decimal& available) {
  return "You have entered a quantity of " + plainQuantity(Decimal::fromDouble(CSDB.QUANTITY, 4)) + ", |" +
         "but area " + CLIP(CSDB.BinID.view()) + " in location " + CLIP(CSDB.LocationID.view()) + "|" +
         "shows an available quantity of " + plainQuantity(available) + ".|" +
         "Selling from this area will result in|" + "a NEGATIVE QUANTITY at this area!||" +
         "Are you CERTAIN you wish to pick from|" + "this location and area?.";
}

// A text line keeps its text alone.
void clearItemFields() {
  CSDB.ItemID = "";
  CSDB.UPC = Decimal();
  CSDB.Description = "";
  CSDB.QUANTITY = 0;
  CSDB.UNIT = "";
  CSDB.UNITPRICE = 0;
  CSDB.DISCOUNT = Decimal();
  CSDB.AMOUNT = Decimal();
  CSDB.TAXABLE = 0;
  CSDB.SerialID = 0;
  CSDB.RelieveInventory = 0;
  CSDB.LocationID = "";
  CSDB.BinID = "";
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateCSDetail"), Form(window) {
    EditPopup = true;
    F10AcceptsOk = true;
    Names.bindVariable("LOC:QuantityOnHand", QuantityOnHand);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    readFiles_.emplace({&ARCUST.access(), &INMASTER.access(), &INPRICE.access(), &INITEM.access(), &INLOC.access(),
                        &INBIN.access()});
    if (!readFiles_->opened()) return Level::Notify;
    if (RELATE::CSDETB.Open() != Level::Benign) return Level::Notify;
    AddUpdateFile(RELATE::CSDETB);
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
      CancelAsks = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    OpenFrameWindow(Form, &Names);
    OkControl = control("?OK");
    AddItem(control("?Cancel"), RequestCancelled);
    RememberEntries({"?CSDB:BinID", "?CSDB:Description", "?CSDB:ItemID", "?CSDB:LocationID"});
    for (const char* use : {"?CSDB:LocationID", "?CSDB:BinID"}) Form[control(use)].alerts.insert(KeyCode::F2);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpLetterCase({control("?CSDB:Description")}, "DEF");
    SetUpHelp("html/POS_Cash_Register.htm#Insert");
    SetUpNavigation(Navigation, {OkControl});
    showLine();
    DISPLAY();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    RELATE::CSDETB.Close();
    readFiles_.reset();
    return level;
  }

  int Ask() override {
    Form.title = Request == InsertRecord   ? "Adding a Sale"
                 : Request == ChangeRecord ? "Changing a Sale"
                                           : "View Record";
    return FrameWindowManager::Ask();
  }

  // A new line: one unit of the handed-over item at the sale's price,
  // sold from the item's default place when it is a stocked item and the
  // company relieves inventory.
  void PRIMEFIELDS() override {
    CSDB.QUANTITY = 1;
    CSDB.ItemID = PointOfSaleItems::NewItemID();
    CSDB.HeaderID = CSHB.RECORDID;
    PointOfSaleItems::NewItemID() = "";
    if (!readItem()) return;
    CSDB.ItemID = INM.ItemID;
    CSDB.UPC = INM.UPCNumber;
    CSDB.Description = INM.Description.view().substr(0, 50);
    CSDB.UNIT = INM.UnitName;
    CSDB.UNITPRICE = itemPrice(CSDB.ItemID.view(), salePriceLevel());
    CSDB.AMOUNT = SaleLineAmount(CSDB.QUANTITY, CSDB.UNITPRICE, Decimal());
    if (INPURCHASE && INM.NonStock == 0) {
      CSDB.RelieveInventory = 1;
      CSDB.LocationID = INM.DefaultLocationID;
      CSDB.BinID = INM.DefaultBinID;
      JOBFIELD = CSDB.LocationID;
    }
  }

  int TAKEACCEPTED() override {
    const int accepted = ACCEPTED();
    if (accepted == OkControl && Request != ViewRecord) {
      Update();
      if (!okChecks()) return Level::Notify;
    }
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (accepted == OkControl) return Level::Benign;
    if (accepted == control("?CSDB:TEXTFLAG")) {
      if (!Form.acceptingAll()) showLine();
    } else if (accepted == control("?CSDB:LocationID")) {
      if (!Form.acceptingAll()) locationAccepted();
    } else if (accepted == control("?CSDB:BinID")) {
      if (!Form.acceptingAll()) areaAccepted();
    } else if (accepted == control("?LocationLookup")) {
      lookUp(&ThisWindow::pickedLocation);
    } else if (accepted == control("?AreaLookup")) {
      lookUp(&ThisWindow::pickedArea);
    } else if (accepted == control("?Help")) {
      Help.ShowTopic();
    }
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2 && Request != ViewRecord) {
      if (FIELD() == control("?CSDB:LocationID")) {
        lookUp(&ThisWindow::pickedLocation);
        return Level::Notify;
      }
      if (FIELD() == control("?CSDB:BinID")) {
        lookUp(&ThisWindow::pickedArea);
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;

  int control(std::string_view use) const { return Form.number(use); }

  // A text line shows its text box; an item line its item's fields, the
  // place only when it relieves inventory. The cursor goes where the
  // cashier works next.
  void showLine() {
    const bool text = CSDB.TEXTFLAG == 1;
    Form[control("?TextGroup")].hidden = !text;
    Form[control("?ItemGroup")].hidden = text;
    QuantityOnHand = Decimal();
    if (!text && readItem()) QuantityOnHand = Decimal(INM.QuantityOnHand) - Decimal(INM.QuantityCommitted);
    const bool hasItem = !CSDB.ItemID.empty();
    Form[control("?CSDB:Description")].readOnly = hasItem;
    const bool place = CSDB.RelieveInventory == 1;
    for (const char* use : {"?CSDB:LocationID:PROMPT", "?CSDB:LocationID", "?LocationLookup", "?CSDB:BinID:PROMPT",
                            "?CSDB:BinID", "?AreaLookup"})
      Form[control(use)].hidden = !place;
    if (Request == ViewRecord) showReadOnly();
    FirstField = text                       ? control("?CSDB:TEXT")
                 : !hasItem                 ? control("?CSDB:Description")
                 : Request == InsertRecord  ? control("?CSDB:UNITPRICE")
                                            : control("?CSDB:QUANTITY");
    if (Opened) SELECT(FirstField);
  }

  void showReadOnly() {
    for (const char* use : {"?CSDB:TEXTFLAG", "?CSDB:TEXT", "?CSDB:Description", "?CSDB:ItemID", "?CSDB:UPC",
                            "?CSDB:TAXABLE", "?CSDB:QUANTITY", "?CSDB:UNITPRICE", "?CSDB:DISCOUNT",
                            "?CSDB:LocationID", "?CSDB:BinID"})
      Form[control(use)].readOnly = true;
    for (const char* use : {"?Help", "?LocationLookup", "?AreaLookup"}) Form[control(use)].disabled = true;
  }

  bool pickedLocation() { return PickInventoryLocation(Request, CSDB.LocationID); }

  // The area list is of the line's location (JOBFIELD as well, for lists
  // that read it there).
  bool pickedArea() {
    JOBFIELD = CSDB.LocationID;
    return PickInventoryArea(Request, CSDB.LocationID, CSDB.BinID);
  }

  void lookUp(bool (ThisWindow::*pick)()) {
    Update();
    (this->*pick)();
    JOBFIELD = CSDB.LocationID;
    DISPLAY();
  }

  // A location not on file opens the pick list; cancelling it keeps the
  // cursor in "Location".
  void locationAccepted() {
    if (!CSDB.LocationID.empty()) {
      CLEAR(INLOC);
      INL.LocationID = CSDB.LocationID;
      if (ACCESS::INLOC.TryFetch(INL.KEYLOCATIONID) != Level::Benign && !pickedLocation())
        SELECT(control("?CSDB:LocationID"));
    }
    JOBFIELD = CSDB.LocationID;
    DISPLAY();
  }

  void areaAccepted() {
    if (!CSDB.BinID.empty()) {
      CLEAR(INBIN);
      INBN.LOCATIONID = CSDB.LocationID;
      INBN.BINID = CSDB.BinID;
      if (ACCESS::INBIN.TryFetch(INBN.KEYLOCBIN) != Level::Benign && !pickedArea())
        SELECT(control("?CSDB:BinID"));
    }
    DISPLAY();
  }

  // The checks and figures of OK before the frame writes the line; false
  // keeps the form open with the cursor where the cashier corrects.
  bool okChecks() {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return false;
    if (Request == DeleteRecord) return true;
    if (CSDB.TEXTFLAG != 1 && CSDB.RelieveInventory == 1 && !placeConfirmed()) return false;
    CSDB.AMOUNT = SaleLineAmount(CSDB.QUANTITY, CSDB.UNITPRICE, Decimal(CSDB.DISCOUNT));
    if (const std::string refusal = SaleScreen::SaleRefusalOfLine(CSDB); !refusal.empty()) {
      MESSAGE(refusal + "|The line was not saved.", "Amount Too Large", Icon::Exclamation);
      return false;
    }
    if (CSDB.TEXTFLAG == 1) {
      clearItemFields();
      return true;
    }
    const bool item = readItem();
    if (item && Request == InsertRecord && !INM.PrintMessage.empty())
      CurrentSaleHandOver().PrintMessage = INM.PrintMessage;
    if (item && CSDB.RelieveInventory == 1 && INM.Serialized == 1 && INM.NonStock == 0) takeSerialNumbers();
    return true;
  }

  bool placeConfirmed() {
    if (CSDB.LocationID.empty()) {
      MESSAGE("Please enter a Location.", "Missing Location", Icon::Exclamation);
      SELECT(control("?CSDB:LocationID"));
      return false;
    }
    if (CSDB.BinID.empty()) {
      MESSAGE("Please enter an Area.", "Missing Area", Icon::Exclamation);
      SELECT(control("?CSDB:BinID"));
      return false;
    }
    const std::optional<Decimal> onHand = areaOnHand();
    if (onHand && *onHand >= Decimal::fromDouble(CSDB.QUANTITY, 4)) return true;
    if (MESSAGE(negativeAreaQuestion(onHand.value_or(Decimal())), "Confirm Selection", Icon::Question, "&Yes|&No",
                2) == 1)
      return true;
    SELECT(control("?CSDB:LocationID"));
    return false;
  }

  // The units the line sells. A cancelled choice changes nothing: the
  // units the line held stay held, so its text keeps naming them.
  void takeSerialNumbers() {
    GLO.SerialNumbers = "";
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("GetSerialNumbers");
    if (GLOBALRESPONSE != RequestCompleted) return;
    CSDB.TEXT = GLO.SerialNumbers.view().substr(0, 1000);
    unitsHeldForNewLine_ = Request == InsertRecord;
  }

  // A new line's units are held under its number before it is written; a
  // line that could not be written lets them go again.
  int INSERTACTION() override {
    const int level = FrameWindowManager::INSERTACTION();
    if (level != Level::Benign && unitsHeldForNewLine_) {
      OpenedFor units(ACCESS::INPURCH);
      if (units.opened()) SaleScreen::ReleaseLineSerials(CSDB);
      unitsHeldForNewLine_ = false;
    }
    return level;
  }

  Window& Form;
  Bindings Names;
  DECIMAL<15, 4> QuantityOnHand;
  NextTabStopClass Navigation;
  bool unitsHeldForNewLine_ = false;
};

}  // namespace UpdateCSDetailInternal

void UpdateCSDetail() {
  using namespace UpdateCSDetailInternal;
  Window window("zunar$zunarpos", "UpdateCSDetail$WINDOW");
  ThisWindow form(window);
  GLOBALRESPONSE = static_cast<BYTE>(form.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCSDetail);

}  // namespace kv
