// The form of a bundle of a sales order or price quote (UpdateORAsHd,
// UpdateORQAsHd) and the form of one of its components (UpdateORDetA,
// UpdateORQDetA), each written once for both over the kind's files and
// fields.
//
// Choosing the bundle's item explodes it: the header takes the item's
// description, place and price at the customer's level, and one component
// line is written for each component row the inventory library keeps for
// the item. A bundle item without a price of its own is priced from its
// components (receivables/OrderAmounts.h). Choosing another item replaces
// the components; a new bundle that is cancelled takes its components
// away with it; a bundle never has a quantity of 0. Every component's
// amount is its extended amount (quantity per bundle x bundles x unit
// price), whichever form wrote it; the component form shows the price per
// bundle beside it. A component of an order also carries its fulfilment
// state (the kind's hook), whichever form added it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "orders/entry/OrderFileSet.h"
#include "platform/data/OpenedFor.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"

namespace kv {

class RELATIONMANAGER;

struct BundleHeaderFields {
  STRING<25>& itemID;
  STRING<60>& description;
  STRING<10>& location;
  STRING<10>& bin;
  STRING<8>& unitName;
  DECIMAL<15, 4>& quantity;
  DECIMAL<15, 4>& unitPrice;
  DECIMAL<15, 2>& amount;
};

struct BundleComponentFields {
  STRING<25>& itemID;
  STRING<60>& description;
  REAL& quantity;  // per bundle
  REAL& extQuantity;
  DECIMAL<31, 15>& unitPrice;
  DECIMAL<15, 2>& amount;
  STRING<8>& unitName;
  STRING<10>& location;
  STRING<10>& bin;
};

struct BundleFormKind {
  const char* procedure;       // "UpdateORAsHd"
  const char* componentProcedure;  // "UpdateORDetA"
  const OrderFileSet& files;
  RELATIONMANAGER& (*bundlesFile)();  // this thread's relation managers
  RELATIONMANAGER& (*linesFile)();
  BundleHeaderFields (*header)();
  BundleComponentFields (*component)();
  ULONG (*ownerID)();          // the order or quote in the header buffer
  ULONG (*customerID)();
  BYTE (*ownerTaxable)();
  const char* headerPrefix;    // of the bundle's control uses: "?ORA:"
  const char* componentPrefix; // "?ORD:"
  const char* quantityField;   // the component's fields: "QUANTITY"
  const char* unitPriceField;  // "UNITPRICE"
  const char* nonBundleQuestion;
  // The fulfilment state of the component in the lines buffer once its
  // extended quantity is set; `fresh` for a component just written. Null
  // for a quote.
  void (*fulfilmentState)(bool fresh);
  const char* help;            // the topics of both sides' bundle forms
  const char* componentHelp;
};

// A component as the bundle form lists it.
struct BundleComponentShownRow {
  STRING<25> ItemID;
  STRING<60> Description;
  DECIMAL<17, 4> Quantity;
  DECIMAL<31, 15> UnitPrice;
  DECIMAL<15, 2> Amount;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(ItemID), fieldRef(Description), fieldRef(Quantity), fieldRef(UnitPrice), fieldRef(Amount)};
  }
};

class BundleFormWindow : public FrameWindowManager {
public:
  BundleFormWindow(Window& window, const BundleFormKind& kind);

  int Init() override;
  int Kill() override;
  int Ask() override;
  void PRIMEFIELDS() override;
  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;

private:
  int control(std::string_view use) const { return Form.number(use); }
  int headerControl(std::string_view field) const;
  bool acceptingAll() const { return Form.acceptingAll(); }
  Decimal quantity() const;

  void rebuildList();
  std::optional<ULONG> highlightedComponent() const;
  void itemAccepted();
  void pickItem();
  void explode();
  bool removeComponents();
  void quantityAccepted();
  void amountAccepted();
  void updateFromComponentTotal();
  void addComponent();
  void openComponent(int request);
  bool okChecks();

  const BundleFormKind& kind_;
  Window& Form;
  Bindings Names;
  NextTabStopClass Navigation;
  DECIMAL<15, 2> TOTALAMOUNT;
  Queue<BundleComponentShownRow> ListRows;
  std::vector<ULONG> componentIDs_;
  Decimal shownQuantity_;  // the quantity before the user changed it
  int list_ = 0;
  int okButton_ = 0;
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;
};

class BundleComponentFormWindow : public FrameWindowManager {
public:
  BundleComponentFormWindow(Window& window, const BundleFormKind& kind);

  int Init() override;
  int Kill() override;
  int Ask() override;
  void PRIMEFIELDS() override;
  int DELETEACTION() override;
  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;

private:
  int control(std::string_view use) const { return Form.number(use); }
  int lineControl(std::string_view field) const;
  void showDescriptions();
  void pickItem();
  void pickLocation();
  void pickArea();
  void locationAccepted();
  void areaAccepted();
  void perBundleAccepted();
  bool okChecks();

  const BundleFormKind& kind_;
  Window& Form;
  Bindings Names;
  NextTabStopClass Navigation;
  STRING<60> ITEMDESCRIPTION;
  STRING<60> LOCATIONDESCRIPTION;
  STRING<60> AREADESCRIPTION;
  DECIMAL<15, 2> PRICEPERBUNDLE;
  int okButton_ = 0;
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;
};

// Whether the order component in the ORDETAIL buffer needs no filling: no
// location, or an item missing from the inventory or not stocked.
bool OrderComponentNeedsNoFilling();

}  // namespace kv
