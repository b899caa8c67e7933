// UpdateOrder: the form of one sales order (ORHEADER) with its lines and
// bundles. GLOBALREQUEST: 1 insert, 2 change, 3 delete, 6 view; the order
// to change is in the ORHEADER buffer. An insert with DECIMALVARIABLE set
// makes the order from the price quote in the ORQHEAD buffer, copying its
// lines and bundles. GLOBALRESPONSE answers 1 when an order was saved.
//
// What it shares with the quote form is OrderFormWindow's; its own are the
// company's name for its order form in the title, the copy of a quote, the
// question when the order takes the customer over the credit limit, and
// the fill status an accepted order takes, and the way on to fulfilment and
// to the invoice. An installation that keeps orders per user shows who
// entered the order (kept in the ship-via) in place of ship-via, F.O.B. and
// terms, and calls the sales rep the technician.
#include <optional>
#include <string>
#include <vector>

#include "frame/ReadOnlyRefusal.h"
#include "orders/entry/OrderBilling.h"
#include "orders/entry/OrderFillStatus.h"
#include "orders/entry/OrderForm.h"
#include "orders/entry/OrderPrintCalls.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/OrderAmounts.h"

namespace kv {

namespace UpdateOrderInternal {

const OrderFormKind& orderKind() {
  static const OrderFormKind kind{
      .procedure = "UpdateOrder",
      .files = SalesOrderFiles(),
      .header = SalesOrderHeader,
      .headerFile = []() -> RELATIONMANAGER& { return RELATE::ORHEADER; },
      .numberKey = ORHEADERRecord::KEYORDERNUMBER,
      .numberField = "OrderNumber",
      .prefix = "?ORH:",
      .insertTitle = "",
      .changeTitle = "",
      .saveTitle = "Save Sales Order?",
      .componentDeleteText = "You cannot delete an individual component from this screen.  |Please edit the Bundle "
                             "Header record if you wish to delete |a component.",
      .numberName = "Sales Order",
      .lineForm = "UpdateOrderDetail",
      .bundleForm = "UpdateORAsHd",
      .notesOwner = "O",
      .shipToFilter = "",
      .help = "html/SO_Sales_Orders.htm#so_sales_orders_insert_or_change_a_sales_order",
      .dateFields = {"OrderDate", "ORDERREQUIREDDATE", "ORDERRELEASEDATE"},
      .autoNumbers = []() -> BYTE& { return SYS.AutoOrderNumbers; },
      .nextNumber = []() -> ULONG& { return SYS.NextOrderNumber; },
      .numberPrefix = []() -> STRING<10>& { return SYS.OrderNumberPrefix; },
  };
  return kind;
}

// The item of a copied line on file: its default place, and whether it is
// stocked.
struct CopiedItem {
  bool found = false;
  bool stocked = false;
};

CopiedItem readItem(std::string_view itemID) {
  CLEAR(INMASTER);
  INM.ItemID = itemID;
  if (itemID.empty() || ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) return {};
  return {true, INM.NonStock != 1};
}

// An order line from a quote line: the order's numbering, the item's
// default place; a line that needs no filling counts as shipped.
bool addLineFromQuote(const ORQDETRecord& q, ULONG orderID, ULONG bundleID) {
  const OrderFileSet& f = SalesOrderFiles();
  std::optional<ULONG> sequence = NextOrderLineSequence(f);
  if (!sequence) return false;
  CLEAR(ORDETAIL);
  ORD.SEQUENCENO = *sequence;
  if (ACCESS::ORDETAIL.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing ORDetail");
    return false;
  }
  ORD.ORDERID = orderID;
  ORD.ASSEMBLYID = bundleID;
  ORD.SEQUENCENO = *sequence;
  ORD.Type = q.Type;
  ORD.ITEMID = q.ITEMID;
  ORD.Date = q.Date;
  ORD.Description = q.Description;
  ORD.QUANTITY = q.QUOTEQUANTITY;
  ORD.EXTQUANTITY = bundleID != 0 && q.EXTQUANTITY == 0 ? q.QUOTEQUANTITY : q.EXTQUANTITY;
  ORD.UNITPRICE = Decimal(q.QUOTEUNITPRICE);
  ORD.UnitName = q.UnitName;
  ORD.AMOUNT = Decimal(q.QUOTEAMOUNT);
  ORD.DISCOUNT = Decimal(q.DISCOUNT);
  ORD.TAXABLE = q.TAXABLE;
  ORD.TEXTFLAG = q.TEXTFLAG;
  ORD.TEXT = q.TEXT;
  ORD.CostCode = q.CostCode;
  if (bundleID != 0) ORD.QuoteComponentByte = q.OrderComponentByte;
  const CopiedItem item = readItem(q.ITEMID.view());
  ORD.RelieveInventory = bundleID == 0 || item.found ? 1 : 0;
  if (item.found) {
    ORD.LOCATIONID = INM.DefaultLocationID;
    ORD.BINID = INM.DefaultBinID;
  }
  // Nothing of a copied line is shipped yet; one that needs no filling
  // counts as shipped complete.
  if (ORD.LOCATIONID.empty() || !item.found || !item.stocked) {
    ORD.Status = 2;
    ORD.QUANTITYSHIPPED = ORD.EXTQUANTITY;
  }
  if (ACCESS::ORDETAIL.TryInsert() != Level::Benign) {
    MESSAGE(ERROR() + " Inserting ORDetail");
    return false;
  }
  return true;
}

// The records of `key`'s first component as it stands in the buffer.
template <class Record>
std::vector<Record> readAll(const Key& key, Record& buffer, std::string_view fileName) {
  std::vector<Record> records;
  ScanResult scan = ScanMatching(key, 1, [&] { records.push_back(buffer); });
  if (scan.failed()) MESSAGE(ERROR() + " Getting " + std::string(fileName));
  return records;
}

// A bundle of the quote with its components, as a bundle of the order.
void addBundleFromQuote(const ORQASHDRecord& qa, ULONG orderID) {
  CLEAR(ORASHD);
  if (ACCESS::ORASHD.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing ORAsHd");
    return;
  }
  const ULONG bundleID = ORA.ASSEMBLYID;
  CLEAR(ORQDET);
  ORQD.ASSEMBLYID = qa.ASSEMBLYID;
  ULONG first = 0, last = 0;
  for (const ORQDETRecord& component : readAll(ORQDETRecord::KEYASSEMBLYID, ORQD, "ORQDet")) {
    if (!addLineFromQuote(component, 0, bundleID)) continue;
    if (first == 0) first = ORD.SEQUENCENO;
    last = ORD.SEQUENCENO;
  }
  CLEAR(ORASHD);
  ORA.ASSEMBLYID = bundleID;
  ORA.ORDERID = orderID;
  ORA.ITEMID = qa.ITEMID;
  ORA.Description = qa.Description;
  ORA.LOCATIONID = qa.LOCATIONID;
  ORA.BINID = qa.BINID;
  ORA.QUANTITY = Decimal(qa.QUANTITY);
  ORA.UnitName = qa.UnitName;
  ORA.UNITPRICE = Decimal(qa.UNITPRICE);
  ORA.AMOUNT = Decimal(qa.AMOUNT);
  ORA.QuoteBundleField = qa.QuoteBundleField;
  ORA.EXPANDED = qa.EXPANDED;
  ORA.PRINTDETAIL = qa.PRINTDETAIL;
  ORA.TAXABLE = qa.TAXABLE;
  ORA.FIRSTSEQUENCENO = first;
  ORA.LASTSEQUENCENO = last;
  if (ACCESS::ORASHD.TryInsert() != Level::Benign) MESSAGE(ERROR() + " Inserting ORAsHd");
}

void copyQuoteHeader() {
  ORH.CUSTOMERID = ORQH.CUSTOMERID;
  ORH.CustName = ORQH.CustName;
  ORH.CustAdd1 = ORQH.CustAdd1;
  ORH.CustAdd2 = ORQH.CustAdd2;
  ORH.CustCity = ORQH.CustCity;
  ORH.CustState = ORQH.CustState;
  ORH.CustZip = ORQH.CustZip;
  ORH.CustPhone = ORQH.CustPhone;
  ORH.CustFax = ORQH.CustFax;
  ORH.CustEmail = ORQH.CustEmail;
  ORH.SHIPTOSAME = ORQH.SHIPTOSAME;
  ORH.ShipToName = ORQH.ShipToName;
  ORH.ShipToAdd1 = ORQH.ShipToAdd1;
  ORH.ShipToAdd2 = ORQH.ShipToAdd2;
  ORH.ShipToCity = ORQH.ShipToCity;
  ORH.ShipToState = ORQH.ShipToState;
  ORH.ShipToZip = ORQH.ShipToZip;
  ORH.OrderDate = ORQH.QuoteDate;
  ORH.ORDERREQUIREDDATE = ORQH.QUOTEREQUIREDDATE;
  ORH.Description = ORQH.Description;
  ORH.Probability = ORQH.Probability;
  ORH.ShipVia = ORQH.ShipVia;
  ORH.FOB = ORQH.FOB;
  ORH.Terms = ORQH.Terms;
  ORH.SalesRep = ORQH.SalesRep;
  ORH.PurchaseOrder = ORQH.PurchaseOrder;
  ORH.ORDERSUBTOTAL = Decimal(ORQH.QUOTESUBTOTAL);
  ORH.TAXABLE = ORQH.TAXABLE;
  ORH.TAXPERCENT = ORQH.TAXPERCENT;
  ORH.TaxCode = ORQH.TaxCode;
  ORH.TAX = Decimal(ORQH.TAX);
  ORH.SHIPPING = Decimal(ORQH.SHIPPING);
  ORH.OTHER = Decimal(ORQH.OTHER);
  ORH.AMOUNT = Decimal(ORQH.AMOUNT);
  ORH.NOTES = ORQH.NOTES;
}

class ThisWindow : public OrderFormWindow {
public:
  explicit ThisWindow(Window& window) : OrderFormWindow(window, orderKind()) {}

  int Init() override {
    readFiles_.emplace({&ORQDET.access(), &ORQASHD.access(), &INMASTER.access(), &USERFILE.access()});
    if (!readFiles_->opened()) return Level::Notify;
    if (int level = OrderFormWindow::Init()) return level;
    showPerUserFields();
    return Level::Benign;
  }

  int Kill() override {
    int level = OrderFormWindow::Kill();
    readFiles_.reset();
    return level;
  }

private:
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;

  // The company's own name for a sales order, when it has one, titles the
  // window; else the layout's title stands.
  std::string windowTitle() const override {
    if (SYS.OrderFormTitle.empty()) return {};
    switch (Request) {
      case InsertRecord: return "Adding a " + SYS.OrderFormTitle.str();
      case ChangeRecord: return "Changing a " + SYS.OrderFormTitle.str();
      case ViewRecord: return "Viewing a " + SYS.OrderFormTitle.str();
      default: return {};
    }
  }

  void primeOwnDefaults() override {
    ORH.TYPE = 1;
    ORH.Status = 1;
    if (PerUserOrders) ORH.ShipVia = UserID.view();
  }

  void showPerUserFields() {
    const bool perUser = PerUserOrders != 0;
    for (const char* use : {"?ORH:ShipVia", "?ORH:FOB", "?TermsPrompt", "?ORH:Terms"}) Form[control(use)].hidden = perUser;
    for (const char* use : {"?ORH:ShipVia:2", "?UserLookup"}) Form[control(use)].hidden = !perUser;
    if (perUser) {
      Form[control("?ShipViaPrompt")].text = "Entered by";
      Form[control("?SalesRepPrompt")].text = "Technician";
      Form[control("?ORH:ShipVia:2")].alerts.insert(KeyCode::F2);
    }
    DISPLAY();
  }

  // The user list opens on the user in the field; a chosen user replaces it.
  bool userPicked() {
    CLEAR(USERFILE);
    USR.USERID = ORH.ShipVia.view().substr(0, 3);
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    if (!CallProcedure("SelectUser") || GLOBALRESPONSE != RequestCompleted) return false;
    ORH.ShipVia = USR.USERID.view();
    return true;
  }

  void pickUser() {
    if (Request == ViewRecord) return;
    Update();
    userPicked();
    DISPLAY();
  }

  // A user who is not on file opens the user list; cancelling it keeps the
  // focus in the field.
  void enteredByAccepted() {
    if (acceptingAll() || ORH.ShipVia.empty()) return;
    CLEAR(USERFILE);
    USR.USERID = ORH.ShipVia.view().substr(0, 3);
    if (ACCESS::USERFILE.TryFetch(USR.KEYUSERID) == Level::Benign) return;
    if (!userPicked()) SELECT(control("?ORH:ShipVia:2"));
    DISPLAY();
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2 && FIELD() == control("?ORH:ShipVia:2")) {
      pickUser();
      return Level::Notify;
    }
    return OrderFormWindow::TAKEFIELDEVENT();
  }

  void fillOnOpening() override {
    if (Request != InsertRecord || Decimal(DECIMALVARIABLE).isZero()) return;
    copyQuoteHeader();
    const ULONG orderID = ORH.ORDERID;
    CLEAR(ORQDET);
    ORQD.QUOTEID = ORQH.QUOTEID;
    for (const ORQDETRecord& line : readAll(ORQDETRecord::KEYQUOTEID, ORQD, "ORQDet")) addLineFromQuote(line, orderID, 0);
    CLEAR(ORQASHD);
    ORQA.QUOTEID = ORQH.QUOTEID;
    for (const ORQASHDRecord& bundle : readAll(ORQASHDRecord::KEYQUOTEID, ORQA, "ORQAsHd")) addBundleFromQuote(bundle, orderID);
    ENTEREDCUSTOMER = ORH.CUSTOMERID == 0 ? std::string() : std::to_string(ORH.CUSTOMERID);
  }

  bool okChecks() override { return creditAccepted() && commonOkChecks(); }

  bool acceptOwnControl(int accepted) override {
    if (accepted == control("?ORH:ShipVia:2")) {
      enteredByAccepted();
      return true;
    }
    if (accepted == control("?UserLookup")) {
      pickUser();
      return true;
    }
    if (accepted == control("?Fulfillment")) {
      fulfil();
      return true;
    }
    if (accepted == control("?CreateInvoice")) {
      createInvoice();
      return true;
    }
    if (accepted == control("?Print")) {
      print();
      return true;
    }
    if (accepted == control("?PickTicket")) {
      printPickTicket();
      return true;
    }
    return false;
  }

  // Prints the order's pick ticket, asking first when it was printed
  // before; the order is saved first and read again after, so that the
  // raised count shows.
  void printPickTicket() {
    Update();
    if (!ReprintConfirmed(ORH.PickTicketCount,
                          "The Pick Ticket for this order has already been printed " +
                              PrintedTimes(ORH.PickTicketCount) +
                              ".|Are you sure you wish to reprint the Pick Ticket?",
                          "Re-Print Pick Ticket", 2)) {
      return;
    }
    printAsSaved([] {
      REPORTFILTER = "";
      CallProcedure("PrintPickTicket");
    });
  }

  // Prints the order on the company's layout, asking first when it was
  // printed before.
  void print() {
    Update();
    if (!ReprintConfirmed(ORH.OrderFormCount,
                          "This Sales Order form has already been printed " + PrintedTimes(ORH.OrderFormCount) +
                              ".|Are you sure you wish to reprint the order?",
                          "Re-Print Order?", 1)) {
      return;
    }
    printAsSaved([] {
      REPORTFILTER = "";
      PrintOrderOnLayout(CLIP(SYS.OrderFormat.view()), CLIP(SYS.OrderFormFile.view()));
    });
  }

  // The fulfilment of the order's lines works on the order in the buffer.
  // A new order is saved first, as Print saves it: its shipments name an
  // order on file, which a cancel no longer throws away.
  void fulfil() {
    Update();
    if (Request == InsertRecord && !saveKeepingOpen()) return;
    const BYTE request = GLOBALREQUEST, response = GLOBALRESPONSE;
    GLOBALREQUEST = ChangeRecord;
    CallProcedure("FulfillOrder");
    GLOBALREQUEST = request;
    GLOBALRESPONSE = response;
    rebuildList();
  }

  // The filled and unbilled quantities become an invoice; the order must
  // have some, and the user agrees to leave out what is not filled.
  void createInvoice() {
    Update();
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return;
    if (Request == InsertRecord && !saveKeepingOpen()) return;
    if (ORH.Billed >= 2) {
      MESSAGE("This Sales Order has already been converted to an AR Invoice.", "Cannot Create Invoice",
              Icon::Asterisk);
      return;
    }
    const std::optional<OrderBillingState> state = PrepareOrderBilling(ORH.ORDERID);
    if (!state) return;
    if (!state->billable) {
      MESSAGE("This Sales Order has no fulfilled line items. An AR Invoice can |only be created for fulfilled "
              "line items.",
              "Cannot Create Invoice", Icon::Asterisk);
      return;
    }
    if (state->unfilled &&
        MESSAGE("This Sales Order has some line items that are either not fulfilled |or are on backorder.  If you "
                "proceed, an AR Invoice will be created |ONLY for the fulfilled line items.",
                "Proceed?", Icon::Question, "&Proceed|&Cancel") != 1) {
      return;
    }
    InvoiceAddedFlag = 0;
    CallProcedure("ConvertToInvoice");
    if (InvoiceAddedFlag == 1) {
      MESSAGE("The invoice has been successfully added to batch " + std::to_string(OrderInvoiceBatch) + ".|" +
                  "The invoice can now be processed by selecting Enter, Print |and Post Invoices from the Invoices menu.",
              "Invoice Added", Icon::Asterisk);
    }
    rebuildList();
    DISPLAY();
  }

  // Asks before the order is saved for a customer already over the credit
  // limit, or whom this order takes over it; a limit of 0 is none.
  bool creditAccepted() {
    if (ORH.CUSTOMERID == 0) return true;
    CLEAR(ARCUST);
    ARC.CustomerID = ORH.CUSTOMERID;
    if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) return true;
    const Decimal balance = ARC.CurrentBalance, limit = ARC.CreditLimit;
    const std::string owed = EDITCURRENCY(balance, "Amount", ""), over = EDITCURRENCY(limit, "Amount", "");
    std::string question;
    switch (OrderCreditCheck(balance, limit, ORH.AMOUNT)) {
      case OrderCreditState::Within: return true;
      case OrderCreditState::BalanceOverLimit:
        question = "This customer currently owes your company " + owed + ",|" +
                   "which exceeds their current credit limit of " + over + ".||" +
                   "Are you sure you want to save this sales order?";
        break;
      case OrderCreditState::OrderOverLimit:
        question = "This customer currently owes your company " + owed + ".|" +
                   "The addition of this sales order will place this customer |" +
                   "over their current credit limit of " + over + ".||" +
                   "Are you sure you want to save this sales order?";
        break;
    }
    return MESSAGE(question, "Credit Limit Exceeded", Icon::Question, "&Yes|&No") == 1;
  }

  // The fill status by the one rule of the order files; an order whose
  // lines cannot be read keeps the status it had (told).
  void beforeSave() override {
    if (std::optional<BYTE> status = OrderFillStatus(ORH.ORDERID)) ORH.Status = *status;
  }
};

}  // namespace UpdateOrderInternal

void UpdateOrder() {
  using namespace UpdateOrderInternal;
  Window window("zunar$zunarso", "P3$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateOrder);

}  // namespace kv
