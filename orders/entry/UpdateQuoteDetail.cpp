// UpdateQuoteDetail: the form of one line of the price quote in the ORQHEAD
// buffer (ORQDET). GLOBALREQUEST: 1 insert, 2 change, 6 view; the line to
// change is in the ORQDET buffer. GLOBALRESPONSE answers 1 when the line was
// saved; a bundle item chosen on a new line leaves PendingBundleItem set
// and saves nothing.
//
// What it shares with the order's line form is OrderLineFormWindow's; its
// own is the notice when the quantity exceeds what the item has on hand (a
// quote picks nothing from an area).
#include <string>

#include "orders/entry/OrderFileSet.h"
#include "orders/entry/OrderLineForm.h"
#include "orders/entry/PurchaseHistory.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateQuoteDetailInternal {

const OrderLineFormKind& quoteLineKind() {
  static const OrderLineFormKind kind{
      .procedure = "UpdateQuoteDetail",
      .files = QuoteFiles(),
      .linesFile = []() -> RELATIONMANAGER& { return RELATE::ORQDET; },
      .fields = [] {
        return OrderLineFields{ORQD.QUOTEID,  ORQD.TEXTFLAG,       ORQD.TEXT,        ORQD.ITEMID,
                               ORQD.Description, ORQD.QUOTEQUANTITY, ORQD.UnitName,  ORQD.QUOTEUNITPRICE,
                               ORQD.QUOTEAMOUNT, ORQD.TAXABLE,     ORQD.CostCode,    ORQD.EXTQUANTITY};
      },
      .ownerID = [] { return ORQH.QUOTEID; },
      .customerID = [] { return ORQH.CUSTOMERID; },
      .taxPercent = [] { return ORQH.TAXPERCENT; },
      .prefix = "?ORQD:",
      .quantityField = "QUOTEQUANTITY",
      .unitPriceField = "QUOTEUNITPRICE",
      .amountField = "QUOTEAMOUNT",
      .insertTitle = "Adding Price Quote Detail",
      .changeTitle = "Changing Price Quote Detail",
      .bundleQuestion = "You have selected an Item that has been designated as a 'Bundle.'  |Would you like to "
                        "create a bundle line item at this time?",
      .costCodeRefusal = "If used, the cost code field must contain a valid cost code number and cost type.",
      .help = "html/SO_Price_Quotes.htm#so_pq_detail",
  };
  return kind;
}

class ThisWindow : public OrderLineFormWindow {
public:
  explicit ThisWindow(Window& window) : OrderLineFormWindow(window, quoteLineKind()) {}

private:
  // More than the item has on hand is told; the quantity stays.
  void stockWarning() override {
    if (ORQD.QUOTEQUANTITY == 0) return;
    CLEAR(INMASTER);
    INM.ItemID = ORQD.ITEMID;
    if (ORQD.ITEMID.empty() || ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign || INM.NonStock == 1) return;
    const Decimal quantity = Decimal::fromDouble(ORQD.QUOTEQUANTITY, 4), onHand = INM.QuantityOnHand;
    if (quantity <= onHand) return;
    MESSAGE("You have entered a quantity of " + PlainNumber(quantity) + ", but this item|" +
                "shows a quantity on-hand of " + PlainNumber(onHand) + ".",
            "Insufficient Quantity", Icon::Asterisk);
  }

  bool acceptOwnControl(int accepted) override {
    if (accepted != control("?History")) return false;
    ShowPurchaseHistory(ORQH.CUSTOMERID, ORQD.ITEMID.view());
    return true;
  }
};

}  // namespace UpdateQuoteDetailInternal

void UpdateQuoteDetail() {
  using namespace UpdateQuoteDetailInternal;
  Window window("zunar$zunarso", "P6$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateQuoteDetail);

}  // namespace kv
