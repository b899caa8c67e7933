// The form of one sales order or price quote, written once for both: the
// order form (UpdateOrder) and the quote form (UpdateQuote) derive from
// OrderFormWindow with their file set, header and texts (OrderFormKind),
// and keep only their own differences as hooks.
//
// What the two do alike: the new record's number proposed from the
// company's counter and taken in the save's transaction (a number another
// record holds is refused), the customer typed as a number or the start of
// a name, the contact instead of a customer, the ZIP code with its tax
// code, the tax and the total by the order money rules
// (receivables/OrderAmounts.h), the line list with its commands and moves
// (OrderLineList.h, OrderLineOrder.h), ship-to and notes, the checks of OK,
// and repetitive insert. A new record that is cancelled takes the lines and
// bundles written for it away with it; a deleted one takes them too, with
// the stock its shipments committed given back (OrderRowRemoval.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "orders/entry/OrderFileSet.h"
#include "orders/entry/OrderHeader.h"
#include "orders/entry/OrderLineList.h"
#include "orders/entry/OrderLineOrder.h"
#include "platform/data/OpenedFor.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Queue.h"

namespace kv {

class RELATIONMANAGER;
class WholeComputation;

struct OrderFormKind {
  const char* procedure;     // "UpdateOrder"
  const OrderFileSet& files;
  OrderHeader (*header)();
  RELATIONMANAGER& (*headerFile)();  // this thread's relation manager of the header file
  const Key& numberKey;      // the header by its number
  const char* numberField;   // "OrderNumber"
  const char* prefix;        // of the header's control uses: "?ORH:"
  const char* insertTitle;   // "Adding a Price Quote"; empty keeps the layout's title
  const char* changeTitle;
  const char* saveTitle;     // of the empty-list question: "Save Sales Order?"
  const char* componentDeleteText;  // why a component row is not deleted here
  const char* numberName;    // "Sales Order" in "The automatically assigned Sales Order number ..."
  const char* lineForm;      // "UpdateOrderDetail"
  const char* bundleForm;    // "UpdateORAsHd"
  const char* notesOwner;    // "O" or "Q"
  const char* shipToFilter;  // REPORTFILTER for the ship-to editor: "" or "Q"
  const char* help;
  // The three dates of the header (date, required, release or expiry),
  // each with a calendar button "?PREFIX:Field:CALENDAR".
  const char* dateFields[3];
  BYTE& (*autoNumbers)();    // the company's switch and counter (SYSTEMS)
  ULONG& (*nextNumber)();
  STRING<10>& (*numberPrefix)();  // what the company's numbers start with
};

// A row of the list as the window shows it.
struct OrderListShownRow {
  STRING<1> Marker;
  STRING<62> Description;
  DECIMAL<17, 4> Quantity;
  DECIMAL<31, 15> UnitPrice;
  DECIMAL<15, 2> Amount;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Marker), fieldRef(Description), fieldRef(Quantity), fieldRef(UnitPrice), fieldRef(Amount)};
  }
};

class OrderFormWindow : public FrameWindowManager {
public:
  OrderFormWindow(Window& window, const OrderFormKind& kind);

  int Init() override;
  int Kill() override;
  int Ask() override;
  void PRIMEFIELDS() override;
  void PRIMENEXTINSERT() override;
  int INSERTACTION() override;
  int DELETEACTION() override;
  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;

  // The list as it stands (for the member's own checks).
  const std::vector<OrderLineRow>& rows() const { return rows_; }

protected:
  // ---- the member's differences ----
  // Its own defaults of a new record, after the common ones.
  virtual void primeOwnDefaults() {}
  // Once the window is open and before the list is first built: a copy of
  // another record into a new one.
  virtual void fillOnOpening() {}
  // Its own checks of OK, after the read-only refusal: false keeps the form
  // open. `commonChecks` runs the customer and empty-list checks where the
  // member wants them.
  virtual bool okChecks() { return commonOkChecks(); }
  // Just before the framework accepts every field and saves.
  virtual void beforeSave() {}
  // A control of the member's own; true when it took the event.
  virtual bool acceptOwnControl(int control) { return false; }
  // The window's title for the request; empty keeps the layout's.
  virtual std::string windowTitle() const;

  // ---- what the members use ----
  OrderHeader header() const { return kind_.header(); }
  int control(std::string_view use) const;
  int headerControl(std::string_view field) const;
  bool readOnlyRefused() const;
  bool commonOkChecks();
  // Saves the record while the form stays open (Print does before it
  // prints): refused for a read-only user; a new record goes on file as OK
  // puts it there, its number taken, and the form goes on changing it. A
  // write that fails is told; false then.
  bool saveKeepingOpen();
  // Print: saves the record as shown (saveKeepingOpen), hands its ID over in
  // DECIMALVARIABLE to `print`, then shows the record as it is on file (its
  // print counted) and sends reports to the previewer again.
  void printAsSaved(const std::function<void()>& print);
  void rebuildList(const OrderRowRef* highlight = nullptr);
  void recomputeTax();
  void recomputeTotal();
  // False, told, when the totals as they stand would not fit their fields.
  bool totalsFitForSave() const;
  void showShipTo();
  bool acceptingAll() const;

  const OrderFormKind& kind_;
  Window& Form;
  Bindings Names;
  NextTabStopClass Navigation;
  STRING<20> ENTEREDCUSTOMER;
  STRING<50> SHIPTO1, SHIPTO2, SHIPTO3, SHIPTO4;
  DECIMAL<15, 2> TaxableSubtotal;
  ULONG AssignedNumber = 0;

private:
  bool openFiles();
  void closeFiles();
  void primeNumber();
  std::string proposedNumber(ULONG number) const;
  bool takeNumber(std::string& changedFrom, std::string& changedTo);
  bool numberHeldByAnother();
  void removeLinesOfUnsaved();
  void readCustomerExemption();
  void applyTax();
  void applyTotal();
  void keepTotals(WholeComputation& computation);
  bool computeTotals(const std::function<void()>& compute);
  std::string refusalOfLine(ULONG detailID, const Decimal& amount, bool taxable);

  void enteredCustomerAccepted();
  void customerIDAccepted();
  void takeCustomer();
  void pickCustomer();
  void customerOrContact();
  void takeContact();
  void zipAccepted();
  void taxCodeAccepted();
  void taxCodeLookup();
  void taxPercentAccepted();
  void taxAccepted();

  std::optional<OrderRowRef> highlightedRow() const;
  void addLine();
  void changeLine();
  void deleteLine();
  void moveRow(OrderRowMove move);
  void flipBundle(const OrderRowRef& row);
  void pickDate(int which);
  std::optional<int> dateOf(int control) const;
  void editShipTo();
  void editNotes();
  bool okPressed();

  Queue<OrderListShownRow> ListRows;
  std::vector<OrderLineRow> rows_;
  std::vector<unsigned char> savedHeader_;
  std::optional<OpenedFor> header_;
  std::optional<OpenedFor> files_;
  bool savedWhileOpen_ = false;
  // The customer is exempt from sales tax: nothing of the record is taxed.
  bool customerExempt_ = false;
  // The sums of the rows as last listed, and why the totals of the record
  // cannot be saved ("" when they can: every value fitted its field).
  OrderSubtotals Sums_;
  std::string TotalsRefusal_;
  // The line form asks the open record whether it can take a line.
  struct LineRefusalHook {
    ~LineRefusalHook();
  } LineRefusalHook_;
  int list_ = 0;
  int okButton_ = 0;
};

}  // namespace kv
