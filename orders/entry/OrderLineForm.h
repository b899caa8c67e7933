// The form of one line of a sales order or price quote, written once for
// both: UpdateOrderDetail and UpdateQuoteDetail derive from
// OrderLineFormWindow with their line file, fields and texts, and keep
// their own stock checks and fields (the order's location, area, cost of
// goods sold and fill status) as hooks.
//
// What the two do alike: a new line belongs to the record in the header
// buffer and starts taxable when the record has a tax percent; the item
// fills the line and is priced at the customer's price level (no fall-back
// to level 1); a bundle item is handed to the order or quote form
// (PendingBundleItem); the amount follows quantity and price, and a typed
// total gives the price (InvoiceLineAmounts.h); OK refuses a user who may
// only read the module, ignores an empty line, refuses a cost code that is
// not on the company's list and sets the quantity to fill. The "$" button
// tells the company's own cost of the item (OrderLineChecks.h); the unit
// price shows the company's number of decimal places.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/FrameWindowManager.h"
#include "orders/entry/OrderFileSet.h"
#include "platform/data/OpenedFor.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class File;
class RELATIONMANAGER;

struct OrderLineFields {
  ULONG& owner;
  BYTE& textFlag;
  STRING<1000>& text;
  STRING<25>& itemID;
  STRING<60>& description;
  REAL& quantity;
  STRING<8>& unitName;
  DECIMAL<31, 15>& unitPrice;
  DECIMAL<15, 2>& amount;
  BYTE& taxable;
  STRING<14>& costCode;
  REAL& extQuantity;
};

struct OrderLineFormKind {
  const char* procedure;     // "UpdateOrderDetail"
  const OrderFileSet& files;
  RELATIONMANAGER& (*linesFile)();  // this thread's relation manager of the lines file
  OrderLineFields (*fields)();
  ULONG (*ownerID)();        // the order or quote in the header buffer
  ULONG (*customerID)();
  REAL (*taxPercent)();
  const char* prefix;        // of the line's control uses: "?ORD:"
  const char* quantityField;   // "QUANTITY"
  const char* unitPriceField;  // "UNITPRICE"
  const char* amountField;     // "AMOUNT"
  const char* insertTitle;   // "Adding Sales Order Detail"
  const char* changeTitle;
  const char* bundleQuestion;  // "Create Bundle?" text
  const char* costCodeRefusal;  // "Invalid Cost Code" text
  const char* help;
};

class OrderLineFormWindow : public FrameWindowManager {
public:
  OrderLineFormWindow(Window& window, const OrderLineFormKind& kind);

  int Init() override;
  int Kill() override;
  int Ask() override;
  void PRIMEFIELDS() override;
  int PRIMEUPDATE() override;
  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;

protected:
  // ---- the member's differences ----
  // What the item brings besides description, unit, taxable and cost code.
  virtual void fillFromItem() {}
  // After the quantity (and after an item): the member's stock warning.
  virtual void stockWarning() {}
  // The member's checks of OK after the common ones; false keeps the form open.
  virtual bool ownOkChecks() { return true; }
  // Just before the line is saved.
  virtual void beforeSave() {}
  virtual bool acceptOwnControl(int control) { return false; }

  OrderLineFields fields() const { return kind_.fields(); }
  int control(std::string_view use) const { return Form.number(use); }
  int lineControl(std::string_view field) const { return Form.number(std::string(kind_.prefix) + std::string(field)); }
  bool acceptingAll() const { return Form.acceptingAll(); }
  void showPanels();

  const OrderLineFormKind& kind_;
  Window& Form;
  NextTabStopClass Navigation;

private:
  void itemAccepted();
  void priceItem();
  void computeAmount();
  void totalAccepted();
  void pickItem();
  void pickText();
  void lookUpCostCode();
  void showOurCost();
  void setUnitPricePicture();
  bool okChecks();
  bool emptyLine() const;
  bool amountFits() const;
  bool documentTakesLine() const;

  bool checksPassed_ = false;
  // Why the line's amount could not be worked out into its field; "" when
  // it was. The line is not saved while it stands.
  std::string AmountRefusal_;
  int okButton_ = 0;
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;
};

// Set by the order or quote form while it is open: why it could not take
// the line `detailID` (0 a new one) with this amount and taxable mark,
// because a total it computes would not fit its field; "" when it can.
// The line form asks it before it saves a line.
using OrderLineRefusal = std::function<std::string(ULONG detailID, const Decimal& amount, bool taxable)>;
OrderLineRefusal& OpenOrderLineRefusal();

// A quantity in its plain form, as the stock messages show it: "5", "2.5".
std::string PlainNumber(const Decimal& value);

// The picture of a unit price with the company's number of decimal places
// (2 to 5; any other number shows 5).
std::string OrderUnitPricePicture(int decimals);

// The customer's price level for an item's price: the customer's own when
// it is on file with a level other than 0, else 1.
int OrderPriceLevel(ULONG customerID);

}  // namespace kv
