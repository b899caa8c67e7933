// UpdateOrderDetail: the form of one line of the sales order in the
// ORHEADER buffer (ORDETAIL). GLOBALREQUEST: 1 insert, 2 change, 6 view;
// the line to change is in the ORDETAIL buffer. GLOBALRESPONSE answers 1
// when the line was saved; a bundle item chosen on a new line leaves
// PendingBundleItem set and saves nothing.
//
// What it shares with the quote's line form is OrderLineFormWindow's; its
// own are the place the line is picked from (location and area, the item's
// by default), the warnings when a pick would take more than the area
// holds, the cost of goods sold that such a pick needs, the customer's
// purchase history of the item, and the fill status of a line that needs
// no filling. A location or area not on file opens its pick list.
#include <algorithm>
#include <optional>
#include <string>

#include "frame/InventoryPlacePicks.h"
#include "orders/entry/OrderFileSet.h"
#include "orders/entry/OrderLineForm.h"
#include "orders/entry/PurchaseHistory.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateOrderDetailInternal {

const OrderLineFormKind& orderLineKind() {
  static const OrderLineFormKind kind{
      .procedure = "UpdateOrderDetail",
      .files = SalesOrderFiles(),
      .linesFile = []() -> RELATIONMANAGER& { return RELATE::ORDETAIL; },
      .fields = [] {
        return OrderLineFields{ORD.ORDERID, ORD.TEXTFLAG, ORD.TEXT,     ORD.ITEMID,  ORD.Description, ORD.QUANTITY,
                               ORD.UnitName, ORD.UNITPRICE, ORD.AMOUNT, ORD.TAXABLE, ORD.CostCode,    ORD.EXTQUANTITY};
      },
      .ownerID = [] { return ORH.ORDERID; },
      .customerID = [] { return ORH.CUSTOMERID; },
      .taxPercent = [] { return ORH.TAXPERCENT; },
      .prefix = "?ORD:",
      .quantityField = "QUANTITY",
      .unitPriceField = "UNITPRICE",
      .amountField = "AMOUNT",
      .insertTitle = "Adding Sales Order Detail",
      .changeTitle = "Changing Sales Order Detail",
      .bundleQuestion = "You have selected an Item that has been designated as a |'Bundle.'  Would you like to "
                        "create a bundle line item at |this time?",
      .costCodeRefusal = "If used, the cost code field must contain a valid |cost code number and cost type.",
      .help = "html/SO_Sales_Orders.htm#so_sales_orders_detail",
  };
  return kind;
}

// "F" and "L" check stock; any other costing method does not.
bool stockChecked() { return SYS.CostingMethod == "F" || SYS.CostingMethod == "L"; }

// The line's item when it is stocked (on file without the non-stock flag).
bool stockedItem() {
  CLEAR(INMASTER);
  INM.ItemID = ORD.ITEMID;
  return !ORD.ITEMID.empty() && ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign && INM.NonStock != 1;
}

// The area's record of the line's item; false when there is none.
bool readArea() {
  CLEAR(INITEM);
  INI.ItemID = ORD.ITEMID;
  INI.LocationID = ORD.LOCATIONID;
  INI.BinID = ORD.BINID;
  return ACCESS::INITEM.TryFetch(INI.KEYITEMLOCBIN) == Level::Benign;
}

class ThisWindow : public OrderLineFormWindow {
public:
  explicit ThisWindow(Window& window) : OrderLineFormWindow(window, orderLineKind()) {}

  int Init() override {
    stockFiles_.emplace({&INITEM.access(), &INLOC.access(), &INBIN.access()});
    if (!stockFiles_->opened()) return Level::Notify;
    if (int level = OrderLineFormWindow::Init()) return level;
    Form[lineControl("LOCATIONID")].alerts.insert(KeyCode::F2);
    Form[lineControl("BINID")].alerts.insert(KeyCode::F2);
    showCostOfGoods(!Decimal(ORD.DISCOUNT).isZero());
    return Level::Benign;
  }

  int Kill() override {
    int level = OrderLineFormWindow::Kill();
    stockFiles_.reset();
    return level;
  }

private:
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> stockFiles_;

  void showCostOfGoods(bool shown) {
    for (const char* use : {"?ORD:DISCOUNT:PROMPT", "?ORD:DISCOUNT", "?PerUnit"}) Form[control(use)].hidden = !shown;
  }

  void fillFromItem() override {
    ORD.LOCATIONID = INM.DefaultLocationID;
    ORD.BINID = INM.DefaultBinID;
    ORD.RelieveInventory = 1;
  }

  // A pick that would take the area below what it has available asks
  // first; No takes the quantity back.
  void stockWarning() override {
    if (ORD.QUANTITY == 0 || ORD.RelieveInventory != 1 || ORD.LOCATIONID.empty() || ORD.BINID.empty() ||
        !stockChecked() || !stockedItem()) {
      showCostOfGoods(true);
      return;
    }
    const Decimal available = readArea() ? Decimal(INI.QuantityOnHand) - Decimal(INI.QuantityCommitted) : Decimal();
    const Decimal quantity = Decimal::fromDouble(ORD.QUANTITY, 4);
    if (quantity <= available) {
      showCostOfGoods(true);
      return;
    }
    const std::string question = "You have entered a quantity of " + PlainNumber(quantity) + ", but area " +
                                 ORD.BINID.str() + "|" + "in location " + ORD.LOCATIONID.str() +
                                 " shows an available quantity of |" + PlainNumber(available) +
                                 ".  Picking from this area will result in a NEGATIVE|" + "QUANTITY at this area!||" +
                                 "If you decide to continue, you will be required to |" +
                                 "enter a Cost of Goods Sold value.||" +
                                 "Are you CERTAIN you wish to pick from this location |" + "and area?.";
    if (MESSAGE(question, "Confirm Selection", Icon::Question, "&Yes|&No", 2) == 1) {
      showCostOfGoods(true);
      return;
    }
    ORD.QUANTITY = 0;
    SELECT(lineControl("QUANTITY"));
  }

  // A stocked line of an area short of it needs its cost of goods sold.
  bool ownOkChecks() override {
    if (!stockChecked() || !stockedItem() || !Decimal(ORD.DISCOUNT).isZero()) return true;
    const Decimal onHand = readArea() ? Decimal(INI.QuantityOnHand) : Decimal();
    const Decimal quantity = Decimal::fromDouble(ORD.QUANTITY, 4);
    if (onHand >= quantity) return true;
    MESSAGE("You have entered a quantity of " + PlainNumber(quantity) + ", |" + "but area " + ORD.BINID.str() +
                " in location " + ORD.LOCATIONID.str() + "|" + " shows an available quantity of " + PlainNumber(onHand) +
                ".|" + "|You may want to pick from a different area|" + "that has a sufficient quantity on hand|" +
                "|You may pick from this area, but if you|" + "do, you will be required to enter the |" +
                "Cost of Goods Sold value to be used in|" + "relieving inventory.",
            "Insufficient Quantity", Icon::Asterisk);
    showCostOfGoods(true);
    SELECT(lineControl("DISCOUNT"));
    return false;
  }

  // A line that needs no filling is shipped complete as it is saved.
  void beforeSave() override {
    if (ORD.ITEMID.empty() || ORD.LOCATIONID.empty() || !stockedItem()) {
      ORD.Status = 2;
      ORD.QUANTITYSHIPPED = ORD.EXTQUANTITY;
    }
  }

  bool acceptOwnControl(int accepted) override {
    if (accepted == control("?History")) {
      ShowPurchaseHistory(ORH.CUSTOMERID, ORD.ITEMID.view());
      return true;
    }
    if (accepted == lineControl("LOCATIONID")) {
      if (!acceptingAll()) locationAccepted();
      return true;
    }
    if (accepted == lineControl("BINID")) {
      JOBFIELD = ORD.LOCATIONID;
      if (!acceptingAll()) areaAccepted();
      return true;
    }
    if (accepted == control("?LocationLookup")) {
      pickLocation();
      return true;
    }
    if (accepted == control("?AreaLookup")) {
      pickArea();
      return true;
    }
    return false;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      if (FIELD() == lineControl("LOCATIONID")) {
        pickLocation();
        return Level::Notify;
      }
      if (FIELD() == lineControl("BINID")) {
        pickArea();
        return Level::Notify;
      }
    }
    return OrderLineFormWindow::TAKEFIELDEVENT();
  }

  bool pickedLocation() { return PickInventoryLocation(Request, ORD.LOCATIONID); }

  bool pickedArea() { return PickInventoryArea(Request, ORD.LOCATIONID, ORD.BINID); }

  void locationAccepted() {
    if (!ORD.LOCATIONID.empty()) {
      CLEAR(INLOC);
      INL.LocationID = ORD.LOCATIONID;
      if (ACCESS::INLOC.TryFetch(INL.KEYLOCATIONID) != Level::Benign && !pickedLocation()) {
        SELECT(lineControl("LOCATIONID"));
        return;
      }
    }
    DISPLAY();
  }

  // The stock warning first; a No there keeps the focus in Area.
  void areaAccepted() {
    const REAL quantity = ORD.QUANTITY;
    stockWarning();
    if (ORD.QUANTITY != quantity) {
      ORD.QUANTITY = quantity;
      SELECT(lineControl("BINID"));
      DISPLAY();
      return;
    }
    if (!ORD.BINID.empty()) {
      CLEAR(INBIN);
      INBN.LOCATIONID = ORD.LOCATIONID;
      INBN.BINID = ORD.BINID;
      if (ACCESS::INBIN.TryFetch(INBN.KEYLOCBIN) != Level::Benign && !pickedArea()) {
        SELECT(lineControl("BINID"));
        return;
      }
    }
    DISPLAY();
  }

  void pickLocation() {
    Update();
    pickedLocation();
    DISPLAY();
  }

  void pickArea() {
    Update();
    JOBFIELD = ORD.LOCATIONID;
    pickedArea();
    DISPLAY();
  }
};

}  // namespace UpdateOrderDetailInternal

void UpdateOrderDetail() {
  using namespace UpdateOrderDetailInternal;
  Window window("zunar$zunarso", "P5$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateOrderDetail);

}  // namespace kv
