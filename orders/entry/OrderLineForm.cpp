/*
 * Runs the entry form of one order or quote line, with the OrderLineFormKind supplying the file,
 * field names and wordings that differ. Init opens the files, primes a new line and prepares the
 * window; TAKEACCEPTED then sends a finished control to its handler, and an item leads on to its
 * price and the amount. OK goes through okChecks before the base class can save. The handlers work
 * on the record behind fields(), with Update bringing in the screen and DISPLAY showing changes.
 * RepeatLineInsert, PendingBundleItem and OpenOrderLineRefusal link the line to its document's
 * form.
 */
#include "orders/entry/OrderLineForm.h"

#include <string>

#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/ImportantNotes.h"
#include "invoices/entry/InvoiceLineAmounts.h"
#include "orders/entry/OrderLineChecks.h"
#include "orders/entry/OrderLineOrder.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WholeComputation.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace OrderLineFormInternal {

// A bundle item's type letter.
constexpr char BundleItem = 'B';

Decimal quantityOf(REAL quantity) { return Decimal::fromDouble(quantity, 4); }

}  // namespace OrderLineFormInternal

std::string PlainNumber(const Decimal& value) {
  std::string text = value.toString();
  // Without a point the zeros belong to the number: 100 stays 100. With one, 12.5000 becomes 12.5,
  // and 3.00 loses the point too and becomes 3.
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string OrderUnitPricePicture(int decimals) {
  switch (decimals) {
    case 2: return "@n-22.2b";
    case 3: return "@n-21.3b";
    case 4: return "@n-20.4b";
    case 5: return "@n-19.5b";
    default: return "n-19.5b";
  }
}

// Level 1 stands in for no customer, an unknown one and one whose level is 0. The look-up replaces
// what the ARCUST buffer held, and the file must be open.
int OrderPriceLevel(ULONG customerID) {
  if (customerID == 0) return 1;
  CLEAR(ARCUST);
  ARC.CustomerID = customerID;
  if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign || ARC.PriceLevel == 0) return 1;
  return ARC.PriceLevel;
}

OrderLineFormWindow::OrderLineFormWindow(Window& window, const OrderLineFormKind& kind)
    : FrameWindowManager(kind.procedure), kind_(kind), Form(window) {
  EditPopup = true;
  F10AcceptsOk = true;
  RemembersPosition = true;
}

// The set-up is read before the price picture needs its decimals, and the files are open before
// PRIMEUPDATE writes. A view primes nothing and allows no change. A failure in these steps returns
// before the window is opened.
int OrderLineFormWindow::Init() {
  if (int level = InitFrame()) return level;
  ReadCompanySetUpOpening();
  readFiles_.emplace({&ARCUST.access(), &INMASTER.access(), &INPRICE.access()});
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
  OpenFrameWindow(Form);
  okButton_ = control("?OK");
  OkControl = okButton_;
  AddItem(control("?Cancel"), RequestCancelled);
  FirstField = lineControl("ITEMID");
  // F2 on these fields reaches TAKEFIELDEVENT, which opens the matching look-up.
  for (const char* field : {"ITEMID", "CostCode", "TEXT"}) Form[lineControl(field)].alerts.insert(KeyCode::F2);
  setUnitPricePicture();
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpLetterCase({lineControl("Description")}, "DEF");
  SetUpHelp(kind_.help);
  SetUpNavigation(Navigation, {okButton_});
  showPanels();
  DISPLAY();
  return Level::Benign;
}

// A form that closes without a saved line ends the order form's run of
// new lines.
int OrderLineFormWindow::Kill() {
  if (!checksPassed_) RepeatLineInsert = 0;
  int level = FrameWindowManager::Kill();
  kind_.linesFile().Close();
  readFiles_.reset();
  return level;
}

int OrderLineFormWindow::Ask() {
  Form.title = Request == InsertRecord   ? kind_.insertTitle
               : Request == ChangeRecord ? kind_.changeTitle
                                         : "View Record";
  return FrameWindowManager::Ask();
}

// A new line takes the next sequence number of the file: the order form
// then places it after the highlighted row.
void OrderLineFormWindow::PRIMEFIELDS() {
  // The number is fetched first and stored after the CLEAR, which would wipe it.
  const std::optional<ULONG> sequence = NextOrderLineSequence(kind_.files);
  CLEAR(kind_.files.lines);
  if (sequence) kind_.files.lineSequence() = *sequence;
  OrderLineFields f = fields();
  f.owner = kind_.ownerID();
  // A starting value from the document's tax rate; an item entered later replaces it by its own
  // mark.
  f.taxable = kind_.taxPercent() != 0 ? 1 : 0;
  // Kill sets this back to 0 unless okChecks passed.
  RepeatLineInsert = 1;
}

// A new line's sequence number and its placeholder are taken in one write.
int OrderLineFormWindow::PRIMEUPDATE() {
  if (Request != InsertRecord) return FrameWindowManager::PRIMEUPDATE();
  int level = Level::Notify;
  const bool written = NumberNewOrderLine(kind_.files, [&] {
    level = FrameWindowManager::PRIMEUPDATE();
    return level == Level::Benign;
  });
  return written ? Level::Benign : Level::Notify;
}

// A text line shows its text; an item line the item's fields.
void OrderLineFormWindow::showPanels() {
  const bool text = fields().textFlag == 1;
  Form[control("?ItemGroup")].hidden = text;
  Form[control("?TextGroup")].hidden = !text;
}

// For OK, Update brings the typed values into the record, okChecks judges them, and only then does
// the base class act, so a refused line is not saved. The line's own controls are handled after
// the base class.
int OrderLineFormWindow::TAKEACCEPTED() {
  const int accepted = ACCEPTED();
  if (accepted == okButton_ && Request != ViewRecord) {
    Update();
    if (!okChecks()) return Level::Notify;
  }
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  if (accepted == okButton_ || acceptOwnControl(accepted)) return Level::Benign;
  if (accepted == lineControl("ITEMID")) {
    itemAccepted();
  } else if (accepted == control("?ItemLookup")) {
    pickItem();
  } else if (accepted == control("?TextLookup")) {
    pickText();
  } else if (accepted == control("?CostCodeLookup")) {
    lookUpCostCode();
  } else if (accepted == control("?OurCost")) {
    showOurCost();
  } else if (accepted == lineControl("TEXTFLAG")) {
    showPanels();
  } else if (accepted == lineControl(kind_.quantityField)) {
    // Skipped while acceptingAll() holds: a recomputation there would replace a typed total by
    // quantity times price, and the warning would come up again.
    if (acceptingAll()) return Level::Benign;
    stockWarning();
    computeAmount();
  } else if (accepted == lineControl(kind_.unitPriceField)) {
    if (!acceptingAll()) computeAmount();
  } else if (accepted == lineControl(kind_.amountField)) {
    totalAccepted();
  }
  return Level::Benign;
}

int OrderLineFormWindow::TAKEFIELDEVENT() {
  if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
    if (FIELD() == lineControl("ITEMID")) {
      pickItem();
      // Notify ends the key's handling here; the base class does not see it.
      return Level::Notify;
    }
    if (FIELD() == lineControl("CostCode")) {
      lookUpCostCode();
      return Level::Notify;
    }
    if (FIELD() == lineControl("TEXT")) {
      pickText();
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

void OrderLineFormWindow::pickItem() {
  Update();
  CLEAR(INMASTER);
  INM.ItemID = fields().itemID.view();
  GLOBALREQUEST = SelectRecord;
  // Set to cancelled beforehand, so a list closed without a choice leaves the line alone.
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("BROWSEINMASTER");
  if (GLOBALRESPONSE != RequestCompleted) return;
  fields().itemID = INM.ItemID.view();
  DISPLAY();
  // A picked item takes the same way as a typed one, bundle question and pricing included.
  itemAccepted();
}

// A stored standard text becomes the text line's text.
void OrderLineFormWindow::pickText() {
  if (Request == ViewRecord) return;
  Update();
  REPORTFILTER = kind_.files.linesName;
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  if (CallProcedure("BROWSETEXT") && GLOBALRESPONSE == RequestCompleted) fields().text = NOTE.NOTE.view();
  DISPLAY();
}

// The look-up answers with the code and type in the same global; the line
// takes back whatever it holds then.
void OrderLineFormWindow::lookUpCostCode() {
  Update();
  CODETYPEGROUPFIELD = fields().costCode.view();
  CallProcedure("CODETYPELOOKUP");
  fields().costCode = CODETYPEGROUPFIELD.view();
  DISPLAY();
}

void OrderLineFormWindow::showOurCost() {
  Update();
  const OrderLineFields f = fields();
  if (f.itemID.empty()) {
    MESSAGE("Please enter an Item ID.", "No Item Entered", Icon::Asterisk);
    return;
  }
  // Looked up so that an unknown item gets another message than a known one without a cost.
  CLEAR(INMASTER);
  INM.ItemID = f.itemID.view();
  if (ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) {
    MESSAGE("Please enter a valid Item ID.", "Invalid Item Entered", Icon::Asterisk);
    return;
  }
  const std::optional<ItemLayerCost> cost = OurItemCost(f.itemID.view(), SYS.CostingMethod.view());
  if (!cost || cost->unitCost.isZero()) {
    MESSAGE("No cost information is available for this item.", "No Information Available", Icon::Asterisk);
    return;
  }
  MESSAGE("Our per unit cost for item " + f.itemID.str() + " is " + EDITCURRENCY(cost->unitCost, "Amount", "") +
              ", according to a purchase record dated " + LEFT(FORMAT(cost->date, "@d01")) + ".",
          "Per Unit Cost", Icon::Asterisk);
}

void OrderLineFormWindow::setUnitPricePicture() {
  Form[lineControl(kind_.unitPriceField)].text = OrderUnitPricePicture(SYS.UnitPriceDecimals);
}

// A bundle item is handed to the order or quote form, which opens the
// bundle form on it; any other item fills the line and prices it.
void OrderLineFormWindow::itemAccepted() {
  using namespace OrderLineFormInternal;
  if (acceptingAll()) return;
  OrderLineFields f = fields();
  CLEAR(INMASTER);
  INM.ItemID = f.itemID.view();
  // An ID that names no item is left as typed, with the rest of the line untouched and no message.
  if (f.itemID.empty() || ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) return;
  if (INM.ItemType == std::string_view(&BundleItem, 1)) {
    if (MESSAGE(kind_.bundleQuestion, "Create Bundle?", Icon::Question, "&Yes|&No") == 1) {
      // The cancelled response ends this form without a saved line; the document's form finds the
      // item in PendingBundleItem.
      PendingBundleItem = f.itemID.view();
      SETRESPONSE(RequestCancelled);
      return;
    }
    // A declined bundle item does not stay as a plain line: the ID is emptied and asked for again.
    f.itemID = "";
    DISPLAY();
    SELECT(lineControl("ITEMID"));
    return;
  }
  ShowImportantItemNotes(f.itemID.view(), 'E');
  // Read again because the notes are shown in between and the fields below are taken from INM.
  CLEAR(INMASTER);
  INM.ItemID = f.itemID.view();
  ACCESS::INMASTER.TryFetch(INM.KEYITEMID);
  f.description = INM.Description.view();
  f.unitName = INM.UnitName.view();
  f.taxable = INM.TAXABLE;
  f.costCode = INM.DefaultCostCode.view();
  fillFromItem();
  // The price has to be in place before the amount is worked out from it.
  priceItem();
  computeAmount();
  SELECT(lineControl(kind_.quantityField));
  stockWarning();
  DISPLAY();
}

// The price of the item at the customer's level; without one the price
// stays as it was.
void OrderLineFormWindow::priceItem() {
  OrderLineFields f = fields();
  CLEAR(INPRICE);
  INP.ItemID = f.itemID.view();
  // One level is tried: a customer at level 3 with no price for it does not fall back to level 1.
  INP.PriceLevel = static_cast<USHORT>(OrderPriceLevel(kind_.customerID()));
  if (ACCESS::INPRICE.TryFetch(INP.KEYITEMLEVEL) == Level::Benign) f.unitPrice = Decimal(INP.Price);
}

// A quantity times a price past the amount's field is refused by the
// field's name and limit, the amount staying as it was.
void OrderLineFormWindow::computeAmount() {
  using namespace OrderLineFormInternal;
  OrderLineFields f = fields();
  WholeComputation amount;
  amount.keep(f.amount);
  if (amount.run([&] { f.amount = LineAmount(quantityOf(f.quantity), f.unitPrice); })) {
    AmountRefusal_.clear();
  } else {
    // Remembered for amountFits, which refuses OK until a later computation fits and clears it.
    AmountRefusal_ = amount.refusal();
    MESSAGE(AmountRefusal_ + "|Change the quantity or the price: the line cannot be saved as it is.",
            "Amount Too Large", Icon::Exclamation);
  }
  DISPLAY();
}

// A typed total: without a quantity the line is one unit at that price;
// with one, the price follows from it and the total stays as typed.
void OrderLineFormWindow::totalAccepted() {
  using namespace OrderLineFormInternal;
  if (acceptingAll()) return;
  OrderLineFields f = fields();
  // A total of 75 typed without a quantity becomes 1 at 75.
  if (f.quantity == 0) {
    f.quantity = 1;
    f.unitPrice = Decimal(f.amount);
  } else {
    // With quantity 4 a total of 50 gives a price of 12.50. Just the price is taken back: 100 over
    // 3 has no exact price, and multiplying a rounded one would not return the typed 100.
    const ItemLineAmounts line = LineFromTypedAmount(f.amount, quantityOf(f.quantity), f.unitPrice);
    f.unitPrice = line.unitPrice;
  }
  DISPLAY();
}

bool OrderLineFormWindow::emptyLine() const {
  const OrderLineFields f = fields();
  // A text line is judged by its text alone. An item line needs an item, a description or a
  // quantity; a price or amount by itself leaves it empty.
  if (f.textFlag == 1) return f.text.empty();
  return f.itemID.empty() && f.description.empty() && f.quantity == 0;
}

bool OrderLineFormWindow::okChecks() {
  if (ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return false;
  if (emptyLine()) return false;
  if (!ValidLineCostCode(fields().costCode.view(), COSTCODELEN)) {
    MESSAGE(kind_.costCodeRefusal, "Invalid Cost Code", Icon::Asterisk);
    SELECT(lineControl("CostCode"));
    return false;
  }
  // Stops at the first refusal, so the later checks do not run on a line already turned down.
  if (!ownOkChecks() || !amountFits() || !documentTakesLine()) return false;
  OrderLineFields f = fields();
  // Set at each save, so a changed quantity does not leave an old extended quantity behind.
  f.extQuantity = f.quantity;
  beforeSave();
  // Tells Kill that the run of new lines may go on.
  checksPassed_ = true;
  return true;
}

bool OrderLineFormWindow::amountFits() const {
  if (AmountRefusal_.empty()) return true;
  MESSAGE(AmountRefusal_ + "|The line was not saved.", "Amount Too Large", Icon::Exclamation);
  return false;
}

// The open record's totals must still fit their fields with the line as it
// is now: a line that would take one past its limit is not saved.
bool OrderLineFormWindow::documentTakesLine() const {
  const OrderLineRefusal& refusal = OpenOrderLineRefusal();
  // Without a check set on this thread there are no document totals to test the line against, and
  // it passes.
  if (!refusal) return true;
  const OrderLineFields f = fields();
  // A changed line is named by its ID, as its new amount takes the place of a stored one; 0 stands
  // for a line being added.
  const ULONG line = Request == ChangeRecord ? kind_.files.lineID() : 0;
  const std::string why = refusal(line, f.amount, f.taxable == 1);
  if (why.empty()) return true;
  MESSAGE(why + "|The line was not saved.", "Amount Too Large", Icon::Exclamation);
  return false;
}

// One check per thread, empty until a form assigns it through the returned reference; it stays in
// force until it is replaced.
OrderLineRefusal& OpenOrderLineRefusal() {
  thread_local OrderLineRefusal refusal;
  return refusal;
}

}  // namespace kv
